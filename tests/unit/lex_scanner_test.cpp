// The token scanner: tokens of every dialect, literals, comments and their
// nesting, identifiers and keywords, C-lexing mode, and the scanner's
// warnings.

#include "lex_fixture.h"

namespace xlt {
namespace {

// Feeds short source texts to the scanner and compares the token dump, the stored comments and the
// printed messages with what each case expects. Most tests are tables run by runcases, which scans
// every row from the start through scanall. The others call startlex, which leaves the first token
// current, and then step with gettok and look at the scanner's globals directly. Options are
// globals too, so a case passes a Setter for the set-up to apply instead of assigning them itself;
// the flags librarytext and C_lex are set and cleared by hand around the scans that need them.
struct LexScanner : lextest::LexTest {};

using lextest::Setter;

// The lambda keeps only the pointer, so `l` must outlive the Setter; the callers pass string
// literals.
Setter lang(const char *l) {
    return [l] { copystr(language, OPTSTRSIZE, l); };
}

Setter longsize(int bits) {
    return [bits] { sizeof_long = bits; };
}

// One row of a scan table; a null `set` adds no option of its own.
struct TokCase {
    const char *src;
    Setter set;
    const char *tokens;   // the dump of the token stream, EOF included
    const char *message;  // a text every run must print, or "" for no message at all
};

// Scans every case and compares tokens and messages; a case with no
// message must print no warning or note.
void runcases(const std::vector<TokCase> &cases) {
    for (const TokCase &c : cases) {
        std::string tokens;
        // The scan runs inside the capture, so its warnings land in `out` while the token dump
        // leaves through the captured reference.
        std::string out = lextest::captured([&] { tokens = lextest::scanall(c.src, c.set); });
        EXPECT_EQ(tokens, c.tokens) << "source: " << c.src;
        // An expected message is only searched for, so further output passes; an empty one demands
        // that nothing at all was printed.
        if (*c.message)
            EXPECT_NE(out.find(c.message), std::string::npos)
                << "source: " << c.src << "\nexpected message: " << c.message << "\nout: " << out;
        else
            EXPECT_EQ(out, "") << "source: " << c.src;
    }
}

// In Pascal mode `++` is two PLUS tokens; CLexingMode expects PLUSPLUS for the same text. `<>` and
// `!=` stay different tokens, NE and NOTEQ. The control character 0x1a separates tokens like a
// blank, and its literal is split before "c" because the hex escape would otherwise take the c as
// another digit.
TEST_F(LexScanner, OperatorsAndPunctuation) {
    runcases({
        {"x := x + 1;", nullptr, "'X' ASSIGN 'X' PLUS 1 SEMI EOF", ""},
        {"a..b .) (.c.) : :: < <= <> << > >= >> = == ! != & && | || -> ** * / @ ^ ~ ? ,",
         nullptr,
         "'A' DOTDOT 'B' RBRACK LBRACK 'C' RBRACK COLON COLONCOLON LT LE NE LSHIFT GT GE "
         "RSHIFT EQ EQEQ BANG NOTEQ AMP ANDAND BAR OROR ARROW STARSTAR STAR SLASH AT CARET "
         "TILDE QUESTION COMMA EOF",
         ""},
        {"++ -- %", nullptr, "PLUS PLUS MINUS MINUS '%' EOF", ""},
        {"a\tb\x1a" "c", nullptr, "'A' 'B' 'C' EOF", ""},
    });
}

// Suffix and base decide the value: 17B is octal 15, 101C is the character with octal code 101,
// "A", and 36#1Z is 1 * 36 + 35 = 71. A digit outside the base ends the number, so 8#17A leaves
// the identifier A. 1..5 must not take "1." as a real, and 1e without exponent digits is 1
// followed by E. 9223372036854775808 is one more than a signed 64-bit integer can hold, hence the
// real.
TEST_F(LexScanner, Numbers) {
    runcases({
        {"17B 101C 0FFH 0xFF 16#FF $FF", nullptr,
         "oct:15 \"A\" hex:255 hex:255 hex:255 hex:255 EOF", ""},
        // Integers up to 64 bits: a long, or a long long where long is narrower.
        {"2147483648 12345678901 9223372036854775807 0009223372036854775808", longsize(32),
         "2147483648 12345678901 9223372036854775807 real:9223372036854775808.0 EOF",
         "Warning: Integer literal 9223372036854775808 does not fit in a C long; it is a real"},
        {"1.5D3 2E5 3.25e-2 7q1 1..5 00012 000", nullptr,
         "real:1.5e3 real:2e5 real:3.25e-2 real:7e1 1 DOTDOT 5 12 0 EOF", ""},
        {"12L 0FFHL 1BH 8#777", nullptr, "12L hex:255 hex:27 oct:511 EOF", ""},
        {"2#1010 36#1Z 1e", nullptr, "hex:10 hex:71 1 'E' EOF", ""},
        {"8#17A 10#9F", nullptr, "oct:15 'A' hex:9 'F' EOF", ""},   // letters only above 10
        // Turbo "$" literals beyond 8 digits are 64-bit values, not directives.
        {"$123456789; $FFFFFFFFFFFFFFFF x", lang("TURBO"), "hex:4886718345 SEMI hex:-1 'X' EOF", ""},
        {"$10000000000000001 x", lang("TURBO"), "hex:1 'X' EOF",
         "Warning: Integer literal does not fit in 64 bits; its low 64 bits are used [335]"},
    });
}

// Adjacent pieces join into one literal, whether quoted, #13 (decimal), #$0D (hex) or #G
// (control-G, code 7); the dump shows such codes in octal. A doubled quote is one quote character
// by default, but in MODULA it ends one string and starts the next, giving abcd. An unclosed
// string stops at the line end, and scanning goes on with the next line.
TEST_F(LexScanner, PascalStrings) {
    runcases({
        {"'It''s'", nullptr, "\"It's\" EOF", ""},
        {"'ab''cd'", lang("MODULA"), "\"abcd\" EOF", ""},
        {"'abc' #13#10 'def'", nullptr, "\"abc\\015\\012def\" EOF", ""},
        {"#7 #G", nullptr, "\"\\007\\007\" EOF", ""},
        {"#$0D#$0A'x'", lang("TURBO"), "\"\\015\\012x\" EOF", ""},
        {"\"dq\" 'x' y", nullptr, "\"dqx\" 'Y' EOF", ""},
        {"''", nullptr, "\"\" EOF", ""},
        {"'abc\nx", nullptr, "\"abc\" 'X' EOF", "Warning: Error in string literal [243]"},
        {"#", nullptr, "EOF", "Unrecognized character 043 in file [247]"},
    });
}

TEST_F(LexScanner, StringLengthCountsEveryByte) {
    lextest::startlex("'a'#0'b'");
    EXPECT_EQ(curtok, TOK_STRLIT);
    // curtokint carries the length of a string literal, since the NUL inside rules out finding the
    // end by strlen. The expected string is built with an explicit 3 for the same reason.
    EXPECT_EQ(curtokint, 3);
    EXPECT_EQ(curtokbuf, std::string("a\0b", 3));
    lextest::startlex("$FF");
    EXPECT_EQ(curtokbuf, "FF");
}

// With pascalcasesens 2 only the upper-case keyword form counts, with 3 only the lower-case one,
// and other words keep their spelling; the default folds to upper case. Words such as segment and
// value are keywords only in some dialects, while the prefix in __module forces the keyword. In
// VAX literals blanks between digits are skipped, so %B'1 01' is binary 101 = 5, and a bad digit
// ends the value: %X'FG' gives 15.
TEST_F(LexScanner, IdentifiersAndKeywords) {
    runcases({
        {"Begin bEgIn my_Name", nullptr, "BEGIN BEGIN 'MY_NAME' EOF", ""},
        {"BEGIN begin", [] { pascalcasesens = 2; }, "BEGIN 'begin' EOF", ""},
        {"begin BEGIN", [] { pascalcasesens = 3; }, "BEGIN 'BEGIN' EOF", ""},
        {"my_name", lang("UCSD"), "'MYNAME' EOF", ""},
        {"a$b", lang("VAX"), "'A$B' EOF", ""},
        {"abcdefghij", [] { pascalsignif = 8; }, "'ABCDEFGH' EOF", ""},
        {"otherwise module unit", nullptr, "'OTHERWISE' 'MODULE' 'UNIT' EOF", ""},
        {"segment value", lang("UCSD"), "SEGMENT 'VALUE' EOF", ""},
        {"segment value", lang("VAX"), "'SEGMENT' VALUE EOF", ""},
        {"__module x", nullptr, "MODULE 'X' EOF", ""},
        {"%TITLE 'Queue' %PAGE x %FOO", lang("VAX"), "'X' '%FOO' EOF", ""},
        {"%X'FF' %O'17' %B'1 01'", lang("VAX"), "hex:255 oct:15 hex:5 EOF", ""},
        {"%X'FG'", lang("VAX"), "hex:15 EOF", "Warning: Bad digit in literal [246]"},
    });
}

// The upper-case library text, read for a dialect whose keywords and
// standard names are lower case, is read lower-cased; the program is not.
TEST_F(LexScanner, LibraryTextInALowerCaseDialect) {
    auto lower = [] { pascalcasesens = 3; };
    librarytext = 1;
    runcases({
        {"FUNCTION ArcTan BEGIN", lower, "FUNCTION 'arctan' BEGIN EOF", ""},
        {"FUNCTION ArcTan", [] { pascalcasesens = 2; }, "FUNCTION 'ArcTan' EOF", ""},
        {"FUNCTION ArcTan", nullptr, "FUNCTION 'ARCTAN' EOF", ""},
    });
    // With the flag cleared, upper-case FUNCTION is no keyword under the same option and comes
    // back as an identifier.
    librarytext = 0;
    runcases({{"FUNCTION ArcTan", lower, "'FUNCTION' 'ArcTan' EOF", ""}});
}

// curtokbuf holds the name as folded for lookup, while curtokcase follows symcase: 0 lowers it,
// and the default keeps the source spelling.
TEST_F(LexScanner, CaseOfTheWordAsWritten) {
    lextest::startlex("MixedCase", [] { symcase = 0; });
    EXPECT_EQ(curtokbuf, "MIXEDCASE");
    EXPECT_EQ(curtokcase, "mixedcase");
    lextest::startlex("MixedCase");
    EXPECT_EQ(curtokcase, "MixedCase");
}

// A synonym without "=" makes the word vanish from the token stream. The replacement is looked up
// like a word of the source, so it may turn an identifier into a keyword such as ELSE.
TEST_F(LexScanner, Synonyms) {
    runcases({
        {"x {SYNONYM foo=bar} foo", nullptr, "'X' 'BAR' EOF", ""},
        {"a {SYNONYM junk} junk b", nullptr, "'A' 'B' EOF", ""},
        {"x {SYNONYM otherwise=else} otherwise", nullptr, "'X' ELSE EOF", ""},
    });
}

// With 0 there is no nesting and either closer ends the comment. With 1 an inner opener of either
// kind needs a further closer, but only of the outer comment's kind: in `(* a { b } c *) x *) y`
// the } does not count, so the second *) ends it and only Y is left. With 2 the first *) ends that
// comment. In `(*)` the star of the opener cannot also start the closer.
TEST_F(LexScanner, CommentNesting) {
    auto nested = [](int n) { return [n] { nestedcomments = static_cast<short>(n); }; };
    runcases({
        {"{ a { b } c } x", nested(1), "'X' EOF", ""},
        {"{ a { b } c } x", nested(0), "'C' 'X' EOF", "Unmatched '}' in input file [244]"},
        {"{ a *) x", nested(0), "'X' EOF", ""},
        {"{ a *) x }", nested(2), "EOF", ""},
        {"(* a { b } c *) x *) y", nested(1), "'Y' EOF", ""},
        {"(* a { b } c *) x *) y", nested(2), "'X' 'Y' EOF", "Unmatched '*)' in input file [245]"},
        {"(* a { b } c *) y", nested(0), "'C' 'Y' EOF", "Unmatched '*)' in input file [245]"},
        {"} x", nullptr, "'X' EOF", "Warning: Unmatched '}' in input file [244]"},
        {"(*)*) x", nullptr, "'X' EOF", ""},
    });
}

// T and P tell how a comment is attached: one after a statement is T, but P when another comment
// opened the same line. \2 starts a continuation line, \3 stands for an empty line inside a
// comment and each \1 for a blank line between tokens. Indentation counts from the comment's own
// column, so "second", two columns deeper in both the third and fourth rows, is stored alike.
TEST_F(LexScanner, CommentKindsAndContinuationLines) {
    struct {
        const char *src;
        std::vector<std::string> comments;
    } cases[] = {
        {"x := 1; { note }", {"T: note "}},
        {"{ a } x := 1; { b }", {"P: a ", "P: b "}},
        {"x;\n{ first\n  second\n}\ny", {"P: first", "P:\\2   second", "P:\\2"}},
        {"x;\n  { first\n    second\n  }\ny", {"P: first", "P:\\2   second", "P:\\2 "}},
        {"x;\n  (* first\n  second\n*)\ny", {"P: first", "P:\\2second", "P:\\2"}},
        {"x;\n{ t\n\n  u }", {"P: t", "P:\\3", "P:\\2   u "}},
        {"a\n\n\n b", {"P:\\1\\1"}},
    };
    for (const auto &c : cases) {
        lextest::scanall(c.src);
        EXPECT_EQ(lextest::storedcomments(), c.comments) << c.src;
    }
}

// eatcomments drops the first comment, but one that begins with the embedcomment text is stored
// all the same.
TEST_F(LexScanner, EmbeddedCodeCommentIsKeptWhenCommentsAreEaten) {
    lextest::scanall("{ dropped } x {C: keep}", [] {
        eatcomments = 1;
        copystr(embedcomment, OPTSTRSIZE, "C:");
    });
    EXPECT_EQ(lextest::storedcomments(), std::vector<std::string>{"P:C: keep"});
}

// Here braces are tokens, not comments, and # means not equal instead of starting a character
// code.
TEST_F(LexScanner, ModulaTwo) {
    runcases({
        {"{ a } # b", lang("MODULA"), "LBRACE 'a' RBRACE NE 'b' EOF", ""},
        {"IF x # 0 THEN END", lang("MODULA"), "IF 'x' NE 0 THEN END EOF", ""},
    });
}

// The message prints the byte in octal as an unsigned value, so 0xe9 is 0351, and the scan goes on
// behind it. Inside a string or comment such bytes pass without a message.
TEST_F(LexScanner, BadCharacters) {
    runcases({
        {"x ` y", nullptr, "'X' 'Y' EOF", "Unrecognized character 0140 in file [247]"},
        {"x \xe9 y", nullptr, "'X' 'Y' EOF", "Unrecognized character 0351 in file [247]"},
        {"x \x01 y", nullptr, "'X' 'Y' EOF", "Unrecognized character 01 in file [247]"},
        {"'caf\xe9' { na\xefve }", nullptr, "\"caf\\351\" EOF", ""},
    });
}

TEST_F(LexScanner, NulBytesAreReported) {
    static const char src[] = "a\0b 'c\0d' { e\0f } g";
    std::string tokens;
    std::string out = lextest::captured(
        [&] { tokens = lextest::scanall(std::string(src, sizeof src - 1)); });
    EXPECT_EQ(tokens, "'A' 'B' \"c\\000d\" 'G' EOF");
    EXPECT_NE(out.find("test.pas, line 1/"), std::string::npos) << out;
    EXPECT_NE(out.find("Unrecognized character 00 in file [247]"), std::string::npos) << out;
    EXPECT_EQ(lextest::storedcomments(), std::vector<std::string>{"T: e f "});
}

// Scans C text as a macro body is scanned: lines in memory, C-lexing mode.
std::string scanC(const char *text) {
    lextest::startlex("");
    Strlist *line = strlist_new(text);
    // C_lex must be set before the push: push_input_strlist already reads the first token, which
    // the loop dumps before its first gettok.
    C_lex = 1;
    push_input_strlist(line, "<c>");
    std::string out;
    for (;;) {
        if (!out.empty())
            out += ' ';
        out += lextest::dumptok();
        // The loop must stop here, since another gettok at the end of the input is fatal.
        if (curtok == TOK_EOF)
            break;
        gettok();
    }
    // The input is popped before the line it reads from is freed.
    pop_input();
    C_lex = 0;
    free(line);
    return out;
}

TEST_F(LexScanner, CLexingMode) {
    struct {
        const char *src, *tokens, *message;
    } cases[] = {
        {"a++ - --b % c", "'A' PLUSPLUS MINUS MINUSMINUS 'B' PERCENT 'C' EOF", ""},
        {"(char *)x /* note */ { }", "LPAREN 'CHAR' STAR RPAREN 'X' LBRACE RBRACE EOF", ""},
        {"\"a\\n\\x41\\101\\\"\" 'c'", "\"a\\012AA\\\"\" char:99 EOF", ""},
        {"'ab'", "char:97 EOF", "Character constant has length != 1 [242]"},
        {"\"a\\qb\"", "\"ab\" EOF", "Strange character in C string [238]"},
        {"\"abc", "\"abc\" EOF", "Unterminated C string [239]"},
    };
    for (const auto &c : cases) {
        std::string tokens;
        std::string out = lextest::captured([&] { tokens = scanC(c.src); });
        EXPECT_EQ(tokens, c.tokens) << c.src;
        if (*c.message)
            EXPECT_NE(out.find(c.message), std::string::npos) << c.src << "\n" << out;
        else
            EXPECT_EQ(out, "") << c.src;
    }
}

TEST_F(LexScanner, TokenTrace) {
    std::string out = lextest::captured([] {
        lextest::scanall("x 'a\"b' 12 2.5 $1F", [] { tokentrace = 1; });
    });
    // The whole output is compared, so an extra or missing trace line fails the test.
    EXPECT_EQ(out,
              "gettok() found 'x'\n"
              "gettok() found a string literal, curtokbuf = \"a\\\"b\"\n"
              "gettok() found an integer, curtokint = 12\n"
              "gettok() found a real number, curtokbuf = \"2.5\"\n"
              "gettok() found a hex integer, curtokint = 31\n"
              "gettok() found end of file\n");
}

// The first gettok reaches EOF and the second one exits. Death tests match only stderr, so stdout
// is redirected there in the child process.
TEST_F(LexScanner, ReadingPastTheEndIsFatal) {
    EXPECT_EXIT(
        {
            lextest::stdout_to_stderr();
            lextest::startlex("x");
            gettok();
            gettok();
        },
        testing::ExitedWithCode(1), "test.pas, line 1/.*: Unexpected end of file");
}

// Directives that read the token after them nest the scanner: a long run
// of them ends with a message, not with an exhausted stack.
TEST_F(LexScanner, LongRunsOfDirectivesAreFatal) {
    struct {
        const char *line;
        Setter set;
    } cases[] = {
        {"%TITLE\n", lang("VAX")},
        {"{S}\n", [] { copystr(signedcomment, OPTSTRSIZE, "S"); }},
    };
    for (const auto &c : cases) {
        std::string src = "x\n";
        // Ten more than the limit, so that the nesting is sure to reach it.
        for (int i = 0; i < MAXSCANDEPTH + 10; i++)
            src += c.line;
        EXPECT_EXIT(
            {
                lextest::stdout_to_stderr();
                lextest::scanall(src + "y\n", c.set);
            },
            testing::ExitedWithCode(1), "test.pas, line .*Directives nested more than 1000 deep")
            << c.line;
    }
}

TEST_F(LexScanner, HelpersForTheParsers) {
    lextest::startlex("foo  (a, (b) c ) x y");
    EXPECT_EQ(peeknextchar(), '(');
    gettok();
    // With "(" current, inbufptr is just behind it. getparenstr returns the text up to the
    // matching parenthesis, without the outer blanks, and moves past it, so the next token is X.
    EXPECT_EQ(getparenstr(inbufptr), "a, (b) c");
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'X'");
    EXPECT_EQ(getchartok(), ' ');   // warns: white space

    lextest::startlex("otherwise x");
    // "otherwise" was scanned as an identifier; checkkeyword makes it a keyword and changes the
    // current token as well.
    checkkeyword(TOK_OTHERWISE);
    EXPECT_EQ(curtok, TOK_OTHERWISE);

    lextest::startlex("unit u; interface module");
    checkmodulewords();
    EXPECT_EQ(curtok, TOK_MODULE);
    EXPECT_EQ(modulenotation, 0);
    EXPECT_STREQ(tok_name(TOK_EXPORT), "INTERFACE");
    // Three steps pass u and the semicolon and arrive at interface.
    gettok();
    gettok();
    gettok();
    EXPECT_EQ(curtok, TOK_EXPORT);   // INTERFACE is a keyword from now on
    gettok();
    EXPECT_EQ(curtok, TOK_IDENT);    // MODULE is not, in unit notation
}

}  // namespace
}  // namespace xlt
