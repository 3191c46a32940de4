// C names for Pascal identifiers.
//
// PLACEHOLDER: the naming rules proper (name formats, NAMEOF and ALIAS,
// alternate names for unsafe spellings, the AVOIDNAME reservations, the
// "already defined" warning, case synonyms and VARMACRO/FUNCMACRO) are not
// built yet.  Until they are, setupmeaning links the Meaning, sets the
// fields every later step relies on, and gives it its spelling as C name.

#include "decl/decl.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

// A Meaning whose name must be unique among the globals of the C file.
static bool needsglobalname(MeaningKind namekind) {
    bool isdefine = namekind == MK_CONST || (namekind == MK_VARIANT && useenum == 0);
    if (curctx == nullctx)
        return false;
    return !curctx || curctx->kind != MK_FUNCTION || namekind == MK_FUNCTION ||
           namekind == MK_TYPE || namekind == MK_VARIANT || isdefine;
}

void setupmeaning(Meaning *mp, Symbol *sym, MeaningKind kind, MeaningKind namekind) {
    if (!sym)
        sym = findsymbol("Spam");
    mp->sym = sym;
    mp->symnext = sym->mbase;
    sym->mbase = mp;
    mp->ctx = curctx;
    mp->kind = kind;
    switch (kind) {
    case MK_VAR: case MK_VARREF: case MK_VARMAC: case MK_TYPE: case MK_CONST: case MK_FUNCTION:
        mp->isexported = blockkind == TOK_IMPORT || blockkind == TOK_EXPORT;
        if (blockkind == TOK_IMPORT)
            mp->wasdeclared = 1;
        break;
    default:
        mp->isexported = 0;
        break;
    }
    mp->refcount = needsglobalname(namekind) ? 1 : 0;
    if (kind == MK_SYNONYM)
        return;
    mp->name = stralloc(sym->name);
}

void setupfieldname(Meaning *mp, Type *rectype, Meaning *tname) {
    (void)rectype;
    (void)tname;
    mp->name = stralloc(mp->sym->name);
}

}  // namespace xlt
