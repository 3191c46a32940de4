// The simplifying constructors of arithmetic, relational and logical
// expressions.  Each one normalises as it builds: sums and products stay
// flat with their constant last, constants are folded, negations move to
// where they cost nothing, comparisons take the form C expresses best, and
// DIV and MOD ask which signs their operands may have before choosing
// between plain C operators and the runtime's routines.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

static void trace(const char *fn, const Expr *e) {
    if (debug > 2) {
        FILE *f = dumpfile();
        fprintf(f, "%s returns ", fn);
        dumpexpr_file(f, e);
        fputc('\n', f);
    }
}

static Expr *traced(const char *fn, Expr *e) {
    trace(fn, e);
    return e;
}

// With DEBUG above 2 a constructor shows what it was given.
static void traceargs(const char *fn, const Expr *a, const Expr *b = nullptr) {
    expr_tracein2(fn, a, b);
}

static bool isrealtype(const Type *tp) { return tp && tp->kind == TK_REAL; }
static bool isstringtype(const Type *tp) { return tp && tp->kind == TK_STRING; }

// A literal that is not a string: the constant that sums and products keep last.
static bool isnumlit(const Expr *e) {
    return isliteralexpr(e) && !isstringtype(e->val.type);
}

// An integer literal (of integer ordinal type), with its value.
static bool intlit(const Expr *e, long *n) {
    if (!isliteralexpr(e) || !isintordinal(e->val.type))
        return false;
    *n = e->val.i;
    return true;
}

// A literal whose ordinal or real value is n.
static bool litvalue(const Expr *e, long n) {
    return isliteralexpr(e) && checkconst(e, n);
}

// A literal whose value became wide is long on a small-int target.  A long
// literal stays long: it may have been made long on purpose, to widen the
// operation it is in (only makeexpr_unlongcast makes it plain again).
static void fixlitkind(Expr *e) {
    if (literalkind(e->val) == EK_LONGCONST)
        e->kind = EK_LONGCONST;
}

// Frees a node whose arguments have been taken over by another.
static void freenode(Expr *e) {
    e->nargs = 0;
    freeexpr(e);
}

// Replaces an n-ary node by its only argument, or keeps it.
static Expr *unwrapsingle(Expr *e) {
    if (e->nargs != 1)
        return e;
    Expr *only = e->args[0];
    freenode(e);
    return only;
}

// The value of a positive divisor: a literal, or a folded named constant.
static bool positiveconst(const Expr *e, long *n) {
    Value v;
    int r = isliteralconst(e, &v);
    if (r == 0 || !v.type || !isintordinal(v.type) || v.i <= 0)
        return false;
    if (r == 2 && e->kind != EK_CONST)
        return false;
    *n = v.i;
    return true;
}

// k when n is 2 to the power k, else -1.
static int log2exact(long n) {
    if (n <= 0 || (n & (n - 1)))
        return -1;
    int k = 0;
    while ((1L << k) != n)
        k++;
    return k;
}

