// Hostile input: whatever the translator is given, it ends with a message
// and a status, never with a signal, a hang or a sanitizer report, and the
// C it wrote before is still there under its name or its backup.

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "cli_util.h"

using namespace clitest;

namespace {

const char *const OLD_C = "/* previous output */\n";

// A run killed after this many seconds shows as status 137: a hang.
const char *const LIMIT = "60";

struct Hostile : TempDir {
    const char *limit = LIMIT;

    // xlt with `args`, under a time limit, optionally behind a shell
    // prologue (for resource limits) and a command that runs it (`wrap`).
    RunResult go(const std::vector<std::string> &args, const std::string &prologue = "",
                 const std::vector<std::string> &wrap = {}) {
        std::vector<std::string> argv;
        if (!prologue.empty())
            argv = {"/bin/sh", "-c", prologue + "; exec \"$@\"", "sh"};
        argv.insert(argv.end(), wrap.begin(), wrap.end());
        argv.insert(argv.end(), {"/usr/bin/timeout", "-s", "KILL", limit, XLT_BINARY});
        argv.insert(argv.end(), args.begin(), args.end());
        return run(dir, argv);
    }
};

// No signal, no sanitizer report and no internal error (a sanitizer's own exit status may
// equal the translator's), then the expected status and message.
void expect_outcome(const RunResult &r, int status, const std::string &fragment,
                    const std::string &what) {
    std::string all = r.out + r.err;
    EXPECT_LT(r.status, 128) << what << ": killed by signal " << r.status - 128;
    EXPECT_EQ(all.find("Sanitizer"), std::string::npos) << what << "\n" << r.err.substr(0, 4000);
    EXPECT_EQ(all.find("runtime error:"), std::string::npos) << what << "\n" << r.err.substr(0, 4000);
    EXPECT_EQ(all.find("Internal error"), std::string::npos) << what << "\n" << all.substr(0, 2000);
    EXPECT_EQ(r.status, status) << what << "\n" << all.substr(0, 2000);
    EXPECT_NE(all.find(fragment), std::string::npos)
        << what << ": no \"" << fragment << "\" in\n" << all.substr(0, 2000);
}

std::string repeat(const std::string &s, int n) {
    std::string r;
    r.reserve(s.size() * n);
    for (int i = 0; i < n; i++)
        r += s;
    return r;
}

// A fixed pseudo-random binary, the kind of file given by mistake.
std::string binary_file() {
    std::string s;
    unsigned x = 12345;
    for (int i = 0; i < 65536; i++) {
        x = x * 1103515245u + 12345u;
        s += static_cast<char>(x >> 16);
    }
    return s;
}

struct Case {
    const char *name;
    std::function<std::string()> source;
    std::vector<std::string> switches;
    int status;
    const char *fragment;
    const char *limit = LIMIT;   // seconds: lower where slowness itself is the fault
};

// Each source is translated from NAME.pas to NAME.c, where an older C file
// waits; afterwards the older file must be NAME.c itself (the run stopped
// before touching it) or its backup NAME.c~.
void run_table(Hostile &t, const std::vector<Case> &cases) {
    for (const auto &c : cases) {
        std::string pas = std::string(c.name) + ".pas", cfile = std::string(c.name) + ".c";
        writefile(t.path(pas), c.source());
        writefile(t.path(cfile), OLD_C);
        std::vector<std::string> args = c.switches;
        args.push_back(pas);
        t.limit = c.limit;
        RunResult r = t.go(args);
        t.limit = LIMIT;
        expect_outcome(r, c.status, c.fragment, c.name);
        EXPECT_TRUE(readfile(t.path(cfile)) == OLD_C || readfile(t.path(cfile + "~")) == OLD_C)
            << c.name << ": the previous output is lost";
    }
}

// `n` routines, each declared inside the one before, the innermost with
// the declarations and statements `body`.
std::string nested_routines(int n, const std::string &body) {
    std::string s = "program p;\nvar x: integer;\nb: boolean;\n";
    s += "function f(i: integer): integer;\nbegin\n  f := i\nend;\n";
    for (int i = 0; i < n; i++)
        s += "procedure p" + std::to_string(i) + ";\n";
    return s + body + repeat("begin end;\n", n - 1) + "begin end.\n";
}

const char *const TURBO_UNIT =
    "unit u;\ninterface\nprocedure hello(s: string);\nimplementation\n"
    "procedure hello(s: string);\nbegin\n  writeln(s)\nend;\nbegin\nend.\n";

}  // namespace

