// Expression lowering: the last pass over an expression before it is
// written.  It is told in which context the value is used (0 the value,
// 1 only the effect, 2 only the truth) and turns trees that are still
// Pascal-shaped into their C form: short-circuit conditions are pruned,
// nil and I/O checks expanded, set-building chains flattened into
// sequences of calls, and run-time routine names given their final form.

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

enum { CTX_VALUE = 0, CTX_EFFECT = 1, CTX_COND = 2 };

static void fixargs(Expr *e, int from, int context) {
    for (int i = from; i < e->nargs; i++)
        e->args[i] = fixexpr(e->args[i], context);
}

// The node's shell freed, its argument n returned.
static Expr *unwrap(Expr *e, int n) {
    Expr *arg = e->args[n];
    e->args[n] = nullptr;
    freeexpr(e);
    return arg;
}

// A literal of an ordinal type: its truth is val.i != 0.
static bool isboolliteral(const Expr *e, int *truth) {
    if (!e || e->kind != EK_CONST || !e->val.type)
        return false;
    switch (ord_type(e->val.type)->kind) {
    case TK_BOOLEAN: case TK_INTEGER: case TK_CHAR: case TK_ENUM:
        *truth = e->val.i != 0;
        return true;
    default:
        return false;
    }
}

static bool iszeroliteral(const Expr *e) {
    int truth;
    return isboolliteral(e, &truth) && e->val.i == 0;
}

static bool isnamed(const Expr *e, const char *name) {
    return e && e->kind == EK_BICALL && e->val.s && name && *name && !strcmp(e->val.s, name);
}

// ---------------------------------------------------------------------------
// Comparisons and Boolean operators
// ---------------------------------------------------------------------------

// x != 0 and x == 0 as conditions, when IMPLICITZERO allows it: x, !x.
static Expr *fixcomparison(Expr *e, int context) {
    fixargs(e, 0, CTX_VALUE);
    if (context != CTX_COND || !iszeroliteral(e->args[1]))
        return e;
    Expr *x = e->args[0];
    if (x->val.type && x->val.type->kind == TK_ENUM)
        return e;
    bool allowed = implicitzero > 0 ||
                   (implicitzero < 0 && x->kind == EK_BICALL && boolean_bicall(x->val.s));
    if (!allowed)
        return e;
    bool isne = e->kind == EK_NE;
    x = unwrap(e, 0);
    if (isne) {
        x->val.type = tp_boolean;
        return x;
    }
    return makeexpr_not(x);
}

// || and &&: operands as conditions, the neutral literal dropped, the
// absorbing one taking the place of the whole.  Operands before an
// absorbing literal are still evaluated in C, so one with side effects
// keeps the node.
static Expr *fixlogical(Expr *e) {
    fixargs(e, 0, CTX_COND);
    int absorbing = e->kind == EK_OR ? 1 : 0;
    for (int i = 0; i < e->nargs; i++) {
        int truth;
        if (!isboolliteral(e->args[i], &truth) || truth != absorbing)
            continue;
        bool effects = false;
        for (int j = 0; j < i; j++)
            effects = effects || !nosideeffects(e->args[j], 1);
        if (!effects) {
            Expr *lit = unwrap(e, i);
            lit->val.type = tp_boolean;
            return lit;
        }
    }
    for (int i = e->nargs - 1; i >= 0 && e->nargs > 1; i--) {
        int truth;
        if (isboolliteral(e->args[i], &truth) && truth != absorbing) {
            freeexpr(e->args[i]);
            deletearg(&e, i);
        }
    }
    return e->nargs == 1 ? unwrap(e, 0) : e;
}

static Expr *fixcond(Expr *e, int context) {
    e->args[0] = fixexpr(e->args[0], CTX_COND);
    int truth;
    if (isboolliteral(e->args[0], &truth))
        return fixexpr(unwrap(e, truth ? 1 : 2), context);
    fixargs(e, 1, context);
    return e;
}

