// Programs, modules, units and imports: the top of the parser.  p_program
// reads the whole input (a program, a run of modules or units, or a bare
// file of declarations); p_block reads a declaration part; module
// interfaces go to a header of their own, and imported modules are found by
// reading their interface text from other source files.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "dir/dir.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

FILE *hdrf;
Strlist *includedfiles;
Strlist *missingmodules;

// Modules read as interface text that have an implementation part, so
// that their initialiser exists (value: the module's Meaning).
static Strlist *implementedmodules;
// Modules whose interface text came from the translator's own library
// folder (an IMPORTDIR entry starting with "%H"): the runtime library
// implements them, so an importer includes the runtime header for them and
// calls no initialiser.
static Strlist *librarymodules;

// The folder of the main input file ("" when it has none, or is standard
// input): imported modules are looked for beside the program first.
static std::string inputdir;

// A module named by sym that is already known, or null.
static Meaning *findmodule(Symbol *sym) {
    if (!sym)
        return nullptr;
    for (Meaning *mp = sym->mbase; mp; mp = mp->symnext)
        if (mp->kind == MK_MODULE && mp->isactive)
            return mp;
    return nullptr;
}

static bool stopword(Token tok) {
    return tok == TOK_EOF;
}

void out_include(const char *name, int quote) {
    if (*name == '"' || *name == '<')
        output(format_s("#include %s\n", name));
    else if (quote)
        output(format_s("#include \"%s\"\n", name));
    else
        output(format_s("#include <%s>\n", name));
}

std::string cleanheadername(const char *name) {
    if (*name == '<' || *name == '"')
        name++;
    if (const char *slash = strrchr(name, '/'))
        name = slash + 1;
    std::string s = name;
    if (!s.empty() && (s.back() == '>' || s.back() == '"'))
        s.pop_back();
    return s;
}

// unitheader = [ "(" ... ")" | "[" ... "]" ]
void skipunitheader() {
    if (curtok == TOK_LPAREN || curtok == TOK_LBRACK)
        skipparens();
}

void skiptomodule() {
    skipping_module++;
    for (;;) {
        checkmodulewords();
        if (curtok == TOK_MODULE || curtok == TOK_EOF)
            break;
        if (curtok == TOK_END) {
            gettok();
            if (curtok == TOK_DOT)
                break;
            continue;
        }
        gettok();
    }
    skipping_module--;
}

// ---------------------------------------------------------------------------
// Imports
// ---------------------------------------------------------------------------

// The header an importer includes for module mod.
static std::string importheadername(Meaning *mod) {
    if (ispermimport(mod))
        return xlt_h_name;   // SYSTEM: the built-ins, which the runtime header declares
    if (Strlist *sl = strlist_find(librarymodules, mod->sym->name))
        if (reinterpret_cast<Meaning *>(sl->value) == mod)
            return xlt_h_name;
    if (Strlist *sl = strlist_cifind(includefrom, mod->name))
        return reinterpret_cast<const char *>(sl->value);
    return format_ss(*headerfnfmt2 ? headerfnfmt2 : headerfnfmt, infname, mod->name);
}

// Writes the include of a header once, inside the module's guard when
// HSYMBOLNAME names one.
static void includeheaderonce(const std::string &name, const char *srcname) {
    if (strlist_find(includedfiles, name.c_str()))
        return;
    strlist_append(&includedfiles, name.c_str());
    std::string guard = *name_HSYMBOL ? format_s(name_HSYMBOL, srcname) : "";
    if (!guard.empty())
        output(format_s("#ifndef %s\n", guard.c_str()));
    out_include(name.c_str(), quoteincludes);
    if (!guard.empty())
        output("#endif\n");
    outsection(minorspace);
}

// The name of module mod's initialiser.
static std::string initialisername(Meaning *mod) {
    return format_s(name_UNITINIT, mod->name);
}

// The initialiser's head without its storage class: it is always void, so
// that the C is valid C99 whatever the dialect options.
static std::string initialiserhead(Meaning *mod) {
    return "void " + initialisername(mod) + (void_args > 0 ? "(void)" : "()");
}

// An imported module whose source has an implementation part has an
// initialiser: the importer's own initialiser (or main) calls it first, once.
static void callinitialiser(Meaning *mod) {
    Strlist *sl = strlist_find(implementedmodules, mod->sym->name);
    if (!sl || reinterpret_cast<Meaning *>(sl->value) != mod)
        return;
    std::string call = initialisername(mod) + "()";
    if (!strlist_find(initialcalls, call.c_str()))
        strlist_append(&initialcalls, call.c_str());
}

