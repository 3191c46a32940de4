// The Pascal expression grammar: relational, adding, multiplying and power
// levels, factors, set constructors and string literals.  Every operator is
// built through the simplifying constructors, so a tree is folded and
// normalised as soon as it is parsed.  Identifiers go to variable.cpp.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// Factors nested deeper than this (parentheses, unary operators, right
// operands of **) are refused: a deeper tree would exhaust the stack here
// or in any later walk over it.
constexpr int MAXEXPRDEPTH = 1000;
static int exprdepth;

// A chain of operators that are not flattened into one node (DIV, AND,
// set union, ...) nests one level per operator.  The nesting of a chain is
// counted from its operands' and limited as the factors are: past the
// limit the rest of the chain is parsed and dropped.  `opdepth` is the
// nesting of the operand just parsed, `innerdepth` the deepest chain
// finished inside the factor being parsed.
constexpr long MAXCHAINDEPTH = 10000;
static long opdepth, innerdepth;

// The nesting of a chain after one more operator whose right operand has
// nesting opdepth; `nests` when the operator makes a node of its own.
// False, after a warning for the chain's first operator too many, when
// that is past the limit.
static bool chainon(long *depth, bool nests, bool *warned) {
    long d = nests ? std::max(*depth, opdepth) + 1 : std::max(*depth, opdepth + 1);
    if (d <= MAXCHAINDEPTH) {
        *depth = d;
        return true;
    }
    if (!*warned)
        warning(format_d("Expression nested more than %d levels deep [328]",
                         static_cast<int>(MAXCHAINDEPTH)));
    *warned = true;
    return false;
}

// The end of a chain of nesting depth.
static void chaindone(long depth) {
    opdepth = depth;
    innerdepth = std::max(innerdepth, depth);
}

// ---------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------

static bool issettype(Type *tp) { return tp && (tp->kind == TK_SET || tp->kind == TK_SMALLSET); }

static bool isinttype(Type *tp) {
    Type *ot = tp ? ord_type(tp) : nullptr;
    return ot && ot->kind == TK_INTEGER;
}

static bool isrealtype(Type *tp) { return tp && tp->kind == TK_REAL; }

static bool isproctype(Type *tp) {
    return tp && (tp->kind == TK_PROCPTR || tp->kind == TK_CPROCPTR);
}

// An operand arithmetic cannot take: a string, record, array, set or file.
static bool nonarith(Type *tp) {
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_STRING: case TK_RECORD: case TK_ARRAY: case TK_SMALLARRAY: case TK_SET:
    case TK_SMALLSET: case TK_FILE: case TK_BIGFILE: case TK_FUNCTION:
        return true;
    default:
        return false;
    }
}

// The operands of an arithmetic operator: "Type mismatch" for one that is
// not a number.  The tree is built anyway.
static void checkarith(Expr *x, Expr *y) {
    if (nonarith(x->val.type) || nonarith(y->val.type))
        badtypes();
}

// The C type of e is long (so the other operand of a binary operator is
// converted to long by C itself).  An operation is long when one of its
// operands is: the first long one ends the search, so that a long chain
// of sums stays linear.
static bool islongoperand(Expr *e) {
    if (sizeof_int < 32)
        return exprlongness(e) > 0;
    switch (e->kind) {
    case EK_PLUS: case EK_TIMES: case EK_NEG: case EK_DIV: case EK_MOD:
        for (int i = 0; i < e->nargs; i++)
            if (islongoperand(e->args[i]))
                return true;
        return false;
    default: {
        CWidth w = cwidth(e);
        return w == CW_LLONG || (w == CW_LONG && sizeof_long > sizeof_int);
    }
    }
}

// The operands of + - * on integers: Pascal computes on integers, so an
// unsigned C operand is widened (widen_unsigned) unless the other one is a
// long already.  Of DIV, MOD and comparisons only where the other operand
// may be negative: C would convert that one to unsigned.
static void integeroperands(Expr *&x, Expr *&y, bool quotient) {
    if (needs_widening(x) && !islongoperand(y) && (!quotient || (possiblesigns(y) & 1)))
        x = widen_unsigned(x);
    if (needs_widening(y) && !islongoperand(x) && (!quotient || (possiblesigns(x) & 1)))
        y = widen_unsigned(y);
}

// The operands of a relation: a string, record, array or set compared with
// a number or Boolean.  (A character may be compared with a string.)
static void checkrelation(Expr *x, Expr *y) {
    bool xs = nonarith(x->val.type), ys = nonarith(y->val.type);
    if (xs == ys)
        return;
    Type *other = xs ? y->val.type : x->val.type;
    Type *ot = other ? ord_type(other) : nullptr;
    if (other && (!ot || ot->kind != TK_CHAR) && other->kind != TK_POINTER)
        badtypes();
}

// The operands of AND, OR, XOR: both integers or both Booleans.
static void checklogical(Expr *x, Expr *y) {
    Type *xt = x->val.type ? ord_type(x->val.type) : nullptr;
    Type *yt = y->val.type ? ord_type(y->val.type) : nullptr;
    bool xi = xt && xt->kind == TK_INTEGER, yi = yt && yt->kind == TK_INTEGER;
    bool xb = xt && xt->kind == TK_BOOLEAN, yb = yt && yt->kind == TK_BOOLEAN;
    if ((xi && yb) || (xb && yi) || nonarith(x->val.type) || nonarith(y->val.type))
        badtypes();
}

