// The scanner through the command: the token trace, and bad input that
// must give a clear message with file and line, and status 1 where the
// input cannot be read on, never a crash or a hang.

#include <sys/stat.h>

#include "cli_util.h"

using namespace clitest;

namespace {

struct LexCli : TempDir {
    // Include files are looked up by their names as written.
    void SetUp() override {
        TempDir::SetUp();
        writefile(path("xltrc"), "INCLUDEDIR %s\n");
    }
    RunResult translate(const std::string &source, std::vector<std::string> args = {}) {
        writefile(path("prog.pas"), source);
        args.insert(args.end(), {"prog.pas", "-o", "prog.c"});
        return xlt(dir, args);
    }
};

}  // namespace

TEST_F(LexCli, TokenTrace) {
    RunResult r = translate("program p;\nbegin x := 'a''b' + 12 end.\n", {"-t", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The trace lines in order; the translator's own messages may come between.
    std::string trace;
    for (size_t at = 0, nl; at < r.out.size(); at = nl + 1) {
        nl = r.out.find('\n', at);
        if (nl == std::string::npos)
            nl = r.out.size();
        if (r.out.compare(at, 8, "gettok()") == 0)
            trace += r.out.substr(at, nl - at) + "\n";
    }
    EXPECT_NE(trace.find("gettok() found 'p'\n"
                         "gettok() found a semicolon\n"
                         "gettok() found BEGIN\n"
                         "gettok() found 'x'\n"
                         "gettok() found a ':='\n"
                         "gettok() found a string literal, curtokbuf = \"a'b\"\n"
                         "gettok() found a '+'\n"
                         "gettok() found an integer, curtokint = 12\n"
                         "gettok() found END\n"
                         "gettok() found a '.'\n"
                         "gettok() found end of file\n"),
              std::string::npos)
        << r.out;
}

// Bad input that the scanner reads on after a warning: status 0.
TEST_F(LexCli, WarningsAndGoingOn) {
    struct {
        std::string source;
        const char *where;     // file and line (inside a body, without the output line)
        const char *message;
    } cases[] = {
        {"program p;\n{$I nosuch.inc}\nbegin end.\n",
         "prog.pas, line 2", "Warning: Could not open include file nosuch.inc [230]"},
        {"program p;\nbegin\n  s := 'open\nend.\n",
         "prog.pas, line 3", "Warning: Error in string literal [243]"},
        {"program p;\nbegin \xe9 end.\n",
         "prog.pas, line 2", "Warning: Unrecognized character 0351 in file [247]"},
        {std::string("program p;\nbegin ") + '\0' + " end.\n",
         "prog.pas, line 2", "Warning: Unrecognized character 00 in file [247]"},
        {"program p;\nbegin } end.\n",
         "prog.pas, line 2", "Warning: Unmatched '}' in input file [244]"},
        {"program p;\nbegin x := '" + std::string(100000, 'a') + "'; {" + std::string(100000, 'c') +
             "}\n y := 'open\nend.\n",
         "prog.pas, line 3", "Warning: Error in string literal [243]"},
    };
    for (const auto &c : cases) {
        RunResult r = translate(c.source, {"-L", "TURBO"});
        EXPECT_EQ(r.status, 0) << c.message << "\n" << r.err;
        size_t at = r.out.find(c.where);
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(c.message), r.out.find(": ", at) + 2) << r.out;
    }
}

// Bad input that ends the run: status 1, the message, and the abort
// comment in the C output.
TEST_F(LexCli, FatalInput) {
    struct {
        std::string source;
        std::vector<std::pair<std::string, std::string>> files;
        const char *where;     // file and line (inside a body, without the output line)
        const char *message;
    } cases[] = {
        {"program p;\n{ never closed\nbegin end.\n", {}, "prog.pas, line 3",
         "Runaway comment from line 2"},
        {"program p;\n(* never closed\n", {}, "prog.pas, line 2", "Runaway comment from line 2"},
        {"program p;\n{$I self.inc}\nbegin end.\n", {{"self.inc", "x;\n{$I self.inc}\n"}},
         "self.inc, line 2/", "Include file self.inc includes itself"},
        {"program p;\n{$I prog.pas}\n", {}, "prog.pas, line 2",
         "Include file prog.pas includes itself"},
        {"program p;\nbegin end.\n  extra", {}, "", ""},
    };
    for (const auto &c : cases) {
        for (const auto &f : c.files)
            writefile(path(f.first), f.second);
        RunResult r = translate(c.source, {"-L", "TURBO"});
        if (!*c.message) {
            EXPECT_EQ(r.status, 0);   // tokens after the end are the parser's business
            continue;
        }
        EXPECT_EQ(r.status, 1) << c.message;
        size_t at = r.out.find(c.where);
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(std::string(c.message) + "\nTranslation aborted.\n"),
                  r.out.find(": ", at) + 2)
            << r.out;
        EXPECT_NE(readfile(path("prog.c")).find("/* Translation aborted. */\n"), std::string::npos);
    }
}

TEST_F(LexCli, IncludeDirFormatThatNamesADirectoryIsPassedOver) {
    ASSERT_EQ(mkdir(path("units").c_str(), 0755), 0);
    writefile(path("units.pas"), "xx;\n");
    writefile(path("xltrc"), "INCLUDEDIR %s.pas %s\n");   // the list is "%s", "%s.pas"
    RunResult r = translate("program p;\n{$I units}\nbegin end.\n", {"-L", "TURBO", "-t"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Reading include file \"units.pas\"\ngettok() found 'xx'\n"),
              std::string::npos)
        << r.out;
}

TEST_F(LexCli, FiftyNestedIncludes) {
    for (int i = 0; i < 50; i++) {
        std::string next = i < 49 ? "{$I inc" + std::to_string(i + 1) + ".pas}\n" : "";
        writefile(path("inc" + std::to_string(i) + ".pas"),
                  "const c" + std::to_string(i) + " = " + std::to_string(i) + ";\n" + next);
    }
    RunResult r = translate("program p;\n{$I inc0.pas}\nbegin end.\n", {"-L", "TURBO", "-t"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Reading include file \"inc49.pas\""), std::string::npos);
    EXPECT_NE(r.out.find("gettok() found 'c49'\n"), std::string::npos);
    EXPECT_NE(r.out.find("gettok() found end of file\n"), std::string::npos);
}
