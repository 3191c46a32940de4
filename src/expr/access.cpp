// Access paths: dereference, address, indexing, field selection and sizes,
// the nil check, file buffers, and the lvalue tests.  Pascal strings,
// arrays and sets are C arrays, reached through their address: a pointer to
// one of them and the object itself are the same C text, so moving between
// the two is a change of the node's type, not an operator.

#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

static bool isarraylike(const Type *tp) {
    if (!tp)
        return false;
    return tp->kind == TK_STRING || tp->kind == TK_ARRAY || tp->kind == TK_SET;
}

static bool ispointer(const Type *tp) {
    return tp && tp->kind == TK_POINTER;
}

static bool points_to_arraylike(const Type *tp) {
    return ispointer(tp) && isarraylike(tp->basetype);
}

// ---------------------------------------------------------------------------
// Nil checks and file buffers
// ---------------------------------------------------------------------------

Expr *checknil(Expr *p) {
    if (nilcheck != 1)
        return p;
    // The check reads its pointer twice: anything but a plain access path
    // without side effects is evaluated once into a temporary.
    if (singlevar(p) && nosideeffects(p, 1))
        return makeexpr_un(EK_CHECKNIL, p->val.type, p);
    Meaning *tmp = makestmttempvar(p->val.type, name_PTR);
    return makeexpr_bin(EK_CHECKNIL, p->val.type, p, makeexpr_var(tmp));
}

// The configuration key of a variable or field, qualified by its context.
static const char *qualifiedkey(const Meaning *mp) {
    const char *owner = nullptr;
    if (mp->kind == MK_FIELD && mp->auxtype && mp->auxtype->meaning && mp->auxtype->meaning->sym)
        owner = mp->auxtype->meaning->sym->name;
    else if (mp->kind != MK_FIELD && mp->ctx && mp->ctx->sym)
        owner = mp->ctx->sym->name;
    return owner ? format_ss("%s.%s", owner, mp->sym->name) : nullptr;
}

// 1 yes, 0 no, -1 neither list names the key.
static int listanswer(Strlist *yes, Strlist *no, const char *key) {
    if (!key)
        return -1;
    if (strlist_cifind(yes, key))
        return 1;
    if (strlist_cifind(no, key))
        return 0;
    return -1;
}

int checkvarinlists(Strlist *yes, Strlist *no, int def, Meaning *mp) {
    if (!mp || !mp->sym)
        return def;
    const char *keys[] = {qualifiedkey(mp), mp->sym->name, "1"};
    for (const char *key : keys) {
        int r = listanswer(yes, no, key);
        if (r >= 0)
            return r;
    }
    return def;
}

static const char *meaningname(const Meaning *mp) {
    if (mp->name)
        return mp->name;
    return mp->sym ? mp->sym->name : "?";
}

void requirefilebuffer(Expr *f) {
    if (!f || !isfiletype(f->val.type, -1))
        return;
    Meaning *mp = isfilevar(f);
    if (mp) {
        if (!mp->isbuffered && checkvarinlists(bufferedfiles, unbufferedfiles, 1, mp)) {
            mp->isbuffered = 1;
            if (mp->wasdeclared)
                note(format_s("Discovered too late that %s should be buffered [143]",
                              meaningname(mp)));
        }
        return;
    }
    Expr *v = f->kind == EK_HAT && f->nargs == 1 ? f->args[0] : f;
    Meaning *pm = v->kind == EK_VAR ? val_meaning(v->val) : nullptr;
    if (pm && (pm->kind == MK_PARAM || pm->kind == MK_VARPARAM) && !pm->isbuffered)
        note(format_s("File parameter %s can't access buffers (try StructFiles = 1) [318]",
                      meaningname(pm)));
}

