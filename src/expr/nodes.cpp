// Expression nodes: the primitive constructors, deep copies, structural
// comparison, freeing, and surgery on argument lists.  A node is one heap
// block holding its header and its argument pointers.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// With DEBUG above 2 the constructors show what they built.
static Expr *traced(const char *fn, Expr *ex) {
    return expr_traced(fn, ex);
}

// A node with room for `room` arguments, `n` of them in use (null).
static Expr *allocexpr(ExprKind kind, int n, int room) {
    // Header and argument pointers share one block, so a single free releases both. Because args
    // points into the node's own block, a node must not be moved by a raw byte copy or realloc.
    Expr *ex = static_cast<Expr *>(xmalloc(sizeof(Expr) + room * sizeof(Expr *)));
    ex->kind = kind;
    ex->nargs = n;
    ex->room = room;
    ex->val = Value{nullptr, 0, nullptr};
    ex->args = reinterpret_cast<Expr **>(ex + 1);
    // Slots from n up to room stay uninitialised; code may read only the first nargs entries.
    for (int i = 0; i < n; i++)
        ex->args[i] = nullptr;
    return ex;
}

Expr *makeexpr(ExprKind kind, int n) { return allocexpr(kind, n, n); }

// The operand is stored, not copied, so the new node becomes its owner. Putting one tree under two
// parents would make freeexpr release it twice; pass a copyexpr result instead.
Expr *makeexpr_un(ExprKind kind, Type *type, Expr *a) {
    Expr *ex = makeexpr(kind, 1);
    ex->val.type = type;
    ex->args[0] = a;
    return traced("makeexpr_un", ex);
}

Expr *makeexpr_bin(ExprKind kind, Type *type, Expr *a, Expr *b) {
    Expr *ex = makeexpr(kind, 2);
    ex->val.type = type;
    ex->args[0] = a;
    ex->args[1] = b;
    return traced("makeexpr_bin", ex);
}

// Integer literals outside the range of the target's int are long
// literals: outside a 16-bit int's where int is smaller than 32 bits, else
// outside a 32-bit int's (a long of 64 bits holds them).
ExprKind literalkind(const Value &val) {
    // With a 16-bit int, 32767 and -32767 stay ordinary while 40000 and also -32768 count as wide.
    // With a 32-bit int, 2147483648 is the first positive wide value. With any int size above 32
    // bits nothing is wide.
    bool wide = sizeof_int < 32 ? val.i < -32767 || val.i > 32767
                                : sizeof_int == 32 && (val.i < INT32_MIN || val.i > INT32_MAX);
    // The kind test keeps characters, reals, strings and pointers as EK_CONST whatever number
    // val.i holds.
    if (val.type && val.type->kind == TK_INTEGER && wide)
        return EK_LONGCONST;
    return EK_CONST;
}

// Does not trace, so that each public constructor built on it reports the new node once, under its
// own name. The node takes val as it stands, including its text pointer, which freeexpr later
// hands to free_value.
static Expr *literal(Value val) {
    Expr *ex = makeexpr(literalkind(val), 0);
    ex->val = val;
    return ex;
}

Expr *makeexpr_val(Value val) {
    return traced("makeexpr_val", literal(val));
}

Expr *makeexpr_char(int c) {
    return traced("makeexpr_char", literal(Value{tp_char, c, nullptr}));
}

Expr *makeexpr_long(long n) {
    return traced("makeexpr_long", literal(Value{tp_integer, n, nullptr}));
}

Expr *makeexpr_real(const char *text) {
    return traced("makeexpr_real", literal(Value{tp_real, 0, stralloc(text)}));
}

// The length is explicit and kept in val.i, so bytes may contain embedded NULs. The extra byte
// terminates the text for C string functions and is not counted: three characters take four bytes
// and give val.i 3.
static Expr *stringliteral(const char *bytes, int len) {
    char *s = static_cast<char *>(xmalloc(len + 1));
    memcpy(s, bytes, len);
    s[len] = 0;
    return literal(Value{tp_str255, len, s});
}

