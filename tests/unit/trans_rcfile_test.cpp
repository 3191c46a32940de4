// The option table: defaults, configuration files and directive comments.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "lex/lex.h"
#include "stuff/stuff.h"
#include "test_util.h"
#include "trans/trans.h"

using namespace xlt;
using testutil::texts;

namespace {

// Each test starts from the built-in defaults and an empty temporary file.
struct Rc : ::testing::Test {
    std::string path;
    void SetUp() override {
        init_stuff();
        initrc();
        // A test that sets this flag to 1 would otherwise make top-only directives warn in the
        // tests that follow.
        lex_initialized = 0;
        tempoptionlist = nullptr;
        // mkstemp writes the final name over the X's, so this has to be a writable array, not a
        // pointer to a literal. It also creates the file; only the name is needed afterwards, so
        // the descriptor is closed at once.
        char tmpl[] = "/tmp/xlt_rc_XXXXXX";
        int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        path = tmpl;
    }
    void TearDown() override {
        remove(path.c_str());
        strlist_empty(&tempoptionlist);
        // The options are globals, so they are put back to defaults for whichever test runs next
        // in this process.
        initrc();
    }
    // Writes `text` to the file and reads it, returning what went to stderr.
    std::string read(const std::string &text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before readrc opens it. Each call replaces the file's text, but options keep
        // the values set by earlier calls in the same test.
        std::ofstream(path) << text;
        testing::internal::CaptureStderr();
        EXPECT_EQ(readrc(path.c_str(), 1), 1);
        return testing::internal::GetCapturedStderr();
    }
};

}  // namespace

TEST_F(Rc, TableShape) {
    EXPECT_STREQ(rctable[0].name, "DEBUG");
    EXPECT_STREQ(rctable[numparams - 1].name, "CHECKFILESEEK");
    int i = findoption("C++");
    ASSERT_GE(i, 0);
    EXPECT_EQ(rctable[i].ptr, &cplus);
    EXPECT_EQ(rctable[i].chgmode, 'T');
    EXPECT_EQ(rctable[findoption("INCLUDE")].chgmode, ' ');
    EXPECT_EQ(rctable[findoption("INDENTAMOUNTPENALTY")].def, 50);
    EXPECT_EQ(rctable[findoption("LEAVEALONE")].kind, 'F');
    // The lookup itself is case-sensitive. Lower-case names work in files and directives, so their
    // readers must fold the name before calling it.
    EXPECT_EQ(findoption("linewidth"), -1);
}

TEST_F(Rc, Defaults) {
    EXPECT_EQ(linewidth, 78);
    EXPECT_EQ(tabsize, 2);
    EXPECT_EQ(casetabs, 1000);
    // Deltas that add nothing are 0: a delta of -1 would move text a column left.
    for (int32_t delta : {blockindent, bodyindent, openbraceindent, closebraceindent,
                          funcopenindent, funccloseindent, switchindent, structindent,
                          structinitindent})
        EXPECT_EQ(delta, 0);
    EXPECT_EQ(checkfileisopen, 0);   // a check option is active when it is nonzero
    EXPECT_EQ(ansiC, -1);
    EXPECT_DOUBLE_EQ(overwidepenalty, 25.0);
    EXPECT_DOUBLE_EQ(showbadlimit, -1.2);
    EXPECT_EQ(breakbeforearith, 2);
    EXPECT_EQ(maxalts, 5000);
    EXPECT_EQ(smallsetconst, -2);
    EXPECT_STREQ(codefnfmt, "");
}

TEST_F(Rc, EveryOptionNameIsUnderstood) {
    std::string text;
    // Odd entries get the value 1 and even ones stand bare, so both line forms are run through the
    // reader, though each option is tried in only one of them.
    for (int i = 0; i < numparams; i++)
        if (rctable[i].kind != 'X' || rctable[i].def != 2)   // INCLUDE would read a file
            text += std::string(rctable[i].name) + (i % 2 ? " 1\n" : "\n");
    EXPECT_EQ(read(text), "");
}

