// Analyses that the simplifiers and the statement passes ask before they
// move, duplicate or drop an expression: side effects, dependencies on
// memory that other code may change, cost, constant-ness, and the constant
// evaluator.  Also the tests for temporaries, the function-result variable
// and routines that return their result through a buffer argument.
//
// Every answer errs on the safe side: "has side effects", "depends",
// "not constant" whenever the tree does not show otherwise.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "dir/dir.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// ---------------------------------------------------------------------------
// Tracing (DEBUG above 2), shared by the access, assignment and string code
// ---------------------------------------------------------------------------

void expr_tracein2(const char *fn, const Expr *a, const Expr *b) {
    if (debug > 2) {
        FILE *f = dumpfile();
        fprintf(f, "%s(", fn);
        dumpexpr_file(f, a);
        if (b) {
            fputs(", ", f);
            dumpexpr_file(f, b);
        }
        fputs(")\n", f);
    }
}

void expr_tracein(const char *fn, const Expr *ex) {
    expr_tracein2(fn, ex, nullptr);
}

Expr *expr_traced(const char *fn, Expr *ex) {
    if (debug > 2) {
        FILE *f = dumpfile();
        fprintf(f, "%s returns ", fn);
        dumpexpr_file(f, ex);
        fputc('\n', f);
    }
    return ex;
}

static int tracedint(const char *fn, int n) {
    if (debug > 2)
        fprintf(dumpfile(), "%s returns %d\n", fn, n);
    return n;
}

// ---------------------------------------------------------------------------
// Routine flags from the configuration
// ---------------------------------------------------------------------------

// The symbol of the C name a call invokes, or null.
static Symbol *callsymbol(const Expr *call) {
    const char *name = nullptr;
    if (call->kind == EK_FUNCTION && val_meaning(call->val))
        name = val_meaning(call->val)->name;
    else if (call->kind == EK_BICALL)
        name = call->val.s;
    if (name && *name == '*')
        name++;
    return name ? findsymbol_opt(name) : nullptr;
}

static bool callflag(const Expr *call, uint32_t flags) {
    Symbol *sym = call ? callsymbol(call) : nullptr;
    return sym && (sym->flags & flags);
}

int nosideeffects_func(Expr *call) {
    return callflag(call, NOSIDEEFFECTS | DETERMINISTIC);
}

// ---------------------------------------------------------------------------
// Side effects and dependencies
// ---------------------------------------------------------------------------

// A pointer variable retyped as the string, array or set it points to:
// C reaches those through their address, so the node is a dereference.
static bool isretypedpointer(const Expr *e) {
    Meaning *mp = e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->type && mp->type->kind == TK_POINTER && e->val.type != mp->type;
}

static bool argsfree(Expr *e, int strict) {
    for (int i = 0; i < e->nargs; i++)
        if (!nosideeffects(e->args[i], strict))
            return false;
    return true;
}

static int sideeffectsfree(Expr *e, int strict) {
    if (!e)
        return 1;
    if (!argsfree(e, strict))
        return 0;
    switch (e->kind) {
    case EK_ASSIGN: case EK_POSTINC: case EK_POSTDEC: case EK_SPCALL:
        return 0;
    case EK_BICALL:
        if (strict)
            return nosideeffects_func(e);
        return !sideeffects_bicall(e->val.s);
    case EK_FUNCTION:
        return nosideeffects_func(e);
    default:
        return 1;
    }
}

int nosideeffects(Expr *e, int strict) {
    expr_tracein("nosideeffects", e);
    return tracedint("nosideeffects", sideeffectsfree(e, strict));
}

// A variable of the routine being translated that lives on its own stack
// frame (not in the frame record that nested routines reach).
static bool isprivatelocal(const Meaning *mp) {
    return mp && mp->ctx && mp->ctx == curctx && mp->ctx->kind == MK_FUNCTION &&
           !mp->invarstruct && (mp->kind == MK_VAR || mp->kind == MK_PARAM);
}

