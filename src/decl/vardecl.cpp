// Variable declarations and routine headings: VAR sections of every dialect
// (VAX attributes, HP ORIGIN and bracketed external names, Turbo ABSOLUTE,
// initialisers) and the parameter lists and result types of routine
// headings and procedure types.

#include <cstring>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

static const char *cname(Meaning *mp) { return mp->name ? mp->name : mp->sym->name; }

// ---------------------------------------------------------------------------
// Addresses and external names
// ---------------------------------------------------------------------------

// The variable is reached through a pointer holding the address.
static void makevarref(Meaning *mp, Expr *address) {
    mp->kind = MK_VARREF;
    freeexpr(mp->defn);
    mp->defn = address;
}

// The Meaning record keeps no mark of an explicit renaming, so an external
// name always replaces the C name.
void nameexternalvar(Meaning *mp, const char *name) {
    const char *cn = strchr(externalias, '%') ? format_s(externalias, name) : name;
    strchange(&mp->name, cn);
}

// name [ ORIGIN address ] [ "[" address-or-"name" "]" ]
void handlebrackets(Meaning *mp, int ignore) {
    checkkeyword(TOK_ORIGIN);
    if (curtok == TOK_ORIGIN) {
        gettok();
        Expr *addr = p_expr(tp_integer);
        if (ignore)
            freeexpr(addr);
        else
            makevarref(mp, makeexpr_cast(addr, tp_integer));
        return;
    }
    if (curtok != TOK_LBRACK)
        return;
    gettok();
    Expr *e = p_expr(tp_integer);
    if (!wneedtok(TOK_RBRACK))
        skippasttoken2(TOK_RBRACK, TOK_SEMI);
    if (ignore) {
        freeexpr(e);
    } else if (e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING) {
        nameexternalvar(mp, e->val.s);
        mp->isfunction = 1;
        freeexpr(e);
    } else {
        note(format_s("Absolute-addressed variable %s was generated [116]", cname(mp)));
        makevarref(mp, makeexpr_cast(e, tp_integer));
    }
}

// segment ":" offset as one flat address, written in hexadecimal.
static Expr *segmentaddress(Expr *seg) {
    gettok();
    Expr *off = p_expr(tp_integer);
    Value sv = eval_expr(seg), ov = eval_expr(off);
    freeexpr(seg);
    freeexpr(off);
    if (!sv.type || !ov.type) {
        warning("Expected a constant [127]");
        return makeexpr_long(0);
    }
    unsigned long flat = (static_cast<unsigned long>(sv.i) << 16) | (static_cast<unsigned long>(ov.i) & 0xFFFF);
    Expr *e = makeexpr_long(static_cast<long>(flat));
    insertarg(&e, 0, makeexpr_name("%#lx", tp_integer));
    return e;
}

// name ":" type ABSOLUTE ( variable | address | segment ":" offset )
void handleabsolute(Meaning *mp, int ignore) {
    checkkeyword(TOK_ABSOLUTE);
    if (curtok != TOK_ABSOLUTE)
        return;
    gettok();
    Meaning *target = curtok == TOK_IDENT ? curtokmeaning : nullptr;
    bool isvariable = target && target->kind != MK_CONST;
    Expr *addr;
    if (isvariable) {
        Expr *v = p_variable(nullptr);
        addr = makeexpr_addr(v);
    } else {
        addr = p_expr(tp_integer);
        if (curtok == TOK_COLON)
            addr = segmentaddress(addr);
    }
    if (ignore) {
        freeexpr(addr);
        return;
    }
    note(format_s("Absolute-addressed variable %s was generated [116]", cname(mp)));
    makevarref(mp, addr);
    if (isvariable)
        mp->isfunction = 1;
}

// ---------------------------------------------------------------------------
// VAR sections
// ---------------------------------------------------------------------------

// The attributes of a VAX declaration after the colon.
struct VarAttrs {
    bool readonly = false, isvolatile = false, isstatic = false;
    bool global = false, external = false;
    Expr *at = nullptr;
    std::string extname;
};

