// Turbo Pascal's I/O errors under {$I+}, its default: the program stops at
// the failing operation with Turbo's error number in the message on
// standard error.  A number that runs into other characters ("12x") is as
// bad as no number at all.

#include <string>

#include "cli_util.h"

using namespace clitest;

namespace {

struct TurboIoErr : TempDir {};

}  // namespace

TEST_F(TurboIoErr, CheckedErrorsStopTheProgram) {
    writefile(path("ioerr.pas"),
              "program ioerr;\nvar i: integer; f: text;\nbegin\n  writeln('start');\n"
              "  readln(i);\n  writeln('read ', i);\n  assign(f, 'missing.txt');\n"
              "  reset(f);\n  writeln('not reached')\nend.\n");
    const struct {
        const char *input;
        int status;
        const char *out;
        const char *err;   // in the message
    } cases[] = {
        {"12x\n", 1, "start\n", "escape -10: I/O error 106 (invalid numeric format)"},
        {"abc\n", 1, "start\n", "escape -10: I/O error 106 (invalid numeric format)"},
        {"  12\n", 1, "start\nread 12\n", "escape -10: I/O error 2 (file not found)"},
    };
    for (const auto &k : cases) {
        RunResult r = build_and_run(dir, "TURBO", {{"ioerr.pas", "ioerr.c"}}, k.input);
        EXPECT_EQ(r.status, k.status) << k.input << r.out << r.err;
        EXPECT_EQ(r.out, k.out) << k.input;
        EXPECT_NE(r.err.find(k.err), std::string::npos) << k.input << r.err;
    }
}