// Arguments are cast where no prototype converts them.
static bool castingargs() { return castargs > 0 || (castargs < 0 && prototypes == 0); }

// The literal 1L, left operand of the shifts that make set bits.
static Expr *longone() {
    Expr *e = makeexpr_long(1);
    e->kind = EK_LONGCONST;
    return e;
}

// A literal whose value is known, or false.
static bool literalvalue(Expr *e, long *n) {
    Value v;
    if (isliteralconst(e, &v) != 2 || !v.type || v.type->kind == TK_REAL ||
        v.type->kind == TK_STRING || v.type->kind == TK_SET)
        return false;
    *n = v.i;
    return true;
}

// An integer literal written with a C format ("%#lx").
static Expr *formattedlong(long n, const char *format) {
    Expr *e = makeexpr_long(n);
    insertarg(&e, 0, makeexpr_name(format, tp_integer));
    return e;
}

// 1L << x for the element x of a small set.
static Expr *setbit(Expr *x) {
    return makeexpr_bin(EK_LSH, tp_integer, longone(), enum_to_int(x));
}

static Expr *setcall(const char *name, Type *type, std::vector<Expr *> args) {
    Expr *e = makeexpr(EK_BICALL, static_cast<int>(args.size()));
    e->val.type = type;
    e->val.s = stralloc(name);
    for (size_t k = 0; k < args.size(); k++)
        e->args[k] = args[k];
    return e;
}

// A new set temporary of the type.
static Expr *settemp(Type *type) { return makeexpr_var(makestmttempvar(type, name_SET)); }

// ---------------------------------------------------------------------------
// Relations and IN
// ---------------------------------------------------------------------------

// The relation of a token; false for any other token.
static bool relkind(int tok, ExprKind *rel) {
    switch (tok) {
    case TOK_EQ: *rel = EK_EQ; return true;
    case TOK_NE: *rel = EK_NE; return true;
    case TOK_LT: *rel = EK_LT; return true;
    case TOK_GT: *rel = EK_GT; return true;
    case TOK_LE: *rel = EK_LE; return true;
    case TOK_GE: *rel = EK_GE; return true;
    default: return false;
    }
}

// x with side effects is assigned to a temporary first; *pre receives the
// assignment (or null) and the result is what to test.
static Expr *stabilize(Expr *x, Expr **pre) {
    *pre = nullptr;
    if (nosideeffects(x, 1))
        return x;
    Meaning *tv = makestmttempvar(x->val.type ? x->val.type : tp_integer, name_TEMP);
    *pre = makeexpr_assign(makeexpr_var(tv), x);
    return makeexpr_var(tv);
}

static Expr *withpre(Expr *pre, Expr *e) { return pre ? makeexpr_comma(pre, e) : e; }

// x IN s for a set held in one word: (1L << x & s) != 0, guarded by a range
// test where x may lie outside the word.
static Expr *insmallset(Expr *x, Expr *s) {
    long lo = -1, hi = setbits;
    Type *xt = x->val.type;
    if (!xt || !ord_range(xt, &lo, &hi)) {
        lo = -1;
        hi = setbits;
    }
    Expr *pre;
    x = stabilize(x, &pre);
    long n = 0;
    bool lit = literalvalue(x, &n);
    Expr *bit;
    if (lit && smallsetconst && n >= 0 && n < setbits)
        bit = makesmallsetconst(1L << n, tp_integer);
    else
        bit = setbit(copyexpr(x));
    Expr *test = makeexpr_rel(EK_NE, makeexpr_bin(EK_BAND, tp_integer, bit, s), makeexpr_long(0));
    bool guard = *name_SETBITS || (!lit && !(lo >= 0 && hi < setbits)) ||
                 (lit && (n >= setbits || n < 0));
    if (guard) {
        Expr *range = makeexpr_range(copyexpr(x), makeexpr_long(0), makeexpr_setbits(), 0);
        test = makeexpr_and(range, test);
    }
    freeexpr(x);
    return withpre(pre, test);
}

static bool isbicall(Expr *e, const char *name) {
    return e && e->kind == EK_BICALL && e->val.s && !strcmp(e->val.s, name);
}

// One element or range of a big-set constructor, as a test on x.
static Expr *elementtest(Expr *x, Expr *add) {
    if (add->nargs == 3)
        return makeexpr_range(copyexpr(x), copyexpr(add->args[1]), copyexpr(add->args[2]), 1);
    return makeexpr_rel(EK_EQ, copyexpr(x), copyexpr(add->args[1]));
}

// A range whose bounds are the literals lo and hi.
static bool isrange(Expr *add, int lo, int hi) {
    return add->nargs == 3 && checkconst(add->args[1], lo) && checkconst(add->args[2], hi);
}

// The bits of a constant part: runs of three or more make one range test.
static Expr *masktests(Expr *x, Value mask) {
    Expr *r = nullptr;
    long nbits = mask.type && mask.type->kind == TK_SET ? mask.i * 8 : 8 * sizeof(long);
    auto bitset = [&](long b) {
        if (mask.type && mask.type->kind == TK_SET)
            return (mask.s[b / 8] >> (b % 8)) & 1;
        return static_cast<int>((static_cast<unsigned long>(mask.i) >> b) & 1);
    };
    for (long b = 0; b < nbits; b++) {
        if (!bitset(b))
            continue;
        long e = b;
        while (e + 1 < nbits && bitset(e + 1))
            e++;
        if (e - b >= 2) {
            r = makeexpr_or(r, makeexpr_range(copyexpr(x), makeexpr_long(b), makeexpr_long(e), 1));
            b = e;
        } else {
            r = makeexpr_or(r, makeexpr_rel(EK_EQ, copyexpr(x), makeexpr_long(b)));
        }
    }
    return r;
}

