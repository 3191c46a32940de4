// The type parser: every dialect's type syntax turned into Type records,
// with bracketed attributes, enumerations, subranges, arrays (conformant
// and packed), records with variant parts, sets, files, pointers (forward
// ones kept until the end of the TYPE section), strings and procedure
// types.  The layout decisions it needs are in layout.cpp.

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Attributes that have been read but not yet used. p_attributes appends to the list,
// size_attributes and takeattribute remove the entries they understand, and ignore_attributes
// warns about the rest and empties it. p_type runs these steps before it reads a type, so a caller
// that wants an attribute for itself, as p_fieldgroup does with READONLY and VOLATILE, must take
// it out before calling p_type.
Strlist *attrlist;
// Set when deferredpointer queues a pointer; cleared by resolve_forward_pointers only once the
// ptrbase list is empty, so it stays 1 while unresolved names are still waiting.
int anydeferredptrs;
// Numbers the placeholder functions that p_proctype creates, so that each procedure type has a
// symbol of its own: __PROCPTR1, __PROCPTR2 and so on.
static int procptrcount;

// The type parsers recurse once for each level of a nested type, and the
// declaration writer follows at most this many levels of one declarator.
constexpr int MAXTYPEDEPTH = 100;
// The number of TypeLevel objects now alive.
static int typedepth;

// One object on the stack stands for one level of nesting; the 101st level raises the error. A
// parser that recurses without going through p_type, such as p_arraydecl for a further index,
// needs its own TypeLevel.
TypeLevel::TypeLevel() {
    if (++typedepth > MAXTYPEDEPTH)
        error(format_d("Types nested more than %d levels deep [333]", MAXTYPEDEPTH));
}

TypeLevel::~TypeLevel() { typedepth--; }

// ---------------------------------------------------------------------------
// Attributes and mechanism specifiers
// ---------------------------------------------------------------------------

// Attributes whose arguments are names or addresses, not sizes.
static bool textargattribute(const std::string &name, bool *keeptext) {
    // For these names the text of the first argument is kept with the attribute.
    static const char *const withtext[] = {"CHECK", "OPTIMIZE", "KEY", "COMMON", "PSECT",
                                           "EXTERNAL", "GLOBAL", "WEAK_EXTERNAL", "WEAK_GLOBAL"};
    // For these the arguments are read and then forgotten.
    static const char *const without[] = {"INHERIT", "IDENT", "ENVIRONMENT"};
    for (const char *w : withtext)
        if (name == w)
            return *keeptext = true;
    for (const char *w : without)
        if (name == w) {
            *keeptext = false;
            return true;
        }
    // *keeptext is not written on this path, so the caller has to initialise it.
    return false;
}

