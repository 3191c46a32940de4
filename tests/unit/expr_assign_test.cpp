// Assignment building: every target kind, the removal of temporaries,
// operators moved to the right, and the copies that must not overlap.

#include <gtest/gtest.h>

#include "expr_support.h"

namespace xlt {
namespace {

// A string variable of maximum length n.
Meaning *strvar(ExprWorld &w, const char *name, int n) {
    return w.var(name, makestringtype(n));
}

std::string assigned(Expr *target, Expr *source) {
    Expr *e = makeexpr_assign(target, source);
    std::string s = cform(e);
    freeexpr(e);
    return s;
}

TEST(Assign, ScalarsAndComma) {
    ExprWorld w;
    w.var("i", tp_integer);
    w.var("j", tp_integer);
    EXPECT_EQ(assigned(w.v("i"), makeexpr_long(1)), "(i = 1)");
    Expr *c = makeexpr_comma(makeexpr_assign(w.v("i"), makeexpr_long(1)), w.v("i"));
    EXPECT_EQ(cform(c), "((i = 1), i)");
    EXPECT_EQ(c->val.type, tp_integer);
    freeexpr(c);
    c = makeexpr_comma(w.v("i"), w.v("j"));     // i alone does nothing
    EXPECT_EQ(cform(c), "j");
    freeexpr(c);
    c = makeexpr_comma(nullptr, w.v("j"));
    EXPECT_EQ(cform(c), "j");
    freeexpr(c);
}

TEST(Assign, OperatorsMovedRight) {
    ExprWorld w;
    w.var("x", tp_integer);
    w.var("v", tp_integer);
    w.var("b", tp_boolean);
    struct Case {
        Expr *target;
        Expr *source;
        const char *c;
        bool warns;
    } cases[] = {
        {makeexpr_plus(w.v("x"), makeexpr_long(1)), w.v("v"), "(x = (v - 1))", false},
        {makeexpr_un(EK_NEG, tp_integer, w.v("x")), w.v("v"), "(x = -v)", false},
        {makeexpr_un(EK_BNOT, tp_integer, w.v("x")), w.v("v"), "(x = ~v)", false},
        {makeexpr_un(EK_NOT, tp_boolean, w.v("b")), makeexpr_val(Value{tp_boolean, 1, nullptr}),
         "(b = 0)", false},
        {makeexpr_bin(EK_TIMES, tp_integer, w.v("x"), makeexpr_long(2)), makeexpr_long(8),
         "(x = 4)", false},
        // 7 is not a multiple of 2: the product stays on the left.
        {makeexpr_bin(EK_TIMES, tp_integer, w.v("x"), makeexpr_long(2)), makeexpr_long(7),
         "((x * 2) = 7)", true},
        {makeexpr_bin(EK_DIV, tp_integer, w.v("x"), makeexpr_long(4)), w.v("v"), "(x = (v * 4))",
         false},
        {makeexpr_bin(EK_LSH, tp_integer, w.v("x"), makeexpr_long(2)), makeexpr_long(12),
         "(x = 3)", false},
        // 13 << 2 loses the low bits: nothing moves.
        {makeexpr_bin(EK_LSH, tp_integer, w.v("x"), makeexpr_long(2)), makeexpr_long(13),
         "((x << 2) = 13)", true},
        {makeexpr_bin(EK_RSH, tp_integer, w.v("x"), makeexpr_long(1)), makeexpr_long(3),
         "(x = 6)", false},
        {makeexpr_bin(EK_RSH, tp_integer, w.v("x"), makeexpr_long(1)), w.v("v"),
         "(x = (v << 1))", false},
    };
    for (const Case &c : cases) {
        strlist_empty(&curcomments);
        std::string shown = cform(c.target);
        EXPECT_EQ(assigned(c.target, c.source), c.c) << shown;
        bool warned = pendingtexts().find("Invalid assignment [168]") != std::string::npos;
        EXPECT_EQ(warned, c.warns) << shown;
    }
}

TEST(Assign, CastOnTheLeft) {
    ExprWorld w([] { ansiC = 0; });
    w.var("c", tp_char);
    w.var("v", tp_integer);
    Expr *target = makeexpr_un(EK_CAST, tp_integer, w.v("c"));
    EXPECT_EQ(assigned(target, w.v("v")), "(c = (C)v)");
    // ANSI C: a cast of a variable stays on the left, where C wants an
    // lvalue: the object is reinterpreted through its address.
    ansiC = 2;
    target = makeexpr_un(EK_CAST, tp_integer, w.v("c"));
    EXPECT_EQ(assigned(target, w.v("v")), "(*(^L)&c = v)");
}

TEST(Assign, RecordsAndArrays) {
    ExprWorld w([] {
        copystructs = 1;
        size_t_long = 0;
    });
    const char *names[] = {"a", "b"};
    Type *types[] = {tp_integer, tp_char};
    Type *rec = w.record(names, types, 2);
    Type *other = w.record(names, types, 2);
    w.var("r", rec);
    w.var("t", rec);
    w.var("o", other);
    w.var("pr", makepointertype(rec));
    w.var("qr", makepointertype(rec));
    Type *arr = w.array(w.subrange(tp_integer, 1, 5), tp_integer);
    w.var("a", arr);
    w.var("b", arr);
    EXPECT_EQ(assigned(w.v("r"), w.v("t")), "(r = t)");            // C struct assignment
    EXPECT_EQ(assigned(w.v("a"), w.v("b")), "memcpy(a, b, (sizeof(<L>) * 5))");
    // Two pointers may name the same array: a copy that may overlap.
    Type *ap = makepointertype(arr);
    w.var("p", ap);
    w.var("q", ap);
    EXPECT_EQ(assigned(makeexpr_hat(w.v("p"), 0), makeexpr_hat(w.v("q"), 0)),
              "memmove(p, q, (sizeof(<L>) * 5))");
    copystructs = 0;
    EXPECT_EQ(assigned(w.v("r"), w.v("t")), "memcpy(&r, &t, sizeof(r))");
    EXPECT_EQ(assigned(makeexpr_hat(w.v("pr"), 0), makeexpr_hat(w.v("qr"), 0)),
              "memmove(pr, qr, sizeof(*pr))");
    EXPECT_EQ(pendingtexts().find("[167]"), std::string::npos);   // one type: no warning
    // Records of different types and sizes: reported, copied by the
    // smaller size (never reading past the source); sizes known to the
    // translator are compared at once.
    copystructs = 1;
    strlist_empty(&curcomments);
    EXPECT_EQ(assigned(w.v("r"), w.v("o")),
              "memcpy(&r, &o, EK_COND((sizeof(o) < sizeof(r)), sizeof(o), sizeof(r)))");
    EXPECT_NE(pendingtexts().find("Incompatible types or sizes [167]"), std::string::npos);
    int savedinteger = sizeof_integer;
    sizeof_integer = 32;
    w.var("c3", w.array(w.subrange(tp_integer, 1, 3), tp_char));
    w.var("i5", w.array(w.subrange(tp_integer, 1, 5), tp_integer));
    EXPECT_EQ(assigned(w.v("i5"), w.v("c3")), "memcpy(i5, c3, 3)");
    EXPECT_EQ(assigned(w.v("c3"), w.v("i5")), "memcpy(c3, i5, 3)");
    sizeof_integer = savedinteger;
}

TEST(Assign, CharArrayPadding) {
    ExprWorld w;
    Type *ten = w.array(w.subrange(tp_integer, 1, 10), tp_char);
    Type *four = w.array(w.subrange(tp_integer, 1, 4), tp_char);
    w.var("a", ten);
    w.var("b", four);
    EXPECT_EQ(assigned(w.v("a"), w.v("b")), "(memcpy(a, b, 4), memset((a + 4), ' ', 6))");
    // A longer source is cut to the target's size, never over-filled.
    strlist_empty(&curcomments);
    EXPECT_EQ(assigned(w.v("b"), w.v("a")), "memcpy(b, a, 4)");
    // A string literal counts by its length: one that fits (a shorter one
    // is padded first) is copied silently, a longer one is reported.
    struct Case {
        const char *literal, *c;
        bool reported;
    } cases[] = {
        {"abcd", "memcpy(b, \"abcd\", 4)", false},
        {"ab", "memcpy(b, \"ab  \", 4)", false},
        {"abcdef", "memcpy(b, \"abcdef\", 4)", true},
    };
    for (const Case &c : cases) {
        strlist_empty(&curcomments);
        EXPECT_EQ(assigned(w.v("b"), makeexpr_string(c.literal)), c.c) << c.literal;
        EXPECT_EQ(pendingtexts().find("[167]") != std::string::npos, c.reported) << c.literal;
    }
}

TEST(Assign, StringsAndSets) {
    ExprWorld w;
    strvar(w, "s", 80);
    strvar(w, "t", 80);
    Type *set = maketype(TK_SET);
    set->indextype = w.subrange(tp_integer, 0, 200);
    w.var("x", set);
    w.var("y", set);
    EXPECT_EQ(assigned(w.v("s"), w.v("t")), "strcpy(s, t)");
    EXPECT_EQ(assigned(w.v("s"), makeexpr_string("")), "(*s = '\\0')");
    EXPECT_EQ(assigned(w.v("s"), makeexpr_string("hi")), "strcpy(s, \"hi\")");
    EXPECT_EQ(assigned(w.v("x"), w.v("y")), "P_setcopy(x, y)");
    // s := s is a copy onto itself: never strcpy.
    EXPECT_EQ(assigned(w.v("s"), w.v("s")), "memmove(s, s, (strlen(s) + 1))");
}

TEST(Assign, StringTruncationNote) {
    struct Case {
        int limit, target, source;
        bool noted;
    } cases[] = {
        {-1, 10, 80, false},
        {20, 10, 80, true},
        {20, 10, 5, false},
        {5, 10, 80, false},      // the target is longer than the limit
    };
    for (const Case &c : cases) {
        ExprWorld w;
        stringtrunclimit = c.limit;
        strvar(w, "s", c.target);
        strvar(w, "t", c.source);
        assigned(w.v("s"), w.v("t"));
        bool noted =
            pendingtexts().find("Possible string truncation in assignment [145]") !=
            std::string::npos;
        EXPECT_EQ(noted, c.noted) << c.limit << " " << c.target << " " << c.source;
    }
}

TEST(Assign, PackedElements) {
    ExprWorld w;
    Type *packed = w.array(w.subrange(tp_integer, 0, 15), tp_ubyte);
    packed->escale = 1;      // 2-bit elements
    packed->smax = makeexpr_type(w.subrange(tp_integer, 0, 3));
    w.var("a", packed);
    w.var("i", tp_integer);
    w.var("v", tp_integer);
    auto read = [&](Expr *index) {
        return makeexpr_bicall_4(getbitsname, tp_integer, w.v("a"), index, makeexpr_long(1),
                                 makeexpr_long(3));
    };
    struct Case {
        Expr *value;
        const char *c;
    } cases[] = {
        {makeexpr_long(0), "*P_clrbits_%s(a, i, 1, 3)"},
        {makeexpr_long(3), "*P_putbits_%s(a, i, 3, 1, 3)"},
        {makeexpr_long(2), "(*P_clrbits_%s(a, i, 1, 3), *P_putbits_%s(a, i, 2, 1, 3))"},
        {w.v("v"), "(*P_clrbits_%s(a, i, 1, 3), *P_putbits_%s(a, i, v, 1, 3))"},
    };
    for (const Case &c : cases) {
        Expr *e = makeexpr_assign(read(w.v("i")), c.value);
        EXPECT_EQ(cform(e), c.c);
        freeexpr(e);
    }
    // A value read from the same array is taken before the element is
    // cleared.
    Expr *e = makeexpr_assign(read(w.v("i")), read(makeexpr_long(0)));
    EXPECT_EQ(cform(e),
              "((TEMP = *P_getbits_%s(a, 0, 1, 3)), *P_clrbits_%s(a, i, 1, 3), "
              "*P_putbits_%s(a, i, TEMP, 1, 3))");
    freeexpr(e);
    // An index with side effects is evaluated once.
    e = makeexpr_assign(read(makeexpr_bicall_0("next", tp_integer)), makeexpr_long(0));
    EXPECT_EQ(cform(e), "((TEMP1 = next()), *P_clrbits_%s(a, TEMP1, 1, 3))");
    freeexpr(e);
    // With a combined routine, one call.
    copystr(storebitsname, OPTSTRSIZE, "*P_storebits_%s");
    e = makeexpr_assign(read(w.v("i")), makeexpr_long(2));
    EXPECT_EQ(cform(e), "*P_storebits_%s(a, i, 2, 1, 3)");
    freeexpr(e);
    storebitsname[0] = 0;
}

TEST(Assign, FileBuffers) {
    ExprWorld w;
    Type *ft = maketype(TK_FILE);
    ft->basetype = tp_integer;
    Type *ct = maketype(TK_FILE);
    ct->basetype = tp_char;
    w.var("f", makepointertype(ft));
    w.var("g", makepointertype(ct));
    w.var("v", tp_integer);
    w.var("c", tp_char);
    EXPECT_EQ(assigned(makeexpr_hat(w.v("f"), 0), w.v("v")), "P_putfbuf(f, <L>, v)");
    EXPECT_EQ(assigned(makeexpr_hat(w.v("g"), 0), w.v("c")), "P_charputfbuf(g, c)");
    charputfbufname[0] = 0;
    EXPECT_EQ(assigned(makeexpr_hat(w.v("g"), 0), w.v("c")), "P_putfbuf(g, <C>, c)");
}

TEST(Assign, ProcedurePointers) {
    ExprWorld w;
    Type *pp = maketype(TK_PROCPTR);
    pp->basetype = maketype(TK_FUNCTION);
    Meaning *p = w.var("p", pp);
    Meaning *tmp = makestmttempvar(pp, name_TEMP);
    // (tmp.proc = name, tmp.link = frame, tmp), as a routine name becomes.
    Expr *src = makeexpr(EK_COMMA, 3);
    src->val.type = pp;
    src->args[0] = makeexpr_bin(EK_ASSIGN, tp_anyptr,
                                makeexpr_dotq(makeexpr_var(tmp), "proc", tp_anyptr),
                                makeexpr_name("proc1", tp_anyptr));
    src->args[1] = makeexpr_bin(EK_ASSIGN, tp_anyptr,
                                makeexpr_dotq(makeexpr_var(tmp), "link", tp_anyptr),
                                makeexpr_name("LINK", tp_anyptr));
    src->args[2] = makeexpr_var(tmp);
    EXPECT_EQ(assigned(makeexpr_var(p), src), "((p.proc = proc1), (p.link = LINK))");
    EXPECT_LE(tmp->refcount, 0);    // the temporary is gone
    EXPECT_EQ(assigned(makeexpr_var(p), makeexpr_nil()), "((p.proc = NULL), (p.link = NULL))");
}

TEST(Assign, StringLength) {
    ExprWorld w;
    strvar(w, "s", 80);
    w.var("n", tp_integer);
    auto len = [&] { return makeexpr_bicall_1("strlen", tp_int, w.v("s")); };
    auto plus = [&](long c) { return makeexpr_plus(len(), makeexpr_long(c)); };
    // A length that may grow goes through P_strsetlen, which keeps it
    // within what s holds and blanks the characters gained.
    EXPECT_EQ(assigned(len(), w.v("n")), "P_strsetlen(s, n, 81)");
    EXPECT_NE(pendingtexts().find("[146]"), std::string::npos);
    strlist_empty(&curcomments);
    EXPECT_EQ(assigned(len(), makeexpr_long(200)), "P_strsetlen(s, 200, 81)");
    EXPECT_EQ(assigned(len(), makeexpr_long(3)), "P_strsetlen(s, 3, 81)");
    EXPECT_EQ(assigned(len(), plus(1)), "P_strsetlen(s, (strlen(s) + 1), 81)");
    // One that cannot grow only moves the end mark, never below s.
    EXPECT_EQ(assigned(len(), makeexpr_long(0)), "(s[0] = '\\0')");
    EXPECT_EQ(assigned(len(), makeexpr_long(-3)), "(s[0] = '\\0')");
    EXPECT_EQ(assigned(len(), plus(-1)), "(s[P_imax((strlen(s) + -1), 0)] = '\\0')");
    EXPECT_EQ(assigned(len(), len()), "(s[strlen(s)] = '\\0')");
    // ... but strlen of another string may be longer.
    strvar(w, "t", 80);
    EXPECT_EQ(assigned(len(), makeexpr_bicall_1("strlen", tp_int, w.v("t"))),
              "P_strsetlen(s, (L)strlen(t), 81)");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

TEST(Assign, ResultsBuiltInTheTarget) {
    ExprWorld w;
    strvar(w, "s", 80);
    strvar(w, "t", 80);
    findsymbol("mkstr")->flags |= STRUCTFUNCTION;
    findsymbol("lapstr")->flags |= STRLAPFUNCTION;
    auto call = [&](const char *name, Expr *arg) {
        Meaning *tmp = makestmttempvar(makestringtype(80), name_STRING);
        return makeexpr_bicall_2(name, makestringtype(80), makeexpr_var(tmp), arg);
    };
    // The routine writes its result into s itself.
    EXPECT_EQ(assigned(w.v("s"), call("mkstr", w.v("t"))), "mkstr(s, t)");
    // ... unless it reads s too and is not known to allow that.
    EXPECT_EQ(assigned(w.v("s"), call("mkstr", w.v("s"))), "strcpy(s, mkstr(STR, s))");
    EXPECT_EQ(assigned(w.v("s"), call("lapstr", w.v("s"))), "lapstr(s, s)");
    // A chain of such routines: the innermost buffer becomes s.
    Expr *inner = call("mkstr", w.v("t"));
    Expr *outer = makeexpr_bicall_1("mkstr", makestringtype(80), inner);
    EXPECT_EQ(assigned(w.v("s"), outer), "mkstr(mkstr(s, t))");
}

TEST(Assign, EmptyStringIntoTheResultVariable) {
    ExprWorld w;
    Meaning *fn = w.var("f", tp_str255, MK_FUNCTION);
    fn->isfunction = 1;
    pushctx(fn);
    Meaning *ret = w.var("f_result", tp_str255);
    popctx();
    ASSERT_EQ(fn->cbase, ret);
    EXPECT_EQ(assigned(makeexpr_var(ret), makeexpr_string("")), "strcpy(f_result, \"\")");
}

TEST(Assign, CProcedurePointers) {
    ExprWorld w;
    Type *cp = maketype(TK_CPROCPTR);
    cp->basetype = maketype(TK_FUNCTION);
    Meaning *p = w.var("p", cp);
    Meaning *tmp = makestmttempvar(cp, name_TEMP);
    Expr *src = makeexpr_bin(EK_COMMA, cp,
                             makeexpr_bin(EK_ASSIGN, cp, makeexpr_var(tmp),
                                          makeexpr_name("proc1", cp)),
                             makeexpr_var(tmp));
    EXPECT_EQ(assigned(makeexpr_var(p), src), "(p = proc1)");
    // A Pascal procedure pointer gives its routine field.
    Type *pp = maketype(TK_PROCPTR);
    pp->basetype = cp->basetype;
    w.var("q", pp);
    EXPECT_EQ(assigned(makeexpr_var(p), w.v("q")), "(p = q.proc)");
}

TEST(Assign, StandardFileAddress) {
    ExprWorld w([] { addrstdfiles = 0; });
    Expr *e = makeexpr_addrf(makeexpr_var(mp_output));
    EXPECT_EQ(cform(e), "((TEMP = " + std::string(mp_output->name) + "), &TEMP)");
    EXPECT_NE(pendingtexts().find("consider setting VarFiles = 0 [144]"), std::string::npos);
    freeexpr(e);
}

TEST(Assign, ConfigurationLists) {
    ExprWorld w;
    Meaning *proc = w.var("proc", tp_void, MK_FUNCTION);
    pushctx(proc);
    Meaning *f = w.var("f", tp_text);
    popctx();
    Strlist *yes = nullptr, *no = nullptr;
    struct Case {
        const char *yes, *no;
        int def, want;
    } cases[] = {
        {nullptr, nullptr, 1, 1},          // nothing named: the default
        {"proc.F", nullptr, 0, 1},         // qualified, case ignored
        {"F", "proc.f", 1, 0},             // the qualified key is tried first
        {nullptr, "1", 1, 0},              // the wildcard
        {"g", nullptr, 0, 0},
    };
    for (const Case &c : cases) {
        if (c.yes)
            strlist_append(&yes, c.yes);
        if (c.no)
            strlist_append(&no, c.no);
        EXPECT_EQ(checkvarinlists(yes, no, c.def, f), c.want) << (c.yes ? c.yes : "-") << " "
                                                              << (c.no ? c.no : "-");
        strlist_empty(&yes);
        strlist_empty(&no);
    }
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// Rewrites that name the target twice evaluate a target with side effects
// once, through a pointer temporary.
TEST(Assign, TargetsWithSideEffectsAreEvaluatedOnce) {
    ExprWorld w;
    Type *pp = maketype(TK_PROCPTR);
    pp->basetype = maketype(TK_FUNCTION);
    Type *procs = w.array(w.subrange(tp_integer, 0, 9), pp);
    w.var("a", procs);
    Expr *target = makeexpr_index(w.v("a"), makeexpr_bicall_0("next", tp_integer), nullptr);
    EXPECT_EQ(assigned(target, makeexpr_nil()),
              "((PTR = &a[next()]), (*PTR.proc = NULL), (*PTR.link = NULL))");
    Type *ten = w.array(w.subrange(tp_integer, 1, 10), tp_char);
    Type *four = w.array(w.subrange(tp_integer, 1, 4), tp_char);
    Type *rows = w.array(w.subrange(tp_integer, 0, 9), ten);
    w.var("m", rows);
    w.var("b", four);
    target = makeexpr_index(w.v("m"), makeexpr_bicall_0("next", tp_integer), nullptr);
    EXPECT_EQ(assigned(target, w.v("b")),
              "((PTR1 = m[next()]), memmove(PTR1, b, 4), memset((PTR1 + 4), ' ', 6))");
}

}  // namespace
}  // namespace xlt
