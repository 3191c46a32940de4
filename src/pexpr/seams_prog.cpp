// PLACEHOLDER: seam for the expression grammar, which another module is
// building: a weak definition, replaced by the real function as soon as it
// is linked in; it reports once when reached and skips one construct.
// Delete it when the grammar lands.

#include "expr/expr.h"
#include "lex/lex.h"
#include "pexpr/pexpr.h"

#define SEAM __attribute__((weak))

namespace xlt {

void seam_reached(const char *fname);

SEAM Expr *p_expr(Type *target) {
    (void)target;
    seam_reached("p_expr");
    skipparens();
    return makeexpr_long(0);
}

}  // namespace xlt
