// The C expression writer: prints a lowered Expr tree as C text through
// output(), parenthesising from one table of C precedence levels, choosing
// compound assignments and ++/--, writing literals, casts, field paths
// through variant records and accesses to outer routines' frame records,
// and placing the markers that tell the line breaker where it may break.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// The marker bytes as one-character strings, for output().
static const char M1[] = {BRK_MARK_SEP, 0};
static const char M2[] = {BRK_MARK_OP, 0};
static const char M3[] = {BRK_MARK_OPEN, 0};
static const char M4[] = {BRK_MARK_CLOSE, 0};
static const char M5[] = {BRK_MARK_TAB, 0};
static const char M7[] = {BRK_MARK_ALLNONE, 0};
static const char M8[] = {BRK_MARK_OPTPAREN, 0};
static const char M9[] = {BRK_MARK_SPECIAL, 0};
static const char M11[] = {BRK_MARK_WRONG, 0};
static const char M13[] = {BRK_MARK_HANG, 0};
static const char M15[] = {BRK_MARK_COLON, 0};

// The requested level that never parenthesises and opens no group.
constexpr int NOPARENS = -99;

// ---------------------------------------------------------------------------
// Precedence and operator texts
// ---------------------------------------------------------------------------

// The C precedence level of a node: it is parenthesised when the level its
// context asks for is greater.  Primaries (names, literals, calls) are 16:
// they never need parentheses of their own.
static int exprprec(ExprKind kind) {
    switch (kind) {
    case EK_COMMA: return 0;
    case EK_ASSIGN: return 1;
    case EK_COND: return 2;
    case EK_OR: return 3;
    case EK_AND: return 4;
    case EK_BOR: return 5;
    case EK_BXOR: return 6;
    case EK_BAND: return 7;
    case EK_EQ: case EK_NE: return 8;
    case EK_LT: case EK_GT: case EK_LE: case EK_GE: return 9;
    case EK_LSH: case EK_RSH: return 10;
    case EK_PLUS: return 11;
    case EK_TIMES: case EK_DIVIDE: case EK_DIV: case EK_MOD: return 12;
    case EK_NEG: case EK_NOT: case EK_BNOT: case EK_HAT: case EK_ADDR: case EK_SIZEOF:
    case EK_CAST: case EK_ACTCAST: case EK_LITCAST:
        return 13;
    case EK_POSTINC: case EK_POSTDEC: return 14;
    case EK_INDEX: case EK_DOT: case EK_SPCALL: return 15;
    case EK_CONST: case EK_VAR: case EK_FUNCTION: case EK_CHECKNIL: case EK_MACARG:
    case EK_BICALL: case EK_STRUCTCONST: case EK_STRUCTOF: case EK_LONGCONST: case EK_NAME:
    case EK_CTX: case EK_TYPENAME:
        return 16;
    }
    return 16;
}

static bool isrelational(ExprKind kind) { return kind >= EK_EQ && kind <= EK_GE; }

static bool isbitwise(ExprKind kind) {
    return kind == EK_BAND || kind == EK_BOR || kind == EK_BXOR;
}

static bool isdivision(ExprKind kind) { return kind == EK_DIVIDE || kind == EK_DIV; }

// The C text of a binary operator.
static const char *opname(ExprKind kind) {
    switch (kind) {
    case EK_EQ: return "==";
    case EK_NE: return "!=";
    case EK_LT: return "<";
    case EK_GT: return ">";
    case EK_LE: return "<=";
    case EK_GE: return ">=";
    case EK_PLUS: return "+";
    case EK_TIMES: return "*";
    case EK_DIVIDE: case EK_DIV: return "/";
    case EK_MOD: return "%";
    case EK_OR: return "||";
    case EK_AND: return "&&";
    case EK_BAND: return "&";
    case EK_BOR: return "|";
    case EK_BXOR: return "^";
    case EK_LSH: return "<<";
    case EK_RSH: return ">>";
    default: return "?";
    }
}

// The break-style option governing an operator's break points, or 0.
static int breakstyle(const Expr *e) {
    switch (e->kind) {
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE:
        return breakbeforerel;
    case EK_PLUS: case EK_TIMES: case EK_DIVIDE: case EK_DIV: case EK_MOD:
    case EK_LSH: case EK_RSH: case EK_BXOR:
        return breakbeforearith;
    case EK_AND: case EK_OR:
        return breakbeforelog;
    case EK_BAND: case EK_BOR:
        return e->val.type == tp_boolean ? breakbeforelog : breakbeforearith;
    case EK_DOT:
        return breakbeforedot;
    case EK_ASSIGN:
        return breakbeforeassign;
    default:
        return 0;
    }
}

