// PLACEHOLDER: stand-ins for the access paths and analyses, which are not
// built yet.  Each does the plain form of its job (a dereference, an
// address, a cautious side-effect test) so that the simplifiers can be
// used; the string conversion reports what it cannot do.  Delete each one
// when the real function lands.

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

// PLACEHOLDER: nosideeffects of the analyses; every call and every store
// counts as a side effect.
int nosideeffects(Expr *e, int strict) {
    if (!e)
        return 1;
    switch (e->kind) {
    case EK_ASSIGN: case EK_POSTINC: case EK_POSTDEC: case EK_FUNCTION: case EK_SPCALL:
    case EK_BICALL: case EK_CHECKNIL:
        return 0;
    default:
        for (int i = 0; i < e->nargs; i++)
            if (!nosideeffects(e->args[i], strict))
                return 0;
        return 1;
    }
}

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

// PLACEHOLDER: makeexpr_hat of the access paths: *&x is x, a string gives
// its first character, a pointer its target.
Expr *makeexpr_hat(Expr *p, int check) {
    (void)check;
    if (p->kind == EK_ADDR)
        return grabarg(p, 0);
    Type *tp = p->val.type;
    Type *target = tp && (tp->kind == TK_POINTER || tp->kind == TK_STRING) ? tp->basetype : tp;
    if (tp && tp->kind == TK_STRING && !target)
        target = tp_char;
    return makeexpr_un(EK_HAT, target, p);
}

// PLACEHOLDER: makeexpr_addr of the access paths: &*p is p.
Expr *makeexpr_addr(Expr *e) {
    if (e->kind == EK_HAT)
        return grabarg(e, 0);
    return makeexpr_un(EK_ADDR, e->val.type ? makepointertype(e->val.type) : tp_anyptr, e);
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

// PLACEHOLDER: makeexpr_assign of the assignment code: a plain store.
Expr *makeexpr_assign(Expr *target, Expr *source) {
    return makeexpr_bin(EK_ASSIGN, target->val.type, target, source);
}

// PLACEHOLDER: makeexpr_comma of the assignment code.
Expr *makeexpr_comma(Expr *a, Expr *b) {
    if (!a || nosideeffects(a, 1)) {
        freeexpr(a);
        return b;
    }
    if (!b)
        return a;
    Type *type = b->val.type;
    Expr *e = commute(a, b, EK_COMMA);
    e->val.type = type;
    return e;
}

}  // namespace xlt