static bool takeattr(const char *name, Strlist **found) {
    *found = strlist_cifind(attrlist, name);
    return *found != nullptr;
}

static void readattrs(VarAttrs &a) {
    p_attributes();
    Strlist *sl;
    if (takeattr("READONLY", &sl)) a.readonly = true, strlist_delete(&attrlist, sl);
    if (takeattr("VOLATILE", &sl)) a.isvolatile = true, strlist_delete(&attrlist, sl);
    if (takeattr("STATIC", &sl)) a.isstatic = true, strlist_delete(&attrlist, sl);
    if (takeattr("AUTOMATIC", &sl)) strlist_delete(&attrlist, sl);
    if (takeattr("AT", &sl)) {
        a.at = makeexpr_long(sl->value);
        strlist_delete(&attrlist, sl);
    }
    for (const char *g : {"GLOBAL", "WEAK_GLOBAL", "EXTERNAL", "WEAK_EXTERNAL"}) {
        if (!takeattr(g, &sl))
            continue;
        bool isglobal = g[0] == 'G' || g[5] == 'G';
        (isglobal ? a.global : a.external) = true;
        if (sl->value != -1 && sl->value != 0)
            a.extname = reinterpret_cast<const char *>(sl->value);
        strlist_delete(&attrlist, sl);
    }
}

static bool isvarmacro(Symbol *sym) {
    for (Strlist *sl = varmacros; sl; sl = sl->next)
        if (!strcicmp(sl->s, sym->name))
            return true;
    return false;
}

// The alias type name the declaration used, when it has a typedef of its own.
static Meaning *aliasname(Meaning *tname, Type *type) {
    if (!tname || tname->kind != MK_TYPE || tname == type->meaning || tname->type != type ||
        !type->hastypedef)
        return nullptr;
    return tname;
}

// One declaration: names ":" [attributes] type [ABSOLUTE ...] [":=" value] ";"
static void p_onevardecl() {
    std::vector<Meaning *> names;
    for (;;) {
        Meaning *mp = addmeaning(curtoksym, MK_VAR);
        mp->type = tp_integer;
        gettok();
        handlebrackets(mp, mp->kind != MK_VAR);
        decl_comments(mp);
        names.push_back(mp);
        if (curtok != TOK_COMMA)
            break;
        gettok();
        if (!wexpecttok(TOK_IDENT))
            break;
    }
    Meaning *last = names.back();
    if (!wneedtok(TOK_COLON)) {
        skippasttoken(TOK_SEMI);
        return;
    }
    VarAttrs attrs;
    readattrs(attrs);
    if (attrs.at) {
        note(format_s("Absolute-addressed variable %s was generated [116]", cname(last)));
        makevarref(last, attrs.at);
    }
    if (!attrs.extname.empty())
        nameexternalvar(last, attrs.extname.c_str());
    Meaning *tname = curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE
                         ? curtokmeaning : nullptr;
    Type *type = p_type(names[0]);
    decl_comments(last);
    handleabsolute(last, last->kind != MK_VAR);
    Expr *init = nullptr;
    if (curtok == TOK_ASSIGN || curtok == TOK_EQ) {
        gettok();
        init = p_subconst(type, 2);
        if (isvarmacro(last->sym)) {
            note("Initializer ignored for variable with VarMacro [115]");
            freeexpr(init);
            init = nullptr;
        }
    }
    for (Meaning *mp : names) {
        if (mp->kind == MK_VARREF) {
            mp->type = makepointertype(type);
            mp->defn = makeexpr_cast(mp->defn, mp->type);
        } else {
            mp->type = type;
            setupfilevar(mp);
            if (init)
                mp->defn = mp == last ? init : copyexpr(init);
        }
        mp->namedtype = aliasname(tname, type);
        mp->isvolatile = attrs.isvolatile;
        mp->isreadonly = attrs.readonly;
        if (attrs.external)
            mp->isfunction = 1;
        if (attrs.isstatic)
            mp->isstatic = 1;
        if (attrs.global || attrs.external)
            mp->isexported = 1;
        if (attrs.global && !(curctx && curctx->kind == MK_MODULE && curctx->isliteral && mainlocals == 0))
            declarevar(mp, 0x7);
    }
    if (init && last->defn != init)
        freeexpr(init);
    if (!wneedtok(TOK_SEMI))
        skippasttoken(TOK_SEMI);
}

