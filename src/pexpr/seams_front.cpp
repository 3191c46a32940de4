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

static bool intlit(const Expr *e, long *n) {
    Value v;
    if (!e || isliteralconst(e, &v) != 2 || !v.type || !ord_type(v.type) ||
        ord_type(v.type)->kind != TK_INTEGER)
        return false;
    *n = v.i;
    return true;
}

static bool isreal(const Expr *e) { return e->val.type && e->val.type->kind == TK_REAL; }

static Type *arithtype(Expr *a, Expr *b) {
    if (isreal(a) || isreal(b))
        return tp_real;
    return a->val.type && ord_type(a->val.type) == tp_integer ? tp_integer : a->val.type;
}

// n-ary node of kind with b appended, flattening a left operand of the kind.
static Expr *flat(ExprKind kind, Expr *a, Expr *b) {
    Type *tp = arithtype(a, b);
    if (a->kind != kind)
        a = makeexpr_un(kind, tp, a);
    insertarg(&a, a->nargs, b);
    a->val.type = tp;
    return a;
}

// --- arithmetic (expr) ---

Expr *makeexpr_plus(Expr *a, Expr *b) {
    standin("makeexpr_plus");
    if (!a) return b;
    if (!b) return a;
    long x, y;
    if (intlit(a, &x) && intlit(b, &y)) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(x + y);
    }
    return flat(EK_PLUS, a, b);
}

Expr *makeexpr_neg(Expr *a) {
    standin("makeexpr_neg");
    long x;
    if (intlit(a, &x)) {
        freeexpr(a);
        return makeexpr_long(-x);
    }
    return makeexpr_un(EK_NEG, a->val.type, a);
}

Expr *makeexpr_minus(Expr *a, Expr *b) { return makeexpr_plus(a, makeexpr_neg(b)); }

Expr *makeexpr_times(Expr *a, Expr *b) {
    standin("makeexpr_times");
    if (!a) return b;
    if (!b) return a;
    long x, y;
    if (intlit(a, &x) && intlit(b, &y)) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(x * y);
    }
    return flat(EK_TIMES, a, b);
}

Expr *makeexpr_sqr(Expr *a, int cube) {
    Expr *e = makeexpr_times(copyexpr(a), copyexpr(a));
    if (cube)
        e = makeexpr_times(e, copyexpr(a));
    freeexpr(a);
    return e;
}

Expr *makeexpr_divide(Expr *a, Expr *b) {
    standin("makeexpr_divide");
    return makeexpr_bin(EK_DIVIDE, tp_real, a, b);
}

static Expr *intdiv(ExprKind kind, Expr *a, Expr *b) {
    long x, y;
    if (intlit(a, &x) && intlit(b, &y) && y != 0 && x >= 0 && y > 0) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(kind == EK_DIV ? x / y : x % y);
    }
    return makeexpr_bin(kind, arithtype(a, b), a, b);
}

Expr *makeexpr_div(Expr *a, Expr *b) { standin("makeexpr_div"); return intdiv(EK_DIV, a, b); }
Expr *makeexpr_mod(Expr *a, Expr *b) { standin("makeexpr_mod"); return intdiv(EK_MOD, a, b); }
Expr *makeexpr_rem(Expr *a, Expr *b) { standin("makeexpr_rem"); return intdiv(EK_MOD, a, b); }

Expr *makeexpr_not(Expr *a) {
    standin("makeexpr_not");
    return makeexpr_un(EK_NOT, tp_boolean, a);
}

Expr *makeexpr_rel(ExprKind rel, Expr *a, Expr *b) {
    standin("makeexpr_rel");
    return makeexpr_bin(rel, tp_boolean, a, b);
}

Expr *makeexpr_and(Expr *a, Expr *b) {
    standin("makeexpr_and");
    if (!a) return b;
    if (!b) return a;
    return makeexpr_bin(EK_AND, tp_boolean, a, b);
}

Expr *makeexpr_or(Expr *a, Expr *b) {
    standin("makeexpr_or");
    if (!a) return b;
    if (!b) return a;
    return makeexpr_bin(EK_OR, tp_boolean, a, b);
}

Expr *makeexpr_range(Expr *x, Expr *lo, Expr *hi, int inclusive) {
    Expr *low = makeexpr_rel(EK_GE, copyexpr(x), lo);
    return makeexpr_and(low, makeexpr_rel(inclusive ? EK_LE : EK_LT, x, hi));
}

Expr *makeexpr_cond(Expr *c, Expr *a, Expr *b) {
    standin("makeexpr_cond");
    Expr *e = makeexpr(EK_COND, 3);
    e->val.type = a->val.type;
    e->args[0] = c;
    e->args[1] = a;
    e->args[2] = b;
    return e;
}

Type *mixsets(Expr **a, Expr **b) {
    standin("mixsets");
    (void)b;
    return (*a)->val.type;
}

Expr *enum_to_int(Expr *e) { return e; }

// --- casts (expr) ---

Expr *makeexpr_cast(Expr *e, Type *type) {
    standin("makeexpr_cast");
    if (e->val.type == type)
        return e;
    return makeexpr_un(EK_CAST, type, e);
}

Expr *makeexpr_actcast(Expr *e, Type *type) {
    standin("makeexpr_actcast");
    if (e->val.type == type)
        return e;
    return makeexpr_un(EK_ACTCAST, type, e);
}

Expr *gentle_cast(Expr *e, Type *type) {
    standin("gentle_cast");
    if (!type || e->val.type == type || similartypes(e->val.type, type))
        return e;
    if (e->kind == EK_CONST && ord_type(type) && e->val.type && ord_type(e->val.type) &&
        ord_type(e->val.type) == ord_type(type)) {
        e->val.type = type;
        return e;
    }
    return e;
}

Expr *makeexpr_charcast(Expr *e) {
    if (e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING && e->val.i == 1) {
        int c = static_cast<unsigned char>(e->val.s[0]);
        freeexpr(e);
        return makeexpr_char(c);
    }
    return e;
}

Expr *makeexpr_stringcast(Expr *e) {
    if (e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_CHAR) {
        char c = static_cast<char>(e->val.i);
        freeexpr(e);
        return makeexpr_lstring(&c, 1);
    }
    return e;
}

Expr *makeexpr_arglong(Expr *e, int islong) {
    (void)islong;
    return e;
}

Expr *force_unsigned(Expr *e) { return e; }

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
