// Assignment building: the C that stores a value into every kind of Pascal
// target (scalars, strings, packed-array elements, file buffers, sets,
// arrays, records, procedure pointers), with the temporaries of the value
// removed where it can be built in the target directly, and operators on
// the left side moved to the right.  Also makeexpr_comma.
//
// Copies never let the source and the destination overlap in a routine
// that C leaves undefined for overlap (strcpy, strcat, memcpy, sprintf):
// an overlapping copy is written with memmove.  Where a rewrite would
// evaluate a part with side effects twice, that part goes through a
// temporary first.

#include <cstdlib>
#include <cstring>
#include <string>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

Expr *makeexpr_comma(Expr *a, Expr *b) {
    if (!a || nosideeffects(a, 1)) {
        freeexpr(a);
        return b;
    }
    if (!b)
        return a;
    Type *type = b->val.type;
    Expr *e = commute(a, b, EK_COMMA);
    e->val.type = type;
    return e;
}

// ---------------------------------------------------------------------------
// Small tests and helpers
// ---------------------------------------------------------------------------

static bool isstringtype(const Type *tp) {
    return tp && tp->kind == TK_STRING;
}

static bool isbicall(const Expr *e, const char *name) {
    return e && e->kind == EK_BICALL && e->val.s && name && *name && !strcmp(e->val.s, name);
}

static bool isstringliteral(const Expr *e) {
    return e && (e->kind == EK_CONST) && isstringtype(e->val.type);
}

static void renamecall(Expr *call, const char *name) {
    free(call->val.s);
    call->val.s = stralloc(name);
}

// Evaluates e once: when it has side effects, its value (or, for an
// object with an address, its address) is assigned to a temporary, the
// assignment is appended to *pre, and the temporary stands for e.
static Expr *evaluate_once(Expr *e, Expr **pre) {
    if (nosideeffects(e, 1))
        return e;
    Type *tp = e->val.type ? e->val.type : tp_integer;
    // A string (or a pointer to one) is held as a plain character pointer.
    bool string = isstringtype(tp) || (tp->kind == TK_POINTER && isstringtype(tp->basetype));
    if (string) {
        Meaning *tmp = makestmttempvar(tp_strptr, name_PTR);
        *pre = makeexpr_comma(*pre, makeexpr_assign(makeexpr_var(tmp), makeexpr_addrstr(e)));
        Expr *v = makeexpr_var(tmp);
        return isstringtype(tp) ? makeexpr_hat(v, 0) : v;
    }
    // An array (or set) is held as a pointer to its first element, which
    // is the same C text as the array itself.
    if ((tp->kind == TK_ARRAY || tp->kind == TK_SET) && tp->basetype) {
        Meaning *tmp = makestmttempvar(makepointertype(tp->basetype), name_PTR);
        *pre = makeexpr_comma(*pre, makeexpr_assign(makeexpr_var(tmp), e));
        Expr *v = makeexpr_var(tmp);
        v->val.type = tp;
        return v;
    }
    if (expr_has_address(e)) {
        Meaning *tmp = makestmttempvar(makepointertype(tp), name_PTR);
        *pre = makeexpr_comma(*pre, makeexpr_assign(makeexpr_var(tmp), makeexpr_addr(e)));
        return makeexpr_hat(makeexpr_var(tmp), 0);
    }
    Meaning *tmp = makestmttempvar(tp, name_TEMP);
    *pre = makeexpr_comma(*pre, makeexpr_assign(makeexpr_var(tmp), e));
    return makeexpr_var(tmp);
}

// A library call that builds its string result in a temporary buffer
// passed first and returns that buffer, possibly through a chain of such
// calls (strcat(strcpy(tmp, a), b)).
static bool buildsintemp(Expr *e) {
    while (e->kind == EK_BICALL && e->nargs >= 1 && e->val.type) {
        Type *tp = e->val.type;
        bool stringish = tp->kind == TK_STRING ||
                         (tp->kind == TK_POINTER && tp->basetype &&
                          (tp->basetype->kind == TK_CHAR || tp->basetype->kind == TK_STRING));
        if (!stringish)
            return false;
        e = e->args[0];
        if (e->kind == EK_ADDR && e->nargs == 1)
            e = e->args[0];
        if (istempvar(e))
            return true;
    }
    return false;
}

// The source's storage cannot be the target's: a literal, or a value
// built in a temporary.
static bool isfreshvalue(Expr *e) {
    return isstringliteral(e) || istempvar(e) || totempvar(e) || istempsprintf(e) ||
           buildsintemp(e);
}

// Storing into target may overwrite what source reads while it is copied.
static bool mayoverlap(Expr *target, Expr *source) {
    return !isfreshvalue(source) && exprdepends(source, target);
}