// The candidate file names of an IMPORTDIR entry for a module spelled
// `name`: an entry holding a "%" is a name format; any other entry (a -I
// folder) is a folder holding NAME.pas or name.pas.
static void importcandidates(const char *entry, const std::string &name,
                             std::vector<std::string> &out) {
    if (strchr(entry, '%')) {
        out.push_back(format_s(entry, name.c_str()));
        return;
    }
    std::string dir = entry;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    std::string lower = name;
    for (char &c : lower)
        c = static_cast<char>(my_tolower(c));
    for (const char *ext : {".pas", ".def"}) {
        out.push_back(dir + name + ext);
        if (lower != name)
            out.push_back(dir + lower + ext);
    }
}

// Set while interface text is read for an import of the program being
// translated (not for LIBRARYFILE or -s files): a definition module found
// so has an implementation module of its own.
static int searchingimport;
// Set while the interface text read comes from the library folder.
static int searchinglibrary;

static bool islibraryentry(const char *entry) { return !strncmp(entry, "%H", 2); }

// Tries the files of one IMPORTDIR entry, beside the program and then as
// named, until one makes module sym known.
static bool searchentry(Symbol *sym, const char *entry, const std::string &name,
                        std::string &tried) {
    std::vector<std::string> names;
    importcandidates(entry, name, names);
    for (const std::string &cand : names) {
        std::vector<std::string> paths;
        if (!inputdir.empty() && cand[0] != '/')
            paths.push_back(inputdir + cand);
        paths.push_back(cand);
        for (const std::string &p : paths) {
            tried += " " + p;
            searchingimport++;
            bool found = tryimport(sym, p.c_str(), nullptr, 0);
            searchingimport--;
            if (found)
                return true;
        }
    }
    return false;
}

// Looks for module sym's interface through IMPORTFROM and IMPORTDIR; the
// places tried are collected for the message when nothing is found.  The
// entries of the translator's library folder come last, so that a module
// of the same name beside the program or in a -I folder wins.
static bool searchmodule(Symbol *sym, const std::string &name, std::string &tried) {
    if (Strlist *sl = strlist_cifind(importfrom, sym->name)) {
        tried += std::string(" ") + reinterpret_cast<const char *>(sl->value);
        searchingimport++;
        bool found = tryimport(sym, reinterpret_cast<const char *>(sl->value), "pas", 1);
        searchingimport--;
        return found;
    }
    for (int library = 0; library <= 1; library++)
        for (Strlist *sl = importdirs; sl; sl = sl->next) {
            if (islibraryentry(sl->s) != (library == 1))
                continue;
            searchinglibrary += library;
            bool found = searchentry(sym, sl->s, name, tried);
            searchinglibrary -= library;
            if (found)
                return true;
        }
    return false;
}

// Whether module mod declares sym, or sym is one of SYSTEM's names (the
// standard names and built-ins), which library modules such as InOut name
// without declaring them.
static bool declares(Meaning *mod, Symbol *sym) {
    for (Meaning *mp = sym->mbase; mp; mp = mp->symnext)
        if (mp->ctx == mod || ispermimport(mp->ctx))
            return true;
    return false;
}

// names = name { "," name }: the names a FROM import takes from `from`,
// each of which it must declare (from is null for a module not found).
static void p_fromnames(Meaning *from, const std::string &modname) {
    while (curtok == TOK_IDENT || curtok == TOK_COMMA) {
        if (curtok == TOK_IDENT && from && !declares(from, curtoksym))
            warning(format_ss("Module %s does not export %s", modname.c_str(),
                              curtokcase.c_str()));
        gettok();
    }
}

