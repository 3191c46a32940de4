// The symbol table: every distinct spelling is one Symbol, found through a
// hash of 293 buckets, each a binary search tree ordered by signed bytes.
// The same table knows the Pascal keywords of the dialect, the names that
// are unsafe in C and the C library functions without side effects.

#include <cstdlib>
#include <cstring>
#include <string>

#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Turns spellings into shared records and loads those records with what the lexer needs before it
// reads any source. The lookup functions go through symlink, which yields the link to a name, and
// findsymbol fills that link when it is empty. The keyword and reserved-name functions are thin
// layers over findsymbol that OR flag bits into the record, so one spelling can be a Pascal
// keyword and an unsafe C name at once. setup_lex runs them in order and then reads the first
// token. The functions at the end work on strings alone and leave the table untouched.
Symbol *symtab[SYMHASHSIZE];

// Multiplies by 3 and adds the next byte, wrapping modulo 2^32. "if" gives 105 * 3 + 102 = 417,
// which is bucket 124 of 293. The signed cast makes bytes above 127 count the same whether or not
// plain char is signed.
static unsigned symhash(const char *name) {
    uint32_t h = 0;
    for (; *name; name++)
        h = h * 3 + static_cast<uint32_t>(static_cast<signed char>(*name));
    return h % SYMHASHSIZE;
}