// vardecl = VAR { onevardecl }
void p_vardecl() {
    int savedphase = notephase;
    notephase = 1;
    if (curtok == TOK_VAR)
        gettok();
    while (curtok == TOK_IDENT && !ismethodword())
        p_onevardecl();
    notephase = savedphase;
}

// ---------------------------------------------------------------------------
// Routine headings
// ---------------------------------------------------------------------------

// The parameter chain being built, with its tail.
struct ParamChain {
    Meaning *first = nullptr;
    Meaning **tail = &first;
    void add(Meaning *mp) {
        *tail = mp;
        mp->chain = nullptr;
        tail = &mp->chain;
    }
};

static Meaning *boundparam(Symbol *sym, Type *type, ParamChain &chain) {
    Meaning *mp = addmeaning(sym, MK_PARAM);
    mp->type = type;
    mp->isconfbound = 1;
    mp->isreadonly = 1;
    chain.add(mp);
    return mp;
}

static Type *p_conformant(ParamChain &chain);

// The first name of the parameter group being read: open array bounds are
// named after it.
static const char *groupname = "A";

// An open array of elements elem (ARRAY OF elem): indexed from 0 to a
// hidden bound parameter that the caller passes as the actual's element
// count minus one (the value of HIGH).
static Type *openarray(Type *elem, const char *name, ParamChain &chain) {
    Meaning *hi = boundparam(findsymbol(format_s(name_AHIGH, name)), tp_integer, chain);
    Type *at = maketype(TK_ARRAY);
    at->isconformant = 1;
    at->indextype = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_var(hi));
    at->basetype = elem;
    return at;
}

bool isopenarray(Type *tp) {
    return tp && tp->kind == TK_ARRAY && tp->isconformant && tp->indextype &&
           tp->indextype->smin && tp->indextype->smin->kind == EK_CONST;
}

// ARRAY "[" lo ".." hi ":" type { ";" ... } "]" OF ( conformant | type )
//   | ARRAY OF type
static Type *p_conformantarray(ParamChain &chain) {
    gettok();
    if (curtok == TOK_OF) {
        gettok();
        return openarray(p_type(nullptr), groupname, chain);
    }
    if (!wneedtok(TOK_LBRACK))
        return tp_integer;
    Type *outer = nullptr, **place = &outer;
    for (;;) {
        Symbol *losym = curtok == TOK_IDENT ? curtoksym : findsymbol("LO");
        gettok();
        wneedtok(TOK_DOTDOT);
        Symbol *hisym = curtok == TOK_IDENT ? curtoksym : findsymbol("HI");
        gettok();
        wneedtok(TOK_COLON);
        Type *itype = p_type(nullptr);
        Meaning *lo = boundparam(losym, itype, chain);
        Meaning *hi = boundparam(hisym, itype, chain);
        Type *at = maketype(TK_ARRAY);
        at->isconformant = 1;
        at->indextype = makesubrangetype(itype, makeexpr_var(lo), makeexpr_var(hi));
        *place = at;
        place = &at->basetype;
        if (curtok != TOK_SEMI && curtok != TOK_COMMA)
            break;
        gettok();
    }
    if (!wneedtok(TOK_RBRACK))
        skippasttoken2(TOK_RBRACK, TOK_SEMI);
    wneedtok(TOK_OF);
    *place = p_conformant(chain);
    return outer;
}

