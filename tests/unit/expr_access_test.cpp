// Access paths: dereference, address, index, fields, sizes, nil checks.

#include <gtest/gtest.h>

#include "expr_support.h"

namespace xlt {
namespace {

TEST(Access, IndexAndStarIndex) {
    struct Case {
        int starindex;
        long i;
        const char *c;
    } cases[] = {
        {0, 1, "a[0]"},   // the lower bound gives index 0
        {1, 1, "*a"},     // ... written as a dereference with STARINDEX 1
        {1, 3, "a[2]"},
        {0, 10, "a[9]"},
    };
    for (const Case &c : cases) {
        ExprWorld w;
        starindex = c.starindex;
        Type *arr = w.array(w.subrange(tp_integer, 1, 10), tp_integer);
        w.var("a", arr);
        Expr *e = makeexpr_index(w.v("a"), makeexpr_long(c.i), makeexpr_long(1));
        EXPECT_EQ(cform(e), c.c) << c.i;
        EXPECT_EQ(e->val.type, tp_integer);
        freeexpr(e);
    }
}

TEST(Access, AddressOfElementByAddIndex) {
    struct Case {
        int addindex;
        long i;
        const char *c;
    } cases[] = {
        {1, 4, "(a + 3)"},
        {0, 4, "&a[3]"},
        {2, 1, "a"},        // nonzero ADDINDEX and index 0: the sum drops the 0
        {2, 4, "&a[3]"},
    };
    for (const Case &c : cases) {
        ExprWorld w;
        addindex = c.addindex;
        starindex = 0;
        Type *arr = w.array(w.subrange(tp_integer, 1, 10), tp_integer);
        w.var("a", arr);
        Expr *e = makeexpr_addr(makeexpr_index(w.v("a"), makeexpr_long(c.i), makeexpr_long(1)));
        EXPECT_EQ(cform(e), c.c) << c.addindex << " " << c.i;
        ASSERT_EQ(e->val.type->kind, TK_POINTER);
        EXPECT_EQ(e->val.type->basetype, tp_integer);
        freeexpr(e);
    }
}

TEST(Access, HatAndAddrCancel) {
    ExprWorld w;
    Type *ip = makepointertype(tp_integer);
    w.var("p", ip);
    w.var("x", tp_integer);
    Type *arr = w.array(w.subrange(tp_integer, 0, 9), tp_char);
    w.var("s", arr);

    Expr *e = makeexpr_hat(w.v("p"), 0);
    EXPECT_EQ(cform(e), "*p");
    EXPECT_EQ(e->val.type, tp_integer);
    e = makeexpr_addr(e);             // &*p is p
    EXPECT_EQ(cform(e), "p");
    freeexpr(e);

    e = makeexpr_hat(makeexpr_addr(w.v("x")), 1);   // *&x is x
    EXPECT_EQ(cform(e), "x");
    freeexpr(e);

    // An array is reached through its address: no operator either way.
    e = makeexpr_addr(w.v("s"));
    EXPECT_EQ(cform(e), "s");
    EXPECT_EQ(e->val.type, makepointertype(arr));
    e = makeexpr_hat(e, 1);
    EXPECT_EQ(cform(e), "s");
    EXPECT_EQ(e->val.type, arr);
    freeexpr(e);

    // A skipped lower part: the address is that of the first real element.
    Type *skipped = w.array(w.subrange(tp_integer, 0, 9), tp_integer);
    skipped->smin = makeexpr_long(2);
    w.var("k", skipped);
    e = makeexpr_addr(w.v("k"));
    EXPECT_EQ(cform(e), "&k[2]");
    freeexpr(e);

    // Bad dereference: reported, the operand comes back.
    e = makeexpr_hat(w.v("x"), 0);
    EXPECT_EQ(cform(e), "x");
    EXPECT_NE(pendingtexts().find("bad pointer dereference [165]"), std::string::npos);
    freeexpr(e);
}

// The address of a cast is the cast address of its operand, the kind of
// cast kept (the cast node is freed on the way).
TEST(Access, AddressOfACast) {
    for (ExprKind kind : {EK_CAST, EK_ACTCAST}) {
        ExprWorld w;
        w.var("x", tp_integer);
        Expr *e = makeexpr_addr(makeexpr_un(kind, tp_unsigned, w.v("x")));
        EXPECT_EQ(e->kind, kind);
        EXPECT_EQ(e->val.type, makepointertype(tp_unsigned));
        ASSERT_EQ(e->nargs, 1);
        EXPECT_EQ(e->args[0]->kind, EK_ADDR);
        EXPECT_EQ(cform(e), "(^UL)&x") << kind;
        freeexpr(e);
    }
}

TEST(Access, DereferenceOfASumIsIndexing) {
    ExprWorld w;
    Type *arr = w.array(w.subrange(tp_integer, 0, 9), tp_integer);
    w.var("p", makepointertype(arr));
    w.var("n", tp_integer);
    Expr *e = makeexpr_hat(makeexpr_plus(w.v("p"), w.v("n")), 0);
    EXPECT_EQ(cform(e), "p[n]");
    EXPECT_EQ(e->val.type, tp_integer);
    freeexpr(e);
}

TEST(Access, NilChecks) {
    ExprWorld w([] { nilcheck = 1; });
    Type *ip = makepointertype(tp_integer);
    Type *ipp = makepointertype(ip);
    w.var("p", ip);
    w.var("q", ipp);
    Expr *e = makeexpr_hat(w.v("p"), 1);
    EXPECT_EQ(cform(e), "*checknil(p)");
    freeexpr(e);
    e = makeexpr_hat(w.v("p"), 0);      // no check asked for
    EXPECT_EQ(cform(e), "*p");
    freeexpr(e);
    // q^^: the inner pointer is an access path, checked without a
    // temporary; the outer one is itself a check, read once through one.
    e = makeexpr_hat(makeexpr_hat(w.v("q"), 1), 1);
    EXPECT_EQ(cform(e), "*checknil(*checknil(q), PTR)");
    freeexpr(e);
    // A pointer returned by a call is read twice by the check: it goes
    // through a pointer temporary.
    e = makeexpr_hat(makeexpr_bicall_0("getptr", ip), 1);
    EXPECT_EQ(cform(e), "*checknil(getptr(), PTR1)");   // PTR is still in use
    freeexpr(e);
    nilcheck = 0;
    e = makeexpr_hat(w.v("p"), 1);
    EXPECT_EQ(cform(e), "*p");
    freeexpr(e);
}

TEST(Access, Fields) {
    ExprWorld w;
    const char *names[] = {"a", "b"};
    Type *types[] = {tp_integer, tp_char};
    Type *rec = w.record(names, types, 2);
    w.var("r", rec);
    w.var("pr", makepointertype(rec));
    Expr *e = makeexpr_dot(w.v("r"), w.field(rec, "b"));
    EXPECT_EQ(cform(e), "r.b");
    EXPECT_EQ(e->val.type, tp_char);
    freeexpr(e);
    e = makeexpr_dot(makeexpr_hat(w.v("pr"), 0), w.field(rec, "a"));
    EXPECT_EQ(cform(e), "*pr.a");
    freeexpr(e);

    // A field macro: the placeholder becomes the record.
    Meaning *b = w.field(rec, "b");
    b->defn = makeexpr_bicall_1("GETB", tp_char, makeexpr(EK_MACARG, 0));
    e = makeexpr_dot(w.v("r"), b);
    EXPECT_EQ(cform(e), "GETB(r)");
    freeexpr(e);
    freeexpr(b->defn);
    b->defn = nullptr;
}

TEST(Access, SignedPackedField) {
    ExprWorld w([] { hassignedchar = 0; });
    const char *names[] = {"f"};
    Type *small = w.subrange(tp_integer, -4, 3);
    Type *types[] = {tp_abyte};
    Type *rec = w.record(names, types, 1);
    Meaning *f = w.field(rec, "f");
    f->val.type = small;
    f->val.i = 3;
    w.var("r", rec);
    copystr(signextname, OPTSTRSIZE, "P_signext");
    Expr *e = makeexpr_dot(w.v("r"), f);
    EXPECT_EQ(cform(e), "P_signext(r.f, 3)");
    EXPECT_EQ(e->val.type, small);
    // The address of such a field cannot be taken.
    e = makeexpr_addrf(un_sign_extend(e));
    EXPECT_NE(pendingtexts().find("Can't take the address of a bit-field [166]"),
              std::string::npos);
    freeexpr(e);
    signextname[0] = 0;
    e = makeexpr_dot(w.v("r"), f);
    EXPECT_EQ(cform(e), "r.f");
    EXPECT_NE(pendingtexts().find("Unable to sign-extend field f [149]"), std::string::npos);
    freeexpr(e);
}

TEST(Access, TypeSizes) {
    ExprWorld w([] {
        sizeof_short = 16;
        sizeof_int = 32;
        sizeof_long = 32;
        sizeof_pointer = 64;
        sizeof_double = 64;
        sizeof_float = 32;
    });
    Type *two = tp_sshort;
    Type *arr = w.array(w.subrange(tp_integer, 1, 10), two);
    const char *names[] = {"a"};
    Type *types[] = {tp_integer};
    struct Case {
        Type *tp;
        int pascal;
        long size;
    } cases[] = {
        {arr, 0, 20},                    // ten 2-byte elements
        {w.record(names, types, 1), 0, 0},   // records cannot be told
        {tp_char, 0, 1},
        {tp_boolean, 1, 1},
        {tp_sshort, 0, 2},
        {tp_integer, 0, 4},
        {tp_longreal, 0, 8},
        {tp_longreal, 1, 8},
        {makepointertype(tp_integer), 0, 8},
        {makepointertype(tp_integer), 1, 4},
        {w.subrange(tp_integer, 0, 1000), 1, 4},
        {tp_ubyte, 0, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(type_sizeof(c.tp, c.pascal), c.size) << typecode(c.tp) << " " << c.pascal;
    sizeof_short = 12;   // not whole bytes
    EXPECT_EQ(type_sizeof(tp_sshort, 0), 0);
}

TEST(Access, SizeofExpressions) {
    ExprWorld w;
    Type *arr = w.array(w.subrange(tp_integer, 1, 10), tp_char);
    w.var("a", arr);
    w.var("x", tp_integer);
    Expr *e = makeexpr_sizeof(w.v("a"), 0);
    EXPECT_EQ(cform(e), "10");
    freeexpr(e);
    e = makeexpr_sizeof(w.v("x"), 0);            // a named type: sizeof(type)
    EXPECT_EQ(cform(e), "sizeof(<L>)");
    freeexpr(e);
    e = makeexpr_sizeof(makeexpr_char('c'), 0);
    EXPECT_EQ(cform(e), "1");
    freeexpr(e);
}

// A SPECIALSIZEOF entry is keyed by the type's C name, in any case, as
// SIZEOF and NEW look it up; its text replaces sizeof wherever a size is
// taken (an array of the type, a file transfer).
TEST(Access, SizeofSpecialText) {
    ExprWorld w;
    const char *fields[] = {"A"};
    Type *types[] = {tp_integer};
    Type *rec = w.record(fields, types, 1);
    Meaning *tm = w.var("SHORT", rec, MK_TYPE);
    free(tm->name);
    tm->name = stralloc("short_");   // the Pascal name is a C keyword
    rec->meaning = tm;
    w.var("r", rec);
    w.var("rs", w.array(w.subrange(tp_integer, 1, 3), rec));
    strlist_append_pair(&specialsizeofs, "Short_", "SHORTSIZE");
    Expr *e = makeexpr_sizeof(w.v("r"), 0);
    EXPECT_EQ(cform(e), "SHORTSIZE");
    freeexpr(e);
    e = makeexpr_sizeof(w.v("rs"), 0);
    EXPECT_EQ(cform(e), "(SHORTSIZE * 3)");
    freeexpr(e);
    strlist_empty(&specialsizeofs);
}

TEST(Access, Lvalues) {
    ExprWorld w;
    w.var("x", tp_integer);
    w.var("p", makepointertype(tp_integer));
    Meaning *k = w.var("k", tp_integer, MK_CONST);
    k->val = Value{tp_integer, 3, nullptr};
    struct Case {
        Expr *e;
        int lvalue;
    } cases[] = {
        {w.v("x"), 1},
        {makeexpr_hat(w.v("p"), 0), 1},
        {w.v("k"), 0},
        {makeexpr_long(3), 0},
        {makeexpr_plus(w.v("x"), makeexpr_long(1)), 0},
        {makeexpr_bin(EK_COMMA, tp_integer, makeexpr_long(0), w.v("x")), 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(expr_is_lvalue(c.e), c.lvalue) << cform(c.e);
        freeexpr(c.e);
    }
}

TEST(Access, FileBufferLists) {
    ExprWorld w;
    Type *ft = maketype(TK_FILE);
    ft->basetype = tp_integer;
    Type *fp = makepointertype(ft);
    Meaning *f = w.var("f", fp);
    Meaning *g = w.var("g", fp);
    strlist_append(&unbufferedfiles, "G");
    Expr *e = makeexpr_hat(makeexpr_var(f), 0);
    EXPECT_EQ(cform(e), std::string(getfbufname) + "(f, <L>)");
    EXPECT_TRUE(f->isbuffered);
    freeexpr(e);
    Expr *ge = makeexpr_var(g);
    requirefilebuffer(ge);
    EXPECT_FALSE(g->isbuffered);
    strlist_empty(&unbufferedfiles);
    g->wasdeclared = 1;
    requirefilebuffer(ge);
    freeexpr(ge);
    EXPECT_TRUE(g->isbuffered);
    EXPECT_NE(pendingtexts().find("Discovered too late that g should be buffered [143]"),
              std::string::npos);
}

}  // namespace
}  // namespace xlt