// Signed-byte comparison: the order of the bucket trees.
static int symcmp(const char *a, const char *b) {
    while (*a && *a == *b)
        a++, b++;
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

// Finds the link where `name` is or would be hung.
static Symbol **symlink(const char *name) {
    // Keeps the address of the link rather than the node, so findsymbol can hang a new symbol
    // there without a second search or a special case for an empty bucket.
    Symbol **sp = &symtab[symhash(name)];
    while (*sp) {
        int c = symcmp(name, (*sp)->name);
        if (c == 0)
            break;
        // The larger name goes left, the reverse of the usual layout: "b" hangs to the left of
        // "a". Code that walks a bucket in order has to allow for this.
        sp = c > 0 ? &(*sp)->left : &(*sp)->right;
    }
    return sp;
}

// Returns null for an unknown name and adds nothing to the table.
Symbol *findsymbol_opt(const char *name) {
    return *symlink(name);
}

Symbol *findsymbol(const char *name) {
    Symbol **sp = symlink(name);
    if (!*sp) {
        size_t len = strlen(name);
        // One block holds the Symbol and, right behind it, its spelling with the terminator, so a
        // single free releases both. The zeroed memory gives a new symbol null children, no flags
        // and keyword code 0.
        Symbol *sym = static_cast<Symbol *>(xcalloc(1, sizeof(Symbol) + len + 1));
        sym->name = reinterpret_cast<char *>(sym + 1);
        memcpy(sym->name, name, len + 1);
        *sp = sym;
    }
    return *sp;
}

static void freetree(Symbol *sp) {
    // Recurses into the left subtree and loops along the right one, so the stack grows only with
    // left links. The right link is read before its node is freed.
    while (sp) {
        freetree(sp->left);
        Symbol *right = sp->right;
        strlist_empty(&sp->symbolnames);
        free(sp);
        sp = right;
    }
}

void clearsymtab() {
    // The loop variable is a reference so that the null reaches the table itself. Symbol pointers
    // kept elsewhere dangle after this call.
    for (Symbol *&bucket : symtab) {
        freetree(bucket);
        bucket = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Keywords and reserved names
// ---------------------------------------------------------------------------

void makekeyword(const char *name) {
    // An empty name is skipped, which keeps a symbol with no spelling out of the table.
    if (*name)
        findsymbol(name)->flags |= AVOIDNAME;
}

void makeglobword(const char *name) {
    if (*name)
        findsymbol(name)->flags |= AVOIDGLOBALNAME;
}

void deterministic(const char *name) {
    if (*name)
        findsymbol(name)->flags |= DETERMINISTIC;
}

// Gives the keyword code (and flags) to the case forms the dialect uses:
// the lower-case form unless PASCALCASESENS is 2, the upper-case form
// unless it is 3.
static void enterkeyword(const char *name, int tok, uint32_t flags) {
    // With 0 or 1 both forms are entered, with 2 only "AND" and with 3 only "and". A mixed form
    // such as "And" gets no code here.
    if (pascalcasesens != 2) {
        Symbol *sp = findsymbol(strlower(name));
        sp->kwtok = tok;
        sp->flags |= flags;
    }
    if (pascalcasesens != 3) {
        Symbol *sp = findsymbol(strupper(name));
        sp->kwtok = tok;
        sp->flags |= flags;
    }
}

void Pkeyword(const char *name, int tok) { enterkeyword(name, tok, 0); }
// KWPOSS is only ever added: a later Pkeyword for the same name replaces the token code but leaves
// the flag set.
void Pkeywordposs(const char *name, int tok) { enterkeyword(name, tok, KWPOSS); }

void makekeywords() {
    static const char *const cwords[] = {
        "auto", "break", "char", "continue", "default", "defined", "double", "enum",
        "extern", "float", "int", "long", "noalias", "register", "return", "short",
        "signed", "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned",
        "void", "volatile", "asm", "fortran", "entry", "pascal",
    };
    static const char *const cpluswords[] = {
        "class", "delete", "friend", "inline", "new", "operator", "overload", "public",
        "this", "virtual",
    };
    for (const char *w : cwords)
        makekeyword(w);
    if (cplus != 0)
        for (const char *w : cpluswords)
            makekeyword(w);
    // These names are variables read at this moment, so they must have their final values before
    // setup_lex runs.
    for (const char *w : {name_UCHAR, name_SCHAR, name_BOOLEAN, name_PROCEDURE, name_ESCAPE,
                          name_ESCIO, name_CHKIO, name_SETIO})
        makekeyword(w);
    for (const char *w : {"TRY", "RECOVER", "RECOVER2", "ENDTRY"})
        makekeyword(w);
    for (const char *w : {"main", "vextern", "argc", "argv"})
        makeglobword(w);
}

void makePascalwords() {
    // Names are listed in upper case and enterkeyword derives the case forms. Several spellings
    // may share a token: __MODULE is definite, while MODULE and UNIT are possible keywords for the
    // same TOK_MODULE.
    static const struct {
        const char *name;
        Token tok;
    } definite[] = {
        {"AND", TOK_AND}, {"ARRAY", TOK_ARRAY}, {"BEGIN", TOK_BEGIN}, {"CASE", TOK_CASE},
        {"CONST", TOK_CONST}, {"DIV", TOK_DIV}, {"DO", TOK_DO}, {"DOWNTO", TOK_DOWNTO},
        {"ELSE", TOK_ELSE}, {"END", TOK_END}, {"FILE", TOK_FILE}, {"FOR", TOK_FOR},
        {"FUNCTION", TOK_FUNCTION}, {"GOTO", TOK_GOTO}, {"IF", TOK_IF}, {"IN", TOK_IN},
        {"LABEL", TOK_LABEL}, {"MOD", TOK_MOD}, {"NIL", TOK_NIL}, {"NOT", TOK_NOT},
        {"OF", TOK_OF}, {"OR", TOK_OR}, {"PACKED", TOK_PACKED}, {"PROCEDURE", TOK_PROCEDURE},
        {"PROGRAM", TOK_PROGRAM}, {"RECORD", TOK_RECORD}, {"REPEAT", TOK_REPEAT},
        {"SET", TOK_SET}, {"THEN", TOK_THEN}, {"TO", TOK_TO}, {"TYPE", TOK_TYPE},
        {"UNTIL", TOK_UNTIL}, {"VAR", TOK_VAR}, {"WHILE", TOK_WHILE}, {"WITH", TOK_WITH},
        {"__MODULE", TOK_MODULE}, {"__IMPORT", TOK_IMPORT}, {"__EXPORT", TOK_EXPORT},
        {"__IMPLEMENT", TOK_IMPLEMENT},
    }, possible[] = {
        {"ANYVAR", TOK_ANYVAR}, {"ABSOLUTE", TOK_ABSOLUTE}, {"BY", TOK_BY},
        {"DEFINITION", TOK_DEFINITION}, {"ELSIF", TOK_ELSIF}, {"EXPORT", TOK_EXPORT},
        {"FROM", TOK_FROM}, {"IMPLEMENT", TOK_IMPLEMENT}, {"IMPORT", TOK_IMPORT},
        {"INLINE", TOK_INLINE}, {"INTERRUPT", TOK_INTERRUPT}, {"LOOP", TOK_LOOP},
        {"MODULE", TOK_MODULE}, {"ORIGIN", TOK_ORIGIN}, {"OTHERWISE", TOK_OTHERWISE},
        {"POINTER", TOK_POINTER}, {"QUALIFIED", TOK_QUALIFIED}, {"RECOVER", TOK_RECOVER},
        {"REM", TOK_REM}, {"RETURN", TOK_RETURN}, {"SHL", TOK_SHL}, {"SHR", TOK_SHR},
        {"TRY", TOK_TRY}, {"VARYING", TOK_VARYING}, {"XOR", TOK_XOR},
        {"IMPLEMENTATION", TOK_IMPLEMENT}, {"INTERFACE", TOK_EXPORT}, {"USES", TOK_IMPORT},
        {"UNIT", TOK_MODULE}, {"OVERLAY", TOK_SEGMENT},
    };
    for (const auto &k : definite)
        Pkeyword(k.name, k.tok);
    for (const auto &k : possible)
        Pkeywordposs(k.name, k.tok);
    // SEGMENT and VALUE are definite keywords in one dialect each and merely possible ones
    // elsewhere.
    if (which_lang == LANG_UCSD)
        Pkeyword("SEGMENT", TOK_SEGMENT);
    else
        Pkeywordposs("SEGMENT", TOK_SEGMENT);
    if (which_lang == LANG_VAX)
        Pkeyword("VALUE", TOK_VALUE);
    else
        Pkeywordposs("VALUE", TOK_VALUE);
}

void recordsideeffects() {
    static const char *const pure[] = {
        "abs", "acos", "asin", "atan", "atan2", "atof", "atoi", "atol", "ceil", "cos",
        "cosh", "exp", "fabs", "feof", "feoln", "ferror", "floor", "fmod", "ftell",
        "isalnum", "isalpha", "isdigit", "islower", "isspace", "isupper", "labs", "ldexp",
        "log", "log10", "memcmp", "memchr", "pow", "sin", "sinh", "sqrt", "strchr",
        "strcmp", "strcspn", "strlen", "strncmp", "strpbrk", "strrchr", "strspn", "strstr",
        "tan", "tanh", "tolower", "toupper", "trunc",
    };
    for (const char *w : pure)
        deterministic(w);
    deterministic(setequalname);
    deterministic(subsetname);
    deterministic(signextname);
}

void setup_lex() {
    lex_initialized = 1;
    // A negative shortcircuit leaves the choice to the dialect, with hpux_lang turning the flag on
    // whatever which_lang is. Zero or a positive value is taken as given.
    if (shortcircuit < 0) {
        int w = which_lang;
        partial_eval_flag = w == LANG_TURBO || w == LANG_OREGON || w == LANG_VAX ||
                            w == LANG_MODULA || hpux_lang;
    } else {
        partial_eval_flag = shortcircuit;
    }
    iocheck_flag = range_flag = ovflcheck_flag = stackcheck_flag = 1;
    fixedflag = 0;
    makekeywords();
    makePascalwords();
    recordsideeffects();
    ignore_directives = skipping_module = 0;
    blockkind = TOK_END;
    // Comes last because reading the first token needs the keywords, flags and blockkind already
    // in place.
    gettok();
}

// ---------------------------------------------------------------------------
// Name normalisation and alternative C names
// ---------------------------------------------------------------------------

static void keepalnum(char *s) {
    // Compacts in place: d never gets ahead of s, so no second buffer is needed. The result may be
    // empty.
    char *d = s;
    for (; *s; s++)
        if (my_isalnum(*s))
            *d++ = *s;
    *d = 0;
}

// May return its argument or a different string, so callers must use the result. When no copy is
// made and ignorenonalpha is positive, the caller's own buffer is edited.
char *fixpascalname(char *name) {
    bool copy = pascalsignif > 0 || pascalcasesens == 0 || pascalcasesens == 3;
    char *s = name;
    if (copy) {
        std::string t = name;
        // Cutting comes before keepalnum, so characters dropped later still use up significant
        // places. With pascalsignif 8 and pascalcasesens 0, "currentline" becomes "CURRENTL".
        if (pascalsignif > 0 && t.size() > static_cast<size_t>(pascalsignif))
            t.resize(pascalsignif);
        // t dies with this block, so even the unchanged-case branch goes through format_s instead
        // of handing out t's own buffer.
        s = pascalcasesens == 0 ? strupper(t.c_str())
          : pascalcasesens == 3 ? strlower(t.c_str())
          : format_s("%s", t.c_str());
    }
    if (ignorenonalpha > 0)
        keepalnum(s);
    return s;
}

char *findaltname(const char *name, int n) {
    if (n <= 0)
        return format_s("%s", name);
    if (n == 1 && *alternatename1)
        return format_s(alternatename1, name);
    if (n == 2 && *alternatename2)
        return format_s(alternatename2, name);
    // Also serves n of 1 or 2 when the specific pattern is empty; the number n is passed to the
    // pattern too.
    if (*alternatename)
        return format_sd(alternatename, name, n);
    std::string s = name;
    // Without a numbered pattern the names are kept apart by repetition: "foo" with n = 3 gives
    // "foo___", or alternatename1 applied three times.
    for (int i = 0; i < n; i++)
        s = *alternatename1 ? format_s(alternatename1, s.c_str()) : s + "_";
    return format_s("%s", s.c_str());
}

}  // namespace xlt