// c ? a : b as a plain node of the given type, without simplification.
static Expr *condexpr(Expr *c, Expr *a, Expr *b, Type *type) {
    Expr *e = makeexpr(EK_COND, 3);
    e->val.type = type;
    e->args[0] = c;
    e->args[1] = a;
    e->args[2] = b;
    return e;
}

// ---------------------------------------------------------------------------
// Nil checks and sequences
// ---------------------------------------------------------------------------

// (test != NULL) ? val : (T)NILCHECK(), with the pointer kept in the
// temporary when there is one.
static Expr *fixchecknil(Expr *e, int context) {
    fixargs(e, 0, CTX_VALUE);
    Type *type = e->val.type;
    Expr *p = e->args[0];
    Expr *tmp = e->nargs > 1 ? e->args[1] : nullptr;
    e->args[0] = nullptr;
    if (tmp)
        e->args[1] = nullptr;
    Type *ptype = p->val.type ? p->val.type : type;
    freeexpr(e);
    Expr *test, *val;
    if (tmp) {
        test = makeexpr_bin(EK_ASSIGN, tmp->val.type, copyexpr(tmp), p);
        val = tmp;
    } else {
        test = copyexpr(p);
        val = p;
    }
    Expr *fail = makeexpr_un(EK_CAST, ptype, makeexpr_bicall_0(name_NILCHECK, tp_int));
    Expr *ne = makeexpr_bin(EK_NE, tp_boolean, test, makeexpr_nil());
    return fixexpr(condexpr(ne, val, fail, type), context);
}

// Elements before the last are evaluated for their effect: those without
// one are dropped, nested sequences spliced in.
static Expr *fixcomma(Expr *e, int context) {
    int last = e->nargs - 1;
    for (int i = 0; i <= last; i++)
        e->args[i] = fixexpr(e->args[i], i == last ? context : CTX_EFFECT);
    for (int i = last - 1; i >= 0; i--) {
        if (nosideeffects(e->args[i], 1)) {
            freeexpr(e->args[i]);
            deletearg(&e, i);
        }
    }
    for (int i = 0; i < e->nargs; i++) {
        Expr *el = e->args[i];
        if (el->kind != EK_COMMA)
            continue;
        deletearg(&e, i);
        for (int k = 0; k < el->nargs; k++)
            insertarg(&e, i + k, el->args[k]);
        free(el);
        i--;
    }
    return e->nargs == 1 ? unwrap(e, 0) : e;
}

// (a, b) for two expressions; a comma on either side is flattened later.
static Expr *sequence(Expr *a, Expr *b, Type *type) {
    Expr *e = makeexpr_bin(EK_COMMA, type ? type : b->val.type, a, b);
    return e;
}

// ---------------------------------------------------------------------------
// Calls of run-time and library routines
// ---------------------------------------------------------------------------

static void rename(Expr *e, const char *name) { strchange(&e->val.s, name); }

static bool issetadd(const Expr *e) {
    return isnamed(e, setaddname) || isnamed(e, setaddrangename);
}

// ADD(ADD(..., x), y) on a set free of side effects is split into the
// calls made one after the other: (ADD(s, x), ADD(s, y)).
static Expr *fixsetadd(Expr *e, int context) {
    Expr *inner = e->nargs > 0 ? e->args[0] : nullptr;
    if (!issetadd(inner) || inner->nargs == 0) {
        fixargs(e, 0, CTX_VALUE);
        return e;
    }
    Expr *set = inner;
    while (issetadd(set) && set->nargs > 0)
        set = set->args[0];
    if (!nosideeffects(set, 1)) {
        fixargs(e, 0, CTX_VALUE);
        return e;
    }
    e->args[0] = copyexpr(set);
    return fixexpr(sequence(inner, e, e->val.type), context);
}