void outop3(int style, const char *op) {
    if (style & 0x01) {
        output(M2);
        if (style & 0x08)
            output(M11);
    }
    output(op);
    if (style & 0x20)
        output(M13);
    if (style & 0x02) {
        output(M2);
        if (style & 0x04)
            output(M11);
    }
}

// A binary operator with the spaces SPACEEXPRS asks for.
static void outbinop(int style, const char *op) {
    if (spaceexprs)
        output(" ");
    outop3(style, op);
    if (spaceexprs)
        output(" ");
}

// "." or "->" of a field path, spaced only when SPACEEXPRS is 1.
static void outdotop(const char *op) {
    if (spaceexprs == 1)
        output(" ");
    outop3(breakbeforedot, op);
    if (spaceexprs == 1)
        output(" ");
}

// The space after a unary operator, only when SPACEEXPRS is 1.
static void unaryspace() {
    if (spaceexprs == 1)
        output(" ");
}

// Writes text that begins with an operator character, first separating it
// from a previous character that would glue to it into another token: "/"
// and "*" would open a comment, "&&", "--" and "++" are operators of their own.
static void outglued(const char *text) {
    int last = lookback_prn(1);
    int c = static_cast<unsigned char>(text[0]);
    if ((last == '/' && c == '*') || (last == c && (c == '&' || c == '-' || c == '+')))
        output(" ");
    output(text);
}

// Nestings that C compilers warn about (-Wparentheses) however the
// precedence reads: && inside ||, a sum inside a shift or a bitwise
// operator, one bitwise operator inside | or ^, a comparison inside a
// comparison or a bitwise operator.  They always get parentheses, so that
// the C compiles without warnings.
static bool warnednesting(ExprKind p, ExprKind c) {
    if (p == c)
        return false;
    if (p == EK_OR && c == EK_AND)
        return true;
    if ((p == EK_LSH || p == EK_RSH || isbitwise(p)) && c == EK_PLUS)
        return true;
    if ((p == EK_BOR || p == EK_BXOR) && isbitwise(c))
        return true;
    return isrelational(c) && (isrelational(p) || isbitwise(p));
}

int incompat(Expr *e, int n, int level) {
    if (!e || n < 0 || n >= e->nargs || !e->args[n])
        return level;
    ExprKind p = e->kind, c = e->args[n]->kind;
    if (level != NOPARENS && warnednesting(p, c))
        return 15;
    if (!extraparens)
        return level;
    if (p == c) {
        if (c == EK_OR || c == EK_AND || isbitwise(c) || (isdivision(c) && n == 0))
            return NOPARENS;
        return extraparens == 2 ? 15 : level;
    }
    if (extraparens == 2)
        return 15;
    if (isdivision(p) && n == 0 && (c == EK_TIMES || isdivision(c)))
        return NOPARENS;
    if ((isrelational(p) && isrelational(c)) || isbitwise(p) || p == EK_LSH || p == EK_RSH ||
        ((isrelational(p) || p == EK_OR || p == EK_AND) && isbitwise(c)) || p == EK_COMMA ||
        (p == EK_ASSIGN && isrelational(c)))
        return 15;
    if (extraparens != 1)
        return level;
    if (p == EK_ASSIGN)
        return level;
    if (isrelational(p) && (c == EK_PLUS || c == EK_NEG || c == EK_TIMES || isdivision(c) ||
                            c == EK_MOD))
        return level;
    return 15;
}

// ---------------------------------------------------------------------------
// The frame of an operator: parentheses or a line-breaker group
// ---------------------------------------------------------------------------

// The kinds whose group becomes real parentheses when broken, under
// BREAKADDPARENS 1, and those that get one under any nonzero setting when
// nested deeper than a conditional.
static bool addparensalways(ExprKind kind) {
    switch (kind) {
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE: case EK_PLUS:
    case EK_TIMES: case EK_DIVIDE: case EK_DIV: case EK_MOD: case EK_CAST: case EK_ACTCAST:
    case EK_LITCAST: case EK_DOT: case EK_ASSIGN:
        return true;
    default:
        return false;
    }
}

static bool addparensnested(ExprKind kind) {
    switch (kind) {
    case EK_LSH: case EK_RSH: case EK_BAND: case EK_BXOR: case EK_BOR: case EK_AND: case EK_OR:
    case EK_COND: case EK_COMMA:
        return true;
    default:
        return false;
    }
}

struct Frame {
    bool paren;   // close with ")"
    bool group;   // close with M4
};

