// Expression lowering, seen through the C it leaves for the writer:
// pruned conditions, implicit comparisons with zero, nil checks, cleaned
// sequences, set-building chains and library-call rewrites.

#include "pexpr_fixture.h"

namespace xlt {
namespace {

// Trees are built by hand, lowered by fixexpr and compared as the C text that cc writes. The
// context passed to low decides the form: the tests use 1 for statements, 2 for conditions and 0
// where the value is used. SetUp makes the variables that the tests share, and low consumes its
// tree, so a tree needed twice is built afresh, often by a small lambda.
class FixexprTest : public WriterTest {
protected:
    // The base SetUp must run first, because var adds its variables to the context created there.
    void SetUp() override {
        WriterTest::SetUp();
        x = var("x", tp_boolean);
        i = var("i");
        s = var("s", makesettype(tp_char));
        ch = var("ch", tp_char);
        buf = var("buf", tp_str255);
        t = var("t", tp_str255);
        p = var("p", makepointertype(tp_integer));
        tmp = var("TEMP1", makesettype(tp_char));
        // The set tests expect constructors built in TEMP1 to be rebuilt in the destination, so it
        // is marked as a temporary.
        tmp->istemporary = 1;
    }
    static Expr *boolean(int v) { return makeexpr_val(Value{tp_boolean, v, nullptr}); }
    // The name is copied but the argument nodes are stored as given, so each must be a fresh node
    // that no other tree holds.
    static Expr *call(const char *name, std::initializer_list<Expr *> args,
                      Type *type = nullptr) {
        Expr *e = makeexpr(EK_BICALL, static_cast<int>(args.size()));
        e->val.type = type ? type : tp_integer;
        e->val.s = stralloc(name);
        int k = 0;
        for (Expr *a : args)
            e->args[k++] = a;
        return e;
    }
    // Statements are written at level 0 and everything else at level 2, which is why a comma
    // expression appears bare in context 1 but in parentheses in context 0.
    std::string low(Expr *e, int context) { return cc(fixexpr(e, context), context == 1 ? 0 : 2); }
    Meaning *x, *i, *s, *ch, *buf, *t, *p, *tmp;
};

TEST_F(FixexprTest, ConditionsArePruned) {
    // This is (x and true) or false: the inner node reduces to x, and then the outer one does too.
    Expr *e = bin(EK_OR, bin(EK_AND, v(x), boolean(1), tp_boolean), boolean(0), tp_boolean);
    EXPECT_EQ(low(e, 2), "x");
    EXPECT_EQ(low(bin(EK_AND, v(x), boolean(0), tp_boolean), 2), "0");
    // A call before the absorbing literal is still made in C.
    Expr *effect = bin(EK_OR, call("f", {}, tp_boolean), boolean(1), tp_boolean);
    EXPECT_EQ(low(effect, 2), "f() || 1");
    EXPECT_EQ(low(cond(boolean(1), v(i), num(2)), 0), "i");
    EXPECT_EQ(low(un(EK_NOT, un(EK_NOT, v(x), tp_boolean), tp_boolean), 2), "x");
}

TEST_F(FixexprTest, ComparisonsWithZeroByImplicitZero) {
    auto strcmpeq = [&] {
        return bin(EK_EQ, call("strcmp", {v(buf), v(t)}), num(0), tp_boolean);
    };
    EXPECT_EQ(low(strcmpeq(), 2), "!strcmp(buf, t)");
    EXPECT_EQ(low(strcmpeq(), 0), "strcmp(buf, t) == 0");
    // With implicitzero as the fixture leaves it, a plain integer keeps its == 0 even in a
    // condition, while strcmp is shortened.
    EXPECT_EQ(low(bin(EK_EQ, v(i), num(0), tp_boolean), 2), "i == 0");
    EXPECT_EQ(low(bin(EK_NE, call("strcmp", {v(buf), v(t)}), num(0), tp_boolean), 2),
              "strcmp(buf, t)");
    implicitzero = 1;
    EXPECT_EQ(low(bin(EK_EQ, v(i), num(0), tp_boolean), 2), "!i");
    EXPECT_EQ(low(bin(EK_NE, v(i), num(0), tp_boolean), 2), "i");
}

TEST_F(FixexprTest, NilChecksAndSequences) {
    // Without a second argument the pointer is written twice, once in the test and once as the
    // result.
    Expr *chk = makeexpr_un(EK_CHECKNIL, p->type, v(p));
    std::string text = low(makeexpr_un(EK_HAT, tp_integer, chk), 0);
    EXPECT_EQ(text.substr(0, 16), "*(p != NULL ? p ");
    EXPECT_NE(text.find("P_nilcheck())"), std::string::npos) << text;
    Meaning *pt = var("ptmp", p->type);
    // The second argument is a temporary that receives the pointer, so p is evaluated just once.
    Expr *withtmp = makeexpr_bin(EK_CHECKNIL, p->type, v(p), v(pt));
    EXPECT_EQ(low(withtmp, 0).substr(0, 29), "(ptmp = p) != NULL ? ptmp : (");
    Expr *seq = makeexpr(EK_COMMA, 3);
    seq->val.type = tp_integer;
    // The literal 1 has no effect and is dropped; f(i) stays for its effect, and the last operand
    // stays as the value.
    seq->args[0] = num(1);
    seq->args[1] = call("f", {v(i)});
    seq->args[2] = v(i);
    EXPECT_EQ(low(seq, 0), "(f(i), i)");
    Expr *nested = bin(EK_COMMA, bin(EK_COMMA, call("f", {}), call("g", {})), call("h", {}));
    EXPECT_EQ(low(nested, 1), "f(), g(), h()");
}

TEST_F(FixexprTest, SetBuildingBecomesCallsOnTheSet) {
    // This is the set [ch] as a constructor: TEMP1 is made empty, then ch is added.
    auto single = [&] {
        return call("P_setadd", {call("P_setexpand", {v(tmp), num(0)}), v(ch)});
    };
    // The first argument is the destination and the next two are the operands, so this is s := s +
    // [ch], which can update s in place.
    EXPECT_EQ(low(call("P_setunion", {v(s), v(s), single()}), 1), "P_setadd(s, ch)");
    EXPECT_EQ(low(call("P_setdiff", {v(s), v(s), single()}), 1), "P_setrem(s, ch)");
    // The destination may carry its storage type rather than the set type.
    Expr *dst = v(s);
    dst->val.type = makepointertype(tp_integer);
    EXPECT_EQ(low(call("P_setunion", {dst, v(s), single()}), 1), "P_setadd(s, ch)");
    EXPECT_EQ(low(call("P_setunion", {v(s), v(s), call("P_setexpand", {v(tmp), num(0)})}), 1),
              "s");
    // s := t + [ch] needs the temporary: the union stays.
    Meaning *u = var("u", s->type);
    EXPECT_EQ(low(call("P_setunion", {v(s), v(u), single()}), 1),
              "P_setunion(s, u, P_setadd(P_setexpand(TEMP1, 0), ch))");
    // The inner call must come first in the sequence, so 1 is added before 2.
    Expr *chain = call("P_setadd", {call("P_setadd", {v(s), num(1)}), num(2)});
    EXPECT_EQ(low(chain, 1), "P_setadd(s, 1), P_setadd(s, 2)");
    // s := [ch, 1..2] and s := [] are built in s itself, not copied from a
    // temporary; a constructor that mentions s still needs the temporary.
    auto copy = [&](Expr *src) { return call("P_setcopy", {v(s), src}); };
    EXPECT_EQ(low(copy(call("P_setaddrange", {single(), num(1), num(2)})), 1),
              "*s = 0, P_setadd(s, ch), P_setaddrange(s, 1, 2)");
    EXPECT_EQ(low(copy(call("P_setexpand", {v(tmp), num(0)})), 1), "*s = 0");
    // Starting with *s = 0 here would destroy the value of s before the constructor reads it.
    EXPECT_EQ(low(copy(call("P_setadd", {call("P_setexpand", {v(tmp), num(0)}), v(s)})), 1),
              "P_setcopy(s, P_setadd(P_setexpand(TEMP1, 0), s))");
}

TEST_F(FixexprTest, LibraryCallsTakeTheirFinalForm) {
    Expr *sp = call("sprintf", {v(buf), makeexpr_string("%s"), v(t)});
    EXPECT_EQ(low(sp, 1), "strcpy(buf, t)");
    // The inner copy has to run first, since it fills the t that the outer one reads.
    Expr *nested = call("strcpy", {v(buf), call("strcpy", {v(t), makeexpr_string("x")})});
    EXPECT_EQ(low(nested, 1), "strcpy(t, \"x\"), strcpy(buf, t)");
    // With this at 0 the result of sprintf is not used as the string, so a comma expression
    // supplies buf as the value.
    sprintf_value = 0;
    Expr *val = call("sprintf", {v(buf), makeexpr_string("%d"), v(i)});
    EXPECT_EQ(low(val, 0), "(sprintf(buf, \"%d\", i), buf)");
    copystr(memcpyname, OPTSTRSIZE, "bcopy");
    Expr *mc = call("memcpy", {v(buf), v(t), num(10)});
    // bcopy takes the source before the destination, so the first two arguments change places.
    EXPECT_EQ(low(mc, 1), "bcopy(t, buf, 10)");
    EXPECT_EQ(low(call("P_setexpand", {v(s), num(0)}), 1), "*s = 0");
    Expr *io = call("~~SETIO", {v(x), num(3)});
    EXPECT_EQ(low(io, 0), "x ? 0 : P_escio(3)");
}

TEST_F(FixexprTest, SmallBooleanArraysUseBitOperations) {
    Type *arr = maketype(TK_SMALLARRAY);
    arr->basetype = tp_unsigned;
    arr->indextype = tp_integer;
    // Boolean elements take one bit each, so element i is reached with the mask 1L << i and no
    // helper call is needed.
    arr->smax = makeexpr_type(tp_boolean);
    Meaning *a = var("bits", arr);
    EXPECT_EQ(low(call("*P_getbits_%s", {v(a), v(i), num(0)}), 0), "(bits & 1L << i) != 0");
    EXPECT_EQ(low(call("*P_clrbits_%s", {v(a), v(i), num(0)}), 1), "bits &= ~(1L << i)");
    Type *big = maketype(TK_ARRAY);
    big->basetype = tp_ubyte;
    big->indextype = tp_integer;
    big->smax = makeexpr_type(tp_integer);
    Meaning *b = var("packed", big);
    // A larger array keeps the helper call; its name is completed with UB for the tp_ubyte base
    // type, and the leading * is not written.
    EXPECT_EQ(low(call("*P_getbits_%s", {v(b), v(i), num(1), num(3)}), 0),
              "P_getbits_UB(packed, i, 1, 3)");
}

}  // namespace
}  // namespace xlt
