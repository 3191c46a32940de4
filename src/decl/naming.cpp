// C names for Pascal identifiers.  Every Meaning gets its C name when it is
// made, from the name formats of its kind, explicit renamings (ALIAS,
// NAMEOF) and, when the first choice could clash with C, an alternate name.
// Names that must be unique in the whole C file (globals, #defines, types,
// enumeration constants) are reserved as they are handed out, so later
// declarations from any module of the same output skip them.

#include <cstring>
#include <string>

#include "decl/decl.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

int wasaliased;           // the name in progress came from ALIAS or NAMEOF
const char *enum_tname;   // C name of the enumeration's owner, or null

// An identifier reserved to the C implementation: a leading underscore
// (reserved at file scope, and with a capital or a second underscore
// everywhere), or under C++ a double underscore anywhere.
static bool isreservedident(const char *name) {
    if (name[0] == '_')
        return true;
    return cplus > 0 && strstr(name, "__") != nullptr;
}

// Keywords of C++ that a Pascal identifier may spell; C's own keywords and
// the library names are entered by the scanner and the configuration.
static const char *const cplus_keywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "bitand", "bitor", "bool", "catch",
    "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const_cast", "consteval",
    "constexpr", "constinit", "co_await", "co_return", "co_yield", "decltype", "delete",
    "dynamic_cast", "explicit", "export", "false", "friend", "inline", "mutable", "namespace",
    "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private",
    "protected", "public", "reinterpret_cast", "requires", "static_assert", "static_cast",
    "template", "this", "thread_local", "throw", "true", "try", "typeid", "typename", "using",
    "virtual", "wchar_t", "xor", "xor_eq",
};

void reserve_c_names() {
    for (const char *w : {"restrict", "inline", "bool", "true", "false"})
        makekeyword(w);
    if (cplus > 0)
        for (const char *w : cplus_keywords)
            makekeyword(w);
}

int issafename(Symbol *sym, int isglobal, int isdefine) {
    if (sym->flags & AVOIDNAME)
        return 0;
    if (isdefine && (sym->flags & FIELDNAME))
        return 0;
    if (isdefine && (sym->flags & FWDPARAM) && !(curctx && curctx->kind == MK_FUNCTION))
        return 0;
    if (isglobal && (sym->flags & AVOIDGLOBALNAME))
        return 0;
    return !isreservedident(sym->name);
}

// A Pascal spelling that C would reserve ("_Foo", and "a__b" under C++)
// is given a plain form, since appending alternates never repairs the
// start of a name.
static std::string unreserved(const std::string &name) {
    if (!isreservedident(name.c_str()))
        return name;
    std::string s = name;
    if (cplus > 0)
        for (size_t i; (i = s.find("__")) != std::string::npos;)
            s.erase(i, 1);
    if (!s.empty() && s[0] == '_')
        s = "x" + s;
    return s;
}

// The macro of `list` named `name`, taken out of the list, or null.
static Expr *takemacro(Strlist **list, const char *name) {
    Strlist *sl = strlist_find(*list, name);
    if (!sl)
        return nullptr;
    Expr *ex = reinterpret_cast<Expr *>(sl->value);
    strlist_delete(list, sl);
    return ex;
}

// Under case-sensitive Pascal, a standard name also answers to its
// spelling in the other case.
static void addcasesynonym(Meaning *mp, Symbol *sym) {
    std::string other = sym->name;
    bool lower = my_tolower(other[0]) == other[0] && my_toupper(other[0]) != other[0];
    for (char &c : other)
        c = static_cast<char>(lower ? my_toupper(c) : my_tolower(c));
    if (other == sym->name)
        return;
    Meaning *syn = addmeaning(findsymbol(other.c_str()), MK_SYNONYM);
    syn->chain = mp;
}