// Opens an operator of level `prec` requested at `level`: "(" when it binds
// too loosely there, else (for operators that group) a line-breaker group,
// then the all-or-none mark of its break style.
static Frame openframe(Expr *e, int prec, int level, bool grouping) {
    Frame f{false, false};
    if (level > prec) {
        output("(");
        f.paren = true;
    } else if (level != NOPARENS && grouping) {
        bool optparen = (breakparens == 1 && addparensalways(e->kind)) ||
                        (breakparens != 0 && level > 2 && addparensnested(e->kind));
        output(optparen ? M8 : M3);
        f.group = true;
    }
    if (level != NOPARENS && (breakstyle(e) & 0x10))
        output(M7);
    return f;
}

static void closeframe(const Frame &f) {
    if (f.paren)
        output(")");
    else if (f.group)
        output(M4);
}

// ---------------------------------------------------------------------------
// Names and access paths
// ---------------------------------------------------------------------------

static bool isroutinewithframe(const Meaning *r) {
    return r && r->kind == MK_FUNCTION && r->invarstruct;
}

void out_ctx(Meaning *ctx, int address) {
    if (!isroutinewithframe(ctx)) {
        if (address)
            output("NULL");
        return;
    }
    if (ctx == curctx) {
        if (address) {
            output("&");
            unaryspace();
        }
        output(format_s(name_VARS, ctx->name));
        if (!address)
            outdotop(".");
        return;
    }
    // The static links from the current routine out to ctx: each routine's
    // link is named after its parent and points at the parent's frame.
    std::vector<Meaning *> links;
    Meaning *r = curctx;
    while (r && r != ctx) {
        Meaning *parent = r->ctx;
        if (!parent || parent->kind != MK_FUNCTION) {
            intwarning("out_ctx", format_s("variable from %s not present in context path [307]",
                                           ctx->name ? ctx->name : "?"));
            break;
        }
        links.push_back(parent);
        r = parent;
    }
    bool grouped = address && links.size() > 1;
    if (grouped) {
        output(M3);
        if (breakbeforedot & 0x10)
            output(M7);
    }
    for (size_t i = 0; i < links.size(); i++) {
        if (i > 0)
            outdotop("->");
        output(format_s(name_LINK, links[i]->name));
    }
    if (grouped)
        output(M4);
    if (!address)
        outdotop("->");
}

static bool isvariablekind(MeaningKind kind) {
    return kind == MK_VAR || kind == MK_PARAM || kind == MK_VARPARAM || kind == MK_VARREF ||
           kind == MK_VARMAC;
}

void out_var(Meaning *mp) {
    if (!mp) {
        intwarning("out_var", "mp->sym == NULL [308]");
        return;
    }
    if (isvariablekind(mp->kind) && mp->invarstruct && mp->name) {
        output(M3);
        out_ctx(mp->ctx, 0);
        output(mp->name);
        output(M4);
        return;
    }
    if (mp->name)
        output(mp->name);
    else if (mp->sym)
        output(mp->sym->name);
    else
        intwarning("out_var", "mp->sym == NULL [308]");
}

// The C name of a variant arm's structure: "U%d" of the arm's case label
// value, or "UM%d" of its magnitude for a negative label.
static char *variantname(long label) {
    return label < 0 ? format_d("UM%d", static_cast<int>(-label))
                     : format_d("U%d", static_cast<int>(label));
}

// One variant level on the way to a field: the member list that holds the
// variant part and the variant arm that holds the rest of the path.
struct VariantStep {
    Meaning *members;
    Meaning *variant;
};

static bool onlyvariants(Meaning *members) {
    for (Meaning *mp = members; mp; mp = mp->cnext)
        if (mp->kind != MK_VARIANT)
            return false;
    return members != nullptr;
}

// An arm that is a single field with no nested variant part: that field
// stands directly in the union.
static bool singlefieldarm(Meaning *arm) {
    return arm && arm->kind == MK_FIELD && !arm->cnext;
}

// Depth-first search of a record's member list for field f, collecting the
// variant levels passed on the way.  Arms shared by several case labels are
// searched once.
static bool scanfield(std::vector<VariantStep> &path, int depth, Meaning *members, Meaning *f) {
    for (Meaning *mp = members; mp; mp = mp->cnext)
        if (mp == f)
            return true;
    if (depth > 100)
        return false;
    Meaning *lastarm = nullptr;
    for (Meaning *mp = members; mp; mp = mp->cnext) {
        if (mp->kind != MK_VARIANT || !mp->ctx || mp->ctx == lastarm)
            continue;
        lastarm = mp->ctx;
        path.push_back({members, mp});
        if (scanfield(path, depth + 1, mp->ctx, f))
            return true;
        path.pop_back();
    }
    return false;
}

