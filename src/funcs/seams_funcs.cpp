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

static Type *typeof_(Expr *e) { return e && e->val.type ? e->val.type : tp_integer; }

// PLACEHOLDER: the simplifying constructors of the expression model; these
// build the plain node.
Expr *makeexpr_plus(Expr *a, Expr *b) {
    STANDIN("makeexpr_plus");
    if (!a)
        return b;
    if (!b)
        return a;
    return makeexpr_bin(EK_PLUS, typeof_(a), a, b);
}
Expr *makeexpr_minus(Expr *a, Expr *b) {
    STANDIN("makeexpr_minus");
    return makeexpr_bin(EK_PLUS, typeof_(a), a, makeexpr_un(EK_NEG, typeof_(b), b));
}
Expr *makeexpr_inc(Expr *a, Expr *n) {
    STANDIN("makeexpr_inc");
    return makeexpr_bin(EK_PLUS, typeof_(a), a, n);
}
Expr *makeexpr_neg(Expr *a) {
    STANDIN("makeexpr_neg");
    return makeexpr_un(EK_NEG, typeof_(a), a);
}
Expr *makeexpr_times(Expr *a, Expr *b) {
    STANDIN("makeexpr_times");
    if (!a)
        return b;
    if (!b)
        return a;
    return makeexpr_bin(EK_TIMES, typeof_(a), a, b);
}
Expr *makeexpr_sqr(Expr *a, int) {
    STANDIN("makeexpr_sqr");
    return makeexpr_bin(EK_TIMES, typeof_(a), copyexpr(a), a);
}
Expr *makeexpr_div(Expr *a, Expr *b) {
    STANDIN("makeexpr_div");
    return makeexpr_bin(EK_DIV, typeof_(a), a, b);
}
Expr *makeexpr_or(Expr *a, Expr *b) {
    STANDIN("makeexpr_or");
    return makeexpr_bin(EK_OR, tp_boolean, a, b);
}
Expr *makeexpr_rel(ExprKind rel, Expr *a, Expr *b) {
    STANDIN("makeexpr_rel");
    return makeexpr_bin(rel, tp_boolean, a, b);
}
Expr *makeexpr_cond(Expr *c, Expr *a, Expr *b) {
    STANDIN("makeexpr_cond");
    Expr *ex = makeexpr(EK_COND, 3);
    ex->val.type = typeof_(a);
    ex->args[0] = c;
    ex->args[1] = a;
    ex->args[2] = b;
    return ex;
}
Type *mixsets(Expr **a, Expr **) {
    STANDIN("mixsets");
    return typeof_(*a);
}
int possiblesigns(Expr *e) {
    STANDIN("possiblesigns");
    Value v;
    if (isliteralconst(e, &v) == 2 && v.type && v.type->kind == TK_INTEGER)
        return v.i < 0 ? 1 : v.i == 0 ? 2 : 4;
    return 7;
}

// PLACEHOLDER: casts and integer widths.
Expr *makeexpr_cast(Expr *e, Type *type) {
    STANDIN("makeexpr_cast");
    if (e->val.type == type)
        return e;
    return makeexpr_un(EK_CAST, type, e);
}
Expr *makeexpr_actcast(Expr *e, Type *type) {
    STANDIN("makeexpr_actcast");
    return makeexpr_un(EK_ACTCAST, type, e);
}
Expr *makeexpr_charcast(Expr *e) {
    STANDIN("makeexpr_charcast");
    if (e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING && e->val.i == 1) {
        Expr *c = makeexpr_char(static_cast<unsigned char>(e->val.s[0]));
        freeexpr(e);
        return c;
    }
    return e;
}
Expr *makeexpr_stringcast(Expr *e) {
    STANDIN("makeexpr_stringcast");
    if (e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_CHAR) {
        char c = static_cast<char>(e->val.i);
        freeexpr(e);
        return makeexpr_lstring(&c, 1);
    }
    return e;
}
Expr *makeexpr_ord(Expr *e) {
    STANDIN("makeexpr_ord");
    return makeexpr_cast(e, tp_integer);
}
Expr *makeexpr_longcast(Expr *e, int) {
    STANDIN("makeexpr_longcast");
    return e;
}
Expr *makeexpr_arglong(Expr *e, int) {
    STANDIN("makeexpr_arglong");
    return e;
}
Expr *makeexpr_unlongcast(Expr *e) {
    STANDIN("makeexpr_unlongcast");
    return e;
}
Expr *makeexpr_forcelongness(Expr *e) {
    STANDIN("makeexpr_forcelongness");
    return e;
}
int exprlongness(Expr *e) {
    STANDIN("exprlongness");
    return e->val.type == tp_int ? -1 : 1;
}
Expr *force_unsigned(Expr *e) {
    STANDIN("force_unsigned");
    return e;
}
Type *true_type(Expr *e) {
    STANDIN("true_type");
    return typeof_(e);
}