Expr *makeexpr_lstring(const char *bytes, int len) {
    return traced("makeexpr_lstring", stringliteral(bytes, len));
}

Expr *makeexpr_string(const char *text) {
    return traced("makeexpr_string", stringliteral(text, static_cast<int>(strlen(text))));
}

Expr *makeexpr_var(Meaning *mp) {
    Expr *ex = makeexpr(EK_VAR, 0);
    ex->val.type = mp->type;
    // The meaning's address is kept as a number in val.i, and exprsame compares that number, so
    // two variables match only when they are the same Meaning.
    ex->val.i = ptr_val(mp);
    return traced("makeexpr_var", ex);
}

static Expr *namenode(const char *text, Type *type) {
    Expr *ex = makeexpr(EK_NAME, 0);
    ex->val.type = type;
    ex->val.s = stralloc(text);
    return ex;
}

Expr *makeexpr_name(const char *text, Type *type) {
    return traced("makeexpr_name", namenode(text, type));
}

Expr *makeexpr_type(Type *type) {
    Expr *ex = makeexpr(EK_TYPENAME, 0);
    ex->val.type = type;
    return traced("makeexpr_type", ex);
}

Expr *makeexpr_nil() {
    return traced("makeexpr_nil", literal(Value{tp_anyptr, 0, nullptr}));
}

Expr *makeexpr_ctx(Meaning *ctx) {
    Expr *ex = makeexpr(EK_CTX, 0);
    ex->val.type = tp_text;
    ex->val.i = ptr_val(ctx);
    return traced("makeexpr_ctx", ex);
}

// Leaves val.i zero, which is how exprsame knows to compare such a field by its name instead of by
// the number in val.i.
Expr *makeexpr_dotq(Expr *rec, const char *name, Type *type) {
    Expr *ex = makeexpr(EK_DOT, 1);
    ex->val.type = type;
    ex->val.s = stralloc(name);
    ex->args[0] = rec;
    return traced("makeexpr_dotq", ex);
}

Expr *makeexpr_setbits() {
    // A configured name gives a symbolic EK_NAME; an empty one gives the number in setbits as a
    // literal. Callers therefore cannot count on getting a constant node.
    if (*name_SETBITS)
        return traced("makeexpr_setbits", namenode(name_SETBITS, tp_integer));
    return traced("makeexpr_setbits", literal(Value{tp_integer, setbits, nullptr}));
}

// The C name of a built-in call: the I/O-check placeholders are settled
// here, and a missing name is reported and replaced.
static const char *bicallname(const char *fn, const char *name, const char *ioname,
                              const char *ioopt) {
    // ioname carries one more leading tilde than the placeholder callers pass: "~SETIO" equals
    // "~~SETIO" from its second character. The match becomes "~~SETIO" when I/O checking is on and
    // the configured name otherwise. This runs before the emptiness test, so an empty configured
    // name is reported too.
    if (name && ioname && !strcmp(name, ioname + 1))
        name = iocheck_flag ? ioname : ioopt;
    if (!name || !*name) {
        intwarning(fn, "Required name of built-in procedure is missing [157]");
        name = "MissingProc";
    }
    return name;
}

// The name is duplicated because the node frees its text, while callers may pass string constants.
// The argument trees themselves are taken over, not copied.
static Expr *bicall(const char *fn, const char *name, Type *type, int n, Expr *const *args) {
    Expr *ex = makeexpr(EK_BICALL, n);
    ex->val.type = type;
    ex->val.s = stralloc(name);
    for (int i = 0; i < n; i++)
        ex->args[i] = args[i];
    return traced(fn, ex);
}

Expr *makeexpr_bicall_0(const char *name, Type *type) {
    const char *fn = "makeexpr_bicall_0";
    return bicall(fn, bicallname(fn, name, nullptr, nullptr), type, 0, nullptr);
}