// VARYING "[" n "]" OF type
static Type *p_conformantstring(ParamChain &chain) {
    gettok();
    Symbol *nsym = findsymbol("N");
    if (wneedtok(TOK_LBRACK)) {
        if (curtok == TOK_IDENT)
            nsym = curtoksym;
        gettok();
        wneedtok(TOK_RBRACK);
    }
    Type *elem = tp_char;
    if (curtok == TOK_OF) {
        gettok();
        elem = p_type(nullptr);
    }
    Meaning *n = boundparam(nsym, tp_integer, chain);
    Type *st = maketype(TK_STRING);
    st->basetype = elem;
    st->isconformant = 1;
    st->indextype = makesubrangetype(tp_integer, makeexpr_long(1), makeexpr_var(n));
    return st;
}

static Type *p_conformant(ParamChain &chain) {
    if (curtok == TOK_PACKED)
        gettok();
    checkkeyword(TOK_VARYING);
    if (curtok == TOK_ARRAY)
        return p_conformantarray(chain);
    if (curtok == TOK_VARYING)
        return p_conformantstring(chain);
    return p_type(nullptr);
}

// Value parameters of these types are received by address and copied.
static bool copiedparam(Type *tp) {
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_ARRAY: return true;   // a conformant one into a variable-length array
    case TK_STRING: case TK_SET: return true;
    case TK_RECORD: case TK_PROCPTR: case TK_BIGFILE: return copystructs <= 1;
    default: return false;
    }
}

// Results of these types come back through a hidden first parameter.
static bool hiddenresulttype(Type *tp) {
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_STRING: case TK_ARRAY: case TK_SET: return true;
    case TK_RECORD: case TK_PROCPTR: case TK_BIGFILE: return copystructs <= 2;
    default: return false;
    }
}

// The kind and attributes of one parameter group.
struct Group {
    MeaningKind kind = MK_PARAM;
    bool untyped = false, readonly = false, isvolatile = false, isconst = false;
    Type *type = nullptr;
    Expr *defval = nullptr;
};

// [ VAR | ANYVAR | PROCEDURE ... | FUNCTION ... ] names [ ":" type ] [ ":=" default ]
static void p_paramtype(Group &g, ParamChain &chain, int isvar, int istype) {
    if (curtok != TOK_COLON) {
        if (modula2 <= 0) {
            if (!isvar)
                wexpecttok(TOK_COLON);
            g.kind = MK_VARPARAM;
            g.untyped = true;
            g.type = tp_anyptr;
        }
        return;
    }
    gettok();
    (void)istype;
    if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "UNIV")) {
        gettok();
        g.untyped = true;
        if (g.kind == MK_PARAM)
            note("UNIV may not work for non-VAR parameters [112]");
    }
    p_attributes();
    Strlist *sl;
    if ((sl = strlist_cifind(attrlist, "READONLY"))) g.readonly = true, strlist_delete(&attrlist, sl);
    if ((sl = strlist_cifind(attrlist, "VOLATILE"))) g.isvolatile = true, strlist_delete(&attrlist, sl);
    if ((sl = strlist_cifind(attrlist, "UNSAFE"))) {
        if (g.kind == MK_VARPARAM)
            g.untyped = true;
        strlist_delete(&attrlist, sl);
    }
    if ((sl = strlist_cifind(attrlist, "REFERENCE"))) {
        note("REFERENCE attribute treated like VAR [107]");
        g.kind = MK_VARPARAM;
        strlist_delete(&attrlist, sl);
    }
    checkkeyword(TOK_VARYING);
    if (g.kind == MK_VARPARAM && !g.untyped && curtok == TOK_IDENT && curtokmeaning == mp_string) {
        gettok();
        if (curtok == TOK_LBRACK)
            skipparens();
        g.type = tp_str255;
        if (varstrings > 0)
            g.untyped = true;
    } else if (curtok == TOK_ARRAY || curtok == TOK_PACKED || curtok == TOK_VARYING) {
        g.type = p_conformant(chain);
    } else {
        g.type = p_type(nullptr);
    }
    if (g.kind == MK_PARAM && isfiletype(g.type, -1) && varfiles == 0)
        g.kind = MK_VARPARAM;
}