Expr *filecompanion(Expr *f, const char *suffix, Type *type) {
    Expr *base = filebasename(copyexpr(f));
    bool viaparam = base->kind == EK_HAT && base->nargs == 1;
    Expr *v = viaparam ? base->args[0] : base;
    Meaning *mp = nullptr;
    if (v->kind == EK_VAR || v->kind == EK_DOT)
        mp = val_meaning(v->val);
    Expr *res = nullptr;
    // A value file parameter has companions only when it has a buffer.
    if (mp && mp->name && (viaparam ? hasfilecompanions(mp) : mp->kind != MK_PARAM || hasownfilebuffer(mp))) {
        // A VAR file parameter's companions are already pointers.  Any
        // other's address is taken as it stands, an array buffer's too
        // (the formal points to the whole array).
        std::string name = std::string(mp->name) + suffix;
        if (viaparam && mp->invarstruct)   // in the frame record, beside the file
            res = makeexpr_dotq(makeexpr_ctx(mp->ctx), name.c_str(), type);
        else if (viaparam)
            res = makeexpr_name(name.c_str(), type);
        else if (v->kind == EK_VAR && mp->invarstruct)   // in a frame record, beside the file
            res = makeexpr_un(EK_ADDR, type,
                              makeexpr_dotq(makeexpr_ctx(mp->ctx), name.c_str(), type->basetype));
        else if (v->kind == EK_DOT && v->nargs == 1)
            res = makeexpr_un(EK_ADDR, type,
                              makeexpr_dotq(copyexpr(v->args[0]), name.c_str(), type->basetype));
        else
            res = makeexpr_un(EK_ADDR, type, makeexpr_name(name.c_str(), type->basetype));
    }
    freeexpr(base);
    return res;
}

// ---------------------------------------------------------------------------
// Dereference
// ---------------------------------------------------------------------------

static Expr *filebuffer(Expr *p) {
    requirefilebuffer(p);
    Type *comp = filebasetype(p->val.type);
    Expr *base = filebasename(p);
    if (comp && comp->kind == TK_CHAR && *chargetfbufname)
        return makeexpr_bicall_1(chargetfbufname, comp, base);
    const char *name = comp && comp->kind == TK_ARRAY && *arraygetfbufname ? arraygetfbufname
                                                                           : getfbufname;
    return makeexpr_bicall_2(name, comp, base, makeexpr_type(comp));
}

// *(q + n) with q pointing to a string, array or set is q[n]; null when p
// is not such a sum.
static Expr *hatofsum(Expr *p) {
    if (p->kind != EK_PLUS)
        return nullptr;
    for (int i = 0; i < p->nargs; i++) {
        Expr *q = p->args[i];
        if (!points_to_arraylike(q->val.type))
            continue;
        deletearg(&p, i);
        Expr *n = p;
        if (n->nargs == 1) {
            n = p->args[0];
            free(p);
        }
        q->val.type = q->val.type->basetype;
        Type *elem = q->val.type->basetype ? q->val.type->basetype : q->val.type;
        return makeexpr_bin(EK_INDEX, elem, q, n);
    }
    return nullptr;
}

static bool ispointertopointer(const Type *tp) {
    return ispointer(tp) && ispointer(tp->basetype);
}

static Expr *hatofpointer(Expr *p, int check) {
    Type *tp = p->val.type;
    if (p->kind == EK_CAST && p->nargs == 1 && ispointertopointer(tp) &&
        ispointertopointer(p->args[0]->val.type)) {
        Expr *inner = grabarg(p, 0);
        return makeexpr_cast(makeexpr_hat(inner, check), tp->basetype);
    }
    if (isarraylike(tp->basetype)) {
        p->val.type = tp->basetype;
        return p;
    }
    if (p->kind == EK_ADDR && p->nargs == 1)
        return grabarg(p, 0);
    if (check)
        p = checknil(p);
    return makeexpr_un(EK_HAT, tp->basetype, p);
}

static Type *elementtype(Type *tp) {
    return tp && tp->basetype ? tp->basetype : tp;
}

Expr *makeexpr_hat(Expr *p, int check) {
    expr_tracein("makeexpr_hat", p);
    Type *tp = p->val.type;
    if (isfiletype(tp, -1))
        return expr_traced("makeexpr_hat", filebuffer(p));
    if (Expr *ix = hatofsum(p))
        return expr_traced("makeexpr_hat", ix);
    if (ispointer(tp) && tp->basetype)
        return expr_traced("makeexpr_hat", hatofpointer(p, check));
    if (isarraylike(tp)) {
        if (starindex)
            return expr_traced("makeexpr_hat", makeexpr_un(EK_HAT, elementtype(tp), p));
        return expr_traced("makeexpr_hat",
                           makeexpr_bin(EK_INDEX, elementtype(tp), p, makeexpr_long(0)));
    }
    warning("bad pointer dereference [165]");
    return p;
}

// ---------------------------------------------------------------------------
// Address
// ---------------------------------------------------------------------------