// The format that names a kind; SYMBOLFORMAT when it has none or it is empty.
static const char *kindformat(MeaningKind namekind, const char **second) {
    const char *fmt = "";
    *second = curctx ? curctx->name : "";
    if (!*second)
        *second = "";
    switch (namekind) {
    case MK_MODULE: fmt = moduleformat; break;
    case MK_FUNCTION: fmt = functionformat; break;
    case MK_CONST: fmt = constformat; break;
    case MK_VAR: case MK_VARPARAM: case MK_VARREF: case MK_VARMAC: case MK_SPVAR:
        fmt = varformat;
        break;
    case MK_TYPE: fmt = typeformat; break;
    case MK_VARIANT:
        if (*enumformat) {
            fmt = enumformat;
            *second = enum_tname ? enum_tname : "ENUM";
        } else {
            fmt = useenum ? varformat : constformat;
        }
        break;
    default:
        break;
    }
    return *fmt ? fmt : symbolformat;
}

// The base name an explicit renaming gives, or an empty string.
static std::string explicitname(Symbol *sym) {
    if (*externalias && !strchr(externalias, '%')) {
        std::string name = externalias;
        int row = findoption("ALIAS");
        if (row < 0 || !undooption(row, ""))
            externalias[0] = 0;
        return name;
    }
    if (!sym->symbolnames)
        return "";
    const char *ctxname = curctx && curctx->sym ? curctx->sym->name : "";
    if (debug > 2)
        fprintf(dumpfile(), "checking for \"%s\" of %s\n", ctxname, sym->name);
    Strlist *sl = *ctxname ? strlist_cifind(sym->symbolnames, ctxname) : nullptr;
    if (!sl) {
        if (debug > 2)
            fprintf(dumpfile(), "checking for \"\" of %s\n", sym->name);
        sl = strlist_find(sym->symbolnames, "");
    }
    if (!sl)
        return "";
    const char *name = reinterpret_cast<const char *>(sl->value);
    if (debug > 2)
        fprintf(dumpfile(), "found \"%s\"\n", name);
    return name;
}

static void dollars_to_underscores(std::string &s) {
    if (dollar_idents == 2)
        for (char &c : s)
            if (c == '$' || c == '%')
                c = '_';
}

// A renamed routine, or a name of an interface being imported, may be
// meant to reach that very C name (a library routine bound by name): its
// explicit name is kept as given.
static bool bindsexternal(const Meaning *mp, MeaningKind namekind) {
    return namekind == MK_FUNCTION || mp->wasdeclared || blockkind == TOK_IMPORT;
}

// The first safe alternate of an explicitly given C name that is a C
// keyword, a library or runtime name, or a name already taken: as given,
// the C would not compile or would call the wrong routine.
static std::string safealternate(const std::string &base, int isglobal, int isdefine) {
    std::string alt = base;
    for (int n = 1; !issafename(findsymbol(alt.c_str()), isglobal, isdefine) && n <= 1000; n++)
        alt = findaltname(base.c_str(), n);
    note(format_ss("The C name %s given to this identifier is reserved or taken; %s is "
                   "used instead [347]", base.c_str(), alt.c_str()));
    return alt;
}

void setlinkname(Meaning *func, const char *cname) {
    if (!issafename(findsymbol(cname), 1, 0))
        func->keptname = 1;
    strchange(&func->name, cname);
}

void definedname(Meaning *func) {
    if (!func->keptname)
        return;
    func->keptname = 0;
    std::string alt = safealternate(func->name, 1, 0);
    strchange(&func->name, alt.c_str());
    findsymbol(func->name)->flags |= AVOIDGLOBALNAME;
}

