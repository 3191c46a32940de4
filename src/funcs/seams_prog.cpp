// PLACEHOLDER: seams for the built-in routines, which another module is
// building.  Each is a weak definition, replaced by the real function as
// soon as it is linked in; each reports once when reached.  Delete a seam
// when its function lands.

#include "expr/expr.h"
#include "funcs/funcs.h"
#include "parse/parse.h"

#define SEAM __attribute__((weak))

namespace xlt {

void seam_reached(const char *fname);

}  // namespace xlt