// import = ( IMPORT | USES ) name { "," name } ";" | FROM name IMPORT names ";"
void p_import(int inheader) {
    bool isfrom = curtok == TOK_FROM;
    Meaning *from = nullptr;
    std::string fromname;
    outsection(minorspace);
    gettok();
    for (;;) {
        if (!wexpecttok(TOK_IDENT)) {
            skiptotoken(TOK_SEMI);
            break;
        }
        Symbol *sym = curtoksym;
        std::string name = curtokcase;
        Meaning *mod = findmodule(sym);
        bool perm = false;
        std::string tried;
        if (!mod) {
            perm = strlist_cifind(permimports, sym->name) != nullptr;
            if (!perm && searchmodule(sym, name, tried))
                mod = findmodule(sym);
        }
        if (perm)
            from = reinterpret_cast<Meaning *>(strlist_cifind(permimports, sym->name)->value);
        else
            from = mod;
        fromname = name;
        if (mod) {
            if (!inheader) {
                includeheaderonce(importheadername(mod), mod->sym->name);
                callinitialiser(mod);
            }
            import_ctx(mod);
        } else if (!perm) {
            warning(format_s("Could not find module %s [271]", name.c_str()));
            if (!tried.empty() && !quietmode)
                fprintf(output_is_stdout() ? stderr : stdout, "  (looked for:%s)\n", tried.c_str());
            strlist_add(&missingmodules, name.c_str());
            if (!inheader) {
                const char *fmt = *headerfnfmt2 ? headerfnfmt2 : headerfnfmt;
                includeheaderonce(format_ss(fmt, name.c_str(), name.c_str()), name.c_str());
            }
        }
        gettok();
        if (isfrom || curtok != TOK_COMMA)
            break;
        gettok();
    }
    if (isfrom) {
        checkkeyword(TOK_IMPORT);
        if (wneedtok(TOK_IMPORT))
            p_fromnames(from, fromname);
    }
    if (!wneedtok(TOK_SEMI))
        skippasttoken(TOK_SEMI);
    outsection(minorspace);
}

static Meaning *lastmember(Meaning *ctx) {
    Meaning *last = ctx->cbase;
    while (last && last->cnext)
        last = last->cnext;
    return last;
}

int tryimport(Symbol *sym, const char *fname, const char *ext, int warn) {
    Meaning *savectx = curctx, *savelast = curctxlast;
    curctx = nullctx;
    curctxlast = lastmember(nullctx);
    p_search(fname, ext, warn);
    curctx = savectx;
    curctxlast = savectx == nullctx ? lastmember(nullctx) : savelast;
    return findmodule(sym) != nullptr;
}

// The words that may follow a module heading in interface text: imports,
// an EXPORT word or list, more imports.
static void moduleimports(int inheader) {
    checkmodulewords();
    while (curtok == TOK_IMPORT || curtok == TOK_FROM) {
        p_import(inheader);
        checkmodulewords();
    }
    if (curtok == TOK_EXPORT) {
        gettok();
        checkkeyword(TOK_QUALIFIED);
        // A Modula-2 export list names what it exports; an EXPORT word
        // alone opens an interface section.
        if (modula2 > 0 && (curtok == TOK_IDENT || curtok == TOK_QUALIFIED)) {
            while (curtok == TOK_IDENT || curtok == TOK_COMMA || curtok == TOK_QUALIFIED)
                gettok();
            wneedtok(TOK_SEMI);
        }
        checkmodulewords();
        while (curtok == TOK_IMPORT || curtok == TOK_FROM) {
            p_import(inheader);
            checkmodulewords();
        }
    }
}

// The tail of a module read as interface text: END [name] [";" | "."], or
// IMPLEMENT and the rest of the module skipped.
static void endinterfacetext(Meaning *mod, bool definition) {
    checkmodulewords();
    if (searchinglibrary)
        strlist_append(&librarymodules, mod->sym->name)->value = reinterpret_cast<intptr_t>(mod);
    else if (curtok == TOK_IMPLEMENT || (definition && searchingimport))
        strlist_append(&implementedmodules, mod->sym->name)->value = reinterpret_cast<intptr_t>(mod);
    if (curtok == TOK_END) {
        gettok();
        if (curtok == TOK_IDENT)
            gettok();
        if (curtok == TOK_SEMI || curtok == TOK_DOT)
            gettok();
    } else if (wexpecttok(TOK_IMPLEMENT) && importall > 0) {
        skiptomodule();
        if (curtok == TOK_DOT)
            gettok();
    }
}

