// The command line: switches, file naming, backups, configuration files,
// the log file and exit statuses.

#include <sys/stat.h>
#include <unistd.h>

#include <regex>

#include "cli_util.h"

using namespace clitest;

namespace {

// Runs the real binary in a fresh folder for each test and judges it from outside: by exit status,
// the exact or partial text on its two output streams, and the files it leaves behind. A test
// writes its sources and configuration first, then calls xlt(), which starts from an environment
// without XLT_HOME and XLTRC unless the test passes them. Configuration tests give each file its
// own output extension, so the name of the file produced tells which configuration was read.
const char *const USAGE = "usage: xlt [options] file [modulename] [-h file.h] [-o file.c]\n";
const char *const BANNER = "/* Output from xlt, the Pascal-to-C translator */\n";
const char *const PROG = "program p;\nbegin\nend.\n";

struct Driver : TempDir {};

}  // namespace

TEST_F(Driver, InputFileNamesTheOutputAndKeepsABackup) {
    writefile(path("prog.pas"), PROG);
    RunResult r = xlt(dir, {"prog.pas"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string first = readfile(path("prog.c"));
    // rfind with position 0 can only match at the start, so a result of 0 means the text begins
    // with the banner.
    EXPECT_EQ(first.rfind(BANNER, 0), 0u);
    EXPECT_NE(first.find("\n\n/* End. */\n"), std::string::npos);
    EXPECT_NE(r.err.find("Translation completed.\n"), std::string::npos);

    // Known text replaces the first translation, so finding it in prog.c~ shows that the second
    // run saved the file it was about to replace.
    writefile(path("prog.c"), "old contents\n");
    ASSERT_EQ(xlt(dir, {"prog.pas"}).status, 0);
    EXPECT_EQ(readfile(path("prog.c~")), "old contents\n");
    EXPECT_EQ(readfile(path("prog.c")).rfind(BANNER, 0), 0u);
}

TEST_F(Driver, OutputGoesBesideAnInputInAnotherFolder) {
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    writefile(path("sub/prog.pas"), PROG);
    ASSERT_EQ(xlt(dir, {"sub/prog.pas"}).status, 0);
    EXPECT_TRUE(exists(path("sub/prog.c")));
    EXPECT_FALSE(exists(path("prog.c")));
}

TEST_F(Driver, StandardInputGoesToStandardOutputWithoutBannerOrTrailer) {
    // No arguments at all and a lone "-" must both select standard input.
    for (auto args : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
        RunResult r = xlt(dir, args, PROG);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find("Output from xlt"), std::string::npos);
        EXPECT_EQ(r.out.find("End."), std::string::npos);
    }
}

TEST_F(Driver, QuietModeDropsTheCompletionLine) {
    RunResult r = xlt(dir, {"-q"}, PROG);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("Translation completed."), std::string::npos);
}

