// Seams for functions of other modules that the type parser and the
// declaration writer call before their owners have landed them.  Each one
// does the simplest correct thing for the constant bounds, values and
// comments of declarations, and reports what it cannot do.  Delete each
// seam when the real function lands (the link reports the duplicate).

#include <cstdlib>
#include <cstring>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// ---------------------------------------------------------------------------
// PLACEHOLDER: p_expr of the expression grammar.  This stand-in reads the
// constant expressions of declarations: literals, named constants, signs,
// + - * DIV MOD and parentheses, folding integer arithmetic as it goes.
// Anything else is reported and read as 0.
// ---------------------------------------------------------------------------

static Expr *seam_sexpr();

static bool seamint(const Expr *ex, long *n) {
    return constvalue(ex, n);
}

// factor = number | char | string | ident | "(" sexpr ")" | "-" factor
static Expr *seam_factor() {
    Expr *ex = nullptr;
    switch (curtok) {
    case TOK_INTLIT: case TOK_HEXLIT: case TOK_OCTLIT: case TOK_MININT:
        ex = makeexpr_long(curtokint);
        break;
    case TOK_CHARLIT:
        ex = makeexpr_char(static_cast<int>(curtokint));
        break;
    case TOK_STRLIT:
        if (curtokbuf.size() == 1)
            ex = makeexpr_char(static_cast<unsigned char>(curtokbuf[0]));
        else
            ex = makeexpr_lstring(curtokbuf.data(), static_cast<int>(curtokbuf.size()));
        break;
    case TOK_REALLIT:
        ex = makeexpr_real(curtokbuf.c_str());
        break;
    case TOK_LPAREN:
        gettok();
        ex = seam_sexpr();
        wneedtok(TOK_RPAREN);
        return ex;
    case TOK_MINUS: {
        gettok();
        return makeexpr_minus(makeexpr_long(0), seam_factor());
    }
    case TOK_PLUS:
        gettok();
        return seam_factor();
    case TOK_IDENT: {
        Meaning *mp = curtokmeaning;
        if (mp && mp->kind == MK_CONST) {
            ex = makeexpr_var(mp);
            ex->val.type = mp->val.type ? mp->val.type : mp->type;
            break;
        }
        if (!mp)
            undefsym(curtoksym);
        else
            intwarning("p_expr", "not built yet: only constant expressions are read");
        ex = makeexpr_long(0);
        break;
    }
    default:
        intwarning("p_expr", "not built yet: only constant expressions are read");
        return makeexpr_long(0);
    }
    gettok();
    return ex;
}

static Expr *seam_fold(Token op, Expr *a, Expr *b) {
    long x, y;
    if (!seamint(a, &x) || !seamint(b, &y) || a->val.type->kind == TK_REAL) {
        intwarning("p_expr", "not built yet: non-integer constant arithmetic");
        freeexpr(b);
        return a;
    }
    freeexpr(a);
    freeexpr(b);
    switch (op) {
    case TOK_PLUS: return makeexpr_long(x + y);
    case TOK_MINUS: return makeexpr_long(x - y);
    case TOK_STAR: return makeexpr_long(x * y);
    case TOK_DIV: return makeexpr_long(y ? x / y : 0);
    default: return makeexpr_long(y ? x % y : 0);
    }
}

// term = factor {("*" | DIV | MOD) factor}
static Expr *seam_term() {
    Expr *ex = seam_factor();
    while (curtok == TOK_STAR || curtok == TOK_DIV || curtok == TOK_MOD) {
        Token op = curtok;
        gettok();
        ex = seam_fold(op, ex, seam_factor());
    }
    return ex;
}

// sexpr = term {("+" | "-") term}
static Expr *seam_sexpr() {
    Expr *ex = seam_term();
    while (curtok == TOK_PLUS || curtok == TOK_MINUS) {
        Token op = curtok;
        gettok();
        ex = seam_fold(op, ex, seam_term());
    }
    return ex;
}

Expr *p_expr(Type *target) {
    (void)target;
    return seam_sexpr();
}

// PLACEHOLDER: makeexpr_minus of the arithmetic simplifier: folds two
// integer constants, otherwise builds the plain difference.
Expr *makeexpr_minus(Expr *a, Expr *b) {
    long x, y;
    if (seamint(a, &x) && seamint(b, &y) && a->val.type->kind != TK_REAL &&
        b->val.type->kind != TK_REAL) {
        Type *tp = a->kind == EK_CONST && x == 0 ? b->val.type : a->val.type;
        freeexpr(a);
        freeexpr(b);
        Expr *ex = makeexpr_long(x - y);
        if (tp && tp->kind != TK_INTEGER && tp->kind != TK_SUBR)
            ex->val.type = tp;
        return ex;
    }
    if (seamint(b, &y) && b->val.type->kind != TK_REAL) {
        freeexpr(b);
        return makeexpr_bin(EK_PLUS, a->val.type, a, makeexpr_long(-y));
    }
    return makeexpr_bin(EK_PLUS, a->val.type, a, makeexpr_un(EK_NEG, b->val.type, b));
}