// The argument list of one attribute: the ordinal of the first argument,
// or for name-like attributes its text; further arguments are dropped.
static void attributeargs(const std::string &name, intptr_t *value, std::string *text) {
    bool keeptext = false;
    bool textual = textargattribute(name, &keeptext);
    gettok();
    for (bool first = true;; first = false) {
        // The spelling is saved before p_expr reads past the token, because a kept text may belong
        // to an argument that is not an identifier.
        std::string word = curtok == TOK_IDENT ? curtokcase : curtokbuf;
        // Such a name need not be declared in the program, so it must not reach p_expr, which
        // would look it up.
        if (textual && curtok == TOK_IDENT) {   // a name, not a value to look up
            gettok();
            if (first && keeptext)
                *text = word;
            if (curtok != TOK_COMMA)
                break;
            gettok();
            continue;
        }
        // Every other argument is parsed as an expression even when its value is not wanted, so
        // that the scanner ends up at the comma or the closing parenthesis.
        Expr *ex = p_expr(nullptr);
        if (first && textual && keeptext) {
            *text = word;
        } else if (first && !textual) {
            // An argument that is not constant gives -1, the same value as an attribute written
            // without arguments.
            Value v = eval_expr(ex);
            *value = v.type ? ord_value(v) : -1;
            free_value(&v);
        }
        freeexpr(ex);
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    wneedtok(TOK_RPAREN);
}

// attributes = "[" name ["(" args ")"] {"," name ["(" args ")"]} "]"
void p_attributes() {
    // Several bracketed groups may follow one another. In Modula-2 a bracket starts a subrange,
    // which p_keywordtype must still find, so it is left unread there.
    while (curtok == TOK_LBRACK && modula2 <= 0) {
        implementationmodules = 1;
        gettok();
        while (curtok == TOK_IDENT) {
            std::string name = strupper(curtokbuf.c_str());
            // -1 means that no number was given; size_attributes multiplies only by values above
            // 0.
            intptr_t value = -1;
            std::string text;
            gettok();
            if (curtok == TOK_LPAREN)
                attributeargs(name, &value, &text);
            // An attribute carries either a text or a number: KEY with a name is stored as a pair,
            // BYTE(2) as the name BYTE with the value 2.
            if (!text.empty())
                strlist_append_pair(&attrlist, name.c_str(), text.c_str());
            else
                strlist_append(&attrlist, name.c_str())->value = value;
            if (curtok != TOK_COMMA)
                break;
            gettok();
        }
        if (!wneedtok(TOK_RBRACK))
            skippasttoken(TOK_RBRACK);
    }
}

// Takes the first size attribute out of attrlist and returns its size in bits, or -1 when there is
// none. A second size attribute stays in the list, where ignore_attributes will warn about it.
int size_attributes() {
    static const struct {
        const char *name;
        int bits;
    } sizes[] = {{"BIT", 1}, {"BYTE", 8}, {"WORD", 16}, {"LONG", 32}, {"QUAD", 64}, {"OCTA", 128}};
    for (Strlist *sl = attrlist; sl; sl = sl->next) {
        for (const auto &s : sizes) {
            if (strcmp(sl->s, s.name))
                continue;
            int bits = s.bits;
            // BYTE(2) gives 8 * 2 = 16 bits. Without an argument the value is -1 and the unit's
            // own size stands.
            if (sl->value > 0)
                bits *= static_cast<int>(sl->value);
            // The function returns straight after the removal, so the loop never steps on from a
            // deleted entry.
            strlist_delete(&attrlist, sl);
            return bits;
        }
    }
    return -1;
}

// Takes READONLY or VOLATILE out of attrlist; true if it was there.
static bool takeattribute(const char *name) {
    Strlist *sl = strlist_find(attrlist, name);
    if (!sl)
        return false;
    strlist_delete(&attrlist, sl);
    return true;
}

// Empties attrlist whatever it holds; HIDDEN, INHERIT and ENVIRONMENT go without a message, the
// others with a warning that names the owner.
void ignore_attributes(const char *owner) {
    while (attrlist) {
        const char *name = attrlist->s;
        if (strcmp(name, "HIDDEN") && strcmp(name, "INHERIT") && strcmp(name, "ENVIRONMENT"))
            warning(format_ss("%s attribute %s ignored [128]", owner, name));
        // The warning above uses the entry's name, so the entry may go only after it.
        strlist_eat(&attrlist);
    }
}

void p_mech_spec(int isparam) {
    while (curtok == TOK_IDENT && curtokbuf[0] == '%') {
        std::string word = strupper(curtokbuf.c_str());
        if (word == "%REF" && isparam) {
            note("Mechanism specified %REF treated like VAR [107]");
            // The token is rewritten in place and not read past, so the caller finds VAR where
            // %REF stood and parses a variable parameter.
            curtok = TOK_VAR;
            return;
        }
        // An unknown word that starts with a percent sign stays the current token for the caller.
        if (word != "%REF" && word != "%IMMED" && word != "%DESCR" && word != "%STDESCR")
            return;
        note(format_s("Mechanism specifier %s ignored [108]", word.c_str()));
        gettok();
    }
}

// ---------------------------------------------------------------------------
// Comments attached to declarations
// ---------------------------------------------------------------------------

void decl_comments(Meaning *mp) {
    // With this setting no comment is attached to a declaration, and the pending ones stay in
    // curcomments.
    if (spitcomments == 1)
        return;
    // The pending list is handed over to the meaning, and curcomments is cleared so that the next
    // declaration does not get the same comments again.
    if (curcomments) {
        changecomments(curcomments, -1, -1, CMT_PRE, 0);
        strlist_mix(&mp->comments, curcomments);
        curcomments = nullptr;
    }
    // p_fieldgroup may call this twice for one field, after its name and after its type. A
    // trailing comment from the first call is turned into a preceding one before the new trailing
    // comment joins it.
    if (Strlist *cmt = grabcomment(CMT_TRAIL)) {
        changecomments(mp->comments, CMT_TRAIL, -1, CMT_PRE, -1);
        strlist_mix(&mp->comments, cmt);
    }
    // Holding comments counts as a use of the meaning.
    if (mp->comments)
        mp->refcount++;
}

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

Value p_constant(Type *type) {
    Expr *ex = p_expr(type);
    if (type)
        ex = gentle_cast(ex, type);
    Value v{};
    // 2 means that the value is in the expression itself, 1 that the expression names a constant
    // whose meaning holds it. Both are copied because the expression is freed below; anything else
    // is evaluated.
    int lit = isliteralconst(ex, &v);
    if (lit == 2)
        v = copyvalue(ex->val);
    else if (lit == 1)
        v = copyvalue(val_meaning(ex->val)->val);
    else
        v = eval_expr(ex);
    freeexpr(ex);
    // A value without a type is the sign of a failed evaluation. It becomes 0 of the wanted type,
    // so callers can go on after the warning; they own the result and free it with free_value.
    if (!v.type) {
        warning("Expected a constant [127]");
        v.type = type ? type : tp_integer;
        v.i = 0;
        v.s = nullptr;
    }
    return v;
}

// An integer-valued constant (consumed), or `def` when it is not one.
static long constantint(Expr *ex, long def) {
    // The expression is freed in either case, so a caller that still needs it passes a copy.
    long n;
    bool ok = constvalue(ex, &n);
    freeexpr(ex);
    return ok ? n : def;
}

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

// Writes "#define NAME ord" aligned to the CONSTINDENT column.
static void define_enumconst(Meaning *mp) {
    output(format_s("#define %s", mp->name));
    out_spaces(constindent, 0, 0, 0);
    output(format_d("%d\n", static_cast<int>(mp->val.i)));
}

// enumeration = "(" ident {"," ident} ")"
static Type *p_enumeration(Meaning *owner) {
    Type *tp = maketype(TK_ENUM);
    // enum_tname names the owning type while the constants are being added and is null for an
    // anonymous enumeration; the earlier value is put back at the end.
    const char *savedname = enum_tname;
    enum_tname = owner ? owner->name : nullptr;
    Meaning **chainp = &tp->members;
    long count = 0;
    bool wrote = false;
    gettok();
    while (curtok == TOK_IDENT) {
        Meaning *mp = addmeaningas(curtoksym, MK_CONST, MK_VARIANT);
        mp->type = tp;
        mp->val.type = tp;
        // Ordinals follow the order of writing: (A, B, C) gives 0, 1 and 2, and the range set at
        // the end is 0 to 2.
        mp->val.i = count++;
        *chainp = mp;
        chainp = &mp->chain;
        // A constant with an entry in constmacros takes its C expression from there. The
        // expression passes to mp->defn, the entry is removed, and no #define is written for the
        // constant.
        if (Strlist *mac = strlist_find(constmacros, curtoksym->name)) {
            Expr *ex = reinterpret_cast<Expr *>(mac->value);
            strlist_delete(&constmacros, mac);
            mp->defn = ex;
            mp->isliteral = 1;
            if (ex && ex->kind == EK_NAME)
                strchange(&mp->name, ex->val.s);
        } else if (!useenum && blockkind != TOK_IMPORT) {
            // The section break comes before the first #define only; the matching one after the
            // loop depends on the same flag.
            if (!wrote)
                outsection(minorspace);
            wrote = true;
            mp->isdefine = 1;
            define_enumconst(mp);
        }
        gettok();
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    if (wrote)
        outsection(minorspace);
    enum_tname = savedname;
    if (!wneedtok(TOK_RPAREN))
        skippasttoken(TOK_RPAREN);
    tp->smin = makeexpr_long(0);
    tp->smax = makeexpr_long(count - 1);
    return tp;
}

// ---------------------------------------------------------------------------
// Subranges
// ---------------------------------------------------------------------------

// An upper bound between 2^31 and 2^32 - 1, an unsigned 32-bit bound.
static bool isunsignedbound() {
    // This looks at the current token alone, so it must run before the bound is read and sees only
    // a bound that begins with the literal. 2147483647 still fits a signed integer and is not
    // matched.
    return curtok == TOK_INTLIT && curtokint >= 2147483648L && curtokint <= 4294967295L;
}

// Warns about a subrange whose bounds are known and out of order.
static void checkbounds(Type *tp) {
    // Bounds that are not known constants pass without a message, and equal bounds are in order.
    long lo, hi;
    if (ord_range(tp, &lo, &hi) && lo > hi)
        valrange();
}

// The ".." (or ":") and the upper bound of a subrange; `isunsigned` tells
// whether the bound is written as an unsigned 32-bit number.
static Expr *p_upperbound(Type *host, bool *isunsigned) {
    if (curtok == TOK_DOTDOT || curtok == TOK_COLON)
        gettok();
    else
        wexpecttok(TOK_DOTDOT);
    *isunsigned = isunsignedbound();
    // A host type, when there is one, guides the parse of the bound; otherwise any ordinal
    // expression will do.
    return host ? p_expr(host) : p_ord_expr();
}

// A bound that is no ordinal value at all (a procedure named by mistake,
// say) becomes 0: its expression may hold temporaries of the routine being
// declared, which the type outlives.
static Expr *ordinalbound(Expr *e) {
    // An expression without a type is let through as it is. The caller gives up e and owns
    // whatever comes back.
    switch (e->val.type ? e->val.type->kind : TK_NONE) {
    case TK_VOID: case TK_RECORD: case TK_SET: case TK_SMALLSET: case TK_FILE: case TK_BIGFILE:
    case TK_FUNCTION: case TK_PROCPTR: case TK_CPROCPTR:
        warning("A subrange bound must be an ordinal value [336]");
        freeexpr(e);
        return makeexpr_long(0);
    default:
        return e;
    }
}

// subrange = expr (".." | ":") expr
static Type *p_subrange(Expr *lo, Type *host) {
    bool isunsigned;
    lo = ordinalbound(lo);
    Expr *hi = ordinalbound(p_upperbound(host, &isunsigned));
    // The unsigned type replaces the whole subrange, lower bound included: 0..4294967295 and
    // 5..3000000000 both become tp_unsigned, so neither bound expression is used any more.
    if (isunsigned) {
        freeexpr(lo);
        freeexpr(hi);
        return tp_unsigned;
    }
    // Without a host the lower bound decides: 'a'..'z' is a subrange of the type of 'a'.
    if (!host)
        host = ord_type(lo->val.type);
    Type *tp = makesubrangetype(host, lo, hi);
    checkbounds(tp);
    return tp;
}

// Reads "[" lo ".." hi "]" with the bracket as the current token. The host is the type named
// before the bracket, or null, in which case it is worked out from the lower bound.
Type *p_modula_subrange(Type *host) {
    gettok();
    Expr *lo = ordinalbound(host ? p_expr(host) : p_ord_expr());
    if (host)
        lo = gentle_cast(lo, host);
    bool isunsigned;
    Expr *hi = ordinalbound(p_upperbound(host, &isunsigned));
    if (host)
        hi = gentle_cast(hi, host);
    // The bracket is read before the unsigned case returns, so both ways out leave the scanner
    // behind the subrange.
    if (!wneedtok(TOK_RBRACK))
        skippasttoken(TOK_RBRACK);
    if (isunsigned) {
        freeexpr(lo);
        freeexpr(hi);
        return tp_unsigned;
    }
    if (!host) {
        host = ord_type(lo->val.type);
        if (host == tp_integer) {
            // A constant lower bound of 0 or more makes the host unsigned: [0..9] is unsigned,
            // [-1..9] is integer. A bound that is not constant yields the default -1 and so stays
            // integer. A copy is passed because constantint frees its argument and lo is still
            // needed.
            long n = constantint(copyexpr(lo), -1);
            host = n >= 0 ? tp_unsigned : tp_integer;
        }
    }
    Type *tp = makesubrangetype(host, lo, hi);
    checkbounds(tp);
    return tp;
}

// The type a size attribute of d bits makes of an integer type.
static Type *sizedinteger(Type *tp, int d) {
    Expr *lo, *hi;
    ord_range_expr(tp, &lo, &hi);
    // A type whose lower bound is not the constant 0 counts as signed. For d = 16 the range is
    // -32768 to 32767.
    if (!checkconst(lo, 0))
        return makesubrangetype(tp_integer, makeexpr_long(-(1L << (d - 1))),
                                makeexpr_long((1L << (d - 1)) - 1));
    // An unsigned 32-bit size uses the ready-made type; smaller ones get a subrange, so d = 8
    // gives 0 to 255.
    if (d == 32)
        return tp_unsigned;
    return makesubrangetype(tp_unsigned, makeexpr_long(0), makeexpr_long((1L << d) - 1));
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

// The bound of a string, replaced by the ceiling where long strings get it.
static Expr *stringbound(Expr *n, bool warn) {
    // A negative bound would declare an array of negative size.
    if (long v; constvalue(n, &v) && v < 0) {
        // The message takes an int, so the value is first raised to at least -2^31 to survive the
        // cast.
        warning(format_d("String length %d is below 0; 0 is used [371]", static_cast<int>(
                                                                        std::max(v, -1L << 31))));
        freeexpr(n);
        return makeexpr_long(0);
    }
    // Negative constants are gone by now, so a negative result here means that the bound is not a
    // constant; it is then kept as written.
    long len = constantint(copyexpr(n), -1);
    if (len < 0)
        return n;
    if (warn && len >= 256 && len > stringceiling)
        note(format_d("Strings longer than %d may have problems [109]", stringceiling));
    // With a ceiling of 255 the bound is kept. With 1000, a bound of 100 stays, while 255 and 2000
    // both become 1000; with 100, a bound of 150 becomes 100.
    if (stringceiling != 255 && (len > 254 || len > stringceiling)) {
        freeexpr(n);
        return makeexpr_long(stringceiling);
    }
    return n;
}

// The index type runs from 0 to the bound, and the string type takes over the bound expression.
static Type *makestring(Type *elem, Expr *bound) {
    Type *tp = maketype(TK_STRING);
    tp->basetype = elem;
    tp->indextype = makesubrangetype(tp_integer, makeexpr_long(0), bound);
    return tp;
}

// A bracketed (or, for STRING, parenthesised) bound, or the default.
static Expr *p_stringbound() {
    if (curtok != TOK_LBRACK && curtok != TOK_LPAREN)
        return makeexpr_long(stringdefault);
    // The closing token has to match the one that opened the bound, so it is chosen before the
    // opening one is read.
    Token close = curtok == TOK_LBRACK ? TOK_RBRACK : TOK_RPAREN;
    gettok();
    Expr *n = p_expr(tp_integer);
    if (!wneedtok(close))
        skippasttoken(close);
    return n;
}

// varying = VARYING "[" bound "]" OF type
static Type *p_varying() {
    gettok();
    Expr *n = p_stringbound();
    // Without OF the elements are characters.
    Type *elem = tp_char;
    if (curtok == TOK_OF) {
        gettok();
        elem = p_type(nullptr);
    }
    return makestring(elem, stringbound(n, true));
}

// ---------------------------------------------------------------------------
// Pointers
// ---------------------------------------------------------------------------

// A pointer whose target is the type named by the current identifier,
// to be completed at the end of the TYPE section.
static Type *deferredpointer() {
    Type *tp = maketype(TK_POINTER);
    tp->basetype = tp_abyte;
    // smin holds the name as the source spells it, for the warning in resolve_forward_pointers,
    // which then frees it.
    tp->smin = makeexpr_name(curtokcase.empty() ? curtokbuf.c_str() : curtokcase.c_str(), tp_integer);
    // The symbol is stored, not a meaning, because the type may not be declared yet; it is looked
    // up when the list is resolved.
    PtrDesc *pd = new PtrDesc{ptrbase, curtoksym, tp};
    ptrbase = pd;
    anydeferredptrs = 1;
    gettok();
    return tp;
}

// pointer = ("^" | "@" | POINTER TO) type
static Type *p_pointer() {
    if (curtok == TOK_IDENT) {
        Meaning *mp = curtokmeaning;
        bool notyet = !mp || mp->kind != MK_TYPE;
        // With deferallptrs, a type name from an enclosing scope is deferred too, since a later
        // declaration in the current scope may give the name another type. Names from nullctx are
        // used at once.
        bool outside = mp && deferallptrs && mp->ctx != curctx && mp->ctx != nullctx;
        if (notyet || outside)
            return deferredpointer();
    }
    // The name has to be noted before p_type reads past it.
    Meaning *tname = curtok == TOK_IDENT ? curtokmeaning : nullptr;
    Type *target = p_type(nullptr);
    Type *tp = maketype(TK_POINTER);
    tp->basetype = target;
    if (tname)
        tp->members = validatedtype(tname, target);
    // The first pointer type made for a target is remembered there, and later ones do not replace
    // it.
    if (!target->pointertype)
        target->pointertype = tp;
    return tp;
}

// Fills in the targets of the queued pointers. With warn 0, a name that is still not a type stays
// queued for a later call; otherwise every entry is settled or reported, and the list ends up
// empty.
void resolve_forward_pointers(int warn) {
    // pp addresses the link that leads to the current entry, so an entry is unlinked by
    // overwriting *pp, and pp moves on only past entries that are kept.
    PtrDesc **pp = &ptrbase;
    while (*pp) {
        PtrDesc *pd = *pp;
        Meaning *mp = visiblemeaning(pd->sym);
        if (!warn && (!mp || mp->kind != MK_TYPE)) {
            pp = &pd->next;
            continue;
        }
        if (mp && mp->kind == MK_TYPE) {
            // The Type record itself is completed, so whatever already refers to this pointer type
            // sees the real target.
            pd->tp->basetype = mp->type;
            pd->tp->members = mp;
            if (!mp->type->pointertype)
                mp->type->pointertype = pd->tp;
        } else {
            warning(format_s("Unsatisfied forward reference to type %s [138]",
                             pd->tp->smin && pd->tp->smin->val.s ? pd->tp->smin->val.s
                                                                 : pd->sym->name));
        }
        // The warning above may print this name, so it is freed only now.
        freeexpr(pd->tp->smin);
        pd->tp->smin = nullptr;
        *pp = pd->next;
        delete pd;
    }
    if (!ptrbase)
        anydeferredptrs = 0;
}

// ---------------------------------------------------------------------------
// Procedure types
// ---------------------------------------------------------------------------

// proctype = (PROCEDURE | FUNCTION) [parameters] [":" type]
static Type *p_proctype() {
    int isfunc = curtok == TOK_FUNCTION;
    gettok();
    // A procedure type without parameters needs no record of its own under this setting; the
    // shared tp_proc serves.
    if (curtok != TOK_LPAREN && !isfunc && hasstaticlinks == 1)
        return tp_proc;
    // A placeholder function gives the parameters a scope: pushctx makes it current while
    // p_funcdecl declares them, which keeps their names out of the surrounding scope.
    Meaning *ctx = addmeaning(findsymbol(format_d("__PROCPTR%d", ++procptrcount)), MK_FUNCTION);
    ctx->refcount = 0;
    Type *tp = maketype(hasstaticlinks != 0 ? TK_PROCPTR : TK_CPROCPTR);
    pushctx(ctx);
    tp->basetype = p_funcdecl(&isfunc, 1);
    popctx();
    tp->members = ctx;
    // The setting in force is stored with the type, next to the kind that was chosen from it.
    tp->escale = static_cast<int16_t>(hasstaticlinks);
    return tp;
}

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------

// The C array keeps `lo` unused leading elements when that is allowed.
static void skipleading(Type *tp, bool packed) {
    long lo, hi;
    Type *idx = tp->indextype;
    if (packed || idx->kind != TK_SUBR || !ord_range(idx, &lo, &hi))
        return;
    // ARRAY [1..10] with skipindices of at least 1 becomes a C array indexed 0 to 10 whose element
    // 0 is unused, and smin records the 1. A lower bound above skipindices leaves the array as it
    // is.
    if (lo > 0 && lo <= skipindices) {
        tp->smin = makeexpr_long(lo);
        // A new index type is made instead of changing idx, which may be a named type that other
        // declarations share.
        tp->indextype = makesubrangetype(idx->basetype, makeexpr_long(0), copyexpr(idx->smax));
    }
}

// The element type of a packed array decides its storage unit.
static void packarray(Type *tp) {
    Type *elem = tp->basetype;
    long w = 0;
    Type *stype = elem;
    // packedsize gives the width of an element in bits in w and tells by its result whether the
    // element is signed.
    int s = packedsize(nullptr, &stype, &w, 1);
    bool signedok = signedchars == 1 || hassignedchar > 0;
    // The array keeps its ordinary elements when they have no packed width or need more than 8
    // bits, when they are signed and packsigned is off, or when they need 5 to 8 bits, unless they
    // are signed and signed characters are not available.
    if (w == 0 || w > 8 || (s && !packsigned) || (w > 4 && (!s || signedok)))
        return;
    // The width is rounded up to a power of two, whose exponent goes into escale: 3 bits give
    // scale 2 and a width of 4.
    int scale = 0;
    while ((1L << scale) < w)
        scale++;
    w = 1L << scale;
    tp->escale = static_cast<int16_t>(scale);
    tp->issigned = s ? 1 : 0;
    // basetype is about to become the storage unit, so the element type is kept here.
    tp->smax = makeexpr_type(elem);
    long lo, hi;
    int intbits = sizeof_integer > 0 ? sizeof_integer : 32;
    int shortbits = sizeof_short > 0 ? sizeof_short : 16;
    int charbits = sizeof_char > 0 ? sizeof_char : 8;
    // An array that fits into one integer is stored as a single unit instead of a C array. Eight
    // elements of 4 bits take 32 bits and fit a 32-bit integer; nine take 36 and do not.
    if (ord_range(tp->indextype, &lo, &hi) && hi < 100000 && (hi - lo + 1) * w <= intbits) {
        long c = (hi - lo + 1) * w;
        int unitbits;
        tp->kind = TK_SMALLARRAY;
        // The smallest unit that holds all the bits is chosen: with the default sizes 20 bits take
        // an int, 12 a short and 8 a byte. Signed elements use a byte only if signed characters
        // are available, and a short otherwise.
        if (c > shortbits) {
            tp->basetype = s ? tp_integer : tp_unsigned;
            unitbits = intbits;
        } else if (c > charbits) {
            tp->basetype = s ? tp_sshort : tp_ushort;
            unitbits = shortbits;
        } else if (!s) {
            tp->basetype = tp_ubyte;
            unitbits = charbits;
        } else if (signedok) {
            tp->basetype = tp_sbyte;
            unitbits = charbits;
        } else {
            tp->basetype = tp_sshort;
            unitbits = shortbits;
        }
        if (lo > 0 && unitbits - c >= lo) {
            tp->smin = makeexpr_long(lo);
            tp->indextype = makesubrangetype(tp->indextype->basetype, makeexpr_long(0),
                                             copyexpr(tp->indextype->smax));
        }
        return;
    }
    // A longer array stays a C array of units, and the elements share these bytes, or shorts where
    // signed bytes are not available.
    tp->basetype = !s ? tp_ubyte : signedok ? tp_sbyte : tp_sshort;
}

// arraydecl = index {"," index} "]" OF type   (the "[" is already read)
static Type *p_arraydecl(bool packed) {
    Type *tp = maketype(TK_ARRAY);
    tp->indextype = p_type(nullptr);
    skipleading(tp, packed);
    if (curtok == TOK_COMMA) {
        gettok();
        // ARRAY [a, b] OF t is an array of arrays. The recursion does not pass through p_type, so
        // it counts its own level; the innermost call reads the bracket, OF and the element type.
        TypeLevel level;
        tp->basetype = p_arraydecl(packed);
    } else {
        // Modula-2 writes its arrays without brackets, so none is expected there.
        if (modula2 <= 0 && !wneedtok(TOK_RBRACK))
            skiptotoken(TOK_OF);
        if (!wneedtok(TOK_OF))
            skippasttoken(TOK_OF);
        tp->basetype = p_type(nullptr);
    }
    // Packing needs the element type, so it comes after that has been read.
    if (packed)
        packarray(tp);
    return tp;
}

// Gives a name to an anonymous record found inside an array or file type, and declares it, so that
// C code can refer to the struct. Without an owner to name it after, or in an imported module,
// nothing is done.
void makefakestruct(Type *tp, Meaning *owner) {
    if (!owner || blockkind == TOK_IMPORT)
        return;
    while (tp && (tp->kind == TK_ARRAY || tp->kind == TK_SMALLARRAY || tp->kind == TK_FILE))
        tp = tp->basetype;
    // A record that already has a meaning has a name.
    if (!tp || tp->kind != TK_RECORD || tp->meaning)
        return;
    silentalreadydef++;
    // Unless name_FAKESTRUCT supplies another pattern, an array type T gives its record the name
    // T_REC.
    Meaning *mp = addmeaning(findsymbol(format_s(*name_FAKESTRUCT ? name_FAKESTRUCT : "%s_REC", owner->name)), MK_TYPE);
    silentalreadydef--;
    mp->type = tp;
    mp->refcount++;
    // The record must know its name before declaretype writes it.
    tp->meaning = mp;
    tp->structdefined = 0;
    declaretype(mp);
    mp->wasdeclared = 1;
}

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// Pending comments go to the last field of a list that ends at END.
static void attachpending(Meaning *last) {
    // The comments are moved, not copied: curcomments is cleared below so that they are written
    // once.
    if (!last || !curcomments || spitcomments == 1)
        return;
    changecomments(curcomments, -1, -1, CMT_PRE, 0);
    strlist_mix(&last->comments, curcomments);
    curcomments = nullptr;
}

// The type name the next p_type will read, if it starts with one.
static Meaning *typenameahead() {
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE)
        return curtokmeaning;
    return nullptr;
}

// Reads one "a, b: type" group and returns its last field, or null if there was no name. The type
// is parsed once, with the first name as its owner, and its result is shared out to the others;
// eligible is carried from group to group by the caller.
Meaning *p_fieldgroup(Type *rec, Meaning ***flast, bool packed, Meaning *tname,
                             bool *eligible) {
    std::vector<Meaning *> names;
    while (curtok == TOK_IDENT) {
        Meaning *mp = addfield(curtoksym, flast, rec, tname);
        names.push_back(mp);
        gettok();
        decl_comments(mp);
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    if (!wneedtok(TOK_COLON))
        skiptotoken2(TOK_SEMI, TOK_END);
    p_attributes();
    // These two must be taken before p_type runs, which would report them as ignored and drop
    // them.
    bool ro = takeattribute("READONLY"), vol = takeattribute("VOLATILE");
    Meaning *named = typenameahead();
    Type *ft = p_type(names.empty() ? nullptr : names[0]);
    Meaning *first = names.empty() ? nullptr : names[0];
    if (first) {
        first->type = first->val.type = ft;
        // fielddecl works on the first field only; the loop below then copies from it what the
        // others need.
        fielddecl(first, packed, eligible);
    }
    for (Meaning *mp : names) {
        // type is whatever fielddecl left in the first field, while val.type is the type as
        // declared, so the two must not be interchanged.
        mp->type = first->type;
        mp->val.type = ft;
        mp->val.i = first->val.i;
        mp->namedtype = named ? validatedtype(named, ft) : nullptr;
        mp->isreadonly = ro;
        mp->isvolatile = vol;
        if (isfiletype(mp->type, -1)) {
            // The file's companions are named after the record type.
            Meaning *saved = rec->meaning;
            // A record still being parsed may have no meaning yet, so the type's name is lent to
            // it for this one call and taken back afterwards.
            if (!saved)
                rec->meaning = tname;
            setupfilevar(mp);
            rec->meaning = saved;
        }
    }
    // A comment behind the type belongs to the last name of the group.
    if (!names.empty())
        decl_comments(names.back());
    return names.empty() ? nullptr : names.back();
}

// Declared ahead because variant arms contain field lists, which may contain variant parts in
// turn.
static void p_fieldlist(Type *rec, Meaning ***flast, bool packed, Meaning *tname);

// One arm's labels; returns them, and whether ELSE/OTHERWISE ended them.
static std::vector<Meaning *> p_variantlabels(Type *rec, Meaning ***flast, Meaning *tname,
                                              Type *tagtype, bool *iselse) {
    std::vector<Meaning *> labels;
    *iselse = false;
    for (;;) {
        checkkeyword(TOK_OTHERWISE);
        if (curtok == TOK_ELSE || curtok == TOK_OTHERWISE) {
            // A label is a field without a name whose value is the label's ordinal; its ctx is
            // later pointed at the first field of the arm.
            Meaning *v = addfield(nullptr, flast, rec, tname);
            v->val.type = tagtype;
            v->val.i = 999;
            labels.push_back(v);
            // A colon behind ELSE is left for p_variantpart, which accepts the arm with or without
            // one.
            gettok();
            *iselse = true;
            return labels;
        }
        Value lo = p_constant(tagtype), hi = lo;
        if (curtok == TOK_DOTDOT) {
            gettok();
            hi = p_constant(tagtype);
        }
        long count = 0;
        // 3..5 gives three labels with the values 3, 4 and 5, and a range out of order gives none.
        // At most 10000 labels are made for one range.
        for (long i = lo.i; i <= hi.i && count < 10000; i++, count++) {
            Meaning *v = addfield(nullptr, flast, rec, tname);
            v->val.type = lo.type;
            v->val.i = i;
            labels.push_back(v);
        }
        // For a single label hi is a plain copy of lo and shares its string pointer, so freeing
        // both would free that string twice.
        if (hi.s != lo.s)
            free_value(&hi);
        free_value(&lo);
        if (curtok != TOK_COMMA)
            return labels;
        gettok();
    }
}

// Modula-2: the END of the variant part, and fields after it, which go to
// the last arm (C has no fields after a union's members of one struct).
static void m2_fieldsafter(Type *rec, bool packed, Meaning *tname, std::vector<Meaning *> &labels) {
    gettok();
    if (curtok == TOK_SEMI)
        gettok();
    if (curtok != TOK_IDENT)
        return;
    note("Record variants supported only at end of record [106]");
    Meaning *extra = nullptr, **tail = &extra;
    // The fields go to a separate list first and are then hung behind those of the last arm.
    p_fieldlist(rec, &tail, packed, tname);
    if (labels.empty())
        return;
    // The arm's fields start at the label's ctx. If the arm is empty, end stays on ctx itself and
    // the extra fields become the whole arm.
    Meaning **end = &labels[0]->ctx;
    while (*end)
        end = &(*end)->cnext;
    *end = extra;
    // All labels of an arm must lead to the same list, and the first one's ctx may just have
    // changed from null.
    for (Meaning *v : labels)
        v->ctx = labels[0]->ctx;
}

// Where the scanner stands; the same value twice means no token was read
// in between.
static std::pair<long, long> scanplace() {
    return {inf_ltotal * 100000L + inf_lnum, static_cast<long>(inbufptr - inbuf.data())};
}

// variant = CASE [ident ":"] type OF arm {";" arm}
static void p_variantpart(Type *rec, Meaning ***flast, bool packed, Meaning *tname) {
    // An arm may hold another variant part without a p_type call in between, so each one counts as
    // a level.
    TypeLevel level;
    gettok();
    if (curtok == TOK_COLON)
        gettok();
    Type *tagtype = tp_integer;
    // The colon tells "CASE tag: type OF" from "CASE type OF"; only the first form adds a real
    // field for the tag.
    if (curtok == TOK_IDENT && peeknextchar() == ':') {
        Meaning *tag = addfield(curtoksym, flast, rec, tname);
        tag->isstatic = 1;
        gettok();
        gettok();
        bool eligible = true;
        tagtype = p_type(tag);
        tag->type = tag->val.type = tagtype;
        fielddecl(tag, packed, &eligible);
    } else if (curtok == TOK_IDENT) {
        tagtype = p_type(nullptr);
    }
    if (!wneedtok(TOK_OF)) {
        skiptotoken2(TOK_END, TOK_RPAREN);
        return;
    }
    std::vector<Meaning *> lastlabels;
    while (curtok != TOK_END && curtok != TOK_RPAREN && curtok != TOK_EOF) {
        while (curtok == TOK_BAR)
            gettok();
        if (curtok == TOK_END || curtok == TOK_RPAREN)
            break;
        auto armstart = std::make_pair(scanplace(), curtok);
        bool iselse;
        std::vector<Meaning *> labels = p_variantlabels(rec, flast, tname, tagtype, &iselse);
        bool paren = false;
        // After ordinary labels a colon is required; after ELSE it is optional. Pascal arms are
        // enclosed in parentheses, Modula-2 arms are not.
        if (!iselse || curtok == TOK_COLON) {
            wneedtok(TOK_COLON);
            paren = modula2 <= 0;
            if (paren && !wneedtok(TOK_LPAREN))
                paren = false;
        } else if (modula2 <= 0 && curtok == TOK_LPAREN) {
            gettok();
            paren = true;
        }
        // The arm's fields form a list of their own, apart from the record's. Only the labels join
        // the record's list, and each label of the arm points to this one.
        Meaning *armfirst = nullptr, **armlast = &armfirst;
        p_fieldlist(rec, &armlast, packed, tname);
        for (Meaning *v : labels)
            v->ctx = armfirst;
        // Kept for m2_fieldsafter, which adds any later fields to the last arm read.
        lastlabels = labels;
        if (modula2 > 0) {
            while (curtok == TOK_BAR)
                gettok();
        } else if (paren && !wneedtok(TOK_RPAREN)) {
            skippasttoken2(TOK_RPAREN, TOK_SEMI);
        }
        if (curtok == TOK_SEMI)
            gettok();
        // An arm that read nothing would be read again forever: the rest
        // of the variant part is skipped (its messages are given).
        if (std::make_pair(scanplace(), curtok) == armstart) {
            skiptotoken2(TOK_END, TOK_RPAREN);
            break;
        }
    }
    // In Modula-2 the variant part has its own END. In Pascal this END closes the record and is
    // left for p_record.
    if (modula2 > 0 && curtok == TOK_END)
        m2_fieldsafter(rec, packed, tname, lastlabels);
}

// fieldlist = [fields {";" fields}] [";"] [variant]
static void p_fieldlist(Type *rec, Meaning ***flast, bool packed, Meaning *tname) {
    // flast moves on as fields are added, so the place of the first link is kept for walking the
    // list later.
    Meaning **start = *flast;
    Meaning *last = nullptr;
    bool eligible = true;
    int savedskip = skipindices;
    // Arrays inside records keep their exact index range: with 0 here skipleading never adds
    // unused elements, which would change the record's layout.
    skipindices = 0;
    while (curtok == TOK_IDENT) {
        last = p_fieldgroup(rec, flast, packed, tname, &eligible);
        if (curtok == TOK_SEMI)
            gettok();
        else if (curtok == TOK_IDENT)
            wexpecttok(TOK_SEMI);
    }
    // Read before the variant part is parsed, so it is null when the record has no fixed fields.
    Meaning *fixedfirst = *start;
    if (curtok == TOK_CASE)
        p_variantpart(rec, flast, packed, tname);
    realignfields(fixedfirst, nullptr);
    skipindices = savedskip;
    if (curtok == TOK_END) {
        Meaning *tail = last;
        // The variant part may have added a tag and labels behind the last ordinary field, so the
        // true end of the list is looked up.
        for (Meaning *mp = *start; mp; mp = mp->cnext)
            tail = mp;
        attachpending(tail);
    }
}

// record = RECORD fieldlist END
static Type *p_record(bool packed, Meaning *owner) {
    gettok();
    Type *tp = maketype(TK_RECORD);
    Meaning **flast = &tp->members;
    int savedphase = notephase;
    notephase = 1;
    // Only a type name is passed on; a variable or field that owns the record gives null.
    p_fieldlist(tp, &flast, packed, owner && owner->kind == MK_TYPE ? owner : nullptr);
    notephase = savedphase;
    if (!wneedtok(TOK_END))
        skippasttoken(TOK_END);
    return tp;
}

// ---------------------------------------------------------------------------
// Files and sets
// ---------------------------------------------------------------------------

static bool wantsstructfile(Meaning *owner) {
    return structfilesflag > 0 || (owner && owner->sym && strlist_cifind(structfiles, owner->sym->name));
}

// file = FILE [OF type]
static Type *p_file(Meaning *owner) {
    gettok();
    Type *comp = tp_abyte;
    if (curtok == TOK_OF) {
        gettok();
        comp = p_type(nullptr);
    }
    bool big = wantsstructfile(owner);
    // A file of characters becomes the predefined text type, and no new type is made.
    if (comp->kind == TK_CHAR && charfiletext > 0)
        return big ? tp_bigtext : tp_text;
    Type *tp = maketype(big ? TK_BIGFILE : TK_FILE);
    tp->basetype = comp;
    // A file of the struct kind is used directly, while an ordinary one is represented by a
    // pointer to the file type.
    if (big)
        return tp;
    makefakestruct(tp, owner);
    return makepointertype(tp);
}

// set = SET OF type
static Type *p_set() {
    gettok();
    if (!wneedtok(TOK_OF))
        skippasttoken(TOK_OF);
    Type *elem = p_type(nullptr);
    // The full integer range is no workable set size: with defaultsetsize 256 the elements become
    // 0 to 255.
    if (elem == tp_integer || elem == tp_unsigned)
        elem = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(defaultsetsize - 1));
    // The constants of an anonymous enumeration would never be declared:
    // a set is written as words, not as its element type.
    if (elem->kind == TK_ENUM && !elem->meaning && useenum > 0 && blockkind != TOK_IMPORT) {
        outsection(minorspace);
        outbasetype(elem, 0);
        output(";\n");
        outsection(minorspace);
    }
    return makesettype(elem);
}

// ---------------------------------------------------------------------------
// Named types
// ---------------------------------------------------------------------------

// type = ident [size attribute] ["[" bound "]"]
static Type *p_namedtype(Meaning *mp, Meaning *owner, int *size) {
    gettok();
    // STRING[80] becomes a string type indexed 0 to 80; without a bound stringdefault applies.
    if (mp == mp_string)
        return makestring(tp_char, stringbound(p_stringbound(), false));
    Type *tp = mp->type ? mp->type : tp_integer;
    Type *ot = ord_type(tp);
    // A size that is used up is set to -1, so that p_type does not report it. WORD on a signed
    // integer gives -32768 to 32767.
    if (*size > 0 && *size <= 32 && ot && ot->kind == TK_INTEGER) {
        tp = sizedinteger(tp, *size);
        *size = -1;
    } else if (*size == 64 && ot && ot->kind == TK_INTEGER) {
        // A quadword is a signed 64-bit C integer, an unsigned one too: it
        // holds the values up to 2^63 - 1 that constants here can have,
        // and its arithmetic is on integers, as Pascal's is.
        tp = tp_int64;
        *size = -1;
    }
    if (curtok == TOK_LBRACK) {
        // In Modula-2 the bracket after a type name opens a subrange of that type; elsewhere it
        // holds a number of digits.
        if (modula2 > 0)
            return p_modula_subrange(tp);
        gettok();
        // A count that is not constant becomes 0 and so never asks for the wide type.
        long digits = constantint(p_expr(nullptr), 0);
        if (!wneedtok(TOK_RBRACK))
            skippasttoken(TOK_RBRACK);
        // A 32-bit long holds 9 digits; more need long long.
        bool wide = sizeof_long < 64 && digits > 9 && ot && ot->kind == TK_INTEGER;
        if (!wide)
            note("UCSD integer size ignored; using 'long int' [110]");
        // With a 32-bit long INTEGER[9] becomes tp_clong and INTEGER[12] tp_int64. A type that is
        // not an integer keeps its own form.
        if (ot && ot->kind == TK_INTEGER)
            tp = wide ? tp_int64 : tp_clong;
    }
    if (tp == tp_text && wantsstructfile(owner))
        tp = tp_bigtext;
    return tp;
}

// An identifier where a type is expected: a type name, or the start of a
// subrange; an unknown name is reported and declared as an integer type.
static Type *p_identtype(Meaning *owner, int *size) {
    Meaning *mp = curtokmeaning;
    if (!mp) {
        undefsym(curtoksym);
        // Declaring the name gives its later uses a type to find.
        mp = addmeaning(curtoksym, MK_TYPE);
        mp->type = tp_integer;
        gettok();
        return tp_integer;
    }
    if (mp->kind == MK_TYPE)
        return p_namedtype(mp, owner, size);
    // No token has been read at this point, so p_type can parse the identifier again as the start
    // of a subrange such as First..Last.
    return nullptr;
}

// The types that start with a keyword.
static Type *p_keywordtype(Meaning *owner, bool packed) {
    // OBJECT reaches the parser as an identifier, so it is tested before the tokens. isturboword
    // rejects a word that has a meaning, so a program's own type of that name still works.
    if (isturboword("OBJECT"))
        return p_object(owner);
    switch (curtok) {
    case TOK_ARRAY: {
        gettok();
        if (modula2 <= 0 && !wneedtok(TOK_LBRACK))
            skiptotoken(TOK_OF);
        Type *tp = p_arraydecl(packed);
        makefakestruct(tp, owner);
        return tp;
    }
    case TOK_FILE:
        return p_file(owner);
    case TOK_PROCEDURE:
    case TOK_FUNCTION:
        return p_proctype();
    case TOK_RECORD:
        return p_record(packed, owner);
    case TOK_SET:
        return p_set();
    // An opening parenthesis is taken as an enumeration, so it never starts the lower bound of a
    // subrange here.
    case TOK_LPAREN:
        return p_enumeration(owner);
    case TOK_LBRACK:
        return p_modula_subrange(nullptr);
    case TOK_CARET:
    case TOK_AT:
        gettok();
        return p_pointer();
    case TOK_VARYING:
        return p_varying();
    case TOK_POINTER:
        gettok();
        if (!wneedtok(TOK_TO))
            skippasttoken(TOK_TO);
        // POINTER TO WORD is the untyped pointer, not a pointer to a WORD type.
        if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "WORD")) {
            gettok();
            return tp_anyptr;
        }
        return p_pointer();
    // Null tells p_type that no keyword matched and that nothing has been read.
    default:
        return nullptr;
    }
}