TEST_F(Rc, UnknownNameWarnsOnceAndReadingGoesOn) {
    std::string err = read("FOO 1\nlinewidth 60\n");
    EXPECT_EQ(err, "warning: can't understand FOO in " + path + "\n");
    EXPECT_EQ(linewidth, 60);
}

TEST_F(Rc, LineForms) {
    // The first line is a comment, so the width stays 78. A signed delta is stored as it is (+4
    // gives 4), whereas a plain number is an absolute column stored with 1000 added, so CASEINDENT
    // 4 gives 1004.
    EXPECT_EQ(read("# LINEWIDTH 60\n\n   \nINDENT=+4\nCASEINDENT 4\nPHYSTABSIZE = 4\n"), "");
    EXPECT_EQ(linewidth, 78);
    EXPECT_EQ(tabsize, 4);
    EXPECT_EQ(caseindent, 1004);
    EXPECT_EQ(phystabsize, 4);
    // A bare name puts the default back, here undoing ANSIC 1. Text that is no number, or a #
    // where the value should be, leaves the default in force too.
    read("ANSIC 1\nANSIC\nLINEWIDTH abc\nMAXERRORS #5\n");
    EXPECT_EQ(ansiC, -1);
    EXPECT_EQ(linewidth, 78);
    EXPECT_EQ(maxerrors, 10000);   // the default stands
    read("OVERWIDEPENALTY 30\nCOMMABREAKPENALTY\nSHOWBADLIMIT .5\n");
    EXPECT_DOUBLE_EQ(overwidepenalty, 30.0);
    EXPECT_DOUBLE_EQ(commabreakpenalty, 10.0);
    EXPECT_DOUBLE_EQ(showbadlimit, 0.5);
    read("OVERWIDEPENALTY\n");
    EXPECT_DOUBLE_EQ(overwidepenalty, 25.0);
}

TEST_F(Rc, StringsListsAndPairs) {
    // File entries for EXTERNWORDS go to the front of the list, giving d,c,b,a, while IMPORTFROM
    // keeps file order. For IMPORTFROM the first word is the key, the second its value, a third is
    // dropped, and a missing second becomes an empty string.
    read("CODEFILENAME %Rs.c # comment\nLANGUAGE turbo\nHEADERFILENAME\n"
         "CODEFILENAME2 x\nEXTERNWORDS a b c # d\nEXTERNWORDS d\n"
         "IMPORTFROM mod file.pas extra\nIMPORTFROM lone\n");
    EXPECT_STREQ(codefnfmt, "%Rs.c");
    EXPECT_STREQ(language, "TURBO");
    EXPECT_STREQ(headerfnfmt, "");
    EXPECT_EQ(texts(externwords), "d,c,b,a");
    ASSERT_EQ(texts(importfrom), "mod,lone");
    EXPECT_STREQ(reinterpret_cast<char *>(importfrom->value), "file.pas");
    EXPECT_STREQ(reinterpret_cast<char *>(importfrom->next->value), "");
    // An overlong value in a file is cut to leave room for the terminator; a directive refuses one
    // instead.
    std::string longword(60, 'x');
    read("CODEFILENAME " + longword + "\n");
    EXPECT_EQ(std::string(codefnfmt), longword.substr(0, OPTSTRSIZE - 1));
}

TEST_F(Rc, SymbolFlagsSynonymsAndMacros) {
    // Reading only queues these names; the symbols change when the apply functions run. A leading
    // * in the queued text marks a LEAVEALONE name, while AVOIDNAME names are stored plain.
    read("AVOIDNAME foo bar\nLEAVEALONE myproc\nSYNONYM iff if\n"
         "VARMACRO  x = y + 1   # the rest is ignored\n");
    EXPECT_EQ(texts(tweaksymbols), "foo,bar,*myproc");
    EXPECT_EQ(tweaksymbols->value, static_cast<intptr_t>(AVOIDNAME));
    EXPECT_EQ(texts(synonyms), "iff");
    EXPECT_EQ(texts(addmacros), "x = y + 1");
    EXPECT_EQ(addmacros->value, MAC_VAR);
    // With 0, case does not count in symbol names, which is why myproc from the file is found as
    // MYPROC below.
    pascalcasesens = 0;
    apply_tweaksymbols();
    EXPECT_TRUE(findsymbol("foo")->flags & AVOIDNAME);
    EXPECT_TRUE(findsymbol("MYPROC")->flags & LEAVEALONE);
    apply_synonyms();
    Symbol *iff = findsymbol("IFF");
    EXPECT_TRUE(iff->flags & SSYNONYM);
    ASSERT_NE(iff->symbolnames, nullptr);
    EXPECT_EQ(reinterpret_cast<Symbol *>(iff->symbolnames->value), findsymbol("IF"));
}

