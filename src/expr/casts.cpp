// Conversions between types: the casts C needs, representation changes,
// the implicit conversion of assignments and arguments, characters and
// strings as ordinals, signedness, and the long/int width of integer
// expressions on targets whose int is narrower than 32 bits.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

static void tracecast(const char *fn, const Expr *e, Type *type) {
    if (debug > 2) {
        FILE *f = dumpfile();
        fprintf(f, "%s(", fn);
        dumpexpr_file(f, e);
        fputs(", ", f);
        dumptypename_file(f, type, 1);
        fputs(")\n", f);
    }
}

bool long_type(Type *type) {
    if (!type)
        return false;
    if (type->kind == TK_INTEGER)
        return type != tp_int && type != tp_uint && type != tp_sint;
    // A subrange declared by name is still as wide as its C base type.
    if (type->kind != TK_SUBR)
        return false;
    Type *base = findbasetype(type, 0x40);
    return base->kind == TK_INTEGER && long_type(base);
}

Value make_ord(Type *type, long n) {
    if (type && type->kind == TK_ENUM)
        type = findbasetype(type, 0);
    else if (type && type->kind == TK_SUBR)
        type = type->basetype;
    return Value{type, n, nullptr};
}

// A named string constant (EK_VAR of an MK_CONST holding a string).
static Meaning *stringconst(const Expr *e) {
    if (!e || e->kind != EK_VAR)
        return nullptr;
    Meaning *mp = val_meaning(e->val);
    if (mp && mp->kind == MK_CONST && mp->val.type && mp->val.type->kind == TK_STRING)
        return mp;
    return nullptr;
}

// A small set widened into a new big-set temporary of the given type.
static Expr *expandset(Expr *e, Type *type) {
    Meaning *tv = makestmttempvar(type, name_SET);
    return makeexpr_bicall_2(setexpandname, type, makeexpr_var(tv), makeexpr_arglong(e, 1));
}

Expr *docast(Expr *e, Type *type) {
    if (!e || !type || !e->val.type)
        return nullptr;
    Type *from = e->val.type;
    if (from->kind == TK_SMALLSET && type->kind == TK_SET)
        return expandset(e, type);
    if (from->kind == TK_SET && type->kind == TK_SMALLSET)
        return makeexpr_bicall_1(setpackname, type, e);
    switch (e->kind) {
    case EK_PLUS: case EK_NEG: case EK_TIMES:
        if (type->kind != TK_REAL)
            return nullptr;
        for (int i = 0; i < e->nargs; i++) {
            if (Expr *r = docast(e->args[i], type)) {
                e->args[i] = r;
                e->val.type = type;
                return e;
            }
        }
        return nullptr;
    case EK_CONST: case EK_LONGCONST: {
        Value v = value_cast(e->val, type);
        if (!v.type)
            return nullptr;
        freeexpr(e);
        return makeexpr_val(v);
    }
    case EK_VAR: {
        Meaning *mp = stringconst(e);
        if (!mp || ordkindof(type) != TK_CHAR)
            return nullptr;
        Value v = value_cast(mp->val, type);
        if (!v.type)
            return nullptr;
        freeexpr(e);
        return makeexpr_val(v);
    }
    default:
        return nullptr;
    }
}

static bool ispointer(const Type *tp) { return tp && tp->kind == TK_POINTER; }

Expr *makeexpr_cast(Expr *e, Type *type) {
    tracecast("makeexpr_cast", e, type);
    if (!e || !type || e->val.type == type)
        return e;
    if (Expr *r = docast(e, type))
        return r;
    if (e->kind == EK_CAST) {
        Type *inner = e->args[0]->val.type;
        if (ispointer(inner) && similartypes(inner, type)) {
            Expr *op = grabarg(e, 0);
            op->val.type = type;
            return op;
        }
        if ((ispointer(e->val.type) && ispointer(type)) ||
            (isintordinal(e->val.type) && isintordinal(type))) {
            e->val.type = type;
            return e;
        }
    }
    if (similartypes(e->val.type, type)) {
        e->val.type = type;
        return e;
    }
    return makeexpr_un(EK_CAST, type, e);
}

