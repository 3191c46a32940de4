// Type layout and the questions other modules ask about types: how many
// bits a packed field or element needs and which C type stores it, which
// C type stands behind a Pascal type, promotion in C arithmetic, identity
// and similarity, and element counts.

#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// ---------------------------------------------------------------------------
// Packing
// ---------------------------------------------------------------------------

int typebits(long lo, long hi) {
    // The range 0..1 needs a single bit. It would also come out as 1 below, since the loop does
    // not run for hi of 1.
    if (lo == 0 && hi == 1)
        return 1;
    int bits = 1;
    // A range reaching below zero starts at 2 bits, one of them for the sign. The exception is
    // -1..0, which a one-bit signed field holds, so it stays at 1.
    if (lo < 0 && !(lo == -1 && hi == 0)) {
        bits = 2;
        // The negative end needs as many value bits as -lo - 1, so the larger magnitude decides.
        // For -5..2, hi becomes 4 and the loop takes bits from 2 to 4; for -128..127 it ends at 8.
        if (-lo - 1 > hi)
            hi = -lo - 1;
    }
    // Each halving adds one bit until the top bit is left, which the starting count covers. For
    // 0..5, hi goes 5, 2, 1 and the result is 3.
    while (hi > 1) {
        hi >>= 1;
        bits++;
    }
    return bits;
}

static bool packablekind(Type *tp) {
    switch (tp->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_SUBR: case TK_ENUM:
        return tp != tp_unsigned;
    default:
        return false;
    }
}

// On success *typep becomes the storage type and *sizep the width, and the result says whether the
// field is signed. A result of 0 therefore means either an unsigned packed field or no packing. In
// the latter case both outputs are untouched, so callers must preset *sizep to 0 and test that, as
// fielddecl does.
int packedsize(const char *fname, Type **typep, long *sizep, int mode) {
    Type *tp = *typep;
    if (!packing || !tp || !packablekind(tp))
        return 0;
    const char *what = fname ? fname : "array element";
    long lo, hi;
    if (!ord_range(tp, &lo, &hi)) {
        note(format_ss("Cannot compute size of field %s; assuming %s [104]", what, integername));
        return 0;
    }
    // The width is derived from the number of constants the enumeration has now, so the user is
    // told which count was assumed, for a plain enumeration and for a subrange of one alike.
    if (tp->kind == TK_ENUM || (tp->kind == TK_SUBR && tp->basetype && tp->basetype->kind == TK_ENUM)) {
        Type *et = tp->kind == TK_ENUM ? tp : tp->basetype;
        std::string ename = et->meaning ? std::string(" ") + et->meaning->name : "";
        note(format_sds("Field width for %s assumes enum%s has %d elements [105]", what,
                        hi + 1 - lo, ename.c_str()));
    }
    long width = typebits(lo, hi);
    int longbits = sizeof_long > 0 ? sizeof_long : 32;
    // A value that fills a whole long gains nothing from packing and stays an ordinary field.
    if (width >= longbits)
        return 0;
    // Only a packing value of 1 keeps exact widths. Otherwise a width of 3 is widened to 8 and 12
    // to 16, while one of 20 is not packed at all.
    if (packing != 1) {
        width = width <= 8 ? 8 : width <= 16 ? 16 : width;
        if (width > 16)
            return 0;
    }
    if (lo >= 0) {
        *typep = mode ? tp_uint : tp_int;
    } else {
        // In mode 2 a negative range needs either a usable signed char or a configured
        // sign-extension name; with neither, the field is left unpacked.
        if (mode == 2 && hassignedchar <= 0 && !*signextname)
            return 0;
        *typep = mode == 1 ? tp_int : tp_sint;
    }
    *sizep = width;
    return lo < 0;
}