TEST_F(Driver, CFileIsRefusedBeforeAnythingIsRead) {
    // prog.c is never created, so this message, rather than one about a missing file, shows that
    // the name alone causes the refusal.
    RunResult r = xlt(dir, {"prog.c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "What is wrong with this picture?\n");
    EXPECT_EQ(xlt(dir, {".c"}).status, 1);   // too short to be a C file name
}

TEST_F(Driver, UsageErrors) {
    writefile(path("a.pas"), PROG);
    // The cases cover an output switch given twice, a third plain argument, switches left without
    // their value at the end of the line, an unknown switch, and a value joined to -o. Each must
    // print the usage line and nothing else on standard error.
    const std::vector<std::vector<std::string>> cases = {
        {"-o", "x.c", "-o", "y.c", "a.pas"}, {"-h", "x.h", "-h", "y.h", "a.pas"},
        {"a.pas", "M", "extra"},             {"a.pas", "-o"},
        {"a.pas", "-h"},                     {"a.pas", "-s"},
        {"-c"},                              {"a.pas", "-H"},
        {"-Z", "a.pas"},                     {"-ox", "a.pas"},
        {"a.pas", "-L"},
    };
    for (const auto &args : cases) {
        RunResult r = xlt(dir, args);
        std::string shown;
        for (const auto &a : args)
            shown += a + " ";
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_EQ(r.err, USAGE) << shown;
    }
}

TEST_F(Driver, UnopenableFiles) {
    RunResult r = xlt(dir, {"missing.pas"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "missing.pas: No such file or directory\n");

    // A directory exists under the given name, so it must get its own message and not the one for
    // a missing file.
    ASSERT_EQ(mkdir(path("adir").c_str(), 0755), 0);
    r = xlt(dir, {"adir"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "adir: Is a directory\n");

    writefile(path("a.pas"), PROG);
    r = xlt(dir, {"a.pas", "-o", "nodir/a.c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "nodir/a.c: No such file or directory\n");
}

TEST_F(Driver, FailedOpenNeverDestroysTheOldOutput) {
    writefile(path("a.pas"), PROG);
    ASSERT_EQ(mkdir(path("out.c").c_str(), 0755), 0);
    // The file inside serves as a marker: it is still found under out.c only if the directory was
    // neither moved aside nor emptied.
    writefile(path("out.c/keep"), "kept");
    RunResult r = xlt(dir, {"a.pas", "-o", "out.c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readfile(path("out.c/keep")), "kept");
}

TEST_F(Driver, OnlyRegularFilesAreBackedUp) {
    // An output that is not a regular file is written through, never moved
    // aside: the link stays and no backup appears.
    struct stat st;
    if (stat("/dev/zero", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "/dev/zero is not a device here";
    writefile(path("a.pas"), PROG);
    // The device accepts and discards whatever is written, so the translation can succeed through
    // the link.
    ASSERT_EQ(symlink("/dev/zero", path("zero.c").c_str()), 0);
    RunResult r = xlt(dir, {"a.pas", "-o", "zero.c"});
    EXPECT_EQ(r.status, 0) << r.err;
    // lstat examines the link itself; stat would follow it to the device and could not tell
    // whether the link survived.
    ASSERT_EQ(lstat(path("zero.c").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(exists(path("zero.c~")));
}

TEST_F(Driver, OutputThatCannotBeWrittenIsAnError) {
    writefile(path("a.pas"), PROG);
    // /dev/full opens normally but fails every write with "No space left on device", so this
    // reaches the write error and not the open error tested above.
    ASSERT_EQ(symlink("/dev/full", path("full.c").c_str()), 0);
    RunResult r = xlt(dir, {"a.pas", "-o", "full.c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("full.c: No space left on device\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Translation completed."), std::string::npos);
}

TEST_F(Driver, ModuleNameNamesTheOutput) {
    writefile(path("a.pas"), PROG);
    RunResult r = xlt(dir, {"a.pas", "MyMod"});
    // The output name is the module name in lower case, MyMod giving mymod.c. The file is left in
    // place although the run fails, and its text says that the translation was aborted.
    EXPECT_TRUE(exists(path("mymod.c")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Module \"MyMod\" not found in file"), std::string::npos);
    EXPECT_NE(readfile(path("mymod.c")).find("/* Translation aborted. */"), std::string::npos);
}

TEST_F(Driver, LanguageSwitchForms) {
    writefile(path("a.pas"), PROG);
    for (auto args : {std::vector<std::string>{"-Lpascal", "a.pas"},
                      std::vector<std::string>{"-L", "pascal", "a.pas"}}) {
        // Both forms must reach the same warning, which shows that the separate "pascal" was taken
        // as the language and not as the input file. An unknown language does not fail the run.
        RunResult r = xlt(dir, args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find("Warning: Language PASCAL not recognized, using HP\n"),
                  std::string::npos);
    }
}

TEST_F(Driver, PrefixSwitchNumbers) {
    // -p alone shows progress every 25 lines.
    std::string longprog = "program p;\n";
    // With the program line and the last line, the 58 comments make 60 source lines, enough to
    // pass 25 and 50. The check that 24 is absent rules out a report on every line.
    for (int i = 0; i < 58; i++)
        longprog += "{ a line }\n";
    writefile(path("long.pas"), longprog + "begin end.\n");
    RunResult r = xlt(dir, {"-p", "long.pas"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\r   25 long.pas"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\r   50"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\r   24"), std::string::npos) << r.err;

    // -E alone, or followed by no digits, lifts an error limit set in xltrc;
    // -E with digits sets a new one.
    writefile(path("xltrc"), "CODEFILENAME %Rs.c\nMAXERRORS 1\n");
    // The unclosed $IFDEF gives the run something to count against the limit: it fails with a
    // limit of 1 and passes with 2. In the "-E" case, n.pas must still be taken as the input file
    // and not as the switch's value.
    writefile(path("n.pas"), "program p;\n{$IFDEF DEBUG}\nbegin end.\n");
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"n.pas"}, 1}, {{"-E", "n.pas"}, 0}, {{"-Ex", "n.pas"}, 0}, {{"-E2", "n.pas"}, 0},
    };
    for (const auto &[args, status] : cases)
        EXPECT_EQ(xlt(dir, args).status, status) << args[0];
}

TEST_F(Driver, HomeDirectoryFromSwitchOrEnvironment) {
    ASSERT_EQ(mkdir(path("home").c_str(), 0755), 0);
    writefile(path("home/xltrc"), "CODEFILENAME %Rs.out\n");
    writefile(path("a.pas"), PROG);
    // %Rs stands for the input name without its suffix here: a.pas becomes a.out.
    ASSERT_EQ(xlt(dir, {"-H", "home", "a.pas"}).status, 0);
    EXPECT_TRUE(exists(path("a.out")));
    // The new extension keeps a.out from the first run from passing for the result of the second.
    writefile(path("home/xltrc"), "CODEFILENAME %Rs.env\n");
    ASSERT_EQ(xlt(dir, {"a.pas"}, "", {"XLT_HOME=" + path("home")}).status, 0);
    EXPECT_TRUE(exists(path("a.env")));
}

TEST_F(Driver, BuiltInHomeIsTheShippedConfiguration) {
    // With XLT_HOME removed by run(), the folder compiled into the binary is used. The second call
    // below shows that the variable takes precedence over it, even when it names a folder that
    // doesn't exist.
    RunResult r = xlt(dir, {"-i"});
    EXPECT_EQ(r.status, 0);
    std::string rc = readfile(std::string(XLT_SHARE) + "/xltrc");
    EXPECT_EQ(r.out, "# Copy of file %H/xltrc => " + std::string(XLT_SHARE) + "/xltrc:\n\n" + rc);
    r = xlt(dir, {"-i"}, "", {"XLT_HOME=" + path("nowhere")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nowhere/xltrc: No such file or directory"), std::string::npos);
}

TEST_F(Driver, ConfigurationFiles) {
    writefile(path("a.pas"), PROG);
    // A missing XLTRC file is reported and the run goes on.
    RunResult r = xlt(dir, {"a.pas"}, "", {"XLTRC=" + path("none")});
    EXPECT_EQ(r.status, 1);   // with no system file, CODEFILENAME is empty
    // The complaint must be the first thing on standard error; whatever follows it is not checked
    // here.
    EXPECT_EQ(r.err.rfind(path("none") + ": No such file or directory\n", 0), 0u);
    // An explicit -o supplies the name that CODEFILENAME would have given, so the same missing
    // file no longer makes the run fail.
    r = xlt(dir, {"a.pas", "-o", "a.c"}, "", {"XLTRC=" + path("none")});
    EXPECT_EQ(r.status, 0);

    // ./xltrc before ./.xltrc; -c names another; "-c -" reads none.
    writefile(path(".xltrc"), "CODEFILENAME %Rs.dot\n");
    ASSERT_EQ(xlt(dir, {"a.pas"}).status, 0);
    EXPECT_TRUE(exists(path("a.dot")));
    // .xltrc stays in place, so a.plain can appear only if xltrc is preferred when both exist.
    writefile(path("xltrc"), "CODEFILENAME %Rs.plain\n");
    ASSERT_EQ(xlt(dir, {"a.pas"}).status, 0);
    EXPECT_TRUE(exists(path("a.plain")));
    writefile(path("mine.rc"), "CODEFILENAME %Rs.mine\n");
    ASSERT_EQ(xlt(dir, {"-c", "mine.rc", "a.pas"}).status, 0);
    EXPECT_TRUE(exists(path("a.mine")));
    // Both local files still exist, yet the output is a.c, so neither of them was read.
    ASSERT_EQ(xlt(dir, {"-c", "-", "a.pas"}).status, 0);
    EXPECT_TRUE(exists(path("a.c")));

    // -v and -c - leave every option at its built-in default: no file name.
    r = xlt(dir, {"-v", "-c", "-", "a.pas"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "xlt: no name for the C output: give -o, or set CODEFILENAME in xltrc\n");
    EXPECT_EQ(xlt(dir, {"-v", "-c", "-", "a.pas", "-o", "b.c"}).status, 0);
}

TEST_F(Driver, BadConfigurationIsReportedNotFatal) {
    writefile(path("a.pas"), PROG);
    // The explicit length is needed because the text contains a zero byte, where construction from
    // a plain C string would stop. The literal is split after \x7f because the E would otherwise
    // be read as another hex digit.
    writefile(path("xltrc"), std::string("\x7f" "ELF\x01\x00\x02garbage\n", 12) +
                                 std::string(10000, 'w') + " 1\n");
    RunResult r = xlt(dir, {"a.pas"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: can't understand"), std::string::npos);
    EXPECT_TRUE(exists(path("a.c")));
}

TEST_F(Driver, OverlongNamesAreRefused) {
    writefile(path("a.pas"), PROG);
    // The field width pads the short name to 3000 characters, so a small input is enough to reach
    // the length check.
    writefile(path("xltrc"), "CODEFILENAME %3000s.c\n");
    RunResult r = xlt(dir, {"a.pas"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("xlt: file name too long"), std::string::npos);
}

TEST_F(Driver, LogFile) {
    writefile(path("a.pas"), PROG);
    // Setting USER fixes the name in the "Translated by" line, whoever runs the tests.
    RunResult r = xlt(dir, {"-V", "a.pas"}, "", {"USER=tester"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string log = readfile(path("a.log"));
    // The day of the month takes two places, with a space in front of a single digit, hence the
    // space in its first bracket.
    const std::string date = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}";
    std::regex shape("\nTranslation of a.pas to a.c by xlt 1.20\nTranslated by tester on " +
                     date + "\n\n\n\n\nTotal memory used: [0-9]+ bytes.\n"
                     "Processed [0-9]+ source lines in 0:[0-9]+ seconds.\n\n\n"
                     "Translation completed on " + date + "\n");
    // regex_match must cover the whole log, so an extra or missing line fails the test; only the
    // dates, the byte and line counts and the seconds may vary.
    EXPECT_TRUE(std::regex_match(log, shape)) << log;
}
