// WRITE and WRITELN: element formats and the output calls they become.

#include "funcs_fixture.h"

namespace xlt {
namespace {

using FuncsWrite = funcstest::FuncsTest;

// A single character goes out with putchar.
TEST_F(FuncsWrite, SingleCharacters) {
    check({
        {"begin write('x') end", "putchar('x');\n"},
        {"begin write(CH) end", "putchar(CH);\n"},
    });
}

}  // namespace
}  // namespace xlt
