// Statement nodes: the constructors, copying, freeing and surgery on the
// statement trees of one routine body, and the serial numbers that tie the
// source comments to the statements.

#include <cstdlib>

#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "stuff/stuff.h"

namespace xlt {

// The names follow stmtkinds.def, so they cannot drift apart.
const char *const stmtkindnames[NUMSTMTKINDS] = {
#define STMTKIND(code, what) #code,
#include "parse/stmtkinds.def"
#undef STMTKIND
};

long serialcount;

// The next statement serial.  Serials stop two below the body's serial (an
// IF's ELSE part uses its serial + 1): a routine of more statements than
// that shares its last serial, which only places comments less precisely.
long nextserial() {
    if (serialcount < BODYSERIAL - 2)
        ++serialcount;
    return serialcount;
}

Stmt *makestmt(StmtKind kind) {
    Stmt *sp = static_cast<Stmt *>(xcalloc(1, sizeof(Stmt)));
    sp->kind = kind;
    sp->serial = curserial = nextserial();
    return sp;
}

Stmt *makestmt_call(Expr *call) {
    Stmt *sp = makestmt(SK_ASSIGN);
    sp->expr1 = call;
    return sp;
}

Stmt *makestmt_assign(Expr *target, Expr *value) {
    return makestmt_call(makeexpr_assign(target, value));
}

Stmt *makestmt_if(Expr *cond, Stmt *thn, Stmt *els) {
    Stmt *sp = makestmt(SK_IF);
    sp->expr1 = cond;
    sp->sub1 = thn;
    sp->sub2 = els;
    return sp;
}

Stmt *makestmt_seq(Stmt *a, Stmt *b) {
    if (!a)
        return b;
    Stmt *last = a;
    while (last->next)
        last = last->next;
    last->next = b;
    return a;
}

void StmtSeq::add(Stmt *b) {
    if (!b)
        return;
    if (last)
        last->next = b;
    else
        head = b;
    for (last = b; last->next; last = last->next) {
    }
}

Stmt *copystmt(Stmt *sp) {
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

// Frees the node's own parts, not its next chain.
static void free_parts(Stmt *sp) {
    free_stmt(sp->sub1);
    free_stmt(sp->sub2);
    freeexpr(sp->expr1);
    freeexpr(sp->expr2);
    freeexpr(sp->expr3);
}

// The next chain is walked rather than recursed into, so a long list costs
// no stack.
void free_stmt(Stmt *sp) {
    while (sp) {
        Stmt *next = sp->next;
        free_parts(sp);
        free(sp);
        sp = next;
    }
}

void nukestmt(Stmt *sp) {
    if (!sp)
        return;
    free_parts(sp);
    sp->kind = SK_ASSIGN;
    sp->sub1 = sp->sub2 = nullptr;
    sp->expr2 = sp->expr3 = nullptr;
    sp->expr1 = makeexpr_long(0);
}

void splicestmt(Stmt *sp, Stmt *repl) {
    if (!sp)
        return;
    if (!repl) {
        nukestmt(sp);
        return;
    }
    Stmt *oldnext = sp->next;
    free_parts(sp);
    *sp = *repl;
    free(repl);
    Stmt *last = sp;
    while (last->next)
        last = last->next;
    last->next = oldnext;
}

int stmtcount(Stmt *sp) {
    int n = 0;
    for (; sp; sp = sp->next)
        n += 1 + stmtcount(sp->sub1) + stmtcount(sp->sub2);
    return n;
}

}  // namespace xlt