TEST_F(Hostile, DegenerateAndHugeFiles) {
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, {}, 0, "Translation completed."},
        {"comments", [] { return std::string("{ only }\n(* comments *)\n"); }, {}, 0,
         "Translation completed."},
        {"binary", binary_file, {}, 0, "Unrecognized character"},
        {"onetoken", [] { return std::string(10 << 20, 'a'); }, {}, 0, "Expected BEGIN, found 'aaaa"},
        {"longident",
         [] {
             std::string id(1000000, 'b');
             return "program p;\nvar " + id + ": integer;\nbegin\n  " + id + " := 1\nend.\n";
         },
         {}, 0, "Translation completed."},
        {"longstring",
         [] { return "program p;\nbegin\n  writeln('" + std::string(1000000, 'c') + "')\nend.\n"; },
         {}, 0, "String literal too long [301]"},
    };
    run_table(*this, cases);
}

TEST_F(Hostile, DeepNesting) {
    const std::vector<Case> cases = {
        {"parens",
         [] {
             return "program p;\nvar x: integer;\nbegin\n  x := " + repeat("(", 100000) + "1" +
                    repeat(")", 100000) + "\nend.\n";
         },
         {}, 0, "Expression nested more than 1000 levels deep [328]"},
        {"begins",
         [] { return "program p;\n" + repeat("begin\n", 10000) + repeat("end\n", 10000) + ".\n"; },
         {}, 1, "Statements nested more than 3000 deep"},
        {"routines", [] { return nested_routines(10000, "begin end;\n"); }, {}, 1, "Routines nested more than 1000 deep"},
        {"procparams",
         [] {
             return "program p;\nprocedure q(" + repeat("procedure r(", 100000) + "i: integer" +
                    repeat(")", 100000) + ");\nbegin end;\nbegin end.\n";
         },
         {}, 1, "Types nested more than 100 levels deep [333]"},
        {"withs",
         [] {
             return "program p;\ntype r = record a: integer end;\nvar v: r;\nbegin\n  " +
                    repeat("with v do ", 200) + "a := 1\nend.\n";
         },
         {}, 1, "Too many nested WITHs"},
        // Recovery passes brackets without recursing (1,000,000 overflowed the stack).
        {"skippedbrackets", [] { return "program p;\nfoo " + repeat("(", 1000000) + "\nbegin end.\n"; }, {},
         0, "Expected a '.', found end of file"},
        {"selfinclude", [] { return std::string("program p;\n{$I selfinclude.pas}\nbegin end.\n"); }, {}, 1,
         "Include file selfinclude.pas includes itself"},
    };
    run_table(*this, cases);
}