// The group's names get their kind, type and flags.
// A VAR file parameter receives its actual's buffer companions unless the
// lists say otherwise: calls may be written before the body that uses f^,
// GET or PUT is seen.  A value file parameter gets a buffer of its own
// under the same rule.  Turbo Pascal has no buffer variables.
static void setupfileparam(Meaning *mp) {
    if ((mp->kind != MK_VARPARAM && mp->kind != MK_PARAM) || !isfiletype(paramfiletype(mp), 0))
        return;
    if (checkvarinlists(bufferedfiles, unbufferedfiles, which_lang != LANG_TURBO, mp))
        mp->isbuffered = 1;
}

static void finishgroup(Group &g, std::vector<Meaning *> &names) {
    Type *tp = g.type ? g.type : tp_integer;
    if (g.kind == MK_VARPARAM && tp != tp_anyptr)
        tp = makepointertype(tp);
    for (Meaning *mp : names) {
        mp->kind = g.kind;
        mp->type = tp;
        mp->isliteral = g.untyped;
        mp->isactive = 1;
        mp->isreadonly = g.readonly;
        mp->isvolatile = g.isvolatile;
        setupfileparam(mp);
        if (g.defval)
            mp->defn = copyexpr(g.defval);
        if (g.kind == MK_PARAM && copiedparam(tp) && !g.isconst) {
            mp->othername = stralloc(format_s(name_COPYPAR, cname(mp)));
            mp->auxtype = makepointertype(tp);
        }
    }
}

// The default of a conformant string or character array: its bounds.
static void conformantdefaults(Group &g, Meaning *firstbound) {
    if (!g.defval || !firstbound || !g.type || g.defval->val.type != tp_str255 ||
        g.defval->kind != EK_CONST)
        return;
    bool isarray = g.type->kind == TK_ARRAY;
    Meaning *b = firstbound;
    if (isarray && b) {
        b->defn = makeexpr_long(1);
        b = b->chain;
    }
    if (b && b->isconfbound)
        b->defn = makeexpr_long(g.defval->val.i);
}

static int unnamedcount;   // running number of unnamed Modula-2 parameters