Type *p_type(Meaning *owner) {
    TypeLevel level;
    p_attributes();
    // The size is taken out before the remaining attributes are reported and dropped.
    int size = size_attributes();
    ignore_attributes();
    bool packed = false;
    if (curtok == TOK_PACKED) {
        packed = true;
        gettok();
    }
    checkkeyword(TOK_VARYING);
    if (modula2 > 0)
        checkkeyword(TOK_POINTER);
    // Keywords are tried first, then type names; whatever is left must be the lower bound of a
    // subrange.
    Type *tp = p_keywordtype(owner, packed);
    if (!tp && curtok == TOK_IDENT)
        tp = p_identtype(owner, &size);
    if (!tp) {
        Expr *lo = p_ord_expr();
        tp = p_subrange(lo, nullptr);
        long lo_n, hi_n;
        // A subrange that already needs exactly the requested width satisfies the attribute:
        // 0..255 with BYTE has 8 bits.
        if (size > 0 && ord_range(tp, &lo_n, &hi_n) && typebits(lo_n, hi_n) == size)
            size = -1;
    }
    // A size that no branch has set to -1 had no effect on the type.
    if (size >= 0)
        note(format_d("Don't know how to interpret size = %d bits [111]", size));
    return tp;
}

}  // namespace xlt