// x IN [...] where the set was built from a constant part and additions:
// a disjunction of tests, the common letter and digit ranges last.  Null
// when s is not such a constructor (s is then untouched).
static Expr *inconstructor(Expr *x, Expr *s) {
    std::vector<Expr *> adds;   // outermost (last added) first
    Expr *e = s;
    while (isbicall(e, setaddname) || isbicall(e, setaddrangename)) {
        adds.push_back(e);
        e = e->args[0];
    }
    Value mask{};
    if (!isbicall(e, setexpandname) || e->nargs != 2 || e->args[0]->kind != EK_VAR ||
        isliteralconst(e->args[1], &mask) != 2)
        return nullptr;
    Meaning *tv = val_meaning(e->args[0]->val);
    Expr *pre;
    x = stabilize(x, &pre);
    Expr *r = masktests(x, mask);
    static const int held[3][2] = {{'a', 'z'}, {'A', 'Z'}, {'0', '9'}};
    std::vector<Expr *> later[3];
    for (Expr *add : adds) {
        int k = 0;
        while (k < 3 && !isrange(add, held[k][0], held[k][1]))
            k++;
        if (k < 3)
            later[k].push_back(add);
        else
            r = makeexpr_or(r, elementtest(x, add));
    }
    for (auto &list : later)
        for (Expr *add : list)
            r = makeexpr_or(r, elementtest(x, add));
    if (!r)
        r = makeexpr_val(Value{tp_boolean, 0, nullptr});
    freeexpr(x);
    freeexpr(s);
    canceltempvar(tv);
    return withpre(pre, r);
}

// x IN s
static Expr *p_in(Expr *x) {
    gettok();
    Expr *s = p_sexpr(tp_smallset);
    Type *st = s->val.type;
    if (!issettype(st)) {
        badtypes();
        freeexpr(s);
        return makeexpr_rel(EK_EQ, x, makeexpr_long(-1));
    }
    x = gentle_cast(x, st->indextype);
    if (st->kind == TK_SMALLSET)
        return insmallset(x, s);
    if (Expr *r = inconstructor(x, s))
        return r;
    return makeexpr_bicall_2(setinname, tp_boolean, makeexpr_arglong(char_value(x), 0), s);
}

// expr = sexpr [ relop sexpr | IN sexpr ]
Expr *p_expr(Type *target) {
    Expr *x = p_sexpr(target);
    ExprKind rel;
    if (relkind(curtok, &rel)) {
        gettok();
        Expr *y = p_sexpr(x->val.type);
        checkrelation(x, y);
        integeroperands(x, y, true);   // u < i with a negative i
        return makeexpr_rel(rel, x, y);
    }
    if (curtok == TOK_IN)
        return p_in(x);
    return x;
}

// ---------------------------------------------------------------------------
// Adding operators
// ---------------------------------------------------------------------------

static bool isstringish(Type *tp) {
    if (!tp)
        return false;
    if (tp->kind == TK_STRING || tp->kind == TK_ARRAY)
        return true;
    Type *ot = ord_type(tp);
    return ot && ot->kind == TK_CHAR;
}

// The two set operands brought to one type: union, difference.
static Expr *setop(const char *bigname, ExprKind small, Expr *a, Expr *b, bool complement) {
    Type *st = mixsets(&a, &b);
    if (st && st->kind == TK_SMALLSET) {
        if (complement)
            b = makeexpr_un(EK_BNOT, st, b);
        return makeexpr_bin(small, st, a, b);
    }
    if (!st)
        st = a->val.type;
    return setcall(bigname, st, {settemp(st), a, b});
}

// Boolean OR and AND: short-circuit where the rules allow it, else the
// operator that evaluates both operands.
static bool useshortcircuit(bool symbol, Expr *y) {
    return partial_eval_flag || symbol || (shortopt && nosideeffects(y, 1));
}

static Expr *logicalop(ExprKind bitwise, bool symbol, Expr *x, Expr *y) {
    checklogical(x, y);
    if (isinttype(x->val.type))
        return makeexpr_bin(bitwise, x->val.type, x, y);
    if (useshortcircuit(symbol, y))
        return bitwise == EK_BOR ? makeexpr_or(x, y) : makeexpr_and(x, y);
    return makeexpr_bin(bitwise, tp_boolean, x, y);
}

// A leading "-".  A negated literal is an int again where int holds it
// (-2147483648 is an int; 2147483648 is not).
static Expr *negated(Type *target, Expr *(*operand)(Type *)) {
    gettok();
    Expr *x = makeexpr_neg(widen_unsigned(operand(target)));
    if (isliteralexpr(x) && x->val.type == tp_integer)
        x->kind = literalkind(x->val);
    return x;
}

static bool isaddop() {
    checkkeyword(TOK_XOR);
    switch (curtok) {
    case TOK_PLUS: case TOK_MINUS: case TOK_OR: case TOK_XOR: return true;
    case TOK_BAR: return modula2 <= 0;
    default: return false;
    }
}

