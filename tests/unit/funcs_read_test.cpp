// READ, READLN, READV and STRREAD: the scanf family, line input and checks.

#include "funcs_fixture.h"

namespace xlt {
namespace {

using FuncsRead = funcstest::FuncsTest;

// Text reads with the shipped configuration (I/O checking on: no checks).
TEST_F(FuncsRead, TextReads) {
    check({
        {"begin readln(I, J) end",
         "scanf(\"%d%d\", &I, &J);\nP_readln(stdin);\n"},
        {"begin read(F, CH) end",
         "CH = getc(F);\nif (CH == '\\n')\n  CH = ' ';\n"},
        {"begin readln(F, S) end",
         "fgets(S, 256, F);\nTEMP = strchr(S, '\\n');\nif (TEMP != NULL)\n  *TEMP = '\\0';\nelse\n  P_readln(F);\n"},
        {"begin read(A) end",
         "scanf(\" %255[a-zA-Z]\", STR1);\nA = STR1[0] == 'T' || STR1[0] == 't';\n"},
        {"begin readln end",
         "P_readln(stdin);\n"},
        {"begin read(R, D) end",
         "scanf(\"%lg%lg\", &R, &D);\n"},
        {"begin read(PA) end",
         "P_readpaoc(stdin, PA, 5);\n"},
        {"begin readln(F) end",
         "P_readln(F);\n"},
        {"begin read(I:hex) end",
         "scanf(\"%x\", &I);\n"},
    });
}

// Each integer is read with the format of its C type: an int with %d, a
// long (the integer where int has 16 bits) with %ld; a subrange goes
// through a temporary of the integer, read with the integer's format.
TEST_F(FuncsRead, FormatsFollowTheIntegerType) {
    check({
        {"begin read(SR) end", "scanf(\"%d\", &TEMP);\nSR = TEMP;\n"},
    });
    check({
        {"begin readln(I, J) end", "scanf(\"%ld%ld\", &I, &J);\nP_readln(stdin);\n"},
        {"begin read(SR) end", "scanf(\"%ld\", &TEMP);\nSR = TEMP;\n"},
        {"begin readv(S, I) end", "I = atol(S);\n"},
    }, [] { sizeof_int = 16; sizeof_long = 32; sizeof_pointer = 32; });
}

// With I/O checking off ({$I-}) the format and end-of-file checks are
// active: READV keeps a checked sscanf, a character read checks EOF through
// an int before it becomes a char, and a scanf knows which error it met.
TEST_F(FuncsRead, Checks) {
    check({
        {"begin readv(S, I) end", "I = atoi(S);\n"},
        {"begin {$I-} readv(S, I) end",
         "P_setio(sscanf(S, \"%d\", &I) == 1, BadInputFormat);\n"},
        {"begin {$I-} read(F, CH) end",
         "TEMP = getc(F);\nP_setio(TEMP != EOF, EndOfFile);\nCH = (Char)TEMP;\n"
         "if (CH == '\\n')\n  CH = ' ';\n"},
        {"begin {$I-} readln(I, J) end",
         "P_setio(scanf(\"%d%d\", &I, &J) == 2,\n\tfeof(stdin) != 0 ? EndOfFile : BadInputFormat);\n"
         "P_readln(stdin);\n"},
        {"begin readln(T) end",
         "fgets(T, 12, stdin);\nTEMP = strchr(T, '\\n');\nif (TEMP != NULL)\n  *TEMP = '\\0';\n"
         "else\n  P_readln(stdin);\n"},
    });
}

// An enumeration reads an identifier and finds it among its values' names
// in any case; an unknown word leaves the variable alone, and with I/O
// checking off it is a format error.
TEST_F(FuncsRead, Enumerations) {
    const std::string lookup =
        "TEMP = P_enumindex(STR1, NAMES_COLOR, 3);\n";
    const std::string store = "if (TEMP >= 0)\n  E = TEMP;\n";
    struct {
        const char *pascal;
        std::string c;
    } cases[] = {
        {"begin read(E, I) end",
         "scanf(\" %255[A-Za-z0-9_$]%d\", STR1, &I);\n" + lookup + store},
        {"begin {$I-} readv(S, E) end",
         "P_setio(sscanf(S, \" %255[A-Za-z0-9_$]\", STR1) == 1, BadInputFormat);\n" + lookup +
             "P_setio(TEMP >= 0, BadInputFormat);\n" + store},
    };
    for (const auto &k : cases) {
        std::string text = c(k.pascal);
        EXPECT_NE(text.find("static Char *NAMES_COLOR[] = {"), std::string::npos) << text;
        EXPECT_NE(text.find(k.c), std::string::npos) << k.pascal << "\n" << text;
    }
}

}  // namespace
}  // namespace xlt
