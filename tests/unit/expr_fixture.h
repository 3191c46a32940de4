// Test support for the simplifiers: a standard context with a few
// variables of the common types, and short builders for leaves.
#pragma once

#include <functional>
#include <string>

#include "expr_show.h"

namespace xlt {

// Enters a fixed set of variables and one function into the symbol table of a StdContext, so that
// the builders below can fetch them by name through lookup. An ExprContext must therefore exist
// before V or FN is called. checkcases builds each row's tree, compares its text from show with
// the expected text, and frees it, so a builder hands over ownership of what it returns.
class ExprContext {
  public:
    // ctx is constructed in the initializer list, so configure has been passed on before the body
    // makes any type or variable.
    explicit ExprContext(const std::function<void()> &configure = {}) : ctx(configure) {
        nat = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(100));
        Type *five = makesubrangetype(tp_integer, makeexpr_long(1), makeexpr_long(5));
        chars5 = maketype(TK_ARRAY);
        chars5->basetype = tp_char;
        chars5->indextype = five;
        color = maketype(TK_ENUM);
        var("I", tp_integer);
        var("J", tp_integer);
        var("N", nat);
        var("SI", tp_int);
        var("U", tp_unsigned);
        var("C", tp_char);
        var("C2", tp_char);
        var("R", tp_real);
        var("R2", tp_real);
        var("B", tp_boolean);
        var("B2", tp_boolean);
        var("S", tp_str255);
        var("T", tp_str255);
        var("A5", chars5);
        var("E", color);
        var("SA", tp_smallset);
        var("SB", tp_smallset);
        fn = addmeaning(findsymbol("FN"), MK_FUNCTION);
        fn->type = tp_integer;
    }
    Meaning *var(const char *name, Type *type) {
        Meaning *mp = addmeaning(findsymbol(name), MK_VAR);
        mp->type = type;
        return mp;
    }
    Type *nat, *chars5, *color;
    Meaning *fn;

  private:
    StdContext ctx;
};

inline Expr *V(const char *name) { return makeexpr_var(lookup(name)); }
inline Expr *L(long n) { return makeexpr_long(n); }
inline Expr *CH(int c) { return makeexpr_char(c); }
inline Expr *BOOL(int b) { return makeexpr_val(Value{tp_boolean, b, nullptr}); }
inline Expr *STR(const char *s) { return makeexpr_string(s); }
inline Expr *FN() {
    Expr *e = makeexpr(EK_FUNCTION, 0);
    e->val.type = tp_integer;
    // A function node refers to its Meaning through val.i; with no arguments it shows as "FN()".
    e->val.i = ptr_val(lookup("FN"));
    return e;
}

// One row of a case table: what to build and the text it must show.
struct ExprCase {
    const char *what;
    // A function rather than a finished tree, so nothing is built until checkcases reaches the
    // row.
    std::function<Expr *()> build;
    const char *expected;
};

inline void checkcases(const std::vector<ExprCase> &cases) {
    for (const auto &c : cases) {
        Expr *e = c.build();
        EXPECT_EQ(show(e), c.expected) << c.what << "  (tree " << dump(e) << ")";
        freeexpr(e);
    }
}

}  // namespace xlt