Expr *makeexpr_bicall_1(const char *name, Type *type, Expr *a1) {
    const char *fn = "makeexpr_bicall_1";
    Expr *args[] = {a1};
    return bicall(fn, bicallname(fn, name, nullptr, nullptr), type, 1, args);
}

Expr *makeexpr_bicall_2(const char *name, Type *type, Expr *a1, Expr *a2) {
    const char *fn = "makeexpr_bicall_2";
    Expr *args[] = {a1, a2};
    return bicall(fn, bicallname(fn, name, "~~SETIO", name_SETIO), type, 2, args);
}

Expr *makeexpr_bicall_3(const char *name, Type *type, Expr *a1, Expr *a2, Expr *a3) {
    const char *fn = "makeexpr_bicall_3";
    Expr *args[] = {a1, a2, a3};
    return bicall(fn, bicallname(fn, name, nullptr, nullptr), type, 3, args);
}

Expr *makeexpr_bicall_4(const char *name, Type *type, Expr *a1, Expr *a2, Expr *a3, Expr *a4) {
    const char *fn = "makeexpr_bicall_4";
    Expr *args[] = {a1, a2, a3, a4};
    return bicall(fn, bicallname(fn, name, "~~CHKIO", name_CHKIO), type, 4, args);
}

Expr *makeexpr_bicall_5(const char *name, Type *type, Expr *a1, Expr *a2, Expr *a3, Expr *a4,
                        Expr *a5) {
    const char *fn = "makeexpr_bicall_5";
    Expr *args[] = {a1, a2, a3, a4, a5};
    return bicall(fn, bicallname(fn, name, nullptr, nullptr), type, 5, args);
}

// The kinds whose val.s is a text the node owns.
static bool ownsname(ExprKind kind) {
    return kind == EK_DOT || kind == EK_BICALL || kind == EK_NAME;
}

static bool isliteralkind(ExprKind kind) {
    return kind == EK_CONST || kind == EK_LONGCONST;
}

Expr *copyexpr(const Expr *ex) {
    if (!ex)
        return nullptr;
    // The copy gets room for exactly its present arguments, so the first insertarg on it
    // reallocates the node even if the original had spare slots.
    Expr *cp = makeexpr(ex->kind, ex->nargs);
    // This brings over the type and number for every kind. For kinds that own text it also leaves
    // a pointer shared with the original, which the branches below replace with a duplicate; a new
    // text-owning kind must be added to ownsname, or both trees will share one buffer.
    cp->val = ex->val;
    if (ownsname(ex->kind) && ex->val.s)
        cp->val.s = stralloc(ex->val.s);
    else if (isliteralkind(ex->kind))
        cp->val = copyvalue(ex->val);
    for (int i = 0; i < ex->nargs; i++)
        cp->args[i] = copyexpr(ex->args[i]);
    return cp;
}

void freeexpr(Expr *ex) {
    if (!ex)
        return;
    // Children go first because the argument array lies inside the block freed at the end. Types
    // and meanings the node refers to are not owned and are left alone.
    for (int i = 0; i < ex->nargs; i++)
        freeexpr(ex->args[i]);
    if (ownsname(ex->kind))
        free(ex->val.s);
    else if (isliteralkind(ex->kind))
        free_value(&ex->val);
    free(ex);
}

static bool sametype(const Type *a, const Type *b, int mode) {
    if (mode == 2 || a == b)
        return true;
    if (mode == 1)
        return false;
    // Reached only in mode 0. One level of pointer is forgiven in either direction, so a pointer
    // to T matches T, but a pointer to a pointer to T does not.
    return (a && a->kind == TK_POINTER && a->basetype == b) ||
           (b && b->kind == TK_POINTER && b->basetype == a);
}

static bool samename(const char *a, const char *b) {
    return a == b || (a && b && !strcmp(a, b));
}