// One module of interface text; false when no module heading is there.
static bool searchonemodule() {
    strlist_empty(&curcomments);
    checkmodulewords();
    bool definition = curtok == TOK_DEFINITION;
    if (definition) {
        gettok();
        checkmodulewords();
    } else if (curtok == TOK_IMPLEMENT && modula2 > 0) {
        warning("IMPLEMENTATION module in search text! [275]");
        gettok();
        checkmodulewords();
    }
    if (curtok != TOK_MODULE)
        return false;
    gettok();
    if (curtok != TOK_IDENT)
        return false;
    Symbol *sym = curtoksym;
    Meaning *mod = addmeaning(sym, MK_MODULE);
    mod->isliteral = 0;
    if (!quietmode && !showprogress)
        fprintf(output_is_stdout() ? stderr : stdout, "Reading import text for \"%s\"\n", sym->name);
    if (verbose > 1 && logf)
        fprintf(logf, "%s, %d/%ld: Reading import text for \"%s\"\n", infname, inf_lnum, outf_lnum,
                sym->name);
    pushctx(mod);
    permflag = 0;
    gettok();
    skipunitheader();
    wneedtok(TOK_SEMI);
    bool perm = permflag != 0;
    if (debug > 0)
        fprintf(dumpfile(), "Found module %s\n", sym->name);
    moduleimports(1);
    strlist_empty(&curcomments);
    p_block(TOK_IMPORT);
    setup_module(sym->name, 0);
    if (perm) {
        strlist_append(&permimports, sym->name)->value = reinterpret_cast<intptr_t>(mod);
        perm_import(mod);
    }
    endinterfacetext(mod, definition);
    popctx();
    return true;
}

int p_search(const char *fname, const char *ext, int warn) {
    char fn[FNBUFSIZE];
    copystr(fn, sizeof fn, fname);
    if (ext)
        fixfname(fn, sizeof fn, ext);
    errno = 0;
    FILE *fp = source_opener(fn);
    if (!fp) {
        if (warn)
            perror(fn);
        if (logf)
            fprintf(logf, "(Unable to open search file \"%s\")\n", fn);
        return 0;
    }
    flushcomments(&curcomments, -1, -1);
    int saveblock = blockkind, savecopy = copysource, saveperm = permflag;
    int savecount = numimports;
    ignore_directives++;
    copysource = 0;
    blockkind = TOK_IMPORT;
    int savefirst = push_imports();
    clearprogress();
    push_input_file(fp, fn, 0);
    while (searchonemodule())
        ;
    pop_imports(savefirst);
    unimport(savecount);
    ignore_directives--;
    copysource = static_cast<short>(savecopy);
    permflag = saveperm;
    blockkind = saveblock;
    pop_input();
    strlist_empty(&curcomments);
    clearprogress();
    return 1;
}

// ---------------------------------------------------------------------------
// Include files translated to C files of their own
// ---------------------------------------------------------------------------

// The section keyword whose declarations the last p_block ran up to its
// end (TOK_END when it ended otherwise): an include file may stop inside a
// section that goes on in the file that included it.
static Token opensection = TOK_END;

Token do_include(Token lastsection) {
    outsection(majorspace);
    std::string incname = curtokbuf;
    char cname[FNBUFSIZE];
    copystr(cname, sizeof cname, incname.c_str());
    removesuffix(cname);
    std::string cfile = std::string(cname) + ".c";
    if (cfile == codefname) {
        warning("Include file name conflict! [272]");
        badinclude();
        return TOK_END;
    }
    saveoldfile(cfile.c_str());
    FILE *f = fopen(cfile.c_str(), "w");
    if (!f) {
        perror(cfile.c_str());
        badinclude();
        return TOK_END;
    }
    FILE *saveoutf = outf;
    long savelnum = outf_lnum;
    int savesection = sectionsize;   // the spacing asked for belongs to the code file
    sectionsize = 0;
    outf = f;
    outf_lnum = 1;
    if (nobanner)
        output("\n");
    else
        output(format_ss("\n/* Include file %s from %s */\n\n", cfile.c_str(), codefname));
    if (lastsection == TOK_CONST || lastsection == TOK_TYPE || lastsection == TOK_VAR ||
        lastsection == TOK_VALUE)
        curtok = lastsection;
    else
        gettok();
    p_block(blockkind);
    Token open = opensection;
    output(nobanner ? "\n" : "\n\n/* End. */\n\n");
    fclose(f);
    outf = saveoutf;
    outf_lnum = savelnum;
    sectionsize = savesection;
    if (curtok != TOK_EOF)
        warning("Junk at end of include file ignored [273]");
    outsection(majorspace);
    std::string shown = *includefnfmt ? format_s(includefnfmt, cfile.c_str()) : cfile;
    out_include(shown.c_str(), 1);
    outsection(majorspace);
    pop_input();
    gettok();
    return open;
}

// ---------------------------------------------------------------------------
// Declaration parts
// ---------------------------------------------------------------------------

