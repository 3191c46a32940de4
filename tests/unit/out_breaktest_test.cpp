// The line-breaker test mode: input lines joined into logical lines and
// re-broken into NAME.br.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

using namespace xlt;

// Feeds text through the line breaker's file-based test mode and checks what comes out. The helper
// writes the input to a temporary .c file, initialises the translator's globals, runs
// testlinebreaker() at the given level and returns the contents of the .br file. The tests search
// that text for fragments, so the layout numbers after "accepted #" and "rejected #" stay open.
static std::string rebroken(int level, const std::string &input) {
    char name[] = "/tmp/xlt-breaktest-XXXXXX.c";
    // mkstemps() replaces the X's in place, so the name has to be a writable array; 2 is the
    // length of the suffix ".c".
    int fd = mkstemps(name, 2);
    EXPECT_GE(fd, 0);
    FILE *f = fdopen(fd, "w");
    fputs(input.c_str(), f);
    fclose(f);
    init_stuff();
    initrc();
    regression = 1;
    testlinebreaker(level, name);
    testinglinebreaker = 0;
    regression = 0;
    std::string brname = std::string(name) + ".br";
    std::ifstream in(brname);
    std::stringstream text;
    text << in.rdbuf();
    remove(name);
    remove(brname.c_str());
    return text.str();
}

TEST(OutBreakTest, LinesJoinUntilOneEndsAGroup) {
    std::string out = rebroken(1,
                               "  short(a);\r\n"
                               "\f page(b);\n"   // a form feed is white space too
                               "\tx = f(aaaaaaaaaaaaaaaaaaaaaa, \n"
                               "          bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, \n"
                               "\n"
                               "          ccccccc);\n"
                               "  last, line");
    EXPECT_NE(out.find("\n\n\n  short(a);\n  page(b);\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n#if 1   /* accepted #"), std::string::npos) << out;
    // The text after "f(" starts at column 8 + 6 = 14, hence a tab and six spaces before the b's.
    // The empty input line adds nothing, and the blanks at each join shrink to one space.
    EXPECT_NE(out.find("in 0.000 sec */\n"
                       "\tx = f(aaaaaaaaaaaaaaaaaaaaaa,\n"
                       "\t      bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, ccccccc);\n"
                       "#endif\n\n"),
              std::string::npos)
        << out;
    // A last line that does not end its logical line is still written.
    EXPECT_EQ(out.substr(out.size() - 13), "  last, line\n") << out;
}

TEST(OutBreakTest, LevelTwoShowsOnlyBrokenLinesWithRejectedLayouts) {
    std::string out = rebroken(2,
                               "short(a);\n"
                               "x = f(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, \n"
                               "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb);\n");
    // Empty output would pass this check too; the two after it rule that out.
    EXPECT_EQ(out.find("short"), std::string::npos) << out;
    EXPECT_NE(out.find("#if 0   /* rejected #"), std::string::npos) << out;
    EXPECT_NE(out.find("#if 1   /* accepted #"), std::string::npos) << out;
}