static Expr *plainassign(Expr *target, Expr *source) {
    return makeexpr_bin(EK_ASSIGN, target->val.type, target, source);
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

static bool ischarvalue(const Expr *e) {
    Type *tp = e->val.type;
    if (tp && tp->kind == TK_SUBR)
        tp = tp->basetype;
    return tp && tp->kind == TK_CHAR;
}

static void truncationnote(Expr *target, Expr *source) {
    if (stringtrunclimit < 1 || !isstringtype(target->val.type))
        return;
    Type *st = source->val.type;
    bool stringish = st && (st->kind == TK_STRING || ischarvalue(source) ||
                            (st->kind == TK_POINTER && isstringtype(st->basetype)));
    if (!stringish)
        return;
    int tmax = strmax(target);
    if (tmax <= stringtrunclimit && strmax(source) > tmax)
        note("Possible string truncation in assignment [145]");
}

static Type *stringof(Expr *e) {
    Type *tp = e->val.type;
    return tp && tp->kind == TK_POINTER ? tp->basetype : tp;
}

// A target that is the tail of a string from some offset on (as STRWRITE
// and STRINSERT store): the string, and the C offset in *offset.
static Expr *bumpedstring(Expr *target, Expr **offset) {
    Expr *base = nullptr;
    if (target->kind == EK_PLUS && target->nargs >= 2) {
        base = target->args[0];
        if (base->kind == EK_ADDR && base->nargs == 1)
            base = base->args[0];
        if (!isstringtype(stringof(base)))
            return nullptr;
        Expr *off = copyexpr(target->args[1]);
        for (int i = 2; i < target->nargs; i++)
            off = makeexpr_plus(off, copyexpr(target->args[i]));
        *offset = off;
        return base;
    }
    if (target->kind == EK_ADDR && target->nargs == 1 && target->args[0]->kind == EK_INDEX &&
        target->args[0]->nargs == 2 && isstringtype(target->args[0]->args[0]->val.type)) {
        *offset = copyexpr(target->args[0]->args[1]);
        return target->args[0]->args[0];
    }
    return nullptr;
}

// The tail of a string from a literal offset on has room for the string's
// length less the offset; from an offset known at run time, room only for
// a character or the empty string.
static bool fitsbumped(Expr *base, Expr *offset, Expr *source) {
    Value v;
    bool fixed = isliteralconst(offset, &v) == 2 && v.i >= 0 && !runtimestringmax(base);
    bool small = ischarvalue(source) || (isstringliteral(source) && source->val.i == 0);
    bool fits = small || (fixed && strmax(source) + v.i <= strmax(base));
    freeexpr(offset);
    return fits;
}

// Every value of source fits into the string target, so it may be built
// there directly; otherwise it must be cut to the target's length.
bool stringfits(Expr *target, Expr *source) {
    if (!isstringtype(target->val.type))
        return true;
    Expr *offset;
    if (Expr *base = bumpedstring(target, &offset))
        return fitsbumped(base, offset, source);
    if (runtimestringmax(target))   // its length is known only at run time
        return ischarvalue(source) || (isstringliteral(source) && source->val.i == 0) ||
               (stringof(source) == stringof(target) && stringof(target)->isconformant) ||
               exprsame(source, target, 0);
    return strmax(source) <= strmax(target);
}

// The length a string target can hold: a conformant string's is its
// bound, a VAR string parameter's the length its caller passes.
Expr *targetmax(Expr *target) {
    Expr *offset;
    if (Expr *base = bumpedstring(target, &offset))
        return makeexpr_minus(targetmax(base), offset);
    if (runtimestringmax(target))
        return strmax_func(copyexpr(target));
    return makeexpr_long(strmax(target));
}

// The characters a string target has room for beyond its present text.
static Expr *roomleft(Expr *target) {
    Expr *len = makeexpr_bicall_1("strlen", tp_int, copyexpr(target));
    return makeexpr_minus(targetmax(target), len);
}

// strcat(target, text), or strncat bounded by the room left when the
// result may not fit.
static Expr *appendtext(Expr *target, Expr *text, bool fits) {
    Type *type = target->val.type;
    if (fits)
        return makeexpr_bicall_2("strcat", type, makeexpr_addrstr(target), text);
    Expr *room = roomleft(target);
    return makeexpr_bicall_3("strncat", type, makeexpr_addrstr(target), text, room);
}

// s := s + ...: append instead of rebuilding the string.  Null when the
// source is not such a sprintf.
static Expr *appendtostring(Expr *target, Expr *source) {
    if (!isbicall(source, "sprintf") || source->nargs < 3 || !istempvar(source->args[0]))
        return nullptr;
    Expr *fmt = source->args[1];
    if (!isstringliteral(fmt) || fmt->val.i < 3 || strncmp(fmt->val.s, "%s", 2) ||
        !exprsame(source->args[2], target, 0) || !singlevar(target) || !nosideeffects(target, 1))
        return nullptr;
    bool fits = stringfits(target, source);
    Expr *rest = copyexpr(source);
    freeexpr(rest->args[2]);
    deletearg(&rest, 2);
    Expr *f = rest->args[1];
    memmove(f->val.s, f->val.s + 2, f->val.i - 1);
    f->val.i -= 2;
    if (exproccurs(rest, target)) {
        freeexpr(rest);
        return nullptr;
    }
    Meaning *tmp = istempvar(rest->args[0]);
    freeexpr(source);
    if (rest->nargs == 3 && f->val.i == 2 && !strcmp(f->val.s, "%s")) {
        canceltempvar(tmp);
        return appendtext(target, grabarg(rest, 2), fits);
    }
    if (sprintflength(rest, 0) < 0) {
        // Text that may not fit is built in the temporary and appended
        // as far as it fits.
        if (!fits)
            return appendtext(target, rest, fits);
        canceltempvar(tmp);
        Expr *len = makeexpr_bicall_1("strlen", tp_int, copyexpr(target));
        freeexpr(rest->args[0]);
        rest->args[0] = bumpstring(target, len, 0);
        return rest;
    }
    return appendtext(target, makeexpr_unsprintfify(rest), fits);
}

// s := sprintf(tmp, ...): build the string in s itself.  When s is read
// by exactly one formatted argument that is s itself, the old value is
// saved into the temporary first (sprintf may not read its destination).
static Expr *buildinplace(Expr *target, Expr *source) {
    if (!isbicall(source, "sprintf") || source->nargs < 2 || !istempsprintf(source) ||
        !singlevar(target) || !stringfits(target, source))
        return nullptr;
    int self = -1, selfcount = 0, others = 0;
    for (int i = 2; i < source->nargs; i++) {
        if (exprsame(source->args[i], target, 0)) {
            self = i;
            selfcount++;
        } else if (exproccurs(source->args[i], target)) {
            others++;
        }
    }
    if (others || selfcount > 1)
        return nullptr;
    Meaning *tmp = istempvar(source->args[0]);
    if (selfcount == 1) {
        freeexpr(source->args[self]);
        source->args[self] =
            makeexpr_bicall_2("strcpy", tp_str255, makeexpr_var(tmp), copyexpr(target));
    } else {
        canceltempvar(tmp);
    }
    freeexpr(source->args[0]);
    source->args[0] = makeexpr_addrstr(target);
    source->val.type = source->args[0]->val.type;
    return source;
}

// The innermost call of a chain of buffer-returning routines, each taking
// the next as its buffer argument; *alllap tells whether every routine of
// the chain accepts overlapping arguments.
static Expr *bufferchain(Expr *source, bool *alllap) {
    Expr *c = source;
    *alllap = strlapfunc(c);
    while (c->nargs > 0 && structuredfunc(c->args[0])) {
        c = c->args[0];
        *alllap = *alllap && strlapfunc(c);
    }
    return c;
}

static Expr *intobuffer(Expr *target, Expr *source) {
    if (!structuredfunc(source) || !singlevar(target) || !stringfits(target, source))
        return nullptr;
    bool alllap;
    Expr *c = bufferchain(source, &alllap);
    if (c->nargs < 1)
        return nullptr;
    Expr *buf = c->args[0];
    Expr *var = buf->kind == EK_ADDR && buf->nargs == 1 ? buf->args[0] : buf;
    Meaning *tmp = istempvar(var);
    if (!tmp || (exproccurs(source, target) && !alllap))
        return nullptr;
    canceltempvar(tmp);
    freeexpr(c->args[0]);
    c->args[0] = makeexpr_addrstr(target);
    return source;
}

// A copy cut to the target's length: the runtime's substring routine,
// which also allows the two strings to overlap.
static Expr *truncatedcopy(Expr *target, Expr *source) {
    Type *type = target->val.type;
    Expr *max = targetmax(target);
    if (*strsubname)
        return makeexpr_bicall_4(strsubname, type, makeexpr_addrstr(target),
                                 makeexpr_addrstr(source), makeexpr_long(1), max);
    return cleansprintf(makeexpr_bicall_4("sprintf", type, makeexpr_addrstr(target),
                                          makeexpr_string("%.*s"), max,
                                          makeexpr_addrstr(source)));
}

// strcpy(target, source); memmove when the two may overlap; a cut copy
// when the source may be longer than the target can hold.
static Expr *copystring(Expr *target, Expr *source) {
    Type *type = target->val.type;
    if (ischarvalue(source))
        return makeexpr_bicall_3("sprintf", type, makeexpr_addrstr(target), makeexpr_string("%c"),
                                 source);
    if (!stringfits(target, source))
        return truncatedcopy(target, source);
    if (!mayoverlap(target, source))
        return makeexpr_bicall_2("strcpy", type, makeexpr_addrstr(target),
                                 makeexpr_addrstr(source));
    Expr *pre = nullptr;
    Expr *src = evaluate_once(makeexpr_addrstr(source), &pre);
    Expr *len = makeexpr_plus(makeexpr_bicall_1("strlen", tp_int, copyexpr(src)),
                              makeexpr_long(1));
    Expr *move = makeexpr_bicall_3("memmove", type, makeexpr_addrstr(target), src, len);
    return makeexpr_comma(pre, move);
}

static Expr *assignstring(Expr *target, Expr *source) {
    // A string variable in C ends at its first null character.
    if (isstringliteral(source) && strhasnull(source->val))
        warning("A null character in a string ends the string in C; the rest is lost [338]");
    if (isstringliteral(source) && source->val.i == 0 && !isretvar(target)) {
        freeexpr(source);
        Expr *first = makeexpr_hat(target, 0);
        return plainassign(first, makeexpr_char(0));
    }
    return copystring(target, source);
}

// n, or limit where n may be above it; folded when both are constants.
Expr *atmost(Expr *n, Expr *limit) {
    Value a, b;
    if (isliteralconst(n, &a) == 2 && isliteralconst(limit, &b) == 2) {
        freeexpr(a.i <= b.i ? limit : n);
        return a.i <= b.i ? n : limit;
    }
    return makeexpr_bicall_2("P_imin", tp_integer, makeexpr_arglong(n, 1),
                             makeexpr_arglong(limit, 1));
}

// Is the new length n never above the present length of s?  A constant of
// 0 or less, strlen(s), or strlen(s) minus a constant.
static bool nolonger(Expr *n, Expr *s) {
    Value v;
    if (isliteralconst(n, &v) == 2)
        return v.i <= 0;
    if (n->kind == EK_PLUS && n->nargs == 2 && isliteralconst(n->args[1], &v) == 2 && v.i <= 0)
        n = n->args[0];
    while ((n->kind == EK_CAST || n->kind == EK_ACTCAST) && n->nargs == 1 &&
           isintordinal(n->val.type))
        n = n->args[0];
    return isbicall(n, "strlen") && n->nargs == 1 && exprsame(n->args[0], s, 0);
}

// strlen(s) := n, the length byte of a string (SETSTRLEN, or Turbo's
// s[0] := chr(n)).  A length that cannot grow moves the end mark; one that
// may grow goes through P_strsetlen, which keeps it within what s holds
// and makes the characters gained blanks: moving the end mark alone would
// leave the old one in place and the length unchanged.
static Expr *assignlength(Expr *target, Expr *source) {
    Expr *s = grabarg(target, 0);
    if (source->kind == EK_CAST && source->nargs == 1 && source->val.type &&
        source->val.type->kind == TK_INTEGER)
        source = grabarg(source, 0);
    if (!isconstantexpr(source))
        note("Modification of string length may translate incorrectly [146]");
    Expr *n = makeexpr_ord(source);
    if (!nolonger(n, s)) {
        // The room and the type first: taking s's address uses s up.
        Type *type = s->val.type;
        Expr *room = makeexpr_arglong(targetmax(s), 1);
        return makeexpr_bicall_3("P_strsetlen", type, makeexpr_addrstr(s),
                                 makeexpr_arglong(n, 1), room);
    }
    // strlen(s) - c may be below 0.
    if (isconstantexpr(n)) {
        freeexpr(n);
        n = makeexpr_long(0);
    } else if (n->kind == EK_PLUS) {
        n = makeexpr_bicall_2("P_imax", tp_integer, makeexpr_arglong(n, 1), makeexpr_long(0));
    }
    return plainassign(makeexpr_index(s, n, nullptr), makeexpr_char(0));
}

// ---------------------------------------------------------------------------
// Procedure pointers
// ---------------------------------------------------------------------------

// A procedure-pointer value built in a temporary from a routine name:
// (tmp.proc = name, tmp.link = frame, tmp) or, for a C function pointer,
// (tmp = name, tmp).  Gives the temporary and the parts.
struct ProcTemp {
    Meaning *tmp = nullptr;
    Expr *name = nullptr;    // the routine (in the tree)
    Expr *frame = nullptr;   // its frame, null for a C function pointer
};

static bool isfieldof(const Expr *e, const char *field, Meaning *tmp) {
    return e->kind == EK_DOT && e->val.s && !strcmp(e->val.s, field) && e->nargs == 1 &&
           istempvar(e->args[0]) == tmp;
}

static ProcTemp tempprocptr(Expr *e) {
    ProcTemp pt;
    if (!e || e->kind != EK_COMMA || e->nargs < 2)
        return pt;
    Meaning *tmp = istempvar(e->args[e->nargs - 1]);
    if (!tmp)
        return pt;
    Expr *a0 = e->args[0];
    if (e->nargs == 2 && a0->kind == EK_ASSIGN && istempvar(a0->args[0]) == tmp) {
        pt.tmp = tmp;
        pt.name = a0->args[1];
        return pt;
    }
    if (e->nargs != 3)
        return pt;
    Expr *a1 = e->args[1];
    if (a0->kind == EK_ASSIGN && a1->kind == EK_ASSIGN && isfieldof(a0->args[0], "proc", tmp) &&
        isfieldof(a1->args[0], "link", tmp)) {
        pt.tmp = tmp;
        pt.name = a0->args[1];
        pt.frame = a1->args[1];
    }
    return pt;
}

static Expr *procfields(Expr *target, Expr *proc, Expr *link) {
    Expr *pre = nullptr;
    target = evaluate_once(target, &pre);
    Expr *p = plainassign(makeexpr_dotq(copyexpr(target), "proc", tp_anyptr), proc);
    Expr *l = plainassign(makeexpr_dotq(target, "link", tp_anyptr), link);
    return makeexpr_comma(pre, makeexpr_comma(p, l));
}

// Detaches the routine name (and frame) from a procedure-pointer temporary
// and frees the rest.
static void takeprocparts(Expr *source, ProcTemp &pt, Expr **name, Expr **frame) {
    Expr *a0 = source->args[0];
    *name = a0->args[1];
    a0->args[1] = nullptr;
    *frame = nullptr;
    if (pt.frame) {
        Expr *a1 = source->args[1];
        *frame = a1->args[1];
        a1->args[1] = nullptr;
    }
    canceltempvar(pt.tmp);
    freeexpr(source);
}

static Expr *assignprocptr(Expr *target, Expr *source) {
    ProcTemp pt = tempprocptr(source);
    if (pt.tmp && nosideeffects(target, 1)) {
        Expr *name, *frame;
        takeprocparts(source, pt, &name, &frame);
        return procfields(target, name, frame ? frame : makeexpr_nil());
    }
    Type *st = source->val.type;
    if ((st && st->kind == TK_CPROCPTR) || checkconst(source, 0))
        return procfields(target, source, makeexpr_nil());
    return nullptr;
}

// A C function pointer target: the routine name alone, or the proc field
// of a Pascal procedure pointer.  Gives the source to store.
static Expr *cprocsource(Expr *target, Expr *source) {
    ProcTemp pt = tempprocptr(source);
    if (pt.tmp && nosideeffects(target, 1)) {
        Expr *name, *frame;
        takeprocparts(source, pt, &name, &frame);
        freeexpr(frame);
        return name;
    }
    if (source->val.type && source->val.type->kind == TK_PROCPTR)
        return makeexpr_dotq(source, "proc", tp_anyptr);
    return source;
}

// ---------------------------------------------------------------------------
// Block copies and sets
// ---------------------------------------------------------------------------

static bool needsblockcopy(Expr *target, Expr *source) {
    Type *tt = target->val.type;
    if (!tt)
        return false;
    switch (tt->kind) {
    case TK_ARRAY:
        return true;
    case TK_PROCPTR:
        return copystructs < 1;
    case TK_RECORD:
        return copystructs < 1 || source->val.type != tt;
    default:
        return false;
    }
}

static Expr *sizearg(Expr *n) {
    return size_t_long ? makeexpr_arglong(n, 1) : n;
}

static Expr *memcopy(Expr *target, Expr *source, Expr *size) {
    const char *fn = mayoverlap(target, source) ? "memmove" : "memcpy";
    return makeexpr_bicall_3(fn, tp_anyptr, makeexpr_addrstr(target), makeexpr_addrstr(source),
                             sizearg(size));
}

static long knownsize(Expr *size) {
    Value v = eval_expr(size);
    long n = v.type && v.type->kind == TK_INTEGER ? v.i : -1;
    free_value(&v);
    return n;
}

// The bytes a size expression of a type stands for, or -1 when the
// translator does not know them.
static long bytesize(Expr *size, Type *tp) {
    long n = knownsize(size);
    if (n < 0 && tp)
        n = type_sizeof(tp, 0);
    return n > 0 ? n : -1;
}

static bool ischararray(const Type *tp) {
    return tp && tp->kind == TK_ARRAY && tp->basetype &&
           (tp->basetype->kind == TK_CHAR ||
            (tp->basetype->kind == TK_SUBR && tp->basetype->basetype &&
             tp->basetype->basetype->kind == TK_CHAR));
}

// A character array receiving a shorter one: copy it and fill the rest of
// the target with spaces.
static Expr *paddedcopy(Expr *target, Expr *source, Expr *tsize, Expr *ssize) {
    Expr *pre = nullptr;
    target = evaluate_once(target, &pre);
    Expr *copy = memcopy(copyexpr(target), source, copyexpr(ssize));
    Expr *rest = makeexpr_minus(tsize, copyexpr(ssize));
    Expr *end = makeexpr_plus(makeexpr_addrstr(target), ssize);
    Expr *fill = makeexpr_bicall_3("memset", tp_anyptr, end, makeexpr_char(' '), sizearg(rest));
    return makeexpr_comma(pre, makeexpr_comma(copy, fill));
}

static Expr *blockcopy(Expr *target, Expr *source) {
    Type *tt = target->val.type, *st = source->val.type;
    Expr *tsize = makeexpr_sizeof(copyexpr(target), 0);
    // A string literal's size is its length, not that of its string type.
    Expr *ssize = isstringliteral(source) ? makeexpr_long(source->val.i)
                                          : makeexpr_sizeof(copyexpr(source), 0);
    if (isstringliteral(source) && knownsize(tsize) == source->val.i) {
        freeexpr(ssize);
        return memcopy(target, source, tsize);
    }
    if (exprsame(tsize, ssize, 1) || (tt == st && !isstringliteral(source))) {
        freeexpr(ssize);
        return memcopy(target, source, tsize);
    }
    bool arraysource = st && (st->kind == TK_ARRAY || st->kind == TK_STRING);
    if (tt->kind == TK_ARRAY && ischararray(tt) && arraysource) {
        long tn = knownsize(tsize), sn = knownsize(ssize);
        bool bigger = tn >= 0 && sn >= 0 && sn >= tn;
        if (!bigger && !(tn >= 0 && sn < 0))
            return paddedcopy(target, source, tsize, ssize);
    }
    warning("Incompatible types or sizes [167]");
    // Never more bytes than either side has: a smaller source is copied
    // whole and the rest of the target left as it was.
    long tn = bytesize(tsize, tt), sn = isstringliteral(source) ? source->val.i : bytesize(ssize, st);
    if (tn >= 0 && sn >= 0) {
        freeexpr(sn < tn ? tsize : ssize);
        return memcopy(target, source, sn < tn ? ssize : tsize);
    }
    Expr *less = makeexpr_rel(EK_LT, copyexpr(ssize), copyexpr(tsize));
    return memcopy(target, source, makeexpr_cond(less, ssize, tsize));
}

static Expr *setcopy(Expr *target, Expr *source) {
    return makeexpr_bicall_2(setcopyname, target->val.type, makeexpr_addrstr(target),
                             makeexpr_addrstr(source));
}

// ---------------------------------------------------------------------------
// Packed-array elements and file buffers
// ---------------------------------------------------------------------------

// The node that is really stored into: through casts and the value of a
// comma expression.
static Expr **innertarget(Expr **tp) {
    Expr *e = *tp;
    while (e && e->nargs > 0 &&
           (e->kind == EK_CAST || e->kind == EK_ACTCAST || e->kind == EK_COMMA)) {
        tp = &e->args[e->kind == EK_COMMA ? e->nargs - 1 : 0];
        e = *tp;
    }
    return tp;
}

static bool islowbitsset(Expr *v, int width) {
    Value val;
    if (isliteralconst(v, &val) != 2 || !val.type || width <= 0 || width > 31)
        return false;
    long mask = (1L << width) - 1;
    return (val.i & mask) == mask;
}

// The routine names start with "*": the array and the index are read more
// than once, so they must be cheap and free of side effects.
static Expr *settlebitsargs(Expr *call) {
    Expr *pre = nullptr;
    Expr *a = call->args[0];
    if (a->val.type && a->val.type->kind == TK_ARRAY)
        a = makeexpr_addr(a);
    call->args[0] = evaluate_once(a, &pre);
    call->args[1] = evaluate_once(call->args[1], &pre);
    return pre;
}

static Expr *valuetemp(Expr *v, Expr **pre) {
    Meaning *tmp = makestmttempvar(v->val.type ? v->val.type : tp_integer, name_TEMP);
    *pre = makeexpr_comma(*pre, makeexpr_assign(makeexpr_var(tmp), v));
    return makeexpr_var(tmp);
}

// The store that replaces the read `call` of a packed-array element.
static Expr *packedstore(Expr *call, Expr *v) {
    call->val.type = tp_void;
    Expr *pre = settlebitsargs(call);
    Value esc;
    int width = isliteralconst(call->args[2], &esc) == 2 && esc.i >= 0 && esc.i < 5
                    ? 1 << esc.i : 0;
    if (checkconst(v, 0) && *clrbitsname) {
        freeexpr(v);
        renamecall(call, clrbitsname);
        return makeexpr_comma(pre, call);
    }
    if (islowbitsset(v, width) && *putbitsname) {
        renamecall(call, putbitsname);
        insertarg(&call, 2, makeexpr_arglong(makeexpr_ord(v), 0));
        return makeexpr_comma(pre, call);
    }
    // The element is cleared before the value is stored (by the combined
    // routine too): a value that reads the same array is taken first.
    if (!nodependencies(v, 0) || exprdepends(v, call->args[0]))
        v = valuetemp(v, &pre);
    if (*storebitsname) {
        renamecall(call, storebitsname);
        insertarg(&call, 2, v);
        return makeexpr_comma(pre, call);
    }
    Expr *clr = copyexpr(call);
    renamecall(clr, clrbitsname);
    renamecall(call, putbitsname);
    insertarg(&call, 2, v);
    return makeexpr_comma(pre, makeexpr_comma(clr, call));
}

static Expr *fbufstore(Expr *call, Expr *v) {
    Type *comp = call->val.type;
    call->val.type = tp_void;
    bool ischar = isbicall(call, chargetfbufname), isarray = isbicall(call, arraygetfbufname);
    if (isbicall(call, getfbufname)) {
        renamecall(call, putfbufname);
        insertarg(&call, 2, v);
    } else if ((ischar && *charputfbufname) || (isarray && *arrayputfbufname)) {
        renamecall(call, ischar ? charputfbufname : arrayputfbufname);
        insertarg(&call, 1, v);
    } else {
        renamecall(call, putfbufname);
        if (call->nargs < 2)
            insertarg(&call, 1, makeexpr_type(comp));
        insertarg(&call, 2, v);
    }
    return call;
}

static bool isfbufread(const Expr *e) {
    return isbicall(e, getfbufname) || isbicall(e, chargetfbufname) ||
           isbicall(e, arraygetfbufname);
}

// A store through a packed-array or file-buffer read, in place of the
// read inside the target; null when the target is neither.
static Expr *storethroughcall(Expr *target, Expr *source) {
    Expr **slot = innertarget(&target);
    Expr *inner = *slot;
    if (isbicall(inner, getbitsname) && inner->nargs >= 3) {
        *slot = packedstore(inner, source);
        return target;
    }
    if (isfbufread(inner)) {
        *slot = fbufstore(inner, source);
        return target;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Operators on the left side
// ---------------------------------------------------------------------------

static bool isopcall(const Expr *e) {
    return (e->kind >= EK_EQ && e->kind <= EK_RSH) || e->kind == EK_FUNCTION ||
           e->kind == EK_BICALL;
}

static bool ispointer(const Type *tp) {
    return tp && tp->kind == TK_POINTER;
}

// The assignment as it stands; an operator or a call on the left is
// reported, and written all the same.
static Expr *finalassign(Expr *target, Expr *source) {
    if (isopcall(target))
        warning("Invalid assignment [168]");
    return makeexpr_bin(EK_ASSIGN, target->val.type, target, makeexpr_unlongcast(source));
}

// (T)x := v stores into x.  Null when the cast stays on the left.
static Expr *movecast(Expr *target, Expr *source) {
    bool lit = target->kind == EK_LITCAST;
    if (lit ? target->nargs != 2 : target->nargs != 1)
        return nullptr;
    Expr *inner = target->args[lit ? 1 : 0];
    bool pointers = ispointer(target->val.type) && ispointer(inner->val.type);
    if (ansiC >= 2 && !isopcall(inner) && !pointers)
        return nullptr;
    Type *tp = inner->val.type;
    if (lit) {
        source = makeexpr_bin(EK_LITCAST, tp, makeexpr_type(tp), source);
        freeexpr(target->args[0]);
        free(target);
    } else {
        bool act = target->kind == EK_ACTCAST;
        free(target);
        source = act ? makeexpr_actcast(source, tp) : makeexpr_cast(source, tp);
    }
    return makeexpr_assign(inner, source);
}

// A cast that stays on the left is not an lvalue in C: the object is
// reinterpreted through a pointer instead, when it has an address.
static Expr *reinterpret(Expr *target) {
    Expr *inner = target->args[target->kind == EK_LITCAST ? 1 : 0];
    if (!expr_has_address(inner) || target->kind == EK_LITCAST)
        return target;
    Type *tp = target->val.type;
    inner = grabarg(target, 0);
    return makeexpr_hat(makeexpr_cast(makeexpr_addr(inner), makepointertype(tp)), 0);
}

static Expr *detach(Expr *e, int n) {
    Expr *a = e->args[n];
    e->args[n] = nullptr;
    return a;
}

// Constant terms of a sum on the left are subtracted from the value.
static Expr *movesumterms(Expr *target, Expr *source) {
    bool moved = false;
    for (int i = target->nargs - 1; i >= 0 && target->nargs > 1; i--) {
        if (!isconstantexpr(target->args[i]))
            continue;
        source = makeexpr_minus(source, detach(target, i));
        delsimparg(&target, i);
        moved = true;
        if (target->kind != EK_PLUS)
            break;
    }
    if (!moved)
        return finalassign(target, source);
    return makeexpr_assign(target, source);
}

static bool divisible(Expr *v, Expr *c) {
    Value a, b;
    if (isliteralconst(v, &a) != 2 || isliteralconst(c, &b) != 2)
        return true;
    return b.i != 0 && a.i % b.i == 0;
}

// Constant factors of a product on the left divide the value.
static Expr *moveproductfactors(Expr *target, Expr *source) {
    bool real = target->val.type && target->val.type->kind == TK_REAL;
    bool moved = false;
    for (int i = target->nargs - 1; i >= 0 && target->nargs > 1; i--) {
        Expr *c = target->args[i];
        if (!isconstantexpr(c))
            continue;
        if (!real && !divisible(source, c))
            break;
        c = detach(target, i);
        source = real ? makeexpr_divide(source, c) : makeexpr_div(source, c);
        delsimparg(&target, i);
        moved = true;
        if (target->kind != EK_TIMES)
            break;
    }
    if (!moved || target->kind == EK_TIMES)
        return finalassign(target, source);
    return makeexpr_assign(target, source);
}

// x << c := v stores v >> c; x >> c := v stores v << c.  A literal value is
// shifted at once, and a left shift only moves when no set bit is lost.
static Expr *moveshift(Expr *target, Expr *source) {
    Value c, v;
    if (isliteralconst(target->args[1], &c) != 2 || c.i < 0 || c.i > 31)
        return finalassign(target, source);
    bool left = target->kind == EK_LSH;
    if (isliteralconst(source, &v) == 2 && v.type && v.type->kind == TK_INTEGER) {
        if (left && (v.i & ((1L << c.i) - 1)))
            return finalassign(target, source);
        long n = left ? v.i >> c.i : static_cast<long>(static_cast<unsigned long>(v.i) << c.i);
        freeexpr(source);
        source = makeexpr_long(n);
    } else {
        source = makeexpr_bin(left ? EK_RSH : EK_LSH, source->val.type, source,
                              copyexpr(target->args[1]));
    }
    return makeexpr_assign(grabarg(target, 0), source);
}

static Expr *movedivision(Expr *target, Expr *source) {
    if (!isconstantexpr(target->args[1]))
        return finalassign(target, source);
    Expr *c = detach(target, 1);
    return makeexpr_assign(grabarg(target, 0), makeexpr_times(source, c));
}

// Operators on the left that can be undone on the right; null for others.
static Expr *invertoperator(Expr *target, Expr *source) {
    switch (target->kind) {
    case EK_NEG:
        return makeexpr_assign(grabarg(target, 0), makeexpr_neg(source));
    case EK_NOT:
        return makeexpr_assign(grabarg(target, 0), makeexpr_not(source));
    case EK_BNOT: {
        Type *tp = target->val.type;
        return makeexpr_assign(grabarg(target, 0), makeexpr_un(EK_BNOT, tp, source));
    }
    case EK_PLUS:
        return movesumterms(target, source);
    case EK_TIMES:
        return moveproductfactors(target, source);
    case EK_DIVIDE: case EK_DIV:
        return movedivision(target, source);
    case EK_LSH: case EK_RSH:
        return moveshift(target, source);
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// The assignment
// ---------------------------------------------------------------------------

static Expr *assignbykind(Expr *target, Expr *source) {
    Type *tt = target->val.type;
    TypeKind kind = tt ? tt->kind : TK_NONE;
    if (Expr *e = appendtostring(target, source))
        return e;
    if (Expr *e = buildinplace(target, source))
        return e;
    if (Expr *e = intobuffer(target, source))
        return e;
    if (kind == TK_PROCPTR) {
        if (Expr *e = assignprocptr(target, source))
            return e;
    }
    if (kind == TK_CPROCPTR)
        source = cprocsource(target, source);
    if (kind == TK_STRING)
        return assignstring(target, source);
    if (isbicall(target, "strlen") && target->nargs == 1)
        return assignlength(target, source);
    if (needsblockcopy(target, source))
        return blockcopy(target, source);
    if (kind == TK_SET)
        return setcopy(target, source);
    if (Expr *e = storethroughcall(target, source))
        return e;
    if (target->kind == EK_CAST || target->kind == EK_ACTCAST || target->kind == EK_LITCAST) {
        if (Expr *e = movecast(target, source))
            return e;
        return finalassign(reinterpret(target), source);
    }
    if (Expr *e = invertoperator(target, source))
        return e;
    return finalassign(target, source);
}

Expr *makeexpr_assign(Expr *target, Expr *source) {
    expr_tracein2("makeexpr_assign", target, source);
    truncationnote(target, source);
    target = un_sign_extend(target);
    source = unwiden_for(true_type(target), source);
    source = gentle_cast(source, target->val.type);
    return expr_traced("makeexpr_assign", assignbykind(target, source));
}


// ---------------------------------------------------------------------------
// Assignments written in the program
// ---------------------------------------------------------------------------

enum AssignClass { AC_OTHER, AC_NUMBER, AC_CHAR, AC_POINTER, AC_STRING, AC_BLOCK };

// What a value of the type can be assigned from, roughly: numbers and
// other ordinals, characters, pointers, strings, and records or sets
// (copied as blocks); anything else is left alone.
static AssignClass assignclass(Type *tp) {
    if (tp && tp->kind == TK_SUBR)
        tp = tp->basetype;
    switch (tp ? tp->kind : TK_NONE) {
    case TK_INTEGER:
    case TK_BOOLEAN:
    case TK_REAL:
    case TK_ENUM: return AC_NUMBER;
    case TK_CHAR: return AC_CHAR;
    case TK_POINTER: return AC_POINTER;
    case TK_STRING: return AC_STRING;
    case TK_RECORD:
    case TK_SET:
    case TK_SMALLSET: return AC_BLOCK;
    default: return AC_OTHER;
    }
}

// Pairs of classes no Pascal dialect assigns: [target][source].
static const bool clashes[6][6] = {
    //            other  number char   pointer string block
    /* other */  {false, false, false, false, false, false},
    /* number */ {false, false, false, true, true, true},
    /* char */   {false, false, false, true, false, true},
    /* pointer */{false, true, true, false, true, true},
    /* string */ {false, true, false, true, false, true},
    /* block */  {false, false, false, false, false, false},
};

Expr *makeexpr_userassign(Expr *target, Expr *source) {
    AssignClass tc = assignclass(target->val.type), sc = assignclass(source->val.type);
    if (!clashes[tc][sc])
        return makeexpr_assign(target, source);
    bool ptrnum = (tc == AC_POINTER && sc == AC_NUMBER) || (tc == AC_NUMBER && sc == AC_POINTER);
    if (!ptrnum || modula2 <= 0)   // Modula-2 assigns ADDRESS and CARDINAL
        warning("Incompatible types or sizes [167]");
    // A pointer and a number convert by a cast; other values cannot be
    // stored at all, so only the source is evaluated, for its effects.
    if (ptrnum)
        return makeexpr_assign(target, pointerintcast(source, target->val.type));
    freeexpr(target);
    return makeexpr_un(EK_CAST, tp_void, source);
}

}  // namespace xlt