static bool issectionword(Token tok) {
    return tok == TOK_CONST || tok == TOK_TYPE || tok == TOK_VAR || tok == TOK_VALUE;
}

// The CONST, TYPE, VAR and VALUE sections that follow one another, the
// first one perhaps going on without its keyword (`cont`, after an
// include that ended inside it; not VALUE, a word that may also be a
// name); the last section keyword read, or TOK_END when there was none.
static Token p_sections(int kind, Token cont) {
    Token last = TOK_END;
    bool goeson = cont != TOK_END && cont != TOK_VALUE && curtok == TOK_IDENT;
    Token tok = goeson ? cont : curtok;
    for (; issectionword(tok); tok = curtok) {
        last = tok;
        switch (tok) {
        case TOK_CONST: p_constdecl(); break;
        case TOK_TYPE: p_typedecl(); break;
        case TOK_VAR: p_vardecl(); break;
        default: p_valuedecl(); break;
        }
    }
    if (last == TOK_END)
        return last;
    bool writes = kind == TOK_PROGRAM || kind == TOK_EXPORT || kind == TOK_IMPLEMENT;
    if (writes && !(mainlocals && curtok == TOK_BEGIN)) {
        outsection(majorspace);
        if (declarevars(curctx, 0))
            outsection(majorspace);
    }
    return last;
}

// A Modula-2 export list: EXPORT [QUALIFIED] name {"," name} ";"
static void skipexportlist() {
    gettok();
    checkkeyword(TOK_QUALIFIED);
    while (curtok == TOK_IDENT || curtok == TOK_COMMA || curtok == TOK_QUALIFIED)
        gettok();
    wneedtok(TOK_SEMI);
}

static bool includetranslated() {
    return blockkind == TOK_PROGRAM || blockkind == TOK_IMPLEMENT ||
           (blockkind == TOK_FUNCTION && !collectnest);
}

// One declaration other than a section; false at the end of the part.
// After an include, `cont` is the section its text ended in.
static bool p_onedecl(Token lastsection, Token &cont) {
    switch (curtok) {
    case TOK_INCLUDE:
        if (includetranslated())
            cont = do_include(lastsection);
        else
            badinclude();
        return true;
    case TOK_LABEL: p_labeldecl(); return true;
    case TOK_FUNCTION: p_function(1); return true;
    case TOK_PROCEDURE: p_function(0); return true;
    case TOK_IDENT:
        if (!ismethodword())
            return false;
        p_function(0);
        return true;
    case TOK_IMPORT: case TOK_FROM: p_import(0); return true;
    case TOK_EXPORT: skipexportlist(); return true;
    case TOK_MODULE: p_nested_module(); return true;
    case TOK_BEGIN:
        if (blockkind != TOK_IMPORT)
            return false;
        warning("BEGIN encountered in interface text [274]");
        skipparens();
        if (curtok == TOK_SEMI)
            gettok();
        return true;
    default:
        return false;
    }
}

// block = { INTF-ONLY | sections | SEGMENT | attributes | include | LABEL
//           | routine | import | EXPORT list | MODULE }
void p_block(int kind) {
    int savekind = blockkind;
    blockkind = kind;
    Token cont = TOK_END;
    for (;;) {
        while (curtok == TOK_INTFONLY) {
            include_as_import();
            gettok();
        }
        Token lastsection = p_sections(blockkind, cont);
        cont = TOK_END;
        checkmodulewords();
        if (curtok == TOK_SEGMENT) {
            note("SEGMENT or OVERLAY keyword ignored [259]");
            gettok();
            continue;
        }
        if (curtok == TOK_LBRACK && modula2 <= 0)
            p_attributes();
        if (issectionword(curtok) || curtok == TOK_INTFONLY)
            continue;
        if (!p_onedecl(lastsection, cont)) {
            opensection = lastsection;
            break;
        }
    }
    blockkind = savekind;
}

// ---------------------------------------------------------------------------
// Modules
// ---------------------------------------------------------------------------

// Where a module's header goes: the name given by -h, an INCLUDEFROM entry,
// or HEADERFILENAME; a bare name is put beside the code file, so that the
// code file's own include finds it.
static std::string moduleheaderpath(Meaning *mod, std::string &includename) {
    std::string name;
    if (*hdrfname) {
        name = hdrfname;
    } else if (Strlist *sl = strlist_cifind(includefrom, mod->name)) {
        name = cleanheadername(reinterpret_cast<const char *>(sl->value));
    } else {
        name = format_ss(headerfnfmt, infname, mod->name);
    }
    includename = name;
    if (*hdrfname || name.find('/') != std::string::npos || codef == stdout)
        return name;
    const char *slash = strrchr(codefname, '/');
    if (!slash)
        return name;
    return std::string(codefname, slash + 1 - codefname) + name;
}