Expr *makeexpr_actcast(Expr *e, Type *type) {
    tracecast("makeexpr_actcast", e, type);
    if (!e || !type)
        return e;
    if (similartypes(e->val.type, type)) {
        e->val.type = type;
        return e;
    }
    return makeexpr_un(EK_ACTCAST, type, e);
}

// Pointer to pointer under the assignment rules: with void * a generic
// pointer converts silently both ways.
static Expr *pointercast(Expr *e, Type *type) {
    if (!voidstar)
        return makeexpr_cast(e, type);
    if (type != tp_anyptr)
        return e->val.type == tp_anyptr ? e : makeexpr_cast(e, type);
    if (e->kind == EK_CAST && ispointer(e->args[0]->val.type))
        return grabarg(e, 0);
    return e;
}

// A string or character literal padded with spaces to an n-character array.
static const long maxpaddedliteral = 1L << 20;

static Expr *padliteral(Expr *e, long n) {
    const char *bytes;
    long len;
    char c;
    if (e->val.type->kind == TK_STRING) {
        bytes = e->val.s ? e->val.s : "";
        len = e->val.i;
    } else {
        c = static_cast<char>(e->val.i);
        bytes = &c;
        len = 1;
    }
    if (len > n) {
        warning("Too many characters for packed array of char [162]");
        return e;
    }
    // The padded literal is written out in full in the C: past a size no
    // source text has, the array's bounds are taken to be a mistake.
    if (n > maxpaddedliteral) {
        warning("Packed array of char too long to pad a literal for [343]");
        return e;
    }
    char *buf = static_cast<char *>(xmalloc(n + 1));
    memcpy(buf, bytes, len);
    memset(buf + len, ' ', n - len);
    Expr *r = makeexpr_lstring(buf, static_cast<int>(n));
    free(buf);
    freeexpr(e);
    return r;
}

// The number of elements of an array whose index range is constant, or -1.
static long constarraylength(Type *type) {
    long lo, hi;
    if (!type->indextype || !ord_range(type->indextype, &lo, &hi) || hi < lo)
        return -1;
    return hi - lo + 1;
}

Expr *gentle_cast(Expr *e, Type *type) {
    tracecast("gentle_cast", e, type);
    if (!type) {
        intwarning("gentle_cast", "type == NULL");
        return e;
    }
    if (!e || !e->val.type)
        return e;
    Type *from = e->val.type;
    if (ispointer(from) && ispointer(type))
        return pointercast(e, type);
    if (type->kind == TK_STRING)
        return makeexpr_stringify(e);
    if (type->kind == TK_ARRAY && isliteralexpr(e) &&
        (from->kind == TK_STRING || ordkindof(from) == TK_CHAR)) {
        long n = constarraylength(type);
        if (n >= 0)
            return padliteral(e, n);
    }
    if ((e->kind == EK_CAST || e->kind == EK_ACTCAST) && isintordinal(type) &&
        isintordinal(from))
        return makeexpr_longcast(e, long_type(type));
    Type *host = type->kind == TK_SUBR ? type->basetype : type;
    if (host == from)
        return e;
    if (Expr *r = docast(e, type))
        return r;
    if (from->kind == TK_STRING && ordkindof(type) == TK_CHAR)
        return makeexpr_hat(e, 0);
    return e;
}

Expr *makeexpr_charcast(Expr *e) {
    if (!e)
        return e;
    const Value *v = nullptr;
    if (e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING)
        v = &e->val;
    else if (Meaning *mp = stringconst(e))
        v = &mp->val;
    if (!v || v->i != 1 || !v->s)
        return e;
    int c = static_cast<unsigned char>(v->s[0]);
    freeexpr(e);
    return makeexpr_char(c);
}

