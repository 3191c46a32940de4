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

static bool isconst(const Expr *e) {
    return e && (e->kind == EK_CONST || e->kind == EK_LONGCONST);
}

// ---------------------------------------------------------------------------
// Expression constructors (expr, access)
// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------
// Analyses (access): conservative answers
// ---------------------------------------------------------------------------

static bool hascall(const Expr *e) {
    if (!e)
        return false;
    if (e->kind == EK_ASSIGN || e->kind == EK_FUNCTION || e->kind == EK_BICALL ||
        e->kind == EK_SPCALL || e->kind == EK_POSTINC || e->kind == EK_POSTDEC)
        return true;
    for (int i = 0; i < e->nargs; i++)
        if (hascall(e->args[i]))
            return true;
    return false;
}

static bool hasvars(const Expr *e) {
    if (!e)
        return false;
    if (e->kind == EK_VAR || e->kind == EK_NAME || e->kind == EK_HAT || hascall(e))
        return true;
    for (int i = 0; i < e->nargs; i++)
        if (hasvars(e->args[i]))
            return true;
    return false;
}

// PLACEHOLDER: exprdepends of the analyses.
int exprdepends(Expr *e, Expr *target) {
    SEAM("exprdepends");
    (void)target;
    return hasvars(e);
}

// PLACEHOLDER: exproccurs of the analyses.
int exproccurs(Expr *e, Expr *x) {
    SEAM("exproccurs");
    if (!e)
        return 0;
    if (exprsame(e, x, 2))
        return 1;
    int n = 0;
    for (int i = 0; i < e->nargs; i++)
        n += exproccurs(e->args[i], x);
    return n;
}

// ---------------------------------------------------------------------------
// Declarations (decl)
// ---------------------------------------------------------------------------

// PLACEHOLDER: declarevars of the declaration writer.
int declarevars(Meaning *ctx, int invarstruct) {
    SEAM("declarevars");
    (void)ctx;
    (void)invarstruct;
    return 0;
}

// PLACEHOLDER: out_type of the declaration writer.
void out_type(Type *type, int keeparrays) {
    SEAM("out_type");
    (void)keeparrays;
    output(type && type->meaning && type->meaning->name ? type->meaning->name : "int");
}

// ---------------------------------------------------------------------------
// Statements of other Parts (parse)
// ---------------------------------------------------------------------------


}  // namespace xlt
