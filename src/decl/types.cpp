// The small type constructors the standard context and the type parser
// share, and the predicates for file types.  Types live for the whole run:
// they are carved from blocks that are never given back.

#include "decl/decl.h"
#include "expr/expr.h"
#include "stuff/stuff.h"

namespace xlt {

// Types are carved from blocks chained from `typeblocks`, which keeps
// every Type reachable until the run ends.
constexpr size_t TYPEBLOCK = 128;
struct TypeBlock {
    TypeBlock *next;
    Type types[TYPEBLOCK];
};
static TypeBlock *typeblocks;
static size_t typesused = TYPEBLOCK;   // Types taken from the newest block

Type *maketype(TypeKind kind) {
    if (typesused == TYPEBLOCK) {
        TypeBlock *block = static_cast<TypeBlock *>(xcalloc(1, sizeof(TypeBlock)));
        block->next = typeblocks;
        typeblocks = block;
        typesused = 0;
    }
    Type *tp = &typeblocks->types[typesused++];
    *tp = Type{};
    tp->kind = kind;
    return tp;
}

Type *makesubrangetype(Type *host, Expr *lo, Expr *hi) {
    if (host && host->kind == TK_SUBR)
        host = host->basetype;
    Type *tp = maketype(TK_SUBR);
    tp->basetype = host;
    tp->smin = lo;
    tp->smax = hi;
    return tp;
}

Type *makesettype(Type *elem) {
    long lo, hi;
    bool small = ord_range(elem, &lo, &hi) && hi < setbits && smallsetconst >= 0;
    Type *tp = maketype(small ? TK_SMALLSET : TK_SET);
    tp->basetype = tp_clong;   // the runtime's set word
    tp->indextype = elem;
    return tp;
}

Type *makestringtype(int n) {
    n |= 1;
    if (n >= stringceiling)
        return tp_str255;
    size_t slot = static_cast<size_t>(n - 1) / 2;
    bool cached = n > 0 && slot < stringtypecache.size();
    if (cached && stringtypecache[slot])
        return stringtypecache[slot];
    Type *tp = maketype(TK_STRING);
    tp->basetype = tp_char;
    tp->indextype = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(n));
    if (cached)
        stringtypecache[slot] = tp;
    return tp;
}

Type *makepointertype(Type *target) {
    if (!target->pointertype) {
        Type *tp = maketype(TK_POINTER);
        tp->basetype = target;
        target->pointertype = tp;
    }
    return target->pointertype;
}

bool isfiletype(Type *tp, int which) {
    if (!tp)
        return false;
    if (tp->kind == TK_POINTER && tp->basetype && tp->basetype->kind == TK_FILE)
        return which != 1;
    return tp->kind == TK_BIGFILE && which != 0;
}

Meaning *isfilevar(Expr *ex) {
    if (!ex)
        return nullptr;
    Meaning *mp = val_meaning(ex->val);
    if (ex->kind == EK_VAR && mp && mp->kind == MK_VAR)
        return mp;
    if (ex->kind == EK_DOT && mp && mp->kind == MK_FIELD)
        return mp;
    return nullptr;
}

Type *filebasetype(Type *tp) {
    if (!tp)
        return nullptr;
    if (tp->kind == TK_BIGFILE)
        return tp->basetype;
    return tp->basetype ? tp->basetype->basetype : nullptr;
}

static bool isbigfile(Expr *ex) {
    return ex && ex->val.type && ex->val.type->kind == TK_BIGFILE;
}

// Consumes ex.
Expr *filebasename(Expr *ex) {
    if (isbigfile(ex))
        return makeexpr_dotq(ex, "f", tp_text);
    return ex;
}

// Reads ex; the result is a new tree.
Expr *filenamepart(Expr *ex) {
    if (isbigfile(ex))
        return makeexpr_dotq(copyexpr(ex), "name", tp_str255);
    Meaning *mp = isfilevar(ex);
    if (!mp || !mp->hasnamevar)
        return nullptr;
    // A file field's name buffer is a field of the same record.
    if (ex->kind == EK_DOT && ex->nargs == 1)
        return makeexpr_dotq(copyexpr(ex->args[0]), format_s(name_FNVAR, mp->name), tp_str255);
    return makeexpr_name(format_s(name_FNVAR, mp->name), tp_str255);
}

bool fileisbuffered(Expr *ex, int force) {
    if (isbigfile(ex))
        return true;
    Meaning *mp = isfilevar(ex);
    if (!mp && ex && ex->kind == EK_HAT && ex->nargs == 1 && ex->args[0]->kind == EK_VAR) {
        // A VAR file parameter, buffered when it receives the companions.
        Meaning *pm = val_meaning(ex->args[0]->val);
        return pm && hasfilecompanions(pm);
    }
    if (!mp && ex && ex->kind == EK_VAR && val_meaning(ex->val))
        return hasownfilebuffer(val_meaning(ex->val));
    return mp && (force || mp->isbuffered);
}

}  // namespace xlt