static int vardependencyfree(Meaning *mp, int mode) {
    if (!mp)
        return 0;
    if (mp->kind == MK_CONST)
        return 1;
    if (mode == 2 && isprivatelocal(mp))
        return 1;
    if (mode == 1 || mode == 2)
        return 0;
    switch (mp->kind) {
    case MK_VAR: case MK_PARAM: case MK_VARPARAM: case MK_VARREF:
        return 1;
    default:
        return 0;
    }
}

static int dependencyfree(Expr *e, int mode) {
    if (!e)
        return 1;
    for (int i = 0; i < e->nargs; i++)
        if (!dependencyfree(e->args[i], mode))
            return 0;
    switch (e->kind) {
    case EK_HAT: case EK_INDEX: case EK_FUNCTION: case EK_ASSIGN: case EK_POSTINC:
    case EK_POSTDEC: case EK_SPCALL:
        return 0;
    case EK_BICALL:
        return nosideeffects_func(e);
    case EK_VAR:
        return !isretypedpointer(e) && vardependencyfree(val_meaning(e->val), mode);
    default:
        return 1;
    }
}

int nodependencies(Expr *e, int mode) {
    expr_tracein("nodependencies", e);
    return tracedint("nodependencies", dependencyfree(e, mode));
}

int exprdependsvar(Expr *e, Meaning *var) {
    if (!e)
        return 0;
    if (isretypedpointer(e))
        return 1;
    for (int i = 0; i < e->nargs; i++)
        if (exprdependsvar(e->args[i], var))
            return 1;
    switch (e->kind) {
    case EK_HAT:
        return 1;
    case EK_VAR:
        return val_meaning(e->val) == var;
    case EK_FUNCTION: case EK_SPCALL:
        return !isprivatelocal(var);
    case EK_BICALL:
        return !nosideeffects_func(e) && !isprivatelocal(var);
    default:
        return 0;
    }
}

int exprdepends(Expr *e, Expr *target) {
    Expr *root = target;
    while (root && (root->kind == EK_INDEX || root->kind == EK_DOT) && root->nargs > 0)
        root = root->args[0];
    if (!root)
        return 1;
    if (root->kind == EK_CONST || root->kind == EK_LONGCONST)
        return 0;
    if (root->kind == EK_VAR && !isretypedpointer(root))
        return exprdependsvar(e, val_meaning(root->val));
    return !nodependencies(e, 1);
}

// C passes a value of the type by its address.
static bool passedbyaddress(const Type *tp) {
    switch (tp ? tp->kind : TK_NONE) {
    case TK_STRING: case TK_ARRAY: case TK_SET: case TK_FILE: case TK_BIGFILE: case TK_SPECIAL:
        return true;
    default:
        return false;
    }
}

// Evaluating s may store into var, a local of this routine that no other
// routine reaches by name: s takes its address, or hands it on where C
// hands on an address.
static bool mayreachlocal(Expr *s, Meaning *var) {
    if (!s)
        return false;
    if (s->kind == EK_ADDR && s->nargs > 0 && singlevar(s->args[0]) == var)
        return true;
    if (s->kind == EK_VAR && val_meaning(s->val) == var &&
        (passedbyaddress(s->val.type) || passedbyaddress(var->type)))
        return true;
    for (int i = 0; i < s->nargs; i++)
        if (mayreachlocal(s->args[i], var))
            return true;
    return false;
}

// Some variable that e reads may be changed by evaluating s.
static bool readschangedby(Expr *e, Expr *s) {
    if (!e)
        return false;
    if (e->kind == EK_VAR) {
        Meaning *mp = val_meaning(e->val);
        if (isprivatelocal(mp) ? mayreachlocal(s, mp) : exprdependsvar(s, mp))
            return true;
    }
    for (int i = 0; i < e->nargs; i++)
        if (readschangedby(e->args[i], s))
            return true;
    return false;
}