Expr *makeexpr_stringcast(Expr *e) {
    if (!e || e->kind != EK_CONST || ordkindof(e->val.type) != TK_CHAR)
        return e;
    char c = static_cast<char>(e->val.i);
    freeexpr(e);
    return makeexpr_lstring(&c, 1);
}

Expr *makeexpr_ord(Expr *e) {
    e = makeexpr_charcast(e);
    if (!e || !e->val.type)
        return e;
    switch (ordkindof(e->val.type)) {
    case TK_CHAR:
        if (e->kind == EK_CONST && e->nargs == 0 && e->val.i >= 32 && e->val.i <= 126)
            insertarg(&e, 0, makeexpr_name("'%lc'", tp_integer));
        if (Expr *v = char_value(e); v != e)
            return makeexpr_cast(v, tp_int);
        e->val.type = tp_int;
        return e;
    case TK_BOOLEAN:
        e->val.type = tp_int;
        return e;
    case TK_ENUM:
        return makeexpr_cast(e, tp_int);
    case TK_POINTER:
        return makeexpr_cast(e, tp_integer);
    default:
        return e;
    }
}

// ---------------------------------------------------------------------------
// Integer width on targets whose int is narrower than 32 bits.
// ---------------------------------------------------------------------------

// Operators whose C width is that of their widest operand.
static Expr *widestoperand(Expr *e, int mode, int first) {
    bool islong = mode == 1 || mode == 3;
    if (islong) {
        for (int i = first; i < e->nargs; i++)
            if (dolongcast(e->args[i], mode))
                return e;
        return nullptr;
    }
    for (int i = first; i < e->nargs; i++)
        if (!dolongcast(e->args[i], mode))
            return nullptr;
    return e;
}

// The width a size or a string length has: SIZE_T_LONG decides.
static Expr *sizewidth(Expr *e, bool islong) {
    if (size_t_long > 0)
        return islong ? e : nullptr;
    if (size_t_long == 0)
        return islong ? nullptr : e;
    return nullptr;
}

static bool isbicall(const Expr *e, const char *name) {
    return e->kind == EK_BICALL && *name && e->val.s && !strcmp(e->val.s, name);
}

// The bits of a packed-record field, 0 for an ordinary field.
static long fieldbits(const Expr *e) {
    Meaning *mp = e->kind == EK_DOT ? val_meaning(e->val) : nullptr;
    return mp && mp->kind == MK_FIELD ? mp->val.i : 0;
}

Expr *dolongcast(Expr *e, int mode) {
    if (!e)
        return nullptr;
    bool islong = mode == 1 || mode == 3;
    bool change = mode < 2;
    switch (e->kind) {
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE: case EK_OR:
    case EK_AND:
        return islong ? nullptr : e;
    case EK_PLUS: case EK_TIMES: case EK_DIV: case EK_MOD: case EK_BAND: case EK_BOR:
    case EK_BXOR:
        return widestoperand(e, mode, 0);
    case EK_COND:
        return widestoperand(e, mode, 1);
    case EK_NEG: case EK_BNOT: case EK_LSH: case EK_RSH:
        return dolongcast(e->args[0], mode) ? e : nullptr;
    case EK_COMMA:
        return dolongcast(e->args[e->nargs - 1], mode) ? e : nullptr;
    case EK_ASSIGN: case EK_POSTINC: case EK_POSTDEC:
        return dolongcast(e->args[0], islong ? 3 : 2) ? e : nullptr;
    case EK_CAST:
        if (isintordinal(e->val.type) && long_type(e->val.type) == islong)
            return e;
        if (!change)
            return nullptr;
        e->val.type = islong ? tp_integer : tp_int;
        return e;
    case EK_CONST: {
        TypeKind k = e->val.type ? e->val.type->kind : TK_NONE;
        if (k != TK_INTEGER && k != TK_SMALLSET && k != TK_SUBR)
            return nullptr;
        if (!islong)
            return e;
        if (mode != 1)
            return nullptr;
        e->kind = EK_LONGCONST;
        return e;
    }
    case EK_LONGCONST:
        if (islong)
            return e;
        if (mode != 0 || e->val.i < -32767 || e->val.i > 32767)
            return nullptr;
        e->kind = EK_CONST;
        return e;
    case EK_SIZEOF:
        return sizewidth(e, islong);
    case EK_BICALL:
        if (isbicall(e, signextname))
            return dolongcast(e->args[0], mode) ? e : nullptr;
        if (isbicall(e, "strlen"))
            return sizewidth(e, islong);
        return long_type(e->val.type) == islong ? e : nullptr;
    case EK_DOT:
        if (long bits = fieldbits(e))
            return (bits > (sizeof_int > 0 ? sizeof_int : 16)) == islong ? e : nullptr;
        return long_type(e->val.type) == islong ? e : nullptr;
    case EK_ACTCAST:
        if (!isintordinal(e->val.type))
            return nullptr;
        return long_type(e->val.type) == islong ? e : nullptr;
    case EK_VAR: case EK_FUNCTION: case EK_HAT: case EK_INDEX: case EK_NAME: case EK_SPCALL:
        return long_type(e->val.type) == islong ? e : nullptr;
    default:
        return nullptr;
    }
}