// Mode 1: identical types; mode 0: a pointer also matches its target
// type; mode 2: the roots' types are ignored and the rest is compared in
// mode 1.
int exprsame(const Expr *a, const Expr *b, int mode) {
    if (!a || !b)
        return a == b;
    if (a->kind != b->kind || a->nargs != b->nargs || !sametype(a->val.type, b->val.type, mode))
        return 0;
    switch (a->kind) {
    case EK_DOT:
        // A nonzero number on either side decides alone, so a field identified by number never
        // matches one known only by name.
        if (a->val.i || b->val.i) {
            if (a->val.i != b->val.i)
                return 0;
        } else if (!samename(a->val.s, b->val.s)) {
            return 0;
        }
        break;
    case EK_CONST:
    case EK_LONGCONST:
        if (!valuesame(a->val, b->val))
            return 0;
        break;
    case EK_VAR:
    case EK_FUNCTION:
    case EK_MACARG:
    case EK_CTX:
        if (a->val.i != b->val.i)
            return 0;
        break;
    case EK_BICALL:
    case EK_NAME:
        if (!samename(a->val.s, b->val.s))
            return 0;
        break;
    default:
        break;
    }
    // The leniency of mode 2 covers the root only; below it, types must be identical.
    int argmode = mode == 2 ? 1 : mode;
    for (int i = a->nargs - 1; i >= 0; i--)
        if (!exprsame(a->args[i], b->args[i], argmode))
            return 0;
    return 1;
}

static bool iscommutative(ExprKind kind) {
    switch (kind) {
    case EK_EQ: case EK_NE: case EK_PLUS: case EK_TIMES: case EK_BAND: case EK_BOR: case EK_BXOR:
        return true;
    default:
        return false;
    }
}

// The comparison that reads the same with its operands swapped, or -1.
static int mirrorkind(ExprKind kind) {
    switch (kind) {
    case EK_LT: return EK_GT;
    case EK_GT: return EK_LT;
    case EK_LE: return EK_GE;
    case EK_GE: return EK_LE;
    default: return -1;
    }
}

