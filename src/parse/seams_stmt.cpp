// PLACEHOLDER: stand-ins for the functions of other modules that the
// statement parser and writer call and that are not built yet.  Each does
// the simplest correct thing for the plain cases and reports once, when it
// is first reached, that the real function is missing.  Each goes when its
// owner's function lands.

#include <cstdlib>
#include <cstring>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Reports the first use of a stand-in on the standard error (not as a
// note, which would land in the C output among the comments).
#define SEAM(name)                                                          \
    do {                                                                    \
        static bool told = false;                                           \
        if (!told) {                                                        \
            told = true;                                                    \
            fprintf(stderr, "xlt: stand-in for %s reached: not built yet\n", name); \
        }                                                                   \
    } while (0)

}  // namespace xlt
