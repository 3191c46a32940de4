// The C expression writer: precedence and parentheses, subtraction and
// sign placement, compound assignments and increments, casts, literals,
// calls, field paths, frame-record accesses and break markers.

#include "pexpr_fixture.h"

namespace xlt {
namespace {

// Builds small expression trees by hand, has the C expression writer turn them into text through
// cc() or marked(), and compares that text exactly. SetUp declares the same set of variables for
// each test, and v() wraps one of them as a tree leaf. The larger groups are tables of Case rows
// run in a loop; the others check one tree at a time. Writer options such as postincrement,
// extraparens and breakparens are plain globals, so a test sets them just before the trees they
// should affect.
class WrexprTest : public WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        // declare() reads tp_real and tp_integer and adds symbols, so it runs after the base
        // fixture's set-up.
        declare();
    }
    void declare() {
        a = var("a"), b = var("b"), c = var("c"), d = var("d"), x = var("x"), y = var("y");
        r = var("r", tp_real);
        p = var("p", makepointertype(tp_integer));
    }
    Meaning *a, *b, *c, *d, *x, *y, *r, *p;
};

struct Case {
    // A function rather than a finished tree, so the nodes are built only when the loop reaches
    // the row.
    std::function<Expr *()> tree;
    // How tightly the surroundings bind: 0 is a whole expression, and a higher level forces
    // parentheses sooner. For example, -5 stays bare at 13 but becomes (-5) at 14.
    int level;
    const char *expected;
};

TEST_F(WrexprTest, PrecedenceAndParentheses) {
    // A, B and C are calls, so each use makes a new leaf and no node hangs in two places of a
    // tree.
    auto A = [&] { return v(a); };
    auto B = [&] { return v(b); };
    auto C = [&] { return v(c); };
    // Some parentheses keep the value: with 12, 2 and 3, a / (b * c) is 2 but a / b * c is 18.
    // Others, as in a | (b & c), are only for the reader, since C groups it that way anyway. The
    // spaces in "- -5", "a / *p" and "a & &b" matter too: without them C would read a decrement,
    // the start of a comment and a logical and.
    Case cases[] = {
        {[&] { return bin(EK_TIMES, bin(EK_PLUS, A(), B()), C()); }, 0, "(a + b) * c"},
        {[&] { return bin(EK_PLUS, A(), bin(EK_TIMES, B(), C())); }, 0, "a + b * c"},
        {[&] { return bin(EK_DIV, A(), bin(EK_TIMES, B(), C())); }, 0, "a / (b * c)"},
        {[&] { return bin(EK_DIV, bin(EK_TIMES, A(), B()), C()); }, 0, "a * b / c"},
        {[&] { return bin(EK_MOD, A(), bin(EK_MOD, B(), C())); }, 0, "a % (b % c)"},
        {[&] { return bin(EK_EQ, A(), bin(EK_EQ, B(), C())); }, 0, "a == (b == c)"},
        {[&] { return bin(EK_LT, bin(EK_LSH, A(), B()), C()); }, 0, "a << b < c"},
        {[&] { return bin(EK_PLUS, A(), bin(EK_LSH, B(), C())); }, 0, "a + (b << c)"},
        {[&] { return bin(EK_LSH, A(), bin(EK_PLUS, B(), C())); }, 0, "a << (b + c)"},
        {[&] { return bin(EK_BAND, A(), bin(EK_LSH, B(), C())); }, 0, "a & b << c"},
        {[&] { return bin(EK_BOR, A(), bin(EK_BAND, B(), C())); }, 0, "a | (b & c)"},
        {[&] { return bin(EK_BAND, A(), bin(EK_EQ, B(), C())); }, 0, "a & (b == c)"},
        {[&] { return bin(EK_EQ, bin(EK_LT, A(), B()), C()); }, 0, "(a < b) == c"},
        {[&] { return bin(EK_AND, bin(EK_OR, A(), B()), C()); }, 0, "(a || b) && c"},
        {[&] { return bin(EK_OR, A(), bin(EK_AND, B(), C())); }, 0, "a || (b && c)"},
        {[&] { return bin(EK_BAND, bin(EK_BOR, A(), B()), C()); }, 0, "(a | b) & c"},
        {[&] { return bin(EK_BXOR, A(), bin(EK_BAND, B(), C())); }, 0, "a ^ (b & c)"},
        {[&] { return un(EK_NEG, bin(EK_TIMES, A(), B())); }, 0, "-a * b"},
        {[&] { return un(EK_NEG, bin(EK_PLUS, A(), B())); }, 0, "-(a + b)"},
        {[&] { return un(EK_NOT, bin(EK_AND, A(), B())); }, 0, "!(a && b)"},
        {[&] { return un(EK_BNOT, bin(EK_BAND, A(), B())); }, 0, "~(a & b)"},
        {[&] { return bin(EK_PLUS, A(), B()); }, 13, "(a + b)"},
        {[&] { return cond(A(), B(), C()); }, 0, "a ? b : c"},
        {[&] {
             // A conditional in the last arm needs no parentheses, because ?: groups from the
             // right.
             return cond(A(), B(), cond(C(), v(d), v(x)));
         }, 0, "a ? b : c ? d : x"},
        {[&] { return bin(EK_PLUS, cond(A(), B(), C()), num(1)); }, 0, "(a ? b : c) + 1"},
        {[&] { return un(EK_NEG, num(-5)); }, 0, "- -5"},
        {[&] { return bin(EK_DIV, A(), un(EK_HAT, v(p))); }, 0, "a / *p"},
        {[&] { return bin(EK_BAND, A(), un(EK_ADDR, B())); }, 0, "a & &b"},
        {[&] { return un(EK_NEG, un(EK_NEG, A())); }, 0, "- -a"},
        {[&] { return un(EK_HAT, bin(EK_PLUS, v(p), num(1))); }, 0, "*(p + 1)"},
        {[&] { return num(-5); }, 14, "(-5)"},
        {[&] { return num(-5); }, 13, "-5"},
    };
    for (auto &k : cases) {
        Expr *e = k.tree();
        EXPECT_EQ(cc(e, k.level), k.expected);
    }
}