int orderfree(Expr *const *es, int n) {
    // A C routine counts as having effects unless it is configured free of
    // them: a random number or a read changes what the next call gives.
    int effect = -1;
    for (int i = 0; i < n; i++) {
        if (nosideeffects(es[i], 1))
            continue;
        if (effect >= 0)
            return 0;
        effect = i;
    }
    if (effect < 0)
        return 1;
    // What a call may change is not known: the others may read only
    // constants and locals of this routine that the call does not name.
    for (int i = 0; i < n; i++)
        if (i != effect && (!nodependencies(es[i], 2) || readschangedby(es[i], es[effect])))
            return 0;
    return 1;
}

static int occurrences(Expr *e, Expr *x) {
    if (!e)
        return 0;
    int n = exprsame(e, x, 0);
    for (int i = 0; i < e->nargs; i++)
        n += occurrences(e->args[i], x);
    return n;
}

int exproccurs(Expr *e, Expr *x) {
    expr_tracein("exproccurs", e);
    return tracedint("exproccurs", occurrences(e, x));
}

// What singlevar answers for a macro-argument placeholder: it names no
// Meaning of its own, but it is a single variable all the same.
static Meaning macargvar;

Meaning *singlevar(Expr *e) {
    expr_tracein("singlevar", e);
    while (e && (e->kind == EK_HAT || e->kind == EK_INDEX || e->kind == EK_DOT ||
                 e->kind == EK_ADDR) && e->nargs > 0)
        e = e->args[0];
    Meaning *mp = nullptr;
    if (e && e->kind == EK_VAR)
        mp = val_meaning(e->val);
    else if (e && e->kind == EK_MACARG)
        mp = &macargvar;
    if (debug > 2)
        fprintf(dumpfile(), "singlevar returns %s\n", mp ? "a variable" : "null");
    return mp;
}

// ---------------------------------------------------------------------------
// Cost
// ---------------------------------------------------------------------------

static bool isreal(const Type *tp) {
    return tp && tp->kind == TK_REAL;
}

static bool isliteral(const Expr *e) {
    return e && (e->kind == EK_CONST || e->kind == EK_LONGCONST);
}

static int varspeed(const Meaning *mp) {
    if (!mp || mp->kind == MK_CONST)
        return mp ? 0 : 1;
    if (!mp->ctx || mp->ctx->kind == MK_FUNCTION)
        return 1;
    int n = 1;
    for (Meaning *ctx = curctx; ctx && ctx != mp->ctx; ctx = ctx->ctx)
        n++;
    return n;
}

static int sumspeed(Expr *e, int from) {
    int n = 0;
    for (int i = from; i < e->nargs; i++)
        n += exprspeed(e->args[i]);
    return n;
}

// The cost of an arithmetic node: each operand that must be computed
// costs one unit plus its own cost; the first operand is free.
static int opspeed(Expr *e) {
    bool real = isreal(e->val.type);
    int unit = e->kind == EK_PLUS ? 1 : 2;
    if (real)
        unit *= 2;
    int n = 0;
    for (int i = 0; i < e->nargs; i++)
        if (real || !isliteral(e->args[i]))
            n += unit + exprspeed(e->args[i]);
    n -= unit;
    return n < 0 ? 0 : n;
}

int exprspeed(Expr *e) {
    if (!e)
        return 0;
    switch (e->kind) {
    case EK_CONST: case EK_LONGCONST: case EK_SIZEOF: case EK_TYPENAME:
        return 0;
    case EK_VAR:
        return varspeed(val_meaning(e->val));
    case EK_FUNCTION: case EK_BICALL: case EK_SPCALL:
        return 1000;
    case EK_ASSIGN: case EK_POSTINC: case EK_POSTDEC:
        return 100 + sumspeed(e, 0);
    case EK_NEG:
        return 1 + sumspeed(e, 0);
    case EK_OR: case EK_AND: case EK_COMMA:
        return 2 + sumspeed(e, 0);
    case EK_CAST: case EK_ACTCAST: {
        Expr *a = e->nargs > 0 ? e->args[0] : nullptr;
        bool change = a && isreal(a->val.type) != isreal(e->val.type);
        return exprspeed(a) + (change ? 1 : 0);
    }
    case EK_LITCAST:
        return e->nargs > 1 ? exprspeed(e->args[1]) : 0;
    case EK_DOT:
        return e->nargs > 0 ? exprspeed(e->args[0]) : 0;
    case EK_COND: {
        int a = exprspeed(e->args[1]), b = exprspeed(e->args[2]);
        return exprspeed(e->args[0]) + (a > b ? a : b) + 2;
    }
    case EK_ADDR: {
        int n = e->nargs > 0 ? exprspeed(e->args[0]) : 0;
        return n >= 2 ? n : 0;
    }
    default:
        return opspeed(e);
    }
}