int exprlongness(Expr *e) {
    if (sizeof_int >= 32)
        return -1;
    bool islong = dolongcast(e, 3) != nullptr;
    bool isint = dolongcast(e, 2) != nullptr;
    if (islong && !isint)
        return 1;
    if (isint && !islong)
        return -1;
    return 0;
}

Expr *makeexpr_unlongcast(Expr *e) {
    if (!e)
        return e;
    if (e->kind == EK_CAST && (e->val.type == tp_integer || e->val.type == tp_int) &&
        isintordinal(e->args[0]->val.type))
        return grabarg(e, 0);
    if (e->kind == EK_LONGCONST && e->val.i >= -32767 && e->val.i <= 32767)
        e->kind = EK_CONST;
    return e;
}

// C and runtime functions whose result is a C long whatever the Pascal
// integer becomes.
static const char *const longresults[] = {
    "P_mod",    "P_rem",    "P_round", "ipow",     "P_imax",    "P_imin",
    "P_asr",    "P_signext", "P_randint", "P_strpos", "P_scaneq", "P_scanne",
    "P_vali",   "P_valr",   "P_setpack", "P_fbufpos", "P_maxpos", "ftell",
    "memavail", "maxavail", "labs",     "P_enumindex",
};

// A packed-array element: the runtime's bit routines give a long, except
// for a Boolean of an array held in one word, which is tested as a bit.
static CWidth getbitswidth(Expr *call) {
    Type *t = call->nargs > 0 ? call->args[0]->val.type : nullptr;
    if (t && t->kind == TK_POINTER)
        t = t->basetype;
    if (t && t->kind == TK_SMALLARRAY && (t->smax ? t->smax->val.type : t->basetype) == tp_boolean)
        return CW_INT;
    return CW_LONG;
}

// The C type of an integer expression where int is narrower than long: int,
// long (a long-valued call, a C long temporary), or size_t (sizeof, strlen);
// C's usual conversions take the widest operand.
bool isclongtype(Type *tp) {
    return tp == tp_clong || (tp && tp->kind == TK_SUBR && findbasetype(tp, 0x40) == tp_clong);
}

// The width of a value of type tp: long long, long or int.
static CWidth typewidth(Type *tp) {
    if (tp_int64 != tp_clong && tp &&
        (tp == tp_int64 || (tp->kind == TK_SUBR && findbasetype(tp, 0x40) == tp_int64)))
        return CW_LLONG;
    return isclongtype(tp) ? CW_LONG : CW_INT;
}