void out_field(Meaning *field) {
    if (!field)
        return;
    Type *rec = field->auxtype;
    std::vector<VariantStep> path;
    if (rec && scanfield(path, 0, rec->members, field)) {
        for (const VariantStep &step : path) {
            if (!onlyvariants(step.members)) {
                output(format_s(name_UNION, ""));
                outdotop(".");
            }
            if (!singlefieldarm(step.variant->ctx)) {
                output(format_s(name_VARIANT, variantname(step.variant->val.i)));
                outdotop(".");
            }
        }
    } else {
        intwarning("out_field", "field name not in tree [309]");
    }
    if (field->warnifused) {
        const char *fname = field->sym ? field->sym->name : field->name;
        if (rec && rec->meaning && rec->meaning->sym)
            note(format_ss("Reference to field %s of record %s [282]", fname,
                           rec->meaning->sym->name));
        else
            note(format_s("Reference to field %s [282]", fname));
    }
    output(field->name ? field->name : "");
}

// ---------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------

// The special-argument field of the called name's symbol.
static uint32_t breakflags(const char *name) {
    Symbol *sym = name ? findsymbol_opt(name) : nullptr;
    return sym ? (sym->flags & BREAKFLAGS) : 0;
}

// "," and its break point in front of argument i: M9 after the special
// leading arguments, M2 elsewhere.
static void outargsep(int i, uint32_t flags) {
    output(",");
    bool special = (flags == ONESPECIALARG && i == 1) || (flags == TWOSPECIALARGS && i == 2) ||
                   (flags == THREESPECIALARGS && i == 3);
    output(special ? M9 : M2);
    if (spacecommas)
        output(" ");
}

// "(" with the call's arguments from `first` on, without the ")".
static void outcallargs(Expr *e, int first, uint32_t flags) {
    if (spacefuncs)
        output(" ");
    output("(");
    output(M2);
    if (flags == ALLORNONEBREAK)
        output(M7);
    for (int i = first; i < e->nargs; i++) {
        if (i > first)
            outargsep(i - first, flags);
        out_expr(e->args[i]);
    }
}

static void wrfunction(Expr *e) {
    Meaning *mp = val_meaning(e->val);
    if (!mp || !mp->name) {
        intwarning("wrexpr", "bad ex->kind [311]");
        return;
    }
    Symbol *sym = findsymbol_opt(mp->name);
    if ((sym && (sym->flags & WARNLIBRARY)) || mp->warnifused)
        note(format_s("Called procedure %s [285]", mp->name));
    output(mp->name);
    uint32_t flags = breakflags(mp->name);
    outcallargs(e, 0, flags);
    if (isroutinewithframe(mp->ctx)) {
        if (e->nargs > 0)
            outargsep(e->nargs, flags);
        out_ctx(mp->ctx, 1);
    }
    output(")");
}

static void wrbicall(Expr *e) {
    const char *name = e->val.s ? e->val.s : "";
    while (*name == '*')
        name++;
    Symbol *sym = findsymbol_opt(name);
    if (sym && (sym->flags & WARNLIBRARY))
        note(format_s("Called library procedure %s [286]", name));
    output(name);
    outcallargs(e, 0, breakflags(name));
    output(")");
}

static void wrspcall(Expr *e, int level) {
    Frame f = openframe(e, 15, level, false);
    if (starfunctions) {
        output("(");
        output(M2);
        output("*");
        wrexpr(e->args[0], 13);
        output(")");
    } else {
        wrexpr(e->args[0], 15);
    }
    outcallargs(e, 1, 0);
    output(")");
    closeframe(f);
}

// ---------------------------------------------------------------------------
// Operators
// ---------------------------------------------------------------------------

// The level at which operand i of a binary operator is written: the
// comparisons and shifts bind their operands one level tighter, the
// multiplicative operators all operands but the first, and the logical and
// bitwise operators none.
static int operandlevel(ExprKind kind, int i) {
    int prec = exprprec(kind);
    switch (kind) {
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE:
    case EK_LSH: case EK_RSH:
        return prec + 1;
    case EK_TIMES: case EK_DIVIDE: case EK_DIV: case EK_MOD:
        return i == 0 ? prec : prec + 1;
    default:
        return prec;
    }
}

// An operand that C compilers take for a truth value: a comparison, a
// negation or a logical operator.
static bool truthvalued(const Expr *e) {
    switch (e->kind) {
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE:
    case EK_NOT: case EK_AND: case EK_OR:
        return true;
    default:
        return false;
    }
}

static void wrcast(Expr *e, int level, Expr *typeexpr, Expr *operand);

