// Change analyses: may a statement list change a variable or the value of
// an expression?  The rewrites that use them (a WITH over p^ using p
// directly, a FOR limit tested without a copy, a structured value parameter
// used through its pointer) are safe only when the answer is no, so every
// doubt answers "may change".  Also the offset finder that lets a FOR loop
// be shifted so that its variable is used without a constant offset.

#include "decl/decl.h"
#include "dir/dir.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "stuff/stuff.h"

namespace xlt {

// Working counters of the offset scan, reset by each checkvaroffset.
int numoffsets, numzerooffsets, theoffset;

constexpr int NOSHIFT = -999;   // a use that must not be shifted / offsets disagree

// A variable of a routine (not of a module or the main program).
static bool isroutinelocal(const Meaning *mp) {
    return mp->ctx && mp->ctx->kind == MK_FUNCTION;
}

static bool isarraylike(const Type *tp) {
    return tp && (tp->kind == TK_STRING || tp->kind == TK_ARRAY || tp->kind == TK_SET ||
                  tp->kind == TK_SMALLARRAY);
}

int checkvarchangeable(Expr *e, Meaning *mp) {
    while (e && (e->kind == EK_INDEX || e->kind == EK_DOT) && e->nargs > 0)
        e = e->args[0];
    return e && e->kind == EK_VAR && val_meaning(e->val) == mp;
}

// The safe operand positions of a call of a Pascal routine whose parameters
// start at params, with the first argument at operand `first`; positions
// past 15 are never marked safe.
static unsigned callmask(Expr *e, Meaning *params, int first) {
    unsigned mask = 0;
    Meaning *p = params;
    int i = first;
    for (; i < e->nargs; i++) {
        if (!p) {
            intwarning("checkvarchangedexpr", "Too many arguments for EK_FUNCTION [266]");
            return mask;
        }
        if (p->kind == MK_PARAM && isarraylike(p->type) && i < 16)
            mask |= 1u << i;
        if (p->kind == MK_VARPARAM && p->type == tp_strptr && p->isliteral)
            i++;   // the hidden length argument that follows
        p = p->chain;
    }
    if (p)
        intwarning("checkvarchangedexpr", "Too few arguments for EK_FUNCTION [267]");
    return mask;
}

static Meaning *calleeparams(Type *functype) {
    return functype ? functype->members : nullptr;
}

int checkvarchangedexpr(Expr *e, Meaning *mp, int safe) {
    if (!e)
        return 0;
    unsigned mask = 0;
    switch (e->kind) {
    case EK_PLUS:
        mask = safe ? ~0u : 0;
        break;
    case EK_ADDR:
    case EK_ASSIGN:
    case EK_POSTINC:
    case EK_POSTDEC:
        if (e->nargs > 0 && checkvarchangeable(e->args[0], mp))
            return 1;
        break;
    case EK_VAR:
        if (val_meaning(e->val) == mp && isarraylike(mp->type) && e->val.type &&
            e->val.type->kind == TK_POINTER && !safe)
            return 1;
        break;
    case EK_FUNCTION: {
        Meaning *func = val_meaning(e->val);
        mask = callmask(e, func ? calleeparams(func->type) : nullptr, 0);
        break;
    }
    case EK_SPCALL: {
        Type *tp = e->nargs > 0 && e->args[0] ? e->args[0]->val.type : nullptr;
        if (!tp || tp->kind != TK_PROCPTR)
            return 1;
        mask = callmask(e, calleeparams(tp->basetype), 1);
        break;
    }
    case EK_BICALL:
        if (structuredfunc(e) && e->nargs > 0 && checkvarchangeable(e->args[0], mp))
            return 1;
        mask = static_cast<unsigned>(safemask_bicall(e->val.s));
        break;
    default:
        break;
    }
    for (int i = 0; i < e->nargs; i++) {
        if (checkvarchangedexpr(e->args[i], mp, mask & 1))
            return 1;
        mask >>= 1;
    }
    return 0;
}

// The walk over a list, its sub-lists and its expressions.
static int listchanges(Stmt *sp, Meaning *mp) {
    for (; sp; sp = sp->next) {
        if (sp->kind == SK_LABEL)
            return 1;
        for (Expr *e : {sp->expr1, sp->expr2, sp->expr3})
            if (checkvarchangedexpr(e, mp, 1))
                return 1;
        if (listchanges(sp->sub1, mp) || listchanges(sp->sub2, mp))
            return 1;
    }
    return 0;
}

int checkvarchanged(Stmt *sp, Meaning *mp) {
    if (mp->isreadonly)
        return 0;
    if (mp->invarstruct || !isroutinelocal(mp) || mp->isvolatile || alwayscopyvalues)
        return 1;
    return listchanges(sp, mp);
}

int checkexprchanged(Stmt *sp, Expr *e) {
    if (!e)
        return 0;
    for (int i = 0; i < e->nargs; i++)
        if (checkexprchanged(sp, e->args[i]))
            return 1;
    switch (e->kind) {
    case EK_HAT:
    case EK_INDEX:
    case EK_SPCALL:
        return 1;
    case EK_VAR: {
        Meaning *mp = val_meaning(e->val);
        if (!mp)
            return 1;
        return mp->kind == MK_CONST ? 0 : checkvarchanged(sp, mp);
    }
    case EK_FUNCTION:
    case EK_BICALL:
        return !nosideeffects_func(e);
    default:
        return 0;
    }
}

int exprusesvar(const Expr *e, const Meaning *mp) {
    if (!e)
        return 0;
    if (e->kind == EK_VAR && val_meaning(e->val) == mp)
        return 1;
    for (int i = 0; i < e->nargs; i++)
        if (exprusesvar(e->args[i], mp))
            return 1;
    return 0;
}

int checkvaruse(Stmt *sp, Meaning *mp) {
    if (mp->invarstruct || !isroutinelocal(mp) || mp->isvolatile)
        return 1;
    return stmtmentionsvar(sp, mp, true);
}

int stmtmentionsvar(Stmt *sp, Meaning *mp, bool labels) {
    for (; sp; sp = sp->next) {
        if (labels && sp->kind == SK_LABEL)
            return 1;
        for (Expr *e : {sp->expr1, sp->expr2, sp->expr3})
            if (exprusesvar(e, mp))
                return 1;
        if (stmtmentionsvar(sp->sub1, mp, labels) || stmtmentionsvar(sp->sub2, mp, labels))
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// FOR-loop offsets
// ---------------------------------------------------------------------------

static bool isintconst(const Expr *e, long *k) {
    if (!e || (e->kind != EK_CONST && e->kind != EK_LONGCONST) || !e->val.type)
        return false;
    Type *tp = e->val.type;
    if (tp->kind != TK_INTEGER && tp->kind != TK_SUBR)
        return false;
    *k = e->val.i;
    return true;
}

static void scanargs(Expr *e, Meaning *mp, int context) {
    for (int i = 0; i < e->nargs; i++)
        checkvaroffsetexpr(e->args[i], mp, context);
}

void checkvaroffsetexpr(Expr *e, Meaning *mp, int context) {
    if (!e)
        return;
    long k;
    switch (e->kind) {
    case EK_PLUS:
        if (e->nargs > 0 && isintconst(e->args[e->nargs - 1], &k))
            scanargs(e, mp, static_cast<int>(k));
        else
            scanargs(e, mp, 0);
        return;
    case EK_HAT:
    case EK_POSTINC:
    case EK_POSTDEC:
        scanargs(e, mp, NOSHIFT);
        return;
    case EK_ASSIGN:
        if (e->nargs > 0)
            checkvaroffsetexpr(e->args[0], mp, NOSHIFT);
        for (int i = 1; i < e->nargs; i++)
            checkvaroffsetexpr(e->args[i], mp, 0);
        return;
    case EK_VAR:
        if (val_meaning(e->val) != mp)
            return;
        if (context == 0) {
            numzerooffsets++;
        } else if (numoffsets && context != theoffset) {
            theoffset = NOSHIFT;
        } else {
            theoffset = context;
            numoffsets++;
        }
        return;
    default:
        scanargs(e, mp, 0);
        return;
    }
}

void checkvaroffsetstmt(Stmt *sp, Meaning *mp) {
    for (; sp; sp = sp->next) {
        for (Expr *e : {sp->expr1, sp->expr2, sp->expr3})
            checkvaroffsetexpr(e, mp, 0);
        checkvaroffsetstmt(sp->sub1, mp);
        checkvaroffsetstmt(sp->sub2, mp);
    }
}

long checkvaroffset(Stmt *sp, Meaning *mp) {
    if (mp->invarstruct || !isroutinelocal(mp))
        return 0;
    numoffsets = numzerooffsets = 0;
    checkvaroffsetstmt(sp, mp);
    if (numoffsets > 0 && theoffset != NOSHIFT && 3 * numzerooffsets < numoffsets)
        return theoffset;
    return 0;
}

}  // namespace xlt