CWidth cwidth(Expr *e) {
    switch (e->kind) {
    case EK_SIZEOF:
        return CW_SIZE;
    case EK_LONGCONST:
        if (tp_int64 != tp_clong && (e->val.i < INT32_MIN || e->val.i > INT32_MAX))
            return CW_LLONG;
        return CW_LONG;
    case EK_BICALL:
        if (e->val.s && !strcmp(e->val.s, "strlen"))
            return CW_SIZE;
        for (const char *name : longresults)
            if (e->val.s && !strcmp(e->val.s, name))
                return CW_LONG;
        if (e->val.s && (!strcmp(e->val.s, "P_modll") || !strcmp(e->val.s, "P_remll") ||
                         !strcmp(e->val.s, "llabs")))
            return CW_LLONG;
        if (e->val.s && !strcmp(e->val.s, getbitsname))
            return getbitswidth(e);
        return typewidth(e->val.type);
    case EK_VAR:
        // A named constant whose value is a long literal.
        if (Meaning *mp = val_meaning(e->val))
            if (mp->kind == MK_CONST && literalkind(mp->val) == EK_LONGCONST)
                return CW_LONG;
        return typewidth(e->val.type);
    case EK_CAST: case EK_LITCAST: case EK_ACTCAST: case EK_FUNCTION:
    case EK_DOT: case EK_INDEX: case EK_HAT:
        return typewidth(e->val.type);
    case EK_COND:
        return std::max(cwidth(e->args[1]), cwidth(e->args[2]));
    case EK_COMMA:
        return e->nargs > 0 ? cwidth(e->args[e->nargs - 1]) : CW_INT;
    case EK_LSH: case EK_RSH:
        return cwidth(e->args[0]);
    case EK_PLUS: case EK_NEG: case EK_TIMES: case EK_DIV: case EK_MOD:
    case EK_BAND: case EK_BOR: case EK_BXOR: case EK_BNOT: {
        CWidth w = CW_INT;
        for (int i = 0; i < e->nargs; i++)
            w = std::max(w, cwidth(e->args[i]));
        return w;
    }
    default:
        return CW_INT;
    }
}

Expr *makeexpr_longcast(Expr *e, int islong) {
    if (!e || !e->val.type)
        return e;
    if (sizeof_int >= 32) {
        // The Pascal integer is int: only a value whose C type is wider
        // (a long-valued runtime call, a size_t) needs a cast where an int
        // is wanted (a call without prototype, a printf width).
        if (islong || sizeof_long <= sizeof_int || !isintordinal(e->val.type) ||
            cwidth(e) == CW_INT)
            return e;
        // Written even though the Pascal types look alike.
        Expr *c = makeexpr(EK_LITCAST, 2);
        c->val.type = tp_int;
        c->args[0] = makeexpr_type(tp_int);
        c->args[1] = e;
        return c;
    }
    TypeKind k = ordkindof(e->val.type);
    if (k != TK_INTEGER && k != TK_SMALLSET)
        return e;
    e = makeexpr_unlongcast(e);
    if (islong) {
        if (dolongcast(e, 1))
            return e;
    } else {
        Expr *c = copyexpr(e);
        if (dolongcast(c, 0) && dolongcast(c, 2)) {
            freeexpr(e);
            return c;
        }
        freeexpr(c);
    }
    return makeexpr_un(EK_CAST, islong ? tp_integer : tp_int, e);
}

Expr *makeexpr_arglong(Expr *e, int islong) {
    bool cast = castlongargs > 0 || (castlongargs < 0 && castargs > 0) ||
                (castlongargs < 0 && castargs < 0 && prototypes <= 0);
    return cast ? makeexpr_longcast(e, islong) : e;
}

Expr *makeexpr_forcelongness(Expr *e) {
    if (!e)
        return e;
    Expr *u = makeexpr_unlongcast(copyexpr(e));
    if (exprlongness(u) != 0) {
        freeexpr(e);
        return u;
    }
    freeexpr(u);
    if (exprlongness(e) != 0)
        return e;
    return makeexpr_longcast(e, 1);
}

// ---------------------------------------------------------------------------
// Signedness.
// ---------------------------------------------------------------------------

