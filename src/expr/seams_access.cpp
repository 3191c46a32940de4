// Seams for functions of other modules that the access paths, assignments
// and string builders call and that have not landed yet.  Each is the
// simplest correct behaviour, says once per run that it stands in, and is
// deleted when its owner's function lands (the link then reports a
// duplicate definition).

#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

static void standin(const char *fn, bool *told) {
    if (!*told) {
        *told = true;
        intwarning(fn, "not built yet");
    }
}

#define STANDIN(fn)               \
    do {                          \
        static bool told = false; \
        standin(fn, &told);       \
    } while (0)

// PLACEHOLDER: arraysize of the type layout code.
long arraysize(Type *type, int noskip) {
    STANDIN("arraysize");
    long lo, hi;
    if (!type || !type->indextype || !ord_range(type->indextype, &lo, &hi))
        return -1;
    long n = hi - lo + 1;
    Value skip;
    if (!noskip && type->smin && isliteralconst(type->smin, &skip) == 2)
        n -= skip.i;
    if (type->kind == TK_ARRAY && type->smax) {
        long k = (type->basetype == tp_sshort ? 16 : 8) >> type->escale;
        n = k > 0 ? (n + k - 1) / k : n;
    }
    return n;
}

// PLACEHOLDER: the C expression parser; the text is kept as written.
Expr *pc_expr_str(const char *text) {
    STANDIN("pc_expr_str");
    return makeexpr_name(text, tp_integer);
}

}  // namespace xlt