// The set a chain of adding calls starts from: the expression that holds
// the set being built, in the innermost call.
static Expr **chainbase(Expr **place, bool addonly) {
    while ((addonly ? isnamed(*place, setaddname) : issetadd(*place)) && (*place)->nargs > 0)
        place = &(*place)->args[0];
    return place;
}

// The chain built in a temporary: `*base` is the temporary, or the call
// that empties it.
static bool builtintemp(Expr *base) {
    if (isnamed(base, setexpandname) && base->nargs == 2 && checkconst(base->args[1], 0))
        base = base->args[0];
    return base && base->kind == EK_VAR && istempvar(base);
}

static void releasetemp(Expr *base) {
    if (isnamed(base, setexpandname) && base->nargs > 0)
        base = base->args[0];
    if (base && base->kind == EK_VAR)
        canceltempvar(val_meaning(base->val));
}

// d = a + b (or a - b) where d is a simple variable equal to a (or, for
// the union, b) and the other operand is a chain of adding calls built in
// a temporary that does not mention d: the chain adds (or removes)
// straight into d.  Null when the call is not of that shape.
static Expr *fixsetupdate(Expr *e, int context, bool isunion) {
    if (e->nargs != 3 || !singlevar(e->args[0]))
        return nullptr;
    int other;
    // The operands may carry the set type where the destination carries
    // its storage type: the roots' types are not compared.
    if (exprsame(e->args[0], e->args[1], 2))
        other = 2;
    else if (isunion && exprsame(e->args[0], e->args[2], 2))
        other = 1;
    else
        return nullptr;
    Expr **base = chainbase(&e->args[other], !isunion);
    if (!builtintemp(*base) || exproccurs(e->args[other], e->args[0]))
        return nullptr;
    releasetemp(*base);
    freeexpr(*base);
    *base = copyexpr(e->args[0]);
    Expr *chain = e->args[other];
    e->args[other] = nullptr;
    Expr *dest = unwrap(e, 0);
    if (chain->kind == EK_VAR || !issetadd(chain)) {
        freeexpr(chain);
        return fixexpr(dest, context);
    }
    freeexpr(dest);
    if (!isunion)
        for (Expr *c = chain; isnamed(c, setaddname); c = c->args[0])
            rename(c, setremname);
    return fixexpr(chain, context);
}

// d := [x, y..z] where d is a simple variable the constructor does not
// mention: the set is built in d itself instead of in a temporary that is
// then copied, so that as a statement it becomes one call per element on d.
// Null when the call is not of that shape.
static Expr *fixsetcopy(Expr *e, int context) {
    if (e->nargs != 2 || !singlevar(e->args[0]))
        return nullptr;
    Expr **place = chainbase(&e->args[1], false);
    Expr *base = *place;
    if (!isnamed(base, setexpandname) || !builtintemp(base) || exproccurs(e->args[1], e->args[0]))
        return nullptr;
    releasetemp(base);
    freeexpr(base->args[0]);
    base->args[0] = copyexpr(e->args[0]);
    if (place == &e->args[1])   // d := []
        return fixexpr(unwrap(e, 1), context);
    // The emptying goes first, so that the adding calls work on d alone.
    *place = copyexpr(e->args[0]);
    Expr *chain = e->args[1];
    e->args[1] = nullptr;
    freeexpr(e);
    return fixexpr(sequence(base, chain, chain->val.type), context);
}

// The array type behind a packed-array routine's first argument.
static Type *packedarraytype(Expr *arr) {
    Type *t = arr ? arr->val.type : nullptr;
    if (t && t->kind == TK_POINTER)
        t = t->basetype;
    return t;
}

// The array itself, for plain bit operations on a small array: an address
// taken for the routine is taken back.
static Expr *smallarrayvalue(Expr *arr, Type *type) {
    if (arr->kind == EK_ADDR)
        return unwrap(arr, 0);
    if (arr->val.type && arr->val.type->kind == TK_POINTER)
        return makeexpr_un(EK_HAT, type, arr);
    return arr;
}