static Expr *addrofindex(Expr *e) {
    Type *ptr = makepointertype(e->val.type);
    Expr *a = e->args[0], *i = e->args[1];
    free(e);
    Expr *sum = makeexpr_plus(makeexpr_addr(a), i);
    sum->val.type = ptr;
    return sum;
}

static Expr *addroflitcast(Expr *e) {
    Expr *tn = e->args[0];
    Type *ptr = makepointertype(e->val.type);
    Expr *newtn;
    if (tn->kind == EK_NAME && tn->val.s) {
        if (strchr(tn->val.s, '(') || strchr(tn->val.s, '['))
            note("Constructing pointer type by adding '*' may be incorrect [322]");
        newtn = makeexpr_name(format_s("%s*", tn->val.s), ptr);
    } else {
        newtn = makeexpr_type(ptr);
    }
    freeexpr(tn);
    e->args[0] = newtn;
    e->args[1] = makeexpr_addr(e->args[1]);
    e->val.type = ptr;
    return e;
}

static Expr *addrofarray(Expr *e) {
    Type *tp = e->val.type;
    if (tp->kind == TK_ARRAY && tp->smin) {
        Type *elem = elementtype(tp);
        Expr *first = makeexpr_bin(EK_INDEX, elem, e, copyexpr(tp->smin));
        return makeexpr_un(EK_ADDR, makepointertype(elem), first);
    }
    e->val.type = makepointertype(tp);
    return e;
}

// Taking the address of a value parameter that calls without prototypes
// widen: the parameter must then live in a variable of its declared type.
static void checkpromotedparam(Expr *e) {
    Meaning *mp = e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    if (!mp || mp->kind != MK_PARAM || !fixpromotedargs || !mp->type)
        return;
    if (promote_type(mp->type) == mp->type)
        return;
    note(format_s("Taking & of possibly promoted param %s [324]", meaningname(mp)));
    if (fixpromotedargs == 1) {
        mp->invarstruct = 1;
        if (mp->ctx)
            mp->ctx->invarstruct = 1;
    }
}

static Expr *addrof(Expr *e) {
    Type *tp = e->val.type;
    if (e->kind == EK_CONST && tp && tp->kind == TK_STRING)
        return e;
    if (e->kind == EK_INDEX && !isarraylike(tp) &&
        (addindex == 1 || (addindex && checkconst(e->args[1], 0))))
        return addrofindex(e);
    if ((e->kind == EK_CAST || e->kind == EK_ACTCAST) && e->nargs == 1) {
        Type *ptr = makepointertype(tp);
        ExprKind kind = e->kind;   // grabarg frees e
        Expr *inner = makeexpr_addr(grabarg(e, 0));
        return kind == EK_CAST ? makeexpr_cast(inner, ptr) : makeexpr_actcast(inner, ptr);
    }
    if (e->kind == EK_LITCAST && e->nargs == 2)
        return addroflitcast(e);
    if (isarraylike(tp))
        return addrofarray(e);
    if (e->kind == EK_HAT && e->nargs == 1)
        return grabarg(e, 0);
    checkpromotedparam(e);
    return makeexpr_un(EK_ADDR, makepointertype(tp ? tp : tp_void), e);
}

Expr *makeexpr_addr(Expr *e) {
    expr_tracein("makeexpr_addr", e);
    return expr_traced("makeexpr_addr", addrof(un_sign_extend(e)));
}

Expr *makeexpr_addrstr(Expr *e) {
    if (ispointer(e->val.type))
        return e;
    return makeexpr_addr(e);
}

static bool isstdfile(const Expr *e) {
    Meaning *mp = e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && (mp == mp_input || mp == mp_output || mp == mp_stderr);
}

static bool isbitfield(const Expr *e) {
    if (e->kind == EK_DOT) {
        Meaning *f = val_meaning(e->val);
        return f && f->kind == MK_FIELD && f->val.i != 0;
    }
    return e->kind == EK_BICALL && e->val.s && !strcmp(e->val.s, getbitsname);
}

Expr *makeexpr_addrf(Expr *e) {
    if (isstdfile(e) && !addrstdfiles) {
        note(format_s("Taking address of %s; consider setting VarFiles = 0 [144]",
                      meaningname(val_meaning(e->val))));
        Meaning *tmp = makestmttempvar(tp_text, name_TEMP);
        Expr *set = makeexpr_assign(makeexpr_var(tmp), e);
        return makeexpr_comma(set, makeexpr_addr(makeexpr_var(tmp)));
    }
    if (isbitfield(e))
        warning("Can't take the address of a bit-field [166]");
    return makeexpr_addr(e);
}

