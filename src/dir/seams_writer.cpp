// Seams for the module hooks that expression lowering and block
// optimisation call before their owner's code exists.  With no module
// registered a hook has nothing to change, which is what these do; each
// reports once when reached.

#include <cstdio>
#include <cstring>

#include "dir/dir.h"
#include "lex/lex.h"

namespace xlt {

// Reports the first use of a seam on the standard error, without counting
// it as an error of the source.
static void seamreached(const char *fn, bool &told) {
    if (!told)
        fprintf(stderr, "xlt: %s is not built yet (placeholder)\n", fn);
    told = true;
}

// PLACEHOLDER: fix_expression of the hook directory; no hook changes e.
Expr *fix_expression(Expr *ex, int env) {
    static bool told;
    seamreached("fix_expression", told);
    (void)env;
    return ex;
}

// PLACEHOLDER: fix_bicall of the hook directory; no hook takes the call.
Expr *fix_bicall(Expr *ex, int env) {
    static bool told;
    seamreached("fix_bicall", told);
    (void)ex;
    (void)env;
    return nullptr;
}

// PLACEHOLDER: fix_statement of the hook directory; the statement stays.
Stmt *fix_statement(Stmt *sp) {
    static bool told;
    seamreached("fix_statement", told);
    return sp;
}

// PLACEHOLDER: boolean_bicall of the hook directory; the C library calls
// whose result is a truth value.
int boolean_bicall(const char *name) {
    static bool told;
    seamreached("boolean_bicall", told);
    static const char *const names[] = {"strcmp", "strncmp", "memcmp", "feof", "feoln"};
    for (const char *n : names)
        if (name && !strcmp(name, n))
            return 1;
    return 0;
}

}  // namespace xlt
