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

// PLACEHOLDER: makeexpr_assign of the assignment builder.
Expr *makeexpr_assign(Expr *target, Expr *source) {
    SEAM("makeexpr_assign");
    return makeexpr_bin(EK_ASSIGN, target->val.type, target, source);
}

// PLACEHOLDER: makeexpr_comma of the assignment builder.
Expr *makeexpr_comma(Expr *a, Expr *b) {
    SEAM("makeexpr_comma");
    if (!a)
        return b;
    if (!b)
        return a;
    return makeexpr_bin(EK_COMMA, b->val.type, a, b);
}

// PLACEHOLDER: makeexpr_plus of the arithmetic simplifier; folds constants.
Expr *makeexpr_plus(Expr *a, Expr *b) {
    SEAM("makeexpr_plus");
    if (!a)
        return b;
    if (!b)
        return a;
    if (isconst(b) && b->val.i == 0) {
        freeexpr(b);
        return a;
    }
    if (isconst(a) && isconst(b)) {
        a->val.i += b->val.i;
        freeexpr(b);
        return a;
    }
    if (a->kind == EK_PLUS && isconst(b) && isconst(a->args[a->nargs - 1])) {
        Expr *c = a->args[a->nargs - 1];
        c->val.i += b->val.i;
        freeexpr(b);
        if (c->val.i == 0 && a->nargs == 2) {
            Expr *x = a->args[0];
            a->args[0] = nullptr;
            freeexpr(a);
            return x;
        }
        return a;
    }
    return makeexpr_bin(EK_PLUS, a->val.type, a, b);
}

// PLACEHOLDER: makeexpr_inc of the arithmetic simplifier.
Expr *makeexpr_inc(Expr *a, Expr *n) {
    SEAM("makeexpr_inc");
    Type *type = a->val.type;
    Expr *e = makeexpr_plus(a, n);
    e->val.type = type;
    return e;
}

// PLACEHOLDER: makeexpr_not of the logical simplifier.
Expr *makeexpr_not(Expr *a) {
    SEAM("makeexpr_not");
    if (a->kind == EK_NOT) {
        Expr *x = a->args[0];
        a->args[0] = nullptr;
        freeexpr(a);
        return x;
    }
    if (isconst(a)) {
        a->val.i = !a->val.i;
        return a;
    }
    return makeexpr_un(EK_NOT, tp_boolean, a);
}

// PLACEHOLDER: makeexpr_rel of the logical simplifier.
Expr *makeexpr_rel(ExprKind rel, Expr *a, Expr *b) {
    SEAM("makeexpr_rel");
    return makeexpr_bin(rel, tp_boolean, a, b);
}

// PLACEHOLDER: makeexpr_or of the logical simplifier.
Expr *makeexpr_or(Expr *a, Expr *b) {
    SEAM("makeexpr_or");
    if (!a)
        return b;
    if (!b)
        return a;
    return makeexpr_bin(EK_OR, tp_boolean, a, b);
}

// PLACEHOLDER: makeexpr_range of the logical simplifier.
Expr *makeexpr_range(Expr *x, Expr *lo, Expr *hi, int inclusive) {
    SEAM("makeexpr_range");
    Expr *low = makeexpr_rel(EK_GE, copyexpr(x), lo);
    Expr *high = makeexpr_rel(inclusive ? EK_LE : EK_LT, x, hi);
    return makeexpr_bin(EK_AND, tp_boolean, low, high);
}

// PLACEHOLDER: possiblesigns of the arithmetic simplifier.
int possiblesigns(Expr *e) {
    SEAM("possiblesigns");
    if (isconst(e))
        return e->val.i < 0 ? 1 : e->val.i == 0 ? 2 : 4;
    return 7;
}

// PLACEHOLDER: expr_is_neg of the arithmetic simplifier.
int expr_is_neg(Expr *e) {
    SEAM("expr_is_neg");
    return isconst(e) && e->val.i < 0;
}

// PLACEHOLDER: gentle_cast of the cast module.
Expr *gentle_cast(Expr *e, Type *type) {
    SEAM("gentle_cast");
    (void)type;
    return e;
}

// PLACEHOLDER: makeexpr_charcast of the cast module.
Expr *makeexpr_charcast(Expr *e) {
    SEAM("makeexpr_charcast");
    return e;
}

// PLACEHOLDER: makeexpr_hat of the access paths.
Expr *makeexpr_hat(Expr *p, int check) {
    SEAM("makeexpr_hat");
    (void)check;
    Type *tp = p->val.type && p->val.type->kind == TK_POINTER ? p->val.type->basetype : tp_integer;
    return makeexpr_un(EK_HAT, tp, p);
}