// ---------------------------------------------------------------------------
// Indexing and fields
// ---------------------------------------------------------------------------

static bool isindexable(const Type *tp) {
    return tp && (tp->kind == TK_ARRAY || tp->kind == TK_STRING || tp->kind == TK_SMALLARRAY);
}

// An index converted to the array's index type; a value of the same
// ordinal type keeps its own type, and so does an integer indexing an
// array whose index type is an integer subrange: a cast to the subrange's
// narrow C type would only wrap an index that is out of range.
static Expr *indexcast(Expr *i, Type *ixtype) {
    Type *from = i->val.type ? ord_type(i->val.type) : nullptr;
    Type *to = ord_type(ixtype);
    if (from && (from == to || (from->kind == TK_INTEGER && to && to->kind == TK_INTEGER)))
        return i;
    return makeexpr_cast(i, ixtype);
}

// A character index of an array that reaches past 127: where C's char may
// be signed, a character above 127 would index below the array, so it is
// read as the number it stands for (char_value); null where that is the
// index itself.
static Expr *highcharindex(Expr *i, Type *ixtype) {
    Type *ot = ord_type(ixtype);
    long lo, hi;
    if (!ot || ot->kind != TK_CHAR || !ord_range(ixtype, &lo, &hi) || hi <= 127)
        return nullptr;
    Expr *v = char_value(i);
    return v != i ? v : nullptr;
}

Expr *makeexpr_index(Expr *a, Expr *i, Expr *lo) {
    expr_tracein("makeexpr_index", a);
    Type *tp = a->val.type;
    Type *ixtype = isindexable(tp) && tp->indextype ? tp->indextype : tp_integer;
    i = indexcast(i, ixtype);
    Expr *ix = i;
    if (Expr *v = highcharindex(i, ixtype)) {
        ix = v;
        if (lo && lo->kind == EK_CONST) {
            ix = makeexpr_minus(ix, makeexpr_long(lo->val.i & 255));
            freeexpr(lo);
        } else if (lo) {
            ix = makeexpr_minus(ix, makeexpr_cast(lo, tp_uchar));
        }
    } else if (lo) {
        ix = makeexpr_minus(i, indexcast(lo, ixtype));
    }
    Type *elem = elementtype(tp);
    if (checkconst(ix, 0) && starindex == 1) {
        freeexpr(ix);
        return expr_traced("makeexpr_index", makeexpr_un(EK_HAT, elem, a));
    }
    return expr_traced("makeexpr_index", makeexpr_bin(EK_INDEX, elem, a, ix));
}

static bool iscall(const Expr *e) {
    return e->kind == EK_FUNCTION || e->kind == EK_BICALL || e->kind == EK_SPCALL;
}

// Every macro-argument placeholder of a field macro becomes a copy of r.
static Expr *substitutemacarg(Expr *e, Expr *r) {
    if (!e)
        return e;
    if (e->kind == EK_MACARG) {
        freeexpr(e);
        return copyexpr(r);
    }
    for (int i = 0; i < e->nargs; i++)
        e->args[i] = substitutemacarg(e->args[i], r);
    return e;
}

static Expr *signextendfield(Expr *dot, Meaning *field, Type *declared) {
    if (*signextname) {
        Expr *call = makeexpr_bicall_2(signextname, declared, dot, makeexpr_long(field->val.i));
        return call;
    }
    note(format_s("Unable to sign-extend field %s [149]", meaningname(field)));
    return dot;
}

static bool issignedrange(Type *tp) {
    long lo, hi;
    return tp && ord_range(tp, &lo, &hi) && lo < 0;
}

static Expr *plainfield(Expr *r, Meaning *field) {
    Type *declared = field->val.type ? field->val.type : field->type;
    Expr *dot = makeexpr_un(EK_DOT, field->type, r);
    dot->val.i = ptr_val(field);
    bool namedenum = declared && declared->kind == TK_ENUM && declared->meaning;
    if (namedenum && field->type && ord_type(field->type)->kind != TK_ENUM && useenum > 0)
        return makeexpr_cast(dot, declared);
    if (field->val.i && (field->type == tp_sint || field->type == tp_abyte) &&
        hassignedchar == 0 && issignedrange(declared))
        dot = signextendfield(dot, field, declared);
    dot->val.type = declared;
    return dot;
}

