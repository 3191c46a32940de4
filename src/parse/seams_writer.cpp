// Seams for the statement nodes and change analyses that block
// optimisation calls before their owners' code exists.  Each reports once
// when reached and does the least that is still correct.

#include <cstdlib>

#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "stuff/stuff.h"

namespace xlt {

static void seamreached(const char *fn, bool &told) {
    if (!told)
        intwarning(fn, "not built yet");
    told = true;
}

// PLACEHOLDER: makestmt of the statement nodes; a cleared node with the
// next serial.
Stmt *makestmt(StmtKind kind) {
    static bool told;
    seamreached("makestmt", told);
    Stmt *sp = static_cast<Stmt *>(xcalloc(1, sizeof(Stmt)));
    sp->kind = kind;
    sp->serial = curserial = ++serialcount;
    return sp;
}

// PLACEHOLDER: free_stmt of the statement nodes; the node, its chain,
// sub-lists and expressions.
void free_stmt(Stmt *sp) {
    static bool told;
    seamreached("free_stmt", told);
    while (sp) {
        Stmt *next = sp->next;
        free_stmt(sp->sub1);
        free_stmt(sp->sub2);
        freeexpr(sp->expr1);
        freeexpr(sp->expr2);
        freeexpr(sp->expr3);
        free(sp);
        sp = next;
    }
}

// PLACEHOLDER: copystmt of the statement nodes; one node with copies of its
// expressions and of the first node of each sub-list.
Stmt *copystmt(Stmt *sp) {
    static bool told;
    seamreached("copystmt", told);
    if (!sp)
        return nullptr;
    Stmt *cp = makestmt(sp->kind);
    cp->expr1 = copyexpr(sp->expr1);
    cp->expr2 = copyexpr(sp->expr2);
    cp->expr3 = copyexpr(sp->expr3);
    cp->sub1 = copystmt(sp->sub1);
    cp->sub2 = copystmt(sp->sub2);
    return cp;
}

// PLACEHOLDER: stmtcount of the statement nodes; nodes with their sub-lists.
int stmtcount(Stmt *sp) {
    static bool told;
    seamreached("stmtcount", told);
    int n = 0;
    for (; sp; sp = sp->next)
        n += 1 + stmtcount(sp->sub1) + stmtcount(sp->sub2);
    return n;
}

// PLACEHOLDER: checkexprchanged of the change analyses; conservative: any
// statement list may change the expression.
int checkexprchanged(Stmt *sp, Expr *e) {
    static bool told;
    seamreached("checkexprchanged", told);
    (void)e;
    return sp != nullptr;
}

long serialcount;

}  // namespace xlt