// PLACEHOLDER: makeexpr_addr of the access paths.
Expr *makeexpr_addr(Expr *e) {
    SEAM("makeexpr_addr");
    return makeexpr_un(EK_ADDR, makepointertype(e->val.type ? e->val.type : tp_integer), e);
}

// PLACEHOLDER: makeexpr_sizeof of the access paths.
Expr *makeexpr_sizeof(Expr *e, int pascal) {
    SEAM("makeexpr_sizeof");
    (void)pascal;
    return makeexpr_un(EK_SIZEOF, tp_integer, e);
}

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

// PLACEHOLDER: nosideeffects of the analyses.
int nosideeffects(Expr *e, int strict) {
    SEAM("nosideeffects");
    (void)strict;
    return !hascall(e);
}

// PLACEHOLDER: nodependencies of the analyses.
int nodependencies(Expr *e, int mode) {
    SEAM("nodependencies");
    (void)mode;
    return !hasvars(e);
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

// PLACEHOLDER: exprspeed of the analyses.
int exprspeed(Expr *e) {
    SEAM("exprspeed");
    if (!e || isconst(e) || e->kind == EK_VAR || e->kind == EK_NAME)
        return 1;
    return 10;
}

// PLACEHOLDER: eval_expr of the constant evaluator: literals only.
Value eval_expr(Expr *e) {
    SEAM("eval_expr");
    if (isconst(e))
        return copyvalue(e->val);
    if (e && e->kind == EK_NEG && isconst(e->args[0])) {
        Value v = copyvalue(e->args[0]->val);
        v.i = -v.i;
        return v;
    }
    return Value{nullptr, 0, nullptr};
}

// ---------------------------------------------------------------------------
// Declarations (decl)
// ---------------------------------------------------------------------------

// PLACEHOLDER: findbasetype of the type layout.
Type *findbasetype(Type *type, int flags) {
    SEAM("findbasetype");
    (void)flags;
    return type;
}

// PLACEHOLDER: declarevar of the declaration writer.
void declarevar(Meaning *mp, int which) {
    SEAM("declarevar");
    (void)mp;
    (void)which;
}

// PLACEHOLDER: declarevars of the declaration writer.
int declarevars(Meaning *ctx, int invarstruct) {
    SEAM("declarevars");
    (void)ctx;
    (void)invarstruct;
    return 0;
}

// PLACEHOLDER: out_type of the declaration writer.
void out_type(Type *type, int keeparrays) {
    SEAM("out_type");
    (void)keeparrays;
    output(type && type->meaning && type->meaning->name ? type->meaning->name : "int");
}

// PLACEHOLDER: findlabelsym of the label declarations.
Symbol *findlabelsym() {
    SEAM("findlabelsym");
    Symbol *sym = nullptr;
    if (curtok == TOK_IDENT)
        sym = curtoksym;
    else if (curtok == TOK_INTLIT)
        sym = findsymbol(curtokbuf.c_str());
    if (!sym)
        return nullptr;
    for (Meaning *mp = sym->mbase; mp; mp = mp->symnext) {
        if (mp->isactive && mp->kind == MK_LABEL) {
            curtokmeaning = mp;
            return sym;
        }
    }
    return nullptr;
}

// PLACEHOLDER: the statement temporaries of the temporaries module.
Meaning *makestmttempvar(Type *type, const char *name) {
    SEAM("makestmttempvar");
    static int count;
    Meaning *mp = addmeaning(findsymbol(format_sd("%s%d", format_s(name, ""), ++count)), MK_VAR);
    mp->type = type;
    mp->istemporary = 1;
    return mp;
}

void canceltempvar(Meaning *tvar) {
    SEAM("canceltempvar");
    tvar->refcount--;
}

TempVarList *markstmttemps() {
    SEAM("markstmttemps");
    return nullptr;
}

void freestmttemps(TempVarList *mark) {
    SEAM("freestmttemps");
    (void)mark;
}

// ---------------------------------------------------------------------------
// Expression parsing (pexpr): a small expression grammar
// ---------------------------------------------------------------------------

static Expr *seam_sexpr(Type *target);

static Expr *seam_factor(Type *target) {
    Expr *e;
    switch (curtok) {
    case TOK_INTLIT:
        e = makeexpr_long(curtokint);
        gettok();
        return e;
    case TOK_CHARLIT:
        e = makeexpr_char(static_cast<int>(curtokint));
        gettok();
        return e;
    case TOK_STRLIT:
        e = curtokbuf.size() == 1 ? makeexpr_char(static_cast<unsigned char>(curtokbuf[0]))
                                  : makeexpr_lstring(curtokbuf.data(),
                                                     static_cast<int>(curtokbuf.size()));
        gettok();
        return e;
    case TOK_LPAREN:
        gettok();
        e = p_expr(target);
        skipcloseparen();
        return e;
    case TOK_NOT:
        gettok();
        return makeexpr_not(seam_factor(tp_boolean));
    case TOK_MINUS:
        gettok();
        e = seam_factor(target);
        if (isconst(e)) {
            e->val.i = -e->val.i;
            return e;
        }
        return makeexpr_un(EK_NEG, e->val.type, e);
    case TOK_IDENT: {
        Meaning *mp = curtokmeaning;
        if (mp == mp_true || mp == mp_false) {
            e = makeexpr_val(Value{tp_boolean, mp == mp_true, nullptr});
        } else if (mp && mp->kind == MK_CONST) {
            e = makeexpr_val(copyvalue(mp->val));
        } else if (mp) {
            var_reference(mp);
            e = makeexpr_var(mp);
        } else {
            e = makeexpr_name(curtokcase.c_str(), tp_integer);
        }
        gettok();
        return dots_n_hats(e, target);
    }
    default:
        wexpected("an expression");
        return makeexpr_long(0);
    }
}

static Expr *seam_term(Type *target) {
    Expr *e = seam_factor(target);
    while (curtok == TOK_AND) {
        gettok();
        e = makeexpr_bin(EK_AND, tp_boolean, e, seam_factor(tp_boolean));
    }
    return e;
}

static Expr *seam_sexpr(Type *target) {
    Expr *e = seam_term(target);
    for (;;) {
        if (curtok == TOK_PLUS) {
            gettok();
            e = makeexpr_plus(e, seam_term(target));
        } else if (curtok == TOK_MINUS) {
            gettok();
            Expr *b = seam_term(target);
            if (isconst(b)) {
                b->val.i = -b->val.i;
                e = makeexpr_plus(e, b);
            } else {
                e = makeexpr_plus(e, makeexpr_un(EK_NEG, b->val.type, b));
            }
        } else if (curtok == TOK_OR) {
            gettok();
            e = makeexpr_or(e, seam_term(tp_boolean));
        } else {
            return e;
        }
    }
}

// PLACEHOLDER: p_expr of the expression grammar: literals, names,
// parentheses, NOT, AND, OR, + and - and the relations.
Expr *p_expr(Type *target) {
    SEAM("p_expr");
    Expr *e = seam_sexpr(target);
    static const struct { Token tok; ExprKind kind; } rels[] = {
        {TOK_EQ, EK_EQ}, {TOK_NE, EK_NE}, {TOK_LT, EK_LT},
        {TOK_GT, EK_GT}, {TOK_LE, EK_LE}, {TOK_GE, EK_GE},
    };
    for (const auto &r : rels) {
        if (curtok == r.tok) {
            gettok();
            return makeexpr_rel(r.kind, e, seam_sexpr(nullptr));
        }
    }
    return e;
}

// PLACEHOLDER: p_ord_expr of the expression grammar.
Expr *p_ord_expr() {
    SEAM("p_ord_expr");
    return p_expr(tp_integer);
}

// PLACEHOLDER: dots_n_hats of the variable references: ^ only.
Expr *dots_n_hats(Expr *e, Type *target) {
    SEAM("dots_n_hats");
    (void)target;
    while (curtok == TOK_CARET) {
        gettok();
        e = makeexpr_hat(e, 0);
    }
    return e;
}

// PLACEHOLDER: fake_dots_n_hats of the variable references.
Expr *fake_dots_n_hats(Expr *e) {
    SEAM("fake_dots_n_hats");
    return dots_n_hats(e, nullptr);
}

// PLACEHOLDER: p_funccall of the variable references: the arguments as
// written, as a library call of the routine's C name.
Expr *p_funccall(Meaning *mp) {
    SEAM("p_funccall");
    Expr *call = makeexpr_bicall_0(mp->name ? mp->name : mp->sym->name,
                                   mp->type && mp->type->basetype ? mp->type->basetype : tp_void);
    if (curtok != TOK_LPAREN)
        return call;
    gettok();
    while (curtok != TOK_RPAREN && curtok != TOK_EOF) {
        insertarg(&call, call->nargs, p_expr(nullptr));
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    skipcloseparen();
    return call;
}

// PLACEHOLDER: var_reference of the variable references.
void var_reference(Meaning *mp) {
    SEAM("var_reference");
    (void)mp;
}

// PLACEHOLDER: replacemacargs of the C expression parser.
Expr *replacemacargs(Expr *body, Expr *call) {
    SEAM("replacemacargs");
    (void)call;
    return body;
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

// PLACEHOLDER: need_forward_decl of the routines.
void need_forward_decl(Meaning *func) {
    SEAM("need_forward_decl");
    (void)func;
}

}  // namespace xlt
