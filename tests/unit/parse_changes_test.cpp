// Change analyses: may a statement list change a variable or an
// expression's value, and the constant offset of a FOR variable's uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decl_support.h"
#include "parse/parse.h"

namespace xlt {
namespace {

// A routine R with integer locals I, X, Y, array locals A, B, C and a
// module variable G; expressions over them are built by the helpers.
struct Changes : ::testing::Test {
    StdContext std;
    Meaning *routine = nullptr;
    Type *arraytype = nullptr;

    void SetUp() override {
        routine = addmeaning(findsymbol("R"), MK_FUNCTION);
        arraytype = maketype(TK_ARRAY);
        arraytype->basetype = tp_integer;
        arraytype->indextype = tp_integer;
        pushctx(routine);
        for (const char *n : {"I", "X", "Y"})
            local(n)->type = tp_integer;
        for (const char *n : {"A", "B", "C"})
            local(n)->type = arraytype;
    }
    Meaning *local(const char *name) { return addmeaning(findsymbol(name), MK_VAR); }
    Meaning *var(const char *name) { return lookup(name); }
    Expr *v(const char *name) { return makeexpr_var(var(name)); }
    // An array passed by address: the variable seen with a pointer type.
    Expr *byaddr(const char *name) {
        Expr *e = v(name);
        e->val.type = makepointertype(arraytype);
        return e;
    }
    Expr *plus(Expr *a, long k) { return makeexpr_bin(EK_PLUS, tp_integer, a, makeexpr_long(k)); }
    Expr *index(const char *arr, Expr *i) {
        return makeexpr_bin(EK_INDEX, tp_integer, v(arr), i);
    }
    Stmt *assign(Expr *target, Expr *value) {
        return makestmt_call(makeexpr_bin(EK_ASSIGN, target->val.type, target, value));
    }
    int notes(const char *number) {
        int n = 0;
        for (Strlist *sl = curcomments; sl; sl = sl->next)
            n += strstr(sl->s, number) != nullptr;
        return n;
    }
};

TEST_F(Changes, AssignmentsAndLabels) {
    Stmt *list = assign(v("X"), plus(v("Y"), 1));     // x := y + 1
    EXPECT_EQ(checkvarchanged(list, var("Y")), 0);
    EXPECT_EQ(checkvarchanged(list, var("X")), 1);
    // A[I] := 0 changes A, not I.
    Stmt *elem = assign(index("A", v("I")), makeexpr_long(0));
    EXPECT_EQ(checkvarchanged(elem, var("A")), 1);
    EXPECT_EQ(checkvarchanged(elem, var("I")), 0);
    // A label anywhere, even in a sub-list, lets a jump enter: every
    // variable may change.
    Stmt *inner = makestmt(SK_LABEL);
    Stmt *loop = makestmt(SK_WHILE);
    loop->sub1 = inner;
    EXPECT_EQ(checkvarchanged(loop, var("Y")), 1);
    free_stmt(list);
    free_stmt(elem);
    free_stmt(loop);
}

TEST_F(Changes, VariablesThatAlwaysOrNeverChange) {
    Stmt *empty = nullptr;
    Meaning *y = var("Y");
    EXPECT_EQ(checkvarchanged(empty, y), 0);
    y->isvolatile = 1;
    EXPECT_EQ(checkvarchanged(empty, y), 1);
    y->isvolatile = 0;
    y->invarstruct = 1;   // a nested routine may change it
    EXPECT_EQ(checkvarchanged(empty, y), 1);
    y->invarstruct = 0;
    alwayscopyvalues = 1;
    EXPECT_EQ(checkvarchanged(empty, y), 1);
    alwayscopyvalues = 0;
    y->isreadonly = 1;
    Stmt *list = assign(v("Y"), makeexpr_long(1));
    EXPECT_EQ(checkvarchanged(list, y), 0);
    free_stmt(list);
    // A variable of a module or the main program is always taken as changed.
    popctx();
    Meaning *g = addmeaning(findsymbol("G"), MK_VAR);
    g->type = tp_integer;
    EXPECT_EQ(checkvarchanged(empty, g), 1);
    pushctx(routine);
}

TEST_F(Changes, LibraryCallsLeaveTheirSafeArgumentsAlone) {
    // memcpy(a, b, n) changes a, not b; printf changes nothing.
    Stmt *copy = makestmt_call(makeexpr_bicall_3("memcpy", tp_void, byaddr("A"), byaddr("B"),
                                                 makeexpr_long(10)));
    EXPECT_EQ(checkvarchanged(copy, var("A")), 1);
    EXPECT_EQ(checkvarchanged(copy, var("B")), 0);
    Stmt *print = makestmt_call(makeexpr_bicall_2("printf", tp_int, makeexpr_string("%s"),
                                                  byaddr("C")));
    EXPECT_EQ(checkvarchanged(print, var("C")), 0);
    // An unknown routine may change any array passed to it.
    Stmt *other = makestmt_call(makeexpr_bicall_1("frob", tp_void, byaddr("C")));
    EXPECT_EQ(checkvarchanged(other, var("C")), 1);
    free_stmt(copy);
    free_stmt(print);
    free_stmt(other);
}

// A call of a routine with n value parameters of array type, passing C as
// argument `at` and integers elsewhere.
static Expr *callwith(Meaning *func, int n, int at, Expr *arg) {
    Expr *call = makeexpr(EK_FUNCTION, n);
    call->val.type = tp_void;
    call->val.i = ptr_val(func);
    for (int k = 0; k < n; k++)
        call->args[k] = k == at ? arg : makeexpr_long(k);
    return call;
}

TEST_F(Changes, PascalCallsByParameterKind) {
    const int n = 20;
    Meaning *f = addmeaning(findsymbol("F"), MK_FUNCTION);
    f->type = maketype(TK_FUNCTION);
    f->type->basetype = tp_void;
    Meaning **link = &f->type->members;
    for (int k = 0; k < n; k++) {
        Meaning *p = addmeaning(findsymbol(format_d("P%d", k)), k == 2 ? MK_VARPARAM : MK_PARAM);
        p->type = arraytype;
        *link = p;
        link = &p->chain;
    }
    struct {
        int at;
        int changed;
    } cases[] = {
        {0, 0},    // value parameter of array type: a copy is passed
        {2, 1},    // VAR parameter
        {17, 1},   // positions from 16 on are never taken as safe
    };
    for (const auto &c : cases) {
        Stmt *s = makestmt_call(callwith(f, n, c.at, byaddr("C")));
        EXPECT_EQ(checkvarchanged(s, var("C")), c.changed) << "argument " << c.at;
        free_stmt(s);
    }
    EXPECT_EQ(notes("[266]") + notes("[267]"), 0);
    // Too many and too few arguments are reported and analysed anyway.
    Stmt *many = makestmt_call(callwith(f, n + 1, 0, byaddr("C")));
    EXPECT_EQ(checkvarchanged(many, var("C")), 0);
    EXPECT_EQ(notes("[266]"), 1);
    Stmt *few = makestmt_call(callwith(f, 3, 2, byaddr("C")));
    EXPECT_EQ(checkvarchanged(few, var("C")), 1);
    EXPECT_EQ(notes("[267]"), 1);
    free_stmt(many);
    free_stmt(few);
}

TEST_F(Changes, ExpressionsThroughPointersAlwaysChange) {
    Stmt *empty = nullptr;
    Expr *sum = plus(v("Y"), 1);
    EXPECT_EQ(checkexprchanged(empty, sum), 0);
    Expr *elem = index("A", v("I"));
    EXPECT_EQ(checkexprchanged(empty, elem), 1);
    Expr *deref = makeexpr_un(EK_HAT, tp_integer, v("Y"));
    EXPECT_EQ(checkexprchanged(empty, deref), 1);
    Stmt *list = assign(v("Y"), makeexpr_long(2));
    EXPECT_EQ(checkexprchanged(list, sum), 1);
    free_stmt(list);
    freeexpr(sum);
    freeexpr(elem);
    freeexpr(deref);
}

TEST_F(Changes, ForLoopOffsets) {
    auto at = [&](const char *arr, long k) {
        return makestmt_call(makeexpr_bin(EK_ASSIGN, tp_integer, v("X"),
                                          index(arr, k ? plus(v("I"), k) : v("I"))));
    };
    struct {
        std::vector<std::pair<const char *, long>> uses;
        int offset;
    } cases[] = {
        {{{"A", -1}, {"B", -1}}, -1},
        {{{"A", -1}, {"B", -1}, {"C", 0}}, 0},                          // 3 x 1 is not below 2
        {{{"A", -1}, {"B", -1}, {"A", -1}, {"B", -1}, {"C", 0}}, -1},  // 3 x 1 is below 4
        {{{"A", -1}, {"B", 1}}, 0},                                     // offsets disagree
    };
    for (const auto &c : cases) {
        Stmt *list = nullptr;
        for (const auto &[arr, k] : c.uses)
            list = makestmt_seq(list, at(arr, k));
        EXPECT_EQ(checkvaroffset(list, var("I")), c.offset) << c.uses.size() << " uses";
        free_stmt(list);
    }
    // A use as i++ must not be shifted.
    Stmt *list = makestmt_seq(at("A", -1), makestmt_call(makeexpr_un(EK_POSTINC, tp_integer, v("I"))));
    EXPECT_EQ(checkvaroffset(list, var("I")), 0);
    free_stmt(list);
}

}  // namespace
}  // namespace xlt
