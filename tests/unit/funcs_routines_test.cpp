// The standard functions and procedures of the SYSTEM interface and the
// special procedures that are not input or output.

#include "funcs_fixture.h"

namespace xlt {
namespace {

using FuncsRoutines = funcstest::FuncsTest;

TEST_F(FuncsRoutines, TranslatedCalls) {
    check({
        {"begin I := trunc(R) end", "I = (int)R;\n"},
        {"begin I := round(R) end", "I = P_round(R);\n"},
        {"begin I := round(J) end", "I = J;\n"},
        {"begin R := sqrt(R) end", "R = sqrt(R);\n"},
        {"begin D := ln(I) end", "D = log((double)I);\n"},
        {"begin D := arctan(R) end", "D = atan(R);\n"},
        {"begin A := odd(I) end", "A = I & 1;\n"},
        {"begin CH := upcase(CH) end", "CH = (Char)toupper((unsigned char)CH);\n"},
        {"begin I := pos('a', S) end", "I = P_strpos(S, \"a\", 1);\n"},
        {"begin I := length(S) end", "I = (int)strlen(S);\n"},
        {"begin delete(S, 2, 3) end", "P_strdelete(S, 2, 3);\n"},
        // A left-out count is one character; a left-out position the first.
        {"begin delete(S, 2) end", "P_strdelete(S, 2, 1);\n"},
        {"begin delete(S) end", "P_strdelete(S, 1, 1);\n"},
        {"begin insert('ab', S, 2) end", "P_strinsert(\"ab\", S, 2);\n"},
        {"begin new(P) end", "P = (int *)malloc(sizeof(int));\n"},
        {"begin dispose(P) end", "free(P);\n"},
        {"begin inc(I) end", "I++;\n"},
        {"begin dec(I, 2) end", "I -= 2;\n"},
        {"begin halt end", "P_escape(0);\n"},
        {"begin halt(3) end", "P_escape(3);\n"},
        {"begin I := strpos(S, 'x') end", "I = P_strpos(\"x\", S, 1);\n"},
        {"begin I := abs(I*J) end", "I = abs(I * J);\n"},
        {"begin val(S, I, J) end", "J = P_vali(S, &TEMP);\nI = TEMP;\n"},
        {"begin I := paramcount end", "I = P_argc - 1;\n"},
    });
}

// With a 32-bit int the integer is int, but P_vali stores a long: the
// number goes through a long temporary.  Where int has 16 bits the integer
// is long: in old-style C, where no prototype converts them, the runtime's
// long arguments take long literals; and P_vali stores into the integer
// itself.
TEST_F(FuncsRoutines, IntegerArgumentsByIntSize) {
    check({
        {"begin val(S, I, J) end", "J = P_vali(S, &TEMP);\nI = TEMP;\n"},
    }, [] { sizeof_int = 32; sizeof_long = 64; sizeof_pointer = 64; });
    check({
        {"begin I := trunc(R) end", "I = (long)R;\n"},
        {"begin I := length(S) end", "I = (long)strlen(S);\n"},
        {"begin delete(S, 2, 3) end", "P_strdelete(S, 2L, 3L);\n"},
        {"begin new(P) end", "P = (long *)malloc(sizeof(long));\n"},
        {"begin halt(3) end", "P_escape(3L);\n"},
        {"begin I := abs(I*J) end", "I = labs(I * J);\n"},
        {"begin val(S, I, J) end", "J = P_vali(S, &I);\n"},
    }, [] { sizeof_int = 16; sizeof_long = 32; sizeof_pointer = 32; ansiC = 0; });
}

// Rows whose literal reading gives a wrong result: a blank PAD keeps the
// string; VAX INDEX(string, substring) keeps its order, HP STRPOS swaps.
TEST_F(FuncsRoutines, DialectRows) {
    check({
        {"begin S := pad('ab', ' ', 5) end", "sprintf(S, \"%-*s\", 5, \"ab\");\n"},
        {"begin S := pad('', ' ', 5) end", "sprintf(S, \"%*s\", 5, \"\");\n"},
        {"begin S := pad(S, '*', 5) end", "P_strpad(S, S, '*', 5);\n"},
        {"begin I := index(S, 'll') end", "I = P_strpos(S, \"ll\", 1);\n"},
    }, [] { copystr(language, OPTSTRSIZE, "VAX"); });
    check({{"begin I := index(S, 'll') end", "I = P_strpos(\"ll\", S, 1);\n"}});
    check({
        {"$switch_strpos$\nbegin I := strpos(S, 'x') end", "I = P_strpos(S, \"x\", 1);\n"},
        {"$switch_strpos$\nbegin I := index(S, 'll') end", "I = P_strpos(S, \"ll\", 1);\n"},
    });
}

// HIGH is the upper bound of the index, not its distance from the lower
// one; Turbo's LOW and HIGH also take strings and ordinal types.
TEST_F(FuncsRoutines, Bounds) {
    check({
        {"begin I := high(PA) end", "I = 5;\n"},
        {"begin I := high(I) end",
         "I = HIGH(I);\n/* xlt: test.pas, line 1: Warning:\n"
         " * HIGH requires an array name parameter [210] */\n"},
    });
    check({{"BEGIN I := HIGH(PA) END", "I = 5;\n"}},
          [] { copystr(language, OPTSTRSIZE, "MODULA2"); });
    check({
        {"begin I := low(PA) end", "I = 1;\n"},
        {"begin E := high(COLOR) end", "E = BLUE;\n"},
        {"begin CH := low(char) end", "CH = '\\0';\n"},
    }, [] { copystr(language, OPTSTRSIZE, "TURBO"); });
}

// Turbo's HALT ends the program with its code and no message; elsewhere
// HALT is an escape, which an enclosing TRY may catch.
TEST_F(FuncsRoutines, HaltByDialect) {
    check({
        {"begin halt(3) end", "exit(3);\n"},
        {"begin halt end", "exit(0);\n"},
    }, [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    check({{"begin halt(3) end", "P_escape(3);\n"}});
}

}  // namespace
}  // namespace xlt