Expr *makeexpr_dot(Expr *r, Meaning *field) {
    expr_tracein("makeexpr_dot", r);
    Expr *pre = nullptr;
    if (iscall(r) && r->val.type && r->val.type->kind == TK_RECORD && copystructfuncs > 0) {
        Meaning *tmp = makestmttempvar(r->val.type, name_TEMP);
        pre = makeexpr_assign(makeexpr_var(tmp), r);
        r = makeexpr_var(tmp);
    }
    Expr *e;
    if (field->defn) {
        e = substitutemacarg(copyexpr(field->defn), r);
        freeexpr(r);
        e = gentle_cast(e, field->val.type ? field->val.type : field->type);
    } else {
        e = plainfield(r, field);
    }
    return expr_traced("makeexpr_dot", makeexpr_comma(pre, e));
}

// ---------------------------------------------------------------------------
// Sizes
// ---------------------------------------------------------------------------

// A configured C size in bits as bytes; 0 when unset or not whole bytes.
static long bytesof(long bits) {
    long byte = sizeof_char > 0 ? sizeof_char : 8;
    if (bits <= 0 || bits % byte)
        return 0;
    return bits / byte;
}

static bool isbytetype(const Type *tp) {
    return tp == tp_sbyte || tp == tp_ubyte || tp == tp_abyte ||
           (tp && tp->basetype && tp->basetype->kind == TK_CHAR);
}

static bool isshorttype(const Type *tp) {
    return tp == tp_sshort || tp == tp_ushort;
}

static long integersize(const Type *tp, int pascal) {
    if (tp == tp_integer || tp == tp_unsigned)
        return bytesof(sizeof_integer);
    if (tp == tp_int || tp == tp_uint)
        return bytesof(sizeof_int);
    return pascal ? 2 : bytesof(sizeof_short);
}

static long subrangesize(const Type *tp, int pascal) {
    if (isbytetype(tp))
        return 1;
    if (isshorttype(tp))
        return pascal ? 2 : bytesof(sizeof_short);
    if (pascal)
        return tp->basetype == tp_integer || tp->basetype == tp_unsigned ? 4 : 2;
    return bytesof(sizeof_integer);
}

static long realsize(const Type *tp, int pascal) {
    if (tp == tp_longreal) {
        if (pascal)
            return which_lang == LANG_TURBO ? 6 : 8;
        return bytesof(sizeof_double);
    }
    return pascal ? 4 : bytesof(sizeof_float);
}

static long arraybytes(Type *tp, int pascal) {
    long elem = type_sizeof(tp->basetype, pascal);
    long n = arraysize(tp, 1);
    return elem > 0 && n > 0 ? elem * n : 0;
}

long type_sizeof(Type *tp, int pascal) {
    if (!tp)
        return 0;
    switch (tp->kind) {
    case TK_CHAR: case TK_BOOLEAN:
        return 1;
    case TK_INTEGER:
        return integersize(tp, pascal);
    case TK_REAL:
        return realsize(tp, pascal);
    case TK_SUBR:
        return subrangesize(tp, pascal);
    case TK_ENUM:
        return pascal ? (pascalenumsize > 0 ? pascalenumsize : 0) : bytesof(sizeof_enum);
    case TK_POINTER: case TK_CPROCPTR:
        return pascal ? 4 : bytesof(sizeof_pointer);
    case TK_ARRAY:
        return arraybytes(tp, pascal);
    case TK_SMALLSET: case TK_SMALLARRAY:
        return pascal ? 0 : type_sizeof(tp->basetype, 0);
    case TK_NONE: case TK_VOID: case TK_STRING: case TK_RECORD: case TK_SET: case TK_FILE:
    case TK_FUNCTION: case TK_PROCPTR: case TK_SPECIAL: case TK_BIGFILE:
        return 0;
    }
    return 0;
}

// The SPECIALSIZEOF entry of a named type, or null: its key is the type's
// C name, as SIZEOF and NEW look it up.
static const char *specialsize(const Type *tp) {
    if (!tp->meaning || !tp->meaning->name)
        return nullptr;
    const char *text =
        find_special_variant(tp->meaning->name, "SpecialSizeOf", specialsizeofs, 1);
    return text && *text ? text : nullptr;
}

static Expr *sizeoftype(Type *tp) {
    return makeexpr_un(EK_SIZEOF, tp_integer, makeexpr_type(tp));
}