TEST_F(WrexprTest, SumsAndProductsPlaceTheirSigns) {
    // A negated term turns the sum into a subtraction, and a leading one changes places with its
    // neighbour, so -a + b is written b - a. In a product the sign of a negative literal moves to
    // the first factor.
    Case cases[] = {
        {[&] { return bin(EK_PLUS, v(a), un(EK_NEG, v(b))); }, 0, "a - b"},
        {[&] { return bin(EK_PLUS, un(EK_NEG, v(a)), v(b)); }, 0, "b - a"},
        {[&] { return bin(EK_PLUS, v(a), num(-5)); }, 0, "a - 5"},
        {[&] {
             // With both terms negated there is no positive one to put first, so the leading sign
             // stays.
             Expr *e = bin(EK_PLUS, un(EK_NEG, v(a)), un(EK_NEG, v(b)));
             return e;
         }, 0, "-a - b"},
        {[&] { return bin(EK_TIMES, v(a), num(-2)); }, 0, "-a * 2"},
        {[&] {
             // The parentheses must survive: with 10, 3 and 2 the result is 5, while a - b + c
             // would give 9.
             return bin(EK_PLUS, v(a), un(EK_NEG, bin(EK_PLUS, v(b), v(c))));
         }, 0, "a - (b + c)"},
    };
    for (auto &k : cases)
        EXPECT_EQ(cc(k.tree(), k.level), k.expected);
}

