// PLACEHOLDER: seams for the statement nodes, parser and writer and for the
// block optimiser, which other modules are building.  Each is a weak
// definition, so the real function replaces it as soon as it is linked in;
// each reports once when reached.  Delete a seam when its function lands.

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
