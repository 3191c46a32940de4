// The simplifying constructors: folding, normal forms of sums and
// products, negation, DIV/MOD/REM against the signs of their operands,
// comparisons in C form, and the Boolean simplifications.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "expr_fixture.h"

namespace xlt {
namespace {

TEST(Arith, SumsAreFlatFoldedAndKeepTheConstantLast) {
    ExprContext ctx;
    checkcases({
        {"x + 1 + 2", [] { return makeexpr_plus(makeexpr_plus(V("I"), L(1)), L(2)); }, "I + 3"},
        {"1 + x", [] { return makeexpr_plus(L(1), V("I")); }, "I + 1"},
        {"(1 + x) + (y + 2)",
         [] { return makeexpr_plus(makeexpr_plus(L(1), V("I")), makeexpr_plus(V("J"), L(2))); },
         "I + J + 3"},
        {"x - x", [] { return makeexpr_minus(V("I"), V("I")); }, "0"},
        {"f - f keeps both calls", [] { return makeexpr_minus(FN(), FN()); }, "FN() + (-FN())"},
        {"x + 0", [] { return makeexpr_plus(V("I"), L(0)); }, "I"},
        {"2 + 3", [] { return makeexpr_plus(L(2), L(3)); }, "5"},
        {"x - 5", [] { return makeexpr_minus(V("I"), L(5)); }, "I + -5"},
        {"c - 'A' + 'a'", [] { return makeexpr_plus(makeexpr_minus(V("C"), CH('A')), CH('a')); },
         "_tolower(C)"},
        {"c - 'a' + 'A'", [] { return makeexpr_plus(makeexpr_minus(V("C"), CH('a')), CH('A')); },
         "_toupper(C)"},
        {"c + 32 stays", [] { return makeexpr_plus(V("C"), L(32)); }, "C + 32"},
        {"c + 1 + 'A' - 'A'",
         [] { return makeexpr_minus(makeexpr_plus(makeexpr_plus(V("C"), L(1)), CH('A')), CH('A')); },
         "C + 1"},
        {"-(a - b) + c",
         [] { return makeexpr_plus(makeexpr_neg(makeexpr_minus(V("I"), V("J"))), V("N")); },
         "(-I) + J + N"},
        {"string leaders", [] { return makeexpr_plus(STR("abc"), L(-2)); }, "\">>abc\""},
        {"real zero", [] { return makeexpr_plus(V("I"), makeexpr_real("0.0")); }, "(R)I"},
    });
}

// Real arithmetic rounds and overflows, so it is neither associative nor
// cancellable: sums and products keep the grouping and terms as written.
TEST(Arith, RealSumsAndProductsKeepTheirGrouping) {
    ExprContext ctx;
    checkcases({
        {"(r + r2) - r", [] { return makeexpr_minus(makeexpr_plus(V("R"), V("R2")), V("R")); },
         "R + R2 + (-R)"},
        {"(i + r) - r", [] { return makeexpr_minus(makeexpr_plus(V("I"), V("R")), V("R")); },
         "I + R + (-R)"},
        {"r - (r - 1.0)",
         [] { return makeexpr_minus(V("R"), makeexpr_minus(V("R"), makeexpr_real("1.0"))); },
         "R + (-(R + -1.0))"},
        {"r + (r2 + i)", [] { return makeexpr_plus(V("R"), makeexpr_plus(V("R2"), V("I"))); },
         "R + (R2 + I)"},
        {"r * (r2 * i)", [] { return makeexpr_times(V("R"), makeexpr_times(V("R2"), V("I"))); },
         "R * (R2 * I)"},
        {"(r * r2) / r2", [] { return makeexpr_divide(makeexpr_times(V("R"), V("R2")), V("R2")); },
         "(R * R2) / R2"},
        {"r + 0.0 (-0.0 + 0.0 is 0.0)", [] { return makeexpr_plus(V("R"), makeexpr_real("0.0")); },
         "R + 0.0"},
        {"r - 0.0", [] { return makeexpr_minus(V("R"), makeexpr_real("0.0")); }, "R"},
        {"r * 0.0 (-1.0 * 0.0 is -0.0)", [] { return makeexpr_times(V("R"), makeexpr_real("0.0")); },
         "R * 0.0"},
        {"(i + j) - i stays integer arithmetic",
         [] { return makeexpr_minus(makeexpr_plus(V("I"), V("J")), V("I")); }, "J"},
    });
}

TEST(Arith, SumTypes) {
    ExprContext ctx;
    Expr *diff = makeexpr_minus(V("C"), CH('A'));
    EXPECT_EQ(diff->val.type, tp_integer) << dump(diff);
    EXPECT_EQ(diff->val.i, 1) << "a sum from one subtraction is marked";
    Expr *next = makeexpr_plus(V("C"), L(1));
    EXPECT_EQ(next->val.type, tp_char) << dump(next);
    EXPECT_EQ(next->val.i, 0);
    Expr *zero = makeexpr_minus(V("I"), V("I"));
    EXPECT_EQ(dump(zero), "CONST:L[i=0]");
    freeexpr(diff);
    freeexpr(next);
    freeexpr(zero);
}

TEST(Arith, NegationAndProducts) {
    ExprContext ctx;
    checkcases({
        {"-(-x)", [] { return makeexpr_neg(makeexpr_neg(V("I"))); }, "I"},
        {"-(2 * x)", [] { return makeexpr_neg(makeexpr_times(L(2), V("I"))); }, "I * -2"},
        {"-(x * y)", [] { return makeexpr_neg(makeexpr_times(V("I"), V("J"))); }, "-(I * J)"},
        {"-5", [] { return makeexpr_neg(L(5)); }, "-5"},
        {"-(-1.5)", [] { return makeexpr_neg(makeexpr_real("-1.5")); }, "1.5"},
        {"-(2.5)", [] { return makeexpr_neg(makeexpr_real("2.5")); }, "-2.5"},
        {"x * 1", [] { return makeexpr_times(V("I"), L(1)); }, "I"},
        {"x * -1", [] { return makeexpr_times(V("I"), L(-1)); }, "-I"},
        {"x * 0", [] { return makeexpr_times(V("I"), L(0)); }, "0"},
        {"f() * 0 keeps the call", [] { return makeexpr_times(FN(), L(0)); }, "FN() * 0"},
        {"2 * x * 3", [] { return makeexpr_times(makeexpr_times(L(2), V("I")), L(3)); }, "I * 6"},
        {"(-x) * (-y)",
         [] { return makeexpr_times(makeexpr_neg(V("I")), makeexpr_neg(V("J"))); }, "I * J"},
        {"(-x) * 3", [] { return makeexpr_times(makeexpr_neg(V("I")), L(3)); }, "I * -3"},
        {"(-x) * y", [] { return makeexpr_times(makeexpr_neg(V("I")), V("J")); }, "(-I) * J"},
        {"x * 1.0", [] { return makeexpr_times(V("I"), makeexpr_real("1.0")); }, "(R)I"},
        {"i / j", [] { return makeexpr_divide(V("I"), V("J")); }, "(R)I / J"},
        {"1 / i", [] { return makeexpr_divide(L(1), V("I")); }, "1.0 / I"},
        {"i / 2", [] { return makeexpr_divide(V("I"), L(2)); }, "I / 2.0"},
        {"(r * i) / i", [] { return makeexpr_divide(makeexpr_times(V("R"), V("I")), V("I")); },
         "(R * I) / I"},
        {"(-r) / (-i)", [] { return makeexpr_divide(makeexpr_neg(V("R")), makeexpr_neg(V("I"))); },
         "R / I"},
        {"sqr(i)", [] { return makeexpr_sqr(V("I"), 0); }, "I * I"},
        {"i cubed", [] { return makeexpr_sqr(V("I"), 1); }, "I * I * I"},
        {"succ(c)", [] { return makeexpr_inc(V("C"), L(1)); }, "C + 1"},
        {"succ('a')", [] { return makeexpr_inc(STR("a"), L(1)); }, "'a' + 1"},
        {"pred(e)", [] { return makeexpr_inc(V("E"), L(-1)); }, "(Enum)((L)E + -1)"},
    });
    Expr *sq = makeexpr_sqr(FN(), 0);
    ASSERT_EQ(sq->kind, EK_COMMA) << "a call is computed once, into a temporary";
    EXPECT_EQ(show(sq->args[0]).find(" = FN()"), show(sq->args[0]).size() - 7) << show(sq);
    EXPECT_TRUE(exprsame(sq->args[1]->args[0], sq->args[1]->args[1], 1)) << show(sq);
    freeexpr(sq);
    Expr *zero = makeexpr_divide(V("R"), makeexpr_real("0.0"));
    EXPECT_NE(pendingtexts().find("Division by zero [163]"), std::string::npos);
    freeexpr(zero);
    Expr *big = makeexpr_neg(L(-2147483648L));
    EXPECT_EQ(show(big), "-2147483648L");
    EXPECT_NE(pendingtexts().find("Value range error [224]"), std::string::npos);
    freeexpr(big);
}

// DIV and MOD fold only what Pascal and C agree on; operands that may be
// negative go to the runtime's routines when they are named.
TEST(Arith, DivModAndTheSignsOfTheirOperands) {
    ExprContext ctx([] {
        copystr(divname, OPTSTRSIZE, "P_div");
        copystr(modname, OPTSTRSIZE, "P_mod");
        copystr(remname, OPTSTRSIZE, "P_rem");
    });
    checkcases({
        {"7 div 2", [] { return makeexpr_div(L(7), L(2)); }, "3"},
        {"-7 div 2", [] { return makeexpr_div(L(-7), L(2)); }, "P_div(-7, 2)"},
        {"-6 div 4", [] { return makeexpr_div(L(-6), L(4)); }, "P_div(-3, 2)"},
        {"n div 3 (n >= 0)", [] { return makeexpr_div(V("N"), L(3)); }, "N div 3"},
        {"i div 3", [] { return makeexpr_div(V("I"), L(3)); }, "P_div(I, 3)"},
        {"n div j", [] { return makeexpr_div(V("N"), V("J")); }, "P_div(N, J)"},
        {"i div 1", [] { return makeexpr_div(V("I"), L(1)); }, "I"},
        {"i div -1", [] { return makeexpr_div(V("I"), L(-1)); }, "-I"},
        {"(i * 8) div 8", [] { return makeexpr_div(makeexpr_times(V("I"), L(8)), L(8)); }, "I"},
        {"(6 * n) div 4", [] { return makeexpr_div(makeexpr_times(L(6), V("N")), L(4)); },
         "(N * 3) div 2"},
        {"n div 8 without BITWISEDIV", [] { return makeexpr_div(V("N"), L(8)); }, "N div 8"},
        {"7 mod 3", [] { return makeexpr_mod(L(7), L(3)); }, "1"},
        {"-7 mod 3", [] { return makeexpr_mod(L(-7), L(3)); }, "P_mod(-7, 3)"},
        {"n mod 3", [] { return makeexpr_mod(V("N"), L(3)); }, "N mod 3"},
        {"i mod 3", [] { return makeexpr_mod(V("I"), L(3)); }, "P_mod(I, 3)"},
        {"i mod 1", [] { return makeexpr_mod(V("I"), L(1)); }, "0"},
        {"i mod 8 without BITWISEMOD", [] { return makeexpr_mod(V("I"), L(8)); },
         "P_mod(I, 8)"},
        {"i rem 3", [] { return makeexpr_rem(V("I"), L(3)); }, "P_rem(I, 3)"},
        {"n rem 3", [] { return makeexpr_rem(V("N"), L(3)); }, "N mod 3"},
        {"u div 2 (unsigned)", [] { return makeexpr_div(V("U"), L(2)); }, "U div 2"},
    });
    EXPECT_EQ(pendingtexts(), "");
}

TEST(Arith, DivModWithoutRoutines) {
    ExprContext ctx([] {
        div_po2 = 1;
        mod_po2 = 1;
    });
    checkcases({
        {"-7 div 2", [] { return makeexpr_div(L(-7), L(2)); }, "-7 div 2"},
        {"n div 8 shifts", [] { return makeexpr_div(V("N"), L(8)); }, "N >> 3"},
        {"i div 8 may be negative: no shift", [] { return makeexpr_div(V("I"), L(8)); },
         "I div 8"},
        {"i mod 8", [] { return makeexpr_mod(V("I"), L(8)); }, "I & 7"},
        {"i rem 3 is C's %", [] { return makeexpr_rem(V("I"), L(3)); }, "I mod 3"},
    });
    EXPECT_EQ(pendingtexts(), "");
    Expr *m = makeexpr_mod(V("I"), L(3));
    EXPECT_EQ(show(m), "I mod 3");
    EXPECT_NE(pendingtexts().find("Using % for possibly-negative arguments [317]"),
              std::string::npos);
    freeexpr(m);
    strlist_empty(&curcomments);
    Expr *z = makeexpr_div(L(0), L(0));
    EXPECT_EQ(show(z), "0 div 0");
    EXPECT_NE(pendingtexts().find("Division by zero [163]"), std::string::npos);
    freeexpr(z);
}

// In Turbo Pascal MOD is the remainder, which C's % computes.
TEST(Arith, TurboModIsTheRemainder) {
    ExprContext ctx([] {
        copystr(language, OPTSTRSIZE, "TURBO");
        copystr(modname, OPTSTRSIZE, "P_mod");
        mod_po2 = 1;
    });
    ASSERT_EQ(which_lang, LANG_TURBO);
    checkcases({
        {"-17 mod 5", [] { return makeexpr_mod(L(-17), L(5)); }, "-2"},
        {"17 mod -5", [] { return makeexpr_mod(L(17), L(-5)); }, "2"},
        {"i mod 3", [] { return makeexpr_mod(V("I"), L(3)); }, "I mod 3"},
        {"i mod 8 keeps the sign", [] { return makeexpr_mod(V("I"), L(8)); }, "I mod 8"},
        {"n mod 8", [] { return makeexpr_mod(V("N"), L(8)); }, "N & 7"},
    });
    EXPECT_EQ(pendingtexts(), "") << "no note: % is right here";
}

// The folded value of each operator on literals against what C computes;
// DIV and MOD fold only for a non-negative dividend and positive divisor.
TEST(Arith, FoldingTable) {
    ExprContext ctx;
    struct Row { long a, b; };
    for (Row r : {Row{7, 2}, Row{0, 5}, Row{-7, 2}, Row{13, -4}, Row{100000, 3}, Row{-1, -1}}) {
        SCOPED_TRACE(std::to_string(r.a) + ", " + std::to_string(r.b));
        auto value = [](Expr *e) {
            long v = e->val.i;
            EXPECT_TRUE(isliteralexpr(e)) << dump(e);
            freeexpr(e);
            return v;
        };
        EXPECT_EQ(value(makeexpr_plus(L(r.a), L(r.b))), r.a + r.b);
        EXPECT_EQ(value(makeexpr_minus(L(r.a), L(r.b))), r.a - r.b);
        EXPECT_EQ(value(makeexpr_times(L(r.a), L(r.b))), r.a * r.b);
        EXPECT_EQ(value(makeexpr_neg(L(r.a))), -r.a);
        if (r.a >= 0 && r.b > 0) {
            EXPECT_EQ(value(makeexpr_div(L(r.a), L(r.b))), r.a / r.b);
            EXPECT_EQ(value(makeexpr_mod(L(r.a), L(r.b))), r.a % r.b);
        }
        const ExprKind rels[] = {EK_EQ, EK_NE, EK_LT, EK_GT, EK_LE, EK_GE};
        const bool expect[] = {r.a == r.b, r.a != r.b, r.a < r.b, r.a > r.b, r.a <= r.b,
                               r.a >= r.b};
        for (int k = 0; k < 6; k++) {
            Expr *e = makeexpr_rel(rels[k], L(r.a), L(r.b));
            EXPECT_EQ(e->val.type, tp_boolean);
            EXPECT_EQ(value(e), expect[k]) << exprkindname(rels[k]);
        }
    }
}

// Literal arithmetic that would overflow 64 bits is left as written, with
// a warning; the neighbouring operations still fold.
TEST(Arith, OverflowIsNotFolded) {
    ExprContext ctx;
    const long big = 4294967296L, top = LONG_MAX;
    checkcases({
        {"2^32 * 2^32", [=] { return makeexpr_times(L(big), L(big)); }, "4294967296L * 4294967296L"},
        {"2^32 * 3", [=] { return makeexpr_times(L(big), L(3)); }, "12884901888L"},
        {"max + 1", [=] { return makeexpr_plus(L(top), L(1)); }, "9223372036854775807L + 1"},
        {"min - 1", [=] { return makeexpr_minus(L(LONG_MIN), L(1)); },
         "-9223372036854775808L + -1"},
        {"x + max + 1", [=] { return makeexpr_plus(makeexpr_plus(V("I"), L(top)), L(1)); },
         "I + 1 + 9223372036854775807L"},
    });
    Expr *neg = makeexpr_neg(L(LONG_MIN));
    EXPECT_EQ(dump(neg), "NEG:L(LONGCONST:L[i=-9223372036854775808])");
    freeexpr(neg);
    EXPECT_NE(pendingtexts().find("Integer overflow in a constant expression; it is left unfolded [334]"),
              std::string::npos);
}

TEST(Arith, Comparisons) {
    ExprContext ctx;
    checkcases({
        {"x + 3 < 5", [] { return makeexpr_rel(EK_LT, makeexpr_plus(V("I"), L(3)), L(5)); },
         "I < 2"},
        {"5 < x + 3", [] { return makeexpr_rel(EK_LT, L(5), makeexpr_plus(V("I"), L(3))); },
         "2 < I"},
        {"a < x + 1", [] { return makeexpr_rel(EK_LT, V("J"), makeexpr_plus(V("I"), L(1))); },
         "J <= I"},
        {"a > x - 1", [] { return makeexpr_rel(EK_GT, V("J"), makeexpr_minus(V("I"), L(1))); },
         "J >= I"},
        {"a <= x - 1", [] { return makeexpr_rel(EK_LE, V("J"), makeexpr_minus(V("I"), L(1))); },
         "J < I"},
        {"a >= x + 1", [] { return makeexpr_rel(EK_GE, V("J"), makeexpr_plus(V("I"), L(1))); },
         "J > I"},
        {"a < x - 1 stays", [] { return makeexpr_rel(EK_LT, V("J"), makeexpr_minus(V("I"), L(1))); },
         "J < (I + -1)"},
        {"x * 4 == 0", [] { return makeexpr_rel(EK_EQ, makeexpr_times(V("I"), L(4)), L(0)); },
         "I == 0"},
        {"s = ''", [] { return makeexpr_rel(EK_EQ, V("S"), STR("")); }, "(*S) == chr(0)"},
        {"'' <> s", [] { return makeexpr_rel(EK_NE, STR(""), V("S")); }, "(*S) != chr(0)"},
        {"s < t", [] { return makeexpr_rel(EK_LT, V("S"), V("T")); }, "strcmp(S, T) < 0"},
        // String literals fold, compared as unsigned bytes, a prefix first.
        {"'a' < 'b'", [] { return makeexpr_rel(EK_LT, STR("a"), STR("b")); }, "true"},
        {"'Z' > 'a'", [] { return makeexpr_rel(EK_GT, STR("Z"), STR("a")); }, "false"},
        {"'ab' < 'a'", [] { return makeexpr_rel(EK_LT, STR("ab"), STR("a")); }, "false"},
        {"'ab' >= 'ab'", [] { return makeexpr_rel(EK_GE, STR("ab"), STR("ab")); }, "true"},
        {"'ab' <> 'ac'", [] { return makeexpr_rel(EK_NE, STR("ab"), STR("ac")); }, "true"},
        {"#200 > 'a'", [] { return makeexpr_rel(EK_GT, STR("\xc8"), STR("a")); }, "true"},
        {"strlen(s) > 0",
         [] { return makeexpr_rel(EK_GT, makeexpr_bicall_1("strlen", tp_int, V("S")), L(0)); },
         "(*S) != chr(0)"},
        {"strlen(s) <= 0",
         [] { return makeexpr_rel(EK_LE, makeexpr_bicall_1("strlen", tp_int, V("S")), L(0)); },
         "(*S) == chr(0)"},
        {"c = 'x'", [] { return makeexpr_rel(EK_EQ, V("C"), STR("x")); }, "C == 'x'"},
        {"a5 = 'ab'", [] { return makeexpr_rel(EK_EQ, V("A5"), STR("ab")); },
         "strncmp(A5, \"ab   \", 5) == 0"},
        {"small sets <=", [] { return makeexpr_rel(EK_LE, V("SA"), V("SB")); },
         "(SA & (~SB)) == 0"},
        {"small sets >=", [] { return makeexpr_rel(EK_GE, V("SA"), V("SB")); },
         "(SB & (~SA)) == 0"},
        {"small sets =", [] { return makeexpr_rel(EK_EQ, V("SA"), V("SB")); }, "SA == SB"},
    });
    Expr *odd = makeexpr_rel(EK_LT, makeexpr_bicall_1("strlen", tp_int, V("S")), L(0));
    EXPECT_NE(pendingtexts().find("Unusual use of STRLEN encountered [142]"), std::string::npos);
    freeexpr(odd);
}

// An ordinal without side effects compared with itself is folded; a real
// is not (NaN is unequal to itself), nor is a call made twice.
TEST(Arith, ComparisonsOfAnOperandWithItself) {
    ExprContext ctx;
    const struct { ExprKind kind; const char *folded; } kinds[] = {
        {EK_EQ, "true"}, {EK_LE, "true"}, {EK_GE, "true"},
        {EK_NE, "false"}, {EK_LT, "false"}, {EK_GT, "false"}};
    for (const auto &k : kinds) {
        for (const char *name : {"I", "C", "B", "E"}) {
            Expr *e = makeexpr_rel(k.kind, V(name), V(name));
            EXPECT_EQ(show(e), k.folded) << exprkindname(k.kind) << " " << name;
            freeexpr(e);
        }
    }
    checkcases({
        {"ord(chr(i)) = i",
         [] { return makeexpr_rel(EK_EQ, makeexpr_ord(makeexpr_cast(V("I"), tp_char)), V("I")); },
         "true"},
        {"a5[i] <> a5[i]",
         [] {
             return makeexpr_rel(EK_NE, makeexpr_index(V("A5"), V("I"), L(1)),
                                 makeexpr_index(V("A5"), V("I"), L(1)));
         },
         "false"},
        {"r = r stays", [] { return makeexpr_rel(EK_EQ, V("R"), V("R")); }, "R == R"},
        {"r <= r stays", [] { return makeexpr_rel(EK_LE, V("R"), V("R")); }, "R <= R"},
        {"f() = f() stays", [] { return makeexpr_rel(EK_EQ, FN(), FN()); }, "FN() == FN()"},
        {"i = j stays", [] { return makeexpr_rel(EK_EQ, V("I"), V("J")); }, "I == J"},
    });
}

// Records, arrays and big sets are compared by the library.
TEST(Arith, StructuredComparisons) {
    ExprContext ctx([] {
        copystr(subsetname, OPTSTRSIZE, "P_subset");
        copystr(setequalname, OPTSTRSIZE, "P_setequal");
        copystr(setexpandname, OPTSTRSIZE, "P_expset");
    });
    Type *rec = maketype(TK_RECORD);
    ctx.var("R1", rec);
    ctx.var("R2", rec);
    Type *big = makesettype(makesubrangetype(tp_integer, L(0), L(255)));
    ASSERT_EQ(big->kind, TK_SET);
    ctx.var("BS1", big);
    ctx.var("BS2", big);
    Type *five = makesubrangetype(tp_integer, L(1), L(5));
    Type *ints = maketype(TK_ARRAY);
    ints->basetype = tp_integer;
    ints->indextype = five;
    Type *ints6 = maketype(TK_ARRAY);
    ints6->basetype = tp_integer;
    ints6->indextype = makesubrangetype(tp_integer, L(1), L(6));
    ctx.var("IA", ints);
    ctx.var("IB", ints6);
    checkcases({
        {"records", [] { return makeexpr_rel(EK_EQ, V("R1"), V("R2")); },
         "memcmp(&R1, &R2, sizeof(R2)) == 0"},
        {"big sets =", [] { return makeexpr_rel(EK_EQ, V("BS1"), V("BS2")); },
         "P_setequal(BS1, BS2)"},
        {"big sets <>", [] { return makeexpr_rel(EK_NE, V("BS1"), V("BS2")); },
         "!P_setequal(BS1, BS2)"},
        {"big sets >=", [] { return makeexpr_rel(EK_GE, V("BS1"), V("BS2")); },
         "P_subset(BS2, BS1)"},
    });
    Expr *mixed = makeexpr_rel(EK_LE, V("SA"), V("BS1"));
    std::string text = show(mixed);
    EXPECT_EQ(text.rfind("P_subset(P_expset(", 0), 0u) << text;
    EXPECT_NE(text.find("SA), BS1)"), std::string::npos) << text;
    freeexpr(mixed);
    Expr *arrays = makeexpr_rel(EK_EQ, V("IA"), V("IB"));
    EXPECT_EQ(show(arrays), "memcmp(IA, IB, sizeof(TYPENAME:L) * 5) == 0");
    EXPECT_NE(pendingtexts().find("Incompatible array sizes [164]"), std::string::npos);
    freeexpr(arrays);
}

// Pascal procedure pointers compare their routine fields; a pointer made
// from a routine name just for the comparison is not needed.
TEST(Arith, ProcedurePointerComparisons) {
    ExprContext ctx([] {
        voidstar = 0;
        copystr(name_TEMP, OPTSTRSIZE, "TEMP%s");
    });
    Type *fn = maketype(TK_FUNCTION);
    fn->basetype = tp_void;
    Type *pp = maketype(TK_PROCPTR);
    pp->basetype = fn;
    ctx.var("P", pp);
    ctx.var("Q", pp);
    Meaning *owner = addmeaning(findsymbol("OWNER"), MK_FUNCTION);
    auto temp = [&] {
        Meaning *t = makestmttempvar(pp, name_TEMP);
        Expr *e = makeexpr(EK_COMMA, 3);
        e->val.type = pp;
        e->args[0] = makeexpr_bin(EK_ASSIGN, tp_anyptr,
                                  makeexpr_dotq(makeexpr_var(t), "proc", tp_anyptr),
                                  makeexpr_name("doit", fn));
        e->args[1] = makeexpr_bin(EK_ASSIGN, tp_anyptr,
                                  makeexpr_dotq(makeexpr_var(t), "link", tp_anyptr),
                                  makeexpr_ctx(owner));
        e->args[2] = makeexpr_var(t);
        return e;
    };
    Expr *e = temp();
    EXPECT_EQ(istempprocptr(e), 1);
    e = makeexpr_rel(EK_EQ, V("P"), e);
    EXPECT_EQ(show(e), "P.proc == (A)doit");
    freeexpr(e);
    e = makeexpr_rel(EK_NE, V("P"), V("Q"));
    EXPECT_EQ(show(e), "P.proc != Q.proc");
    freeexpr(e);
    e = makeexpr_rel(EK_EQ, V("P"), makeexpr_nil());
    EXPECT_EQ(show(e), "P.proc == nil");
    freeexpr(e);
    e = makeexpr_comma(makeexpr_bin(EK_ASSIGN, tp_integer, V("I"), L(1)), V("P"));
    EXPECT_EQ(istempprocptr(e), 0) << "not a temporary";
    freeexpr(e);
}

TEST(Arith, SignedCharacterComparisons) {
    ExprContext ctx([] {
        signedchars = 1;
        highcharbits = 0;
    });
    checkcases({
        {"c >= 128", [] { return makeexpr_rel(EK_GE, V("C"), CH(128)); }, "C < 0"},
        {"c <= 127", [] { return makeexpr_rel(EK_LE, V("C"), CH(127)); }, "C >= 0"},
        {"c = 200", [] { return makeexpr_rel(EK_EQ, V("C"), CH(200)); }, "C == -56"},
        {"c < 200", [] { return makeexpr_rel(EK_LT, V("C"), CH(200)); }, "[UC]C < chr(200)"},
        {"c < 'a'", [] { return makeexpr_rel(EK_LT, V("C"), CH('a')); }, "[UC]C < 'a'"},
        {"'a' <= c", [] { return makeexpr_rel(EK_LE, CH('a'), V("C")); }, "'a' <= [UC]C"},
        {"c > c2", [] { return makeexpr_rel(EK_GT, V("C"), V("C2")); }, "[UC]C > [UC]C2"},
        {"c = c2", [] { return makeexpr_rel(EK_EQ, V("C"), V("C2")); }, "C == C2"},
        {"c <> 'a'", [] { return makeexpr_rel(EK_NE, V("C"), CH('a')); }, "C != 'a'"},
        {"chr(i) < chr(j)",
         [] { return makeexpr_rel(EK_LT, makeexpr_cast(V("I"), tp_char), makeexpr_cast(V("J"), tp_char)); },
         "I < J"},
        {"ord(c)", [] { return makeexpr_ord(V("C")); }, "(I)[UC]C"},
        // CHR of an integer variable only retypes it: read back, its
        // value is the integer's.
        {"ord(chr(i))",
         [] {
             Expr *c = V("I");
             c->val.type = tp_char;
             return makeexpr_ord(c);
         },
         "I"},
        {"chr(i) < 'a'",
         [] {
             Expr *c = V("I");
             c->val.type = tp_char;
             return makeexpr_rel(EK_LT, c, CH('a'));
         },
         "I < 'a'"},
        // Both ends of a range within 0..127: a char above 127 is outside
        // it signed (negative) or not, so c is compared as it is.
        {"c in 'b'..'y'", [] { return makeexpr_range(V("C"), CH('b'), CH('y'), 1); },
         "(C >= 'b') && (C <= 'y')"},
        {"'a' <= c and c <= 'y'",
         [] { return makeexpr_and(makeexpr_rel(EK_LE, CH('a'), V("C")), makeexpr_rel(EK_LE, V("C"), CH('y'))); },
         "('a' <= C) && (C <= 'y')"},
        {"c < 'a' or c > 'y'",
         [] { return makeexpr_or(makeexpr_rel(EK_LT, V("C"), CH('a')), makeexpr_rel(EK_GT, V("C"), CH('y'))); },
         "(C < 'a') || (C > 'y')"},
        {"c < 'a' or c >= #128",
         [] { return makeexpr_or(makeexpr_rel(EK_LT, V("C"), CH('a')), makeexpr_rel(EK_GE, V("C"), CH(128))); },
         "([UC]C < 'a') || (C < 0)"},
        // An end past 127, or two different chars, keep the unsigned reads.
        {"c in 'a'..#200", [] { return makeexpr_range(V("C"), CH('a'), CH(200), 1); },
         "([UC]C >= 'a') && ([UC]C <= chr(200))"},
        {"c < 'a' or c > #200",
         [] { return makeexpr_or(makeexpr_rel(EK_LT, V("C"), CH('a')), makeexpr_rel(EK_GT, V("C"), CH(200))); },
         "([UC]C < 'a') || ([UC]C > chr(200))"},
        {"c >= 'a' and c2 <= 'y'",
         [] { return makeexpr_and(makeexpr_rel(EK_GE, V("C"), CH('a')), makeexpr_rel(EK_LE, V("C2"), CH('y'))); },
         "([UC]C >= 'a') && ([UC]C2 <= 'y')"},
    });
    signedchars = 0;
    checkcases({
        {"c > c2 unsigned", [] { return makeexpr_rel(EK_GT, V("C"), V("C2")); }, "C > C2"},
        {"ord(c) unsigned", [] { return makeexpr_ord(V("C")); }, "C"},
    });
    signedchars = 1;
    highcharbits = 2;
    checkcases({
        {"c >= 128 by mask", [] { return makeexpr_rel(EK_GE, V("C"), CH(128)); },
         "(C & 128) != 0"},
        {"c < 200 by mask", [] { return makeexpr_rel(EK_LT, V("C"), CH(200)); },
         "(C & 255) < chr(200)"},
    });
}

// The C character-class routines take an unsigned char value (or EOF): a
// char that may be signed is negative above 127 and must be converted.
TEST(Arith, CharacterClassArgumentsAreUnsignedChars) {
    ExprContext ctx([] { useisspace = 1; });
    ctx.var("UC", tp_uchar);
    checkcases({
        {"unsigned char needs no cast", [] { return makeexpr_range(V("UC"), CH('0'), CH('9'), 1); },
         "isdigit(UC) != 0"},
        {"c = ' '", [] { return makeexpr_rel(EK_EQ, V("C"), CH(' ')); }, "isspace([UC]C) != 0"},
        {"c <> ' '", [] { return makeexpr_rel(EK_NE, V("C"), CH(' ')); }, "isspace([UC]C) == 0"},
        {"a literal below 128 stays", [] { return ctype_arg(CH('q')); }, "'q'"},
        {"a literal above 127", [] { return ctype_arg(CH(233)); }, "[UC]chr(233)"},
        {"an integer is left alone", [] { return ctype_arg(V("I")); }, "I"},
    });
}

TEST(Arith, CharacterClassArgumentsOfUnsignedChars) {
    ExprContext ctx([] { signedchars = 0; });
    checkcases({
        {"char known unsigned", [] { return makeexpr_range(V("C"), CH('a'), CH('z'), 1); },
         "islower(C) != 0"},
    });
}

TEST(Arith, Logic) {
    ExprContext ctx;
    checkcases({
        {"not (a < b)", [] { return makeexpr_not(makeexpr_rel(EK_LT, V("I"), V("J"))); },
         "I >= J"},
        {"not (p and not q)",
         [] { return makeexpr_not(makeexpr_and(V("B"), makeexpr_not(V("B2")))); }, "(!B) || B2"},
        {"not (p and q)", [] { return makeexpr_not(makeexpr_and(V("B"), V("B2"))); },
         "!(B && B2)"},
        {"not not p", [] { return makeexpr_not(makeexpr_not(V("B"))); }, "B"},
        {"not true", [] { return makeexpr_not(BOOL(1)); }, "false"},
        {"(x >= 0) and (x < n)",
         [] {
             return makeexpr_and(makeexpr_rel(EK_GE, V("I"), L(0)),
                                 makeexpr_rel(EK_LT, V("I"), V("N")));
         },
         "(UL)I < (UI)N"},
        {"(x >= 0) and (x < j): j may be negative",
         [] {
             return makeexpr_and(makeexpr_rel(EK_GE, V("I"), L(0)),
                                 makeexpr_rel(EK_LT, V("I"), V("J")));
         },
         "(I >= 0) && (I < J)"},
        {"b and (x >= 0) and (x <= 9)",
         [] {
             return makeexpr_and(makeexpr_and(V("B"), makeexpr_rel(EK_GE, V("I"), L(0))),
                                 makeexpr_rel(EK_LE, V("I"), L(9)));
         },
         "B && ((UL)I <= 9)"},
        {"(x < 0) or (x > 9)",
         [] {
             return makeexpr_or(makeexpr_rel(EK_LT, V("I"), L(0)),
                                makeexpr_rel(EK_GT, V("I"), L(9)));
         },
         "(UL)I > 9"},
        {"islower", [] { return makeexpr_range(V("C"), CH('a'), CH('z'), 1); }, "islower([UC]C) != 0"},
        {"upper bound exclusive",
         [] { return makeexpr_range(V("C"), CH('a'), CH('z'), 0); }, "(C >= 'a') && (C < 'z')"},
        {"islower or isupper",
         [] {
             return makeexpr_or(makeexpr_range(V("C"), CH('a'), CH('z'), 1),
                                makeexpr_range(V("C"), CH('A'), CH('Z'), 1));
         },
         "isalpha([UC]C) != 0"},
        {"isdigit or (islower or isupper)",
         [] {
             return makeexpr_or(makeexpr_range(V("C"), CH('0'), CH('9'), 1),
                                makeexpr_or(makeexpr_range(V("C"), CH('a'), CH('z'), 1),
                                            makeexpr_range(V("C"), CH('A'), CH('Z'), 1)));
         },
         "isalnum([UC]C) != 0"},
        {"classes of different operands stay apart",
         [] {
             return makeexpr_or(makeexpr_range(V("C"), CH('a'), CH('z'), 1),
                                makeexpr_range(V("C2"), CH('A'), CH('Z'), 1));
         },
         "(islower([UC]C) != 0) || (isupper([UC]C2) != 0)"},
        {"isalpha or isdigit",
         [] {
             return makeexpr_or(makeexpr_or(makeexpr_range(V("C"), CH('a'), CH('z'), 1),
                                            makeexpr_range(V("C"), CH('A'), CH('Z'), 1)),
                                makeexpr_range(V("C"), CH('0'), CH('9'), 1));
         },
         "isalnum([UC]C) != 0"},
        {"(f() >= 0) and (f() < 9) calls f twice",
         [] {
             return makeexpr_and(makeexpr_rel(EK_GE, FN(), L(0)), makeexpr_rel(EK_LT, FN(), L(9)));
         },
         "(FN() >= 0) && (FN() < 9)"},
        {"range lo = hi", [] { return makeexpr_range(V("I"), L(5), L(5), 1); }, "I == 5"},
        {"range", [] { return makeexpr_range(V("I"), L(1), L(10), 1); },
         "(I >= 1) && (I <= 10)"},
        {"true and b", [] { return makeexpr_and(BOOL(1), V("B")); }, "B"},
        {"false and f() > 0",
         [] { return makeexpr_and(BOOL(0), makeexpr_rel(EK_GT, FN(), L(0))); }, "false"},
        {"f() > 0 and false keeps the call",
         [] { return makeexpr_and(makeexpr_rel(EK_GT, FN(), L(0)), BOOL(0)); },
         "(FN() > 0) && false"},
        {"b and true", [] { return makeexpr_and(V("B"), BOOL(1)); }, "B"},
        {"b or true", [] { return makeexpr_or(V("B"), BOOL(1)); }, "true"},
        {"false or b", [] { return makeexpr_or(BOOL(0), V("B")); }, "B"},
        {"cond on a constant",
         [] { return makeexpr_cond(makeexpr_rel(EK_LT, L(1), L(2)), V("I"), V("J")); }, "I"},
        {"cond", [] { return makeexpr_cond(V("B"), V("I"), V("J")); }, "B ? I : J"},
    });
}

TEST(Arith, RangeOfACallComputesItOnce) {
    ExprContext ctx([] { copystr(name_TEMP, OPTSTRSIZE, "TEMP%s"); });
    Expr *e = makeexpr_range(FN(), L(1), L(9), 1);
    ASSERT_EQ(e->kind, EK_COMMA) << show(e);
    ASSERT_EQ(e->args[0]->kind, EK_ASSIGN);
    Expr *tmp = e->args[0]->args[0];
    EXPECT_EQ(show(e->args[0]->args[1]), "FN()");
    Expr *test = e->args[1];
    EXPECT_EQ(test->kind, EK_AND) << show(e);
    EXPECT_TRUE(exprsame(test->args[0]->args[0], tmp, 1)) << show(e);
    EXPECT_TRUE(exprsame(test->args[1]->args[0], tmp, 1)) << show(e);
    freeexpr(e);
}

TEST(Arith, DebugTracesShowArgumentsAndResults) {
    ExprContext ctx;
    char *buf = nullptr;
    size_t len = 0;
    outf = open_memstream(&buf, &len);
    debug = 3;
    Expr *e = makeexpr_plus(makeexpr_plus(V("I"), L(1)), L(2));
    debug = 0;
    fclose(outf);
    outf = stdout;
    std::string text(buf, len);
    free(buf);
    EXPECT_NE(text.find("makeexpr_plus(PLUS:L(VAR:L[\"I\"], CONST:L[i=1]), CONST:L[i=2])"),
              std::string::npos) << text;
    EXPECT_NE(text.find("makeexpr_plus returns PLUS:L(VAR:L[\"I\"], CONST:L[i=3])"),
              std::string::npos) << text;
    freeexpr(e);
}

TEST(Arith, SignsAndCosts) {
    ExprContext ctx;
    struct Row { const char *what; Expr *e; int signs; };
    Row rows[] = {
        {"literal -3", L(-3), 1},
        {"0..100", V("N"), 6},
        {"integer", V("I"), 7},
        {"-n", makeexpr_neg(V("N")), 3},
        {"n * 2", makeexpr_times(V("N"), L(2)), 6},
        {"n * -2", makeexpr_times(V("N"), L(-2)), 3},
        {"n * i", makeexpr_times(V("N"), V("I")), 7},
        {"n + 1", makeexpr_plus(V("N"), L(1)), 6},
        {"n - 1", makeexpr_minus(V("N"), L(1)), 7},
        {"n div 2", makeexpr_div(V("N"), L(2)), 6},
        {"i < j", makeexpr_rel(EK_LT, V("I"), V("J")), 6},
        {"real -1.5", makeexpr_real("-1.5"), 1},
    };
    for (Row &r : rows) {
        EXPECT_EQ(possiblesigns(r.e), r.signs) << r.what << ": " << show(r.e);
        freeexpr(r.e);
    }
    EXPECT_EQ(negsigns(1), 4);
    EXPECT_EQ(negsigns(6), 3);
    EXPECT_EQ(gcd(-12, 18), 6);
    EXPECT_EQ(gcd(0, 0), 0);
}

TEST(Arith, DistributeAndResimplify) {
    ExprContext ctx;
    Expr *e = makeexpr_plus(makeexpr_times(V("I"), V("J")), makeexpr_times(V("I"), V("N")));
    e = distribute_plus(e);
    EXPECT_EQ(show(e), "(J + N) * I");
    freeexpr(e);
    e = makeexpr_minus(makeexpr_times(V("I"), V("J")), V("I"));
    e = distribute_plus(e);
    EXPECT_EQ(show(e), "(J + -1) * I");
    freeexpr(e);

    Expr *sum = makeexpr_plus(V("I"), V("J"));
    sum->args[1] = (freeexpr(sum->args[1]), L(4));
    sum->args[0] = (freeexpr(sum->args[0]), L(3));
    sum = resimplify(sum);
    EXPECT_EQ(show(sum), "7");
    freeexpr(sum);
}

}  // namespace
}  // namespace xlt
