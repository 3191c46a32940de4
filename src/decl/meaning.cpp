// Meanings: making them in the current context, moving them between member
// lists, record fields, and freeing a context's members when its routine
// has been written, so that memory holds one routine's names at a time.

#include <cstdlib>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "stuff/stuff.h"

namespace xlt {

void initmeaning(Meaning *mp) {
    Meaning *symnext = mp->symnext, *cnext = mp->cnext, *ctx = mp->ctx;
    Symbol *sym = mp->sym;
    Type *auxtype = mp->auxtype;
    char *name = mp->name;
    *mp = Meaning{};
    mp->symnext = symnext;
    mp->cnext = cnext;
    mp->ctx = ctx;
    mp->sym = sym;
    mp->auxtype = auxtype;
    mp->name = name;
    mp->refcount = 1;
    mp->isactive = 1;
    mp->warnifused = warnnames > 0;
}

// Appends mp to the member list of the current context.
static void appendmember(Meaning *mp) {
    mp->cnext = nullptr;
    if (!curctx)
        return;
    if (curctxlast) {
        curctxlast->cnext = mp;
    } else if (!curctx->cbase) {
        curctx->cbase = mp;
    } else {
        Meaning *last = curctx->cbase;
        while (last->cnext)
            last = last->cnext;
        last->cnext = mp;
    }
    curctxlast = mp;
}

static Meaning *newmeaning(Symbol *sym, MeaningKind kind, MeaningKind namekind,
                           const char *spelling = nullptr) {
    Meaning *mp = static_cast<Meaning *>(xcalloc(1, sizeof(Meaning)));
    initmeaning(mp);
    setupmeaning(mp, sym, kind, namekind, spelling);
    return mp;
}

Meaning *addmeaningas(Symbol *sym, MeaningKind kind, MeaningKind namekind) {
    Meaning *mp = newmeaning(sym, kind, namekind);
    appendmember(mp);
    return mp;
}

Meaning *addmeaning(Symbol *sym, MeaningKind kind) {
    return addmeaningas(sym, kind, kind);
}

Meaning *addmeaningspelled(Symbol *sym, MeaningKind kind, const char *spelling) {
    Meaning *mp = newmeaning(sym, kind, kind, spelling);
    appendmember(mp);
    return mp;
}

Meaning *addmeaningafter(Meaning *after, Symbol *sym, MeaningKind kind) {
    if (after == curctxlast && after->ctx == curctx)
        return addmeaning(sym, kind);
    Meaning *mp = newmeaning(sym, kind, kind);
    mp->ctx = after->ctx;
    mp->cnext = after->cnext;
    after->cnext = mp;
    return mp;
}

void unaddmeaning(Meaning *mp) {
    Meaning *ctx = mp->ctx;
    if (!ctx)
        return;
    Meaning *prev = nullptr;
    for (Meaning **pp = &ctx->cbase; *pp; prev = *pp, pp = &(*pp)->cnext) {
        if (*pp == mp) {
            *pp = mp->cnext;
            mp->cnext = nullptr;
            if (mp == curctxlast)
                curctxlast = prev;
            return;
        }
    }
}

void readdmeaning(Meaning *mp) {
    appendmember(mp);
}

Meaning *addfield(Symbol *sym, Meaning ***flast, Type *rectype, Meaning *tname) {
    Meaning *mp = static_cast<Meaning *>(xcalloc(1, sizeof(Meaning)));
    initmeaning(mp);
    mp->kind = sym ? MK_FIELD : MK_VARIANT;
    mp->sym = sym ? sym : findsymbol("(variant)");
    mp->symnext = mp->sym->fbase;
    mp->sym->fbase = mp;
    mp->ctx = nullptr;
    mp->auxtype = rectype;
    mp->val.i = 0;
    **flast = mp;
    *flast = &mp->cnext;
    setupfieldname(mp, rectype, tname);
    return mp;
}

// A routine keeps its parsed body (a statement list) in val.i until the
// body is written; a routine forgotten before that takes its body along.
static void forget_body(Meaning *mp) {
    free_stmt(reinterpret_cast<Stmt *>(mp->val.i));
    mp->val.i = 0;
}

// Takes a Meaning off its spelling's list, if it is there.
static void unlinksymbol(Meaning *mp) {
    if (!mp->sym)
        return;
    for (Meaning **pp = &mp->sym->mbase; *pp; pp = &(*pp)->symnext) {
        if (*pp == mp) {
            *pp = mp->symnext;
            break;
        }
    }
    mp->symnext = nullptr;
}

// Frees one Meaning that is already out of its context's member list.
static void discard(Meaning *mp) {
    unlinksymbol(mp);
    if (mp->kind == MK_CONST)
        free_value(&mp->val);
    freeexpr(mp->defn);
    forget_ctx(mp, 1);
    // forget_ctx keeps a function's result variable for the routine's type;
    // when the routine itself goes, its result variable goes with it.
    while (Meaning *rest = mp->cbase) {
        mp->cbase = rest->cnext;
        discard(rest);
    }
    if (mp->kind == MK_FUNCTION)
        forget_body(mp);
    strlist_empty(&mp->comments);
    free(mp->name);
    free(mp->othername);
    free(mp);
}

// Whether tp is the enumeration en or is built on it (a subrange, set,
// array or pointer of it), looking a few levels deep.
static bool builton(Type *tp, Type *en, int depth) {
    for (; tp && depth > 0; tp = tp->basetype, depth--)
        if (tp == en || builton(tp->indextype, en, depth - 1))
            return true;
    return false;
}

// A constant of an enumeration written in the routine's heading: the
// routine's type still lists it after the body is forgotten.
static bool headingconst(Meaning *ctx, Meaning *mp) {
    Type *ft = ctx->type;
    if (mp->kind != MK_CONST || !mp->type || mp->type->kind != TK_ENUM || !ft ||
        ft->kind != TK_FUNCTION)
        return false;
    if (builton(ft->basetype, mp->type, 4))
        return true;
    for (Meaning *p = ft->members; p; p = p->chain)
        if (builton(p->type, mp->type, 4))
            return true;
    return false;
}

void forget_ctx(Meaning *ctx, int all) {
    Meaning **pp = &ctx->cbase;
    bool first = true;
    while (*pp) {
        Meaning *mp = *pp;
        bool keep = (first && ctx->kind == MK_FUNCTION && ctx->isfunction) ||
                    (!all && (mp->kind == MK_PARAM || mp->kind == MK_VARPARAM ||
                              headingconst(ctx, mp)));
        first = false;
        if (keep) {
            // The routine's type still lists its parameters and result, but
            // no name lookup needs them any more: taking them off their
            // spellings' lists keeps lookups of a common parameter name
            // from growing with every routine written.  Re-entering the
            // context puts them back (activatemeaning).
            mp->isactive = 0;
            unlinksymbol(mp);
            pp = &mp->cnext;
            continue;
        }
        *pp = mp->cnext;
        discard(mp);
    }
    if (ctx == curctx) {
        curctxlast = nullptr;
        for (Meaning *mp = ctx->cbase; mp; mp = mp->cnext)
            curctxlast = mp;
    }
}

void forget_meaning(Meaning *mp) {
    unaddmeaning(mp);
    discard(mp);
}

}  // namespace xlt