TEST_F(WrexprTest, AssignmentsBecomeCompoundAndIncrements) {
    auto assign = [](Expr *t, Expr *s) { return makeexpr_bin(EK_ASSIGN, t->val.type, t, s); };
    // At level 0 the value is unused and x++ will do. At level 2 it is used, and an assignment
    // yields the new value, so ++x is required: from x = 4 it gives 5, where x++ would give 4.
    // Products and bitwise or also fold when the target is the right operand, but y - x and y / x
    // do not commute and stay plain assignments.
    Case cases[] = {
        {[&] { return assign(v(x), bin(EK_PLUS, v(x), num(1))); }, 0, "x++"},
        {[&] { return assign(v(x), bin(EK_PLUS, v(x), num(-1))); }, 0, "x--"},
        {[&] { return assign(v(x), bin(EK_PLUS, v(x), num(1))); }, 2, "++x"},
        {[&] { return assign(v(x), bin(EK_PLUS, v(x), num(1))); }, 14, "(++x)"},
        {[&] { return assign(v(x), bin(EK_TIMES, v(x), num(2))); }, 0, "x *= 2"},
        {[&] { return assign(v(x), bin(EK_TIMES, num(2), v(x))); }, 0, "x *= 2"},
        {[&] { return assign(v(x), bin(EK_PLUS, v(y), un(EK_NEG, v(x)))); }, 0, "x = y - x"},
        {[&] { return assign(v(x), bin(EK_PLUS, v(x), un(EK_NEG, v(y)))); }, 0, "x -= y"},
        {[&] { return assign(v(x), bin(EK_PLUS, v(x), num(5))); }, 0, "x += 5"},
        {[&] { return assign(v(x), bin(EK_DIV, v(x), v(y))); }, 0, "x /= y"},
        {[&] { return assign(v(x), bin(EK_DIV, v(y), v(x))); }, 0, "x = y / x"},
        {[&] { return assign(v(x), bin(EK_LSH, v(x), num(3))); }, 0, "x <<= 3"},
        {[&] { return assign(v(x), bin(EK_BOR, v(y), v(x))); }, 0, "x |= y"},
        {[&] {
             return assign(v(r), bin(EK_PLUS, v(r), makeexpr_real("2.0"), tp_real));
         }, 0, "r += 2.0"},
        {[&] {
             // Unlike the integer product 2 * x, a real sum with the target on the right is not
             // folded.
             return assign(v(r), bin(EK_PLUS, makeexpr_real("2.0"), v(r), tp_real));
         }, 0, "r = 2.0 + r"},
        {[&] { return assign(v(x), assign(v(y), v(a))); }, 0, "x = y = a"},
        {[&] { return bin(EK_PLUS, assign(v(x), v(y)), num(1)); }, 0, "(x = y) + 1"},
        {[&] { return un(EK_POSTINC, v(x)); }, 0, "x++"},
        {[&] { return un(EK_POSTDEC, v(x)); }, 2, "x--"},
        {[&] { return un(EK_POSTINC, v(x)); }, 15, "(x++)"},
    };
    for (auto &k : cases)
        EXPECT_EQ(cc(k.tree(), k.level), k.expected);
    // Set after the table, whose rows expect x++. With it off, both a folded assignment and an
    // explicit post-decrement take the prefix form when the value is unused.
    postincrement = 0;
    EXPECT_EQ(cc(assign(v(x), bin(EK_PLUS, v(x), num(1)))), "++x");
    EXPECT_EQ(cc(un(EK_POSTDEC, v(x))), "--x");
}

TEST_F(WrexprTest, ExtraParensMakeMixedOperatorsExplicit) {
    extraparens = 1;
    auto assign = [](Expr *t, Expr *s) { return makeexpr_bin(EK_ASSIGN, t->val.type, t, s); };
    EXPECT_EQ(cc(bin(EK_LT, v(a), bin(EK_PLUS, v(b), v(c)))), "a < b + c");
    // These parentheses are needed in any mode, since C would read a < b & c as (a < b) & c. The
    // ones around the comparison assigned to x below are the optional kind.
    EXPECT_EQ(cc(bin(EK_LT, v(a), bin(EK_BAND, v(b), v(c)))), "a < (b & c)");
    EXPECT_EQ(cc(assign(v(x), bin(EK_LT, v(a), v(b), tp_boolean))), "x = (a < b)");
    EXPECT_EQ(cc(bin(EK_OR, v(a), bin(EK_AND, v(b), v(c)))), "a || (b && c)");
    // A chain of one and the same operator stays flat even with the option on.
    EXPECT_EQ(cc(bin(EK_AND, bin(EK_AND, v(a), v(b)), v(c))), "a && b && c");
    // The first argument holds the spelling of the type and the second the operand.
    Expr *lit = makeexpr_bin(EK_LITCAST, tp_integer, makeexpr_name("long", tp_integer), num(-5));
    EXPECT_EQ(cc(lit), "(long)(-5)");
    // The higher setting also marks products inside sums, which level 1 leaves to C's precedence.
    extraparens = 2;
    EXPECT_EQ(cc(bin(EK_PLUS, v(a), bin(EK_TIMES, v(b), v(c)))), "a + (b * c)");
}