// Writes module mod's interface into its header, and the code file's
// include of it.  The code file of a Modula-2 definition module (kind 1)
// does not define the exported variables: its implementation module does.
static void write_module_header(Meaning *mod, int kind) {
    const char *srcname = mod->sym->name;
    std::string incname;
    std::string path = moduleheaderpath(mod, incname);
    saveoldfile(path.c_str());
    hdrf = fopen(path.c_str(), "w");
    if (!hdrf) {
        perror(path.c_str());
        error("Could not open output file for header");
    }
    outsection(majorspace);
    if (usevextern && strchr(name_GSYMBOL, '%') && kind != 1)
        output(format_s("#define %s\n", format_s(name_GSYMBOL, srcname)));
    std::string selfname = *selfincludefmt ? format_s(selfincludefmt, incname.c_str()) : incname;
    out_include(selfname.c_str(), quoteincludes);
    strlist_append(&includedfiles, incname.c_str());
    outsection(majorspace);

    select_outfile(hdrf);
    if (nobanner)
        output("\n");
    else
        output(format_s("/* Header for module %s, generated by xlt */\n", mod->name));
    std::string guard = *name_HSYMBOL ? format_s(name_HSYMBOL, srcname) : "";
    if (!guard.empty())
        output(format_ss("#ifndef %s\n#define %s\n", guard.c_str(), guard.c_str()));
    outsection(majorspace);
    moduleimports(0);
    outsection(majorspace);
    if (usevextern) {
        std::string g = format_s(name_GSYMBOL, srcname);
        output(format_s("#ifdef %s\n# define vextern\n#else\n", g.c_str()));
        output("# define vextern extern\n#endif\n");
    }
    p_block(TOK_EXPORT);
    flushcomments(&curcomments, -1, -1);
    setup_module(srcname, 1);
    outsection(minorspace);
    output(format_s("extern %s;\n", initialiserhead(mod).c_str()));
    outsection(majorspace);
    if (usevextern)
        output("#undef vextern\n");
    outsection(minorspace);
    if (!guard.empty())
        output(format_s("#endif /*%s*/\n", guard.c_str()));
    output(nobanner ? "\n" : "\n/* End. */\n\n");
    select_outfile(codef);
    fclose(hdrf);
    hdrf = nullptr;
    hdrfname[0] = 0;
    redeclarevars(mod);
    declarevars(mod, 0);
}

// A Modula-2 implementation module whose definition has not been read:
// its definition module is looked for like an import, and its header is
// included by the code file.
static Meaning *finddefinition(Symbol *sym) {
    std::string tried;
    if (!searchmodule(sym, curtokcase, tried))
        return nullptr;
    Meaning *mod = findmodule(sym);
    outsection(majorspace);
    if (usevextern && strchr(name_GSYMBOL, '%'))
        output(format_s("#define %s\n", format_s(name_GSYMBOL, sym->name)));
    includeheaderonce(importheadername(mod), sym->name);
    return mod;
}

// The translated part of a module after its heading; true when an
// implementation was translated.
static bool translate_module(Meaning *mod, int kind) {
    found_module = 1;
    if (kind != 2)
        write_module_header(mod, kind);
    checkmodulewords();
    if (curtok == TOK_END || kind == 1) {
        if (!wneedtok(TOK_END))
            skippasttoken(TOK_END);
        return false;
    }
    if (modula2 <= 0 && implementationmodules <= 0) {
        if (!wneedtok(TOK_IMPLEMENT))
            skiptotoken2(TOK_IMPLEMENT, TOK_BEGIN);
        if (curtok == TOK_IMPLEMENT)
            gettok();
    } else if (curtok == TOK_IMPLEMENT) {
        gettok();
    }
    p_block(TOK_IMPLEMENT);
    check_bodies(mod);
    flushcomments(&curcomments, -1, -1);
    p_moduleinit(mod);
    return true;
}

