// PLACEHOLDER: stand-ins for the functions of other modules that the
// statement parser and writer call and that are not built yet.  Each does
// the simplest correct thing for the plain cases and reports once, when it
// is first reached, that the real function is missing.  Each goes when its
// owner's function lands.

#include <cstdlib>
#include <cstring>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Reports the first use of a stand-in on the standard error (not as a
// note, which would land in the C output among the comments).
#define SEAM(name)                                                          \
    do {                                                                    \
        static bool told = false;                                           \
        if (!told) {                                                        \
            told = true;                                                    \
            fprintf(stderr, "xlt: stand-in for %s reached: not built yet\n", name); \
        }                                                                   \
    } while (0)

static bool isconst(const Expr *e) {
    return e && (e->kind == EK_CONST || e->kind == EK_LONGCONST);
}

// ---------------------------------------------------------------------------
// Expression constructors (expr, access)
// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------
// Analyses (access): conservative answers
// ---------------------------------------------------------------------------

static bool hascall(const Expr *e) {
    if (!e)
        return false;
    if (e->kind == EK_ASSIGN || e->kind == EK_FUNCTION || e->kind == EK_BICALL ||
        e->kind == EK_SPCALL || e->kind == EK_POSTINC || e->kind == EK_POSTDEC)
        return true;
    for (int i = 0; i < e->nargs; i++)
        if (hascall(e->args[i]))
            return true;
    return false;
}

static bool hasvars(const Expr *e) {
    if (!e)
        return false;
    if (e->kind == EK_VAR || e->kind == EK_NAME || e->kind == EK_HAT || hascall(e))
        return true;
    for (int i = 0; i < e->nargs; i++)
        if (hasvars(e->args[i]))
            return true;
    return false;
}

// PLACEHOLDER: exprdepends of the analyses.
int exprdepends(Expr *e, Expr *target) {
    SEAM("exprdepends");
    (void)target;
    return hasvars(e);
}

// PLACEHOLDER: exproccurs of the analyses.
int exproccurs(Expr *e, Expr *x) {
    SEAM("exproccurs");
    if (!e)
        return 0;
    if (exprsame(e, x, 2))
        return 1;
    int n = 0;
    for (int i = 0; i < e->nargs; i++)
        n += exproccurs(e->args[i], x);
    return n;
}

// ---------------------------------------------------------------------------
// The C expression writer (pexpr)
// ---------------------------------------------------------------------------

static const char *binop(ExprKind kind) {
    switch (kind) {
    case EK_EQ: return " == ";
    case EK_NE: return " != ";
    case EK_LT: return " < ";
    case EK_GT: return " > ";
    case EK_LE: return " <= ";
    case EK_GE: return " >= ";
    case EK_PLUS: return " + ";
    case EK_TIMES: return " * ";
    case EK_AND: return " && ";
    case EK_OR: return " || ";
    case EK_ASSIGN: return " = ";
    case EK_COMMA: return ", ";
    default: return nullptr;
    }
}

