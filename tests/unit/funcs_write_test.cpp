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

// Element formats and the output call each statement becomes: widths and
// precisions folded into one printf, reals in E format from their width,
// Booleans padded or cut, packed arrays by their length, constant texts by
// putchar, puts and putc, strings as targets.
TEST_F(FuncsWrite, ElementsAndCalls) {
    check({
        {"begin writeln('Hello') end",
         "printf(\"Hello\\n\");\n"},
        {"begin writeln(I:5, ' ', R:10:2) end",
         "printf(\"%5d %10s\\n\", I, P_realfix(STR1, R, 2));\n"},
        {"begin writeln(I) end",
         "printf(\"%12d\\n\", I);\n"},
        {"begin write(R:12) end",
         "printf(\"% .5E\", R);\n"},
        {"begin write(R:25) end",
         "printf(\"%25.18E\", R);\n"},
        {"begin writeln(A) end",
         "puts(A ? \" TRUE\" : \"FALSE\");\n"},
        {"begin write(A:3) end",
         "printf(\"%3.3s\", A ? \"TRUE\" : \"FALSE\");\n"},
        {"begin write(A:1) end",
         "putchar(A ? 'T' : 'F');\n"},
        {"begin write(I:-8) end",
         "printf(\"%8x\", I);\n"},
        {"begin writeln(S) end",
         "puts(S);\n"},
        {"begin writeln(F) end",
         "putc('\\n', F);\n"},
        {"begin writeln(F, I) end",
         "fprintf(F, \"%12d\\n\", I);\n"},
        {"begin writeln end",
         "putchar('\\n');\n"},
        {"begin writeln(PA) end",
         "printf(\"%.5s\\n\", PA);\n"},
        {"begin writeln(PA:8) end",
         "printf(\"   %.5s\\n\", PA);\n"},
        {"begin write(S:5) end",
         "printf(\"%5.5s\", S);\n"},
        {"begin write(CH:3) end",
         "printf(\"%3c\", CH);\n"},
        {"begin write('100%') end",
         "printf(\"100%%\");\n"},
        {"begin write(F, 'x') end",
         "putc('x', F);\n"},
        {"begin page end",
         "printf(\"\\f\");\n"},
        {"begin prompt('? ') end",
         "printf(\"? \");\nfflush(stdout);\n"},
        {"begin message('m') end",
         "fprintf(stderr, \"m\\n\");\n"},
        {"begin writev(S, I:3) end",
         "sprintf(S, \"%3d\", I);\n"},
        {"begin writev(S) end",
         "*S = '\\0';\n"},
        {"begin str(R:8:3, S) end",
         "sprintf(S, \"%8s\", P_realfix(STR1, R, 3));\n"},
        // STR pads an integer only to a width it is given, outside Turbo too.
        {"begin str(I, S) end",
         "sprintf(S, \"%d\", I);\n"},
    });
}

// An enumeration's name array is written once, at its first use.
// With a 32-bit int and a 64-bit long the integer is int, and each format
// follows the C type of its value: %d for an int, %ld for a runtime call
// that gives a long, an int cast for a size_t; a width is an int.
TEST_F(FuncsWrite, FormatsFollowTheCTypeOnA64BitHost) {
    check({
        {"begin writeln(I) end", "printf(\"%12d\\n\", I);\n"},
        {"begin write(I mod 4:2) end", "printf(\"%2ld\", P_mod(I, 4));\n"},
        {"begin write(round(R) + I:3) end", "printf(\"%3ld\", P_round(R) + I);\n"},
        {"begin write(sizeof(integer):3) end", "printf(\"%3d\", (int)sizeof(int));\n"},
        {"begin write(I:1, maxlongint:1) end", "printf(\"%d%d\", I, INT_MAX);\n"},
        {"begin write(SR:3, I mod 4:SR) end", "printf(\"%3d%*ld\", SR, SR, P_mod(I, 4));\n"},
        {"begin write(I:round(R)) end", "printf(\"%*d\", (int)P_round(R), I);\n"},
    }, [] { sizeof_int = 32; sizeof_long = 64; sizeof_pointer = 64; });
    // A subrange named by a typedef is as wide as the typedef's C type:
    // 0..65535 is an unsigned short, which C promotes to int.
    check({
        {"begin writeln(BR - SR, UR:3, UR * UR) end",
         "printf(\"%12d%3d%12d\\n\", BR - SR, UR, UR * UR);\n"},
    }, [] { sizeof_int = 32; sizeof_long = 64; sizeof_pointer = 64; });
    // Where int has 16 bits the integer is long and takes %ld, so does a
    // subrange whose typedef is long, and an unsigned short promotes to
    // unsigned int.
    check({
        {"begin writeln(I:5, SR:3) end", "printf(\"%5ld%3d\\n\", I, SR);\n"},
        {"begin write(I:-8) end", "printf(\"%8lx\", I);\n"},
        {"begin writeln(BR - SR, BR:SR, SR:BR) end",
         "printf(\"%12ld%*ld%*d\\n\", BR - SR, SR, BR, (int)BR, SR);\n"},
        {"begin write(UR:3, SR + SR) end", "printf(\"%3u%12d\", UR, SR + SR);\n"},
        {"begin str(BR:3, S) end", "sprintf(S, \"%3ld\", BR);\n"},
    }, [] { sizeof_int = 16; sizeof_long = 32; sizeof_pointer = 32; });
    // Where int and long both have 32 bits a C long is still a long to
    // printf.
    check({
        {"begin write(I mod 4:2, I:3) end", "printf(\"%2ld%3d\", P_mod(I, 4), I);\n"},
    }, [] { sizeof_int = 32; sizeof_long = 32; sizeof_pointer = 32; });
}

TEST_F(FuncsWrite, EnumerationNames) {
    std::string first = c("begin writeln(E); writeln(E) end");
    EXPECT_NE(first.find("static Char *NAMES_COLOR[] = {\n  \"RED\", \"GREEN\", \"BLUE\"\n} ;\n"),
              std::string::npos) << first;
    EXPECT_EQ(first.find("NAMES_COLOR[] ="), first.rfind("NAMES_COLOR[] =")) << first;
    EXPECT_NE(first.find("puts(NAMES_COLOR[(int)E]);\nputs(NAMES_COLOR[(int)E]);\n"), std::string::npos)
        << first;
}

// With CHECKFILEWRITE 2 and I/O checking off ({$I-}) every output call is
// recorded by the SETIO routine.
TEST_F(FuncsWrite, WriteErrorCheck) {
    check({{"begin {$I-} writeln(F, I) end",
            "P_setio(fprintf(F, \"%12d\\n\", I) >= 0, FileWriteError);\n"}});
}

}  // namespace
}  // namespace xlt
