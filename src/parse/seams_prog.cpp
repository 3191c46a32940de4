// PLACEHOLDER: the report of a seam reached, shared by the weak seams of
// the other modules' functions that are not built yet.

#include <cstdlib>
#include <set>
#include <string>

#include "comment/comment.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"

#define SEAM __attribute__((weak))

namespace xlt {

// Reports the first use of a seam on the standard error, without counting
// it as an error of the source.
void seam_reached(const char *fname) {
    static std::set<std::string> seen;
    if (seen.insert(fname).second)
        fprintf(stderr, "xlt: %s is not built yet (placeholder)\n", fname);
}

}  // namespace xlt
