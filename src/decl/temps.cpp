// Temporary variables of the current routine: made on demand by the
// translation of expressions and built-ins, reused once released, and tied
// to the statement being parsed where they are only needed there.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "decl/decl.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

static void trace(const char *what, Meaning *tvar) {
    if (debug > 1)
        fprintf(dumpfile(), "%s %s\n", what, tvar->name ? tvar->name : tvar->sym->name);
}

// One lasting copy of each format temporaries are made from: the Meaning
// keeps a pointer to it, and freeing the Meaning leaves it alone.
static char *internformat(const char *name) {
    static std::set<std::string> formats;
    return const_cast<char *>(formats.insert(name).first->c_str());
}

// The format a temporary was made from.
static const char *tempformat(Meaning *tvar) { return tvar->val.s ? tvar->val.s : ""; }

// Takes the entry of tempvars that `pick` chooses off the list.
template <class Pick>
static Meaning *takefree(Pick pick) {
    for (TempVarList **pp = &tempvars; *pp; pp = &(*pp)->next) {
        Meaning *tv = (*pp)->tvar;
        if (pick(tv)) {
            TempVarList *dead = *pp;
            *pp = dead->next;
            free(dead);
            return tv;
        }
    }
    return nullptr;
}

static bool activelynamed(const char *name) {
    Symbol *sym = findsymbol_opt(name);
    if (!sym)
        return false;
    for (Meaning *mp = sym->mbase; mp; mp = mp->symnext)
        if (mp->isactive)
            return true;
    return false;
}

Meaning *maketempvar(Type *type, const char *name) {
    Meaning *tv = takefree([&](Meaning *m) {
        return !strcmp(tempformat(m), name) && m->refcount != 0 && similartypes(m->type, type);
    });
    if (!tv)
        tv = takefree([&](Meaning *m) { return !strcmp(tempformat(m), name) && m->refcount <= 0; });
    if (tv) {
        tv->type = type;
        tv->refcount++;
        trace("maketempvar revives", tv);
        return tv;
    }
    // A format without a place for the number gets it appended, so that
    // the candidates differ and the search ends.
    bool hasplace = strchr(name, '%') != nullptr;
    std::string cand;
    for (tempvarcount = 0;; tempvarcount++) {
        std::string num = tempvarcount ? format_d("%d", tempvarcount) : "";
        cand = hasplace ? format_s(name, num.c_str()) : std::string(*name ? name : "tmp") + num;
        if (!activelynamed(cand.c_str()))
            break;
        if (debug > 1)
            fprintf(dumpfile(), "maketempvar rejects %s\n", cand.c_str());
    }
    tempvarcount++;
    tv = addmeaning(findsymbol(cand.c_str()), MK_VAR);
    tv->istemporary = 1;
    tv->type = type;
    tv->refcount = 1;
    tv->val.type = nullptr;
    tv->val.s = internformat(name);
    trace("maketempvar creates", tv);
    return tv;
}

Meaning *makestmttempvar(Type *type, const char *name) {
    Meaning *tv = maketempvar(type, name);
    TempVarList *tl = static_cast<TempVarList *>(xmalloc(sizeof(TempVarList)));
    *tl = TempVarList{stmttempvars, tv, 1};
    stmttempvars = tl;
    return tv;
}

void freetempvar(Meaning *tvar) {
    trace("freetempvar frees", tvar);
    for (TempVarList *tl = stmttempvars; tl; tl = tl->next)
        if (tl->tvar == tvar)
            tl->active = 0;
    for (TempVarList *tl = tempvars; tl; tl = tl->next)
        if (tl->tvar == tvar)
            return;   // already free
    TempVarList *tl = static_cast<TempVarList *>(xmalloc(sizeof(TempVarList)));
    *tl = TempVarList{tempvars, tvar, 0};
    tempvars = tl;
}

void canceltempvar(Meaning *tvar) {
    trace("canceltempvar cancels", tvar);
    tvar->refcount--;
    freetempvar(tvar);
}

TempVarList *markstmttemps() { return stmttempvars; }

void freestmttemps(TempVarList *mark) {
    while (stmttempvars && stmttempvars != mark) {
        TempVarList *tl = stmttempvars;
        stmttempvars = tl->next;
        if (tl->active)
            freetempvar(tl->tvar);
        free(tl);
    }
}

}  // namespace xlt