// sexpr = [ "+" | "-" ] term { addop term }
Expr *p_sexpr(Type *target) {
    Expr *x;
    if (curtok == TOK_PLUS) {
        gettok();
        x = p_term(target);
    } else if (curtok == TOK_MINUS) {
        x = negated(target, p_term);
    } else {
        x = p_term(target);
    }
    long depth = opdepth;
    bool warned = false;
    if (curtok == TOK_PLUS && isstringish(x->val.type) && !issettype(x->val.type)) {
        // Concatenations are one sprintf, or nested strcat calls.
        ConcatRun run;
        while (curtok == TOK_PLUS) {
            gettok();
            Expr *y = p_term(nullptr);
            if (chainon(&depth, sprintf_value == 2, &warned))
                x = makeexpr_concat(x, y, 0, &run);
            else
                freeexpr(y);
        }
        chaindone(depth);
        return x;
    }
    while (isaddop()) {
        int op = curtok;
        gettok();
        Type *xt = x->val.type;
        bool set = issettype(xt);
        Expr *y = p_term(set && op == TOK_PLUS ? xt : tp_integer);
        // Sums of numbers are flattened.
        if (!chainon(&depth, set || (op != TOK_PLUS && op != TOK_MINUS), &warned)) {
            freeexpr(y);
            continue;
        }
        switch (op) {
        case TOK_PLUS:
            if (set)
                x = setop(setunionname, EK_BOR, x, y, false);
            else
                checkarith(x, y), integeroperands(x, y, false), x = makeexpr_plus(x, y);
            break;
        case TOK_MINUS:
            if (set)
                x = setop(setdiffname, EK_BAND, x, y, true);
            else
                checkarith(x, y), integeroperands(x, y, false), x = makeexpr_minus(x, y);
            break;
        case TOK_OR: case TOK_BAR:
            x = logicalop(EK_BOR, op == TOK_BAR, x, y);
            break;
        default:   // TOK_XOR
            checklogical(x, y);
            x = makeexpr_bin(EK_BXOR, xt, x, y);
            break;
        }
    }
    chaindone(depth);
    return x;
}

// ---------------------------------------------------------------------------
// Multiplying operators and powers
// ---------------------------------------------------------------------------

static bool ismulop() {
    checkkeyword(TOK_SHL);
    checkkeyword(TOK_SHR);
    checkkeyword(TOK_REM);
    switch (curtok) {
    case TOK_AND: case TOK_AMP: case TOK_STAR: case TOK_SLASH: case TOK_DIV: case TOK_MOD:
    case TOK_REM: case TOK_SHL: case TOK_SHR:
        return true;
    default:
        return false;
    }
}

// x DIV y, x MOD y, x REM y.  Integer operators; a real operand (a literal
// too large for an integer, say) is warned about, and the operation is done
// in floating point so that the C stays valid: DIV truncates the quotient,
// MOD and REM are the remainder with the sign of x.
static Expr *divmod(int op, Expr *x, Expr *y) {
    if (isrealtype(x->val.type) || isrealtype(y->val.type)) {
        warning("DIV or MOD of a real operand is computed in floating point [346]");
        if (op == TOK_DIV)
            return makeexpr_bicall_1("trunc", tp_longreal, makeexpr_divide(x, y));
        return makeexpr_bicall_2("fmod", tp_longreal, x, y);
    }
    if (op == TOK_DIV)
        return makeexpr_div(x, y);
    return op == TOK_MOD ? makeexpr_mod(x, y) : makeexpr_rem(x, y);
}

// term = powterm { mulop powterm }
Expr *p_term(Type *target) {
    Expr *x = p_powterm(target);
    long depth = opdepth;
    bool warned = false;
    while (ismulop()) {
        int op = curtok;
        gettok();
        Type *xt = x->val.type;
        bool set = issettype(xt);
        Expr *y = p_powterm(set ? xt : tp_integer);
        // Products of numbers are flattened.
        if (!chainon(&depth, set || op != TOK_STAR, &warned)) {
            freeexpr(y);
            continue;
        }
        switch (op) {
        case TOK_AND: case TOK_AMP: x = logicalop(EK_BAND, op == TOK_AMP, x, y); break;
        case TOK_STAR:
            if (set)
                x = setop(setintname, EK_BAND, x, y, false);
            else
                checkarith(x, y), integeroperands(x, y, false), x = makeexpr_times(x, y);
            break;
        case TOK_SLASH:
            if (set)
                x = setop(setxorname, EK_BXOR, x, y, false);
            else
                checkarith(x, y), x = makeexpr_divide(x, y);
            break;
        case TOK_DIV: case TOK_MOD: case TOK_REM:
            checkarith(x, y);
            integeroperands(x, y, true);
            x = divmod(op, x, y);
            break;
        case TOK_SHL: x = makeexpr_bin(EK_LSH, xt, x, y); break;
        default:   // TOK_SHR
            x = force_unsigned(x);
            x = makeexpr_bin(EK_RSH, x->val.type, x, y);
            break;
        }
    }
    chaindone(depth);
    return x;
}

// a ** b with a real operand.
static Expr *realpower(Expr *a, Expr *b) {
    if (checkconst(b, 2) || checkconst(b, 3)) {
        int cube = checkconst(b, 3);
        freeexpr(b);
        return makeexpr_sqr(a, cube);
    }
    if (castingargs()) {
        if (!isrealtype(a->val.type))
            a = makeexpr_cast(a, tp_longreal);
        if (!isrealtype(b->val.type))
            b = makeexpr_cast(b, tp_longreal);
    }
    return makeexpr_bicall_2("pow", tp_longreal, a, b);
}

