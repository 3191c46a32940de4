// Seams for functions of other modules that the access paths, assignments
// and string builders call and that have not landed yet.  Each is the
// simplest correct behaviour, says once per run that it stands in, and is
// deleted when its owner's function lands (the link then reports a
// duplicate definition).

#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "dir/dir.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

static void standin(const char *fn, bool *told) {
    if (!*told) {
        *told = true;
        intwarning(fn, "not built yet");
    }
}

#define STANDIN(fn)               \
    do {                          \
        static bool told = false; \
        standin(fn, &told);       \
    } while (0)

static bool isintlit(const Expr *e, long *n) {
    if (!e || (e->kind != EK_CONST && e->kind != EK_LONGCONST) || !e->val.type)
        return false;
    Type *tp = e->val.type->kind == TK_SUBR ? e->val.type->basetype : e->val.type;
    if (!tp || tp->kind != TK_INTEGER)
        return false;
    *n = e->val.i;
    return true;
}

static Expr *flat(Expr *a, Expr *b, ExprKind kind, Type *type) {
    int na = a->kind == kind ? a->nargs : 1, nb = b->kind == kind ? b->nargs : 1;
    Expr *e = makeexpr(kind, na + nb);
    e->val.type = type;
    int k = 0;
    for (Expr *x : {a, b}) {
        if (x->kind == kind) {
            for (int i = 0; i < x->nargs; i++)
                e->args[k++] = x->args[i];
            free(x);
        } else {
            e->args[k++] = x;
        }
    }
    return e;
}

static Type *sumtype(Expr *a, Expr *b) {
    if (a->val.type && a->val.type->kind == TK_POINTER)
        return a->val.type;
    if (b->val.type && b->val.type->kind == TK_REAL)
        return b->val.type;
    return a->val.type ? a->val.type : b->val.type;
}

// PLACEHOLDER: commute of the arithmetic simplifier; flattens only.
Expr *commute(Expr *a, Expr *b, ExprKind kind) {
    STANDIN("commute");
    return flat(a, b, kind, sumtype(a, b));
}

// PLACEHOLDER: makeexpr_plus of the arithmetic simplifier; folds integer
// literals and drops a zero.
Expr *makeexpr_plus(Expr *a, Expr *b) {
    STANDIN("makeexpr_plus");
    if (!a || !b)
        return a ? a : b;
    long x, y;
    if (isintlit(a, &x) && isintlit(b, &y)) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(x + y);
    }
    if (isintlit(b, &y) && y == 0) {
        freeexpr(b);
        return a;
    }
    if (isintlit(a, &x) && x == 0) {
        freeexpr(a);
        return b;
    }
    return flat(a, b, EK_PLUS, sumtype(a, b));
}

// PLACEHOLDER: makeexpr_neg of the arithmetic simplifier.
Expr *makeexpr_neg(Expr *a) {
    STANDIN("makeexpr_neg");
    long x;
    if (isintlit(a, &x)) {
        freeexpr(a);
        return makeexpr_long(-x);
    }
    if (a->kind == EK_NEG)
        return grabarg(a, 0);
    return makeexpr_un(EK_NEG, a->val.type, a);
}

// PLACEHOLDER: makeexpr_minus of the arithmetic simplifier.
Expr *makeexpr_minus(Expr *a, Expr *b) {
    STANDIN("makeexpr_minus");
    if (!b)
        return a;
    Expr *e = makeexpr_plus(a, makeexpr_neg(b));
    return e;
}

// PLACEHOLDER: makeexpr_times of the arithmetic simplifier.
Expr *makeexpr_times(Expr *a, Expr *b) {
    STANDIN("makeexpr_times");
    if (!a || !b)
        return a ? a : b;
    long x, y;
    if (isintlit(a, &x) && isintlit(b, &y)) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(x * y);
    }
    if (isintlit(a, &x) && x == 1) {
        freeexpr(a);
        return b;
    }
    if (isintlit(b, &y) && y == 1) {
        freeexpr(b);
        return a;
    }
    return flat(a, b, EK_TIMES, sumtype(a, b));
}