static Expr *shifted(Expr *v, Expr *i, Type *word) {
    Type *t = word == tp_unsigned ? tp_unsigned : tp_integer;
    if (word == tp_unsigned)
        v = makeexpr_longcast(v, 1);
    return makeexpr_bin(EK_LSH, t, v, i);
}

// GET, PUT and CLR of a small array of Booleans as plain bit operations.
static Expr *boolbits(Expr *e, int which, Type *arrtype) {
    Type *word = arrtype->basetype;
    Expr *a = smallarrayvalue(e->args[0], arrtype);
    Expr *i = e->args[1];
    e->args[0] = e->args[1] = nullptr;
    Expr *result;
    if (which == 0) {
        Expr *bit = makeexpr_bin(EK_BAND, word, a, shifted(makeexpr_long(1), i, word));
        result = makeexpr_bin(EK_NE, tp_boolean, bit, makeexpr_long(0));
    } else if (which == 1) {
        Expr *v = e->args[2];
        e->args[2] = nullptr;
        Expr *bor = makeexpr_bin(EK_BOR, word, copyexpr(a), shifted(v, i, word));
        result = makeexpr_bin(EK_ASSIGN, word, a, bor);
    } else {
        Expr *mask = makeexpr_un(EK_BNOT, word, shifted(makeexpr_long(1), i, word));
        result = makeexpr_bin(EK_ASSIGN, word, a, makeexpr_bin(EK_BAND, word, copyexpr(a), mask));
    }
    freeexpr(e);
    return result;
}

// The packed-array routines: the "%s" of the name receives the element
// signedness and the array kind.  Returns null when e is not one of them.
static Expr *fixbits(Expr *e) {
    int which;
    if (isnamed(e, getbitsname))
        which = 0;
    else if (isnamed(e, putbitsname))
        which = 1;
    else if (isnamed(e, clrbitsname))
        which = 2;
    else if (isnamed(e, storebitsname))
        which = 3;
    else
        return nullptr;
    Type *arrtype = e->nargs > 1 ? packedarraytype(e->args[0]) : nullptr;
    if (!arrtype || (arrtype->kind != TK_ARRAY && arrtype->kind != TK_SMALLARRAY))
        return e;
    bool small = arrtype->kind == TK_SMALLARRAY;
    Type *elem = arrtype->smax ? arrtype->smax->val.type : arrtype->basetype;
    if (small && elem == tp_boolean && which < 3 && (which != 1 || e->nargs > 2))
        return boolbits(e, which, arrtype);
    char code[3];
    int n = 0;
    if (which != 2)
        code[n++] = arrtype->issigned ? 'S' : 'U';
    code[n++] = small ? 'S' : 'B';
    code[n] = 0;
    rename(e, format_s(e->val.s, code));
    return e;
}

// sprintf as a value: its count (SPRINTFVALUE 1) serves, or the buffer
// follows it, or the routine of SPRINTFNAME returns its buffer.
static Expr *fixsprintf(Expr *e, int context) {
    if (e->nargs == 3 && checkstring(e->args[1], "%s")) {
        Expr *call = makeexpr_bicall_2("strcpy", e->val.type, e->args[0], e->args[2]);
        e->args[0] = e->args[2] = nullptr;
        freeexpr(e);
        return fixexpr(call, context);
    }
    if (sprintf_value == 1 || context == CTX_EFFECT || e->nargs == 0)
        return e;
    if (!*sprintfname) {
        rename(e, "*sprintf");
        Expr *buf = copyexpr(e->args[0]);
        return sequence(e, buf, buf->val.type);
    }
    rename(e, format_s("*%s", sprintfname));
    return e;
}

// strcpy(a, strcpy(b, s)) for its effect: (strcpy(b, s), strcpy(a, b)).
static Expr *fixstrcpy(Expr *e, int context) {
    if (context != CTX_EFFECT || e->nargs != 2 || !isnamed(e->args[1], "strcpy") ||
        e->args[1]->nargs != 2 || !nosideeffects(e->args[1]->args[0], 1))
        return e;
    Expr *inner = e->args[1];
    e->args[1] = copyexpr(inner->args[0]);
    return sequence(inner, e, e->val.type);
}