static bool isunsignedtype(const Type *tp) {
    return tp == tp_unsigned || tp == tp_uint || tp == tp_ushort || tp == tp_ubyte ||
           tp == tp_uchar;
}

Expr *force_signed(Expr *e) {
    if (!e || (isliteralexpr(e) && e->nargs == 0))
        return e;
    Type *tp = true_type(e);
    if (tp == tp_ushort || tp == tp_ubyte || tp == tp_uchar)
        return makeexpr_cast(e, tp_sshort);
    if (tp == tp_unsigned || tp == tp_uint)
        return makeexpr_cast(e, exprlongness(e) < 0 ? tp_sint : tp_integer);
    return e;
}

Expr *force_unsigned(Expr *e) {
    if (!e)
        return e;
    if (isliteralexpr(e) && e->val.i >= 0)
        return e;
    if (isunsignedtype(true_type(e)) || isunsignedtype(e->val.type))
        return e;
    if (ordkindof(e->val.type) == TK_CHAR)
        return makeexpr_actcast(e, tp_uchar);
    return makeexpr_cast(e, exprlongness(e) < 0 ? tp_uint : tp_unsigned);
}

// A pointer converted to an integer or an integer to a pointer, through
// long, which holds a pointer: C warns of a cast between a pointer and an
// integer of another size.  Both casts are kept as written.
Expr *pointerintcast(Expr *e, Type *type) {
    return makeexpr_un(EK_CAST, type, makeexpr_un(EK_CAST, tp_clong, e));
}

// An operand whose C type is an unsigned as wide as int makes C compute
// unsigned (0 - 1 is the largest unsigned, u + i compares above 0 for a
// negative i), where Pascal computes on integers: it is converted to the C
// long, which holds every value of it, or to long long where long is no
// wider than int.
static bool intwideunsigned(Type *tp) {
    return tp == tp_uint || (tp == tp_unsigned && sizeof_int >= 32) ||
           (tp == tp_ushort && (sizeof_short > 0 ? sizeof_short : 16) >= sizeof_int);
}

// Only values read from storage or calls: the operations the parser builds
// on them are widened already.  Modula-2's CARDINAL arithmetic is unsigned
// by definition.
bool needs_widening(Expr *e) {
    if (!e || sizeof_int <= 0 || modula2 > 0 || !isintordinal(e->val.type))
        return false;
    switch (e->kind) {
    case EK_VAR: case EK_INDEX: case EK_DOT: case EK_HAT: case EK_FUNCTION: case EK_BICALL:
        return intwideunsigned(true_type(e));
    case EK_CAST: case EK_ACTCAST:
        return intwideunsigned(findbasetype(e->val.type, 0x40));
    default:
        return false;
    }
}

// The signed type wider than int that widened operands take.
static Type *widertype() { return sizeof_long > sizeof_int ? tp_clong : tp_int64; }

Expr *widen_unsigned(Expr *e) {
    return needs_widening(e) ? makeexpr_actcast(e, widertype()) : e;
}

// Stored into an unsigned no wider than int, a sum or product computed in
// unsigned has the same bits as one computed in long: the widening of its
// operands is dropped (u = u + 1, not u = (long)u + 1).
Expr *unwiden_for(Type *target, Expr *e) {
    Type *tp = target && target->kind == TK_SUBR ? findbasetype(target, 0x40) : target;
    if (!e || !(intwideunsigned(tp) || tp == tp_ubyte || tp == tp_uchar))
        return e;
    if (e->kind == EK_ACTCAST && e->val.type == widertype() &&
        intwideunsigned(true_type(e->args[0])))
        return grabarg(e, 0);
    if (e->kind == EK_PLUS || e->kind == EK_TIMES || e->kind == EK_NEG)
        for (int i = 0; i < e->nargs; i++)
            e->args[i] = unwiden_for(target, e->args[i]);
    return e;
}