// PLACEHOLDER: assignments, strings and access paths.
Expr *makeexpr_assign(Expr *target, Expr *source) {
    STANDIN("makeexpr_assign");
    return makeexpr_bin(EK_ASSIGN, typeof_(target), target, source);
}
Expr *makeexpr_comma(Expr *a, Expr *b) {
    STANDIN("makeexpr_comma");
    return makeexpr_bin(EK_COMMA, typeof_(b), a, b);
}
Expr *makeexpr_concat(Expr *a, Expr *b, int) {
    STANDIN("makeexpr_concat");
    if (!a)
        return b;
    if (!b)
        return a;
    return makeexpr_bin(EK_PLUS, tp_str255, a, b);
}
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
Expr *makeexpr_stringify(Expr *e) {
    STANDIN("makeexpr_stringify");
    return makeexpr_stringcast(e);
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
Expr *strmax_func(Expr *e) {
    STANDIN("strmax_func");
    freeexpr(e);
    return makeexpr_long(stringceiling);
}
int checkstring(Expr *e, const char *text) {
    STANDIN("checkstring");
    return e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING &&
           e->val.i == static_cast<long>(strlen(text)) && !memcmp(e->val.s, text, strlen(text));
}
Expr *makeexpr_hat(Expr *p, int) {
    STANDIN("makeexpr_hat");
    Type *tp = p->val.type && p->val.type->kind == TK_POINTER ? p->val.type->basetype : tp_integer;
    return makeexpr_un(EK_HAT, tp, p);
}
Expr *makeexpr_addr(Expr *e) {
    STANDIN("makeexpr_addr");
    return makeexpr_un(EK_ADDR, makepointertype(typeof_(e)), e);
}
Expr *makeexpr_addrstr(Expr *e) {
    STANDIN("makeexpr_addrstr");
    return e;
}
Expr *makeexpr_addrf(Expr *e) {
    STANDIN("makeexpr_addrf");
    return makeexpr_addr(e);
}
Expr *makeexpr_index(Expr *a, Expr *i, Expr *lo) {
    STANDIN("makeexpr_index");
    Type *tp = a->val.type && a->val.type->basetype ? a->val.type->basetype : tp_integer;
    if (lo)
        i = makeexpr_minus(i, lo);
    return makeexpr_bin(EK_INDEX, tp, a, i);
}
Expr *makeexpr_sizeof(Expr *e, int) {
    STANDIN("makeexpr_sizeof");
    Expr *ex = makeexpr_un(EK_SIZEOF, tp_integer, e);
    return ex;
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
int expr_is_lvalue(Expr *e) {
    STANDIN("expr_is_lvalue");
    return e->kind == EK_VAR || e->kind == EK_HAT || e->kind == EK_INDEX || e->kind == EK_DOT;
}
int expr_has_address(Expr *e) {
    STANDIN("expr_has_address");
    return expr_is_lvalue(e);
}

// PLACEHOLDER: side-effect analyses and temporaries.
int nosideeffects(Expr *e, int) {
    STANDIN("nosideeffects");
    return e->kind == EK_VAR || e->kind == EK_CONST;
}
int exproccurs(Expr *e, Expr *x) {
    STANDIN("exproccurs");
    return exprsame(e, x, 0);
}
int exprspeed(Expr *e) {
    STANDIN("exprspeed");
    return e->kind == EK_VAR || e->kind == EK_CONST ? 1 : 10;
}
int istempvar(Expr *e) {
    STANDIN("istempvar");
    return e->kind == EK_VAR && val_meaning(e->val) && val_meaning(e->val)->istemporary;
}
Expr *resimplify(Expr *e) {
    STANDIN("resimplify");
    return e;
}
Meaning *makestmttempvar(Type *type, const char *name) {
    STANDIN("makestmttempvar");
    static int count;
    Meaning *mp = addmeaning(findsymbol(format_d("__TEMP%d", ++count)), MK_VAR);
    mp->type = type;
    mp->istemporary = 1;
    strchange(&mp->name, format_d(name, count));
    return mp;
}
void canceltempvar(Meaning *) { STANDIN("canceltempvar"); }

// PLACEHOLDER: the parsers.  Without the expression grammar a handler sees
// the constant 0 and the token is skipped.
Expr *p_expr(Type *) {
    STANDIN("p_expr");
    if (curtok != TOK_RPAREN && curtok != TOK_COMMA && curtok != TOK_SEMI)
        gettok();
    return makeexpr_long(0);
}
Expr *p_index(Expr *e, Expr *i) {
    STANDIN("p_index");
    return makeexpr_index(e, i, nullptr);
}
Expr *pascaltypecast(Type *type, Expr *e) {
    STANDIN("pascaltypecast");
    return makeexpr_cast(e, type);
}
Type *p_type(Meaning *) {
    STANDIN("p_type");
    gettok();
    return tp_integer;
}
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
