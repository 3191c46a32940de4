// PLACEHOLDER: stand-ins for the functions of the assignment, string and
// access-path code that the expression and declaration parsers call and
// that are not built yet (assignment, comma, concatenation, dereference,
// address, index, field, the side-effect analyses and the constant
// evaluator).  Each gives the simplest correct behaviour, without the
// owner's simplifications, and reports once, when first reached, that it
// stands in.  Each is deleted when the owner's real function lands.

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

// Integer and Boolean operators over constant operands.
static bool evalint(Expr *e, long *n) {
    Value v{};
    int r = isliteralconst(e, &v);
    if (r == 1)
        v = val_meaning(e->val)->val;
    if (r) {
        if (!v.type || !ord_type(v.type) || v.type->kind == TK_REAL)
            return false;
        *n = v.i;
        return true;
    }
    long a = 0, b = 0;
    if (e->nargs >= 1 && !evalint(e->args[0], &a))
        return false;
    if (e->nargs >= 2 && !evalint(e->args[1], &b))
        return false;
    switch (e->kind) {
    case EK_NEG: *n = -a; return true;
    case EK_NOT: *n = !a; return true;
    case EK_CAST: case EK_ACTCAST: *n = a; return true;
    case EK_EQ: *n = a == b; return true;
    case EK_NE: *n = a != b; return true;
    case EK_LT: *n = a < b; return true;
    case EK_GT: *n = a > b; return true;
    case EK_LE: *n = a <= b; return true;
    case EK_GE: *n = a >= b; return true;
    case EK_AND: *n = a && b; return true;
    case EK_OR: *n = a || b; return true;
    case EK_BAND: *n = a & b; return true;
    case EK_BOR: *n = a | b; return true;
    case EK_BXOR: *n = a ^ b; return true;
    case EK_BNOT: *n = ~a; return true;
    case EK_LSH: *n = a << (b & 63); return true;
    case EK_RSH: *n = a >> (b & 63); return true;
    case EK_PLUS: case EK_TIMES: {
        long acc = e->kind == EK_PLUS ? 0 : 1;
        for (int k = 0; k < e->nargs; k++) {
            long x;
            if (!evalint(e->args[k], &x))
                return false;
            acc = e->kind == EK_PLUS ? acc + x : acc * x;
        }
        *n = acc;
        return true;
    }
    default: return false;
    }
}

// The stand-in evaluator does not report itself: every $IF$ condition
// reaches it, and a lexer run must stay quiet.
Value eval_expr(Expr *e) {
    Value v{};
    int r = isliteralconst(e, &v);
    if (r == 2)
        return copyvalue(v);
    if (r == 1)
        return copyvalue(val_meaning(e->val)->val);
    long n;
    if (evalint(e, &n)) {
        bool rel = (e->kind >= EK_EQ && e->kind <= EK_GE) || e->kind == EK_AND ||
                   e->kind == EK_OR || e->kind == EK_NOT;
        return Value{rel ? tp_boolean : (e->val.type ? e->val.type : tp_integer), n, nullptr};
    }
    return Value{};
}

// --- C expression parser ---

// --- routines ---


}  // namespace xlt
