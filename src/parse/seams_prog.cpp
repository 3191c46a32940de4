// PLACEHOLDER: seams for the statement nodes, parser and writer and for the
// block optimiser, which other modules are building.  Each is a weak
// definition, so the real function replaces it as soon as it is linked in;
// each reports once when reached.  Delete a seam when its function lands.

#include <cstdlib>
#include <set>
#include <string>

#include "comment/comment.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"

#define SEAM __attribute__((weak))

namespace xlt {

// Reports the first use of a seam on the standard error, without counting
// it as an error of the source.
void seam_reached(const char *fname) {
    static std::set<std::string> seen;
    if (seen.insert(fname).second)
        fprintf(stderr, "xlt: %s is not built yet (placeholder)\n", fname);
}

SEAM long serialcount;
SEAM Meaning *outcontext;

// PLACEHOLDER: a statement node with the next serial.
SEAM Stmt *makestmt(StmtKind kind) {
    Stmt *sp = static_cast<Stmt *>(calloc(1, sizeof(Stmt)));
    if (!sp)
        abort();
    sp->kind = kind;
    sp->serial = curserial = ++serialcount;
    return sp;
}

// PLACEHOLDER: an expression statement.
SEAM Stmt *makestmt_call(Expr *call) {
    Stmt *sp = makestmt(SK_ASSIGN);
    sp->expr1 = call;
    return sp;
}

// PLACEHOLDER: an IF statement.
SEAM Stmt *makestmt_if(Expr *cond, Stmt *thn, Stmt *els) {
    Stmt *sp = makestmt(SK_IF);
    sp->expr1 = cond;
    sp->sub1 = thn;
    sp->sub2 = els;
    return sp;
}

// PLACEHOLDER: two lists joined.
SEAM Stmt *makestmt_seq(Stmt *a, Stmt *b) {
    if (!a)
        return b;
    Stmt *last = a;
    while (last->next)
        last = last->next;
    last->next = b;
    return a;
}

// PLACEHOLDER: frees a list with its sub-lists and expressions.
SEAM void free_stmt(Stmt *sp) {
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

// PLACEHOLDER: the statement parser; skips the statement.
SEAM Stmt *p_stmt(Stmt *slist, int sflags) {
    (void)sflags;
    seam_reached("p_stmt");
    skipparens();
    return slist;
}

// PLACEHOLDER: the statement parser's reset.
SEAM void setup_parse() {}

// PLACEHOLDER: the statement writer; writes an empty block.
SEAM void out_block(Stmt *spbase, int opts, long serial) {
    (void)spbase;
    (void)opts;
    (void)serial;
    seam_reached("out_block");
    output(" {\n}\n");
}

// PLACEHOLDER: the block optimiser; leaves the list alone.
SEAM void fixblock(Stmt **place, Stmt *follows) {
    (void)place;
    (void)follows;
    seam_reached("fixblock");
}

// PLACEHOLDER: whether every path returns; "no" is always safe.
SEAM int checkreturns(Stmt **place, int tail) {
    (void)place;
    (void)tail;
    seam_reached("checkreturns");
    return 0;
}

// PLACEHOLDER: comma expressions; leaves the list alone.
SEAM void checkcommas(Stmt **place) {
    (void)place;
}

// PLACEHOLDER: expression replacement in a list.
SEAM void replaceexpr(Stmt *sp, Expr *oldex, Expr *newex) {
    (void)sp;
    (void)oldex;
    (void)newex;
    seam_reached("replaceexpr");
}

}  // namespace xlt