// A module that is not translated: its interface is still read.
static void skip_module(Meaning *mod) {
    if (!quietmode)
        fprintf(output_is_stdout() ? stderr : stdout, "Skipping over module \"%s\"\n",
                mod->sym->name);
    int saveblock = blockkind;
    blockkind = TOK_IMPORT;
    moduleimports(1);
    p_block(TOK_IMPORT);
    setup_module(mod->sym->name, 0);
    checkmodulewords();
    if (curtok == TOK_IMPLEMENT) {
        skiptomodule();
    } else {
        if (!wneedtok(TOK_END))
            skippasttoken(TOK_END);
        if (curtok == TOK_SEMI)
            gettok();
    }
    blockkind = saveblock;
    strlist_empty(&curcomments);
}

// module = MODULE name [unitheader] ";" interface [IMPLEMENT block init] END [name] [";"]
int p_module(int nested, int kind) {
    checkmodulewords();
    if (!wneedtok(TOK_MODULE))
        skiptotoken(TOK_IDENT);
    if (!wexpecttok(TOK_IDENT))
        skiptotoken(TOK_IDENT);
    if (curtok != TOK_IDENT)
        return 0;
    Symbol *sym = curtoksym;
    Meaning *mod = kind == 2 ? findmodule(sym) : nullptr;
    if (kind == 2 && !mod && !nested)
        mod = finddefinition(sym);
    if (mod) {
        import_ctx(mod);
        for (Meaning *mp = mod->cbase; mp; mp = mp->cnext) {
            if (mp->kind == MK_FUNCTION) {
                mp->isstatic = 1;
                if (!nested && (!requested_module || !strcicmp(requested_module, sym->name)))
                    expectbody(mp);
            }
        }
    } else {
        mod = addmeaning(sym, MK_MODULE);
    }
    mod->isliteral = 0;
    pushctx(mod);
    gettok();
    skipunitheader();
    wneedtok(TOK_SEMI);
    bool wanted = !requested_module || !strcicmp(requested_module, sym->name);
    int result = 0;
    if (!nested && wanted) {
        result = translate_module(mod, kind);
        if (curtok == TOK_IDENT)
            gettok();
        if (curtok == TOK_SEMI)
            gettok();
    } else {
        skip_module(mod);
    }
    popctx();
    return result;
}

// Outside Modula-2 a nested module is skipped; in Modula-2 its declarations
// belong to the enclosing scope.
void p_nested_module() {
    if (modula2 <= 0) {
        note("Ignoring nested module [260]");
        p_module(1, 0);
        return;
    }
    note("Nested modules not fully supported [261]");
    wneedtok(TOK_MODULE);
    if (!wexpecttok(TOK_IDENT))
        return;
    Meaning *mod = addmeaning(curtoksym, MK_MODULE);
    mod->isliteral = 0;
    gettok();
    skipunitheader();
    wneedtok(TOK_SEMI);
    p_block(TOK_IMPLEMENT);
    p_moduleinit(mod);
    if (curtok == TOK_IDENT)
        gettok();
    wneedtok(TOK_SEMI);
}

// init = BEGIN stmts END | END
// The initialiser is written even when the module has no BEGIN part: an
// importer that read only the interface cannot know, and calls it.
void p_moduleinit(Meaning *mod) {
    if (curtok != TOK_BEGIN && curtok != TOK_END) {
        wexpecttok(TOK_END);
        skiptotoken2(TOK_BEGIN, TOK_END);
    }
    echoprocname(mod);
    Stmt *body = p_body();
    strlist_mix(&mod->comments, curcomments);
    curcomments = nullptr;
    outsection(functionspace);
    output((initialiserhead(mod) + "\n").c_str());
    outcontext = mod;
    out_block(body, OB_FUNCBODY, BODYSERIAL);
    free_stmt(body);
    outsection(functionspace);
    strlist_append(&initialcalls, (initialisername(mod) + "()").c_str());
}

// ---------------------------------------------------------------------------
// Programs
// ---------------------------------------------------------------------------

static bool isstdfilename(const char *name) {
    for (const char *w : {"INPUT", "OUTPUT", "KEYBOARD", "LISTING"})
        if (!strcicmp(name, w))
            return true;
    return false;
}

// progparams = "(" name { "," name } ")" [ "[" ... "]" ]
static void p_programparams() {
    if (curtok == TOK_LPAREN) {
        gettok();
        while (curtok == TOK_IDENT) {
            if (!isstdfilename(curtokbuf.c_str())) {
                if (literalfilesflag == 2)
                    strlist_append(&literalfiles, curtokbuf.c_str());
                else
                    note(format_s("Unexpected name \"%s\" in program header [262]",
                                  curtokcase.c_str()));
            }
            gettok();
            if (curtok != TOK_COMMA)
                break;
            gettok();
        }
        if (!wneedtok(TOK_RPAREN))
            skippasttoken(TOK_RPAREN);
    }
    if (curtok == TOK_LBRACK)
        skipparens();
}

