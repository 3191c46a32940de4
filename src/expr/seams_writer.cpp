// Seams for functions of the arithmetic simplifier that the C writer calls
// before their owner's code exists.  Each reports once when reached and
// does the least that is still correct.

#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

static void seamreached(const char *fn, bool &told) {
    if (!told)
        intwarning(fn, "not built yet");
    told = true;
}

// PLACEHOLDER: cleansprintf of the sprintf builder; leaves the call as it is.
Expr *cleansprintf(Expr *call) {
    static bool told;
    seamreached("cleansprintf", told);
    return call;
}

// PLACEHOLDER: checkstring of the string code; a string literal equal to text.
int checkstring(Expr *e, const char *text) {
    static bool told;
    seamreached("checkstring", told);
    if (!e || e->kind != EK_CONST || !e->val.type || e->val.type->kind != TK_STRING)
        return 0;
    size_t n = strlen(text);
    return static_cast<size_t>(e->val.i) == n && e->val.s && !memcmp(e->val.s, text, n);
}

// PLACEHOLDER: singlevar of the expression analyses; the variable of a
// plain EK_VAR.
Meaning *singlevar(Expr *e) {
    static bool told;
    seamreached("singlevar", told);
    return e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
}

// PLACEHOLDER: istempvar of the expression analyses; a variable made as a
// temporary.
int istempvar(Expr *e) {
    static bool told;
    seamreached("istempvar", told);
    Meaning *mp = e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->istemporary;
}

// PLACEHOLDER: expr_has_address of the access paths; variables, fields,
// elements and dereferences are lvalues with an address.
int expr_has_address(Expr *e) {
    static bool told;
    seamreached("expr_has_address", told);
    if (!e)
        return 0;
    switch (e->kind) {
    case EK_VAR: case EK_HAT: return 1;
    case EK_DOT: case EK_INDEX: return expr_has_address(e->args[0]);
    default: return 0;
    }
}

// PLACEHOLDER: isretvar of the expression analyses; the first member of a
// function is its return-value variable.
int isretvar(Expr *e) {
    static bool told;
    seamreached("isretvar", told);
    Meaning *mp = e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->ctx && mp->ctx->kind == MK_FUNCTION && mp->ctx->isfunction &&
           mp->ctx->cbase == mp;
}

// PLACEHOLDER: structuredfunc of the expression analyses; a call of a
// name marked STRUCTFUNCTION.
int structuredfunc(Expr *e) {
    static bool told;
    seamreached("structuredfunc", told);
    if (!e || e->kind != EK_BICALL || !e->val.s)
        return 0;
    Symbol *sym = findsymbol_opt(e->val.s[0] == '*' ? e->val.s + 1 : e->val.s);
    return sym && (sym->flags & STRUCTFUNCTION);
}

}  // namespace xlt
