// The file routines: opening, closing, status functions, buffers, seeking.

#include "funcs_fixture.h"

namespace xlt {
namespace {

using FuncsFiles = funcstest::FuncsTest;

// Opening, closing and the status functions with the shipped configuration.
TEST_F(FuncsFiles, OpenCloseStatus) {
    check({
        {"begin reset(F) end",
         "rewind(F);\n"},
        {"begin rewrite(F, 'out.dat') end",
         "if (F != NULL)\n  F = freopen(\"out.dat\", \"w\", F);\nelse\n  F = fopen(\"out.dat\", \"w\");\n~~SETIO(F != NULL, FileNotFound);\n"},
        {"begin close(F) end",
         "if (F != NULL)\n  fclose(F);\nF = NULL;\n"},
        {"begin A := eof end",
         "A = P_eof(stdin);\n"},
        {"begin A := eof(F) end",
         "A = P_eof(F);\n"},
        {"begin get(F) end",
         "P_charget(F);\n"},
        {"begin page(F) end",
         "fprintf(F, \"\\f\");\n"},
        {"begin flush(F) end",
         "fflush(F);\nP_ioresult = 0;\n"},
        {"begin A := seekeof(F) end",
         "A = P_eof(P_skipwhite(F));\n"},
        {"begin A := seekeoln end",
         "A = P_eoln(P_skipspace(stdin));\n"},
        {"begin append(F) end",
         "if (F != NULL)\n  rewind(F);\nelse\n  F = tmpfile();\n~~SETIO(F != NULL, FileNotFound);\n/* xlt: test.pas, line 1: Note: APPEND does not specify a name [181] */\n"},
    });
}

// BREAK with a file flushes it; without one it leaves the loop.  The open
// check of a status function tests the stream before reading it.
TEST_F(FuncsFiles, BreakAndOpenChecks) {
    check({
        {"begin break(F) end", "fflush(F);\nP_ioresult = 0;\n"},
        {"begin while A do break end", "while (A)\n  break;\n"},
    });
    check({{"begin {$I-} A := eof(F) end",
            "A = P_checkio(F != NULL, FileNotOpen, P_eof(F), 0);\n"}},
          [] { checkfileisopen = 1; });
}

}  // namespace
}  // namespace xlt