// Chooses the stored type and bit width of one field, leaving the width in val.i, where 0 means a
// plain member. The flag eligible is carried from field to field: it tells whether this field may
// still become plain, and is updated for the next one.
void fielddecl(Meaning *mp, bool packed, bool *eligible) {
    Type *declared = mp->val.type;
    long width = 0;
    // Works on a copy of the type pointer, so the declared type in val.type stays available for
    // the range checks that follow.
    if (packed && !mp->defn && declared != tp_unsigned) {
        Type *stype = mp->type;
        packedsize(mp->name, &stype, &width, signedfield);
        mp->type = stype;
    }
    long blo, bhi, flo, fhi;
    Type *base = findbasetype(declared, 0);
    bool intlike = declared && (ord_type(declared)->kind == TK_INTEGER || ord_type(declared)->kind == TK_CHAR);
    // Compares the width with that of the C type the value would have unpacked. If the two agree,
    // a bit field saves nothing, so the declared type is restored and the width cleared. A width
    // of 7 is excluded and remains a bit field.
    if (*eligible && width && intlike && ord_range(base, &blo, &bhi) && ord_range(declared, &flo, &fhi)) {
        int basebits = typebits(blo, bhi);
        if (basebits == 16 && typebits(flo, fhi) <= 8 && width == 8) {
            mp->type = tp_abyte;
        } else if (width == basebits && width != 7) {
            width = 0;
            mp->type = declared;
        }
    }
    Type *ot = declared ? ord_type(declared) : nullptr;
    // An 8-bit boolean or enumeration fills a byte exactly, so at an eligible position it is
    // stored as a plain unsigned byte.
    if (*eligible && width == 8 && ot && (ot->kind == TK_BOOLEAN || ot->kind == TK_ENUM)) {
        mp->type = tp_ubyte;
        width = 0;
    }
    // Widths of 8 and 16 leave the flag as it was. A plain field sets it, and another width, such
    // as 3, clears it until the next plain field.
    if (width != 8 && width != 16)
        *eligible = width == 0;
    mp->val.i = width;
}

// A field that may become a plain byte or short of a converted run.
static bool realignable(Meaning *mp) {
    if (mp->val.i == 16)
        return true;
    // A field not typed tp_uint turns into tp_sbyte in convertrun, so it qualifies only where
    // signed characters can be relied on.
    return mp->val.i == 8 && (mp->type == tp_uint || hassignedchar > 0 || signedchars == 1);
}

static void convertrun(Meaning *from, Meaning *to) {
    for (Meaning *mp = from; mp != to; mp = mp->cnext) {
        if (mp->kind != MK_FIELD)
            continue;
        bool isunsigned = mp->type == tp_uint;
        if (mp->val.i == 16)
            mp->type = isunsigned ? tp_ushort : tp_sshort;
        else
            mp->type = isunsigned ? tp_ubyte : tp_sbyte;
        mp->val.i = 0;
    }
}

// Turns runs of 8- and 16-bit fields into plain bytes and shorts, provided the run is followed by
// a plain field or the end of the list. With widths 8, 3, 16 the first stays a bit field, because
// a 3-bit field follows it, and the last is converted. Run it after fielddecl has set the widths.
void realignfields(Meaning *first, Meaning *end) {
    Meaning *run = nullptr;
    for (Meaning *mp = first; mp != end; mp = mp->cnext) {
        // Members of other kinds neither join a run nor end it.
        if (mp->kind != MK_FIELD)
            continue;
        if (realignable(mp)) {
            if (!run)
                run = mp;
            continue;
        }
        if (run && mp->val.i == 0)
            convertrun(run, mp);
        run = nullptr;
    }
    if (run)
        convertrun(run, end);
}

// ---------------------------------------------------------------------------
// The C type behind a Pascal type
// ---------------------------------------------------------------------------

static bool isdeclaredname(Meaning *mp) {
    return mp && mp->kind == MK_TYPE && mp->wasdeclared;
}

static bool isaggregate(Type *tp) {
    return tp && (tp->kind == TK_STRING || tp->kind == TK_ARRAY || tp->kind == TK_SET ||
                  tp->kind == TK_SMALLARRAY);
}