// PLACEHOLDER: makeexpr_div of the arithmetic simplifier.
Expr *makeexpr_div(Expr *a, Expr *b) {
    STANDIN("makeexpr_div");
    long x, y;
    if (isintlit(a, &x) && isintlit(b, &y) && y != 0) {
        freeexpr(a);
        freeexpr(b);
        return makeexpr_long(x / y);
    }
    return makeexpr_bin(EK_DIV, a->val.type, a, b);
}

// PLACEHOLDER: makeexpr_divide of the arithmetic simplifier.
Expr *makeexpr_divide(Expr *a, Expr *b) {
    STANDIN("makeexpr_divide");
    return makeexpr_bin(EK_DIVIDE, tp_real, a, b);
}

// PLACEHOLDER: makeexpr_not of the arithmetic simplifier.
Expr *makeexpr_not(Expr *a) {
    STANDIN("makeexpr_not");
    if (a->kind == EK_NOT)
        return grabarg(a, 0);
    return makeexpr_un(EK_NOT, tp_boolean, a);
}

// PLACEHOLDER: makeexpr_cast of the cast code; retypes integer literals.
Expr *makeexpr_cast(Expr *e, Type *type) {
    STANDIN("makeexpr_cast");
    long n;
    if (!type || e->val.type == type)
        return e;
    if (isintlit(e, &n) && (type->kind == TK_INTEGER || type->kind == TK_SUBR)) {
        e->val.type = type;
        return e;
    }
    Type *from = e->val.type && e->val.type->kind == TK_SUBR ? e->val.type->basetype : e->val.type;
    Type *to = type->kind == TK_SUBR ? type->basetype : type;
    if (from == to)
        return e;
    return makeexpr_un(EK_CAST, type, e);
}

// PLACEHOLDER: makeexpr_actcast of the cast code.
Expr *makeexpr_actcast(Expr *e, Type *type) {
    STANDIN("makeexpr_actcast");
    if (!type || e->val.type == type)
        return e;
    return makeexpr_un(EK_ACTCAST, type, e);
}

// PLACEHOLDER: makeexpr_stringcast of the cast code.
Expr *makeexpr_stringcast(Expr *e) {
    STANDIN("makeexpr_stringcast");
    if (e && e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_CHAR) {
        char c = static_cast<char>(e->val.i);
        freeexpr(e);
        return makeexpr_lstring(&c, 1);
    }
    return e;
}

// PLACEHOLDER: gentle_cast of the cast code: literals converted where
// that is plain, other values through makeexpr_cast.
Expr *gentle_cast(Expr *e, Type *type) {
    STANDIN("gentle_cast");
    if (!type || !e || e->val.type == type)
        return e;
    Type *et = e->val.type;
    bool lit = e->kind == EK_CONST || e->kind == EK_LONGCONST;
    if (type->kind == TK_STRING && et && et->kind == TK_CHAR && lit)
        return makeexpr_stringcast(e);
    if (type->kind == TK_STRING || type->kind == TK_ARRAY || type->kind == TK_RECORD ||
        type->kind == TK_SET || type->kind == TK_PROCPTR || type->kind == TK_CPROCPTR)
        return e;
    if (et && et->kind == TK_POINTER && type->kind == TK_POINTER)
        return e;
    return makeexpr_cast(e, type);
}

// PLACEHOLDER: makeexpr_ord of the cast code.
Expr *makeexpr_ord(Expr *e) {
    STANDIN("makeexpr_ord");
    Type *tp = e->val.type;
    if (tp && tp->kind == TK_INTEGER)
        return e;
    if (e->kind == EK_CONST) {
        e->val.type = tp_integer;
        return e;
    }
    return makeexpr_un(EK_CAST, tp_integer, e);
}

// PLACEHOLDER: the long/int width code; no change on 32-bit targets.
Expr *makeexpr_longcast(Expr *e, int) {
    STANDIN("makeexpr_longcast");
    return e;
}

// PLACEHOLDER: the long/int width code.
Expr *makeexpr_arglong(Expr *e, int) {
    STANDIN("makeexpr_arglong");
    return e;
}

