// Small sources that once made the translator read freed or out-of-range
// memory.  Each must translate to the end with its diagnostic and, in the
// sanitizer build, without a sanitizer report (which also changes the
// exit status).

#include "cli_util.h"

using namespace clitest;

namespace {

struct FuzzRegress : TempDir {};

struct Case {
    const char *what;
    std::vector<std::string> args;   // dialect switch and such
    const char *source;
    const char *message;             // a diagnostic the run must give
};

const Case CASES[] = {
    // A built-in written without its argument list is left as a bare
    // name; its handler must not run on the missing arguments.
    {"built-ins without arguments", {"-LTURBO"},
     "program p;\nvar i: integer; s: string;\nbegin\n  i := pos;\n  s := copy;\n  move\nend.\n",
     "Warning: Expected an argument list for MOVE [300]"},
    // A return followed by another: the second is deleted as unreachable
    // and must not then be compared with the first.
    {"return after return", {},
     "program p;\nprocedure q;\nbegin\n  exit;\n  exit\nend;\nbegin\n  q\nend.\n",
     "Note: Deleting unreachable code [255]"},
    // An enumeration written in a parameter list outlives the routine's
    // body: the routine's type, written again here, still lists it.
    {"enumeration in a heading", {"-LHP"},
     "program p;\nprocedure q(v: (red, green));\nbegin\nend;\n"
     "procedure q(v: (red, green));\nbegin\nend;\nbegin\nend.\n",
     "Warning: Redeclaration of function Q [270]"},
    // A function named in its own heading has no type yet: no prototype
    // can be written for it there.
    {"function named in its own heading", {},
     "program p;\nfunction f(y: integer): f(y);\nbegin\nend;\nbegin\nend.\n",
     "Warning: Expected '..', found a '(' [227]"},
};

TEST_F(FuzzRegress, TranslatesWithoutMemoryErrors) {
    for (const Case &c : CASES) {
        writefile(path("prog.pas"), c.source);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-q", "prog.pas", "-o", "prog.c"});
        RunResult r = xlt(dir, args);
        std::string all = r.out + r.err;
        EXPECT_EQ(r.status, 0) << c.what << "\n" << all;
        EXPECT_EQ(all.find("Sanitizer"), std::string::npos) << c.what << "\n" << all;
        EXPECT_EQ(all.find("runtime error"), std::string::npos) << c.what << "\n" << all;
        EXPECT_NE(all.find(c.message), std::string::npos) << c.what << "\n" << all;
    }
}

}  // namespace