// A placeholder that prints a declared type name in place of a pointer's
// target (the walk stops there).
static Type *typedefplaceholder(Meaning *mp) {
    // One slot serves all calls, so the result holds only until the next call overwrites it and
    // must not be kept in a lasting structure.
    static Type *slot;
    if (!slot)
        slot = maketype(TK_NONE);
    slot->kind = mp->type ? mp->type->kind : TK_NONE;
    slot->meaning = mp;
    slot->hastypedef = 1;
    return slot;
}

// Picks the C type that stores a subrange. The fixed byte and short types stand for themselves and
// are recognized by address, before their range is looked at.
static Type *subrbase(Type *tp) {
    if (tp == tp_abyte || tp == tp_ubyte || tp == tp_sbyte || tp == tp_ushort || tp == tp_sshort ||
        tp == tp_special_anyptr)
        return tp;
    Type *host = tp->basetype;
    if (host && ((host->kind == TK_ENUM && useenum > 0) ||
                 (host->kind == TK_BOOLEAN && *name_BOOLEAN)))
        return host;
    long lo, hi;
    if (!ord_range(tp, &lo, &hi))
        return tp_integer;
    // Beyond both int and unsigned: a 64-bit integer holds it.
    if (lo < -2147483647L - 1 || hi > 4294967295L || (lo < 0 && hi > 2147483647L))
        return tp_int64;
    bool signedbyte = signedchars == 1 || hassignedchar > 0;
    // Tries the narrowest type first, so the order of the tests matters. With 8-bit characters and
    // 16-bit shorts, 0..200 gives tp_ubyte here but tp_sshort without squeezing, and 0..40000
    // gives tp_ushort here but tp_integer without. A range like -100..100 uses a byte only if
    // signed characters are usable.
    if (squeezesubr) {
        if (lo >= 0 && hi <= max_schar)
            return tp_abyte;
        if (lo >= 0 && hi <= max_uchar)
            return tp_ubyte;
        if (lo >= min_schar && hi <= max_schar && signedbyte)
            return tp_sbyte;
        if (lo >= min_sshort && hi <= max_sshort)
            return tp_sshort;
        // Reached only when a signed short is too small. A negative low bound rules out tp_ushort,
        // and ranges mixing negative values with a high bound above 2147483647 have already gone
        // to tp_int64.
        if (lo < 0 || hi > max_ushort)
            return hi > 2147483647L ? tp_unsigned : tp_integer;
        return tp_ushort;
    }
    if (lo >= min_sshort && hi <= max_sshort)
        return tp_sshort;
    return hi > 2147483647L && lo >= 0 ? tp_unsigned : tp_integer;
}

static Type *enumbase(Type *tp) {
    if (useenum > 0)
        return tp;
    long lo, hi;
    if (enumbyte > 0 && ord_range(tp, &lo, &hi) && hi < 256)
        return hi < 128 ? tp_abyte : tp_ubyte;
    return tp_sshort;
}

