// Scopes and imports: which Meanings lookup can see.  A Meaning is visible
// while its `isactive` is set; lookup takes the first active Meaning of a
// spelling, so entering a scope re-activates its members and moves them to
// the front, and leaving it hides them.

#include <cstdlib>

#include "decl/decl.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// The state pushctx saves and popctx restores.
struct CtxStack {
    CtxStack *next;              // the enclosing saved scope
    Meaning *savedctx;
    Meaning *savedctxlast;
    TempVarList *savedtempvars;
    int savedtempvarcount;
    int savedimports;            // numimports at the push
};

Meaning *curctx;
Meaning *curctxlast;
Meaning *nullctx;
CtxStack *ctxtop;
Strlist *permimports;
Meaning *importlist[MAXIMPORTS];
int numimports;
int firstimport;
TempVarList *tempvars;
TempVarList *stmttempvars;
int tempvarcount;

static void setmembers(Meaning *ctx, bool active, bool exportedonly) {
    for (Meaning *mp = ctx->cbase; mp; mp = mp->cnext)
        if (!exportedonly || mp->isexported)
            mp->isactive = active;
}

bool ispermimport(Meaning *ctx) {
    return ctx && ctx->sym && strlist_cifind(permimports, ctx->sym->name);
}

void activatemeaning(Meaning *mp) {
    mp->isactive = 1;
    Symbol *sym = mp->sym;
    if (sym && sym->mbase != mp) {
        // Off the list (a forgotten routine's parameter) or further down:
        // either way it goes to the front.
        for (Meaning **pp = &sym->mbase; *pp; pp = &(*pp)->symnext) {
            if (*pp == mp) {
                *pp = mp->symnext;
                break;
            }
        }
        mp->symnext = sym->mbase;
        sym->mbase = mp;
    }
    if (debug > 1)
        fprintf(dumpfile(), "Reviving %s\n", mp->name ? mp->name : "");
}

void pushctx(Meaning *ctx) {
    CtxStack *st = static_cast<CtxStack *>(xmalloc(sizeof(CtxStack)));
    *st = CtxStack{ctxtop, curctx, curctxlast, tempvars, tempvarcount, numimports};
    ctxtop = st;
    curctx = ctx;
    curctxlast = nullptr;
    for (Meaning *mp = ctx->cbase; mp; mp = mp->cnext) {
        curctxlast = mp;
        activatemeaning(mp);
    }
    tempvars = nullptr;
    tempvarcount = 0;
    if (blockkind != TOK_IMPORT && blockkind != TOK_EXPORT)
        progress();
}

static void freetemplist(TempVarList *tv) {
    while (tv) {
        TempVarList *next = tv->next;
        free(tv);
        tv = next;
    }
}

void popctx() {
    CtxStack *st = ctxtop;
    if (!st) {
        intwarning("popctx", "no scope to pop");
        return;
    }
    if (curctx && !ispermimport(curctx)) {
        for (Meaning *mp = curctx->cbase; mp; mp = mp->cnext) {
            mp->isactive = 0;
            if (debug > 1)
                fprintf(dumpfile(), "Hiding %s\n", mp->name ? mp->name : "");
        }
    }
    freetemplist(tempvars);
    curctx = st->savedctx;
    curctxlast = st->savedctxlast;
    tempvars = st->savedtempvars;
    tempvarcount = st->savedtempvarcount;
    unimport(st->savedimports);
    ctxtop = st->next;
    free(st);
    if (blockkind != TOK_IMPORT && blockkind != TOK_EXPORT)
        progress();
}

void import_ctx(Meaning *mod) {
    bool present = false;
    for (int i = firstimport; i < numimports; i++)
        present = present || importlist[i] == mod;
    if (!present) {
        if (numimports >= MAXIMPORTS)
            error(format_d("Maximum of %d simultaneous imports exceeded", MAXIMPORTS));
        importlist[numimports++] = mod;
    }
    setmembers(mod, true, true);
}

void perm_import(Meaning *mod) {
    setmembers(mod, true, true);
}

void unimport(int count) {
    while (numimports > count) {
        Meaning *mod = importlist[--numimports];
        if (!ispermimport(mod))
            setmembers(mod, false, false);
    }
}

int push_imports() {
    for (int i = firstimport; i < numimports; i++)
        if (!ispermimport(importlist[i]))
            setmembers(importlist[i], false, false);
    int old = firstimport;
    firstimport = numimports;
    return old;
}

void pop_imports(int savedfirst) {
    while (firstimport > savedfirst) {
        firstimport--;
        setmembers(importlist[firstimport], true, false);
    }
}

}  // namespace xlt