long gcd(long a, long b) {
    a = labs(a);
    b = labs(b);
    while (b) {
        long t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// ---------------------------------------------------------------------------
// Sign and cost queries.
// ---------------------------------------------------------------------------

int negsigns(int s) {
    return (s & 2) | ((s & 1) << 2) | ((s & 4) >> 2);
}

static int valuesigns(const Value &v) {
    if (isrealtype(v.type)) {
        if (!v.s || realzero(v.s))
            return 2;
        return v.s[0] == '-' ? 1 : 4;
    }
    return v.i < 0 ? 1 : v.i == 0 ? 2 : 4;
}

static bool isordinalkind(TypeKind k) {
    return k == TK_INTEGER || k == TK_CHAR || k == TK_BOOLEAN || k == TK_SUBR || k == TK_ENUM;
}

// The signs the values of a type may have, from its constant bounds.
static int typesigns(Type *tp) {
    if (!tp || !isordinalkind(tp->kind))
        return 7;
    long lo, hi;
    if (ord_range(tp, &lo, nullptr)) {
        if (lo > 0)
            return 4;
        if (lo == 0)
            return 6;
    }
    if (ord_range(tp, nullptr, &hi)) {
        if (hi < 0)
            return 1;
        if (hi == 0)
            return 3;
    }
    return 7;
}

static bool strictlyneg(int s) { return (s & 1) && !(s & 4); }

static int signs(Expr *e, int depth);

static int productsigns(Expr *e, int depth) {
    int s = signs(e->args[0], depth);
    for (int i = 1; i < e->nargs; i++) {
        int f = signs(e->args[i], depth);
        if (f & 2)
            s |= 2;
        if (strictlyneg(f))
            s = negsigns(s);
        else if (f & 1)
            return 7;
    }
    return s;
}

static int sumsigns(Expr *e, int depth) {
    int s = signs(e->args[0], depth);
    for (int i = 1; i < e->nargs; i++) {
        int f = signs(e->args[i], depth);
        if (((s & 1) && (f & 4)) || ((s & 4) && (f & 1)))
            return 7;
        s |= f;
    }
    return s;
}

static bool isbicallnamed(const Expr *e, const char *name) {
    return e && e->kind == EK_BICALL && name && *name && e->val.s && !strcmp(e->val.s, name);
}

// Operands nested deeper than this below the expression asked about count
// by their type alone: every level of a long left-nested chain (a DIV b
// DIV c ...) asks about its left operand, and walking it to the bottom
// each time would take time quadratic in the chain's length.  The type's
// range is a sound answer at any depth, only less precise.  The queries
// of how an expression looks when negated stop at the same depth.
constexpr int MAXSIGNDEPTH = 64;

// The signs of e, with `depth` operator levels above it.
static int signs(Expr *e, int depth) {
    if (!e)
        return 7;
    Value v;
    int lit = isliteralconst(e, &v);
    if (lit && v.type && (isordinalkind(v.type->kind) || isrealtype(v.type)))
        return valuesigns(v);
    if (depth++ >= MAXSIGNDEPTH)
        return typesigns(e->val.type);
    switch (e->kind) {
    case EK_CAST:
        if (similartypes(e->val.type, e->args[0]->val.type))
            return signs(e->args[0], depth);
        break;
    case EK_NEG:
        return negsigns(signs(e->args[0], depth));
    case EK_TIMES: case EK_DIVIDE:
        return productsigns(e, depth);
    case EK_DIV: case EK_MOD:
        if (!(signs(e->args[0], depth) & 1) && !(signs(e->args[1], depth) & 1))
            return 6;
        break;
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE: case EK_OR:
    case EK_AND: case EK_NOT:
        return 6;
    case EK_PLUS:
        return sumsigns(e, depth);
    case EK_COND:
        return signs(e->args[1], depth) | signs(e->args[2], depth);
    case EK_BICALL:
        for (const char *name : {"strlen", "abs", "labs", "fabs"})
            if (isbicallnamed(e, name))
                return 6;
        break;
    default:
        break;
    }
    return typesigns(e->val.type);
}

int possiblesigns(Expr *e) {
    return signs(e, 0);
}

// Whether e looks negative as written, with `depth` levels above it;
// deeper than MAXSIGNDEPTH it does not.
static int looksneg(Expr *e, int depth) {
    if (!e)
        return 0;
    switch (e->kind) {
    case EK_NEG:
        return 1;
    case EK_TIMES: case EK_DIVIDE:
        if (depth >= MAXSIGNDEPTH)
            return 0;
        for (int i = 0; i < e->nargs; i++)
            if (looksneg(e->args[i], depth + 1))
                return 1;
        return 0;
    case EK_CAST:
        return depth < MAXSIGNDEPTH && looksneg(e->args[0], depth + 1);
    case EK_CONST: case EK_LONGCONST:
        if (isrealtype(e->val.type))
            return e->val.s && e->val.s[0] == '-';
        return (ordkindof(e->val.type) == TK_INTEGER || ordkindof(e->val.type) == TK_CHAR) &&
               e->val.i < 0;
    default:
        return 0;
    }
}

int expr_looks_neg(Expr *e) {
    return looksneg(e, 0);
}

int expr_is_neg(Expr *e) {
    int s = possiblesigns(e);
    if (strictlyneg(s))
        return 1;
    if ((s & 4) && !(s & 1))
        return 0;
    return expr_looks_neg(e);
}

// The cost of negating e, with `depth` levels above it; deeper than
// MAXSIGNDEPTH a factor counts as costly, the answer for any expression
// not known better.
static int negcost(Expr *e, int depth) {
    if (!e)
        return 1;
    switch (e->kind) {
    case EK_NEG:
        return -1;
    case EK_CONST: case EK_LONGCONST:
        return 0;
    case EK_PLUS:
        for (int i = 0; i < e->nargs; i++)
            if (looksneg(e->args[i], depth + 1))
                return 0;
        return 1;
    case EK_TIMES: case EK_DIVIDE:
        if (depth >= MAXSIGNDEPTH)
            return 1;
        for (int i = 0; i < e->nargs; i++) {
            int c = negcost(e->args[i], depth + 1);
            if (c <= 0)
                return c;
        }
        return 1;
    default:
        return 1;
    }
}

int expr_neg_cost(Expr *e) {
    return negcost(e, 0);
}

int expr_not_cost(Expr *e) {
    if (!e)
        return 1;
    switch (e->kind) {
    case EK_NOT:
        return -1;
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE: case EK_CONST:
    case EK_LONGCONST:
        return 0;
    case EK_BICALL:
        return isbicallnamed(e, oddname) || isbicallnamed(e, evenname) ? 0 : 1;
    case EK_OR: case EK_AND: {
        int c = expr_not_cost(e->args[0]) + expr_not_cost(e->args[1]);
        return c < 2 ? c : 1;
    }
    default:
        return 1;
    }
}

// ---------------------------------------------------------------------------
// Sums and products.
// ---------------------------------------------------------------------------

Expr *commute(Expr *a, Expr *b, ExprKind kind) {
    if (!a)
        return b;
    if (!b)
        return a;
    Type *type = promote_type_bin(a->val.type, b->val.type);
    bool keeplast = kind != EK_COMMA && !isrealtype(type);
    // Real sums and products are not associative: a right operand of the
    // same kind stays one term, x + (y + z) is not (x + y) + z.
    bool nestb = kind != EK_COMMA && isrealtype(type) && b->kind == kind;
    if (keeplast && isnumlit(a) && !isnumlit(b))
        std::swap(a, b);
    Expr *e;
    if (a->kind == kind) {
        int pos = a->nargs;
        if (keeplast && isnumlit(a->args[pos - 1]))
            pos--;
        if (b->kind == kind && !nestb) {
            for (int i = 0; i < b->nargs; i++)
                insertarg(&a, pos++, b->args[i]);
            freenode(b);
        } else {
            insertarg(&a, pos, b);
        }
        e = a;
    } else if (b->kind == kind && !nestb) {
        insertarg(&b, keeplast && isnumlit(a) ? b->nargs : 0, a);
        e = b;
    } else {
        e = makeexpr_bin(kind, type, a, b);
    }
    e->val.type = type;
    if (kind == EK_PLUS)
        e->val.i = 0;
    return traced("commute", e);
}

Expr *enum_to_int(Expr *e) {
    if (!e || !e->val.type || e->val.type->kind != TK_ENUM)
        return e;
    if (e->kind == EK_CAST && isintordinal(e->args[0]->val.type))
        return grabarg(e, 0);
    return makeexpr_cast(e, tp_integer);
}

Expr *neg_inside_sum(Expr *e) {
    if (!e || e->kind != EK_NEG || e->args[0]->kind != EK_PLUS)
        return e;
    Expr *sum = grabarg(e, 0);
    for (int i = 0; i < sum->nargs; i++)
        sum->args[i] = makeexpr_neg(sum->args[i]);
    return sum;
}

// The type of a sum: characters, pointers and strings give their type to
// the sum, and two of one such type (their difference) give an integer.
static Type *sumtype(Expr *e) {
    Type *type = e->val.type, *special = nullptr;
    for (int i = 0; i < e->nargs; i++) {
        Type *t = e->args[i]->val.type;
        if (!t || t->kind == TK_INTEGER)
            continue;
        if (ordkindof(t) == TK_CHAR)
            t = ord_type(t);
        else if (t->kind != TK_POINTER && t->kind != TK_STRING)
            continue;
        if (!special)
            type = special = t;
        else if (t == special)
            type = tp_integer;
    }
    return type;
}

// Literal arithmetic that overflows 64 bits is not folded: the operation
// is left for the C as written, with a warning.  True when it overflowed.
static bool foldoverflow(bool overflowed) {
    if (overflowed)
        warning("Integer overflow in a constant expression; it is left unfolded [334]");
    return overflowed;
}

// Two literal terms that may be added at translation time.  Characters
// combine only with 0 or their opposite, so c - 'A' + 'a' keeps both.
static bool foldable(const Expr *x, const Expr *t) {
    Type *tx = x->val.type, *tt = t->val.type;
    if (!tx || !tt || isrealtype(tx) || isrealtype(tt) || isstringtype(tx) || isstringtype(tt))
        return false;
    Type *ox = ord_type(tx), *ot = ord_type(tt);
    if (ox != ot && ox->kind != TK_INTEGER && ot->kind != TK_INTEGER)
        return false;
    if (ox->kind == TK_CHAR || ot->kind == TK_CHAR)
        return x->val.i == -t->val.i || x->val.i == 0 || t->val.i == 0;
    return true;
}

// A string literal indexed k places further: k '>' characters in front.
static bool addleaders(Expr *x, const Expr *t) {
    long k = -t->val.i;
    if (!isstringtype(x->val.type) || !isintordinal(t->val.type) || k < 1 || k > stringleaders)
        return false;
    char *s = static_cast<char *>(xmalloc(x->val.i + k + 1));
    memset(s, '>', k);
    memcpy(s + k, x->val.s ? x->val.s : "", x->val.i);
    s[x->val.i + k] = 0;
    free(x->val.s);
    x->val.s = s;
    x->val.i += k;
    return true;
}

static void foldliterals(Expr **ep) {
    Expr *&e = *ep;
    int acc = -1;
    for (int i = 0; i < e->nargs; i++) {
        Expr *t = e->args[i];
        if (!isliteralexpr(t))
            continue;
        if (acc < 0) {
            acc = i;
            continue;
        }
        Expr *x = e->args[acc];
        long sum;
        if (foldable(x, t)) {
            if (foldoverflow(__builtin_add_overflow(x->val.i, t->val.i, &sum)))
                continue;
            bool xchar = ordkindof(x->val.type) == TK_CHAR;
            bool tchar = ordkindof(t->val.type) == TK_CHAR;
            x->val.i = sum;
            if (xchar && tchar)
                x->val.type = tp_integer;
            else if (tchar)
                x->val.type = t->val.type;
            fixlitkind(x);
        } else if (!addleaders(x, t)) {
            continue;
        }
        deletearg(&e, i);
        freeexpr(t);
        i--;
    }
}

static bool iszerolit(const Expr *e) {
    if (!isnumlit(e))
        return false;
    if (isrealtype(e->val.type))
        return e->val.s && realzero(e->val.s);
    return e->val.type && e->val.type->kind != TK_POINTER && e->val.i == 0;
}

// The terms an operand brings into a sum.
static std::vector<Expr *> termsof(Expr *x) {
    if (x->kind != EK_PLUS)
        return {x};
    return std::vector<Expr *>(x->args, x->args + x->nargs);
}

// From the end: a fresh term is near the end of the sum it joined.
static int termindex(const Expr *e, const Expr *t) {
    for (int i = e->nargs - 1; i >= 0; i--)
        if (e->args[i] == t)
            return i;
    return -1;
}

// How far from a fresh term its opposite is looked for: every term of a
// sum of up to this many, the nearest ones of a longer (generated) sum, so
// that a sum of n terms costs at most n times this, not n squared.
constexpr int CANCELREACH = 500;

// Removes pairs t and -t (t without side effects) of which one is a term
// of `fresh`, the smaller operand: the other operand's terms were cancelled
// when it was built, so a long chain of additions stays linear per step.
static void cancelterms(Expr **ep, const std::vector<Expr *> &fresh) {
    Expr *&e = *ep;
    for (Expr *f : fresh) {
        int i = termindex(e, f);
        if (i < 0)
            continue;
        bool neg = f->kind == EK_NEG;
        Expr *t = neg ? f->args[0] : f;
        if (!nosideeffects(t, 1))
            continue;
        int jend = std::min(e->nargs, i + CANCELREACH + 1);
        for (int j = std::max(0, i - CANCELREACH); j < jend; j++) {
            Expr *m = e->args[j];
            if (j == i || !(neg ? exprsame(m, t, 1)
                                : m->kind == EK_NEG && exprsame(m->args[0], t, 1)))
                continue;
            deletearg(&e, i > j ? i : j);
            deletearg(&e, i > j ? j : i);
            freeexpr(f);
            freeexpr(m);
            break;
        }
    }
}

// c - 'A' + 'a' is _tolower(c), c - 'a' + 'A' is _toupper(c).
static Expr *casechange(Expr *e) {
    int n = e->nargs;
    if (n <= 2)
        return e;
    Expr *x = e->args[n - 2], *y = e->args[n - 1];
    auto caseletter = [](const Expr *l) {
        return isliteralexpr(l) && ischartype(const_cast<Expr *>(l)) &&
               (l->val.i == 65 || l->val.i == 97 || l->val.i == -65 || l->val.i == -97);
    };
    if (!caseletter(x) || !caseletter(y))
        return e;
    long sum = x->val.i + y->val.i;
    if (sum != 32 && sum != -32)
        return e;
    deletearg(&e, n - 1);
    deletearg(&e, n - 2);
    freeexpr(x);
    freeexpr(y);
    e = unwrapsingle(e);
    return makeexpr_bicall_1(sum == 32 ? "_tolower" : "_toupper", tp_char, e);
}

// The types that give a sum their own type (sumtype).
static bool isspecialtype(Type *t) {
    return t && (ordkindof(t) == TK_CHAR || t->kind == TK_POINTER || t->kind == TK_STRING);
}

// One plain term added to a sum built here: the sum's literals are folded
// and its type is settled, so only the new term needs looking at.  This
// keeps a long chain of additions from rescanning every term at each step.
static bool addsplainterm(const Expr *a, const Expr *b) {
    if (a->kind != EK_PLUS || b->kind == EK_PLUS || isliteralexpr(b) || isspecialtype(b->val.type))
        return false;
    Type *tb = b->val.type;
    // An integer sum may have had two characters or none; a real or
    // unsigned term would tell the two apart.
    return !(a->val.type == tp_integer &&
             (isrealtype(tb) || tb == tp_unsigned || tb == tp_uint));
}

Expr *makeexpr_plus(Expr *a, Expr *b) {
    traceargs("makeexpr_plus", a, b);
    if (!a)
        return b;
    if (!b)
        return a;
    // Negating a real sum term by term is exact, but spreading a negated
    // right operand into the sum would regroup it: a - (b + c) stays.
    bool real = isrealtype(promote_type_bin(a->val.type, b->val.type));
    a = enum_to_int(neg_inside_sum(a));
    b = enum_to_int(real ? b : neg_inside_sum(b));
    bool fromb = b->kind != EK_PLUS || (a->kind == EK_PLUS && b->nargs < a->nargs);
    std::vector<Expr *> fresh = termsof(fromb ? b : a);
    bool quick = addsplainterm(a, b);
    Type *oldtype = a->val.type;
    Expr *e = commute(a, b, EK_PLUS);
    if (e->kind != EK_PLUS)
        return traced("makeexpr_plus", e);
    Type *type = !quick ? sumtype(e) : isspecialtype(oldtype) ? oldtype : e->val.type;
    if (!quick)
        foldliterals(&e);
    bool realcast = false;
    // x + 0.0 is not x for a real x of -0.0; an integer plus 0.0 is the
    // integer made real.
    if (!quick && e->nargs > 0 && iszerolit(e->args[e->nargs - 1]) &&
        !isrealtype(e->args[0]->val.type)) {
        Expr *z = e->args[e->nargs - 1];
        realcast = isrealtype(z->val.type) && !isrealtype(e->args[0]->val.type);
        deletearg(&e, e->nargs - 1);
        freeexpr(z);
    }
    // x + y - x is not y in floating point (rounding, overflow).
    if (!isrealtype(type))
        cancelterms(&e, fresh);
    if (e->nargs == 0) {
        freenode(e);
        e = gentle_cast(makeexpr_long(0), type);
        e->val.type = type;
        return traced("makeexpr_plus", e);
    }
    e->val.type = type;
    e = unwrapsingle(e);
    if (e->kind == EK_PLUS && e->nargs == 2 && isliteralexpr(e->args[1]) &&
        e->args[1]->val.i < -126 && true_type(e->args[0]) == tp_char && signedchars != 0)
        e->args[0] = force_unsigned(e->args[0]);
    if (e->kind == EK_PLUS)
        e = casechange(e);
    if (realcast)
        e = makeexpr_cast(e, tp_real);
    return traced("makeexpr_plus", e);
}

Expr *makeexpr_minus(Expr *a, Expr *b) {
    if (!b)
        return a;
    if (isliteralexpr(b) && b->val.type && b->val.type->kind == TK_ENUM && b->val.i == 0)
        b->val.type = tp_integer;
    bool sums = (a && a->kind == EK_PLUS) || b->kind == EK_PLUS;
    Type *type = a ? promote_type_bin(a->val.type, b->val.type) : nullptr;
    if (a && isrealtype(type) && iszerolit(b) && isrealtype(a->val.type)) {
        freeexpr(b);   // x - 0.0 is x, -0.0 included
        return traced("makeexpr_minus", a);
    }
    // A real sum subtracted keeps its grouping: a - (b + c).
    Expr *nb = a && isrealtype(type) && b->kind == EK_PLUS
                   ? makeexpr_un(EK_NEG, promote_type(b->val.type), b)
                   : makeexpr_neg(b);
    Expr *e = makeexpr_plus(a, nb);
    if (!sums && e && e->kind == EK_PLUS)
        e->val.i = 1;
    return traced("makeexpr_minus", e);
}

Expr *makeexpr_inc(Expr *a, Expr *n) {
    a = makeexpr_charcast(a);
    Type *type = a ? a->val.type : nullptr;
    Expr *e = makeexpr_plus(a, n);
    TypeKind k = ordkindof(type);
    if (type && k != TK_INTEGER && k != TK_CHAR)
        e = makeexpr_cast(e, type);
    return traced("makeexpr_inc", e);
}

static bool isunsignedtype(const Type *tp) {
    return tp == tp_unsigned || tp == tp_uint || tp == tp_ushort || tp == tp_ubyte;
}

static Expr *negliteral(Expr *a) {
    if (isrealtype(a->val.type)) {
        const char *s = a->val.s ? a->val.s : "0";
        if (realzero(s))
            return a;
        char *t = stralloc(s[0] == '-' ? s + 1 : format_s("-%s", s));
        free(a->val.s);
        a->val.s = t;
        return a;
    }
    if (a->val.i == -2147483648L) {
        warning("Value range error [224]");
        return a;
    }
    a->val.i = -a->val.i;
    fixlitkind(a);
    return a;
}

// Negates the first factor that negates for free; false when there is none.
static bool negfactor(Expr *e) {
    for (int i = 0; i < e->nargs; i++) {
        if (expr_neg_cost(e->args[i]) <= 0) {
            e->args[i] = makeexpr_neg(e->args[i]);
            return true;
        }
    }
    return false;
}

Expr *makeexpr_neg(Expr *a) {
    traceargs("makeexpr_neg", a);
    if (!a)
        return a;
    a = enum_to_int(a);
    switch (a->kind) {
    case EK_PLUS:
        if (expr_neg_cost(a) <= 0) {
            for (int i = 0; i < a->nargs; i++)
                a->args[i] = makeexpr_neg(a->args[i]);
            return traced("makeexpr_neg", a);
        }
        break;
    case EK_NEG:
        return traced("makeexpr_neg", grabarg(a, 0));
    case EK_TIMES: case EK_DIVIDE:
        if (negfactor(a))
            return traced("makeexpr_neg", a);
        break;
    case EK_CAST:
        if (!isunsignedtype(a->val.type) && !isunsignedtype(a->args[0]->val.type) &&
            expr_looks_neg(a->args[0])) {
            a->args[0] = makeexpr_neg(a->args[0]);
            return traced("makeexpr_neg", a);
        }
        break;
    case EK_CONST: case EK_LONGCONST: {
        TypeKind k = ordkindof(a->val.type);
        if (isrealtype(a->val.type) ||
            ((k == TK_INTEGER || k == TK_CHAR) && !foldoverflow(a->val.i == LONG_MIN)))
            return traced("makeexpr_neg", negliteral(a));
        break;
    }
    default:
        break;
    }
    return traced("makeexpr_neg", makeexpr_un(EK_NEG, promote_type(a->val.type), a));
}

// Pairs of negated factors cancel; an odd one left over goes into a literal.
// Of a product longer than CANCELREACH only the newest factors, at its end,
// are looked at, so that a long chain of products stays linear; a pair of
// negations further apart is then kept as written.
static void cancelnegations(Expr *e) {
    int negs = 0, lit = -1;
    int from = std::max(0, e->nargs - CANCELREACH);
    for (int i = from; i < e->nargs; i++) {
        if (expr_neg_cost(e->args[i]) < 0)
            negs++;
        else if (lit < 0 && isnumlit(e->args[i]))
            lit = i;
    }
    int strip = negs - negs % 2;
    if (negs % 2 && lit >= 0) {
        e->args[lit] = makeexpr_neg(e->args[lit]);
        strip = negs;
    }
    for (int i = from; i < e->nargs && strip > 0; i++) {
        if (expr_neg_cost(e->args[i]) < 0) {
            e->args[i] = makeexpr_neg(e->args[i]);
            strip--;
        }
    }
}

Expr *makeexpr_times(Expr *a, Expr *b) {
    traceargs("makeexpr_times", a, b);
    if (!a)
        return b;
    if (!b)
        return a;
    Expr *e = commute(a, b, EK_TIMES);
    if (e->kind != EK_TIMES)
        return traced("makeexpr_times", e);
    int n = e->nargs;
    long x, y, product;
    if (n >= 2 && isintordinal(e->val.type) && intlit(e->args[n - 2], &x) &&
        intlit(e->args[n - 1], &y) && !foldoverflow(__builtin_mul_overflow(x, y, &product))) {
        Expr *last = e->args[n - 1];
        e->args[n - 2]->val.i = product;
        fixlitkind(e->args[n - 2]);
        deletearg(&e, n - 1);
        freeexpr(last);
    }
    cancelnegations(e);
    bool realcast = false;
    n = e->nargs;
    Expr *last = e->args[n - 1];
    if (n > 1 && isnumlit(last)) {
        bool one = litvalue(last, 1), minusone = litvalue(last, -1);
        if (one || minusone) {
            realcast = isrealtype(last->val.type) && !isrealtype(e->args[0]->val.type);
            deletearg(&e, n - 1);
            freeexpr(last);
            if (minusone)
                e->args[0] = makeexpr_neg(e->args[0]);
        } else if (litvalue(last, 0) && nosideeffects(e, 1) && !isrealtype(e->val.type)) {
            // A real product with 0 keeps its sign (-3 * 0.0 is -0.0).
            Type *type = e->val.type;
            Expr *zero = grabarg(e, n - 1);
            if (!isrealtype(zero->val.type)) {
                zero = gentle_cast(zero, type);
                zero->val.type = type;
            }
            return traced("makeexpr_times", zero);
        }
    }
    if (e->nargs == 0) {
        freenode(e);
        e = makeexpr_long(1);
    }
    e = unwrapsingle(e);
    if (realcast)
        e = makeexpr_cast(e, tp_real);
    return traced("makeexpr_times", e);
}

Expr *makeexpr_sqr(Expr *a, int cube) {
    Expr *pre = nullptr;
    if (exprspeed(a) > 2 || !nosideeffects(a, 1)) {
        Meaning *tv =
            makestmttempvar(isrealtype(a->val.type) ? tp_longreal : tp_integer, name_TEMP);
        pre = makeexpr_assign(makeexpr_var(tv), a);
        a = makeexpr_var(tv);
    }
    Expr *e = makeexpr_times(copyexpr(a), copyexpr(a));
    e = cube ? makeexpr_times(a, e) : (freeexpr(a), e);
    return traced("makeexpr_sqr", pre ? makeexpr_comma(pre, e) : e);
}

// ---------------------------------------------------------------------------
// Division.
// ---------------------------------------------------------------------------

// Removes from product *p a factor equal to d; true when one was found.
static bool dropfactor(Expr **p, const Expr *d) {
    Expr *&e = *p;
    if (e->kind != EK_TIMES)
        return false;
    for (int i = 0; i < e->nargs; i++) {
        if (exprsame(e->args[i], d, 1)) {
            Expr *f = e->args[i];
            deletearg(&e, i);
            freeexpr(f);
            e = unwrapsingle(e);
            return true;
        }
    }
    return false;
}

static void divzero(const Expr *b) {
    if (litvalue(b, 0))
        warning("Division by zero [163]");
}

Expr *makeexpr_divide(Expr *a, Expr *b) {
    if (!isrealtype(a->val.type) && !isrealtype(b->val.type)) {
        Expr *r;
        if (isliteralexpr(a) && (r = docast(a, tp_longreal)))
            a = r;
        else if (isliteralexpr(b) && (r = docast(b, tp_longreal)))
            b = r;
        else
            a = makeexpr_cast(a, tp_longreal);
    }
    // (x * d) / d is not x in floating point (rounding, overflow).
    if (!isrealtype(a->val.type) && dropfactor(&a, b)) {
        freeexpr(b);
        return traced("makeexpr_divide", a);
    }
    if (expr_neg_cost(a) < 0 && expr_neg_cost(b) < 0) {
        a = makeexpr_neg(a);
        b = makeexpr_neg(b);
    }
    divzero(b);
    return traced("makeexpr_divide", makeexpr_bin(EK_DIVIDE, tp_longreal, a, b));
}

Expr *dodivmod(const char *funcname, ExprKind kind, Expr *a, Expr *b) {
    Type *type = promote_type_bin(a->val.type, b->val.type);
    bool aneg = possiblesigns(a) & 1;
    if (aneg || (possiblesigns(b) & 1)) {
        if (funcname && *funcname) {
            Expr *pre = nullptr;
            if (*funcname == '*') {
                for (Expr **op : {&a, &b}) {
                    if (exprspeed(*op) > 4 || !nosideeffects(*op, 1)) {
                        Meaning *tv = makestmttempvar((*op)->val.type, name_TEMP);
                        pre = makeexpr_comma(pre, makeexpr_assign(makeexpr_var(tv), *op));
                        *op = makeexpr_var(tv);
                    }
                }
            }
            // The runtime's routines on long long, where long is narrower.
            if (funcname == modname || funcname == remname)
                if (tp_int64 != tp_clong && (cwidth(a) == CW_LLONG || cwidth(b) == CW_LLONG))
                    funcname = funcname == modname ? "P_modll" : "P_remll";
            Expr *call = makeexpr_bicall_2(funcname, type, a, b);
            return pre ? makeexpr_comma(pre, call) : call;
        }
        if (kind == EK_MOD && aneg)
            note("Using % for possibly-negative arguments [317]");
    }
    return makeexpr_bin(kind, type, a, b);
}

// (f * x) DIV d with literals f and d sharing a divisor g: (f/g * x) DIV (d/g).
static bool reducefactor(Expr **ap, Expr *b) {
    Expr *&a = *ap;
    long d;
    if (a->kind != EK_TIMES || !intlit(b, &d))
        return false;
    for (int i = 0; i < a->nargs; i++) {
        long f;
        if (!intlit(a->args[i], &f))
            continue;
        long g = gcd(f, d);
        if (g <= 1)
            continue;
        Expr *lit = a->args[i];
        deletearg(&a, i);
        a = unwrapsingle(a);
        lit->val.i = f / g;
        fixlitkind(lit);
        b->val.i = d / g;
        fixlitkind(b);
        a = makeexpr_times(a, lit);
        return true;
    }
    return false;
}

Expr *makeexpr_div(Expr *a, Expr *b) {
    traceargs("makeexpr_div", a, b);
    long x, y;
    if (intlit(a, &x) && intlit(b, &y)) {
        if (x >= 0 && y > 0) {
            Type *type = promote_type_bin(a->val.type, b->val.type);
            freeexpr(a);
            freeexpr(b);
            return traced("makeexpr_div", makeexpr_val(Value{type, x / y, nullptr}));
        }
        long g = gcd(x, y);
        if (g > 1) {
            a->val.i = x / g;
            b->val.i = y / g;
            fixlitkind(a);
            fixlitkind(b);
        }
    }
    for (;;) {
        long d;
        if (positiveconst(b, &d)) {
            int k = log2exact(d);
            if (d == 1) {
                freeexpr(b);
                return traced("makeexpr_div", a);
            }
            // A shift rounds down where DIV truncates: only for values that are never negative.
            if (k > 0 && div_po2 > 0 && !(possiblesigns(a) & 1)) {
                freeexpr(b);
                return traced("makeexpr_div", makeexpr_bin(EK_RSH, promote_type(a->val.type), a,
                                                           makeexpr_long(k)));
            }
        }
        // (x * d) / d is not x in floating point (rounding, overflow).
        if (!isrealtype(a->val.type) && dropfactor(&a, b)) {
            freeexpr(b);
            return traced("makeexpr_div", a);
        }
        if (!reducefactor(&a, b))
            break;
    }
    if (litvalue(b, 1)) {
        freeexpr(b);
        return traced("makeexpr_div", a);
    }
    if (litvalue(b, -1)) {
        freeexpr(b);
        return traced("makeexpr_div", makeexpr_neg(a));
    }
    divzero(b);
    return traced("makeexpr_div", dodivmod(divname, EK_DIV, a, b));
}

// Turbo Pascal's MOD is the remainder, with the sign of the dividend:
// exactly what C's % computes.
static bool modisremainder() { return which_lang == LANG_TURBO; }

Expr *makeexpr_mod(Expr *a, Expr *b) {
    traceargs("makeexpr_mod", a, b);
    long x, y;
    bool rem = modisremainder();
    if (intlit(a, &x) && intlit(b, &y) && (rem ? y != 0 && y != -1 : x >= 0 && y > 0)) {
        Type *type = promote_type_bin(a->val.type, b->val.type);
        freeexpr(a);
        freeexpr(b);
        return traced("makeexpr_mod", makeexpr_val(Value{type, x % y, nullptr}));
    }
    long d;
    if (positiveconst(b, &d)) {
        if (d == 1 && nosideeffects(a, 1)) {
            Type *type = promote_type(a->val.type);
            freeexpr(a);
            freeexpr(b);
            return traced("makeexpr_mod", makeexpr_val(Value{type, 0, nullptr}));
        }
        if (log2exact(d) > 0 && mod_po2 != 0 && (!rem || !(possiblesigns(a) & 1))) {
            freeexpr(b);
            return traced("makeexpr_mod", makeexpr_bin(EK_BAND, promote_type(a->val.type), a,
                                                       makeexpr_long(d - 1)));
        }
    }
    divzero(b);
    if (rem)
        return traced("makeexpr_mod", makeexpr_bin(EK_MOD, promote_type_bin(a->val.type,
                                                                             b->val.type), a, b));
    return traced("makeexpr_mod", dodivmod(modname, EK_MOD, a, b));
}

Expr *makeexpr_rem(Expr *a, Expr *b) {
    if (!(possiblesigns(a) & 1) && !(possiblesigns(b) & 1))
        return makeexpr_mod(a, b);
    divzero(b);
    // C's % truncates like REM, so without a routine of its own REM is
    // plain %: MOD's routine would give a wrong sign for negative values.
    if (!*remname)
        return traced("makeexpr_rem", makeexpr_bin(EK_MOD, promote_type_bin(a->val.type,
                                                                            b->val.type), a, b));
    return traced("makeexpr_rem", dodivmod(remname, EK_MOD, a, b));
}

// ---------------------------------------------------------------------------
// Logical operators.
// ---------------------------------------------------------------------------

static ExprKind invertrel(ExprKind k) {
    switch (k) {
    case EK_EQ: return EK_NE;
    case EK_NE: return EK_EQ;
    case EK_LT: return EK_GE;
    case EK_GE: return EK_LT;
    case EK_GT: return EK_LE;
    case EK_LE: return EK_GT;
    default: return k;
    }
}

static bool isrel(ExprKind k) { return k >= EK_EQ && k <= EK_GE; }

static void renamecall(Expr *e, const char *name) {
    free(e->val.s);
    e->val.s = stralloc(name);
}

Expr *makeexpr_not(Expr *a) {
    traceargs("makeexpr_not", a);
    if (!a)
        return a;
    if (isrel(a->kind)) {
        a->kind = invertrel(a->kind);
        return traced("makeexpr_not", a);
    }
    switch (a->kind) {
    case EK_OR: case EK_AND:
        if (expr_not_cost(a) <= 0) {
            a->kind = a->kind == EK_OR ? EK_AND : EK_OR;
            a->args[0] = makeexpr_not(a->args[0]);
            a->args[1] = makeexpr_not(a->args[1]);
            return traced("makeexpr_not", a);
        }
        break;
    case EK_NOT: {
        Expr *r = grabarg(a, 0);
        // A literal owns its text by its type: a string (after a broken
        // condition) retyped as a truth value gives the text up first.
        if (r->kind == EK_CONST)
            free_value(&r->val);
        r->val.type = tp_boolean;
        return traced("makeexpr_not", r);
    }
    case EK_CONST:
        if (a->val.type && a->val.type->kind == TK_BOOLEAN) {
            a->val.i = !a->val.i;
            return traced("makeexpr_not", a);
        }
        break;
    case EK_BICALL:
        if (isbicallnamed(a, oddname) && *evenname) {
            renamecall(a, evenname);
            return traced("makeexpr_not", a);
        }
        if (isbicallnamed(a, evenname) && *oddname) {
            renamecall(a, oddname);
            return traced("makeexpr_not", a);
        }
        break;
    default:
        break;
    }
    return traced("makeexpr_not", makeexpr_un(EK_NOT, tp_boolean, a));
}

// The last operand of a chain of kind: the place where b is examined.
static Expr **lastlink(Expr **ap, ExprKind kind, Expr ***parent) {
    *parent = nullptr;
    while ((*ap)->kind == kind) {
        *parent = ap;
        ap = &(*ap)->args[1];
    }
    return ap;
}

// Removes the last link of a chain: its parent node becomes its left operand.
static Expr *droplast(Expr *a, Expr **parent) {
    if (!parent) {
        freeexpr(a);
        return nullptr;
    }
    Expr *node = *parent;
    Expr *left = node->args[0];
    freeexpr(node->args[1]);
    freenode(node);
    *parent = left;
    return a == node ? left : a;
}

// The character-class routine name applied to x, as a Boolean.  The C
// routines return any nonzero value for true, so the call is compared with
// 0: stored or compared as a Boolean value it must be exactly 1.
static Expr *classtest(const char *name, Expr *x) {
    return makeexpr_bin(EK_NE, tp_boolean, makeexpr_bicall_1(name, tp_int, ctype_arg(x)), makeexpr_long(0));
}

// A lower-bound test lo <= x or x >= lo: its bound and its operand.
static bool lowertest(Expr *t, ExprKind le, ExprKind ge, Expr **x, Expr **lo) {
    if (t->kind == le) {
        *lo = t->args[0];
        *x = t->args[1];
        return true;
    }
    if (t->kind == ge) {
        *x = t->args[0];
        *lo = t->args[1];
        return true;
    }
    return false;
}

// The character-class routine for the bounds lo..hi, or null.
static const char *charclass(const Expr *lo, const Expr *hi) {
    static const struct { int lo, hi; const char *name; } classes[] = {
        {'A', 'Z', "isupper"}, {'a', 'z', "islower"}, {'0', '9', "isdigit"}};
    if (!isliteralexpr(lo) || !isliteralexpr(hi))
        return nullptr;
    for (const auto &c : classes)
        if (lo->val.i == c.lo && hi->val.i == c.hi)
            return c.name;
    return nullptr;
}

// (unsigned)x compared with hi stands for the two tests only when hi is
// never negative: a negative bound would turn into a huge unsigned one.
static bool unsignedtrickok(const Expr *lo, Expr *hi) {
    return unsignedtrick && isliteralexpr(lo) && isintordinal(lo->val.type) && lo->val.i == 0 &&
           !(possiblesigns(hi) & 1);
}

// The two tests of a char against lo and hi, both literals in 0..127, as
// in lo <= c && c <= hi or c < lo || c > hi: `low` compares with lo (its
// operand on either side), `high` is c against hi.  A char above 127
// fails the range whether C's char is signed (it is negative, below lo)
// or not (above hi), so the pair needs no unsigned reads of c.
static void dropunsignedreads(Expr *low, Expr *high, const Expr *lo) {
    const Expr *hi = high->args[1];
    long top = high->kind == EK_LE || high->kind == EK_GT ? 127 : 128;
    if (!isliteralexpr(lo) || !isliteralexpr(hi) || lo->val.i < 0 || hi->val.i > top)
        return;
    Expr *&c = low->args[low->args[0] == lo ? 1 : 0];
    if (!unsignedread(&c) || !unsignedread(&high->args[0]))
        return;
    c = grabarg(c, 0);
    high->args[0] = grabarg(high->args[0], 0);
}

// A Boolean literal: 1 true, 0 false, -1 not a Boolean literal.
static int boollit(const Expr *e) {
    if (!isliteralexpr(e) || !e->val.type || e->val.type->kind != TK_BOOLEAN)
        return -1;
    return e->val.i != 0;
}

// a && b or a || b with a literal operand; null when neither is one.  The
// literal that decides the result drops the other operand only when that
// operand is never evaluated (it is on the right) or has no side effects.
static Expr *foldlogic(Expr *a, Expr *b, int decisive) {
    int la = boollit(a), lb = boollit(b);
    if (la == decisive) {
        freeexpr(b);
        return a;
    }
    if (la >= 0) {
        freeexpr(a);
        return b;
    }
    if (lb == decisive && nosideeffects(a, 1)) {
        freeexpr(a);
        return b;
    }
    if (lb >= 0 && lb != decisive) {
        freeexpr(b);
        return a;
    }
    return nullptr;
}

// Both sides of the comparison b unsigned: the bound too, so that C does
// not compare signed with unsigned (its value is known not to be negative).
static void makeunsigned(Expr *b) {
    b->args[0] = force_unsigned(b->args[0]);
    b->args[1] = force_unsigned(b->args[1]);
}

Expr *makeexpr_and(Expr *a, Expr *b) {
    traceargs("makeexpr_and", a, b);
    if (!a)
        return b;
    if (!b)
        return a;
    if (Expr *r = foldlogic(a, b, 0))
        return traced("makeexpr_and", r);
    Expr **parent;
    Expr **tp = lastlink(&a, EK_AND, &parent);
    Expr *t = *tp, *x, *lo;
    // Both tests become one, so x is evaluated once instead of twice: only
    // for an x without side effects.
    if ((b->kind == EK_LT || b->kind == EK_LE) && lowertest(t, EK_LE, EK_GE, &x, &lo) &&
        exprsame(x, b->args[0], 1) && nosideeffects(x, 1)) {
        Expr *hi = b->args[1];
        if (unsignedtrickok(lo, hi)) {
            makeunsigned(b);
            a = droplast(a, parent);
            return traced("makeexpr_and", a ? makeexpr_bin(EK_AND, tp_boolean, a, b) : b);
        }
        const char *cls = charclass(lo, hi);
        if (cls && ischartype(hi) && useisalpha && b->kind == EK_LE) {
            *tp = classtest(cls, copyexpr(x));
            freeexpr(t);
            freeexpr(b);
            return traced("makeexpr_and", a);
        }
        dropunsignedreads(t, b, lo);
    }
    return traced("makeexpr_and", makeexpr_bin(EK_AND, tp_boolean, a, b));
}

// The call inside a character-class test made by classtest, or null.
static Expr *classcall(Expr *e) {
    if (e->kind != EK_NE || !litvalue(e->args[1], 0) || e->args[0]->kind != EK_BICALL ||
        e->args[0]->nargs != 1)
        return nullptr;
    return e->args[0];
}

// Two character-class tests on one argument that join into one class.
static const char *joinedclass(Expr *tt, Expr *bb) {
    static const char *const pairs[][3] = {
        {"isdigit", "isalpha", "isalnum"}, {"isalpha", "isdigit", "isalnum"},
        {"islower", "isupper", "isalpha"}, {"isupper", "islower", "isalpha"}};
    Expr *t = classcall(tt), *b = classcall(bb);
    if (!t || !b || !exprsame(t->args[0], b->args[0], 1) || !nosideeffects(t->args[0], 1))
        return nullptr;
    for (const auto &p : pairs)
        if (!strcmp(t->val.s, p[0]) && !strcmp(b->val.s, p[1]))
            return p[2];
    return nullptr;
}

Expr *makeexpr_or(Expr *a, Expr *b) {
    traceargs("makeexpr_or", a, b);
    if (!a)
        return b;
    if (!b)
        return a;
    if (Expr *r = foldlogic(a, b, 1))
        return traced("makeexpr_or", r);
    Expr **parent;
    Expr **tp = lastlink(&a, EK_OR, &parent);
    Expr *t = *tp, *x, *lo;
    if (const char *joined = joinedclass(t, b)) {
        renamecall(classcall(t), joined);
        freeexpr(b);
        return traced("makeexpr_or", a);
    }
    // x < 0 || x > hi is (unsigned)x > hi.
    if ((b->kind == EK_GT || b->kind == EK_GE) && lowertest(t, EK_GT, EK_LT, &x, &lo) &&
        exprsame(x, b->args[0], 1) && nosideeffects(x, 1) && unsignedtrickok(lo, b->args[1])) {
        makeunsigned(b);
        *tp = b;
        freeexpr(t);
        return traced("makeexpr_or", a);
    }
    // c < lo || c > hi
    if ((b->kind == EK_GT || b->kind == EK_GE) && lowertest(t, EK_GT, EK_LT, &x, &lo) &&
        exprsame(x, b->args[0], 1))
        dropunsignedreads(t, b, lo);
    return traced("makeexpr_or", makeexpr_bin(EK_OR, tp_boolean, a, b));
}

Expr *makeexpr_range(Expr *x, Expr *lo, Expr *hi, int inclusive) {
    if (inclusive && exprsame(lo, hi, 1)) {
        freeexpr(hi);
        return makeexpr_rel(EK_EQ, x, lo);
    }
    // x is tested twice: a value with side effects is computed once, into
    // a temporary.
    if (!nosideeffects(x, 1)) {
        Meaning *tv = makestmttempvar(x->val.type, name_TEMP);
        Expr *set = makeexpr_assign(makeexpr_var(tv), x);
        return traced("makeexpr_range",
                      makeexpr_comma(set, makeexpr_range(makeexpr_var(tv), lo, hi, inclusive)));
    }
    Expr *lower = lelerange ? makeexpr_rel(EK_LE, lo, copyexpr(x))
                            : makeexpr_rel(EK_GE, copyexpr(x), lo);
    Expr *upper = makeexpr_rel(inclusive ? EK_LE : EK_LT, x, hi);
    return traced("makeexpr_range", makeexpr_and(lower, upper));
}

Expr *makeexpr_cond(Expr *c, Expr *a, Expr *b) {
    if (isliteralexpr(c) && c->val.type && c->val.type->kind == TK_BOOLEAN) {
        bool which = c->val.i != 0;
        freeexpr(c);
        freeexpr(which ? b : a);
        return traced("makeexpr_cond", which ? a : b);
    }
    Expr *e = makeexpr(EK_COND, 3);
    e->val.type = a ? a->val.type : nullptr;
    e->args[0] = c;
    e->args[1] = a;
    e->args[2] = b;
    return traced("makeexpr_cond", e);
}

// ---------------------------------------------------------------------------
// Comparisons.
// ---------------------------------------------------------------------------

// Direction of a comparison: +1 for < and >=, -1 for > and <=, 0 otherwise.
static int reldirection(ExprKind k) {
    return k == EK_LT || k == EK_GE ? 1 : k == EK_GT || k == EK_LE ? -1 : 0;
}

static bool isordering(ExprKind k) { return k != EK_EQ && k != EK_NE; }

static Type *typeof_(const Expr *e) { return e ? e->val.type : nullptr; }

static bool isarraytype(const Type *tp) { return tp && tp->kind == TK_ARRAY; }

// The hidden bound parameter of a conformant or open array (HIGH) is a
// signed integer; compared with an unsigned value such as a CARDINAL loop
// counter of at least its width, C converts it to unsigned anyway: the cast
// says so and keeps -Wsign-compare quiet.  (A C long bound against an
// unsigned int is compared as long, so it is left alone.)
static bool unsignedbound(const Expr *e, const Type *other) {
    bool wide = tp_unsigned != tp_uint || strcmp(integername, "long") != 0;
    return other == tp_unsigned && wide && e->kind == EK_VAR &&
           val_meaning(e->val)->isconfbound;
}

// Brings the operands of a comparison to one type.
static void relconvert(Expr **a, Expr **b) {
    Type *ta = typeof_(*a), *tb = typeof_(*b);
    if (ta == tb)
        return;
    if (unsignedbound(*a, tb)) {
        *a = makeexpr_cast(*a, tb);
    } else if (unsignedbound(*b, ta)) {
        *b = makeexpr_cast(*b, ta);
    } else if (isstringtype(ta) && !isliteralexpr(*a)) {
        *b = makeexpr_stringify(*b);
    } else if (isstringtype(tb) && !isliteralexpr(*b)) {
        *a = makeexpr_stringify(*a);
    } else if (ordkindof(ta) == TK_CHAR || isarraytype(ta)) {
        *b = gentle_cast(*b, ord_type(ta));
    } else if (ordkindof(tb) == TK_CHAR || isarraytype(tb)) {
        *a = gentle_cast(*a, ord_type(tb));
    } else if (voidstar == 0 && ta == tp_anyptr && tb && tb->kind != TK_PROCPTR) {
        *a = makeexpr_cast(*a, tb);
    } else if (voidstar == 0 && tb == tp_anyptr && ta && ta->kind != TK_PROCPTR) {
        *b = makeexpr_cast(*b, ta);
    }
}

static Expr *relnode(ExprKind kind, Expr *a, Expr *b) {
    return makeexpr_bin(kind, tp_boolean, a, b);
}

// The string comparisons: with the empty string by a look at the first
// character, otherwise through strcmp.
static Expr *foldstringrel(ExprKind kind, Expr *a, Expr *b);

static Expr *stringrel(ExprKind kind, Expr *a, Expr *b) {
    if (Expr *r = foldstringrel(kind, a, b))
        return r;
    if (!isordering(kind) && isliteralexpr(a) && a->val.i == 0)
        std::swap(a, b);
    if (!isordering(kind) && isliteralexpr(b) && b->val.i == 0) {
        freeexpr(b);
        return relnode(kind, makeexpr_hat(a, 0), makeexpr_char(0));
    }
    return relnode(kind, makeexpr_bicall_2("strcmp", tp_int, a, b), makeexpr_long(0));
}

// Records, arrays and mixed strings compare their bytes.
static Expr *memoryrel(ExprKind kind, Expr *a, Expr *b) {
    Type *ta = a->val.type, *tb = b->val.type;
    Expr *size;
    if (isarraytype(ta)) {
        size = makeexpr_sizeof(copyexpr(a), 0);
        if (isarraytype(tb)) {
            Expr *other = makeexpr_sizeof(copyexpr(b), 0);
            if (!exprsame(size, other, 1))
                warning("Incompatible array sizes [164]");
            freeexpr(other);
        }
    } else {
        size = makeexpr_sizeof(copyexpr(b), 0);
    }
    bool chars = isarraytype(ta) && ordkindof(ta->basetype) == TK_CHAR;
    const char *fn = usestrncmp && chars ? "strncmp" : "memcmp";
    if (!chars || !usestrncmp) {
        a = makeexpr_addr(a);
        b = makeexpr_addr(b);
    }
    return relnode(kind, makeexpr_bicall_3(fn, tp_int, a, b, size), makeexpr_long(0));
}

static bool issettype(const Type *tp) {
    return tp && (tp->kind == TK_SET || tp->kind == TK_SMALLSET);
}

// An empty set made by expanding the word 0 into a temporary: the
// temporary is not needed, and the result says which one it was.
static Meaning *emptyexpansion(const Expr *e) {
    if (!isbicallnamed(e, setexpandname) || e->nargs != 2 || !litvalue(e->args[1], 0) ||
        e->args[0]->kind != EK_VAR)
        return nullptr;
    return val_meaning(e->args[0]->val);
}

static Expr *setrel(ExprKind kind, Expr *a, Expr *b) {
    if (kind == EK_GE) {
        std::swap(a, b);
        kind = EK_LE;
    }
    Type *type = mixsets(&a, &b);
    if (type && type->kind == TK_SMALLSET) {
        if (kind == EK_LE) {
            Expr *outside = makeexpr_bin(EK_BAND, a->val.type, a,
                                         makeexpr_un(EK_BNOT, b->val.type, b));
            return relnode(EK_EQ, outside, makeexpr_long(0));
        }
        return relnode(kind, a, b);
    }
    if (Meaning *tv = emptyexpansion(b)) {
        canceltempvar(tv);
        freeexpr(b);
        return relnode(kind == EK_LE ? EK_EQ : kind, makeexpr_hat(a, 0), makeexpr_long(0));
    }
    Expr *call = makeexpr_bicall_2(kind == EK_LE ? subsetname : setequalname, tp_boolean, a, b);
    return kind == EK_NE ? makeexpr_not(call) : call;
}

static Expr *procfield(Expr *e) {
    if (e->val.type && e->val.type->kind == TK_PROCPTR)
        return makeexpr_dotq(e, "proc", tp_anyptr);
    return e;
}

// The temporary variable of a procedure-pointer temporary, or null.
static Meaning *tempof(const Expr *e) {
    Meaning *mp = e && e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->istemporary ? mp : nullptr;
}

// A store into field `field` of temporary t (or into t itself for a null field).
static bool storesinto(const Expr *e, const Meaning *t, const char *field) {
    if (!e || e->kind != EK_ASSIGN)
        return false;
    const Expr *target = e->args[0];
    if (!field)
        return tempof(target) == t;
    return target->kind == EK_DOT && !target->val.i && target->val.s &&
           !strcmp(target->val.s, field) && tempof(target->args[0]) == t;
}

int istempprocptr(Expr *e) {
    if (!e || e->kind != EK_COMMA)
        return 0;
    Meaning *t = tempof(e->args[e->nargs - 1]);
    if (!t)
        return 0;
    if (e->nargs == 3 && storesinto(e->args[0], t, "proc") && storesinto(e->args[1], t, "link"))
        return 1;
    if (e->nargs == 2 && storesinto(e->args[0], t, nullptr))
        return 2;
    return 0;
}

// A procedure-pointer temporary made for a comparison gives way to the
// routine's name; other operands are returned as they are.
static Expr *untempprocptr(Expr *e) {
    int form = istempprocptr(e);
    if (!form)
        return e;
    Expr *set = e->args[0];
    Expr *name = set->args[1];
    set->args[1] = makeexpr_long(0);
    canceltempvar(tempof(e->args[e->nargs - 1]));
    freeexpr(e);
    return form == 1 && !voidstar ? makeexpr_cast(name, tp_anyptr) : name;
}

// Comparisons whose right operand is not of an integer or character type;
// null when none of these forms applies.
static Expr *structuredrel(ExprKind kind, Expr *a, Expr *b) {
    Type *ta = a->val.type, *tb = b->val.type;
    if (isstringtype(ta) && isstringtype(tb))
        return stringrel(kind, a, b);
    auto bytewise = [](const Type *t) {
        return t && (t->kind == TK_STRING || t->kind == TK_RECORD || t->kind == TK_ARRAY);
    };
    if (bytewise(ta) || bytewise(tb))
        return memoryrel(kind, a, b);
    if (issettype(ta) || issettype(tb))
        return setrel(kind, a, b);
    bool procs = (ta && ta->kind == TK_PROCPTR) || (tb && tb->kind == TK_PROCPTR);
    bool cprocs = (ta && ta->kind == TK_CPROCPTR) || (tb && tb->kind == TK_CPROCPTR);
    if (procs || cprocs)
        return relnode(kind, procfield(a), procfield(untempprocptr(b)));
    return nullptr;
}

// A sum whose last term is a nonzero literal.
static bool endsinliteral(const Expr *e) {
    return e->kind == EK_PLUS && isnumlit(e->args[e->nargs - 1]) &&
           !litvalue(e->args[e->nargs - 1], 0);
}

static Expr *poplast(Expr **ep) {
    Expr *&e = *ep;
    Expr *last = e->args[e->nargs - 1];
    deletearg(&e, e->nargs - 1);
    e = unwrapsingle(e);
    return last;
}

// Moves literals across an integer comparison until nothing changes.
static void balancerel(ExprKind *kind, Expr **a, Expr **b) {
    // Character literals that cannot be folded may be moved back and forth:
    // a few rounds do all that can be done.
    for (int round = 0, changed = 1; changed && round < 8; round++) {
        changed = 0;
        if (endsinliteral(*a) && (isnumlit(*b) || endsinliteral(*b))) {
            Expr *lit = poplast(a);
            *b = makeexpr_minus(*b, lit);
            changed = 1;
        } else if (isnumlit(*a) && endsinliteral(*b)) {
            Expr *lit = poplast(b);
            *a = makeexpr_minus(*a, lit);
            changed = 1;
        }
        int dir = reldirection(*kind);
        if (dir && (*b)->kind == EK_PLUS && litvalue((*b)->args[(*b)->nargs - 1], dir)) {
            freeexpr(poplast(b));
            static const ExprKind flip[] = {EK_EQ, EK_NE, EK_LE, EK_GE, EK_LT, EK_GT};
            *kind = flip[*kind - EK_EQ];
            changed = 1;
        }
    }
    if (!isordering(*kind) && (*a)->kind == EK_TIMES && litvalue(*b, 0)) {
        for (int i = (*a)->nargs - 1; i >= 0 && (*a)->nargs > 1; i--) {
            Expr *f = (*a)->args[i];
            if ((isnumlit(f) && !litvalue(f, 0)) || f->kind == EK_SIZEOF) {
                deletearg(a, i);
                freeexpr(f);
            }
        }
        *a = unwrapsingle(*a);
    }
}

// strlen(s) against 0 looks at the first character instead.
static Expr *strlenrel(ExprKind kind, Expr *a, Expr *b) {
    if (!isbicallnamed(a, "strlen") || a->nargs != 1 || !litvalue(b, 0))
        return nullptr;
    if (kind == EK_LT || kind == EK_GE) {
        note("Unusual use of STRLEN encountered [142]");
        return nullptr;
    }
    freeexpr(b);
    ExprKind k = kind == EK_EQ || kind == EK_LE ? EK_EQ : EK_NE;
    return relnode(k, makeexpr_hat(grabarg(a, 0), 0), makeexpr_char(0));
}

static bool isordinalexpr(Expr *e) {
    return e->val.type && isordinalkind(ord_type(e->val.type)->kind);
}

// An ordinal compared with itself: a side-effect-free operand is equal to
// itself whatever its value (a real is not: NaN), so the relation is known.
static Expr *selfrel(ExprKind kind, Expr *a, Expr *b) {
    if (!isordinalexpr(a) || !isordinalexpr(b) || !exprsame(a, b, 1) || !nosideeffects(a, 1))
        return nullptr;
    bool r = kind == EK_EQ || kind == EK_LE || kind == EK_GE;
    if (!r && kind != EK_NE && kind != EK_LT && kind != EK_GT)
        return nullptr;
    freeexpr(a);
    freeexpr(b);
    return makeexpr_val(Value{tp_boolean, r, nullptr});
}

// The comparison of a with b whose order is cmp (below, at or above 0),
// as a Boolean literal; null for a kind that is not a comparison.
static Expr *foldedrel(ExprKind kind, Expr *a, Expr *b, int cmp) {
    bool r = false;
    switch (kind) {
    case EK_EQ: r = cmp == 0; break;
    case EK_NE: r = cmp != 0; break;
    case EK_LT: r = cmp < 0; break;
    case EK_GT: r = cmp > 0; break;
    case EK_LE: r = cmp <= 0; break;
    case EK_GE: r = cmp >= 0; break;
    default: return nullptr;
    }
    freeexpr(a);
    freeexpr(b);
    return makeexpr_val(Value{tp_boolean, r, nullptr});
}

static Expr *foldrel(ExprKind kind, Expr *a, Expr *b) {
    if (!isliteralexpr(a) || !isliteralexpr(b) || !isordinalexpr(a) || !isordinalexpr(b))
        return selfrel(kind, a, b);
    return foldedrel(kind, a, b, (a->val.i > b->val.i) - (a->val.i < b->val.i));
}

// Two string literals compare as the run time would, byte by byte as
// unsigned characters, a shorter one before a longer one it begins.
static Expr *foldstringrel(ExprKind kind, Expr *a, Expr *b) {
    if (!isliteralexpr(a) || !isliteralexpr(b) || !a->val.s || !b->val.s || a->val.i < 0 ||
        b->val.i < 0)
        return nullptr;
    size_t na = static_cast<size_t>(a->val.i), nb = static_cast<size_t>(b->val.i);
    int cmp = memcmp(a->val.s, b->val.s, std::min(na, nb));
    if (cmp == 0)
        cmp = (na > nb) - (na < nb);
    return foldedrel(kind, a, b, cmp);
}

// Characters compared with codes of 128 and more where char is signed.
static Expr *highcharrel(ExprKind *kind, Expr *a, Expr *b) {
    if (!signedchars || !isliteralexpr(b) || (a->val.type != tp_char && true_type(a) != tp_char))
        return a;
    long v = b->val.i;
    ExprKind k = *kind;
    bool usemask = highcharbits != 0 && (highcharbits > 0 || signedchars < 0);
    bool hightest = ((k == EK_GE || k == EK_LT) && v == 128) ||
                    ((k == EK_GT || k == EK_LE) && v == 127);
    if (hightest && (usemask || signedchars == 1)) {
        bool set = k == EK_GE || k == EK_GT;
        b->val.type = tp_int;
        b->val.i = 0;
        if (usemask) {
            *kind = set ? EK_NE : EK_EQ;
            return makeexpr_bin(EK_BAND, tp_int, a, makeexpr_long(highcharbits == 2 ? 128 : ~127L));
        }
        *kind = set ? EK_LT : EK_GE;
        return a;
    }
    if (signedchars == 1 && !isordering(k) && v >= 128) {
        b->val.type = tp_int;
        b->val.i = v - 256;
        return a;
    }
    if (v >= 128 || (isordering(k) && v == 127))
        return usemask ? makeexpr_bin(EK_BAND, tp_int, a, makeexpr_long(255)) : force_unsigned(a);
    return a;
}

Expr *makeexpr_rel(ExprKind kind, Expr *a, Expr *b) {
    traceargs(exprkindname(kind), a, b);
    a = makeexpr_unlongcast(a);
    b = makeexpr_unlongcast(b);
    if (isordering(kind) && (compenums == 0 || (compenums < 0 && ansiC <= 0))) {
        a = enum_to_int(a);
        b = enum_to_int(b);
    }
    relconvert(&a, &b);
    if (useisspace && ordkindof(b->val.type) == TK_CHAR && litvalue(b, ' ') &&
        !isordering(kind)) {
        freeexpr(b);
        Expr *test = classtest("isspace", a);
        return traced("makeexpr_rel", kind == EK_EQ ? test : makeexpr_not(test));
    }
    TypeKind bk = ordkindof(b->val.type);
    if (bk != TK_INTEGER && bk != TK_CHAR) {
        if (Expr *r = structuredrel(kind, a, b))
            return traced("makeexpr_rel", r);
    } else {
        balancerel(&kind, &a, &b);
    }
    if (Expr *r = strlenrel(kind, a, b))
        return traced("makeexpr_rel", r);
    if (Expr *r = foldrel(kind, a, b))
        return traced("makeexpr_rel", r);
    Expr *a0 = a;
    ExprKind k0 = kind;
    a = highcharrel(&kind, a, b);
    if (a == a0 && kind == k0 && isordering(kind) && ordkindof(a->val.type) == TK_CHAR &&
        ordkindof(b->val.type) == TK_CHAR) {
        a = char_value(a);
        b = char_value(b);
    }
    return traced("makeexpr_rel", relnode(kind, a, b));
}

// ---------------------------------------------------------------------------
// Sets, factoring, and rebuilding.
// ---------------------------------------------------------------------------

Type *mixsets(Expr **a, Expr **b) {
    Type *ta = (*a)->val.type, *tb = (*b)->val.type;
    if (!ta || !tb)
        return ta ? ta : tb;
    if (ta->kind == TK_SMALLSET && tb->kind == TK_SMALLSET)
        return ta;
    if (ta->kind == TK_SMALLSET && tb->kind == TK_SET) {
        *a = docast(*a, tb);
        return tb;
    }
    if (tb->kind == TK_SMALLSET && ta->kind == TK_SET) {
        *b = docast(*b, ta);
        return ta;
    }
    long alo, ahi, blo, bhi;
    if (ta->kind == TK_SET && tb->kind == TK_SET && ord_range(ta->indextype, &alo, &ahi) &&
        ord_range(tb->indextype, &blo, &bhi) && (blo < alo || bhi > ahi)) {
        if (blo <= alo && bhi >= ahi)
            return tb;
        Type *st = maketype(TK_SET);
        st->basetype = tp_clong;
        st->indextype = makesubrangetype(tp_integer, makeexpr_long(blo < alo ? blo : alo),
                                         makeexpr_long(bhi > ahi ? bhi : ahi));
        return st;
    }
    return ta;
}

// The factor of a term, seen through a negation, and whether it was negated.
static Expr *unneg(Expr *t, bool *neg) {
    *neg = t->kind == EK_NEG;
    return *neg ? t->args[0] : t;
}

// Where term t holds factor f: -1 none, else the factor's index (0 for
// t itself); *neg tells whether the occurrence is negated.
static int findfactor(Expr *t, const Expr *f, bool *neg) {
    Expr *u = unneg(t, neg);
    if (exprsame(u, f, 1))
        return 0;
    if (u->kind != EK_TIMES)
        return -1;
    for (int i = 0; i < u->nargs; i++) {
        bool inner;
        Expr *g = unneg(u->args[i], &inner);
        if (exprsame(g, f, 1)) {
            *neg = *neg != inner;
            return i;
        }
    }
    return -1;
}

// Term t without factor f (as found by findfactor), re-simplified.
static Expr *withoutfactor(Expr *t, const Expr *f) {
    bool neg;
    Expr *u = t->kind == EK_NEG ? grabarg(t, 0) : t;
    Expr *rest;
    if (exprsame(u, f, 1)) {
        freeexpr(u);
        rest = makeexpr_long(1);
    } else {
        int i = 0;
        while (!exprsame(unneg(u->args[i], &neg), f, 1))
            i++;
        Expr *g = u->args[i];
        deletearg(&u, i);
        freeexpr(g);
        rest = resimplify(u);
    }
    return rest;
}

static bool hasproduct(const Expr *e) {
    for (int i = 0; i < e->nargs; i++) {
        const Expr *t = e->args[i]->kind == EK_NEG ? e->args[i]->args[0] : e->args[i];
        if (t->kind == EK_TIMES)
            return true;
    }
    return false;
}

// A factor of the first term that every term holds, or null.
static Expr *commonfactor(Expr *e) {
    bool neg;
    Expr *first = unneg(e->args[0], &neg);
    int n = first->kind == EK_TIMES ? first->nargs : 1;
    for (int k = 0; k < n; k++) {
        Expr *f = first->kind == EK_TIMES ? unneg(first->args[k], &neg) : first;
        if (!nosideeffects(f, 1))
            continue;
        bool all = true;
        for (int i = 1; i < e->nargs && all; i++)
            all = findfactor(e->args[i], f, &neg) >= 0;
        if (all)
            return f;
    }
    return nullptr;
}

Expr *distribute_plus(Expr *e) {
    if (!e || e->kind != EK_PLUS || !hasproduct(e))
        return e;
    Expr *common = nullptr;
    while (e->kind == EK_PLUS) {
        Expr *f = commonfactor(e);
        if (!f)
            break;
        f = copyexpr(f);
        for (int i = 0; i < e->nargs; i++) {
            bool neg;
            findfactor(e->args[i], f, &neg);
            Expr *rest = withoutfactor(e->args[i], f);
            e->args[i] = neg ? makeexpr_neg(rest) : rest;
        }
        common = makeexpr_times(common, f);
        e = resimplify(e);
    }
    if (!common)
        return e;
    return traced("distribute_plus", makeexpr_times(e, common));
}

// Folds the arguments of an n-ary node through a binary constructor.
static Expr *refold(Expr *e, Expr *(*build)(Expr *, Expr *)) {
    Expr *r = e->args[0];
    for (int i = 1; i < e->nargs; i++)
        r = build(r, e->args[i]);
    freenode(e);
    return r;
}

// A one-operand node rebuilt; it keeps its type.
static Expr *rebuilt1(Expr *e, Expr *(*build)(Expr *)) {
    Type *type = e->val.type;
    Expr *r = build(grabarg(e, 0));
    r->val.type = type;
    return r;
}

Expr *resimplify(Expr *e) {
    if (!e)
        return e;
    switch (e->kind) {
    case EK_PLUS:
        return e->nargs ? refold(e, makeexpr_plus) : e;
    case EK_TIMES:
        return e->nargs ? refold(e, makeexpr_times) : e;
    case EK_NEG:
        return rebuilt1(e, makeexpr_neg);
    case EK_NOT:
        return rebuilt1(e, makeexpr_not);
    case EK_ADDR:
        return rebuilt1(e, makeexpr_addr);
    case EK_HAT: {
        Type *type = e->val.type;
        Expr *r = makeexpr_hat(grabarg(e, 0), 0);
        if (r->kind == EK_HAT)
            r->val.type = type;
        return r;
    }
    case EK_ASSIGN: {
        Expr *target = e->args[0], *source = e->args[1];
        freenode(e);
        return makeexpr_assign(target, source);
    }
    default:
        return e;
    }
}

}  // namespace xlt
