// The option table: one row per option, built from options.def, and the
// global variables that hold the options' values.

#include "xlt.h"

namespace xlt {

#define OPT(kind, mode, name, var, def) OPTTYPE_##kind var;
#define OPTN(kind, mode, name, def)
#include "options.def"
#undef OPT
#undef OPTN

RcRow rctable[numparams] = {
#define OPT(kind, mode, name, var, def) {#kind[0], mode, name, &var, def},
#define OPTN(kind, mode, name, def) {#kind[0], mode, name, nullptr, def},
#include "options.def"
#undef OPT
#undef OPTN
};

// The table must hold exactly one row per option.
constexpr int countrows = 0
#define OPT(kind, mode, name, var, def) +1
#define OPTN(kind, mode, name, def) +1
#include "options.def"
#undef OPT
#undef OPTN
    ;
static_assert(countrows == numparams, "options.def and numparams disagree");

}  // namespace xlt