static Expr *arraysizeexpr(Type *tp, int pascal) {
    if (tp->kind != TK_STRING && tp->kind != TK_ARRAY)
        return nullptr;
    if (tp->kind == TK_ARRAY && tp->meaning)
        return nullptr;
    if (Expr *count = conformantcount(tp, 0))
        return makeexpr_times(count, makeexpr_sizeof(makeexpr_type(tp->basetype), pascal));
    if (!pascal && tp->smin && tp->kind == TK_ARRAY)
        return nullptr;
    long n = arraysize(tp, pascal);
    if (n < 0 || !tp->basetype)
        return nullptr;
    return makeexpr_times(makeexpr_long(n), makeexpr_sizeof(makeexpr_type(tp->basetype), pascal));
}

static Expr *bigsetsize(Type *tp) {
    Expr *hi = nullptr;
    if (tp->indextype)
        ord_range_expr(tp->indextype, nullptr, &hi);
    Expr *words = makeexpr_plus(makeexpr_div(copyexpr(hi), makeexpr_setbits()), makeexpr_long(2));
    Expr *word = makeexpr_un(EK_SIZEOF, tp_integer, makeexpr_name("long", tp_integer));
    return makeexpr_times(words, word);
}

static bool isbytesubrange(const Type *tp) {
    return tp->kind == TK_SUBR &&
           (tp == tp_abyte || (tp->basetype && tp->basetype->kind == TK_CHAR));
}

Expr *makeexpr_sizeof(Expr *e, int pascal) {
    expr_tracein("makeexpr_sizeof", e);
    Type *tp = e->val.type ? e->val.type : tp_integer;
    if (const char *text = specialsize(tp)) {
        freeexpr(e);
        return expr_traced("makeexpr_sizeof", pc_expr_str(text));
    }
    if (tp->kind == TK_CHAR || tp->kind == TK_BOOLEAN || isbytesubrange(tp)) {
        freeexpr(e);
        return expr_traced("makeexpr_sizeof", makeexpr_long(1));
    }
    if (Expr *n = arraysizeexpr(tp, pascal)) {
        freeexpr(e);
        return expr_traced("makeexpr_sizeof", n);
    }
    if (tp->kind == TK_SET) {
        freeexpr(e);
        return expr_traced("makeexpr_sizeof", bigsetsize(tp));
    }
    // C text (a type name from a macro body) is measured as written; a
    // name typed as a declared array may be the pointer a parameter
    // arrives in, so its type is measured instead.
    if (e->kind == EK_NAME && !(tp->kind == TK_ARRAY && tp->meaning))
        return expr_traced("makeexpr_sizeof", makeexpr_un(EK_SIZEOF, tp_integer, e));
    bool literal = e->kind == EK_CONST || e->kind == EK_LONGCONST || e->kind == EK_TYPENAME;
    if (!literal && !tp->meaning && !isarraylike(tp))
        return expr_traced("makeexpr_sizeof", makeexpr_un(EK_SIZEOF, tp_integer, e));
    freeexpr(e);
    return expr_traced("makeexpr_sizeof", sizeoftype(tp));
}

// ---------------------------------------------------------------------------
// Lvalues
// ---------------------------------------------------------------------------

static Expr *lvalueroot(Expr *e) {
    while (e && e->nargs > 0 &&
           (e->kind == EK_INDEX || e->kind == EK_DOT || e->kind == EK_COMMA)) {
        e = e->kind == EK_COMMA ? e->args[e->nargs - 1] : e->args[0];
    }
    return e;
}

int expr_is_lvalue(Expr *e) {
    Expr *root = lvalueroot(e);
    if (!root)
        return 0;
    if (root->kind == EK_HAT || root->kind == EK_NAME)
        return 1;
    if (root->kind != EK_VAR)
        return 0;
    Meaning *mp = val_meaning(root->val);
    if (!mp)
        return 0;
    switch (mp->kind) {
    case MK_VAR: case MK_PARAM: case MK_VARPARAM:
        return 1;
    case MK_CONST:
        return mp->type && (mp->type->kind == TK_RECORD || mp->type->kind == TK_ARRAY);
    default:
        return 0;
    }
}

int expr_has_address(Expr *e) {
    if (!expr_is_lvalue(e))
        return 0;
    return !(e->kind == EK_DOT && isbitfield(e));
}

}  // namespace xlt
