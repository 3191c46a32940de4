// Temporary variables of the current routine: made on demand by the
// translation of expressions and built-ins, reused once released, and tied
// to the statement being parsed where they are only needed there.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// The temporaries on tempvars, so that releasing one does not walk the
// list to see whether it is there already: a statement that releases
// thousands of temporaries at its end would walk a list growing to
// thousands each time.  It describes the list whose head it saw last;
// when tempvars has another head (a context was entered or left, or the
// list was emptied) it is made again from the list.
static std::unordered_set<const Meaning *> freetemps;
static TempVarList *freetempshead;

static void syncfreetemps() {
    if (tempvars == freetempshead)
        return;
    freetemps.clear();
    for (TempVarList *tl = tempvars; tl; tl = tl->next)
        freetemps.insert(tl->tvar);
    freetempshead = tempvars;
}

// Takes the entry of tempvars that `pick` chooses off the list.
template <class Pick>
static Meaning *takefree(Pick pick) {
    syncfreetemps();
    for (TempVarList **pp = &tempvars; *pp; pp = &(*pp)->next) {
        Meaning *tv = (*pp)->tvar;
        if (pick(tv)) {
            TempVarList *dead = *pp;
            *pp = dead->next;
            free(dead);
            freetemps.erase(tv);
            freetempshead = tempvars;
            return tv;
        }
    }
    return nullptr;
}

// The active entries of stmttempvars, per temporary, so that releasing one
// does not walk the whole list: a statement that takes and releases a
// temporary at each term of a long chain (string concatenations) would
// otherwise walk a list as long as the chain every time.  Entries are
// freed only by freestmttemps, which keeps this, or all at once with the
// list set empty, so an empty list empties this too.
static std::unordered_map<const Meaning *, std::vector<TempVarList *>> activeentries;

static void forgetstaleentries() {
    if (!stmttempvars)
        activeentries.clear();
}

// Where the search for a free name of a format may start in a context: the
// names before it were all taken when the search last ended there.  A
// temporary's name stays taken while its context is current; the start
// holds as long as the last name before it is still taken, and the name
// found is checked as before.  Without it each new temporary of a long
// chain (set unions) tried the names of all the others first.
struct NameStart {
    const Meaning *ctx;
    int count;
};
static std::unordered_map<std::string, NameStart> namestarts;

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
    auto candidate = [&](int count) {
        std::string num = count ? format_d("%d", count) : "";
        return hasplace ? format_s(name, num.c_str()) : std::string(*name ? name : "tmp") + num;
    };
    NameStart &start = namestarts[name];
    if (start.ctx != curctx || start.count <= 0 ||
        !activelynamed(candidate(start.count - 1).c_str()))
        start = NameStart{curctx, 0};
    std::string cand;
    for (tempvarcount = start.count;; tempvarcount++) {
        cand = candidate(tempvarcount);
        if (!activelynamed(cand.c_str()))
            break;
        if (debug > 1)
            fprintf(dumpfile(), "maketempvar rejects %s\n", cand.c_str());
    }
    start.count = tempvarcount;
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
    forgetstaleentries();
    stmttempvars = tl;
    activeentries[tv].push_back(tl);
    return tv;
}

void freetempvar(Meaning *tvar) {
    trace("freetempvar frees", tvar);
    forgetstaleentries();
    auto active = activeentries.find(tvar);
    if (active != activeentries.end()) {
        for (TempVarList *tl : active->second)
            tl->active = 0;
        activeentries.erase(active);
    }
    syncfreetemps();
    if (freetemps.count(tvar))
        return;   // already free
    TempVarList *tl = static_cast<TempVarList *>(xmalloc(sizeof(TempVarList)));
    *tl = TempVarList{tempvars, tvar, 0};
    tempvars = tl;
    freetemps.insert(tvar);
    freetempshead = tempvars;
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
        if (tl->active) {
            // The newest entry of its temporary: the last one recorded.
            std::vector<TempVarList *> &own = activeentries[tl->tvar];
            if (!own.empty() && own.back() == tl)
                own.pop_back();
            freetempvar(tl->tvar);
        }
        free(tl);
    }
}

}  // namespace xlt
