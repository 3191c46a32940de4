// PLACEHOLDER: stand-ins for functions of other modules that the
// expression and declaration parsers call and that are not built yet (the
// simplifying constructors, casts, access paths, constant evaluation, the
// type parser, the declaration and expression writers, comment output and
// a few statement-parser hooks).  Each gives the simplest correct
// behaviour, without the owner's simplifications, and reports once, when
// first reached, that it stands in.  Each is deleted when the owner's real
// function lands.

#include <cstring>
#include <set>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// Reports the first use of each stand-in.
static void standin(const char *fn) {
    static std::set<std::string> seen;
    if (seen.insert(fn).second)
        intwarning(fn, "not built yet");
}

// --- assignment, strings, access (access) ---

Expr *makeexpr_assign(Expr *target, Expr *source) {
    standin("makeexpr_assign");
    return makeexpr_bin(EK_ASSIGN, target->val.type, target, source);
}

Expr *makeexpr_comma(Expr *a, Expr *b) {
    standin("makeexpr_comma");
    if (!a) return b;
    if (!b) return a;
    if (a->kind != EK_COMMA)
        a = makeexpr_un(EK_COMMA, a->val.type, a);
    insertarg(&a, a->nargs, b);
    a->val.type = b->val.type;
    return a;
}

static bool isbicall_concat(Expr *e) {
    return e->kind == EK_BICALL && !strcmp(e->val.s, "P_concat");
}

Expr *makeexpr_concat(Expr *a, Expr *b, int force) {
    standin("makeexpr_concat");
    (void)force;
    a = makeexpr_stringcast(a);
    b = makeexpr_stringcast(b);
    if (!isbicall_concat(a))
        a = makeexpr_bicall_1("P_concat", tp_str255, a);
    insertarg(&a, a->nargs, b);
    return a;
}

Expr *strmax_func(Expr *e) {
    standin("strmax_func");
    freeexpr(e);
    return makeexpr_long(255);
}

Expr *makeexpr_hat(Expr *p, int check) {
    standin("makeexpr_hat");
    (void)check;
    if (p->kind == EK_ADDR)
        return grabarg(p, 0);
    Type *tp = p->val.type && p->val.type->kind == TK_POINTER ? p->val.type->basetype : tp_integer;
    return makeexpr_un(EK_HAT, tp ? tp : tp_integer, p);
}

Expr *makeexpr_addr(Expr *e) {
    standin("makeexpr_addr");
    if (e->kind == EK_HAT)
        return grabarg(e, 0);
    return makeexpr_un(EK_ADDR, makepointertype(e->val.type ? e->val.type : tp_integer), e);
}

Expr *makeexpr_addrf(Expr *e) { return makeexpr_addr(e); }

Expr *makeexpr_index(Expr *a, Expr *i, Expr *lo) {
    standin("makeexpr_index");
    Type *tp = a->val.type && a->val.type->basetype ? a->val.type->basetype : tp_integer;
    if (a->val.type && a->val.type->kind == TK_STRING)
        tp = tp_char;
    return makeexpr_bin(EK_INDEX, tp, a, makeexpr_minus(i, lo));
}

Expr *makeexpr_dot(Expr *r, Meaning *field) {
    standin("makeexpr_dot");
    Expr *e = makeexpr_un(EK_DOT, field->type ? field->type : tp_integer, r);
    e->val.i = ptr_val(field);
    return e;
}

int expr_is_lvalue(Expr *e) {
    return e->kind == EK_VAR || e->kind == EK_HAT || e->kind == EK_INDEX || e->kind == EK_DOT;
}

int nosideeffects(Expr *e, int strict) {
    if (!e)
        return 1;
    switch (e->kind) {
    case EK_ASSIGN: case EK_FUNCTION: case EK_BICALL: case EK_SPCALL: case EK_POSTINC:
    case EK_POSTDEC:
        return 0;
    default:
        break;
    }
    for (int k = 0; k < e->nargs; k++)
        if (!nosideeffects(e->args[k], strict))
            return 0;
    return 1;
}

int nodependencies(Expr *e, int mode) {
    (void)mode;
    return e->kind == EK_CONST || e->kind == EK_LONGCONST;
}

Value eval_expr(Expr *e) {
    standin("eval_expr");
    Value v{};
    int r = isliteralconst(e, &v);
    if (r == 2)
        return copyvalue(v);
    if (r == 1)
        return copyvalue(val_meaning(e->val)->val);
    if (e->kind == EK_CAST || e->kind == EK_ACTCAST)
        return eval_expr(e->args[0]);
    return Value{};
}

// --- writer, comments ---

static void writeliteral(Expr *e) {
    Value v;
    if (isliteralconst(e, &v) == 2 && v.type && v.type->kind != TK_STRING && v.type->kind != TK_SET) {
        output(value_name(v, nullptr, 0));
        return;
    }
    standin("out_expr");
    output("/* expression */0");
}

void out_expr(Expr *e) { writeliteral(e); }
void out_expr_factor(Expr *e) { writeliteral(e); }

Expr *replacemacargs(Expr *body, Expr *call) {
    standin("replacemacargs");
    (void)call;
    return body;
}

// --- statements, routines ---

int withlevel;
Type *withlist[MAXWITHS];
Expr *withexprs[MAXWITHS];

int tryfuncmacro(Expr **place, Meaning *mp) {
    (void)place;
    (void)mp;
    return 0;
}

void need_forward_decl(Meaning *func) { (void)func; }

}  // namespace xlt