// Integer power in 32-bit arithmetic.
static long intpower(long base, long exp) {
    uint32_t r = 1, b = static_cast<uint32_t>(base);
    for (long k = 0; k < exp; k++)
        r *= b;
    return static_cast<int32_t>(r);
}

// a ** b with integer operands.
static Expr *intpowerexpr(Expr *a, Expr *b) {
    long na = 0, nb = 0;
    bool la = literalvalue(a, &na), lb = literalvalue(b, &nb);
    if (la && na == 2) {
        freeexpr(a);
        return makeexpr_bin(EK_LSH, tp_integer, longone(), b);
    }
    if ((la && (na == 0 || na == 1)) || (lb && nb == 1)) {
        freeexpr(b);
        return a;
    }
    if (lb && nb == 0) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(1);
    }
    if (la && lb && nb > 0) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(intpower(na, nb));
    }
    if (lb && (nb == 2 || nb == 3)) {
        freeexpr(b);
        return makeexpr_sqr(a, nb == 3);
    }
    return makeexpr_bicall_2("ipow", tp_integer, makeexpr_arglong(a, 1), makeexpr_arglong(b, 1));
}

static bool enterfactor();
static void leavefactor() { exprdepth--; }

// powterm = factor [ "**" powterm ]
Expr *p_powterm(Type *target) {
    Expr *a = p_factor(target);
    if (curtok != TOK_STARSTAR)
        return a;
    gettok();
    if (!enterfactor())
        return a;
    Expr *b = p_powterm(tp_integer);
    leavefactor();
    if (isrealtype(a->val.type) || isrealtype(b->val.type))
        return realpower(a, b);
    return intpowerexpr(a, b);
}

// ---------------------------------------------------------------------------
// Factors
// ---------------------------------------------------------------------------

// Refuse a factor nested beyond the limit: report once per expression and
// skip the tokens up to the end of the enclosing parenthesis, without
// recursion.  False when the factor must not be parsed.
static bool enterfactor() {
    if (exprdepth < MAXEXPRDEPTH) {
        exprdepth++;
        return true;
    }
    warning(format_d("Expression nested more than %d levels deep [328]", MAXEXPRDEPTH));
    int depth = 0;
    while (curtok != TOK_EOF && curtok != TOK_SEMI) {
        if (curtok == TOK_LPAREN || curtok == TOK_LBRACK)
            depth++;
        else if (curtok == TOK_RPAREN || curtok == TOK_RBRACK) {
            if (depth == 0)
                break;
            depth--;
        }
        gettok();
    }
    return false;
}

// The address of a factor: @x.
static Expr *p_addressof(bool twice) {
    gettok();
    Expr *e = p_factor(tp_proc);
    Type *tp = e->val.type;
    if (twice) {
        if (tp && tp->kind == TK_PROCPTR && e->kind == EK_COMMA && e->nargs >= 3) {
            // (tmp.proc = name, tmp.link = frame, tmp): the routine name
            Expr *name = copyexpr(e->args[0]->args[1]);
            freeexpr(e);
            return makeexpr_addrf(name);
        }
        if (!tp || tp->kind != TK_CPROCPTR)
            warning("@@ allowed only for procedure pointers [302]");
        return makeexpr_addrf(e);
    }
    if (tp && tp->kind == TK_PROCPTR)
        return e;
    if (tp && tp->kind == TK_CPROCPTR)
        return makeexpr_cast(e, tp_anyptr);
    return makeexpr_addrf(e);
}

// IF c THEN a [ELSE b]
static Expr *p_condexpr() {
    gettok();
    Expr *c = p_expr(tp_boolean);
    wneedtok(TOK_THEN);
    Expr *a = p_expr(tp_integer);
    Expr *b;
    if (curtok == TOK_ELSE) {
        gettok();
        b = p_factor(a->val.type);
    } else {
        b = makeexpr_long(0);
    }
    return makeexpr_cond(c, a, b);
}

// NOT factor, ~ factor
static Expr *p_notfactor() {
    gettok();
    Expr *e = p_factor(tp_integer);
    if (isinttype(e->val.type))
        return makeexpr_un(EK_BNOT, tp_integer, e);
    return makeexpr_not(e);
}

// "(" expr ")" selectors
static Expr *p_parenfactor(Type *target) {
    gettok();
    Expr *e = p_expr(target);
    skipcloseparen();
    return dots_n_hats(e, target);
}

static Expr *p_setorlist(Type *target) {
    Type *elem = target && target->kind == TK_SET ? target->indextype : nullptr;
    return p_setfactor(elem, 0);
}

// An integer literal of the dialects' radix forms keeps its radix in C.
static Expr *p_intliteral() {
    Expr *e;
    switch (curtok) {
    case TOK_HEXLIT: e = formattedlong(curtokint, "%#lx"); break;
    case TOK_OCTLIT: e = formattedlong(curtokint, "%#lo"); break;
    default: e = makeexpr_long(curtokint); break;
    }
    gettok();
    return e;
}

static Expr *p_factor_inner(Type *target);

// factor = literal | NIL | NOT factor | sign factor | "(" expr ")" | set
//        | IF expr THEN expr [ELSE factor] | "@" factor | identifier ...
Expr *p_factor(Type *target) {
    opdepth = 0;
    if (!enterfactor())
        return makeexpr_long(0);
    long outer = innerdepth;
    innerdepth = 0;
    Expr *e = p_factor_inner(target);
    leavefactor();
    // As deep as the deepest chain inside it (in parentheses, arguments
    // or indices).
    opdepth = innerdepth;
    innerdepth = std::max(outer, innerdepth);
    return e;
}

