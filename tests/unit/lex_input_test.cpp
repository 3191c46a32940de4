// The input stack: include files in every directive form, line numbers and
// preprocessor line markers, temporary options, long lines, the progress
// display, and bad input that must end with a clear message.

#include "lex_fixture.h"

namespace xlt {
namespace {

// Follows the input stack as include files, pushed lines and pushed files are entered and left,
// and checks which text comes next and under which file name and line number. Included text comes
// from the in-memory files, which must be filled before the scan reaches a directive. Plain cases
// compare the token dump; cases about state step token by token and read globals such as the line
// number or an option between steps. Errors that end the run are tried in death tests.
struct LexInput : lextest::LexTest {};

using lextest::memfiles;

std::string scanwith(const std::map<std::string, std::string> &files, const std::string &main,
                     const lextest::Setter &set = nullptr, std::string *out = nullptr) {
    // Replaces all in-memory files, so nothing from an earlier call can satisfy an include by
    // accident.
    memfiles() = files;
    std::string tokens;
    std::string o = lextest::captured([&] { tokens = lextest::scanall(main, set); });
    // Messages are captured in any case; a caller that passes no pointer merely discards them.
    if (out)
        *out = o;
    return tokens;
}

TEST_F(LexInput, IncludeDirectiveForms) {
    const std::map<std::string, std::string> inc = {{"inc.pas", "x y\n"}};
    struct {
        const char *src;
        const char *language;
    } cases[] = {
        {"a {$I inc.pas} b", "TURBO"},
        {"a (*$I inc.pas *) b", "TURBO"},
        {"a $INCLUDE 'inc.pas'$ b", "HP"},
        {"a $include inc$ b", "HP"},
        {"a\n#include \"inc.pas\"\nb", "HP"},
        {"a\n  #  INCLUDE <inc.pas>  \nb", "HP"},
        {"a\n%INCLUDE 'inc.pas/LIST';\nb", "VAX"},
        {"a\n%include inc.pas\nb", "VAX"},
    };
    for (const auto &c : cases) {
        auto files = inc;
        // The bare form names "inc" without a suffix, and the search pattern adds none, so the
        // same text is filed under both names.
        files["inc"] = "x y\n";
        std::string out;
        std::string tokens =
            scanwith(files, c.src, [&] { copystr(language, OPTSTRSIZE, c.language); }, &out);
        // The /LIST qualifier, the closing semicolon and blanks around the directive must leave no
        // token behind, so all forms give the same dump.
        EXPECT_EQ(tokens, "'A' 'X' 'Y' 'B' EOF") << c.src;
        EXPECT_EQ(out, "") << c.src;
    }
}

TEST_F(LexInput, IncludeMessageKeepsOutOfTheCOutput) {
    memfiles() = {{"inc", "x"}};
    FILE *header = tmpfile();
    for (bool cstdout : {false, true}) {
        // The start turns quiet mode on before it runs the setter, so the setter can turn it off
        // again to let the progress message through.
        lextest::startlex("a {$I inc}", [] {
            copystr(language, OPTSTRSIZE, "TURBO");
            quietmode = 0;
        });
        // Set after the start, which clears both files. The message depends on where the C code
        // goes, not on the header being written: with C on standard output it moves to standard
        // error.
        codef = cstdout ? stdout : header;
        outf = header;   // a module's header is being written
        testing::internal::CaptureStderr();
        // The directive is reached by this call, which opens the file, prints the message and
        // returns the file's first token.
        std::string out = lextest::captured([] { gettok(); });
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lextest::dumptok(), "'X'");
        EXPECT_EQ(cstdout ? err : out, "Reading include file \"inc\"\n") << cstdout;
        EXPECT_EQ(cstdout ? out : err, "") << cstdout;
    }
    fclose(header);
}

TEST_F(LexInput, NotAnIncludeDirective) {
    EXPECT_EQ(scanwith({}, "a {$Iinc.pas} b"), "'A' 'B' EOF");
    EXPECT_EQ(lextest::storedcomments(), std::vector<std::string>{"T:$Iinc.pas"});
    // Here # followed by a letter is read as a control character: i is 105, and 105 mod 32 = 9,
    // which the dump shows as \011. The rest of the word is left as an identifier.
    EXPECT_EQ(scanwith({}, "#include \"x\" y"), "\"\\011\" 'NCLUDE' \"x\" 'Y' EOF");
}

TEST_F(LexInput, IncludedTextComesBeforeTheRestOfTheLine) {
    memfiles() = {{"inc", "i1\n{ c }\ni2"}};
    lextest::startlex("a {$I inc} b\nc", [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    std::vector<std::pair<std::string, int>> seen;
    while (curtok != TOK_EOF) {
        // Name and line are noted while the token is current, since the next call may enter or
        // leave a file.
        seen.push_back({lextest::dumptok() + "@" + infname, inf_lnum});
        gettok();
    }
    std::vector<std::pair<std::string, int>> want = {
        {"'A'@test.pas", 1}, {"'I1'@inc", 1}, {"'I2'@inc", 3}, {"'B'@test.pas", 1},
        {"'C'@test.pas", 2},
    };
    EXPECT_EQ(seen, want);
}

TEST_F(LexInput, MissingIncludeIsAWarningAndScanningGoesOn) {
    std::string out;
    EXPECT_EQ(scanwith({}, "a\n{$I nosuch.inc} b", [] { copystr(language, OPTSTRSIZE, "TURBO"); },
                       &out),
              "'A' 'B' EOF");
    EXPECT_NE(out.find("test.pas, line 2/"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning: Could not open include file nosuch.inc [230]"), std::string::npos)
        << out;
    // The file exists, but with no search pattern left nothing is tried, so the same warning
    // appears.
    EXPECT_EQ(scanwith({{"inc", "x"}}, "a $INCLUDE 'inc'$ b", [] { strlist_empty(&includedirs); },
                       &out),
              "'A' 'B' EOF");
    EXPECT_NE(out.find("Could not open include file inc [230]"), std::string::npos) << out;
}

TEST_F(LexInput, IncludeDirFormatsAreTriedInOrder) {
    std::string tokens = scanwith({{"lib/inc.pas", "x"}}, "{$I inc} y", [] {
        copystr(language, OPTSTRSIZE, "TURBO");
        // The start has already put "%s" in the list; emptying it lets the test fix the full order
        // itself. "inc" is then tried and not found, and "lib/inc.pas" matches second.
        strlist_empty(&includedirs);
        strlist_append(&includedirs, "%s");
        strlist_append(&includedirs, "lib/%s.pas");
    });
    EXPECT_EQ(tokens, "'X' 'Y' EOF");
}

TEST_F(LexInput, SeparateIncludeDeliversTheIncludeToken) {
    memfiles() = {{"inc", "x\n"}};
    // With expansion off, the file is pushed but its name comes back as a token, so that a caller
    // can translate the file separately.
    lextest::startlex("a $INCLUDE 'inc'$ b", [] { expandincludes = 0; });
    gettok();
    EXPECT_EQ(lextest::dumptok(), "include:inc");
    EXPECT_STREQ(infname, "inc");
    EXPECT_EQ(inf_lnum, 0);   // nothing of the file is read yet
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'X'");
    gettok();
    // The end of such a file is delivered as end of input and the file stays on the stack until
    // the caller pops it.
    EXPECT_EQ(curtok, TOK_EOF);
    pop_input();   // as the parser does when it has translated the file
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'B'");
}

TEST_F(LexInput, BadIncludeReadsThePendingFileInPlace) {
    memfiles() = {{"inc", "x\n"}};
    lextest::startlex("a $INCLUDE 'inc'$ b", [] { expandincludes = 0; });
    gettok();
    // Turns the pending include into an ordinary one: a warning is given and the file's first
    // token becomes current. Its end is then passed over silently, so the next token is already b.
    std::string out = lextest::captured([] { badinclude(); });
    EXPECT_NE(out.find("Can't handle an \"include\" directive here [229]"), std::string::npos);
    EXPECT_EQ(lextest::dumptok(), "'X'");
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'B'");
}

TEST_F(LexInput, TemporaryOptionsEndWithTheirFile) {
    // The asterisk makes an option temporary. One option here is a number and the other adds an
    // entry to a list, so both ways of undoing a change are tested.
    memfiles() = {{"inc", "{*LINEWIDTH=40} {*EATNOTES+999} y\nz"}};
    lextest::startlex("{*LINEWIDTH=60} x {$I inc} w",
                      [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    EXPECT_EQ(lextest::dumptok(), "'X'");
    EXPECT_EQ(linewidth, 60);
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'Y'");
    EXPECT_EQ(linewidth, 40);
    EXPECT_TRUE(strlist_find(eatnotes, "999"));
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'Z'");
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'W'");
    // Leaving the include brings back 60, the main file's own temporary value, and not the
    // default.
    EXPECT_EQ(linewidth, 60);
    EXPECT_FALSE(strlist_find(eatnotes, "999"));
}

TEST_F(LexInput, LineMarkerSetsLineAndFile) {
    std::string out;
    scanwith({}, "x\n# 120 \"orig.pas\"\ny\n'open", nullptr, &out);
    EXPECT_NE(out.find("orig.pas, line 121/"), std::string::npos) << out;
    // A marker without a name changes the line number and keeps the file name.
    scanwith({}, "x\n# 7\n'open", nullptr, &out);
    EXPECT_NE(out.find("test.pas, line 7/"), std::string::npos) << out;
}

TEST_F(LexInput, TabsInIndentation) {
    struct {
        const char *line;
        int size, indent;
    } cases[] = {
        {"      \tx", 8, 8}, {"       \tx", 8, 16}, {"\t\tx", 8, 16}, {"\t x", 4, 5},
        {"\tx", 0, 1}, {"\x1a  x", 8, 2},
    };
    for (const auto &c : cases) {
        // The tab size is read from a global. With size 8, six blanks and a tab reach column 8,
        // but seven blanks and a tab reach 16. With size 4, a tab and a blank give 4 + 1 = 5, and
        // with size 0 a tab counts as one column. The \x1a character adds nothing.
        intabsize = c.size;
        EXPECT_EQ(lineindent(c.line, c.line + strlen(c.line), nullptr), c.indent) << c.line;
    }
    intabsize = 8;
}

TEST_F(LexInput, LongLinesAreReadWhole) {
    // A 700-character line stays one line: the next line is line 2.
    std::string name(700, 'q');
    std::string out;
    // The start reads the long name as the first token; the open string is met only by the next
    // call, so its message shows how many lines were counted.
    lextest::captured([&] { lextest::startlex(name + "\n'open"); });
    EXPECT_EQ(curtokbuf.size(), 700u);
    out = lextest::captured([] { gettok(); });
    EXPECT_NE(out.find("test.pas, line 2/"), std::string::npos) << out;

    // A line of 100,000 characters: a string literal, a comment, identifiers.
    std::string big = "s := '" + std::string(100000, 'a') + "'; {" + std::string(100000, 'c') +
                      "} " + std::string(100000, 'i') + ";";
    EXPECT_EQ(scanwith({}, big, nullptr, &out), "'S' ASSIGN " + lextest::dumpstring(std::string(100000, 'a')) +
                                                   " SEMI '" + std::string(100000, 'I') +
                                                   "' SEMI EOF");
    EXPECT_EQ(out, "");
    ASSERT_EQ(lextest::storedcomments().size(), 1u);
    // The dump puts two characters for the kind before the 100,000 of the comment text.
    EXPECT_EQ(lextest::storedcomments()[0].size(), 100002u);
}

TEST_F(LexInput, CarriageReturnsEndLines) {
    EXPECT_EQ(scanwith({}, "a\r\nb { c }\r\n"), "'A' 'B' EOF");
    // The stored text ends with its blank, so no carriage return has slipped into it.
    EXPECT_EQ(lextest::storedcomments(), std::vector<std::string>{"T: c "});
}

TEST_F(LexInput, ProgressDisplay) {
    std::string src;
    for (int i = 1; i <= 85; i++)
        src += "x\n";
    testing::internal::CaptureStderr();
    // A report is due at every tenth line, so 85 lines give reports from 10 to 80.
    lextest::scanall(src, [] { showprogress = 10; });
    std::string err = testing::internal::GetCapturedStderr();
    std::string full10 = "\r   10 test.pas  ";
    std::string full80 = "\r   80 test.pas  ";
    // The first report blanks the line with 62 spaces before it writes the count and the file
    // name.
    EXPECT_NE(err.find("\r" + std::string(62, ' ') + full10), std::string::npos);
    // Reports 20 to 70 rewrite just the number; the one at 80 shows the file name again.
    EXPECT_NE(err.find(full10 + "\r   20\r   30\r   40\r   50\r   60\r   70" + full80),
              std::string::npos)
        << err;
    EXPECT_EQ(err.back(), '\n');
}

TEST_F(LexInput, PushedLinesRestoreTheScannerState) {
    lextest::startlex("42 rest");
    Strlist *lines = nullptr;
    strlist_append(&lines, "m1 m2");
    strlist_append(&lines, "m3");
    // Kept before the push, which reads the first pushed token at once.
    int line = inf_lnum;
    push_input_strlist(lines, nullptr);
    EXPECT_EQ(lextest::dumptok(), "'M1'");
    EXPECT_EQ(inf_lnum, line);   // the first line keeps the current line's number
    gettok();
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'M3'");
    gettok();
    EXPECT_EQ(curtok, TOK_EOF);
    EXPECT_STREQ(tok_name(TOK_END), "end of macro");
    // Popping brings back the saved token together with its value, without scanning it again, so
    // the next call goes on with the word after 42.
    pop_input();
    EXPECT_EQ(curtok, TOK_INTLIT);
    EXPECT_EQ(curtokint, 42);
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'REST'");
    // The list still belongs to the caller and is emptied only after the pop, when the scanner no
    // longer reads from it.
    strlist_empty(&lines);
}

TEST_F(LexInput, PushedSourceAfterTheMainFileEndedEndsOnce) {
    lextest::startlex("");   // a macro of the configuration, defined after an empty source
    ASSERT_EQ(curtok, TOK_EOF);
    Strlist *line = strlist_new("");
    push_input_strlist(line, "<macro>");
    EXPECT_EQ(curtok, TOK_EOF);   // the end of the macro, not a fatal second end
    pop_input();
    // The saved token was the end of the main file, and that is what the pop must bring back.
    EXPECT_EQ(curtok, TOK_EOF);
    free(line);
}

TEST_F(LexInput, FiftyNestedIncludes) {
    std::map<std::string, std::string> files;
    std::string want = "'TOP'";
    for (int i = 0; i < 50; i++) {
        // The directive stands in the middle of the line, and the innermost file has none, which
        // ends the chain.
        std::string next = i < 49 ? "{$I inc" + std::to_string(i + 1) + "}" : "";
        files["inc" + std::to_string(i)] = "a" + std::to_string(i) + " " + next + " b" +
                                           std::to_string(i) + "\n";
    }
    for (int i = 0; i < 50; i++)
        want += " 'A" + std::to_string(i) + "'";
    // The b names come out in reverse, because the rest of a line is read only when the file it
    // includes has ended.
    for (int i = 49; i >= 0; i--)
        want += " 'B" + std::to_string(i) + "'";
    EXPECT_EQ(scanwith(files, "top {$I inc0} bottom", [] { copystr(language, OPTSTRSIZE, "TURBO"); }),
              want + " 'BOTTOM' EOF");
    // All included files must have been popped by themselves.
    EXPECT_EQ(inputdepth(), 0);
}

// Bad input that ends the run: status 1 and a message naming file and line.
TEST_F(LexInput, FatalInput) {
    // A runaway comment is reported where the input ends but names the line where it began. It
    // cannot run on from an include into the file that includes it. The deep and deep2 pair shows
    // that a file is compared with all files on the stack, not just with the one that includes it.
    struct {
        const char *name;
        std::map<std::string, std::string> files;
        std::string src;
        const char *message;   // regular expression over standard output
    } cases[] = {
        {"unterminated comment", {}, "x\n{ open\n\nmore", "test.pas, line 4/.*Runaway comment from line 2"},
        {"unterminated comment in an include", {{"inc", "a\n(* open\n"}}, "x {$I inc} y",
         "inc, line 2/.*Runaway comment from line 2"},
        {"file that includes itself", {{"self", "a\n{$I self}\n"}}, "x {$I self}",
         "self, line 2/.*Include file self includes itself"},
        {"main file that includes itself", {{"test.pas", ""}}, "x\n$INCLUDE 'test.pas'$",
         "test.pas, line 2/.*Include file test.pas includes itself"},
        {"includes nested too deeply", {{"deep", "a {$I deep2}"}, {"deep2", "b {$I deep}"}},
         "{$I deep}", "deep2, line 1/.*includes itself"},
    };
    for (const auto &c : cases) {
        // Filled before the death test, so the child process has the files as well.
        memfiles() = c.files;
        EXPECT_EXIT(
            {
                lextest::stdout_to_stderr();
                lextest::scanall(c.src, [] { copystr(language, OPTSTRSIZE, "TURBO"); });
            },
            testing::ExitedWithCode(1), c.message)
            << c.name;
    }
}

TEST_F(LexInput, IncludeDepthLimit) {
    std::map<std::string, std::string> files;
    // One file more than the limit needs exists, so the run stops at the limit and not at a
    // missing file. d0 to d99 are 100 nested files, and the directive in d99 asks for one more.
    for (int i = 0; i <= MAXINCLUDEDEPTH + 1; i++)
        files["d" + std::to_string(i)] = "{$I d" + std::to_string(i + 1) + "}";
    memfiles() = files;
    EXPECT_EXIT(
        {
            lextest::stdout_to_stderr();
            lextest::scanall("{$I d0}", [] { copystr(language, OPTSTRSIZE, "TURBO"); });
        },
        testing::ExitedWithCode(1), "d99, line 1/.*Include files nested more than 100 deep");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

TEST_F(LexInput, CopySourceBracketsTheLinesInTheOutput) {
    FILE *c = tmpfile();
    lextest::startlex("", [] { copysource = 1; });
    // Attached after the start, which clears the output file, and before the push, which already
    // begins to copy.
    lextest::writeto(c);
    static char text[] = "a\n\nb\n";
    push_input_file(fmemopen(text, strlen(text), "r"), "copy.pas", 0);
    EXPECT_EQ(lextest::dumptok(), "'A'");
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'B'");
    // Closing the copy first keeps the message outside the #ifdef block, where it would otherwise
    // be skipped with the Pascal lines.
    lextest::captured([] { warning("here [1]"); });   // a message closes the copy
    gettok();
    EXPECT_EQ(curtok, TOK_EOF);
    pop_input();
    outf = nullptr;
    EXPECT_EQ(lextest::readback(c), "\n#ifdef Pascal\na\nb\n#endif /*Pascal*/\n\n"
                      "/* xlt: copy.pas, line 3: Warning: here [1] */\n");
}

TEST_F(LexInput, IncludeAsImport) {
    memfiles() = {{"intf.inc", "{INTF} x\ny"}};
    lextest::startlex("a {$I intf.inc} b", [] {
        copystr(language, OPTSTRSIZE, "TURBO");
        copystr(interfacecomment, OPTSTRSIZE, "INTF");
    });
    gettok();
    EXPECT_EQ(curtok, TOK_INTFONLY);
    // Stands in for the parser, which would have set the kind of block being read; the value must
    // differ from the import kind for the change to show.
    blockkind = TOK_PROGRAM;
    include_as_import();
    EXPECT_EQ(blockkind, TOK_IMPORT);
    gettok();
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'Y'");
    // This call reaches the end of the include and goes straight on with the main file, which is
    // when the old block kind comes back.
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'B'");
    EXPECT_EQ(blockkind, TOK_PROGRAM);   // restored when the include ended

    // The current input is now the main file, so the call gives only a warning.
    std::string out = lextest::captured([] { include_as_import(); });
    EXPECT_NE(out.find("Warning: INTF ignored except in include files [228]"), std::string::npos)
        << out;
}

}  // namespace
}  // namespace xlt