// memcpy under the name of MEMCPYNAME; bcopy takes source and destination
// the other way round and returns nothing.
static Expr *fixmemcpy(Expr *e, int context) {
    rename(e, format_s("*%s", *memcpyname ? memcpyname : "memcpy"));
    if (strcmp(e->val.s, "*bcopy") || e->nargs < 2)
        return e;
    Expr *t = e->args[0];
    e->args[0] = e->args[1];
    e->args[1] = t;
    if (context == CTX_EFFECT)
        return e;
    return sequence(e, copyexpr(e->args[1]), e->args[1]->val.type);
}

// fopen("7", mode) in HP Pascal opens the already open descriptor 7.
static Expr *fixfopen(Expr *e) {
    if (which_lang != LANG_HP || e->nargs < 1)
        return e;
    Expr *name = e->args[0];
    if (name->kind != EK_CONST || !name->val.type || name->val.type->kind != TK_STRING ||
        name->val.i < 1 || name->val.i > 2 || !name->val.s)
        return e;
    for (int i = 0; i < name->val.i; i++)
        if (!my_isdigit(static_cast<unsigned char>(name->val.s[i])))
            return e;
    long fd = strtol(name->val.s, nullptr, 10);
    freeexpr(name);
    e->args[0] = makeexpr_long(fd);
    rename(e, "fdopen");
    return e;
}

// A call with no rule of its own: arguments as values, then the rules of
// the final library names.
static Expr *fixplaincall(Expr *e, int context) {
    fixargs(e, 0, CTX_VALUE);
    e = cleansprintf(e);
    if (!e || e->kind != EK_BICALL)
        return e;
    Expr *bits = fixbits(e);
    if (bits)
        return bits;
    if (isnamed(e, "sprintf"))
        return fixsprintf(e, context);
    if (isnamed(e, "strcpy"))
        return fixstrcpy(e, context);
    if (isnamed(e, "memcpy"))
        return fixmemcpy(e, context);
    if (isnamed(e, "fopen"))
        return fixfopen(e);
    if (isnamed(e, setexpandname) && context == CTX_EFFECT && e->nargs == 2 &&
        checkconst(e->args[1], 0)) {
        Expr *s = unwrap(e, 0);
        return makeexpr_bin(EK_ASSIGN, tp_integer, makeexpr_un(EK_HAT, tp_integer, s),
                            makeexpr_long(0));
    }
    return e;
}

// ok ? value : ESCIO(code), the escape cast to the value's type.
static Expr *ioescape(Expr *ok, Expr *value, Expr *code, Type *casttype) {
    Expr *esc = makeexpr_bicall_1(name_ESCIO, tp_int, code);
    if (casttype && ord_type(casttype)->kind != TK_INTEGER)
        esc = makeexpr_un(EK_CAST, casttype, esc);
    return condexpr(ok, value, esc, value->val.type);
}