// ---------------------------------------------------------------------------
// Constant-ness and evaluation
// ---------------------------------------------------------------------------

static int allconst(Expr *e) {
    for (int i = 0; i < e->nargs; i++)
        if (!expr_is_const(e->args[i]))
            return 0;
    return 1;
}

int expr_is_const(Expr *e) {
    if (!e)
        return 0;
    switch (e->kind) {
    case EK_ADDR:
        return e->nargs == 1 && e->args[0]->kind == EK_VAR;
    case EK_SIZEOF: case EK_CONST: case EK_LONGCONST: case EK_TYPENAME:
        return 1;
    case EK_VAR: {
        Meaning *mp = val_meaning(e->val);
        return mp && mp->kind == MK_CONST;
    }
    case EK_FUNCTION: case EK_BICALL:
        return nosideeffects_func(e) && allconst(e);
    case EK_HAT: case EK_ASSIGN: case EK_POSTINC: case EK_POSTDEC: case EK_SPCALL:
    case EK_CHECKNIL:
        return 0;
    default:
        return allconst(e);
    }
}

static const Value novalue{nullptr, 0, nullptr};

static bool isintvalue(const Value &v) {
    Type *tp = v.type;
    if (tp && tp->kind == TK_SUBR)
        tp = tp->basetype;
    return tp && tp->kind == TK_INTEGER;
}

// Ordinal values (and one-word bit masks) that comparisons can order.
static bool isordvalue(const Value &v) {
    Type *tp = v.type;
    if (tp && tp->kind == TK_SUBR)
        tp = tp->basetype;
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_ENUM: case TK_SMALLSET:
    case TK_SMALLARRAY:
        return true;
    default:
        return false;
    }
}

// Arithmetic of the target's 32-bit integers: wraps instead of overflowing.
static long wrap32(uint64_t n) {
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(n)));
}

static Value intvalue(long n) {
    return Value{tp_integer, n, nullptr};
}

static Value boolvalue(bool b) {
    return Value{tp_boolean, b ? 1 : 0, nullptr};
}

struct EvalMode {
    int pascal;   // sizes as the Pascal source sees them
};

static Value evaluate(Expr *e, const EvalMode &m);