// Steps 9 to 12 of naming: formats, renaming and the first safe alternate.
static std::string choosename(Meaning *mp, Symbol *sym, MeaningKind namekind, const std::string &base0,
                              int isglobal, int isdefine) {
    const char *exportfmt = "";
    if (mp->isexported && *exportsymbol)
        exportfmt = (*export_symbol && base0.find('_') != std::string::npos) ? export_symbol
                                                                              : exportsymbol;
    bool alias = *externalias && !strchr(externalias, '%');
    std::string base = explicitname(sym);
    wasaliased = !base.empty();
    if (!wasaliased)
        base = base0;
    if (!*exportfmt || wasaliased)
        exportfmt = "%s";
    if (wasaliased) {
        bool safe = issafename(findsymbol(base.c_str()), isglobal, isdefine);
        if (!safe && namekind == MK_FUNCTION)
            mp->keptname = 1;
        if (safe || alias || bindsexternal(mp, namekind))
            return base;
        return safealternate(base, isglobal, isdefine);
    }
    const char *ctxname = curctx && curctx->name ? curctx->name : "";
    for (int n = 0;; n++) {
        std::string name = format_ss(exportfmt, base.c_str(), ctxname);
        const char *second;
        const char *fmt = kindformat(namekind, &second);
        if (*fmt)
            name = format_ss(fmt, name.c_str(), second);
        dollars_to_underscores(name);
        if (namekind == MK_MODULE)
            return name;
        name = unreserved(name);
        std::string alt = findaltname(name.c_str(), n);
        if (issafename(findsymbol(alt.c_str()), isglobal, isdefine))
            return alt;
        if (n > 1000) {
            intwarning("setupmeaning", "no safe alternate name found");
            return alt;
        }
    }
}

void setupmeaning(Meaning *mp, Symbol *sym, MeaningKind kind, MeaningKind namekind,
                  const char *spelling) {
    if (!sym)
        sym = findsymbol("Spam");
    if (curctx && sym->mbase && sym->mbase->ctx == curctx && silentalreadydef == 0 &&
        kind != MK_SYNONYM && sym->mbase->kind != MK_SYNONYM)
        alreadydef(sym);
    mp->sym = sym;
    mp->symnext = sym->mbase;
    sym->mbase = mp;
    if (sym == curtoksym) {
        sym->kwtok = 0;
        sym->flags &= ~KWPOSS;
    }
    mp->ctx = curctx;
    mp->kind = kind;
    if (pascalcasesens && curctx && curctx->sym && kind != MK_SYNONYM && ispermimport(curctx))
        addcasesynonym(mp, sym);
    if (kind == MK_VAR) {
        if (Expr *ex = takemacro(&varmacros, sym->name)) {
            mp->defn = ex;
            mp->kind = kind = namekind = MK_VARMAC;
        }
    } else if (kind == MK_FUNCTION || kind == MK_SPECIAL) {
        if (Expr *ex = takemacro(&funcmacros, sym->name))
            mp->defn = ex;
    }
    switch (kind) {
    case MK_VAR: case MK_VARREF: case MK_VARMAC: case MK_TYPE: case MK_CONST: case MK_FUNCTION:
        mp->isexported = blockkind == TOK_IMPORT || blockkind == TOK_EXPORT;
        if (blockkind == TOK_IMPORT)
            mp->wasdeclared = 1;
        break;
    default:
        mp->isexported = 0;
        break;
    }
    std::string base = spelling ? spelling
                       : sym == curtoksym && !curtokcase.empty() ? curtokcase
                                                                 : sym->name;
    int isdefine = namekind == MK_CONST || (namekind == MK_VARIANT && !useenum);
    int isglobal = curctx != nullctx &&
                   (!curctx || curctx->kind != MK_FUNCTION || namekind == MK_FUNCTION ||
                    namekind == MK_TYPE || namekind == MK_VARIANT || isdefine);
    mp->refcount = isglobal;
    if (kind == MK_SYNONYM)
        return;
    std::string name = choosename(mp, sym, namekind, base, isglobal, isdefine);
    strchange(&mp->name, name.c_str());
    Symbol *csym = findsymbol(mp->name);
    if (csym->flags & WARNNAME)
        note(format_s("A symbol named %s was defined [100]", mp->name));
    if (isglobal) {
        if (namekind == MK_FUNCTION || namekind == MK_VAR || namekind == MK_VARREF)
            csym->flags |= AVOIDGLOBALNAME;
        else if (namekind == MK_CONST || namekind == MK_TYPE || namekind == MK_VARIANT)
            csym->flags |= AVOIDNAME;
    }
    if (debug > 4)
        fprintf(dumpfile(), "Created meaning %s\n", mp->name);
}