static Expr *fixbicall(Expr *e, int context) {
    Expr *hooked = fix_bicall(e, context);
    if (hooked && hooked != e)
        return fixexpr(hooked, context);
    if (isnamed(e, "strlen") && e->nargs == 1 && isnamed(e->args[0], "sprintf") &&
        sprintf_value == 0) {
        Expr *call = unwrap(e, 0);
        rename(call, "*sprintf");
        return fixexpr(call, context);
    }
    if (isnamed(e, name_SETIO) || isnamed(e, "assert")) {
        if (e->nargs > 0)
            e->args[0] = fixexpr(e->args[0], CTX_COND);
        fixargs(e, 1, CTX_VALUE);
        return e;
    }
    if (isnamed(e, "~~SETIO") && e->nargs == 2) {
        Expr *ok = fixexpr(e->args[0], CTX_COND), *code = fixexpr(e->args[1], CTX_VALUE);
        e->args[0] = e->args[1] = nullptr;
        freeexpr(e);
        Expr *cond = ioescape(ok, makeexpr_long(0), code, nullptr);
        cond->val.type = tp_int;
        return cond;
    }
    if (isnamed(e, name_CHKIO) && e->nargs == 4) {
        e->args[0] = fixexpr(e->args[0], CTX_COND);
        e->args[1] = fixexpr(e->args[1], CTX_VALUE);
        fixargs(e, 2, context);
        return e;
    }
    if (isnamed(e, "~~CHKIO") && e->nargs == 4) {
        Expr *ok = fixexpr(e->args[0], CTX_COND), *code = fixexpr(e->args[1], CTX_VALUE);
        Expr *value = fixexpr(e->args[2], context);
        Type *casttype = e->args[3] ? e->args[3]->val.type : nullptr;
        e->args[0] = e->args[1] = e->args[2] = nullptr;
        freeexpr(e);
        return ioescape(ok, value, code, casttype);
    }
    if (issetadd(e))
        return fixsetadd(e, context);
    if (isnamed(e, setcopyname)) {
        Expr *done = fixsetcopy(e, context);
        if (done)
            return done;
    }
    if (isnamed(e, setunionname) || (isnamed(e, setdiffname) && *setremname)) {
        Expr *done = fixsetupdate(e, context, isnamed(e, setunionname));
        if (done)
            return done;
    }
    return fixplaincall(e, context);
}

// ---------------------------------------------------------------------------
// The pass
// ---------------------------------------------------------------------------

static Expr *fixkind(Expr *e, int context) {
    switch (e->kind) {
    case EK_EQ:
    case EK_NE:
        return fixcomparison(e, context);
    case EK_OR:
    case EK_AND:
        return fixlogical(e);
    case EK_NOT:
        return makeexpr_not(fixexpr(unwrap(e, 0), CTX_COND));
    case EK_CAST:
    case EK_ACTCAST:
        if (context == CTX_EFFECT)
            return fixexpr(unwrap(e, 0), CTX_EFFECT);
        fixargs(e, 0, CTX_VALUE);
        return e;
    case EK_COND:
        return fixcond(e, context);
    case EK_CHECKNIL:
        return fixchecknil(e, context);
    case EK_COMMA:
        return fixcomma(e, context);
    case EK_BICALL:
        return fixbicall(e, context);
    case EK_LT: case EK_GT: case EK_LE: case EK_GE: case EK_PLUS: case EK_NEG: case EK_TIMES:
    case EK_DIVIDE: case EK_DIV: case EK_MOD: case EK_BAND: case EK_BOR: case EK_BXOR:
    case EK_BNOT: case EK_LSH: case EK_RSH: case EK_HAT: case EK_INDEX: case EK_DOT:
    case EK_ADDR: case EK_SIZEOF: case EK_CONST: case EK_VAR: case EK_FUNCTION: case EK_ASSIGN:
    case EK_POSTINC: case EK_POSTDEC: case EK_MACARG: case EK_STRUCTCONST: case EK_STRUCTOF:
    case EK_LONGCONST: case EK_NAME: case EK_CTX: case EK_SPCALL: case EK_LITCAST:
    case EK_TYPENAME:
        fixargs(e, 0, CTX_VALUE);
        return e;
    }
    return e;
}

Expr *fixexpr(Expr *e, int context) {
    if (!e)
        return e;
    if (debug > 4) {
        fprintf(dumpfile(), "fixexpr(");
        dumpexpr_file(dumpfile(), e);
        fprintf(dumpfile(), ")\n");
    }
    e = fixkind(e, context);
    if (e)
        e = fix_expression(e, context);
    if (debug > 4) {
        fprintf(dumpfile(), "fixexpr returns ");
        dumpexpr_file(dumpfile(), e);
        fprintf(dumpfile(), "\n");
    }
    return e;
}

}  // namespace xlt