TEST_F(WrexprTest, CastsCallsAndSelectors) {
    // This cast leaves no trace in the output, while the EK_LITCAST below is always spelled out
    // from its name argument.
    Expr *same = makeexpr_un(EK_CAST, tp_integer, v(x));
    EXPECT_EQ(cc(same), "x");
    Expr *lit = makeexpr_bin(EK_LITCAST, tp_charptr, makeexpr_name("char *", tp_integer), v(p));
    EXPECT_EQ(cc(lit), "(char *)p");
    // The star at the front of the name is not written.
    EXPECT_EQ(cc(makeexpr_bicall_2("*foo", tp_integer, v(a), bin(EK_PLUS, v(b), v(c)))),
              "foo(a, b + c)");
    EXPECT_EQ(cc(makeexpr_bicall_0("bar", tp_integer)), "bar()");
    // The outer index holds the inner one as its first argument, so the subscripts come out from
    // left to right.
    Expr *idx = bin(EK_INDEX, bin(EK_INDEX, makeexpr_name("m", tp_integer), v(a)), v(b));
    EXPECT_EQ(cc(idx), "m[a][b]");
    // A field of a dereferenced pointer is written with an arrow instead of (*p).next.
    EXPECT_EQ(cc(makeexpr_dotq(un(EK_HAT, v(p)), "next", tp_integer)), "p->next");
    EXPECT_EQ(cc(makeexpr_dotq(makeexpr_dotq(v(a), "f", tp_integer), "g", tp_integer)), "a.f.g");
    EXPECT_EQ(cc(makeexpr_un(EK_SIZEOF, tp_integer, v(a))), "sizeof(a)");
    Expr *comma = bin(EK_COMMA, v(a), v(b));
    EXPECT_EQ(cc(bin(EK_PLUS, comma, num(1))), "(a, b) + 1");
    // Argument 0 is the routine pointer and the rest are the actual arguments. The node is made by
    // hand, so its type has to be set here.
    Expr *sp = makeexpr(EK_SPCALL, 3);
    sp->val.type = tp_integer;
    sp->args[0] = v(p);
    sp->args[1] = v(a);
    sp->args[2] = v(b);
    // With this set, the call dereferences the pointer explicitly.
    starfunctions = 1;
    EXPECT_EQ(cc(sp), "(*p)(a, b)");
}

TEST_F(WrexprTest, LiteralsUseTheirCSpelling) {
    // An apostrophe stays plain inside a string and a double quote is escaped; a character
    // constant has to escape the apostrophe.
    EXPECT_EQ(cc(makeexpr_string("it's \"x\"\n")), "\"it's \\\"x\\\"\\n\"");
    EXPECT_EQ(cc(makeexpr_char('\'')), "'\\''");
    // A real keeps its source spelling and is not recomputed as 1500.
    EXPECT_EQ(cc(makeexpr_real("1.5e3")), "1.5e3");
    Expr *hex = makeexpr(EK_CONST, 1);
    hex->val = Value{tp_integer, 31, nullptr};
    // A name given as the argument of a constant serves as its printf format, so 31 is written as
    // 0x1f.
    hex->args[0] = makeexpr_name("%#lx", tp_integer);
    EXPECT_EQ(cc(hex), "0x1f");
    Expr *lng = makeexpr_long(7);
    // Changing only the kind adds the L suffix.
    lng->kind = EK_LONGCONST;
    EXPECT_EQ(cc(lng), "7L");
}

TEST_F(WrexprTest, MarkersShowWhereLinesMayBreak) {
    EXPECT_EQ(marked(bin(EK_PLUS, v(a), v(b))), "<3>a +<2> b<4>");
    EXPECT_EQ(marked(cond(v(a), v(b), v(c))), "<3>a <2>? b <15>: c<4>");
    // In a chain the colons carry marker 2, where the single conditional above has 15.
    EXPECT_EQ(marked(cond(v(a), v(b), cond(v(c), v(d), v(x)))), "<3>a <2>? b <2>: c <2>? d <2>: x<4>");
    EXPECT_EQ(marked(makeexpr_bicall_2("f", tp_integer, v(a), v(b))), "f(<2>a,<2> b)");
    Expr *idx = bin(EK_INDEX, bin(EK_INDEX, makeexpr_name("m", tp_integer), v(a)), v(b));
    EXPECT_EQ(marked(idx), "m[a]<1>[b]");
    // With these options the inner marker stands before the operator instead of after it, and
    // <8><7> replaces the opening <3>.
    breakbeforearith = 0x11;
    breakparens = 1;
    EXPECT_EQ(marked(bin(EK_TIMES, v(a), v(b))), "<8><7>a <2>* b<4>");
}