static Expr *p_factor_inner(Type *target) {
    switch (curtok) {
    case TOK_INTLIT: case TOK_HEXLIT: case TOK_OCTLIT:
        return p_intliteral();
    case TOK_REALLIT: {
        Expr *e = makeexpr_real(curtokbuf.c_str());
        gettok();
        return e;
    }
    case TOK_STRLIT: case TOK_CARET:
        return accumulate_strlit();
    case TOK_NIL:
        gettok();
        return makeexpr_nil();
    case TOK_NOT: case TOK_TILDE:
        return p_notfactor();
    case TOK_PLUS:
        gettok();
        return p_factor(target);
    case TOK_MINUS:
        return negated(target, p_factor);
    case TOK_LPAREN:
        return p_parenfactor(target);
    case TOK_LBRACK: case TOK_LBRACE:
        return p_setorlist(target);
    case TOK_IF:
        return p_condexpr();
    case TOK_AT:
        if (peeknextchar() == '@') {
            gettok();
            return p_addressof(true);
        }
        return p_addressof(false);
    case TOK_IDENT:
        return p_identfactor(target);
    default:
        wexpected("an expression");
        return makeexpr_long(0);
    }
}

// ---------------------------------------------------------------------------
// Identifiers in factors: built-ins, routines, type names
// ---------------------------------------------------------------------------

// name "(" args ")" as a plain call of the built-in's C name, offered to
// the function macros.
static Expr *plainbicall(Meaning *mp) {
    Expr *call = makeexpr(EK_BICALL, 0);
    call->val.type = mp->type && mp->type->basetype ? mp->type->basetype : tp_integer;
    call->val.s = stralloc(mp->name ? mp->name : mp->sym->name);
    gettok();
    if (curtok == TOK_LPAREN) {
        gettok();
        while (curtok != TOK_RPAREN && curtok != TOK_EOF && curtok != TOK_SEMI) {
            insertarg(&call, call->nargs, p_expr(nullptr));
            if (curtok != TOK_COMMA)
                break;
            gettok();
        }
        skipcloseparen();
    }
    tryfuncmacro(&call, mp);
    return call;
}

// A built-in with its own parser.
static Expr *p_specialfactor(Meaning *mp, Type *target) {
    if (isproctype(target)) {
        note("Using a built-in procedure as a procedure pointer [316]");
        gettok();
        return makeexpr_name(mp->name ? mp->name : mp->sym->name, tp_integer);
    }
    if ((mp->sym->flags & LEAVEALONE) || mp->defn)
        return plainbicall(mp);
    gettok();
    Expr *e = mp->handler.specfunc(mp);
    return e ? e : makeexpr_long(0);
}

// The hidden result parameter of a routine type, or null.
static Meaning *hiddenresult(Type *ftype) {
    Meaning *p = ftype ? ftype->members : nullptr;
    return p && p->isdefine ? p : nullptr;
}

// A routine named where a procedure pointer is expected: a C function
// pointer, or a Pascal procedure-pointer record with its frame link.
static Expr *procvalue(Meaning *mp, Type *target) {
    const char *cname = mp->name ? mp->name : mp->sym->name;
    bool nested = mp->ctx && mp->ctx->kind == MK_FUNCTION;
    if (mp->handler.stdfunc || mp->handler.stdproc)
        note("Using a built-in procedure as a procedure pointer [316]");
    if (target && target->kind == TK_CPROCPTR) {
        if (nested)
            warning("Procedure pointer to nested procedure [305]");
        Type *pt = maketype(TK_CPROCPTR);
        pt->basetype = mp->type;
        Meaning *tv = makestmttempvar(pt, name_TEMP);
        return makeexpr_comma(makeexpr_assign(makeexpr_var(tv), makeexpr_name(cname, mp->type)),
                              makeexpr_var(tv));
    }
    Type *pt = maketype(TK_PROCPTR);
    pt->basetype = mp->type;
    pt->escale = target && target->kind == TK_PROCPTR ? target->escale : 0;
    Meaning *tv = makestmttempvar(pt, name_TEMP);
    Expr *link = nested ? makeexpr_ctx(mp->ctx) : makeexpr_nil();
    Expr *e = makeexpr_assign(makeexpr_dotq(makeexpr_var(tv), "proc", tp_anyptr),
                              makeexpr_name(cname, mp->type));
    e = makeexpr_comma(e, makeexpr_assign(makeexpr_dotq(makeexpr_var(tv), "link", tp_anyptr), link));
    return makeexpr_comma(e, makeexpr_var(tv));
}

// A routine's name: a call, or a procedure-pointer value.
static Expr *p_routinefactor(Meaning *mp, Type *target) {
    mp->refcount++;
    need_forward_decl(mp);
    gettok();
    if (!mp->isfunction || (curtok != TOK_LPAREN && isproctype(target)))
        return procvalue(mp, target);
    Expr *e = p_funccall(mp);
    // A call left without its argument list (already reported) is only a
    // name: the handler needs every argument in place.
    if (mp->handler.stdfunc && !mp->defn && !(mp->sym->flags & LEAVEALONE) &&
        e->kind == EK_FUNCTION)
        e = mp->handler.stdfunc(e);
    Meaning *hidden = hiddenresult(mp->type);
    if (hidden && hidden->kind == MK_VARPARAM && e->val.type && e->val.type->kind == TK_POINTER)
        e = makeexpr_hat(e, 0);
    return dots_n_hats(e, target);
}