// -1, 0, 1 for a < b, a == b, a > b; 2 when they cannot be compared.
static int comparevalues(const Value &a, const Value &b) {
    if (isordvalue(a) && isordvalue(b))
        return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    if (a.type && b.type && a.type->kind == TK_REAL && b.type->kind == TK_REAL && a.s && b.s) {
        double x = atof(a.s), y = atof(b.s);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.type && b.type && a.type->kind == TK_STRING && b.type->kind == TK_STRING) {
        long n = a.i < b.i ? a.i : b.i;
        int c = n > 0 ? memcmp(a.s, b.s, n) : 0;
        if (c == 0)
            c = a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (a.type && b.type && a.type->kind == TK_POINTER && b.type->kind == TK_POINTER)
        return a.i == b.i ? 0 : 2;
    return 2;
}

static Value evalcompare(Expr *e, const EvalMode &m) {
    Value a = evaluate(e->args[0], m);
    Value b = evaluate(e->args[1], m);
    int c = a.type && b.type ? comparevalues(a, b) : 2;
    free_value(&a);
    free_value(&b);
    if (c == 2)
        return novalue;
    switch (e->kind) {
    case EK_EQ: return boolvalue(c == 0);
    case EK_NE: return boolvalue(c != 0);
    case EK_LT: return boolvalue(c < 0);
    case EK_GT: return boolvalue(c > 0);
    case EK_LE: return boolvalue(c <= 0);
    default: return boolvalue(c >= 0);
    }
}

// A sum or product of integer constants.
static Value evalnary(Expr *e, const EvalMode &m) {
    uint64_t acc = e->kind == EK_TIMES ? 1 : 0;
    for (int i = 0; i < e->nargs; i++) {
        Value v = evaluate(e->args[i], m);
        if (!isintvalue(v)) {
            free_value(&v);
            return novalue;
        }
        uint64_t x = static_cast<uint64_t>(v.i);
        acc = e->kind == EK_TIMES ? acc * x : acc + x;
    }
    return intvalue(wrap32(acc));
}

static Value evalneg(Expr *e, const EvalMode &m) {
    Value v = evaluate(e->args[0], m);
    if (isintvalue(v)) {
        v.i = wrap32(0 - static_cast<uint64_t>(v.i));
        return v;
    }
    if (v.type && v.type->kind == TK_REAL && v.s) {
        char *s = v.s;
        if (*s == '-')
            v.s = stralloc(s + 1);
        else if (realzero(s))
            v.s = stralloc(s);
        else
            v.s = stralloc(format_s("-%s", *s == '+' ? s + 1 : s));
        free(s);
        return v;
    }
    free_value(&v);
    return novalue;
}

static Value evaldivmod(Expr *e, const EvalMode &m) {
    Value a = evaluate(e->args[0], m);
    Value b = evaluate(e->args[1], m);
    if (!isintvalue(a) || !isintvalue(b) || b.i == 0) {
        free_value(&a);
        free_value(&b);
        return novalue;
    }
    // 64-bit division cannot trap on the 32-bit minimum divided by -1.
    long q = e->kind == EK_DIV ? a.i / b.i : a.i % b.i;
    return intvalue(wrap32(static_cast<uint64_t>(q)));
}

// OR and AND stop at the first operand that is not constant or decides.
static Value evalshortcircuit(Expr *e, const EvalMode &m) {
    bool isor = e->kind == EK_OR;
    for (int i = 0; i < e->nargs; i++) {
        Value v = evaluate(e->args[i], m);
        if (!v.type || !isordvalue(v)) {
            free_value(&v);
            return novalue;
        }
        if ((v.i != 0) == isor)
            return boolvalue(isor);
    }
    return boolvalue(!isor);
}

static Value evalunary(Expr *e, const EvalMode &m) {
    Value v = evaluate(e->args[0], m);
    if (!isordvalue(v)) {
        free_value(&v);
        return novalue;
    }
    if (e->kind == EK_NOT)
        return boolvalue(v.i == 0);
    v.i = wrap32(~static_cast<uint64_t>(v.i));
    return v;
}

static Value evalbits(Expr *e, const EvalMode &m) {
    Value a = evaluate(e->args[0], m);
    Value b = evaluate(e->args[1], m);
    if (!isordvalue(a) || !isordvalue(b)) {
        free_value(&a);
        free_value(&b);
        return novalue;
    }
    uint64_t x = static_cast<uint64_t>(a.i), y = static_cast<uint64_t>(b.i);
    uint32_t lo = static_cast<uint32_t>(x);
    switch (e->kind) {
    case EK_BAND: a.i = wrap32(x & y); break;
    case EK_BOR: a.i = wrap32(x | y); break;
    case EK_BXOR: a.i = wrap32(x ^ y); break;
    case EK_LSH: a.i = wrap32(static_cast<uint64_t>(lo) << (y & 31)); break;
    default:
        // The target's >> on a signed left operand shifts in its sign.
        if (a.i < 0)
            a.i = wrap32(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(lo)) >>
                                               (y & 31)));
        else
            a.i = wrap32(lo >> (y & 31));
        break;
    }
    return a;
}