// A record with a fixed field and a variant part whose first arm has two
// fields and whose second arm is a single field; and a record that is
// nothing but a variant part.
TEST_F(WrexprTest, FieldPathsGoThroughVariantParts) {
    Type *rec = maketype(TK_RECORD);
    // xcalloc clears the node, so cnext is null and ends the chain until a field is linked on.
    auto field = [&](const char *name) {
        Meaning *f = static_cast<Meaning *>(xcalloc(1, sizeof(Meaning)));
        f->kind = MK_FIELD;
        f->name = stralloc(name);
        f->auxtype = rec;
        return f;
    };
    // A variant node carries its label in val.i and reaches the first field of its arm through
    // ctx.
    auto variant = [&](long label, Meaning *arm) {
        Meaning *m = static_cast<Meaning *>(xcalloc(1, sizeof(Meaning)));
        m->kind = MK_VARIANT;
        m->val.i = label;
        m->ctx = arm;
        return m;
    };
    Meaning *fx = field("x"), *a1 = field("a1"), *a2 = field("a2"), *fb = field("b");
    // The member list runs fx, v1, v2 through cnext; v1 leads to a1 and then a2, and v2 to fb
    // alone.
    a1->cnext = a2;
    Meaning *v1 = variant(1, a1), *v2 = variant(-2, fb);
    fx->cnext = v1;
    v1->cnext = v2;
    rec->members = fx;
    Meaning *r = var("r", rec);
    auto dot = [&](Meaning *f) {
        Expr *e = makeexpr(EK_DOT, 1);
        e->val.type = tp_integer;
        // The node holds the field itself as a pointer in val.i, so the writer must search the
        // member list to find the path.
        e->val.i = ptr_val(f);
        e->args[0] = v(r);
        return e;
    };
    EXPECT_EQ(cc(dot(fx)), "r.x");
    // An arm with two fields needs its own struct U1 inside the union U, while the single field b
    // sits directly in the union.
    EXPECT_EQ(cc(dot(a2)), "r.U.U1.a2");
    EXPECT_EQ(cc(dot(fb)), "r.U.b");
    // Without a fixed field before the variant part, the U step drops out of the path.
    rec->members = v1;
    EXPECT_EQ(cc(dot(a1)), "r.U1.a1");
    // A field that no list contains is written straight after the record.
    Meaning *stray = field("zz");
    EXPECT_EQ(cc(dot(stray)), "r.zz");
    // Variant nodes have no name, and free() accepts the null pointer.
    for (Meaning *m : {fx, a1, a2, fb, v1, v2, stray}) {
        free(m->name);
        free(m);
    }
}

TEST_F(WrexprTest, InitializersListTheirElements) {
    Expr *inner = makeexpr(EK_STRUCTCONST, 2);
    inner->args[0] = num(3);
    inner->args[1] = num(4);
    Expr *rep = makeexpr_un(EK_STRUCTOF, tp_integer, num(0));
    // The repeat count: the single 0 is written three times.
    rep->val.i = 3;
    Expr *outer = makeexpr(EK_STRUCTCONST, 4);
    outer->args[0] = num(1);
    outer->args[1] = rep;
    outer->args[2] = inner;
    outer->args[3] = num(5);
    // The outermost list gets no braces of its own; only the nested one does, and it stands on its
    // own line.
    EXPECT_EQ(cc(outer), "1, 0, 0, 0,\n{ 3, 4 },\n5");
}

// Routines nested three deep: the outer variable is reached from the
// innermost routine through two static links.
TEST_F(WrexprTest, OuterVariablesGoThroughFrameRecordsAndLinks) {
    Meaning *outer = addmeaning(findsymbol("outer"), MK_FUNCTION);
    pushctx(outer);
    Meaning *ov = var("ov");
    // Both flags are needed for the frame path: this one puts ov in the record, the next gives the
    // routine a record.
    ov->invarstruct = 1;
    outer->invarstruct = 1;
    // Inside outer itself the record is a local variable, so it is reached with a dot and its
    // address is taken with &.
    EXPECT_EQ(cc(v(ov)), "V_outer.ov");
    EXPECT_EQ(cc(makeexpr_ctx(outer)), "&V_outer");
    Meaning *mid = addmeaning(findsymbol("mid"), MK_FUNCTION);
    pushctx(mid);
    mid->invarstruct = 1;
    Meaning *inner = addmeaning(findsymbol("inner"), MK_FUNCTION);
    pushctx(inner);
    // LINK_mid is the pointer inner receives, and the frame it points to holds LINK_outer in turn.
    EXPECT_EQ(cc(v(ov)), "LINK_mid->LINK_outer->ov");
    EXPECT_EQ(marked(v(ov)), "<3>LINK_mid-><2>LINK_outer-><2>ov<4>");
    // From inside inner the link is already a pointer, so no & is written.
    EXPECT_EQ(cc(makeexpr_ctx(outer)), "LINK_mid->LINK_outer");
    // A call of a routine nested in mid passes mid's frame as its link.
    Meaning *sib = addmeaning(findsymbol("sib"), MK_FUNCTION);
    // sib was added while inner was current, so it is moved to mid by hand.
    sib->ctx = mid;
    Expr *call = makeexpr(EK_FUNCTION, 1);
    call->val.i = ptr_val(sib);
    // The tree has only this one argument; the writer appends the link.
    call->args[0] = num(1);
    EXPECT_EQ(cc(call), "sib(1, LINK_mid)");
    popctx();
    popctx();
    popctx();
}

}  // namespace
}  // namespace xlt
