// PLACEHOLDER: stand-ins for the analyses and string conversions that the
// simplifiers call and that are not built yet (the other stand-ins of the
// access paths are in pexpr/seams_front.cpp).  Each does the plain form of
// its job; the string conversion reports what it cannot do.  Delete each
// one when the real function lands.

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

// PLACEHOLDER: exprspeed of the analyses: one per node, calls cost ten.
int exprspeed(Expr *e) {
    if (!e)
        return 0;
    int cost = e->kind == EK_FUNCTION || e->kind == EK_BICALL || e->kind == EK_SPCALL ? 10 : 1;
    if (e->nargs == 0)
        return cost;
    for (int i = 0; i < e->nargs; i++)
        cost += exprspeed(e->args[i]);
    return cost;
}

// PLACEHOLDER: makeexpr_sizeof of the access paths: sizeof of the expression.
Expr *makeexpr_sizeof(Expr *e, int pascal) {
    (void)pascal;
    return makeexpr_un(EK_SIZEOF, tp_integer, e);
}

// PLACEHOLDER: makeexpr_stringify of the string code; only strings and
// character literals are handled.
Expr *makeexpr_stringify(Expr *e) {
    if (!e || (e->val.type && e->val.type->kind == TK_STRING))
        return e;
    Expr *s = makeexpr_stringcast(e);
    if (s != e || !s->val.type || s->val.type->kind == TK_STRING)
        return s;
    intwarning("makeexpr_stringify", "not built yet");
    return e;
}

}  // namespace xlt
