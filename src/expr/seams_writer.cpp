// Seams for functions of the arithmetic simplifier that the C writer calls
// before their owner's code exists.  Each reports once when reached and
// does the least that is still correct.

#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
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

// PLACEHOLDER: makeexpr_not of the Boolean simplifier; folds literals and
// double negations, flips a comparison, otherwise builds EK_NOT.
Expr *makeexpr_not(Expr *a) {
    static bool told;
    seamreached("makeexpr_not", told);
    if (!a)
        return a;
    if (a->kind == EK_NOT) {
        Expr *inner = a->args[0];
        a->args[0] = nullptr;
        freeexpr(a);
        return inner;
    }
    if (a->kind == EK_CONST && a->val.type && a->val.type->kind == TK_BOOLEAN) {
        a->val.i = !a->val.i;
        return a;
    }
    static const ExprKind flipped[] = {EK_NE, EK_EQ, EK_GE, EK_LE, EK_GT, EK_LT};
    bool integral = a->nargs == 2 && a->args[0]->val.type &&
                    a->args[0]->val.type->kind != TK_REAL;
    if (a->kind >= EK_EQ && a->kind <= EK_GE && integral) {
        a->kind = flipped[a->kind - EK_EQ];
        return a;
    }
    return makeexpr_un(EK_NOT, tp_boolean, a);
}

// PLACEHOLDER: makeexpr_longcast of the integer-width code; a cast to
// long is made only as an EK_CAST to tp_integer when that is not already
// the type.
Expr *makeexpr_longcast(Expr *e, int islong) {
    static bool told;
    seamreached("makeexpr_longcast", told);
    if (!e || !islong || e->val.type == tp_integer)
        return e;
    return makeexpr_un(EK_CAST, tp_integer, e);
}

// True for trees that read only: variables, literals, names and operators;
// calls only of names marked NOSIDEEFFECTS.
static bool readsonly(Expr *e) {
    if (!e)
        return true;
    switch (e->kind) {
    case EK_ASSIGN: case EK_POSTINC: case EK_POSTDEC: case EK_FUNCTION: case EK_SPCALL:
    case EK_CHECKNIL:
        return false;
    case EK_BICALL: {
        Symbol *sym = e->val.s ? findsymbol_opt(e->val.s[0] == '*' ? e->val.s + 1 : e->val.s)
                               : nullptr;
        if (!sym || !(sym->flags & NOSIDEEFFECTS))
            return false;
        break;
    }
    default:
        break;
    }
    for (int i = 0; i < e->nargs; i++)
        if (!readsonly(e->args[i]))
            return false;
    return true;
}

// PLACEHOLDER: nosideeffects of the expression analyses; conservative:
// any assignment, increment or call not marked NOSIDEEFFECTS has effects.
int nosideeffects(Expr *e, int strict) {
    static bool told;
    seamreached("nosideeffects", told);
    (void)strict;
    return readsonly(e);
}

// PLACEHOLDER: cleansprintf of the sprintf builder; leaves the call as it is.
Expr *cleansprintf(Expr *call) {
    static bool told;
    seamreached("cleansprintf", told);
    return call;
}

// PLACEHOLDER: checkstring of the string code; a string literal equal to text.
int checkstring(Expr *e, const char *text) {
    static bool told;
    seamreached("checkstring", told);
    if (!e || e->kind != EK_CONST || !e->val.type || e->val.type->kind != TK_STRING)
        return 0;
    size_t n = strlen(text);
    return static_cast<size_t>(e->val.i) == n && e->val.s && !memcmp(e->val.s, text, n);
}

// PLACEHOLDER: singlevar of the expression analyses; the variable of a
// plain EK_VAR.
Meaning *singlevar(Expr *e) {
    static bool told;
    seamreached("singlevar", told);
    return e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
}

// PLACEHOLDER: exproccurs of the expression analyses; counts the subtrees
// equal to x.
int exproccurs(Expr *e, Expr *x) {
    static bool told;
    seamreached("exproccurs", told);
    if (!e)
        return 0;
    if (exprsame(e, x, 0))
        return 1;
    int n = 0;
    for (int i = 0; i < e->nargs; i++)
        n += exproccurs(e->args[i], x);
    return n;
}

// PLACEHOLDER: istempvar of the expression analyses; a variable made as a
// temporary.
int istempvar(Expr *e) {
    static bool told;
    seamreached("istempvar", told);
    Meaning *mp = e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->istemporary;
}

// PLACEHOLDER: expr_has_address of the access paths; variables, fields,
// elements and dereferences are lvalues with an address.
int expr_has_address(Expr *e) {
    static bool told;
    seamreached("expr_has_address", told);
    if (!e)
        return 0;
    switch (e->kind) {
    case EK_VAR: case EK_HAT: return 1;
    case EK_DOT: case EK_INDEX: return expr_has_address(e->args[0]);
    default: return 0;
    }
}

// PLACEHOLDER: makeexpr_addr of the access paths; &*p gives p.
Expr *makeexpr_addr(Expr *e) {
    static bool told;
    seamreached("makeexpr_addr", told);
    if (e && e->kind == EK_HAT) {
        Expr *p = e->args[0];
        e->args[0] = nullptr;
        freeexpr(e);
        return p;
    }
    return makeexpr_un(EK_ADDR, makepointertype(e->val.type), e);
}

// PLACEHOLDER: makeexpr_hat of the access paths; *&x gives x, no nil check.
Expr *makeexpr_hat(Expr *p, int check) {
    static bool told;
    seamreached("makeexpr_hat", told);
    (void)check;
    if (p && p->kind == EK_ADDR) {
        Expr *x = p->args[0];
        p->args[0] = nullptr;
        freeexpr(p);
        return x;
    }
    Type *t = p->val.type && p->val.type->kind == TK_POINTER ? p->val.type->basetype : tp_integer;
    return makeexpr_un(EK_HAT, t, p);
}

// PLACEHOLDER: nodependencies of the expression analyses; only literals
// and plain names are free of dependencies here.
int nodependencies(Expr *e, int mode) {
    static bool told;
    seamreached("nodependencies", told);
    (void)mode;
    if (!e)
        return 1;
    return e->kind == EK_CONST || e->kind == EK_LONGCONST || e->kind == EK_NAME;
}

// PLACEHOLDER: isretvar of the expression analyses; the first member of a
// function is its return-value variable.
int isretvar(Expr *e) {
    static bool told;
    seamreached("isretvar", told);
    Meaning *mp = e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->ctx && mp->ctx->kind == MK_FUNCTION && mp->ctx->isfunction &&
           mp->ctx->cbase == mp;
}

// PLACEHOLDER: structuredfunc of the expression analyses; a call of a
// name marked STRUCTFUNCTION.
int structuredfunc(Expr *e) {
    static bool told;
    seamreached("structuredfunc", told);
    if (!e || e->kind != EK_BICALL || !e->val.s)
        return 0;
    Symbol *sym = findsymbol_opt(e->val.s[0] == '*' ? e->val.s + 1 : e->val.s);
    return sym && (sym->flags & STRUCTFUNCTION);
}

// PLACEHOLDER: resimplify of the expression nodes; the node is kept as it is.
Expr *resimplify(Expr *e) {
    static bool told;
    seamreached("resimplify", told);
    return e;
}

}  // namespace xlt