// PLACEHOLDER: the long/int width code.
Expr *makeexpr_unlongcast(Expr *e) {
    STANDIN("makeexpr_unlongcast");
    return e;
}

// PLACEHOLDER: un_sign_extend of the cast code.
Expr *un_sign_extend(Expr *e) {
    STANDIN("un_sign_extend");
    if (e && e->kind == EK_BICALL && *signextname && e->val.s && !strcmp(e->val.s, signextname) &&
        e->nargs >= 1)
        return grabarg(e, 0);
    return e;
}

// PLACEHOLDER: the temporaries of the declarations code: a fresh name per
// request, a cancelled temporary taken again for the same format.
Meaning *makestmttempvar(Type *type, const char *name) {
    STANDIN("makestmttempvar");
    for (TempVarList **tl = &tempvars; *tl; tl = &(*tl)->next) {
        Meaning *mp = (*tl)->tvar;
        if (mp->val.s && !strcmp(mp->val.s, name)) {
            TempVarList *dead = *tl;
            *tl = dead->next;
            free(dead);
            mp->type = type;
            mp->refcount++;
            return mp;
        }
    }
    if (!*name)
        name = "TEMP%s";
    for (int n = 0;; n++) {
        const char *num = n ? format_d("%d", n) : "";
        const char *text = strstr(name, "%s") ? format_s(name, num) : format_ss("%s%s", name, num);
        Symbol *sym = findsymbol(text);
        bool taken = false;
        for (Meaning *mp = sym->mbase; mp; mp = mp->symnext)
            taken = taken || mp->isactive;
        if (taken)
            continue;
        Meaning *mp = addmeaning(sym, MK_VAR);
        free(mp->name);
        mp->name = stralloc(text);
        mp->type = type;
        mp->istemporary = 1;
        mp->refcount = 1;
        mp->val.s = const_cast<char *>(name);
        return mp;
    }
}

// PLACEHOLDER: canceltempvar of the declarations code.
void canceltempvar(Meaning *tvar) {
    STANDIN("canceltempvar");
    if (!tvar)
        return;
    tvar->refcount--;
    TempVarList *tl = static_cast<TempVarList *>(xcalloc(1, sizeof(TempVarList)));
    tl->tvar = tvar;
    tl->next = tempvars;
    tempvars = tl;
}

// PLACEHOLDER: arraysize of the type layout code.
long arraysize(Type *type, int noskip) {
    STANDIN("arraysize");
    long lo, hi;
    if (!type || !type->indextype || !ord_range(type->indextype, &lo, &hi))
        return -1;
    long n = hi - lo + 1;
    Value skip;
    if (!noskip && type->smin && isliteralconst(type->smin, &skip) == 2)
        n -= skip.i;
    if (type->kind == TK_ARRAY && type->smax) {
        long k = (type->basetype == tp_sshort ? 16 : 8) >> type->escale;
        n = k > 0 ? (n + k - 1) / k : n;
    }
    return n;
}

// PLACEHOLDER: promote_type of the type layout code.
Type *promote_type(Type *type) {
    STANDIN("promote_type");
    if (!type)
        return type;
    switch (type->kind) {
    case TK_CHAR: case TK_BOOLEAN: case TK_ENUM:
        return tp_int;
    case TK_SUBR:
        return type == tp_sshort || type == tp_ushort || type == tp_sbyte || type == tp_ubyte ||
                       type == tp_abyte
                   ? tp_int
                   : type;
    default:
        return type;
    }
}

// PLACEHOLDER: the C expression parser; the text is kept as written.
Expr *pc_expr_str(const char *text) {
    STANDIN("pc_expr_str");
    return makeexpr_name(text, tp_integer);
}

// PLACEHOLDER: the module hook directory's answer; a library call is taken
// to have side effects unless the configuration calls it pure.
int sideeffects_bicall(const char *name) {
    STANDIN("sideeffects_bicall");
    if (name && *name == '*')
        name++;
    Symbol *sym = name ? findsymbol_opt(name) : nullptr;
    return !(sym && (sym->flags & (NOSIDEEFFECTS | DETERMINISTIC)));
}

}  // namespace xlt