// TypeName "(" expr ")" or TypeName "[" constant "]"
static Expr *p_typefactor(Meaning *mp) {
    Type *type = mp->type;
    const char *tname = mp->name ? mp->name : mp->sym->name;
    gettok();
    if (curtok == TOK_LPAREN) {
        gettok();
        Expr *e = pascaltypecast(type, p_expr(type));
        skipcloseparen();
        return dots_n_hats(e, nullptr);
    }
    if (curtok == TOK_LBRACK || curtok == TOK_LBRACE) {
        switch (type->kind) {
        case TK_STRING: return p_conststring(type, 0);
        case TK_RECORD: return p_constrecord(type, 0);
        case TK_ARRAY: case TK_SMALLARRAY: return p_constarray(type, 0);
        case TK_SET: case TK_SMALLSET: return p_setfactor(type->indextype, 1);
        default:
            warning("Bad type for constructor [304]");
            skipparens();
            return makeexpr_name(tname, tp_integer);
        }
    }
    wexpected("an expression");
    return makeexpr_name(tname, tp_integer);
}

Expr *p_identfactor(Type *target) {
    Meaning *mp = curtokmeaning;
    int level;
    if (withfield(curtoksym, &level) || !mp)
        return p_variable(target);
    switch (mp->kind) {
    case MK_SPECIAL:
        if (mp->isfunction && mp->handler.specfunc)
            return p_specialfactor(mp, target);
        if (which_lang == LANG_TURBO && !strcicmp(mp->sym->name, "NEW") && peeknextchar() == '(')
            return p_newfunction();
        return p_variable(target);
    case MK_FUNCTION:
        return p_routinefactor(mp, target);
    case MK_TYPE:
        if (mp->type && mp->type->obj && peeknextchar() == '.')
            return dots_n_hats(p_qualifiedmethod(mp), target);
        return p_typefactor(mp);
    default:
        return p_variable(target);
    }
}

// ---------------------------------------------------------------------------
// Ordinals, string literals, type casts
// ---------------------------------------------------------------------------

Expr *p_ord_expr() { return makeexpr_charcast(p_expr(tp_integer)); }

constexpr int MAXSTRLIT = 255;

// One "^X" control character: the next raw character masked to 0..31.
static bool controlchar(std::string &s) {
    int ch = getchartok();
    if (!ch)
        return false;
    s += static_cast<char>(ch & 0x1F);
    gettok();
    return true;
}

// "(" integer { "," integer } ")" after a string piece: one character each.
static void charcodes(std::string &s) {
    gettok();
    for (;;) {
        Expr *e = p_expr(tp_integer);
        Value v = eval_expr(e);
        if (v.type)
            s += static_cast<char>(v.i);
        else
            warning("Expected a constant [127]");
        freeexpr(e);
        free_value(&v);
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    skipcloseparen();
}

// strlit = piece { piece }, piece = string | "^" char | piece "(" codes ")"
Expr *accumulate_strlit() {
    std::string s;
    for (;;) {
        if (curtok == TOK_STRLIT) {
            s += curtokbuf;
            gettok();
        } else if (curtok == TOK_CARET) {
            if (!controlchar(s))
                break;
        } else {
            break;
        }
        if (curtok == TOK_LPAREN)
            charcodes(s);
    }
    if (s.size() > MAXSTRLIT) {
        warning("String literal too long [301]");
        s.resize(MAXSTRLIT);
    }
    int high = 0;
    for (unsigned char c : s)
        high += c >= 128;
    bool quiet = unsignedchar == 1 || (unsignedchar != 0 && signedchars == 0);
    if (high && !quiet)
        note(format_s("Character%s >= 128 encountered [281]", high > 1 ? "s" : ""));
    return makeexpr_lstring(s.data(), static_cast<int>(s.size()));
}

static bool isscalar(Type *tp, bool operand) {
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_REAL: case TK_SUBR: case TK_ENUM:
    case TK_POINTER:
        return true;
    case TK_STRING:
        return operand;
    default:
        return false;
    }
}

Expr *pascaltypecast(Type *type, Expr *e) {
    bool ptrlike = type->kind == TK_POINTER || type->kind == TK_STRING || type->kind == TK_ARRAY;
    e = ptrlike ? makeexpr_stringcast(e) : makeexpr_charcast(e);
    Type *et = e->val.type;
    if (isscalar(et, true) && isscalar(type, false)) {
        if ((type->kind == TK_POINTER && ordkindof(et) == TK_INTEGER) ||
            (et->kind == TK_POINTER && ordkindof(type) == TK_INTEGER))
            return pointerintcast(e, type);
        if (type->kind == TK_POINTER || et->kind == TK_POINTER || et->kind == TK_STRING)
            return makeexpr_cast(e, type);
        return makeexpr_actcast(e, type);
    }
    return makeexpr_hat(makeexpr_cast(makeexpr_addr(e), makepointertype(type)), 0);
}

// ---------------------------------------------------------------------------
// Set constructors
// ---------------------------------------------------------------------------

Expr *makesmallsetconst(long mask, Type *type) {
    Expr *e = makeexpr_long(mask);
    e->val.type = type;
    if (smallsetconst != 2)
        insertarg(&e, 0, makeexpr_name("%#lx", tp_integer));
    return e;
}

constexpr int MAXSETLIT = 400;

struct SetElem {
    Expr *lo;   // the element, or the low bound of a range
    Expr *hi;   // the high bound of a range, or null
};