// A Boolean AND or OR that evaluates both operands is written with & or |;
// when its first two operands are both truth values the first is cast to
// int, the form that says the bitwise operator is meant.
static bool castsfirstoperand(const Expr *e) {
    return (e->kind == EK_BAND || e->kind == EK_BOR) && e->val.type == tp_boolean &&
           e->nargs >= 2 && truthvalued(e->args[0]) && truthvalued(e->args[1]);
}

static void wrbinary(Expr *e, int level) {
    Frame f = openframe(e, exprprec(e->kind), level, true);
    int style = breakstyle(e);
    for (int i = 0; i < e->nargs; i++) {
        if (i > 0)
            outbinop(style, opname(e->kind));
        int sub = incompat(e, i, operandlevel(e->kind, i));
        if (i == 0 && castsfirstoperand(e)) {
            Expr *cast = makeexpr(EK_CAST, 1);
            cast->val.type = tp_int;
            cast->args[0] = e->args[0];
            wrcast(cast, sub, nullptr, e->args[0]);
            free(cast);
        } else {
            wrexpr(e->args[i], sub);
        }
    }
    closeframe(f);
}

// A sum: negative-looking terms become subtractions, and a sum that
// starts with one is turned around when a later term is not negative.
// A node like orig sharing its operands, so that they can be reordered
// without copying the tree; freed with freeshallow.
static Expr *shallowcopy(const Expr *orig) {
    Expr *e = makeexpr(orig->kind, orig->nargs);
    e->val = orig->val;
    for (int i = 0; i < orig->nargs; i++)
        e->args[i] = orig->args[i];
    return e;
}

static void freeshallow(Expr *e) { free(e); }

// A term or factor written negated: its negation is built on a copy.
static void wrnegated(Expr *e, int level) {
    Expr *neg = makeexpr_neg(copyexpr(e));
    wrexpr(neg, level);
    freeexpr(neg);
}

static void wrplus(Expr *orig, int level) {
    Expr *e = shallowcopy(orig);
    bool subtract = false;
    if (e->nargs >= 2 && expr_looks_neg(e->args[0])) {
        // A real sum is added left to right: only its first two terms may
        // change places.
        bool real = e->val.type && e->val.type->kind == TK_REAL;
        int n = real ? 2 : e->nargs;
        for (int i = 1; i < n; i++)
            if (!expr_looks_neg(e->args[i])) {
                Expr *t = e->args[0];
                e->args[0] = e->args[i];
                e->args[i] = t;
                break;
            }
    } else if (e->nargs == 2 && e->val.i == 1 && e->args[1]->kind != EK_CONST &&
               e->args[1]->kind != EK_LONGCONST) {
        if (expr_neg_cost(e->args[1]) <= 0) {
            subtract = true;
        } else if (expr_neg_cost(e->args[0]) <= 0) {
            Expr *t = e->args[0];
            e->args[0] = e->args[1];
            e->args[1] = t;
            subtract = true;
        }
    }
    Frame f = openframe(e, 11, level, true);
    int style = breakstyle(e);
    for (int i = 0; i < e->nargs; i++) {
        if (i == 0) {
            wrexpr(e->args[0], incompat(e, 0, 12));
        } else if (subtract || expr_looks_neg(e->args[i])) {
            outbinop(style, "-");
            wrnegated(e->args[i], incompat(e, i, 12));
        } else {
            outbinop(style, "+");
            wrexpr(e->args[i], incompat(e, i, 12));
        }
    }
    closeframe(f);
    freeshallow(e);
}

// A product whose last factor looks negative gives its sign to the first.
static void wrtimes(Expr *orig, int level) {
    int last = orig->nargs - 1;
    if (last <= 0 || !expr_looks_neg(orig->args[last])) {
        wrbinary(orig, level);
        return;
    }
    Expr *e = shallowcopy(orig);
    e->args[0] = makeexpr_neg(copyexpr(orig->args[0]));
    e->args[last] = makeexpr_neg(copyexpr(orig->args[last]));
    wrbinary(e, level);
    freeexpr(e->args[0]);
    freeexpr(e->args[last]);
    freeshallow(e);
}

static void wrunary(Expr *e, int level, const char *op) {
    Frame f = openframe(e, 13, level, false);
    outglued(op);
    unaryspace();
    int operand = 13;
    if (e->kind == EK_NEG && e->args[0]->kind == EK_TIMES)
        operand = 12;
    wrexpr(e->args[0], operand);
    closeframe(f);
}

static void wrindex(Expr *e, int level) {
    Frame f = openframe(e, 15, level, false);
    wrexpr(e->args[0], 15);
    if (lookback_prn(1) == ']')
        output(M1);
    output("[");
    out_expr(e->args[1]);
    output("]");
    closeframe(f);
}