// One parameter group, appended to the chain.
static void p_paramgroup(ParamChain &chain, int istype) {
    p_mech_spec(1);
    Group g;
    checkkeyword(TOK_ANYVAR);
    int isvar = curtok == TOK_VAR || curtok == TOK_ANYVAR;
    if (curtok == TOK_PROCEDURE || curtok == TOK_FUNCTION) {
        // A routine parameter: its own heading gives the procedure type.
        int isfunc = curtok == TOK_FUNCTION;
        gettok();
        Meaning *mp = addmeaning(curtoksym, MK_PARAM);
        gettok();
        Meaning *ctx = addmeaning(findsymbol(format_d("__PROCPTR%d", ++unnamedcount)), MK_FUNCTION);
        unaddmeaning(ctx);
        pushctx(ctx);
        Type *ft = p_funcdecl(&isfunc, 1);
        popctx();
        Type *pt = maketype(hasstaticlinks ? TK_PROCPTR : TK_CPROCPTR);
        pt->basetype = ft;
        pt->members = ctx;
        pt->escale = hasstaticlinks;
        mp->type = pt;
        chain.add(mp);
        return;
    }
    if (isvar) {
        g.kind = MK_VARPARAM;
        if (curtok == TOK_ANYVAR)
            g.untyped = true;
        gettok();
    } else if (curtok == TOK_CONST) {
        // A constant parameter: a value the routine cannot change, so it
        // needs no copy on entry; without a type it is an untyped VAR.
        g.isconst = true;
        g.readonly = true;
        isvar = 1;
        gettok();
    }
    std::vector<Meaning *> names;
    Meaning **boundtail = chain.tail;
    if (modula2 > 0 && istype) {
        names.push_back(addmeaning(findsymbol(format_d("_A%d", ++unnamedcount)), g.kind));
    } else {
        while (curtok == TOK_IDENT) {
            Meaning *mp = addmeaning(curtoksym, g.kind);
            mp->isactive = 0;
            names.push_back(mp);
            gettok();
            if (curtok != TOK_COMMA)
                break;
            gettok();
        }
    }
    std::string first = names.empty() ? "A" : names[0]->sym->name;
    groupname = first.c_str();
    if (modula2 > 0 && istype && curtok != TOK_COLON)
        g.type = p_type(nullptr);
    else
        p_paramtype(g, chain, isvar, istype);
    groupname = "A";
    Meaning *firstbound = boundtail != chain.tail ? *boundtail : nullptr;
    if (curtok == TOK_ASSIGN) {
        gettok();
        g.defval = gentle_cast(p_expr(g.type), g.type ? g.type : tp_integer);
        // Every call that leaves the argument out gets a copy of the value:
        // it must not name the routine's own variables or temporaries,
        // which do not exist at the caller.
        if (!isconstantexpr(g.defval)) {
            warning("Default value of a parameter is not a constant; ignored [342]");
            freeexpr(g.defval);
            g.defval = nullptr;
        }
        conformantdefaults(g, firstbound);
    }
    if (isopenarray(g.type) && names.size() > 1) {
        // Each open array has its own length: one bound for each name.
        Group one = g;
        std::vector<Meaning *> rest(names.begin() + 1, names.end());
        names.resize(1);
        finishgroup(g, names);
        for (Meaning *mp : rest) {
            one.type = openarray(g.type->basetype, mp->sym->name, chain);
            std::vector<Meaning *> single{mp};
            finishgroup(one, single);
            names.push_back(mp);
        }
    } else {
        finishgroup(g, names);
    }
    freeexpr(g.defval);
    for (Meaning *mp : names)
        chain.add(mp);
}

// The result comes back through a hidden first VAR parameter.
static void hiddenresult(Meaning *retvar, Type *ftype) {
    retvar->kind = MK_VARPARAM;
    retvar->type = makepointertype(ftype->basetype);
    retvar->isliteral = 0;
    retvar->refcount++;
    retvar->chain = ftype->members;
    ftype->members = retvar;
    ftype->basetype = retvar->type;
}

// heading = [ "(" group { ";" group } ")" ] [ ":" type ]
Type *p_funcdecl(int *isfunc, int istype) {
    TypeLevel level;   // a procedural parameter's heading nests here
    Meaning *func = curctx;
    Meaning *retvar = nullptr;
    if (*isfunc || modula2 > 0) {
        retvar = addmeaning(findsymbol(format_s(name_RETV, cname(func))), MK_VAR);
        retvar->isdefine = 1;
    }
    Type *ftype = maketype(TK_FUNCTION);
    ParamChain chain;
    if (curtok == TOK_LPAREN) {
        gettok();
        while (curtok != TOK_RPAREN && curtok != TOK_EOF) {
            p_paramgroup(chain, istype);
            if (curtok != TOK_SEMI && curtok != TOK_COMMA)
                break;
            gettok();
        }
        if (!wneedtok(TOK_RPAREN))
            skippasttoken2(TOK_RPAREN, TOK_SEMI);
    }
    ftype->members = chain.first;
    if (modula2 > 0 && curtok == TOK_COLON)
        *isfunc = 1;
    if (!*isfunc && retvar) {
        forget_meaning(retvar);
        retvar = nullptr;
    }
    if (!*isfunc) {
        ftype->basetype = tp_void;
        return ftype;
    }
    if (curtok == TOK_COLON) {
        gettok();
        ftype->basetype = p_type(nullptr);
    } else {
        ftype->basetype = tp_integer;
    }
    retvar->type = ftype->basetype;
    if (hiddenresulttype(ftype->basetype))
        hiddenresult(retvar, ftype);
    return ftype;
}

}  // namespace xlt