// The argument of a C character-class or case routine: those take an int
// that must be EOF or an unsigned char value, so a char that may be signed
// (and so negative above 127) is passed as an unsigned char.
Expr *ctype_arg(Expr *e) {
    if (!e || signedchars == 0 || unsignedchar == 1 || ordkindof(e->val.type) != TK_CHAR)
        return e;
    if (isliteralexpr(e) && e->val.i >= 0 && e->val.i < 128)
        return e;
    if (isunsignedtype(true_type(e)) || isunsignedtype(e->val.type))
        return e;
    return makeexpr_actcast(e, tp_uchar);
}

// A char whose value is used as a number (its ordinal, an ordering, a
// switch): where C's char may be signed, a character above 127 would read
// as negative, so it is read as an unsigned char.  Literals carry their
// ordinal already.
Expr *char_value(Expr *e) {
    if (!e || isliteralexpr(e) || ordkindof(e->val.type) != TK_CHAR)
        return e;
    // chr(i) read back as a number is i itself, also where CHR only
    // retyped the integer variable i.
    if ((e->kind == EK_CAST || e->kind == EK_ACTCAST) &&
        ordkindof(e->args[0]->val.type) == TK_INTEGER)
        return grabarg(e, 0);
    if (Type *tt = true_type(e); tt && ordkindof(tt) == TK_INTEGER)
        return e;
    return ctype_arg(e);
}

// Where *slot is a char read as unsigned char for its value (by
// char_value): the slot of the char itself, so that a caller that knows
// the value lies in 0..127 can take the read back; else null.
Expr **unsignedread(Expr **slot) {
    Expr *x = *slot;
    bool read = (x->kind == EK_ACTCAST || x->kind == EK_CAST) && x->nargs == 1 &&
                x->val.type == tp_uchar && ordkindof(x->args[0]->val.type) == TK_CHAR;
    return read ? &x->args[0] : nullptr;
}

Expr *un_sign_extend(Expr *e) {
    if (e && isbicall(e, signextname) && e->nargs >= 1)
        return grabarg(e, 0);
    return e;
}

Expr *eatcasts(Expr *e) {
    while (e && e->kind == EK_CAST)
        e = grabarg(e, 0);
    return e;
}

// The declared type of the entity an expression names, or null.
static Type *declaredtype(Expr *e) {
    Meaning *mp = nullptr;
    switch (e->kind) {
    case EK_VAR: case EK_FUNCTION:
        mp = val_meaning(e->val);
        break;
    case EK_DOT:
        mp = val_meaning(e->val);
        break;
    case EK_INDEX: {
        Type *at = e->args[0]->val.type;
        if (at && (at->kind == TK_STRING || at->kind == TK_ARRAY || at->kind == TK_SMALLARRAY))
            return at->basetype;
        return nullptr;
    }
    default:
        return nullptr;
    }
    if (!mp || !mp->type)
        return nullptr;
    Type *tp = mp->type;
    if (e->kind == EK_FUNCTION && tp->kind == TK_FUNCTION)
        tp = tp->basetype;
    return tp;
}

Type *true_type(Expr *e) {
    while (e && e->kind == EK_CAST)
        e = e->args[0];
    if (!e)
        return nullptr;
    Type *tp = e->val.type;
    Type *decl = declaredtype(e);
    if (decl && decl->kind != TK_VOID)
        tp = decl;
    if (tp && tp->kind == TK_SUBR)
        tp = findbasetype(tp, 0x40);   // through a typedef to the C base type
    return tp;
}

int ischartype(Expr *e) {
    if (!e)
        return 0;
    if (ordkindof(e->val.type) == TK_CHAR)
        return 1;
    Type *tt = true_type(e);
    if (tt && ordkindof(tt) == TK_CHAR)
        return 1;
    return isliteralexpr(e) && e->nargs == 1 && e->args[0]->kind == EK_NAME && e->args[0]->val.s &&
           e->args[0]->val.s[0] == '\'';
}

}  // namespace xlt