static void wrdot(Expr *e, int level) {
    Frame f = openframe(e, 15, level, true);
    Expr *rec = e->args[0];
    if (rec->kind == EK_HAT) {
        wrexpr(rec->args[0], 15);
        outdotop("->");
    } else if (rec->kind == EK_CTX) {
        out_ctx(val_meaning(rec->val), 0);
    } else {
        wrexpr(rec, 15);
        outdotop(".");
    }
    if (e->val.i)
        out_field(val_meaning(e->val));
    else
        output(e->val.s ? e->val.s : "");
    closeframe(f);
}

// A cast that changes nothing in C is left out.
static bool castneeded(Expr *e) {
    Type *target = e->val.type, *source = e->args[0]->val.type;
    if (similartypes(target, source))
        return false;
    if (source && source->kind == TK_ENUM && target == tp_int && !useenum)
        return false;
    // An unsigned char cast promotes to int by itself.
    Expr *a = e->args[0];
    if (target == tp_int && source == tp_uchar && (a->kind == EK_CAST || a->kind == EK_ACTCAST))
        return false;
    return true;
}

// "(type)" and the operand; the type is an Expr for EK_LITCAST.
static void wrcast(Expr *e, int level, Expr *typeexpr, Expr *operand) {
    Frame f = openframe(e, 13, level, true);
    output("(");
    if (typeexpr)
        out_expr(typeexpr);
    else
        out_type(e->val.type, 0);
    output(")");
    output(M2);
    unaryspace();
    wrexpr(operand, extraparens ? 15 : 13);
    closeframe(f);
}

static void wrsizeof(Expr *e, int level) {
    Frame f = openframe(e, 13, level, false);
    output("sizeof");
    if (spacefuncs)
        output(" ");
    output("(");
    out_expr(e->args[0]);
    output(")");
    closeframe(f);
}

static void wrconst(Expr *e, int level) {
    const char *format = nullptr;
    if (e->nargs > 0 && e->args[0] && e->args[0]->kind == EK_NAME)
        format = e->args[0]->val.s;
    const char *text = value_name(e->val, format, e->kind == EK_LONGCONST);
    if (text[0] == '-' && level >= 14) {
        output("(");
        output(text);
        output(")");
    } else if (text[0] == '-') {
        outglued(text);
    } else {
        output(text);
    }
}

// c ? a : b, with a chain of conditionals in the else part kept flat.
static void wrcond(Expr *e, int level) {
    Frame f = openframe(e, 2, level, true);
    const char *space = spaceexprs ? " " : "";
    wrexpr(e->args[0], extraparens ? 15 : 3);
    output(space);
    output(M2);
    output("?");
    output(space);
    out_expr(e->args[1]);
    Expr *rest = e->args[2];
    bool chain = false;
    while (rest->kind == EK_COND) {
        output(" ");
        output(M2);
        output(": ");
        wrexpr(rest->args[0], extraparens ? 15 : 3);
        output(space);
        output(M2);
        output("?");
        output(space);
        out_expr(rest->args[1]);
        rest = rest->args[2];
        chain = true;
    }
    output(space);
    output(chain ? M2 : M15);
    output(":");
    output(space);
    wrexpr(rest, 2);
    closeframe(f);
}

// The compound operator an assignment's source allows: the operand that
// repeats the target is taken out of a copy of the source, which becomes
// the rest to write.  Null when there is none.
static const char *compoundop(Expr *target, Expr **source) {
    Expr *src = *source;
    int limit;
    const char *op;
    switch (src->kind) {
    case EK_PLUS: op = "+="; limit = src->nargs; break;
    case EK_TIMES: op = "*="; limit = src->nargs; break;
    case EK_BAND: op = "&="; limit = src->nargs; break;
    case EK_BOR: op = "|="; limit = src->nargs; break;
    case EK_BXOR: op = "^="; limit = src->nargs; break;
    case EK_DIVIDE: case EK_DIV: op = "/="; limit = 1; break;
    case EK_MOD: op = "%="; limit = 1; break;
    case EK_LSH: op = "<<="; limit = 1; break;
    case EK_RSH: op = ">>="; limit = 1; break;
    default: return nullptr;
    }
    if (src->val.type && src->val.type->kind == TK_REAL)
        limit = 1;
    if (src->nargs < 2)
        return nullptr;
    for (int i = 0; i < limit; i++) {
        if (!exprsame(src->args[i], target, 2))
            continue;
        Expr *copy = copyexpr(src);
        if (copy->nargs == 2) {
            Expr *rest = grabarg(copy, 1 - i);
            *source = rest;
        } else {
            freeexpr(copy->args[i]);
            deletearg(&copy, i);
            // x * i * 5000 is computed in x's width; x *= i * 5000 would
            // compute i * 5000 in a narrower one.
            if (cwidth(copy) < cwidth(target)) {
                freeexpr(copy);
                return nullptr;
            }
            *source = copy;
        }
        if (!strcmp(op, "+=") && expr_looks_neg(*source)) {
            *source = makeexpr_neg(*source);
            op = "-=";
        }
        return op;
    }
    return nullptr;
}

