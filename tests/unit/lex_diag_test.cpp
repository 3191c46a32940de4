// Diagnostics: message formats and streams, the error limit, suppression by
// EATNOTES, end-notes, expected tokens and the skipping functions.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "lex_fixture.h"

namespace xlt {
namespace {

struct LexDiag : lextest::LexTest {};

std::string readfile(const std::string &name) {
    std::ifstream f(name);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A named file for the C output of a run that may end in a death test.
struct OutFile {
    std::string name;
    OutFile() {
        char tmpl[] = "/tmp/xlt_lex_diag_XXXXXX";
        int fd = mkstemp(tmpl);
        close(fd);
        name = tmpl;
    }
    ~OutFile() { unlink(name.c_str()); }
    void open() { outf = codef = fopen(name.c_str(), "w"); }
};

TEST_F(LexDiag, MessageLinesAndTheNoteInTheOutput) {
    lextest::startlex("x\ny");
    gettok();
    outf_lnum = 7;
    std::string out = lextest::captured([] {
        warning("Type mismatch [223]");
        note("Look here [999]");
        intwarning("p_foo", "Lost [998]");
    });
    EXPECT_EQ(out,
              "test.pas, line 2/7: Warning: Type mismatch [223]\n"
              "test.pas, line 2/7: Note: Look here [999]\n"
              "test.pas, line 2/7: Internal error in p_foo: Lost [998]\n");
    notephase = 1;
    out = lextest::captured([] { warning("Type mismatch [223]"); });
    EXPECT_EQ(out, "test.pas, line 2: Warning: Type mismatch [223]\n");
    notephase = 0;
}

TEST_F(LexDiag, FatalErrorWritesTheAbortIntoTheOutput) {
    OutFile c;
    EXPECT_EXIT(
        {
            lextest::stdout_to_stderr();
            lextest::startlex("foo bar");
            c.open();
            outf_lnum = 3;
            expecttok(TOK_SEMI);
        },
        testing::ExitedWithCode(1),
        "test.pas, line 1/[0-9]+: Expected a semicolon, found 'foo'\nTranslation aborted.");
    EXPECT_EQ(readfile(c.name),
              "/* test.pas, line 1: Expected a semicolon, found 'foo' */\n"
              "/* Translation aborted. */\n"
              "--------------------------\n");
}

TEST_F(LexDiag, TooManyErrors) {
    OutFile c;
    EXPECT_EXIT(
        {
            lextest::stdout_to_stderr();
            lextest::startlex("x", [] { maxerrors = 3; });
            c.open();
            warning("one [1]");
            note("two [2]");
            fputs("still running\n", stderr);
            warning("three [3]");
            fputs("not reached\n", stderr);
        },
        testing::ExitedWithCode(1), "still running\n.*three.*Translation aborted: Too many errors.");
    std::string text = readfile(c.name);
    EXPECT_NE(text.find("\n/* Translation aborted: Too many errors. */\n"
                        "-------------------------------------------\n"),
              std::string::npos)
        << text;
    lextest::startlex("x", [] { maxerrors = 0; });   // no limit, beyond the default one
    std::string out = lextest::captured([] {
        for (int i = 0; i < 10500; i++)
            warning(format_d("again %d [9]", i));
    });
    EXPECT_NE(out.find("again 10499 [9]"), std::string::npos);
}

TEST_F(LexDiag, EatNotes) {
    struct {
        std::vector<const char *> entries;   // in list order
        const char *msg;
        bool eaten;
        const char *echo;
    } cases[] = {
        {{"1"}, "Type mismatch [223]", true, "[*]"},
        {{"223"}, "Type mismatch [223]", true, "[223]"},
        {{"[223]"}, "Type mismatch [223]", true, "[223]"},
        {{"mismatch"}, "Type mismatch [223]", true, "[mismatch]"},
        {{"221", "0"}, "Symbol 'x' is not defined [221]", true, "[221]"},
        {{"221", "0"}, "Type mismatch [223]", false, ""},
        {{"0", "1"}, "Type mismatch [223]", false, ""},
        {{}, "Type mismatch [223]", false, ""},
    };
    for (const auto &c : cases) {
        lextest::startlex("x", [&] {
            quietmode = 0;
            for (const char *e : c.entries)
                strlist_append(&eatnotes, e);
        });
        std::string out = lextest::captured([&] { warning(c.msg); });
        if (c.eaten)
            EXPECT_EQ(out, c.echo) << c.msg;
        else
            EXPECT_NE(out.find(std::string("Warning: ") + c.msg), std::string::npos) << out;
    }
}

TEST_F(LexDiag, SuppressedMessagesAreNotCountedButLogged) {
    OutFile logname;
    lextest::startlex("x", [] {
        maxerrors = 1;
        strlist_append(&eatnotes, "1");
    });
    logf = fopen(logname.name.c_str(), "w");
    outf_lnum = 0;
    warning("first [1]");
    note("second [2]");
    blockkind = TOK_IMPORT;
    strlist_empty(&eatnotes);
    std::string out = lextest::captured([] { note("in an interface [3]"); });
    blockkind = TOK_END;
    fclose(logf);
    logf = nullptr;
    EXPECT_EQ(out, "");
    EXPECT_EQ(readfile(logname.name),
              "test.pas, 1/0: Omitted warning: first [1]\n"
              "test.pas, 1/0: Omitted note: second [2]\n"
              "test.pas, 1/0: Omitted note: in an interface [3]\n");
}

TEST_F(LexDiag, EndNotes) {
    FILE *c = tmpfile();
    lextest::startlex("x");
    outf = codef = c;
    endnote("zebra [1]");
    endnote("alpha [2]");
    endnote("zebra [1]");
    strlist_append(&initialcalls, "_Init_mod")->value = 1;
    strlist_append(&initialcalls, "not_needed");
    std::string out = lextest::captured([] { showendnotes(); });
    outf = codef = nullptr;
    std::string written = lextest::readback(c);
    EXPECT_EQ(out,
              "Note: Remember to call _Init_mod in main program [215]\n"
              "Note: alpha [2]\n"
              "Note: zebra [1]\n");
    EXPECT_EQ(written,
                 "/* xlt: Note: Remember to call _Init_mod in main program [215] */\n"
                 "/* xlt: Note: alpha [2] */\n"
                 "/* xlt: Note: zebra [1] */\n");
    EXPECT_EQ(initialcalls, nullptr);
}

TEST_F(LexDiag, TokenNames) {
    lextest::startlex("Foo");
    EXPECT_STREQ(tok_name(TOK_IDENT), "'Foo'");
    EXPECT_STREQ(tok_name(TOK_SEMI), "a semicolon");
    EXPECT_STREQ(tok_name(TOK_EXPORT), "EXPORT");
    modulenotation = 0;
    EXPECT_STREQ(tok_name(TOK_EXPORT), "INTERFACE");
    EXPECT_STREQ(tok_name(TOK_IMPORT), "USES");
    gettok();
    EXPECT_STREQ(tok_name(TOK_IDENT), "an identifier");
}

TEST_F(LexDiag, WarningsForExpectedTokens) {
    lextest::startlex("a b");
    std::string out = lextest::captured([] {
        EXPECT_EQ(wneedtok(TOK_IDENT), 1);
        EXPECT_EQ(wexpecttok(TOK_COLON), 0);
        EXPECT_EQ(skipcomma(), 0);
    });
    EXPECT_NE(out.find("Warning: Expected a colon, found 'b' [227]"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning: Expected a comma, found 'b' [227]"), std::string::npos) << out;
}

// Where each skipping function leaves the scanner: the dump of the rest.
TEST_F(LexDiag, Skipping) {
    struct {
        const char *src;
        std::function<void()> skip;
        const char *rest;
    } cases[] = {
        {"f(a; b) ; x", [] { skiptotoken(TOK_SEMI); }, "SEMI 'X' EOF"},
        {"f(a; b) ; x", [] { skippasttoken(TOK_SEMI); }, "'X' EOF"},
        {"a b end ; x", [] { skippasttoken(TOK_SEMI); }, "END SEMI 'X' EOF"},
        {"a [b) ] c ; x", [] { skiptotoken(TOK_SEMI); }, "RPAREN RBRACK 'C' SEMI 'X' EOF"},
        {"record a: integer; case b: boolean of true: (c: integer) end; x", [] { skipparens(); },
         "SEMI 'X' EOF"},
        {"begin case x of 1: y end end; z", [] { skipparens(); }, "SEMI 'Z' EOF"},
        {"begin a ) b end c", [] { skipparens(); }, "'C' EOF"},
        {"a , b ; c", [] { skippasttotoken(TOK_COMMA, TOK_SEMI); }, "'B' SEMI 'C' EOF"},
        {"a ; b", [] { skippasttotoken(TOK_COMMA, TOK_SEMI); }, "SEMI 'B' EOF"},
        {"(a b", [] { skipparens(); }, "EOF"},
        {"x", [] { skipopenparen(); }, "EOF"},
        {"x ; y", [] { skipopenparen(); }, "SEMI 'Y' EOF"},
        {", a) ;", [] { skipcloseparen(); }, "SEMI EOF"},
        {") ;", [] { skipcomma(); }, "SEMI EOF"},
    };
    for (const auto &c : cases) {
        std::string rest;
        lextest::captured([&] {
            lextest::startlex(c.src);
            c.skip();
            rest = lextest::dumptok();
            while (curtok != TOK_EOF) {
                gettok();
                rest += " " + lextest::dumptok();
            }
        });
        EXPECT_EQ(rest, c.rest) << c.src;
    }
    std::string out = lextest::captured([] {
        lextest::startlex(", a) ;");
        skipcloseparen();
        lextest::startlex(") ;");
        skipcomma();
    });
    EXPECT_NE(out.find("Too many arguments for built-in routine [225]"), std::string::npos);
    EXPECT_NE(out.find("Too few arguments for built-in routine [226]"), std::string::npos);
}

}  // namespace
}  // namespace xlt