static void seam_write(Expr *e, int level) {
    if (!e) {
        output("0");
        return;
    }
    if (const char *op = binop(e->kind)) {
        bool parens = level > 0 && e->kind != EK_ASSIGN;
        if (parens)
            output("(");
        for (int i = 0; i < e->nargs; i++) {
            if (i) {
                Expr *a = e->args[i];
                if (e->kind == EK_PLUS && isconst(a) && a->val.i < 0) {
                    output(format_d(" - %d", static_cast<int>(-a->val.i)));
                    continue;
                }
                output(op);
            }
            seam_write(e->args[i], 1);
        }
        if (parens)
            output(")");
        return;
    }
    switch (e->kind) {
    case EK_CONST:
    case EK_LONGCONST:
        if (e->val.type && e->val.type->kind == TK_CHAR)
            output(makeCchar(static_cast<int>(e->val.i)));
        else if (e->val.type && e->val.type->kind == TK_STRING)
            output(makeCstring(e->val.s, static_cast<int>(e->val.i)));
        else
            output(format_d("%d", static_cast<int>(e->val.i)));
        return;
    case EK_VAR: {
        Meaning *mp = val_meaning(e->val);
        output(mp && mp->name ? mp->name : "?");
        return;
    }
    case EK_NAME: output(e->val.s); return;
    case EK_NOT: output("!"); seam_write(e->args[0], 1); return;
    case EK_NEG: output("-"); seam_write(e->args[0], 1); return;
    case EK_HAT: output("*"); seam_write(e->args[0], 1); return;
    case EK_ADDR: output("&"); seam_write(e->args[0], 1); return;
    case EK_SIZEOF: output("sizeof("); seam_write(e->args[0], 0); output(")"); return;
    case EK_BICALL:
        output(e->val.s);
        output("(");
        for (int i = 0; i < e->nargs; i++) {
            if (i)
                output(", ");
            seam_write(e->args[i], 0);
        }
        output(")");
        return;
    default:
        output(exprkindname(e->kind));
        return;
    }
}

// PLACEHOLDER: the C expression writer.
void out_expr(Expr *e) {
    SEAM("out_expr");
    seam_write(e, 0);
}
void out_expr_factor(Expr *e) {
    SEAM("out_expr_factor");
    seam_write(e, 1);
}
void out_expr_bool(Expr *e) {
    SEAM("out_expr_bool");
    seam_write(e, 0);
}
void out_expr_top(Expr *e) {
    SEAM("out_expr_top");
    seam_write(e, 0);
}
void out_expr_stmt(Expr *e) {
    SEAM("out_expr_stmt");
    seam_write(e, 0);
}
void out_expr_parens(Expr *e) {
    SEAM("out_expr_parens");
    output("(");
    seam_write(e, 0);
    output(")");
}
void out_var(Meaning *mp) {
    SEAM("out_var");
    output(mp && mp->name ? mp->name : "?");
}

// ---------------------------------------------------------------------------
// Statements of other Parts (parse)
// ---------------------------------------------------------------------------

// PLACEHOLDER: the change analyses: the body may change anything but a
// constant.
int checkexprchanged(Stmt *sp, Expr *e) {
    SEAM("checkexprchanged");
    return sp && !isconst(e);
}

int checkvarchanged(Stmt *sp, Meaning *mp) {
    SEAM("checkvarchanged");
    (void)mp;
    return sp != nullptr;
}

long checkvaroffset(Stmt *sp, Meaning *mp) {
    SEAM("checkvaroffset");
    (void)sp;
    (void)mp;
    return 0;
}

static Expr *seam_replace(Expr *e, Expr *oldex, Expr *newex) {
    if (!e)
        return e;
    if (exprsame(e, oldex, 2)) {
        freeexpr(e);
        return copyexpr(newex);
    }
    for (int i = 0; i < e->nargs; i++)
        e->args[i] = seam_replace(e->args[i], oldex, newex);
    return e;
}

// PLACEHOLDER: replaceexpr of the block optimiser.
void replaceexpr(Stmt *sp, Expr *oldex, Expr *newex) {
    SEAM("replaceexpr");
    for (; sp; sp = sp->next) {
        sp->expr1 = seam_replace(sp->expr1, oldex, newex);
        sp->expr2 = seam_replace(sp->expr2, oldex, newex);
        sp->expr3 = seam_replace(sp->expr3, oldex, newex);
        replaceexpr(sp->sub1, oldex, newex);
        replaceexpr(sp->sub2, oldex, newex);
    }
}

// PLACEHOLDER: close_files_to_ctx of the routines: no files to close.
Stmt *close_files_to_ctx(Meaning *ctx) {
    SEAM("close_files_to_ctx");
    (void)ctx;
    return nullptr;
}

}  // namespace xlt
