// PLACEHOLDER: seams for the assignment, access-path and comparison
// builders, which other modules are building.  Each is a weak definition,
// replaced by the real function as soon as it is linked in; each builds
// the plain node and reports once when reached.  Delete a seam when its
// function lands.

#include "expr/expr.h"

#define SEAM __attribute__((weak))

namespace xlt {

void seam_reached(const char *fname);

SEAM int nosideeffects_func(Expr *call) {
    (void)call;
    return 0;
}

}  // namespace xlt