// Walks down from a type through pointers, arrays, strings and similar layers to the C type a
// declaration starts with. Flag 0x40 looks through typedef names, 0x20 lets a pointer's declared
// target name be returned, and 0x02 keeps a pointer to a non-conformant aggregate from being
// passed over unless stararrays is 1.
Type *findbasetype(Type *type, int flags) {
    Type *tp = type;
    // The step limit ends the walk if the basetype links form a cycle.
    for (int guard = 0; tp && guard < 1000; guard++) {
        // A typedef name is itself the base, so the walk ends on it. Pointers are left to their
        // own case, since untyped pointers and pointers to aggregates are resolved before their
        // typedef name counts.
        if (tp->hastypedef && tp->kind != TK_POINTER && !(flags & 0x40))
            break;
        Meaning *named = nullptr;
        switch (tp->kind) {
        case TK_CHAR:
            if (tp == tp_schar && signedchars != 1 && hassignedchar <= 0)
                tp = tp_sshort;
            goto done;
        case TK_BOOLEAN:
            if (!*name_BOOLEAN)
                tp = tp_ubyte;
            goto done;
        case TK_SUBR:
            tp = subrbase(tp);
            goto done;
        case TK_ENUM:
            tp = enumbase(tp);
            goto done;
        case TK_POINTER:
            if (tp->smin)
                goto done;
            if (tp->basetype == tp_void || !tp->basetype) {
                if (tp_special_anyptr) {
                    tp = tp_special_anyptr;
                    goto done;
                }
                // Without void pointers, an untyped pointer is declared as a pointer to tp_abyte.
                if (voidstar <= 0) {
                    tp = tp_abyte;
                    goto done;
                }
                tp = tp_void;
                continue;
            }
            if (isaggregate(tp->basetype) &&
                (stararrays == 1 || !(flags & 0x02) || tp->basetype->isconformant)) {
                // The pointer stands for a pointer to the aggregate's first
                // element, as the expressions use it: a declared array name
                // is passed over too (only its element type counts).
                flags &= ~0x01;
                tp = tp->basetype->basetype;
                continue;
            }
            if (tp->hastypedef && !(flags & 0x40))
                goto done;
            named = tp->members;
            break;
        case TK_STRING: case TK_SET: case TK_FUNCTION: case TK_SMALLSET: case TK_SMALLARRAY:
            if (!tp->basetype)
                goto done;
            tp = tp->basetype;
            continue;
        case TK_ARRAY:
            if (isdeclaredname(tp->meaning) && tp->meaning->type == tp)
                goto done;
            named = tp->members;
            break;
        case TK_FILE:
            tp = tp_text->basetype;
            goto done;
        case TK_PROCPTR:
            tp = tp_proc;
            goto done;
        case TK_CPROCPTR:
            tp = tp->basetype ? tp->basetype->basetype : tp_void;
            continue;
        default:
            goto done;
        }
        // After a pointer or an array: a declared name of the element type.
        if ((flags & 0x20) && tp->kind == TK_POINTER && isdeclaredname(named) &&
            named->type == tp->basetype && !(flags & 0x40))
            return typedefplaceholder(named);
        tp = tp->basetype;
    }
done:
    if (debug > 1) {
        FILE *f = dumpfile();
        fprintf(f, "findbasetype(");
        dumptypename_file(f, type, 1);
        fprintf(f, ",%d) = ", flags);
        dumptypename_file(f, tp, 1);
        fprintf(f, "\n");
    }
    return tp;
}

// ---------------------------------------------------------------------------
// Promotion, identity, similarity
// ---------------------------------------------------------------------------

static bool isordinal(Type *tp) {
    switch (tp->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_SUBR: case TK_ENUM:
        return true;
    default:
        return false;
    }
}

Type *promote_type(Type *type) {
    if (!type)
        return type;
    if (type->kind == TK_ENUM && (promote_enums == 0 || (promote_enums < 0 && useenum > 0)))
        return type;
    if (type == tp_real)
        return tp_longreal;
    if (!isordinal(type))
        return type;
    // Flag 0x40 is needed here because arithmetic depends on the underlying type, not on a typedef
    // name covering it.
    Type *base = findbasetype(type, 0x40);
    // With a 16-bit int, unsigned short values above 32767 do not fit in int, so the promotion
    // goes to unsigned int.
    if (base == tp_ushort && sizeof_int == 16)
        return tp_uint;
    if (base == tp_sbyte || base == tp_ubyte || base == tp_abyte || base == tp_char ||
        base == tp_sshort || base == tp_ushort || base == tp_boolean || base->kind == TK_ENUM ||
        base->kind == TK_CHAR || base->kind == TK_BOOLEAN)
        return tp_int;
    return base;
}

