// PLACEHOLDER: seams for the assignment, access-path and comparison
// builders, which other modules are building.  Each is a weak definition,
// replaced by the real function as soon as it is linked in; each builds
// the plain node and reports once when reached.  Delete a seam when its
// function lands.

#include "expr/expr.h"

#define SEAM __attribute__((weak))

namespace xlt {

void seam_reached(const char *fname);

SEAM Expr *makeexpr_assign(Expr *target, Expr *source) {
    seam_reached("makeexpr_assign");
    return makeexpr_bin(EK_ASSIGN, target->val.type, target, source);
}
SEAM Expr *makeexpr_comma(Expr *a, Expr *b) {
    seam_reached("makeexpr_comma");
    return makeexpr_bin(EK_COMMA, b->val.type, a, b);
}
SEAM Expr *makeexpr_rel(ExprKind rel, Expr *a, Expr *b) {
    seam_reached("makeexpr_rel");
    return makeexpr_bin(rel, tp_boolean, a, b);
}
SEAM Expr *makeexpr_hat(Expr *p, int check) {
    (void)check;
    seam_reached("makeexpr_hat");
    Type *tp = p->val.type && p->val.type->basetype ? p->val.type->basetype : tp_integer;
    return makeexpr_un(EK_HAT, tp, p);
}
SEAM Expr *makeexpr_addr(Expr *e) {
    seam_reached("makeexpr_addr");
    return makeexpr_un(EK_ADDR, tp_anyptr, e);
}
SEAM Expr *makeexpr_dot(Expr *r, Meaning *field) {
    seam_reached("makeexpr_dot");
    Expr *e = makeexpr_un(EK_DOT, field->type, r);
    e->val.i = ptr_val(field);
    return e;
}
SEAM int nosideeffects_func(Expr *call) {
    (void)call;
    return 0;
}
SEAM int structuredfunc(Expr *e) {
    (void)e;
    return 0;
}

}  // namespace xlt