// Every nesting limit reached at once, in the innermost of the deepest
// routines allowed: the translation completes (a sanitizer build too, whose
// frames are larger, within the usual 8 MB stack).
TEST_F(Hostile, EveryNestingLimitAtOnce) {
    std::string body = "var v: " + repeat("array [1..2] of ", 98) + "integer;\nbegin\n" +
                       repeat("if b then begin\n", 1450) + "x := " + repeat("f(", 999) + "x" +
                       repeat(" div 3", 1000) + repeat(")", 999) + "\n" + repeat("end\n", 1450) + "end;\n";
    writefile(path("deep.pas"), nested_routines(1000, body));
    writefile(path("deep.c"), OLD_C);
    RunResult r = go({"deep.pas"}, "ulimit -s 8192");
    expect_outcome(r, 0, "Translation completed.", "every limit");
    EXPECT_EQ(r.out.find("nested more than"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(readfile(path("deep.c~")), OLD_C);
}

// Long flat lists must take time linear in their length (each statement or
// term appended by walking the list built so far took over a minute).
TEST_F(Hostile, LongStatementSequence) {
    auto sum = [](const char *op, int n) {
        return [op, n] {
            return "program p;\nvar x: integer;\nbegin\n  x := x" + repeat(op, n - 1) + "\nend.\n";
        };
    };
    const std::vector<Case> cases = {
        {"statements",
         [] { return "program p;\nvar x: integer;\nbegin\n" + repeat("  x := 1;\n", 300000) + "end.\n"; }, {},
         0, "Translation completed."},
        {"sum", sum(" + x", 300000), {}, 0, "Translation completed."},
        {"difference", sum(" - x", 300000), {}, 0, "Translation completed."},
        {"product", sum(" * x", 300000), {}, 0, "Translation completed."},
        {"quotient", sum(" div 3", 10000), {}, 0, "Translation completed.", "5"},
        {"commented",
         [] {
             std::string s = "program p;\nvar x: integer;\nprocedure q;\nbegin\n";
             for (int i = 0; i < 20000; i++)
                 s += "  x := x + 1; { step " + std::to_string(i) + " }\n";
             return s + "end;\nbegin q end.\n";
         },
         {}, 0, "Translation completed.", "5"},
    };
    run_table(*this, cases);
}

// A chain of operators that nest (not flattened like sums) stops at 10000
// levels, counted through parentheses too, with a warning: the trees would
// exhaust the stack of the walks over them.  Sums of such terms are not
// deep and translate whole.
TEST_F(Hostile, OperatorChainsNestAtMost10000Deep) {
    auto program = [](const std::string &decl, const std::string &lhs, const std::string &rhs) {
        return [=] { return "program p;\nvar " + decl + ";\nbegin\n  " + lhs + " := " + rhs + "\nend.\n"; };
    };
    const char *deep = "Expression nested more than 10000 levels deep [328]";
    const std::vector<Case> cases = {
        {"andchain", program("p: boolean", "p", "p" + repeat(" and p", 12000)), {}, 0, deep},
        {"unionchain", program("s: set of 0..9", "s", "s" + repeat(" + [1]", 12000)), {}, 0, deep},
        {"nestedchains",
         program("x: integer", "x", "((x" + repeat(" mod x", 4000) + ")" + repeat(" mod x", 4000) +
                                        ")" + repeat(" mod x", 4000)),
         {}, 0, deep},
    };
    run_table(*this, cases);
    writefile(path("sum.pas"), program("x: integer", "x", "x" + repeat(" + x div 3", 12000))());
    RunResult r = go({"sum.pas"});
    expect_outcome(r, 0, "Translation completed.", "sum");
    EXPECT_EQ((r.out + r.err).find("[328]"), std::string::npos) << r.err.substr(0, 400);
}

// A routine of more statements than a small serial range: every statement
// keeps its own trailing comment, and the comment after the routine's END
// stays there (a statement serial equal to the body's moved comments onto
// the opening brace and into the middle of the body).
TEST_F(Hostile, CommentsOfALongRoutineStayInPlace) {
    const int n = 10050;
    std::string s = "program p;\nvar x: integer;\nprocedure q;\nbegin\n";
    for (int i = 0; i < n; i++)
        s += "  x := " + std::to_string(i) + "; { c" + std::to_string(i) + " }\n";
    writefile(path("long.pas"), s + "  x := 0 { last }\nend; { after q }\nbegin q end.\n");
    RunResult r = go({"long.pas"});
    expect_outcome(r, 0, "Translation completed.", "long routine");
    std::string c = readfile(path("long.c"));
    EXPECT_NE(c.find("{\n  x = 0;   /* c0 */\n"), std::string::npos) << c.substr(0, 400);
    EXPECT_NE(c.find("x = 0;   /* last */\n}  /* after q */\n"), std::string::npos);
    int placed = 0;
    for (int i = 0; i < n; i++)
        placed += c.find("x = " + std::to_string(i) + ";   /* c" + std::to_string(i) + " */\n") !=
                  std::string::npos;
    EXPECT_EQ(placed, n);
}

TEST_F(Hostile, UnterminatedEverything) {
    auto text = [](const char *s) { return [s] { return std::string(s); }; };
    const std::vector<Case> cases = {
        {"comment", text("program p;\n{ open comment\nbegin end.\n"), {}, 1,
         "Runaway comment from line 2"},
        {"string", text("program p;\nbegin writeln('abc\nend.\n"), {}, 0,
         "Error in string literal [243]"},
        {"record", text("program p;\ntype r = record a: integer;\n b: char;\n"), {}, 0,
         "Expected END, found end of file"},
        {"routine", text("program p;\nprocedure q;\nvar i: integer;\nbegin i := 1;\n"), {}, 0,
         "Expected END, found end of file"},
        {"program", text("program p;\nvar i: integer;\nbegin\n i := 1;\n"), {}, 0,
         "Expected a '.', found end of file"},
    };
    run_table(*this, cases);
}

TEST_F(Hostile, WrongDialect) {
    const std::vector<Case> cases = {
        {"turbo_as_m2", [] { return std::string(TURBO_UNIT); }, {"-LMODULA2"}, 0,
         "Expected BEGIN, found 'unit'"},
        {"m2_as_turbo",
         [] {
             return std::string(
                 "MODULE m;\nFROM InOut IMPORT WriteString;\nBEGIN\n  WriteString('hi')\nEND m.\n");
         },
         {"-LTURBO"}, 0, "Expected IMPLEMENT, found 'FROM'"},
    };
    run_table(*this, cases);
}

// Every byte value in each lexical position, one small program per byte.
// Only an opening brace changes the outcome: outside a string or comment it
// starts a comment that never ends.
struct Position {
    const char *name;
    std::string (*source)(const std::string &b);
    bool brace_opens_comment;
    bool high_bytes_unrecognized;
};

// The 256 runs go in parallel (a sanitizer build starts slowly); each
// leaves its status, standard output and standard error beside its source.
void byte_sweep(Hostile &t, const Position &p) {
    for (int i = 0; i < 256; i++)
        writefile(t.path("b" + std::to_string(i) + ".pas"), p.source(std::string(1, static_cast<char>(i))));
    std::string one = std::string("/usr/bin/timeout -s KILL ") + LIMIT + " " + XLT_BINARY +
                      " \"$0\" -o \"$0.c\" >\"$0.out\" 2>\"$0.err\"; echo $? >\"$0.rc\"";
    RunResult all = run(t.dir, {"/bin/sh", "-c",
                                "ls b*.pas | xargs -P \"$(nproc)\" -n 1 /bin/sh -c '" + one + "'"});
    ASSERT_EQ(all.status, 0) << all.err;
    for (int i = 0; i < 256; i++) {
        std::string base = t.path("b" + std::to_string(i) + ".pas");
        RunResult r;
        std::string rc = readfile(base + ".rc");
        ASSERT_FALSE(rc.empty()) << p.name << " byte " << i << ": no status";
        r.status = std::stoi(rc);
        r.out = readfile(base + ".out");
        r.err = readfile(base + ".err");
        std::string what = std::string(p.name) + " byte " + std::to_string(i);
        if (i == '{' && p.brace_opens_comment)
            expect_outcome(r, 1, "Runaway comment", what);
        else if (i >= 0x80 && p.high_bytes_unrecognized)
            expect_outcome(r, 0, "Unrecognized character", what);
        else
            expect_outcome(r, 0, "Translation completed.", what);
    }
}

const Position POSITIONS[] = {
    {"identifier",
     [](const std::string &b) {
         return "program p;\nvar ab" + b + "cd: integer;\nbegin\n  ab" + b + "cd := 1\nend.\n";
     },
     true, true},
    {"string", [](const std::string &b) { return "program p;\nbegin\n  writeln('a" + b + "b')\nend.\n"; },
     false, false},
    {"comment",
     [](const std::string &b) {
         return "program p;\n{ a" + b + "b }\n(* c" + b + "d *)\nbegin\nend.\n";
     },
     false, false},
    {"between tokens",
     [](const std::string &b) {
         return "program p;\nvar x: integer;\nbegin\n  x :=" + b + "1;" + b + "x := x" + b + "+ 1\nend.\n";
     },
     true, true},
};

TEST_F(Hostile, EveryByteInAnIdentifier) { byte_sweep(*this, POSITIONS[0]); }
TEST_F(Hostile, EveryByteInAString) { byte_sweep(*this, POSITIONS[1]); }
TEST_F(Hostile, EveryByteInAComment) { byte_sweep(*this, POSITIONS[2]); }
TEST_F(Hostile, EveryByteBetweenTokens) { byte_sweep(*this, POSITIONS[3]); }

// The output named as the input: the source is moved to the backup before
// the C is written, so it survives there, and the reading goes on from it.
TEST_F(Hostile, InputAndOutputTheSameFile) {
    const std::string prog = "program p;\nbegin\n  writeln('x')\nend.\n";
    writefile(path("same.pas"), prog);
    RunResult r = go({"same.pas", "-o", "same.pas"});
    expect_outcome(r, 0, "Translation completed.", "same file");
    EXPECT_EQ(readfile(path("same.pas~")), prog);
    EXPECT_NE(readfile(path("same.pas")).find("printf(\"x\\n\");"), std::string::npos);
}

// A folder the translator may not write into: the run fails and the older
// C file stands.  Root writes anywhere, so root runs the translator as an
// unprivileged user.
TEST_F(Hostile, UnwritableOutputFolder) {
    ASSERT_EQ(mkdir(path("ro").c_str(), 0755), 0);
    writefile(path("ro/a.pas"), "program p;\nbegin\nend.\n");
    writefile(path("ro/a.c"), OLD_C);
    ASSERT_EQ(chmod(path("ro").c_str(), 0555), 0);
    std::vector<std::string> wrap;
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "running as root without setpriv";
        ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
        wrap = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    RunResult r = go({"ro/a.pas"}, "", wrap);
    chmod(path("ro").c_str(), 0755);
    expect_outcome(r, 1, "ro/a.c: Permission denied", "unwritable folder");
    EXPECT_EQ(readfile(path("ro/a.c")), OLD_C);
    EXPECT_FALSE(exists(path("ro/a.c~")));
}

// A full disk, as a limit on the size of files written (SIGXFSZ ignored, so
// the write fails with EFBIG): status 1, the old output in the backup.
TEST_F(Hostile, FullDisk) {
    std::string s = "program p;\n";
    for (int i = 0; i < 2000; i++)
        s += "procedure p" + std::to_string(i) + ";\nbegin writeln('" + std::to_string(i) + "') end;\n";
    writefile(path("big.pas"), s + "begin end.\n");
    for (const char *blocks : {"0", "8"}) {
        writefile(path("big.c"), OLD_C);
        RunResult r = go({"big.pas"}, std::string("trap '' XFSZ; ulimit -f ") + blocks);
        expect_outcome(r, 1, "big.c: File too large", std::string("ulimit -f ") + blocks);
        EXPECT_EQ(r.err.find("Translation completed."), std::string::npos);
        EXPECT_EQ(readfile(path("big.c~")), OLD_C);
    }
}

// Types nested without bound: the type parsers recurse for each level
// (100,000 levels overflowed the stack), and the declaration writer follows
// only so many levels of one declarator (3,000 nested arrays came out with
// 100 dimensions); past the limit, a clear message and status 1.
TEST_F(Hostile, DeepTypeNesting) {
    auto var = [](const std::string &type) {
        return "program p;\nvar v: " + type + ";\nbegin\nend.\n";
    };
    const std::vector<Case> cases = {
        {"pointers100k", [&] { return "program p;\ntype t = " + repeat("^", 100000) + "integer;\nbegin\nend.\n"; },
         {}, 1, "nested more than"},
        {"records100k",
         [&] { return var(repeat("record a: ", 100000) + "integer" + repeat(" end", 100000)); }, {}, 1,
         "nested more than"},
        {"records10k", [&] { return var(repeat("record a: ", 10000) + "integer" + repeat(" end", 10000)); },
         {}, 1, "nested more than"},
        {"arrays100k", [&] { return var(repeat("array [1..2] of ", 100000) + "integer"); }, {}, 1,
         "nested more than"},
        {"arrays3000", [&] { return var(repeat("array [1..2] of ", 3000) + "integer"); }, {}, 1,
         "nested more than"},
        {"arrays150", [&] { return var(repeat("array [1..2] of ", 150) + "integer"); }, {}, 1,
         "Types nested more than 100 levels deep [333]"},
        {"arrays99", [&] { return var(repeat("array [1..2] of ", 99) + "integer"); }, {}, 0,
         "Translation completed."},
        {"dimensions100k", [&] { return var("array [" + repeat("1..2, ", 100000) + "1..2] of integer"); },
         {}, 1, "nested more than"},
        {"variants100k",
         [&] {
             return var("record " + repeat("case integer of 1: (", 100000) + "a: integer" +
                        repeat(")", 100000) + " end");
         },
         {}, 1, "nested more than"},
    };
    run_table(*this, cases);
}

// Strings reach the C as written: a "??" not as a trigraph (`cc -std=c99`
// reads 'what??!' as "what|"), a null character not as the end of the
// printf control string (it printed "a" for 'a', NUL, 'b').
TEST_F(Hostile, StringsPrintAsWritten) {
    const std::string nul(1, '\0');
    writefile(path("str.pas"), "program p;\nbegin\n  writeln('what?\?!');\n  writeln('a?\?/b?\?=');\n"
                               "  writeln('a" + nul + "b');\n  write('c" + nul + "')\nend.\n");
    RunResult r = go({"-q", "str.pas", "-o", "str.c"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string bin = XLT_BINARY;
    std::string build = bin.substr(0, bin.rfind('/'));
    std::string cmd = "cc -std=c99 -I" + std::string(XLT_SHARE) + "/../runtime/include str.c " + build +
                      "/runtime/libxlt.a -lm -o str 2>/dev/null && ./str";
    r = run(dir, {"/bin/sh", "-c", cmd});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "what?\?!\na?\?/b?\?=\na" + nul + "b\nc" + nul);
    // A C string variable cannot hold the null character: said, not hidden.
    writefile(path("var.pas"), "program p;\nvar s: string[10];\nbegin\n  s := 'a" + nul + "b'\nend.\n");
    r = go({"-q", "var.pas", "-o", "var.c"});
    expect_outcome(r, 0, "A null character in a string ends the string in C; the rest is lost [338]", "var");
}

// Endless input without a line end stops at a line length limit instead of
// filling memory; the older C file stands.
TEST_F(Hostile, EndlessLine) {
    writefile(path("zero.c"), OLD_C);
    RunResult r = go({"/dev/zero", "-o", "zero.c"});
    expect_outcome(r, 1, "Line 1 is longer than 64 MB: not a source file? [337]", "/dev/zero");
    EXPECT_TRUE(readfile(path("zero.c")) == OLD_C || readfile(path("zero.c~")) == OLD_C);
}

// Endless input with line ends, from a pipe: recovery that skips line after
// line reports every 1000 lines, and the error limit (1000 unless -E says
// otherwise) ends the run with status 1 instead of reading for good.  The
// generators repeat for ever; the time limit would show a run that does not
// stop.
TEST_F(Hostile, EndlessInputStopsAtTheErrorLimit) {
    writefile(path("bin"), binary_file());
    const struct {
        const char *name, *generator, *maxerrors;
        int status;
        const char *fragment;
    } cases[] = {
        {"skipped", "yes garbage", "-E3", 1,
         "Lines 1001 to 2000 skipped while recovering from an error [380]\n"
         "Translation aborted: Too many errors."},
        {"statements", "(echo 'program p; var x: integer; begin'; yes 'x := 1 +;')", nullptr, 1,
         "line 10001: Warning: Expected an expression, found a semicolon [227]\n"
         "Translation aborted: Too many errors."},
        {"binary", "while cat bin; do :; done", nullptr, 0, "Junk at end of input file ignored [277]"},
    };
    for (const auto &c : cases) {
        std::string cfile = std::string(c.name) + ".c";
        writefile(path(cfile), OLD_C);
        std::string cmd = std::string(c.generator) + " | /usr/bin/timeout -s KILL " + LIMIT + " " +
                          XLT_BINARY + " " + (c.maxerrors ? c.maxerrors : "") + " /dev/stdin -o " + cfile;
        RunResult r = run(dir, {"/bin/sh", "-c", cmd});
        expect_outcome(r, c.status, c.fragment, c.name);
        EXPECT_TRUE(readfile(path(cfile)) == OLD_C || readfile(path(cfile + "~")) == OLD_C)
            << c.name << ": the previous output is lost";
    }
}
