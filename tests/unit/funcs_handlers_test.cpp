// The handlers of the special functions, read from source text over the
// standard context with the built-ins declared.

#include "front_support.h"
#include "funcs/funcs.h"

namespace xlt {
namespace {

// Parses src as one expression over i, j (integer), r (real), ch (char),
// s (string), p (pointer to integer) and the built-ins; the tree's dump,
// then the messages.
std::string parse(const std::string &src, const lextest::Setter &set = nullptr) {
    return parseexpr(src, [](FrontRun &run) {
        decl_builtins();
        run.var("I", tp_integer);
        run.var("J", tp_integer);
        run.var("R", tp_longreal);
        run.var("CH", tp_char);
        run.var("S", tp_str255);
        run.var("P", makepointertype(tp_integer));
    }, set);
}

struct Case {
    const char *src;
    const char *want;
};

// Ordinal, arithmetic and file-status functions.
TEST(FuncsHandlers, SpecialFunctions) {
    const Case cases[] = {
        {"abs(i)", "COND:L(LT:B(VAR:L[\"I\"], CONST:L[i=0]), NEG:L(VAR:L[\"I\"]), VAR:L[\"I\"]) @EOF\n"},
        {"abs(r)", "BICALL:R[s=\"fabs\"](VAR:R[\"R\"]) @EOF\n"},
        {"chr(i + 1)", "CAST:C(PLUS:L(VAR:L[\"I\"], CONST:L[i=1])) @EOF\n"},
        {"succ(i)", "PLUS:L(VAR:L[\"I\"], CONST:L[i=1]) @EOF\n"},
        {"pred(ch)", "PLUS:C(VAR:C[\"CH\"], CONST:L[i=-1]) @EOF\n"},
        {"sqr(i)", "TIMES:L(VAR:L[\"I\"], VAR:L[\"I\"]) @EOF\n"},
        {"max(i, j, 3)", "BICALL:L[s=\"P_imax\"](BICALL:L[s=\"P_imax\"](VAR:L[\"I\"], VAR:L[\"J\"]), LONGCONST:L[i=3]) @EOF\n"},
        {"min(r, i)", "BICALL:R[s=\"P_rmin\"](VAR:R[\"R\"], CAST:R(VAR:L[\"I\"])) @EOF\n"},
        {"hi(i)", "RSH:UB(CAST:UL(VAR:L[\"I\"]), CONST:L[i=8]) @EOF\n"},
        {"pi", "NAME:R[s=\"M_PI\"] @EOF\n"},
        {"sizeof(i)", "SIZEOF:L(TYPENAME:L) @EOF\n"},
        {"btst(i, 3)", "NE:B(BAND:L(VAR:L[\"I\"], LSH:L(CONST:L[i=1], CONST:L[i=3])), CONST:L[i=0]) @EOF\n"},
        {"eof", "NE:B(BICALL:I[s=\"feof\"](VAR:T[\"stdin\"]), CONST:L[i=0]) @EOF\n"},
        {"eoln(input)", "BICALL:B[s=\"P_eoln\"](VAR:T[\"stdin\"]) @EOF\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse(c.src), c.want) << "source: " << c.src;
}

}  // namespace
}  // namespace xlt