// x = x + 1 or x = x + -1: 1 or -1, else 0.
static int incrementstep(Expr *e) {
    Expr *src = e->args[1];
    if (src->kind != EK_PLUS || src->nargs != 2 || !exprsame(src->args[0], e->args[0], 2))
        return 0;
    Expr *n = src->args[1];
    if (n->kind != EK_CONST || !n->val.type || ord_type(n->val.type)->kind != TK_INTEGER)
        return 0;
    return n->val.i == 1 ? 1 : n->val.i == -1 ? -1 : 0;
}

// ++x or x++ (and --): the postfix form only as a statement with
// POSTINCREMENT set.
static void wrincrement(Expr *target, const char *op, int level, int prefixlevel) {
    if (level == 0 && postincrement) {
        wrexpr(target, 15);
        output(op);
        return;
    }
    bool paren = level >= 14;
    if (paren)
        output("(");
    outglued(op);
    wrexpr(target, prefixlevel);
    if (paren)
        output(")");
}

static bool isconditionkind(ExprKind kind) {
    return isrelational(kind) || kind == EK_AND || kind == EK_OR;
}

// A routine stored in the untyped routine field of a procedure value: C
// converts it silently, C++ only with a cast.
static bool routineintopointer(const Expr *target, const Expr *source) {
    if (cplus <= 0 || target->val.type != tp_anyptr || !source->val.type)
        return false;
    TypeKind k = source->val.type->kind;
    return k == TK_FUNCTION || k == TK_CPROCPTR;
}

static void wrassign(Expr *e, int level) {
    int step = incrementstep(e);
    if (step) {
        wrincrement(e->args[0], step > 0 ? "++" : "--", level, 13);
        return;
    }
    Frame f = openframe(e, 1, level, true);
    wrexpr(e->args[0], 2);
    Expr *rest = e->args[1];
    const char *op = compoundop(e->args[0], &rest);
    if (op) {
        outbinop(breakbeforeassign, op);
    } else {
        output(" ");
        outop3(breakbeforeassign, "=");
        output(" ");
    }
    if (routineintopointer(e->args[0], rest)) {
        Expr *cast = makeexpr(EK_CAST, 1);
        cast->val.type = tp_anyptr;
        cast->args[0] = rest;
        wrcast(cast, 1, nullptr, rest);
        free(cast);
    } else {
        wrexpr(rest, extraparens && isconditionkind(rest->kind) ? 16 : 1);
    }
    if (rest != e->args[1])
        freeexpr(rest);
    closeframe(f);
}

static void wrpostinc(Expr *e, int level) {
    const char *op = e->kind == EK_POSTINC ? "++" : "--";
    if (level == 0 && !postincrement) {
        outglued(op);
        wrexpr(e->args[0], 14);
        return;
    }
    bool paren = level >= 15;
    if (paren)
        output("(");
    wrexpr(e->args[0], 15);
    output(op);
    if (paren)
        output(")");
}

static void wrcomma(Expr *e, int level) {
    Frame f = openframe(e, 0, level, true);
    for (int i = 0; i < e->nargs; i++) {
        if (i > 0) {
            output(",");
            output(M2);
            if (spacecommas && spaceexprs)
                output(" ");
        }
        wrexpr(e->args[i], incompat(e, i, 1));
    }
    closeframe(f);
}

// ---------------------------------------------------------------------------
// Initializers
// ---------------------------------------------------------------------------

// A structured constant named by an element: the constant's own initializer.
static Expr *namedinitializer(Expr *el) {
    if (el->kind != EK_VAR)
        return nullptr;
    Meaning *mp = val_meaning(el->val);
    if (!mp || mp->kind != MK_CONST || !mp->defn || !mp->type)
        return nullptr;
    if (mp->type->kind != TK_RECORD && mp->type->kind != TK_ARRAY)
        return nullptr;
    if (foldconsts != 1)
        note(format_s("Expanding constant %s into another constant [284]",
                      mp->sym ? mp->sym->name : mp->name));
    return mp->defn;
}

static void wrstructconst(Expr *e);