// The head of main: int main(int argc, char *argv[]), or the old style.
static void out_mainhead() {
    const char *sf = spacefuncs ? " " : "";
    const char *sc = spacecommas ? " " : "";
    if (fullprototyping <= 0) {
        output(format_sss("int main%s(argc,%sargv)%s\n", sf, sc, ""));
        singleindent(argindent);
        output("int argc;\n");
        singleindent(argindent);
        output(format_s("%s *argv[];\n", charname));
    } else {
        output(format_sss("int main%s(int argc,%s%s *argv[])", sf, sc, charname));
    }
}

// The main program: its declarations, body and main function.
static void translate_program(Meaning *prog) {
    found_module = 1;
    pushctx(prog);
    p_block(TOK_PROGRAM);
    check_bodies(prog);
    echoprocname(prog);
    flushcomments(&curcomments, -1, -1);
    bool hasbody = curtok != TOK_EOF;
    if (hasbody) {
        Stmt *body = p_body();
        strlist_mix(&prog->comments, curcomments);
        curcomments = nullptr;
        out_mainhead();
        outcontext = prog;
        out_block(body, OB_FUNCBODY, BODYSERIAL);
        free_stmt(body);
    }
    popctx();
    if (curtok == TOK_SEMI)
        gettok();
    else if (hasbody)
        wneedtok(TOK_DOT);
}

// A module run: MODULE ... { MODULE ... } "."
static void p_modules(int kind) {
    if (implementationmodules > 0 && kind == 0)
        kind = 2;
    int translated = 0;
    checkmodulewords();
    while (curtok == TOK_MODULE) {
        if (p_module(0, kind) && ++translated == 2 && !requested_module)
            warning("Multiple modules in one source file may not work correctly [276]");
        checkmodulewords();
    }
    if (curtok != TOK_EOF)
        wneedtok(TOK_DOT);
}

// The rest of the file after the requested program or module was skipped.
static void skip_rest_for_module() {
    while (curtok != TOK_EOF && curtok != TOK_DOT) {
        skiptomodule();
        if (curtok == TOK_MODULE)
            p_module(0, 2);
        else
            break;
    }
    if (curtok == TOK_DOT)
        gettok();
}

static void setinputdir() {
    inputdir.clear();
    if (inf == stdin)
        return;
    if (const char *slash = strrchr(infname, '/'))
        inputdir.assign(infname, slash + 1 - infname);
}

// program = [ PROGRAM name [progparams] ";" ] block body "." | modules
void p_program() {
    setinputdir();
    flushcomments(&curcomments, -1, -1);
    output(format_s("\n#include %s\n", xlt_h_name));
    strlist_append(&includedfiles, xlt_h_name);
    outsection(majorspace);
    p_attributes();
    ignore_attributes();
    checkmodulewords();
    int kind = 0;
    bool m2program = false;
    if (modula2 > 0) {
        if (curtok == TOK_DEFINITION || curtok == TOK_IMPLEMENT) {
            kind = curtok == TOK_DEFINITION ? 1 : 2;
            gettok();
            checkmodulewords();
        } else if (curtok == TOK_MODULE) {
            m2program = true;
        }
    }
    if (curtok == TOK_MODULE && !m2program) {
        p_modules(kind);
    } else {
        Meaning *prog;
        if (curtok == TOK_PROGRAM || m2program) {
            gettok();
            if (!wexpecttok(TOK_IDENT))
                skiptotoken(TOK_IDENT);
            prog = addmeaning(curtok == TOK_IDENT ? curtoksym : findsymbol("program"), MK_MODULE);
            if (curtok == TOK_IDENT)
                gettok();
            p_programparams();
            if (!wneedtok(TOK_SEMI))
                skippasttoken(TOK_SEMI);
        } else {
            prog = addmeaning(findsymbol("program"), MK_MODULE);
        }
        prog->isliteral = 1;
        if (!requested_module || !strcicmp(requested_module, prog->sym->name) ||
            !strcicmp(requested_module, "program"))
            translate_program(prog);
        else
            skip_rest_for_module();
    }
    if (!stopword(curtok))
        warning("Junk at end of input file ignored [277]");
}

}  // namespace xlt