// Some assignment of b's arguments to a's makes every pair equivalent.
static bool permutedequiv(const Expr *a, const Expr *b) {
    // All orders of three positions. Shorter lists reuse the table by skipping rows that point
    // past the end: for two arguments only the rows starting 0, 1 and 1, 0 survive. The caller
    // must not pass more than three arguments.
    static const int perms[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    int n = a->nargs;
    for (const auto &p : perms) {
        bool ok = true, valid = true;
        for (int i = 0; i < n && ok; i++) {
            valid = valid && p[i] < n;
            // Testing valid first keeps b's argument list from being indexed out of range.
            ok = valid && exprequiv(a->args[i], b->args[p[i]]);
        }
        if (valid && ok)
            return true;
    }
    return false;
}

int exprequiv(const Expr *a, const Expr *b) {
    if (!a || !b)
        return a == b;
    switch (a->kind) {
    case EK_DOT: case EK_CONST: case EK_VAR: case EK_FUNCTION:
    case EK_BICALL: case EK_LONGCONST: case EK_NAME: case EK_CTX:
        // For these kinds mode 0 applies, so a pointer type may match its target type, whereas the
        // operator nodes handled below need identical types.
        return exprsame(a, b, 0);
    default:
        break;
    }
    bool alike = a->nargs == b->nargs && a->val.type == b->val.type;
    // Commutative nodes with more than three arguments skip the permutation search and are
    // compared position by position below, so a reordered long sum is reported as different.
    if (alike && a->kind == b->kind && iscommutative(a->kind) && a->nargs >= 1 && a->nargs <= 3 &&
        permutedequiv(a, b))
        return 1;
    // Matches a < b with b > a: the kinds mirror each other and the operands are compared
    // crosswise.
    if (alike && a->nargs == 2 && b->kind == mirrorkind(a->kind) &&
        exprequiv(a->args[0], b->args[1]) && exprequiv(a->args[1], b->args[0]))
        return 1;
    if (!alike || a->kind != b->kind)
        return 0;
    for (int i = 0; i < a->nargs; i++)
        if (!exprequiv(a->args[i], b->args[i]))
            return 0;
    return 1;
}

// With DEBUG above 2 the surgery functions show their input and result.
static void traceinput(const char *fn, const Expr *ex, int n) {
    if (debug > 2) {
        FILE *f = dumpfile();
        fprintf(f, "%s(", fn);
        dumpexpr_file(f, ex);
        fprintf(f, ", %d)\n", n);
    }
}

static bool argok(const char *fn, const char *msg, const Expr *ex, int n, int limit) {
    // A null tree fails whatever the limit. Callers pass nargs as the limit, or nargs + 1 where
    // appending is allowed.
    if (ex && n >= 0 && n < limit)
        return true;
    intwarning(fn, msg);
    return false;
}

void deletearg(Expr **ex, int n) {
    Expr *old = *ex;
    traceinput("deletearg", old, n);
    if (!argok("deletearg", "argument number out of range [158]", old, n, old ? old->nargs : 0))
        return;
    // In place: the node keeps its room for arguments added later.
    std::copy(old->args + n + 1, old->args + old->nargs, old->args + n);
    // The removed tree is not freed, so the caller must already hold it or it is lost. The vacated
    // last slot keeps a stale pointer, harmless because only the first nargs entries are visited.
    old->nargs--;
    *ex = traced("deletearg", old);
}

void insertarg(Expr **ex, int n, Expr *arg) {
    Expr *old = *ex;
    traceinput("insertarg", old, n);
    // The limit nargs + 1 lets n equal nargs, which appends. On failure arg is still consumed, so
    // the caller must not use it after the call in either case.
    if (!argok("insertarg", "argument number out of range [159]", old, n, old ? old->nargs + 1 : 0)) {
        freeexpr(arg);
        return;
    }
    // A node that is full grows to twice its size, so a long chain of
    // insertions (a sum of many terms) copies each argument only a few times.
    Expr *nx = old;
    if (old->nargs >= old->room) {
        // A full two-argument node gets room for 6, then 14; the added 2 lets a node with no
        // arguments grow as well.
        nx = allocexpr(old->kind, old->nargs, 2 * old->nargs + 2);
        nx->val = old->val;
        std::copy(old->args, old->args + old->nargs, nx->args);
        // Plain free, not freeexpr: the arguments and any owned text now belong to the new node.
        // Other pointers to the old node dangle from here on, which is why callers pass the
        // address of their pointer.
        free(old);
    }
    // Copies from the end because the ranges overlap; going forward would overwrite each argument
    // before it had been moved.
    std::copy_backward(nx->args + n, nx->args + nx->nargs, nx->args + nx->nargs + 1);
    nx->args[n] = arg;
    nx->nargs++;
    *ex = traced("insertarg", nx);
}

// Consumes ex and returns the argument as an independent tree. With a bad index nothing is freed
// and ex itself comes back, so the caller still owns a valid tree.
Expr *grabarg(Expr *ex, int n) {
    traceinput("grabarg", ex, n);
    if (!argok("grabarg", "argument number out of range [160]", ex, n, ex ? ex->nargs : 0))
        return ex;
    Expr *arg = ex->args[n];
    // A throwaway literal takes the slot so that freeing ex does not reach the detached argument.
    ex->args[n] = makeexpr_long(0);
    freeexpr(ex);
    return traced("grabarg", arg);
}

void delsimparg(Expr **ex, int n) {
    traceinput("delsimparg", *ex, n);
    if (!argok("delsimparg", "argument number out of range [161]", *ex, n, *ex ? (*ex)->nargs : 0))
        return;
    deletearg(ex, n);
    // Read again after deletearg, which writes the caller's pointer.
    Expr *e = *ex;
    // Removing b from a + b leaves a sum of one term, which is replaced by a itself. A node left
    // with no arguments stays as it is.
    if ((e->kind == EK_PLUS || e->kind == EK_TIMES || e->kind == EK_COMMA) && e->nargs == 1) {
        *ex = e->args[0];
        // Only the shell is released, since its one argument lives on in *ex and these kinds own
        // no text.
        free(e);
    }
    traced("delsimparg", *ex);
}

}  // namespace xlt