// PLACEHOLDER: eval_expr of the constant evaluator: literals and named
// constants only.
Value eval_expr(Expr *e) {
    Value v{};
    int r = e ? isliteralconst(e, &v) : 0;
    if (r == 2)
        return copyvalue(e->val);
    if (r == 1)
        return copyvalue(val_meaning(e->val)->val);
    return Value{};
}

// PLACEHOLDER: gentle_cast of the cast module: leaves the value as it is.
Expr *gentle_cast(Expr *e, Type *type) {
    (void)type;
    return e;
}

// PLACEHOLDER: p_funcdecl of the routine headings: a procedure type with
// parameters is reported and its parameter list skipped; a function's
// result type is read.
Type *p_funcdecl(int *isfunc, int istype) {
    (void)istype;
    Type *tp = maketype(TK_FUNCTION);
    tp->basetype = tp_void;
    if (curtok == TOK_LPAREN) {
        intwarning("p_funcdecl", "not built yet: parameter lists are skipped");
        skipparens();
    }
    if (*isfunc && curtok == TOK_COLON) {
        gettok();
        tp->basetype = p_type(nullptr);
    }
    return tp;
}

// ---------------------------------------------------------------------------
// PLACEHOLDER: out_expr of the C expression writer: the literals, names
// and sums that bounds and simple initialisers hold.
// ---------------------------------------------------------------------------
void out_expr(Expr *e) {
    if (!e) {
        output("0");
        return;
    }
    switch (e->kind) {
    case EK_CONST: case EK_LONGCONST: {
        Type *tp = e->val.type;
        if (tp && tp->kind == TK_CHAR)
            output(makeCchar(static_cast<int>(e->val.i)));
        else if (tp && tp->kind == TK_STRING)
            output(makeCstring(e->val.s, static_cast<int>(e->val.i)));
        else if (tp && tp->kind == TK_REAL)
            output(e->val.s);
        else if (tp && tp->kind == TK_ENUM && tp->members) {
            Meaning *mp = tp->members;
            for (long i = 0; mp && i < e->val.i; i++)
                mp = mp->chain;
            output(mp ? mp->name : format_d("%d", static_cast<int>(e->val.i)));
        } else
            output(format_ds("%ld%s", e->val.i, e->kind == EK_LONGCONST ? "L" : ""));
        return;
    }
    case EK_VAR:
        output(val_meaning(e->val)->name);
        return;
    case EK_NAME:
        output(e->val.s);
        return;
    case EK_PLUS:
        for (int i = 0; i < e->nargs; i++) {
            if (i)
                output(" + ");
            out_expr(e->args[i]);
        }
        return;
    case EK_NEG:
        output("-");
        out_expr(e->args[0]);
        return;
    case EK_STRUCTCONST:
        for (int i = 0; i < e->nargs; i++) {
            if (i)
                output(",\001 ");
            out_expr(e->args[i]);
        }
        return;
    default:
        intwarning("out_expr", "not built yet: this expression kind is not written");
        output("0");
        return;
    }
}

// ---------------------------------------------------------------------------
// PLACEHOLDER: flushcomments and outtrailcomment of the comment output:
// each comment entry is written as one plain C comment, without layout.
// ---------------------------------------------------------------------------

static const char *commenttext(const Strlist *cmt) {
    return cmt->s[0] >= 1 && cmt->s[0] <= 4 ? cmt->s + 1 : cmt->s;
}

void flushcomments(Strlist **cmt, int kind, long serial) {
    Strlist *taken = extractcomment(cmt, kind, serial);
    for (Strlist *sl = taken; sl; sl = sl->next)
        if (commentvisible(sl))
            output(format_s("/*%s*/\n", commenttext(sl)));
    strlist_empty(&taken);
}

void outtrailcomment(Strlist *cmt, long serial, int deftab) {
    (void)deftab;
    Strlist *trail = findcomment(cmt, CMT_TRAIL, serial);
    if (trail && commentvisible(trail))
        output(format_s("   /*%s*/", commenttext(trail)));
}

}  // namespace xlt