static void wrinitelement(Expr *el) {
    Expr *named = namedinitializer(el);
    if (named)
        el = named;
    if (el->kind == EK_STRUCTCONST) {
        output("{ ");
        output(M5);
        moreindent(extrainitindent);
        wrstructconst(el);
        moreindent(-extrainitindent);
        output(" }");
    } else {
        out_expr(el);
    }
}

// The elements of an initializer, without the outer braces.
static void wrstructconst(Expr *e) {
    Expr *prev = nullptr;
    for (int i = 0; i < e->nargs; i++) {
        Expr *el = e->args[i];
        Expr *item = el->kind == EK_STRUCTOF ? el->args[0] : el;
        long count = el->kind == EK_STRUCTOF ? el->val.i : 1;
        for (long k = 0; k < count; k++) {
            if (prev) {
                if (prev->kind == EK_STRUCTCONST || item->kind == EK_STRUCTCONST) {
                    output(",\n");
                } else {
                    output(",");
                    output(M1);
                    if (spacecommas)
                        output(" ");
                }
            }
            wrinitelement(item);
            prev = item;
        }
    }
}

// ---------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------

static void badkind() { intwarning("wrexpr", "bad ex->kind [311]"); }

void wrexpr(Expr *e, int level) {
    if (!e) {
        intwarning("wrexpr", "null expression");
        return;
    }
    if (debug > 2) {
        FILE *f = dumpfile();
        fprintf(f, "wrexpr{");
        dumpexpr_file(f, e);
        fprintf(f, ", %d}\n", level);
    }
    switch (e->kind) {
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE:
    case EK_DIVIDE: case EK_DIV: case EK_MOD: case EK_OR: case EK_AND:
    case EK_BAND: case EK_BOR: case EK_BXOR: case EK_LSH: case EK_RSH:
        wrbinary(e, level);
        break;
    case EK_PLUS:
        wrplus(e, level);
        break;
    case EK_TIMES:
        wrtimes(e, level);
        break;
    case EK_NEG: wrunary(e, level, "-"); break;
    case EK_NOT: wrunary(e, level, "!"); break;
    case EK_BNOT: wrunary(e, level, "~"); break;
    case EK_HAT: wrunary(e, level, "*"); break;
    case EK_ADDR: wrunary(e, level, "&"); break;
    case EK_INDEX:
        wrindex(e, level);
        break;
    case EK_DOT:
        wrdot(e, level);
        break;
    case EK_CAST:
    case EK_ACTCAST:
        if (castneeded(e))
            wrcast(e, level, nullptr, e->args[0]);
        else
            wrexpr(e->args[0], level);
        break;
    case EK_LITCAST:
        wrcast(e, level, e->args[0], e->args[1]);
        break;
    case EK_SIZEOF:
        wrsizeof(e, level);
        break;
    case EK_TYPENAME:
        out_type(e->val.type, 1);
        break;
    case EK_CONST:
    case EK_LONGCONST:
        wrconst(e, level);
        break;
    case EK_NAME:
        output(e->val.s ? e->val.s : "");
        break;
    case EK_CTX:
        out_ctx(val_meaning(e->val), 1);
        break;
    case EK_VAR: {
        Meaning *mp = val_meaning(e->val);
        if (mp && mp->warnifused)
            note(format_s("Reference to %s [283]", mp->sym ? mp->sym->name : mp->name));
        out_var(mp);
        break;
    }
    case EK_MACARG:
        output("<meef>");
        intwarning("wrexpr", "Stray EK_MACARG encountered [310]");
        break;
    case EK_FUNCTION:
        wrfunction(e);
        break;
    case EK_BICALL:
        wrbicall(e);
        break;
    case EK_SPCALL:
        wrspcall(e, level);
        break;
    case EK_COND:
        wrcond(e, level);
        break;
    case EK_ASSIGN:
        wrassign(e, level);
        break;
    case EK_POSTINC:
    case EK_POSTDEC:
        wrpostinc(e, level);
        break;
    case EK_COMMA:
        wrcomma(e, level);
        break;
    case EK_STRUCTCONST:
        wrstructconst(e);
        break;
    case EK_CHECKNIL:
    case EK_STRUCTOF:
        badkind();
        break;
    }
}

void out_expr(Expr *e) { wrexpr(e, 2); }
void out_expr_bool(Expr *e) { wrexpr(e, 2); }
void out_expr_top(Expr *e) { wrexpr(e, 0); }
void out_expr_stmt(Expr *e) { wrexpr(e, 0); }
void out_expr_factor(Expr *e) { wrexpr(e, 15); }

void out_expr_parens(Expr *e) {
    output("(");
    wrexpr(e, 1);
    output(")");
}

}  // namespace xlt
