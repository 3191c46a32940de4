// The standard context: the root context "SYSTEM" with the standard types,
// files, variables and constants, made once before any source is read, and
// the makers that attach built-in handlers to standard names.

#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "stuff/stuff.h"

namespace xlt {

// Builds the table of predefined names that later lookups find in the root context. setup_decl
// clears the scope state, makes the root context current, then runs the type makers in dependency
// order, since later ones read globals such as tp_integer, tp_void and tp_char that earlier ones
// set. Nearly everything passes through makestandardmeaning, which reuses a name already present
// in the current context, so one name can be defined twice and the later definition wins.
// Built-ins come in two sorts: special ones get a handler that parses its own arguments, while
// standard ones must already be declared as routines and get a handler that receives the finished
// call.
Type *tp_integer, *tp_int, *tp_unsigned, *tp_uint, *tp_sint;
Type *tp_clong;
Type *tp_int64;
Type *tp_char, *tp_charptr, *tp_schar, *tp_uchar;
Type *tp_boolean, *tp_real, *tp_longreal, *tp_void;
Type *tp_sshort, *tp_ushort, *tp_sbyte, *tp_ubyte, *tp_abyte;
Type *tp_anyptr, *tp_special_anyptr, *tp_proc;
Type *tp_str255, *tp_strptr, *tp_smallset;
Type *tp_text, *tp_bigtext, *tp_jmp_buf;

Meaning *mp_unsigned, *mp_uint, *mp_schar, *mp_uchar, *mp_string;
Meaning *mp_input, *mp_output, *mp_stderr;
Meaning *mp_escapecode, *mp_ioresult;
Meaning *mp_false, *mp_true, *mp_maxint, *mp_minint;
// These dialect variants are null after setup_decl, so code that compares against one must allow
// for a variant that was never registered.
Meaning *mp_str_turbo, *mp_str_hp, *mp_val_turbo, *mp_val_modula;
Meaning *mp_blockread_turbo, *mp_blockread_ucsd, *mp_blockwrite_turbo, *mp_blockwrite_ucsd,
    *mp_dec_turbo, *mp_dec_dec;
Expr *ex_input, *ex_output;

// Slot (n - 1) / 2 holds the string type of odd length n. makestringtype rounds 80 up to 81, for
// example, and uses slot 40.
std::vector<Type *> stringtypecache;
PtrDesc *ptrbase;
int deferallptrs;
int silentalreadydef;
Strlist *varstructdecllist;
int nonloclabelcount;

// A standard name as the scanner stores spellings.  The names are string
// literals and fixpascalname may edit its argument, so it gets a copy.
static const char *pascalspelling(const char *name) {
    return fixpascalname(format_s("%s", name));
}

// The Meaning of `sym` declared in the current context, if any.
static Meaning *inthisctx(Symbol *sym) {
    // A null sym starts the walk at null, so findstandardmeaning can pass on the result of a
    // failed symbol lookup unchecked.
    for (Meaning *mp = sym ? sym->mbase : nullptr; mp; mp = mp->symnext)
        if (mp->ctx == curctx)
            return mp;
    return nullptr;
}

// Returns the Meaning of `name` in the current context, creating it if needed. The Symbol is found
// under the scanner's spelling, while a new Meaning keeps `name` as given for its output name.
Meaning *makestandardmeaning(MeaningKind kind, const char *name) {
    Symbol *sym = findsymbol(pascalspelling(name));
    Meaning *mp = inthisctx(sym);
    if (mp) {
        // A reused Meaning changes kind but keeps its output name, type and handler, so the caller
        // must overwrite whichever of these no longer fit.
        mp->kind = kind;
    } else {
        mp = addmeaning(sym, kind);
        strchange(&mp->name, name);
        if (debug <= 3)
            mp->dumped = partialdump & 1;
    }
    mp->refcount = 1;
    return mp;
}

// Links type and name in both directions, which makes `mp` the type's own name. A null `mp` gives
// an anonymous type.
Type *makestandardtype(TypeKind kind, Meaning *mp) {
    Type *tp = maketype(kind);
    tp->meaning = mp;
    if (mp)
        mp->type = tp;
    return tp;
}

// Unlike makestandardmeaning this creates nothing: a name that is absent from the current context,
// or present with another kind, yields null and stays unchanged.
Meaning *findstandardmeaning(MeaningKind kind, const char *name) {
    Meaning *mp = inthisctx(findsymbol_opt(pascalspelling(name)));
    if (!mp || mp->kind != kind)
        return nullptr;
    mp->refcount = 1;
    return mp;
}

// The handler runs while the arguments are still unread in the token stream, so it has to consume
// them itself. Passing null registers the name as known but unsupported.
Meaning *makespecialproc(const char *name, Stmt *(*handler)(Meaning *, Stmt *)) {
    Meaning *mp = makestandardmeaning(MK_SPECIAL, name);
    mp->handler.specproc = handler ? handler : nullspecialproc;
    return mp;
}

Meaning *makespecialfunc(const char *name, Expr *(*handler)(Meaning *)) {
    Meaning *mp = makestandardmeaning(MK_SPECIAL, name);
    mp->handler.specfunc = handler ? handler : nullspecialfunc;
    mp->isfunction = 1;
    return mp;
}

// Needs its own kind, MK_SPVAR, because a variable may be followed by subscripts as well as
// parentheses; nullspecialvar skips both.
Meaning *makespecialvar(const char *name, Expr *(*handler)(Meaning *)) {
    Meaning *mp = makestandardmeaning(MK_SPVAR, name);
    mp->handler.specvar = handler ? handler : nullspecialvar;
    return mp;
}

// The routine the SYSTEM interface declared under `name`, with its
// procedure-or-function nature corrected to what the handler expects.
static Meaning *standardroutine(const char *name, bool func) {
    Meaning *mp = findstandardmeaning(MK_FUNCTION, name);
    if (!mp) {
        if (debug > 0)
            warning(format_s(func ? "Function %s was never declared [123]"
                                  : "Procedure %s was never declared [120]", name));
        return nullptr;
    }
    // Both sides are negated to reduce them to truth values, so an isfunction of any nonzero value
    // agrees with `func` being true.
    if (!mp->isfunction != !func) {
        warning(format_s(func ? "Function %s was declared as a procedure [122]"
                              : "Procedure %s was declared as a function [119]", name));
        mp->isfunction = func;
    }
    return mp;
}

// Returns null when the routine was never declared, in which case no handler is attached; callers
// that use the result must check it.
Meaning *makestandardproc(const char *name, Stmt *(*handler)(Expr *)) {
    Meaning *mp = standardroutine(name, false);
    if (mp)
        mp->handler.stdproc = handler ? handler : nullstandardproc;
    return mp;
}

Meaning *makestandardfunc(const char *name, Expr *(*handler)(Expr *)) {
    Meaning *mp = standardroutine(name, true);
    if (mp)
        mp->handler.stdfunc = handler ? handler : nullstandardfunc;
    return mp;
}

// Skips the arguments (or, for variables, the subscripts) of a routine
// the translator does not support.
static void skipsuffix(bool brackets) {
    // Without an opening token here nothing is consumed, so a call written without arguments
    // leaves the following token for the parser.
    if (curtok == TOK_LPAREN || (brackets && curtok == TOK_LBRACK))
        skipparens();
}

// An unsupported standard procedure is kept as a plain call of its name.
static Stmt *callstatement(Expr *call) {
    return makestmt_call(call);
}

Stmt *nullspecialproc(Meaning *mp, Stmt *sofar) {
    (void)sofar;
    warning(format_s("Procedure %s not yet supported [118]", mp->sym->name));
    skipsuffix(false);
    // No statement is produced; the call and its skipped arguments vanish from the output, leaving
    // the warning as the trace of them.
    return nullptr;
}

Expr *nullspecialfunc(Meaning *mp) {
    warning(format_s("Function %s not yet supported [121]", mp->sym->name));
    skipsuffix(false);
    // A literal zero stands in for the result, so the surrounding expression still has an operand.
    return makeexpr_long(0);
}

Expr *nullspecialvar(Meaning *mp) {
    warning(format_s("Variable %s not yet supported [124]", mp->sym->name));
    skipsuffix(true);
    return makeexpr_var(mp);
}

// Falls back to an empty string, so the warnings can be formatted even for a call that carries no
// Meaning or no name.
static const char *callname(const Expr *call) {
    Meaning *mp = val_meaning(call->val);
    return mp && mp->name ? mp->name : "";
}

Stmt *nullstandardproc(Expr *call) {
    warning(format_s("Procedure %s not yet supported [118]", callname(call)));
    return callstatement(call);
}

Expr *nullstandardfunc(Expr *call) {
    warning(format_s("Function %s not yet supported [121]", callname(call)));
    // The call was already parsed, so it is passed through unchanged and appears in the output as
    // an ordinary function call.
    return call;
}

// ---------------------------------------------------------------------------
// setup_decl
// ---------------------------------------------------------------------------

static Meaning *typename_of(const char *name, Type *tp) {
    // Makes a further name for an existing type. tp->meaning is left alone, so the type keeps its
    // own name; callers that want the new name to be that one set it themselves.
    Meaning *mp = makestandardmeaning(MK_TYPE, name);
    mp->type = tp;
    return mp;
}

static Type *stdtype(TypeKind kind, const char *name) {
    return makestandardtype(kind, name ? makestandardmeaning(MK_TYPE, name) : nullptr);
}

static Type *bounded(Type *tp, long lo, long hi) {
    tp->smin = makeexpr_long(lo);
    tp->smax = makeexpr_long(hi);
    return tp;
}

// The type is based on tp_integer, so makeintegertypes must have run. A null name leaves it
// anonymous.
static Type *subrange(const char *name, long lo, long hi) {
    Type *tp = bounded(stdtype(TK_SUBR, name), lo, hi);
    tp->basetype = tp_integer;
    return tp;
}

static Meaning *stdvar(const char *name, Type *tp, const char *cname) {
    Meaning *mp = makestandardmeaning(MK_VAR, name);
    mp->type = tp;
    // Replaces the output name while the Symbol stays the same: the source says INPUT, and the C
    // text gets stdin.
    strchange(&mp->name, cname);
    return mp;
}

// With a null `cname` the constant keeps the name makestandardmeaning gave it.
static Meaning *stdconst(const char *name, Type *tp, long value, const char *cname) {
    Meaning *mp = makestandardmeaning(MK_CONST, name);
    mp->type = tp;
    mp->val = Value{tp, value, nullptr};
    if (cname)
        strchange(&mp->name, cname);
    return mp;
}

// The spelling "Boolean" stands for BOOLEAN's Symbol under case-sensitive
// names.
static void booleansynonym() {
    // Looked up in exactly this spelling, without pascalspelling, because the mixed-case form is
    // the one wanted.
    Symbol *alias = findsymbol("Boolean");
    alias->flags |= SSYNONYM;
    // An existing "===" entry is reused, so repeating the set-up redirects the synonym instead of
    // adding a second entry. The entry's value is the target Symbol's address stored as an
    // integer, and tp_boolean must therefore already have its name.
    Strlist *sl = strlist_find(alias->symbolnames, "===");
    if (!sl)
        sl = strlist_append(&alias->symbolnames, "===");
    sl->value = reinterpret_cast<intptr_t>(tp_boolean->meaning->sym);
}

static void makeintegertypes() {
    // Any sizeof_int below 32 counts as small, zero included.
    bool smallint = sizeof_int < 32;
    // The bounds are literals of tp_integer, so it must exist first.
    tp_integer = stdtype(TK_INTEGER, integer16 == 0 ? "INTEGER" : "LONGINT");
    // Written as a subtraction because 2147483648 would be a literal of its own before the minus
    // applies, and it does not fit a 32-bit long.
    bounded(tp_integer, -2147483647L - 1, 2147483647L);
    if (smallint)
        tp_int = bounded(stdtype(TK_INTEGER, integer16 >= 2 ? "INTEGER" : nullptr), min_sshort,
                         max_sshort);
    else
        tp_int = tp_integer;
    Meaning *cint = typename_of("C_INT", tp_int);
    // True when tp_int was made without a name, that is for a small int with integer16 below 2.
    // Otherwise C_INT is just another name for it.
    if (!tp_int->meaning)
        tp_int->meaning = cint;
    // The upper bound is the same as tp_integer's, so bounds taken from this type cover 0 to
    // 2147483647.
    tp_unsigned = bounded(stdtype(TK_INTEGER, "UNSIGNED"), 0, 2147483647L);
    mp_unsigned = tp_unsigned->meaning;
    if (smallint) {
        tp_uint = bounded(stdtype(TK_INTEGER, "C_UINT"), 0, 2147483647L);
        mp_uint = tp_uint->meaning;
    } else {
        tp_uint = tp_unsigned;
        mp_uint = mp_unsigned;
    }
    tp_sint = maketype(TK_INTEGER);
    // The bounds are copied so that the two types do not share expression trees.
    tp_sint->smin = copyexpr(tp_int->smin);
    tp_sint->smax = copyexpr(tp_int->smax);
    // True when integername is anything but "long"; then C's long needs a type distinct from
    // tp_integer.
    if (strcmp(integername, "long")) {
        // With a 64-bit long it holds what VAX quadwords and UCSD long
        // integers need (the lowest value is left out: its negation
        // overflows).
        tp_clong = maketype(TK_INTEGER);
        if (sizeof_long >= 64) {
            bounded(tp_clong, -9223372036854775807L, 9223372036854775807L);
        } else {
            tp_clong->smin = copyexpr(tp_integer->smin);
            tp_clong->smax = copyexpr(tp_integer->smax);
        }
    } else {
        tp_clong = tp_integer;
    }
    // Where long is narrower, C99's long long holds them.
    if (sizeof_long >= 64) {
        tp_int64 = tp_clong;
    } else {
        tp_int64 = maketype(TK_INTEGER);
        bounded(tp_int64, -9223372036854775807L, 9223372036854775807L);
    }
}

static void makechartypes() {
    // Any nonzero setting selects 0..255, negative values included.
    if (unsignedchar != 0)
        tp_char = bounded(stdtype(TK_CHAR, "CHAR"), 0, 255);
    else
        tp_char = bounded(stdtype(TK_CHAR, "CHAR"), -128, 127);
    tp_charptr = makepointertype(tp_char);
    tp_schar = bounded(stdtype(TK_CHAR, "SCHAR"), -128, 127);
    mp_schar = tp_schar->meaning;
    tp_uchar = bounded(stdtype(TK_CHAR, "UCHAR"), 0, 255);
    mp_uchar = tp_uchar->meaning;
    tp_boolean = bounded(stdtype(TK_BOOLEAN, "BOOLEAN"), 0, 1);
    booleansynonym();
}

static void makerealtypes() {
    tp_real = stdtype(TK_REAL, "REAL");
    const char *longnames[] = {"LONGREAL", "DOUBLE", "EXTENDED", "QUADRUPLE"};
    // With doublereals, REAL and LONGREAL are one type and SINGLE becomes the separate one;
    // without it, SINGLE is REAL and LONGREAL is separate.
    tp_longreal = doublereals ? tp_real : stdtype(TK_REAL, longnames[0]);
    // LONGREAL may be defined already; repeating it merely stores the same type again. With
    // doublereals this loop is what defines it.
    for (const char *name : longnames)
        typename_of(name, tp_longreal);
    Type *single = doublereals ? stdtype(TK_REAL, "SINGLE") : tp_real;
    typename_of("SINGLE", single);
    typename_of("SHORTREAL", single);
    tp_void = maketype(TK_VOID);
}

static void makesubrangetypes() {
    // When integer16 is 1, INTEGER itself is the 16-bit subrange and SWORD its second name.
    // makeintegertypes has then called the wide type LONGINT.
    tp_sshort = subrange(integer16 == 1 ? "INTEGER" : "SWORD", min_sshort, max_sshort);
    if (integer16 == 1)
        typename_of("SWORD", tp_sshort);
    if (integer16 == 0)
        typename_of("LONGINT", tp_integer);
    tp_ushort = subrange(modula2 ? "UWORD" : "WORD", 0, max_ushort);
    // WORD and UWORD swap roles under Modula-2: UWORD is the unsigned 16-bit subrange there, and
    // WORD is the full integer.
    typename_of(modula2 ? "WORD" : "UWORD", modula2 ? tp_integer : tp_ushort);
    typename_of("CARDINAL", integer16 ? tp_ushort : tp_unsigned);
    typename_of("LONGCARD", tp_unsigned);

    // Made anonymous first, because it gets a name below only if a signed byte can be used.
    // Otherwise SBYTE refers to the short type, and tp_sbyte exists just for comparisons by
    // address, as in findbasetype.
    tp_sbyte = subrange(nullptr, min_schar, max_schar);
    bool signedbyte = needsignedbyte || signedchars == 1 || hassignedchar > 0;
    Type *sbyte = signedbyte ? tp_sbyte : tp_sshort;
    Meaning *mp = typename_of("SBYTE", sbyte);
    if (signedbyte)
        tp_sbyte->meaning = mp;
    if (which_lang == LANG_TURBO) {
        mp = typename_of("SHORTINT", sbyte);
        // Overrides the SBYTE name set above, so under Turbo the type's own name is SHORTINT.
        if (signedbyte)
            tp_sbyte->meaning = mp;
    }
    tp_ubyte = subrange("BYTE", 0, max_uchar);
    // If the signedness of plain char is not settled, the type is limited to 0..max_schar, the
    // values that signed and unsigned chars have in common.
    if (signedchars == 1)
        tp_abyte = tp_sbyte;
    else if (signedchars == 0)
        tp_abyte = tp_ubyte;
    else
        tp_abyte = subrange(nullptr, 0, max_schar);
}

static void makepointertypes() {
    bool hp = which_lang == LANG_HP;
    tp_anyptr = stdtype(TK_POINTER, hp ? "ANYPTR" : "POINTER");
    tp_anyptr->basetype = tp_void;
    // Registers the untyped pointer as the pointer to void, so makepointertype(tp_void) returns it
    // rather than making a second type.
    tp_void->pointertype = tp_anyptr;
    typename_of(hp ? "POINTER" : "ANYPTR", tp_anyptr);
    if (modula2)
        typename_of("ADDRESS", tp_anyptr);   // SYSTEM's untyped pointer
    // Null unless useAnyptrMacros is 1, so a comparison with it must not be made with a type that
    // may itself be null.
    tp_special_anyptr = useAnyptrMacros == 1 ? subrange(nullptr, 0, max_schar) : nullptr;
    Type *proctype = maketype(TK_FUNCTION);
    proctype->basetype = tp_void;
    tp_proc = maketype(TK_PROCPTR);
    tp_proc->basetype = proctype;
    tp_proc->escale = 1;
}

static void makestringtypes() {
    tp_str255 = maketype(TK_STRING);
    tp_str255->basetype = tp_char;
    // The upper bound is stringceiling, which need not be 255 despite the variable's name.
    // makestringtype returns this type for any length at or above the ceiling.
    tp_str255->indextype = makesubrangetype(tp_integer, makeexpr_long(0),
                                            makeexpr_long(stringceiling));
    tp_strptr = makepointertype(tp_str255);
    Type *string = stdtype(TK_STRING, "STRING");
    string->basetype = tp_char;
    // STRING shares the index type but is a separate Type, so comparing addresses tells it apart
    // from tp_str255.
    string->indextype = tp_str255->indextype;
    mp_string = string->meaning;
    tp_smallset = maketype(TK_SMALLSET);
    tp_smallset->basetype = tp_clong;
    tp_smallset->indextype = tp_boolean;
}

static void makefiletypes() {
    Type *textfile = maketype(TK_FILE);
    textfile->basetype = tp_char;
    // A text file is a pointer to a TK_FILE type, the shape isfiletype looks for. BIGTEXT below is
    // a TK_BIGFILE with no pointer around it.
    tp_text = stdtype(TK_POINTER, "TEXT");
    tp_text->basetype = textfile;
    // Makes makepointertype(textfile) return TEXT itself instead of an unnamed duplicate.
    textfile->pointertype = tp_text;
    typename_of("INTERACTIVE", tp_text);
    tp_bigtext = stdtype(TK_BIGFILE, "BIGTEXT");
    tp_bigtext->basetype = tp_char;
    strchange(&tp_bigtext->meaning->name, "P_TEXT");
    tp_bigtext->meaning->wasdeclared = 1;
    tp_jmp_buf = maketype(TK_SPECIAL);
}

// A set type over 0 .. count - 1 of tp_integer, named by `name`.
static void makesetname(const char *name, long count) {
    Type *tp = makesettype(makesubrangetype(tp_integer, makeexpr_long(0),
                                            makeexpr_long(count - 1)));
    // makesettype returns an anonymous type, so the name is attached in both directions here.
    tp->meaning = typename_of(name, tp);
}

static void makestandardnames() {
    mp_input = stdvar("INPUT", tp_text, "stdin");
    mp_output = stdvar("OUTPUT", tp_text, "stdout");
    // On a repeated set-up these still hold the previous trees, which are released before being
    // replaced.
    freeexpr(ex_input);
    freeexpr(ex_output);
    ex_input = makeexpr_var(mp_input);
    ex_output = makeexpr_var(mp_output);
    mp_stderr = stdvar("STDERR", tp_text, "stderr");
    mp_escapecode = stdvar("ESCAPECODE", tp_sshort, name_ESCAPECODE);
    mp_ioresult = stdvar("IORESULT", tp_clong, name_IORESULT);   // the runtime's long
    mp_false = stdconst("FALSE", tp_boolean, 0, nullptr);
    mp_true = stdconst("TRUE", tp_boolean, 1, nullptr);
    // Picks the prefix of the C limit name: with integer16 zero and a 32-bit int, MAXINT is
    // written as INT_MAX.
    const char *wordsize = integer16 ? "SHORT" : sizeof_int >= 32 ? "INT" : "LONG";
    mp_maxint = stdconst("MAXINT", tp_integer, 2147483647L, format_s("%s_MAX", wordsize));
    // The value is that of a 32-bit integer, so its C name is that of the C
    // type the integer becomes.
    stdconst("MAXLONGINT", tp_integer, 2147483647L, sizeof_int >= 32 ? "INT_MAX" : "LONG_MAX");
    mp_minint = stdconst("MININT", tp_integer, -2147483647L - 1, format_s("%s_MIN", wordsize));
    stdconst("MAXCHAR", tp_char, 127, "CHAR_MAX");
    stdconst("MINCHAR", tp_char, 0, nullptr)->isliteral = 1;
    stdconst("BELL", tp_char, 7, nullptr)->isliteral = 1;
    stdconst("TAB", tp_char, 9, nullptr)->isliteral = 1;
}

// Empties what a previous set-up left in the scope state.
static void resetscopes() {
    numimports = firstimport = 0;
    strlist_empty(&permimports);
    while (ptrbase) {
        PtrDesc *next = ptrbase->next;
        free(ptrbase);
        ptrbase = next;
    }
    // Frees the list entries but not the Meanings they point to. Leaving both heads null is also
    // what tells temps.cpp to drop its lookup tables, which would otherwise refer to freed
    // entries.
    for (TempVarList **list : {&tempvars, &stmttempvars}) {
        while (*list) {
            TempVarList *next = (*list)->next;
            free(*list);
            *list = next;
        }
    }
    tempvarcount = 0;
    deferallptrs = 0;
    silentalreadydef = 0;
    strlist_empty(&varstructdecllist);
    nonloclabelcount = -1;
}

void setup_decl() {
    resetscopes();
    reserve_c_names();
    // Forces the ceiling to be odd, as makestringtype does with lengths. This must precede the
    // cache sizing and makestringtypes: a ceiling of 254 becomes 255 and gives 128 slots.
    stringceiling |= 1;
    stringtypecache.assign((stringceiling + 1) / 2, nullptr);

    // The old contexts are dropped first, so SYSTEM is added with no current context. It becomes
    // current straight afterwards because inthisctx and the makers work on curctx.
    curctx = curctxlast = nullctx = nullptr;
    nullctx = addmeaning(findsymbol(pascalspelling("SYSTEM")), MK_MODULE);
    curctx = nullctx;
    strlist_append(&permimports, "SYSTEM")->value = reinterpret_cast<intptr_t>(nullctx);

    makeintegertypes();
    makechartypes();
    makerealtypes();
    makesubrangetypes();
    makepointertypes();
    makestringtypes();
    makefiletypes();
    // The highest element is setbits - 1, which passes makesettype's test hi < setbits, so BITSET
    // is a small set unless smallsetconst is negative.
    makesetname("BITSET", setbits);
    makesetname("INTSET", defaultsetsize);
    makestandardnames();

    for (Meaning **mpp : {&mp_str_turbo, &mp_str_hp, &mp_val_turbo, &mp_val_modula,
                          &mp_blockread_turbo, &mp_blockread_ucsd, &mp_blockwrite_turbo,
                          &mp_blockwrite_ucsd, &mp_dec_turbo, &mp_dec_dec})
        *mpp = nullptr;
}

}  // namespace xlt
