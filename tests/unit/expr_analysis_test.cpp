// Analyses: side effects, dependencies, occurrences, cost, constant-ness
// and the constant evaluator.

#include <gtest/gtest.h>

#include "expr_support.h"

namespace xlt {
namespace {

Expr *lit(long n) { return makeexpr_long(n); }
Expr *bin(ExprKind k, Expr *a, Expr *b) { return makeexpr_bin(k, tp_integer, a, b); }
Expr *un(ExprKind k, Expr *a) { return makeexpr_un(k, tp_integer, a); }
Expr *boolean(int b) { return makeexpr_val(Value{tp_boolean, b, nullptr}); }

TEST(Analysis, EvalEveryOperator) {
    ExprWorld w;
    w.var("x", tp_integer);
    struct Case {
        Expr *e;
        bool constant;
        long value;
    } cases[] = {
        {bin(EK_PLUS, lit(2), bin(EK_TIMES, lit(3), lit(4))), true, 14},
        {bin(EK_PLUS, w.v("x"), lit(1)), false, 0},
        {bin(EK_PLUS, lit(0x7fffffff), lit(1)), true, -2147483647L - 1},   // 32-bit wrap
        {bin(EK_TIMES, lit(65536), lit(65536)), true, 0},
        {un(EK_NEG, lit(5)), true, -5},
        {un(EK_BNOT, lit(0)), true, -1},
        {bin(EK_DIV, lit(-7), lit(2)), true, -3},          // truncating, as C
        {bin(EK_MOD, lit(-7), lit(2)), true, -1},
        {bin(EK_DIV, lit(7), lit(0)), false, 0},          // not folded
        {bin(EK_MOD, lit(7), lit(0)), false, 0},
        {bin(EK_DIV, lit(-2147483647L - 1), lit(-1)), true, -2147483647L - 1},
        {bin(EK_BAND, lit(12), lit(10)), true, 8},
        {bin(EK_BOR, lit(12), lit(10)), true, 14},
        {bin(EK_BXOR, lit(12), lit(10)), true, 6},
        {bin(EK_LSH, lit(1), lit(33)), true, 2},           // counts modulo 32
        {bin(EK_RSH, lit(-8), lit(1)), true, -4},
        {bin(EK_RSH, lit(256), lit(4)), true, 16},
        {bin(EK_EQ, lit(3), lit(3)), true, 1},
        {bin(EK_NE, lit(3), lit(3)), true, 0},
        {bin(EK_LT, lit(2), lit(3)), true, 1},
        {bin(EK_GT, lit(2), lit(3)), true, 0},
        {bin(EK_LE, lit(3), lit(3)), true, 1},
        {bin(EK_GE, lit(2), lit(3)), true, 0},
        {bin(EK_LT, lit(2), w.v("x")), false, 0},           // one side not constant
        {bin(EK_OR, boolean(1), makeexpr_bicall_1("f", tp_boolean, w.v("x"))), true, 1},
        {bin(EK_AND, boolean(0), w.v("x")), true, 0},
        {bin(EK_AND, boolean(1), w.v("x")), false, 0},
        {bin(EK_OR, w.v("x"), boolean(1)), false, 0},       // stops at x
        {un(EK_NOT, boolean(0)), true, 1},
        {bin(EK_COMMA, w.v("x"), lit(9)), true, 9},
        {makeexpr_un(EK_SIZEOF, tp_integer, makeexpr_type(tp_char)), true, 1},
        {un(EK_HAT, w.v("x")), false, 0},
    };
    for (const Case &c : cases) {
        Value v = eval_expr(c.e);
        EXPECT_EQ(v.type != nullptr, c.constant) << cform(c.e);
        if (c.constant && v.type) {
            EXPECT_EQ(v.i, c.value) << cform(c.e);
        }
        free_value(&v);
        freeexpr(c.e);
    }
    Expr *sum = bin(EK_PLUS, lit(2), lit(3));
    EXPECT_EQ(eval_expr(sum).type, tp_integer);
    freeexpr(sum);
}

TEST(Analysis, EvalRealsConstantsAndPascalSizes) {
    ExprWorld w([] { sizeof_pointer = 64; });
    Expr *e = makeexpr_un(EK_NEG, tp_real, makeexpr_real("1.5"));
    Value v = eval_expr(e);
    EXPECT_STREQ(v.s, "-1.5");
    free_value(&v);
    freeexpr(e);
    e = makeexpr_un(EK_NEG, tp_real, makeexpr_real("-2.0E3"));
    v = eval_expr(e);
    EXPECT_STREQ(v.s, "2.0E3");
    free_value(&v);
    freeexpr(e);
    e = makeexpr_un(EK_NEG, tp_real, makeexpr_real("0.0"));
    v = eval_expr(e);
    EXPECT_STREQ(v.s, "0.0");
    free_value(&v);
    freeexpr(e);

    // A named constant folds only with FOLDCONSTANTS, maxint always.
    Meaning *k = w.var("k", tp_integer, MK_CONST);
    k->val = Value{tp_integer, 7, nullptr};
    e = bin(EK_PLUS, makeexpr_var(k), lit(1));
    foldconsts = 0;
    v = eval_expr(e);
    EXPECT_EQ(v.type, nullptr);
    v = eval_expr_consts(e);
    EXPECT_EQ(v.i, 8);
    EXPECT_EQ(foldconsts, 0);
    freeexpr(e);
    e = makeexpr_var(mp_maxint);
    v = eval_expr(e);
    EXPECT_EQ(v.i, mp_maxint->val.i);
    freeexpr(e);

    // sizeof a pointer: the C size, or 4 in Pascal terms.
    e = makeexpr_un(EK_SIZEOF, tp_integer, makeexpr_type(makepointertype(tp_char)));
    EXPECT_EQ(eval_expr(e).i, 8);
    EXPECT_EQ(eval_expr_pasc(e).i, 4);
    freeexpr(e);
}

TEST(Analysis, SideEffectsAndDependencies) {
    ExprWorld w;
    w.var("i", tp_integer);
    w.var("s", tp_str255);
    w.var("p", makepointertype(tp_integer));
    Expr *assign = makeexpr_bin(EK_ASSIGN, tp_integer, w.v("i"), lit(1));
    EXPECT_FALSE(nosideeffects(assign, 0));
    Expr *len = makeexpr_bicall_1("strlen", tp_int, w.v("s"));
    EXPECT_TRUE(nosideeffects(len, 0));
    EXPECT_TRUE(nosideeffects(len, 1));     // strlen is configured pure
    Expr *other = makeexpr_bicall_1("mystery", tp_int, w.v("s"));
    EXPECT_FALSE(nosideeffects(other, 1));
    Expr *inc = makeexpr_un(EK_POSTINC, tp_integer, w.v("i"));
    Expr *nested = bin(EK_PLUS, lit(1), inc);
    EXPECT_FALSE(nosideeffects(nested, 0));

    Expr *deref = makeexpr_hat(w.v("p"), 0);
    EXPECT_FALSE(nodependencies(deref, 0));
    Expr *plain = bin(EK_PLUS, w.v("i"), lit(1));
    EXPECT_TRUE(nodependencies(plain, 0));
    EXPECT_FALSE(nodependencies(plain, 1));
    // Storing into i changes i + 1 but not a literal; storing through a
    // pointer may change anything read through a pointer.
    Expr *target = w.v("i");
    EXPECT_TRUE(exprdepends(plain, target));
    Expr *three = lit(3);
    EXPECT_FALSE(exprdepends(three, target));
    EXPECT_TRUE(exprdepends(deref, deref));
    Expr *twice = bin(EK_PLUS, w.v("i"), w.v("i"));
    EXPECT_EQ(exproccurs(twice, target), 2);
    for (Expr *e : {assign, len, other, nested, deref, plain, target, three, twice})
        freeexpr(e);
}

// Arguments that C may evaluate in any order: at most one with side
// effects, and none of the others reading what it may change.
TEST(Analysis, OrderFreeArguments) {
    ExprWorld w;
    w.var("i", tp_integer);
    w.var("s", tp_str255);
    auto call = [&] { return makeexpr_bicall_1("mystery", tp_int, w.v("s")); };
    auto assign = [&] { return makeexpr_bin(EK_ASSIGN, tp_integer, w.v("i"), lit(1)); };
    struct Case {
        std::vector<Expr *> args;
        bool free;
    } cases[] = {
        {{lit(1), w.v("i"), bin(EK_PLUS, w.v("i"), lit(2))}, true},
        {{call(), lit(2)}, true},
        {{lit(2), call()}, true},
        {{call(), call()}, false},
        {{w.v("i"), call()}, false},     // the call may change the global i
        {{assign(), w.v("i")}, false},
        {{assign(), lit(3)}, true},
        {{assign(), makeexpr_un(EK_POSTINC, tp_integer, w.v("i"))}, false},
    };
    for (Case &k : cases) {
        EXPECT_EQ(orderfree(k.args.data(), static_cast<int>(k.args.size())) != 0, k.free)
            << &k - cases;
        for (Expr *e : k.args)
            freeexpr(e);
    }
}

TEST(Analysis, SingleVarAndSpeed) {
    ExprWorld w;
    Meaning *a = w.var("a", w.array(w.subrange(tp_integer, 0, 9), tp_integer));
    w.var("i", tp_integer);
    Expr *e = makeexpr_index(w.v("a"), w.v("i"), nullptr);
    EXPECT_EQ(singlevar(e), a);
    EXPECT_EQ(exprspeed(e), 4);            // two operands at 2 + 1, less one unit
    Expr *call = makeexpr_bicall_0("f", tp_integer);
    EXPECT_EQ(singlevar(call), nullptr);
    EXPECT_EQ(exprspeed(call), 1000);
    Expr *macarg = makeexpr(EK_MACARG, 0);
    EXPECT_NE(singlevar(macarg), nullptr);
    Expr *four = lit(4);
    EXPECT_EQ(exprspeed(four), 0);
    for (Expr *x : {e, call, macarg, four})
        freeexpr(x);
}

TEST(Analysis, BoundsOfNamedConstants) {
    // A bound written with a named constant is known whatever FOLDCONSTANTS.
    ExprWorld w([] { foldconsts = 0; });
    Meaning *n = w.var("n", tp_integer, MK_CONST);
    n->val = Value{tp_integer, 10, nullptr};
    Type *tp = makesubrangetype(tp_integer, makeexpr_long(1),
                                makeexpr_minus(makeexpr_var(n), makeexpr_long(1)));
    long lo, hi;
    ASSERT_TRUE(ord_range(tp, &lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 9);
}

TEST(Analysis, ConstantExpressions) {
    ExprWorld w;
    w.var("x", tp_integer);
    struct Case {
        Expr *e;
        int constant;
    } cases[] = {
        {makeexpr_addr(w.v("x")), 1},
        {makeexpr_un(EK_SIZEOF, tp_integer, w.v("x")), 1},
        {bin(EK_PLUS, lit(1), lit(2)), 1},
        {bin(EK_PLUS, w.v("x"), lit(2)), 0},
        {makeexpr_bicall_1("abs", tp_integer, lit(-3)), 1},
        {makeexpr_bicall_1("rand", tp_integer, lit(3)), 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(expr_is_const(c.e), c.constant) << cform(c.e);
        freeexpr(c.e);
    }
}

}  // namespace
}  // namespace xlt
