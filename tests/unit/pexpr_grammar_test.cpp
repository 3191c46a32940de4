// The Pascal expression grammar: precedence, operators, literals, sets,
// bad input and deep nesting.

#include "front_support.h"

namespace xlt {
namespace {

// Parses src as one expression over the variables i, j (integer), b, c
// (Boolean), r (real), s (string) and ch (char); the tree's dump, then the
// messages, then the token left current.
std::string parse(const std::string &src, const lextest::Setter &set = nullptr) {
    return parseexpr(src, [](FrontRun &run) {
        run.var("I", tp_integer);
        run.var("J", tp_integer);
        run.var("B", tp_boolean);
        run.var("C", tp_boolean);
        run.var("R", tp_real);
        run.var("S", tp_str255);
        run.var("CH", tp_char);
    }, set);
}

void runcases(const std::vector<SrcCase> &cases, const lextest::Setter &set = nullptr) {
    checkcases(parse, cases, set);
}

TEST(PexprGrammar, Precedence) {
    runcases({
        {"i + j * 2", "PLUS:L(VAR:L[\"I\"], TIMES:L(VAR:L[\"J\"], CONST:L[i=2])) @EOF\n"},
        {"(i + j) * 2", "TIMES:L(PLUS:L(VAR:L[\"I\"], VAR:L[\"J\"]), CONST:L[i=2]) @EOF\n"},
        {"i < j + 1", "LE:B(VAR:L[\"I\"], VAR:L[\"J\"]) @EOF\n"},
        {"i - j - 1",
         "PLUS:L(VAR:L[\"I\"], NEG:L(VAR:L[\"J\"]), CONST:L[i=-1]) @EOF\n"},
        {"i div j mod 3", "MOD:L(DIV:L(VAR:L[\"I\"], VAR:L[\"J\"]), CONST:L[i=3]) @EOF\n"
         "test.pas, line 1: Note: Using % for possibly-negative arguments [317]\n"},
        {"-i * j", "NEG:L(TIMES:L(VAR:L[\"I\"], VAR:L[\"J\"])) @EOF\n"},
        {"i = j then", "EQ:B(VAR:L[\"I\"], VAR:L[\"J\"]) @THEN\n"},
    });
}

TEST(PexprGrammar, PowersAndShifts) {
    runcases({
        {"3 ** 4", "CONST:L[i=81] @EOF\n"},
        {"i ** 0", "CONST:L[i=1] @EOF\n"},
        {"0 ** 0", "CONST:L[i=0] @EOF\n"},
        {"2 ** i", "LSH:L(LONGCONST:L[i=1], VAR:L[\"I\"]) @EOF\n"},
        {"i ** j ** i",
         "BICALL:L[s=\"ipow\"](VAR:L[\"I\"], BICALL:L[s=\"ipow\"](VAR:L[\"J\"], VAR:L[\"I\"])) @EOF\n"},
        {"r ** 2", "TIMES:R(VAR:R[\"R\"], VAR:R[\"R\"]) @EOF\n"},
        {"i shl 2", "LSH:L(VAR:L[\"I\"], CONST:L[i=2]) @EOF\n"},
    });
}

TEST(PexprGrammar, LogicalOperators) {
    runcases({
        {"i and j", "BAND:L(VAR:L[\"I\"], VAR:L[\"J\"]) @EOF\n"},
        {"i or j", "BOR:L(VAR:L[\"I\"], VAR:L[\"J\"]) @EOF\n"},
        {"b and c", "AND:B(VAR:B[\"B\"], VAR:B[\"C\"]) @EOF\n"},
        {"not i", "BNOT:L(VAR:L[\"I\"]) @EOF\n"},
        {"not b or c", "OR:B(NOT:B(VAR:B[\"B\"]), VAR:B[\"C\"]) @EOF\n"},
        {"i xor j", "BXOR:L(VAR:L[\"I\"], VAR:L[\"J\"]) @EOF\n"},
    });
    // Without short-circuit rules both operands are evaluated.
    runcases({{"b and c", "BAND:B(VAR:B[\"B\"], VAR:B[\"C\"]) @EOF\n"}},
             [] { shortopt = 0; });
}

TEST(PexprGrammar, Literals) {
    runcases({
        {"-2147483648", "LONGCONST:L[i=-2147483648] @EOF\n"},
        {"2147483648", "LONGCONST:L[i=2147483648] @EOF\n"},
        {"'ab'#13'c'", "CONST:S[i=4][s=\"ab\\015c\"] @EOF\n"},
        {"nil", "CONST:A[i=0] @EOF\n"},
        {"1.5e3", "CONST:R[i=0][s=1.5e3] @EOF\n"},
    });
    // A decimal literal beyond 32 bits is a long, or a long long where long
    // has 32 bits; DIV and MOD of a real are done in floating point.
    runcases({
        {"3000000000 div 2", "CONST:I[i=1500000000] @EOF\n"},
        {"i * 3000000000", "TIMES:I(VAR:I[\"I\"], LONGCONST:I[i=3000000000]) @EOF\n"},
    }, [] { sizeof_int = 32, sizeof_long = 64; });
    runcases({
        {"3000000000 div 2", "CONST:I[i=1500000000] @EOF\n"},
        {"r mod i",
         "BICALL:R[s=\"fmod\"](VAR:R[\"R\"], VAR:I[\"I\"]) @EOF\n"
         "test.pas, line 1: Warning: DIV or MOD of a real operand is computed in floating point "
         "[346]\n"},
        // -2147483648 is an int; the minus covers the whole term.
        {"-2147483648", "CONST:I[i=-2147483648] @EOF\n"},
        {"-2147483648 div 2", "CONST:I[i=-1073741824] @EOF\n"},
        {"-2147483648 mod 3", "CONST:I[i=-2] @EOF\n"},
        {"-2147483648 div i", "NEG:I(DIV:I(LONGCONST:I[i=2147483648], VAR:I[\"I\"])) @EOF\n"},
        {"i * -2147483648", "TIMES:I(VAR:I[\"I\"], CONST:I[i=-2147483648]) @EOF\n"},
    }, [] { sizeof_int = 32, sizeof_long = 32; });
    runcases({{"$1F", "CONST:L[i=31](NAME:L[s=\"%#lx\"]) @EOF\n"}},
             [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    std::string longlit = "'" + std::string(300, 'x') + "'";
    std::string got = parse(longlit);
    EXPECT_NE(got.find("[i=255]"), std::string::npos) << got;
    EXPECT_NE(got.find("String literal too long [301]"), std::string::npos) << got;
}

TEST(PexprGrammar, Sets) {
    runcases({
        {"[]", "CONST:SMS[i=0] @EOF\n"},
        // An unbounded integer element is guarded by a range test.
        {"i in [1, 3..5]",
         "AND:B(LT:B(CAST:UL(VAR:L[\"I\"]), CONST:L[i=32]), "
         "NE:B(BAND:L(LSH:L(LONGCONST:L[i=1], VAR:L[\"I\"]), "
         "CONST:SmallSet{L{0..5}}[i=58](NAME:L[s=\"%#lx\"])), CONST:L[i=0])) @EOF\n"},
        // A literal element inside the word needs no guard.
        {"3 in [1, 3..5]",
         "NE:B(BAND:L(CONST:L[i=8](NAME:L[s=\"%#lx\"]), "
         "CONST:SmallSet{L{0..5}}[i=58](NAME:L[s=\"%#lx\"])), CONST:L[i=0]) @EOF\n"},
    });
}

TEST(PexprGrammar, BadInputRecovers) {
    runcases({
        {"(i + ",
         "VAR:L[\"I\"] @EOF\n"
         "test.pas, line 1: Warning: Expected an expression, found end of file [227]\n"
         "test.pas, line 1: Warning: Expected a ')', found end of file [227]\n"},
        {"i * ) ; j",
         "CONST:L[i=0] @RPAREN\n"
         "test.pas, line 1: Warning: Expected an expression, found a ')' [227]\n"},
        {"zork + 1",
         "PLUS:L(NAME:L[s=\"zork\"], CONST:L[i=1]) @EOF\n"
         "test.pas, line 1: Warning: Symbol 'ZORK' is not defined [221]\n"},
    });
}

// Operands of the wrong kind are reported; what tree the constructors
// then build is theirs.
TEST(PexprGrammar, TypeMismatches) {
    for (const char *src : {"i + s", "s * 2", "b and i", "i or b", "i = s", "r < s"})
        EXPECT_NE(parse(src).find("Type mismatch [223]"), std::string::npos) << src;
    for (const char *src : {"i + r", "ch = s", "b and c", "i xor j", "s = 'abc'"})
        EXPECT_EQ(parse(src).find("Type mismatch"), std::string::npos) << src;
}

// Deep nesting is refused with a message instead of exhausting the stack;
// a long flat chain is translated.
TEST(PexprGrammar, DeepNesting) {
    std::string deep = std::string(10000, '(') + "i" + std::string(10000, ')');
    std::string got = parse(deep);
    EXPECT_NE(got.find("Expression nested more than 1000 levels deep [328]"), std::string::npos)
        << got.substr(0, 300);
    std::string chain = "i";
    for (int k = 0; k < 50000; k++)
        chain += " + j";
    got = parse(chain);
    EXPECT_EQ(got.find("Warning"), std::string::npos) << got.substr(0, 300);
    EXPECT_EQ(got.substr(0, 20), "PLUS:L(VAR:L[\"I\"], V");
}

}  // namespace
}  // namespace xlt