Type *promote_type_bin(Type *t1, Type *t2) {
    t1 = promote_type(t1);
    t2 = promote_type(t2);
    if (t1 == tp_longreal || t2 == tp_longreal)
        return tp_longreal;
    if (t1 == tp_unsigned || t2 == tp_unsigned)
        return tp_unsigned;
    if (t1 != tp_integer && t2 != tp_integer)
        return t1 == tp_uint || t2 == tp_uint ? tp_uint : t1;
    Type *other = t1 == tp_integer ? t2 : t1;
    int limit = sizeof_long > 0 ? sizeof_long : 32;
    if (other == tp_uint && sizeof_int > 0 && sizeof_int < limit)
        return tp_uint;
    return tp_integer;
}

Type *canonicaltype(Type *type) {
    if (!type)
        return type;
    if (type->kind == TK_SUBR || type->kind == TK_ENUM || type->kind == TK_PROCPTR)
        type = findbasetype(type, 0);
    if (type == tp_char)
        return tp_ubyte;
    // Pointers are reduced to one form: a pointer to an array counts as a pointer to its element,
    // and the target is made canonical in turn.
    if (type->kind == TK_POINTER && !type->smin) {
        Type *target = type->basetype;
        if (isfiletype(type, 0))
            return tp_text;
        if (isaggregate(target))
            target = target->basetype;
        else if (target == tp_void)
            return voidstar > 0 ? tp_anyptr : makepointertype(tp_abyte);
        return makepointertype(canonicaltype(target));
    }
    return type;
}

static bool sameexpr(const Expr *a, const Expr *b) {
    if (!a || !b)
        return a == b;
    return exprsame(a, b, 1) != 0;
}

// Structural comparison for subranges, arrays, strings and sets. Types of other kinds, records and
// pointers among them, are identical only if they are the same object.
int identicaltypes(Type *t1, Type *t2) {
    if (t1 == t2)
        return 1;
    if (!t1 || !t2 || t1->kind != t2->kind)
        return 0;
    switch (t1->kind) {
    case TK_SUBR:
        return identicaltypes(t1->basetype, t2->basetype) && sameexpr(t1->smin, t2->smin) &&
               sameexpr(t1->smax, t2->smax);
    case TK_STRING: case TK_ARRAY: case TK_SMALLARRAY:
        if (!identicaltypes(t1->basetype, t2->basetype) || !identicaltypes(t1->indextype, t2->indextype))
            return 0;
        if (t1->isconformant != t2->isconformant || !sameexpr(t1->smin, t2->smin))
            return 0;
        if (!t1->smax != !t2->smax)
            return 0;
        return !t1->smax || (t1->issigned == t2->issigned && t1->escale == t2->escale);
    case TK_SET: case TK_SMALLSET: {
        Expr *lo1, *hi1, *lo2, *hi2;
        ord_range_expr(t1->indextype, &lo1, &hi1);
        ord_range_expr(t2->indextype, &lo2, &hi2);
        return sameexpr(hi1, hi2);
    }
    default:
        return 0;
    }
}

