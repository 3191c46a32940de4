// Seams for functions of the arithmetic simplifier that the C writer calls
// before their owner's code exists.  Each reports once when reached and
// does the least that is still correct.

#include <cstring>

#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

static void seamreached(const char *fn, bool &told) {
    if (!told)
        intwarning(fn, "not built yet");
    told = true;
}

static bool isnumberliteral(const Expr *e) {
    return (e->kind == EK_CONST || e->kind == EK_LONGCONST) && e->val.type &&
           (e->val.type->kind == TK_INTEGER || e->val.type->kind == TK_REAL);
}

// PLACEHOLDER: makeexpr_neg of the arithmetic simplifier; folds literals
// and double negations, otherwise builds EK_NEG.
Expr *makeexpr_neg(Expr *a) {
    static bool told;
    seamreached("makeexpr_neg", told);
    if (!a)
        return a;
    if (a->kind == EK_NEG) {
        Expr *inner = a->args[0];
        a->args[0] = nullptr;
        freeexpr(a);
        return inner;
    }
    if (isnumberliteral(a) && a->val.type->kind == TK_INTEGER) {
        a->val.i = -a->val.i;
        return a;
    }
    if (isnumberliteral(a) && a->val.s) {
        char *old = a->val.s;
        a->val.s = stralloc(old[0] == '-' ? old + 1 : format_s("-%s", old));
        free(old);
        return a;
    }
    return makeexpr_un(EK_NEG, a->val.type, a);
}

// PLACEHOLDER: expr_looks_neg of the arithmetic simplifier; a negation or
// a negative literal, also as the first factor of a product.
int expr_looks_neg(Expr *e) {
    static bool told;
    seamreached("expr_looks_neg", told);
    if (!e)
        return 0;
    if (e->kind == EK_NEG)
        return 1;
    if (isnumberliteral(e))
        return e->val.type->kind == TK_INTEGER ? e->val.i < 0 : (e->val.s && e->val.s[0] == '-');
    if ((e->kind == EK_TIMES || e->kind == EK_DIVIDE || e->kind == EK_DIV) && e->nargs > 0)
        return expr_looks_neg(e->args[0]);
    return 0;
}

// PLACEHOLDER: expr_neg_cost of the arithmetic simplifier; a negation or a
// literal is free to negate, anything else costs one operator.
int expr_neg_cost(Expr *e) {
    static bool told;
    seamreached("expr_neg_cost", told);
    if (!e)
        return 0;
    if (e->kind == EK_NEG)
        return -1;
    return isnumberliteral(e) ? 0 : 1;
}

}  // namespace xlt