// Another field of the same record already has this spelling or C name.
static bool fieldtaken(Meaning *mp, Symbol *sym, const char *cname) {
    for (Meaning *f = sym->fbase; f; f = f->symnext)
        if (f != mp && f->kind == MK_FIELD && f->auxtype == mp->auxtype && f->name &&
            (!cname || !strcmp(f->name, cname)))
            return true;
    return false;
}

void setupfieldname(Meaning *mp, Type *rectype, Meaning *tname) {
    Symbol *sym = mp->sym;
    std::string base = sym == curtoksym && !curtokcase.empty() ? curtokcase : sym->name;
    if (mp->kind == MK_VARIANT) {
        strchange(&mp->name, sym->name);
        return;
    }
    if (tname && tname->sym) {
        std::string key = std::string(tname->sym->name) + "." + sym->name;
        if (Expr *ex = takemacro(&fieldmacros, key.c_str())) {
            mp->defn = ex;
            strchange(&mp->name, base.c_str());
            return;
        }
    }
    const char *recname = tname && tname->name ? tname->name
                          : rectype && rectype->meaning && rectype->meaning->name
                              ? rectype->meaning->name
                              : "FIELD";
    std::string name = *fieldformat ? format_ss(fieldformat, base.c_str(), recname) : base;
    name = unreserved(name);
    // A record may not name two fields alike: the second is reported and
    // given an alternate, so that the C struct stays valid.
    bool duplicate = rectype && fieldtaken(mp, sym, nullptr);
    if (duplicate)
        alreadydef(sym);
    for (int n = 0;; n++) {
        std::string alt = findaltname(name.c_str(), n);
        Symbol *asym = findsymbol(alt.c_str());
        bool taken = (!reusefieldnames && (asym->flags & FIELDNAME)) ||
                     (duplicate && (fieldtaken(mp, sym, alt.c_str()) || fieldtaken(mp, asym, alt.c_str())));
        if ((!(asym->flags & AVOIDNAME) && !taken) || n > 1000) {
            asym->flags |= FIELDNAME;
            strchange(&mp->name, alt.c_str());
            return;
        }
    }
}

// The Symbol a NAMEOF entry ("IDENT" or "MODULE.IDENT") renames, and in
// `key` the module it is limited to ("" for every scope).
static Symbol *nameofsymbol(const std::string &text, std::string &key) {
    std::string ident = text;
    size_t dot = text.find('.');
    key.clear();
    if (dot != std::string::npos) {
        key = text.substr(0, dot);
        ident = text.substr(dot + 1);
    }
    return findsymbol(fixpascalname(format_s("%s", ident.c_str())));
}

void handle_nameof() {
    for (Strlist *sl = nameoflist; sl; sl = sl->next) {
        const char *cname = reinterpret_cast<const char *>(sl->value);
        std::string key;
        Symbol *sym = nameofsymbol(sl->s, key);
        strlist_append_pair(&sym->symbolnames, key.c_str(), cname ? cname : "");
        if (debug > 0)
            fprintf(dumpfile(), "symbol %s gets \"%s\" -> \"%s\"\n", sym->name, key.c_str(),
                    cname ? cname : "");
    }
    strlist_empty(&nameoflist);
}

void drop_nameof(const char *text) {
    std::string key;
    Symbol *sym = nameofsymbol(text, key);
    strlist_remove(&sym->symbolnames, key.c_str());
}

}  // namespace xlt