TEST_F(Rc, BreakFieldIsReplacedNotCombined) {
    // Both options share one bit field, so the later must clear what the earlier stored. Comparing
    // the whole masked field shows any stray bit that testing a single flag would miss.
    read("ONESPECIALARG myfunc\nTHREESPECIALARGS myfunc\n");
    apply_tweaksymbols();
    EXPECT_EQ(findsymbol("myfunc")->flags & BREAKFLAGS, THREESPECIALARGS);
}

TEST_F(Rc, IncludeReadsAnotherFile) {
    std::string other = path + ".inc";
    std::ofstream(other) << "LINEWIDTH 50\n";
    // The INDENT line after INCLUDE proves that reading returns to the outer file once the inner
    // one ends.
    read("INCLUDE " + other + "\nINDENT +3\n");
    EXPECT_EQ(linewidth, 50);
    EXPECT_EQ(tabsize, 3);
    remove(other.c_str());
    // A missing inner file is reported, yet the outer read still succeeds, as the helper checks.
    EXPECT_NE(read("INCLUDE /nonexistent/xlt.rc\n").find("/nonexistent/xlt.rc"),
              std::string::npos);
}

TEST_F(Rc, MissingFile) {
    testing::internal::CaptureStderr();
    // The second argument decides only whether a failure is reported; the result is 0 either way.
    EXPECT_EQ(readrc("/nonexistent/xltrc", 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(readrc("/nonexistent/xltrc", 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "/nonexistent/xltrc: No such file or directory\n");
    testing::internal::CaptureStderr();
    // On Linux a directory can be opened for reading and fails only when read, so a successful
    // open is not enough to call the file readable.
    EXPECT_EQ(readrc("/tmp", 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "/tmp: Is a directory\n");
}

TEST_F(Rc, HugeLinesAndBinaryGarbage) {
    // The explicit length 6 keeps the bytes after the embedded zero, where a plain C string would
    // end. The INDENT line comes last to show that the reader is still in step after the garbage.
    std::string text = std::string(10000, 'q') + " 1\nLINEWIDTH " + std::string(10000, '7') +
                       "\n" + std::string("\x01\x02\x00\xff=\x80", 6) + "\nINDENT -5\n";
    std::string err = read(text);
    EXPECT_EQ(tabsize, -5);
    EXPECT_NE(err.find("can't understand QQQQ"), std::string::npos);
}

TEST(Rc2, DeltasAndBreakWords) {
    // An empty string yields the fallback, 7. Signs give relative values, a plain number adds 1000
    // and a star adds 2000, so "*4" is 2004. Text without digits counts as absolute 0, hence 1000.
    struct { const char *s; int32_t v; } deltas[] = {
        {"", 7}, {"+2", 2}, {"-3", -3}, {"*4", 2004}, {"10", 1010}, {"x", 1000}, {"-x", 1000},
    };
    for (const auto &c : deltas)
        EXPECT_EQ(parsedelta(c.s, 7), c.v) << c.s;
    // The results are bit masks: L is 1, R is 2, and LR is 3. The meaning of < and > depends on
    // the side before them: "L<" is 1+8 but "R<" is 2+4, and > swaps the two. With no side before
    // it, as in "<L", the string is invalid and gives -1. A blank or a closing brace ends the
    // scan.
    struct { const char *s; short v; } breaks[] = {
        {"3", 3},   {"", 0},  {" x", 0}, {"}", 0},     {"L", 1},   {"r", 2},
        {"H", 0x21}, {"A", 0x10}, {"LR", 3}, {"L<", 9}, {"R<", 6}, {"L>", 5},
        {"R>", 10}, {"<L", -1}, {"LQ", -1}, {"N=L}", 1}, {"l r", 1},
    };
    for (const auto &c : breaks)
        EXPECT_EQ(parse_breakstr(c.s), c.v) << c.s;
}

// Directive comments: which texts are options and what they do.
TEST_F(Rc, DirectiveForms) {
    // A result of 1 means the comment was taken as a directive; 0 means it is ordinary text and
    // must change nothing.
    EXPECT_EQ(parse_option_comment("LINEWIDTH=60"), 1);
    EXPECT_EQ(linewidth, 60);
    EXPECT_EQ(parse_option_comment("LINEWIDTH=70 ## narrow here"), 1);
    EXPECT_EQ(linewidth, 70);
    for (const char *ordinary : {"LINEWIDTH=60 narrow", "LINEWIDTH = 60", " LINEWIDTH=60",
                                 "ANSIC+", "INCLUDE=x", "Hello world", "3 items", "NOSUCH=1",
                                 "INDENT=+0", "BREAKARITH=Q", "OVERWIDEPENALTY=abc",
                                 "LINEWIDTH=", "EXTERNWORDS", "AVOIDNAME"})
        EXPECT_EQ(parse_option_comment(ordinary), 0) << ordinary;
    // Still 70, so the refused "LINEWIDTH=60 narrow" did not store its number before the trailing
    // word was noticed.
    EXPECT_EQ(linewidth, 70);
}

TEST_F(Rc, DirectiveRestoresPreviousValues) {
    // Each setting saves the one before it, and a bare name steps back: 60 and then def make 78,
    // the first bare name returns to 60, the second to 78. With nothing left to restore, a third
    // is still accepted and the default stays.
    parse_option_comment("LINEWIDTH=60");
    parse_option_comment("linewidth=def");
    EXPECT_EQ(linewidth, 78);
    EXPECT_EQ(parse_option_comment("LINEWIDTH"), 1);
    EXPECT_EQ(linewidth, 60);
    parse_option_comment("LINEWIDTH");
    EXPECT_EQ(linewidth, 78);
    EXPECT_EQ(parse_option_comment("LINEWIDTH"), 1);
    EXPECT_EQ(linewidth, 78);

    parse_option_comment("CODEFILENAME=%Rs.cc");
    // For a string option an empty value is a valid setting that can be undone, while "LINEWIDTH="
    // is refused.
    parse_option_comment("CODEFILENAME=");
    EXPECT_STREQ(codefnfmt, "");
    parse_option_comment("CODEFILENAME");
    EXPECT_STREQ(codefnfmt, "%Rs.cc");
    // The limit is 39 characters, and a longer value is refused whole, not shortened.
    EXPECT_EQ(parse_option_comment(("CODEFILENAME=" + std::string(40, 'a')).c_str()), 0);
    EXPECT_EQ(parse_option_comment(("CODEFILENAME=" + std::string(39, 'a')).c_str()), 1);

    parse_option_comment("OVERWIDEPENALTY=1.5E1");
    EXPECT_DOUBLE_EQ(overwidepenalty, 15.0);
    parse_option_comment("OVERWIDEPENALTY");
    EXPECT_DOUBLE_EQ(overwidepenalty, 25.0);
    parse_option_comment("INDENT= +4");
    EXPECT_EQ(tabsize, 4);
    parse_option_comment("BREAKARITH=L");
    EXPECT_EQ(breakbeforearith, 1);
    parse_option_comment("BREAKARITH");
    EXPECT_EQ(breakbeforearith, 2);
}

TEST_F(Rc, DirectiveSteppingAndLists) {
    // Each sign is one step, so ++ raises debug by 2 and a single - lowers it by 1.
    EXPECT_EQ(parse_option_comment("DEBUG++"), 1);
    EXPECT_EQ(debug, 2);
    parse_option_comment("DEBUG-");
    EXPECT_EQ(debug, 1);
    // After = the minus belongs to the number and is not a step down.
    parse_option_comment("MAXERRORS=-5");
    EXPECT_EQ(maxerrors, -5);

    parse_option_comment("EXTERNWORDS+a");
    parse_option_comment("EXTERNWORDS+b");
    // Setting a word that is already listed leaves it there once and keeps the other words.
    parse_option_comment("EXTERNWORDS=a");
    EXPECT_EQ(texts(externwords), "a,b");
    parse_option_comment("EXTERNWORDS-a");
    EXPECT_EQ(texts(externwords), "b");

    parse_option_comment("IMPORTFROM mod one.pas");
    // For this list + adds a second entry under the same key, while = replaces every entry with
    // that key, leaving just three.pas.
    parse_option_comment("IMPORTFROM+mod two.pas");
    EXPECT_EQ(texts(importfrom), "mod,mod");
    parse_option_comment("IMPORTFROM=mod three.pas");
    ASSERT_EQ(texts(importfrom), "mod");
    EXPECT_STREQ(reinterpret_cast<char *>(importfrom->value), "three.pas");
    parse_option_comment("IMPORTFROM-mod");
    EXPECT_EQ(importfrom, nullptr);
    EXPECT_EQ(parse_option_comment("NAMEOF 'x'.y z"), 1);
    EXPECT_EQ(texts(nameoflist), "'x'.y");

    parse_option_comment("WARNNAME=oddname");
    EXPECT_TRUE(findsymbol("oddname")->flags & WARNNAME);
    parse_option_comment("WARNNAME-oddname");
    EXPECT_FALSE(findsymbol("oddname")->flags & WARNNAME);
    pascalcasesens = -1;   // not yet preset: names are case-insensitive
    parse_option_comment("SYNONYM elif=elsif");
    EXPECT_TRUE(findsymbol("ELIF")->flags & SSYNONYM);
    // A new target replaces the old one instead of joining it: a single entry remains under the
    // marker text "===", and its value points to the symbol ELSEIF.
    parse_option_comment("SYNONYM elif=elseif");
    ASSERT_EQ(texts(findsymbol("ELIF")->symbolnames), "===");
    EXPECT_EQ(reinterpret_cast<Symbol *>(findsymbol("ELIF")->symbolnames->value),
              findsymbol("ELSEIF"));
    parse_option_comment("SYNONYM-elif");
    EXPECT_FALSE(findsymbol("ELIF")->flags & SSYNONYM);
    setup_complete = 0;   // before set-up, a macro is queued to be defined later
    EXPECT_EQ(parse_option_comment("FUNCMACRO   sq(x) = x*x"), 1);
    EXPECT_EQ(texts(addmacros), "sq(x) = x*x");
    EXPECT_EQ(addmacros->value, MAC_FUNC);
}

TEST_F(Rc, TemporarySettingsAreRecordedAndUndone) {
    // The leading * makes a setting temporary: besides taking effect, it is recorded in
    // tempoptionlist.
    parse_option_comment("*LINEWIDTH=60");
    parse_option_comment("*EXTERNWORDS+zz");
    ASSERT_EQ(texts(tempoptionlist), "zz,");
    // Each entry holds the option's table index as its value and, for list options, the word
    // added. The newest comes first, so walking from the head undoes the settings in reverse
    // order.
    for (Strlist *sl = tempoptionlist; sl; sl = sl->next)
        undooption(static_cast<int>(sl->value), sl->s);
    EXPECT_EQ(linewidth, 78);
    EXPECT_EQ(externwords, nullptr);
}

TEST_F(Rc, TopOnlyOptionsWarnAfterTheFirstToken) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(parse_option_comment("ANSIC=1"), 1);
    lex_initialized = 1;
    // A late directive warns but is still obeyed, as ansiC becoming 0 shows.
    EXPECT_EQ(parse_option_comment("ANSIC=0"), 1);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ansiC, 0);
    EXPECT_NE(out.find("ANSIC works only at top of program [235]"), std::string::npos);
    // The first and last match coincide, so there was exactly one warning and the directive given
    // before the first token was silent.
    EXPECT_EQ(out.find("works only"), out.rfind("works only"));
}