int similartypes(Type *t1, Type *t2) {
    // Canonical types are compared by address, so two separately made pointer types match only if
    // makepointertype yields the same Type for the same target.
    int r = identicaltypes(t1, t2) || canonicaltype(t1) == canonicaltype(t2);
    if (debug > 3) {
        FILE *f = dumpfile();
        fprintf(f, "similartypes(");
        dumptypename_file(f, t1, 1);
        fprintf(f, ",");
        dumptypename_file(f, t2, 1);
        fprintf(f, ") = %d\n", r);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Element counts
// ---------------------------------------------------------------------------

long arraysize(Type *type, int noskip) {
    // The result is -1 when the count is unknown, so callers must check for it before using the
    // number as a size.
    long lo, hi;
    if (!type || !type->indextype || !ord_range(type->indextype, &lo, &hi))
        return -1;
    // An index type as wide as long (a broken declaration can leave one)
    // has more elements than a long counts: unknown, as for no index type.
    long n;
    if (__builtin_sub_overflow(hi, lo, &n) || __builtin_add_overflow(n, 1, &n))
        return -1;
    long skip;
    if (!noskip && constvalue(type->smin, &skip))
        n -= skip;
    if (type->smax && type->kind == TK_ARRAY && type->smax->kind == EK_TYPENAME) {
        // For a packed array the count is in storage cells, rounded up. With byte cells and an
        // escale of 1, k is 4, so 10 elements take (10 - 1) / 4 + 1 = 3 cells. Subtracting first
        // avoids the overflow that n + k - 1 could cause for a huge n.
        long k = (type->basetype == tp_sshort ? 16 : 8) >> type->escale;
        if (k > 0)
            n = n > 0 ? (n - 1) / k + 1 : (n + k - 1) / k;
    }
    return n;
}

static bool nestedwithin(const Meaning *r, const Meaning *outer) {
    // Starts at the parent, so a routine does not count as nested within itself.
    for (r = r ? r->ctx : nullptr; r; r = r->ctx)
        if (r == outer)
            return true;
    return false;
}

// A bound of a conformant array as its declaration can name it: a bound
// received under another name (it lives in the frame record) is named as
// received, since the record is filled only after the declarations; a
// routine nested in the bound's reads it from the record.
static Expr *declaredbound(Expr *b) {
    if (b && b->kind == EK_VAR) {
        Meaning *mp = val_meaning(b->val);
        if (mp && mp->othername && strcmp(mp->othername, mp->name) &&
            !nestedwithin(curctx, mp->ctx))
            return makeexpr_name(mp->othername, b->val.type);
    }
    return copyexpr(b);
}

Expr *conformantcount(Type *type, int indecl) {
    if (!type || !type->isconformant || !type->indextype)
        return nullptr;
    Expr *lo = type->indextype->smin, *hi = type->indextype->smax;
    if (!lo || !hi)
        return nullptr;
    // The bounds belong to the type, so the count is built from copies or fresh names and the
    // type's own expressions stay intact.
    Expr *h = indecl ? declaredbound(hi) : copyexpr(hi);
    if (type->kind == TK_STRING)   // characters 1..N and the terminator
        return makeexpr_plus(h, makeexpr_long(1));
    Expr *l = indecl ? declaredbound(lo) : copyexpr(lo);
    return makeexpr_plus(makeexpr_minus(h, l), makeexpr_long(1));
}

bool hasruntimerows(const Meaning *mp) {
    if (!mp->invarstruct || (mp->kind != MK_PARAM && mp->kind != MK_VARPARAM))
        return false;
    const Type *tp = mp->type;
    // A VAR parameter has a pointer type, so the array is looked for one level down.
    if (tp && tp->kind == TK_POINTER && mp->kind == MK_VARPARAM)
        tp = tp->basetype;
    return tp && tp->kind == TK_ARRAY && tp->isconformant && tp->basetype &&
           tp->basetype->kind == TK_ARRAY && tp->basetype->isconformant;
}

Meaning *validatedtype(Meaning *mp, Type *type) {
    // Accepts mp only as a further name for the type: it must denote this very type without being
    // the meaning the type itself records.
    if (mp && mp->kind == MK_TYPE && type && mp != type->meaning && mp->type == type &&
        type->hastypedef)
        return mp;
    return nullptr;
}

bool constvalue(const Expr *ex, long *n) {
    Value v;
    int r = ex ? isliteralconst(ex, &v) : 0;
    // A result of 1 marks a named constant, whose value is taken from its meaning. On failure *n
    // is left unchanged.
    if (r == 1)
        v = val_meaning(ex->val)->val;
    if (!r || !v.type)
        return false;
    *n = v.i;
    return true;
}

bool record_is_union(Type *tp) {
    // The first member being a variant means no fixed field precedes it, so the record as a whole
    // can be a union.
    return tp && (tp->kind == TK_RECORD) && tp->members && tp->members->kind == MK_VARIANT;
}

}  // namespace xlt
