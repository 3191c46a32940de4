// Seams for functions of other modules that the built-in handlers call and
// that have not landed yet.  Each is the simplest correct behaviour, says
// once per run that it stands in, and is deleted when its owner's function
// lands (the link then reports a duplicate definition).

#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

static void standin(const char *fn, bool *told) {
    if (!*told) {
        *told = true;
        intwarning(fn, "not built yet");
    }
}

#define STANDIN(fn)               \
    do {                          \
        static bool told = false; \
        standin(fn, &told);       \
    } while (0)

// PLACEHOLDER: the string builders and access paths.
Expr *makeexpr_sprintfify(Expr *e) {
    STANDIN("makeexpr_sprintfify");
    return e;
}
Expr *makeexpr_unsprintfify(Expr *e) {
    STANDIN("makeexpr_unsprintfify");
    return e;
}
Expr *cleansprintf(Expr *call) {
    STANDIN("cleansprintf");
    return call;
}
int sprintflength(Expr *, int) {
    STANDIN("sprintflength");
    return -1;
}
Expr *makeexpr_substring(Expr *dst, Expr *s, Expr *start, Expr *len) {
    STANDIN("makeexpr_substring");
    return makeexpr_bicall_4("P_strsub", tp_str255, dst, s, start, len);
}
Expr *bumpstring(Expr *s, Expr *n, int base) {
    STANDIN("bumpstring");
    if (checkconst(n, base)) {
        freeexpr(n);
        return s;
    }
    return makeexpr_bin(EK_PLUS, tp_str255, s,
                        makeexpr_bin(EK_PLUS, tp_integer, n, makeexpr_long(-base)));
}
int strmax(Expr *) {
    STANDIN("strmax");
    return stringceiling;
}
int checkstring(Expr *e, const char *text) {
    STANDIN("checkstring");
    return e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING &&
           e->val.i == static_cast<long>(strlen(text)) && !memcmp(e->val.s, text, strlen(text));
}
Expr *makeexpr_addrstr(Expr *e) {
    STANDIN("makeexpr_addrstr");
    return e;
}
long type_sizeof(Type *, int) {
    STANDIN("type_sizeof");
    return 0;
}
void requirefilebuffer(Expr *) { STANDIN("requirefilebuffer"); }
int checkvarinlists(Strlist *, Strlist *, int def, Meaning *) {
    STANDIN("checkvarinlists");
    return def;
}
int expr_has_address(Expr *e) {
    STANDIN("expr_has_address");
    return expr_is_lvalue(e);
}

// PLACEHOLDER: side-effect analyses and temporaries.
int exproccurs(Expr *e, Expr *x) {
    STANDIN("exproccurs");
    return exprsame(e, x, 0);
}
int istempvar(Expr *e) {
    STANDIN("istempvar");
    return e->kind == EK_VAR && val_meaning(e->val) && val_meaning(e->val)->istemporary;
}

// PLACEHOLDER: the layout of packed types and the parser of C text.
int packedsize(const char *, Type **, long *, int) {
    STANDIN("packedsize");
    return 0;
}
Expr *pc_expr_str(const char *text) {
    STANDIN("pc_expr_str");
    return makeexpr_name(text, tp_integer);
}

// PLACEHOLDER: statement nodes and file initialisation.
Stmt *makestmt(StmtKind kind) {
    STANDIN("makestmt");
    Stmt *sp = static_cast<Stmt *>(xcalloc(1, sizeof(Stmt)));
    sp->kind = kind;
    static long serials;
    sp->serial = ++serials;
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
void free_stmt(Stmt *sp) {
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
Expr *initfilevar(Expr *f) {
    STANDIN("initfilevar");
    return makeexpr_assign(f, makeexpr_nil());
}
void initfilevars(Meaning *, Stmt ***, Expr *rec) {
    STANDIN("initfilevars");
    freeexpr(rec);
}

}  // namespace xlt