static Value evalvar(Expr *e) {
    Meaning *mp = val_meaning(e->val);
    if (!mp || mp->kind != MK_CONST || !mp->val.type)
        return novalue;
    if (foldconsts > 0 || mp == mp_maxint || mp == mp_minint)
        return copyvalue(mp->val);
    return novalue;
}

static Value evalsizeof(Expr *e, const EvalMode &m) {
    Expr *a = e->nargs > 0 ? e->args[0] : nullptr;
    long n = a ? type_sizeof(a->val.type, m.pascal) : 0;
    return n ? intvalue(n) : novalue;
}

static Value evaluate(Expr *e, const EvalMode &m) {
    if (!e)
        return novalue;
    switch (e->kind) {
    case EK_CONST: case EK_LONGCONST:
        return copyvalue(e->val);
    case EK_VAR:
        return evalvar(e);
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE:
        return evalcompare(e, m);
    case EK_PLUS: case EK_TIMES:
        return evalnary(e, m);
    case EK_NEG:
        return evalneg(e, m);
    case EK_BNOT: case EK_NOT:
        return evalunary(e, m);
    case EK_DIV: case EK_MOD:
        return evaldivmod(e, m);
    case EK_OR: case EK_AND:
        return evalshortcircuit(e, m);
    case EK_BAND: case EK_BOR: case EK_BXOR: case EK_LSH: case EK_RSH:
        return evalbits(e, m);
    case EK_SIZEOF:
        return evalsizeof(e, m);
    case EK_COMMA:
        return e->nargs > 0 ? evaluate(e->args[e->nargs - 1], m) : novalue;
    default:
        return novalue;
    }
}

static Value evaltraced(Expr *e, int pascal) {
    expr_tracein("eval_expr", e);
    Value v = evaluate(e, EvalMode{pascal});
    if (debug > 2)
        fprintf(dumpfile(), "eval_expr returns %s\n", v.type ? value_name(v, nullptr, 0) : "<none>");
    return v;
}

Value eval_expr(Expr *e) {
    return evaltraced(e, 0);
}

Value eval_expr_pasc(Expr *e) {
    return evaltraced(e, 1);
}

Value eval_expr_consts(Expr *e) {
    short saved = foldconsts;
    foldconsts = 1;
    Value v = evaltraced(e, 0);
    foldconsts = saved;
    return v;
}

// ---------------------------------------------------------------------------
// Temporaries, the result variable, buffer-returning routines
// ---------------------------------------------------------------------------

Meaning *istempvar(Expr *e) {
    expr_tracein("istempvar", e);
    Meaning *mp = e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->istemporary ? mp : nullptr;
}

Expr *totempvar(Expr *e) {
    while (e && structuredfunc(e) && e->nargs > 0)
        e = e->args[0];
    if (e && e->kind == EK_ADDR && e->nargs == 1)
        e = e->args[0];
    return istempvar(e) ? e : nullptr;
}

Meaning *isretvar(Expr *e) {
    expr_tracein("isretvar", e);
    if (e && e->kind == EK_HAT && e->nargs == 1)
        e = e->args[0];
    Meaning *mp = e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    Meaning *fn = mp ? mp->ctx : nullptr;
    bool ret = fn && fn->kind == MK_FUNCTION && fn->isfunction && fn->cbase == mp;
    return ret ? mp : nullptr;
}

int structuredfunc(Expr *e) {
    expr_tracein("structuredfunc", e);
    if (!e)
        return 0;
    if (e->kind == EK_FUNCTION) {
        Meaning *fn = val_meaning(e->val);
        if (fn && fn->isfunction && fn->cbase && fn->cbase->isdefine &&
            fn->cbase->kind == MK_VARPARAM)
            return tracedint("structuredfunc", 1);
    }
    if (e->kind != EK_FUNCTION && e->kind != EK_BICALL)
        return 0;
    return tracedint("structuredfunc", callflag(e, STRUCTFUNCTION | STRLAPFUNCTION));
}

int strlapfunc(Expr *e) {
    return e && (e->kind == EK_FUNCTION || e->kind == EK_BICALL) && callflag(e, STRLAPFUNCTION);
}

}  // namespace xlt