static Expr *setelement(Type **elemtype, bool first, int typed) {
    Expr *e;
    if (!typed && !*elemtype && first) {
        e = p_ord_expr();
        *elemtype = e->val.type;
    } else {
        e = p_expr(*elemtype ? *elemtype : tp_integer);
        e = makeexpr_charcast(e);
    }
    return *elemtype ? gentle_cast(e, *elemtype) : e;
}

// Reads the elements; returns false when the bracket is missing.
static bool setelements(Type **elemtype, int typed, std::vector<SetElem> &elems, long *maxval,
                        bool *maxknown) {
    int close = curtok == TOK_LBRACE ? TOK_RBRACE : TOK_RBRACK;
    gettok();
    *maxval = -1;
    *maxknown = true;
    bool warned = false;
    while (curtok != close && curtok != TOK_EOF && curtok != TOK_SEMI) {
        SetElem el{setelement(elemtype, elems.empty(), typed), nullptr};
        if (curtok == TOK_DOTDOT || curtok == TOK_COLON) {
            gettok();
            el.hi = setelement(elemtype, false, typed);
        }
        Expr *top = el.hi ? el.hi : el.lo;
        long n;
        if (literalvalue(top, &n)) {
            if (n > *maxval)
                *maxval = n;
        } else {
            *maxknown = false;
        }
        if (static_cast<int>(elems.size()) >= MAXSETLIT) {
            if (!warned)
                warning(format_d("Too many elements in set literal; max=%d [290]", MAXSETLIT));
            warned = true;
            freeexpr(el.lo);
            freeexpr(el.hi);
        } else {
            elems.push_back(el);
        }
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    if (curtok == close)
        gettok();
    else if (wexpecttok(close), true)
        skippasttoken2(close, TOK_SEMI);
    return true;
}

// The element type of an untyped constructor: a subrange up to the largest
// element when that is known.
static Type *constructortype(Type *elemtype, Type *given, long maxval, bool maxknown, size_t n) {
    Type *et = elemtype ? elemtype : given;
    if (!et)
        et = tp_integer;
    long lo, hi;
    bool constant = ord_range(et, &lo, &hi);
    if (!maxknown) {
        Type *bound = given ? given : elemtype;
        long blo, bhi;
        if (bound && ord_range(bound, &blo, &bhi)) {
            maxval = bhi > 999999 ? 999999 : bhi;
            if (n > 1 && maxval < defaultsetsize - 1)
                maxval = defaultsetsize - 1;
        } else {
            maxval = defaultsetsize - 1;
        }
    }
    if (maxval < 0)
        maxval = 0;
    if (!constant || hi != maxval)
        et = makesubrangetype(ord_type(et), makeexpr_long(constant ? (lo < 0 ? 0 : lo) : 0),
                              makeexpr_long(maxval));
    return et;
}

static bool inword(Expr *e, long *n) { return literalvalue(e, n) && *n >= 0 && *n < setbits; }

// setfactor = "[" [ elem { "," elem } ] "]", elem = expr [ ".." expr ]
Expr *p_setfactor(Type *elemtype, int typed) {
    if (curtok != TOK_LBRACK && curtok != TOK_LBRACE) {
        wexpecttok(TOK_LBRACK);
        return makeexpr_long(0);
    }
    Type *given = elemtype;
    Type *et = typed ? elemtype : nullptr;
    std::vector<SetElem> elems;
    long maxval;
    bool maxknown;
    setelements(&et, typed, elems, &maxval, &maxknown);
    if (elems.empty()) {
        Expr *e = makeexpr_long(0);
        e->val.type = tp_smallset;
        return e;
    }
    Type *settype = makesettype(typed ? et : constructortype(et, given, maxval, maxknown, elems.size()));
    long mask = 0;
    bool anymask = false;
    std::vector<SetElem> rest;
    for (SetElem &el : elems) {
        long lo, hi;
        if (smallsetconst > 0 && inword(el.lo, &lo) && (!el.hi || inword(el.hi, &hi))) {
            if (!el.hi)
                hi = lo;
            for (long b = lo; b <= hi; b++)
                mask |= 1L << b;
            anymask = true;
            freeexpr(el.lo);
            freeexpr(el.hi);
        } else {
            rest.push_back(el);
        }
    }
    if (settype->kind == TK_SMALLSET) {
        Expr *r = anymask || rest.empty() ? makesmallsetconst(mask, settype) : nullptr;
        long elo, ehi;
        bool overflow = ord_range(settype->indextype, &elo, &ehi) && ehi + 1 == setbits;
        for (SetElem &el : rest) {
            Expr *part;
            if (el.hi) {
                if (overflow)
                    note("Range construction was implemented by a subtraction which may overflow [278]");
                part = makeexpr_minus(setbit(makeexpr_plus(el.hi, makeexpr_long(1))), setbit(el.lo));
            } else {
                part = setbit(el.lo);
            }
            r = r ? makeexpr_bin(EK_BOR, settype, r, part) : part;
        }
        r->val.type = settype;
        return r;
    }
    Expr *init = anymask ? makeexpr_long(mask) : makeexpr_long(0);
    Expr *r = setcall(setexpandname, settype, {settemp(settype), makeexpr_arglong(init, 1)});
    for (SetElem &el : rest) {
        if (el.hi)
            r = setcall(setaddrangename, settype, {r, char_value(el.lo), char_value(el.hi)});
        else
            r = setcall(setaddname, settype, {r, char_value(el.lo)});
    }
    return r;
}

}  // namespace xlt
