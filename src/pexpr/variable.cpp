// Variable references and calls: an identifier with its selectors (.field,
// [index], ^, ::type), WITH fields, named constants, VAR parameters,
// calls of Pascal routines and of procedure pointers, and the bookkeeping
// that moves variables used by nested routines into frame records.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

int undefquiet;

static const char *cname(Meaning *mp) { return mp->name ? mp->name : mp->sym->name; }

static bool isproctype(Type *tp) {
    return tp && (tp->kind == TK_PROCPTR || tp->kind == TK_CPROCPTR);
}

static bool castingargs() { return castargs > 0 || (castargs < 0 && prototypes == 0); }

// ---------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------

// The field of the record type spelled sym, or null.
static Meaning *recordfield(Type *rec, Symbol *sym) {
    if (!rec || !sym)
        return nullptr;
    for (Meaning *f = sym->fbase; f; f = f->symnext)
        if (f->kind == MK_FIELD && f->auxtype == rec)
            return f;
    return nullptr;
}

Meaning *withfield(Symbol *sym, int *level) {
    for (int k = withlevel - 1; k >= 0; k--) {
        Meaning *f = recordfield(withlist[k], sym);
        if (!f) {
            ObjMethod *m = findmethod(withlist[k], sym);
            f = m ? m->func : nullptr;
        }
        if (f && !shadowsmember(visiblemeaning(sym), k)) {
            *level = k;
            return f;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Uses of variables and routines of enclosing scopes
// ---------------------------------------------------------------------------

static bool framekind(Meaning *mp) {
    switch (mp->kind) {
    case MK_VAR: case MK_PARAM: case MK_VARPARAM: case MK_VARREF: case MK_VARMAC:
        return true;
    case MK_CONST:
        return mp->type && (mp->type->kind == TK_RECORD || mp->type->kind == TK_ARRAY);
    default:
        return false;
    }
}

// Every routine from the current one's parent out to stop (included when
// inclusive) needs its frame record and static link.
static void markframes(Meaning *stop, bool inclusive) {
    for (Meaning *c = curctx ? curctx->ctx : nullptr; c && c->kind == MK_FUNCTION; c = c->ctx) {
        if (c == stop && !inclusive)
            break;
        c->invarstruct = 1;
        if (c == stop)
            break;
    }
}

// A static initial value cannot live in a frame record: a static variable
// takes over the value, from which the frame member starts.  The holder is
// hidden from lookup, so that every later use goes on reaching the frame
// member instead of being moved into the frame once more.  A variable of
// static storage (a typed constant) keeps one instance for every call and
// every nested routine: its frame member points at the holder, and every
// use from here on goes through that pointer.
static void splitinitialvalue(Meaning *mp) {
    Meaning *keep = addmeaningafter(mp, mp->sym, MK_VAR);
    keep->type = mp->type;
    keep->defn = mp->defn;
    keep->isstatic = 1;
    keep->refcount++;
    keep->isactive = 0;
    mp->defn = nullptr;
    if (mp->isstatic && mp->kind == MK_VAR) {
        mp->kind = MK_VARREF;
        mp->type = makepointertype(mp->type);
    }
    mp->isstatic = 0;
}

// The indexing of a conformant array reads its bounds: a nested routine
// that uses the array reaches them through the frame record too.
static void boundsreference(Meaning *mp) {
    Type *tp = mp->type;
    if (tp && tp->kind == TK_POINTER && mp->kind == MK_VARPARAM)
        tp = tp->basetype;
    for (; tp && (tp->kind == TK_ARRAY || tp->kind == TK_STRING) && tp->isconformant;
         tp = tp->basetype) {
        if (!tp->indextype)
            break;
        for (Expr *b : {tp->indextype->smin, tp->indextype->smax})
            if (b && b->kind == EK_VAR && val_meaning(b->val) != mp)
                var_reference(val_meaning(b->val));
    }
}

void var_reference(Meaning *mp) {
    mp->refcount++;
    Meaning *owner = mp->ctx;
    if (!owner || owner->kind != MK_FUNCTION || !owner->hasnested || !framekind(mp))
        return;
    if (debug > 1)
        fprintf(dumpfile(), "varstruct'ing %s\n", cname(mp));
    if (!mp->invarstruct) {
        mp->invarstruct = 1;
        if ((mp->defn || mp->isstatic) && mp->kind != MK_VARMAC)
            splitinitialvalue(mp);
    }
    owner->invarstruct = 1;
    if (owner != curctx)
        markframes(owner, true);
    boundsreference(mp);
}

void func_reference(Meaning *mp) {
    Meaning *owner = mp->ctx;
    if (owner && owner != curctx && owner->invarstruct)
        markframes(owner, false);
}

// ---------------------------------------------------------------------------
// Variable macros
// ---------------------------------------------------------------------------

Expr *bindnames(Expr *e) {
    if (!e)
        return e;
    for (int k = 0; k < e->nargs; k++)
        e->args[k] = bindnames(e->args[k]);
    if (e->kind != EK_NAME || !e->val.s)
        return e;
    std::string text = e->val.s;
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    Symbol *sym = findsymbol_opt(fixpascalname(buf.data()));
    if (!sym)
        return e;
    for (Meaning *mp = sym->mbase; mp; mp = mp->symnext) {
        if (!mp->isactive)
            continue;
        if (mp->name && text == mp->name) {
            freeexpr(e);
            return makeexpr_var(mp);
        }
        break;
    }
    return e;
}

// ---------------------------------------------------------------------------
// Selectors
// ---------------------------------------------------------------------------

// A string's length byte: strlen(e).
static Expr *stringlength(Expr *e, Type *type) { return makeexpr_bicall_1("strlen", type, e); }

static bool ispackedarray(Type *tp) {
    return tp && (tp->kind == TK_ARRAY || tp->kind == TK_SMALLARRAY) && tp->smax;
}

// An element of a packed array through the GETBITS routine.
static Expr *packedindex(Expr *e, Expr *i) {
    Type *at = e->val.type;
    Expr *lo, *hi;
    ord_range_expr(at->indextype, &lo, &hi);
    Expr *index = makeexpr_minus(i, copyexpr(lo));
    Expr *pre = nullptr;
    if (getbitsname[0] == '*' && !nodependencies(index, 1)) {
        Meaning *tv = makestmttempvar(tp_integer, name_TEMP);
        pre = makeexpr_assign(makeexpr_var(tv), index);
        index = makeexpr_var(tv);
    }
    // The element's own type (the base type is the storage unit's): a
    // Boolean element is a truth value, not an integer.
    Type *elem = at->smax->val.type ? at->smax->val.type : at->basetype;
    Expr *call = makeexpr_bicall_3(getbitsname, elem, e, index, makeexpr_long(at->escale));
    if (at->kind == TK_ARRAY) {
        Type *word = at->smax->val.type;
        insertarg(&call, 3, makeexpr_long(word == tp_sshort ? 4 : 3));
    }
    if (elem && elem->kind == TK_ENUM && useenum > 0)
        call = makeexpr_cast(call, elem);
    call->val.type = elem;
    return pre ? makeexpr_comma(pre, call) : call;
}

Expr *p_index(Expr *e, Expr *i) {
    Type *tp = e->val.type;
    if (tp && tp->kind == TK_STRING) {
        if (checkconst(i, 0)) {
            freeexpr(i);
            return stringlength(e, tp_char);
        }
        return makeexpr_index(e, i, makeexpr_long(1));
    }
    if (ispackedarray(tp))
        return packedindex(e, i);
    if (tp && (tp->kind == TK_ARRAY || tp->kind == TK_SMALLARRAY)) {
        Expr *lo, *hi;
        ord_range_expr(tp->indextype, &lo, &hi);
        return makeexpr_index(e, i, copyexpr(lo));
    }
    warning("Index on a non-array variable [287]");
    return makeexpr_bin(EK_INDEX, tp_integer, e, i);
}

// "[" ordexpr { "," ordexpr } "]"
static Expr *p_indices(Expr *e, bool typed) {
    gettok();
    for (;;) {
        if (typed)
            e = p_index(e, p_ord_expr());
        else
            e = makeexpr_bin(EK_INDEX, tp_integer, e, p_expr(tp_integer));
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    if (curtok == TOK_RBRACK)
        gettok();
    else if (!wexpecttok(TOK_RBRACK))
        skippasttoken2(TOK_RBRACK, TOK_SEMI);
    return e;
}

// "." name on a string or record.
static Expr *p_dotselector(Expr *e) {
    gettok();
    if (curtok != TOK_IDENT) {
        wexpecttok(TOK_IDENT);
        return e;
    }
    Type *tp = e->val.type;
    Symbol *sym = curtoksym;
    std::string written = curtokcase;
    gettok();
    if (tp && tp->kind == TK_STRING) {
        if (!strcicmp(sym->name, "LENGTH"))
            return stringlength(e, tp_int);
        if (!strcicmp(sym->name, "BODY"))
            return e;
    }
    if (Meaning *f = recordfield(tp, sym))
        return makeexpr_dot(e, f);
    if (ObjMethod *m = findmethod(tp, sym))
        return p_methodcall(e, m, false);
    if (tp && tp->obj)
        return nomember(e, written.c_str());
    warning(format_s("No field called %s in that record [288]", written.c_str()));
    return makeexpr_dotq(e, written.c_str(), tp_integer);
}

// "::" typename
static Expr *p_typeselector(Expr *e) {
    gettok();
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        Type *type = curtokmeaning->type;
        gettok();
        return pascaltypecast(type, e);
    }
    wexpected("a type name");
    return e;
}

// The routine type a procedure-pointer value calls.
static Type *proctype(Expr *e) { return e->val.type->basetype; }

static bool noparams(Type *ftype) {
    Meaning *p = ftype ? ftype->members : nullptr;
    if (p && p->isdefine)
        p = p->chain;
    return !p;
}

// A call through a procedure pointer: e is called when the context wants
// a value (or a statement) rather than the pointer itself.
static bool callsprocptr(Expr *e, Type *target) {
    if (!isproctype(e->val.type) || curtok == TOK_ASSIGN || isproctype(target))
        return false;
    Type *ft = proctype(e);
    if (!ft || (!noparams(ft) && curtok != TOK_LPAREN))
        return false;
    return (ft->basetype && ft->basetype != tp_void) || target == tp_void;
}

static Expr *hiddentemp(Type *ptrtype) {
    Type *rt = ptrtype && ptrtype->kind == TK_POINTER ? ptrtype->basetype : ptrtype;
    bool isstr = rt && rt->kind == TK_STRING;
    Meaning *tv = makestmttempvar(rt, isstr ? name_STRING : name_TEMP);
    return makeexpr_addr(makeexpr_var(tv));
}

// procptrcall = [ "(" args ")" ] | [ "," args ] (aftercomma: CALL and
// FCALL, whose caller reads the closing parenthesis)
Expr *p_procptrcall(Expr *e, int aftercomma) {
    Type *ptype = e->val.type;
    Type *ft = proctype(e);
    int mode = ptype->kind == TK_PROCPTR ? ptype->escale : 0;
    Expr *callee = copyexpr(e);
    if (mode)
        callee = makeexpr_cast(makeexpr_dotq(callee, "proc", tp_anyptr), makepointertype(ft));
    Expr *call = makeexpr(EK_SPCALL, 1);
    call->val.type = ft->basetype;
    call->args[0] = callee;
    Meaning *params = ft->members;
    Meaning *hidden = params && params->isdefine ? params : nullptr;
    int start = 1;
    if (hidden) {
        insertarg(&call, 1, hiddentemp(hidden->type));
        params = params->chain;
        start = 2;
    }
    if (aftercomma) {
        if (curtok == TOK_COMMA) {
            gettok();
            call = p_funcarglist(call, params, start, 0);
        }
    } else if (curtok == TOK_LPAREN) {
        gettok();
        call = p_funcarglist(call, params, start, 0);
        skipcloseparen();
    }
    if (mode == 1 && hasstaticlinks != 2) {
        Expr *linked = copyexpr(call);
        insertarg(&linked, linked->nargs, makeexpr_dotq(copyexpr(e), "link", tp_anyptr));
        Type *lt = maketype(TK_FUNCTION);
        *lt = *ft;
        lt->pointertype = nullptr;
        lt->issigned = 1;
        linked->args[0]->val.type = makepointertype(lt);
        Expr *cond = makeexpr_rel(EK_NE, makeexpr_dotq(copyexpr(e), "link", tp_anyptr), makeexpr_nil());
        call = makeexpr_cond(cond, linked, call);
    }
    freeexpr(e);
    if (hidden && hidden->kind == MK_VARPARAM)
        call = makeexpr_hat(call, 0);
    return call;
}

Expr *dots_n_hats(Expr *e, Type *target) {
    for (;;) {
        if (callsprocptr(e, target)) {
            e = p_procptrcall(e, 0);
            continue;
        }
        switch (curtok) {
        case TOK_DOT: e = p_dotselector(e); break;
        case TOK_LBRACK: e = p_indices(e, true); break;
        case TOK_CARET: case TOK_AT:
            gettok();
            e = makeexpr_hat(e, 1);
            break;
        case TOK_COLONCOLON: e = p_typeselector(e); break;
        default: return e;
        }
    }
}

Expr *fake_dots_n_hats(Expr *e) {
    for (;;) {
        switch (curtok) {
        case TOK_DOT:
            gettok();
            if (curtok == TOK_IDENT) {
                e = makeexpr_dotq(e, curtokcase.c_str(), tp_integer);
                gettok();
            } else {
                wexpecttok(TOK_IDENT);
            }
            break;
        case TOK_LBRACK: e = p_indices(e, false); break;
        case TOK_CARET: case TOK_AT:
            gettok();
            if (e->val.type && e->val.type->kind == TK_POINTER) {
                e = makeexpr_hat(e, 0);
            } else {
                Type *tp = e->val.type ? e->val.type : tp_integer;
                e->val.type = makepointertype(tp);
                e = makeexpr_un(EK_HAT, tp, e);
            }
            break;
        case TOK_COLONCOLON: e = p_typeselector(e); break;
        default: return e;
        }
    }
}

// ---------------------------------------------------------------------------
// Variable references
// ---------------------------------------------------------------------------

// name "(" args ")" of an undefined name: a call of that name.
static Expr *p_undefined() {
    Symbol *sym = curtoksym;
    Expr *e = makeexpr_name(curtokcase.c_str(), tp_integer);
    gettok();
    if (curtok == TOK_LPAREN) {
        Expr *call = makeexpr(EK_BICALL, 0);
        call->val.type = tp_integer;
        call->val.s = stralloc(e->val.s);
        freeexpr(e);
        gettok();
        while (curtok != TOK_RPAREN && curtok != TOK_EOF && curtok != TOK_SEMI) {
            insertarg(&call, call->nargs, p_expr(nullptr));
            if (curtok != TOK_COMMA && curtok != TOK_ASSIGN)
                break;
            gettok();
        }
        if (curtok == TOK_RPAREN)
            gettok();
        else
            skippasttoken2(TOK_RPAREN, TOK_SEMI);
        e = call;
    }
    if (!tryfuncmacro(&e, nullptr) && undefquiet <= 0)
        undefsym(sym);
    return fake_dots_n_hats(e);
}

static bool foldable(Meaning *mp) {
    if (mp == mp_true || mp == mp_false || mp->isliteral)
        return true;
    Type *tp = mp->type;
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_REAL: case TK_SUBR: case TK_ENUM:
        return foldconsts > 0;
    case TK_STRING:
        return foldstrconsts > 0;
    default:
        return false;
    }
}

// Replaces the placeholder of a set constant's definition by the temporary.
static Expr *replacemacarg(Expr *e, Type *settype, Meaning **tv) {
    if (!e)
        return e;
    if (e->kind == EK_MACARG) {
        freeexpr(e);
        if (!*tv)
            *tv = makestmttempvar(settype, name_SET);
        return makeexpr_var(*tv);
    }
    for (int k = 0; k < e->nargs; k++)
        e->args[k] = replacemacarg(e->args[k], settype, tv);
    return e;
}

static Expr *constantref(Meaning *mp) {
    if (mp->type && mp->type->kind == TK_SET && mp->defn) {
        Meaning *tv = nullptr;
        return replacemacarg(copyexpr(mp->defn), mp->type, &tv);
    }
    if (!foldable(mp))
        return makeexpr_var(mp);
    if (mp->defn) {
        Expr *e = copyexpr(mp->defn);
        if (e->val.type == tp_int)
            e->val.type = tp_integer;
        return e;
    }
    return makeexpr_val(copyvalue(mp->val));
}

static Expr *varmacroref(Meaning *mp) {
    Expr *e = bindnames(copyexpr(mp->defn));
    if (!e)
        return makeexpr_name(cname(mp), mp->type ? mp->type : tp_integer);
    e = gentle_cast(e, mp->type);
    e->val.type = mp->type;
    return e;
}

// The expression a meaning stands for; consumes the identifier token
// except for a built-in variable, whose handler reads it.
static Expr *meaningref(Meaning *mp) {
    switch (mp->kind) {
    case MK_FIELD: {
        int level = static_cast<int>(curtokint);
        gettok();
        if (level < 0 || level >= withlevel || !withexprs[level]) {
            intwarning("p_variable", "WITH level out of range");
            return makeexpr_name(cname(mp), mp->val.type ? mp->val.type : tp_integer);
        }
        return makeexpr_dot(withobject(level), mp);
    }
    case MK_CONST:
        gettok();
        return constantref(mp);
    case MK_VARPARAM: case MK_VARREF:
        gettok();
        return makeexpr_hat(makeexpr_var(mp), 0);
    case MK_VARMAC:
        gettok();
        return varmacroref(mp);
    case MK_SPVAR:
        if (mp->handler.specvar) {
            gettok();
            Expr *e = mp->handler.specvar(mp);
            return e ? e : makeexpr_long(0);
        }
        break;
    case MK_VAR: case MK_PARAM:
        gettok();
        // Turbo's IORESULT is a function that also clears the result.
        if (mp == mp_ioresult && which_lang == LANG_TURBO)
            return makeexpr_turboioresult();
        return makeexpr_var(mp);
    default:
        break;
    }
    symclass(mp->sym);
    gettok();
    return makeexpr_name(cname(mp), tp_integer);
}

// variable = identifier { selector }
Expr *p_variable(Type *target) {
    if (curtok != TOK_IDENT) {
        warning("Expected a variable [289]");
        return makeexpr_long(0);
    }
    if (isturboword("INHERITED"))
        return dots_n_hats(p_inherited(), target);
    int level;
    if (Meaning *f = withfield(curtoksym, &level)) {
        if (f->kind == MK_FUNCTION) {   // a method of an object in scope
            ObjMethod *m = findmethod(withlist[level], curtoksym);
            gettok();
            return dots_n_hats(p_methodcall(withobject(level), m, false), target);
        }
        curtokmeaning = f;
        curtokint = level;
    }
    Meaning *mp = curtokmeaning;
    if (!mp)
        return p_undefined();
    var_reference(mp);
    Expr *e = meaningref(mp);
    return dots_n_hats(e, target);
}

// ---------------------------------------------------------------------------
// Calls of Pascal routines
// ---------------------------------------------------------------------------

static int countparams(Meaning *params) {
    int n = 0;
    for (Meaning *p = params; p; p = p->chain)
        n++;
    return n;
}

static Type *resulttype(Meaning *mp) {
    return mp->type && mp->type->kind == TK_FUNCTION && mp->type->basetype ? mp->type->basetype
                                                                           : tp_void;
}

Expr *p_funccall(Meaning *mp, Expr *self, Expr *table) {
    func_reference(mp);
    Meaning *params = mp->type ? mp->type->members : nullptr;
    Expr *call = makeexpr(EK_FUNCTION, 0);
    call->val.i = ptr_val(mp);
    call->val.type = resulttype(mp);
    int start = 0;
    if (params && params->isdefine) {
        insertarg(&call, 0, hiddentemp(params->type));
        params = params->chain;
        start = 1;
    }
    for (Expr *lead : {self, table}) {
        if (lead && params) {
            insertarg(&call, start, lead);
            params = params->chain;
            start++;
        }
    }
    if (curtok == TOK_LPAREN) {
        gettok();
        // A built-in's handler takes the call as it was written.
        bool plain = !mp->defn && !mp->handler.stdproc;
        call = p_funcarglist(call, params, start, mp->defn != nullptr, plain);
        skipcloseparen();
    } else if (params) {
        call = p_noarglist(call, mp, params);
    }
    if (mp->defn && call->kind == EK_FUNCTION) {
        Expr *body = replacemacargs(copyexpr(mp->defn), call);
        Type *tp = call->val.type;
        freeexpr(call);
        body = gentle_cast(body, tp);
        body->val.type = tp;
        return body;
    }
    return call;
}

Expr *p_noarglist(Expr *call, Meaning *mp, Meaning *params) {
    for (Meaning *p = params; p; p = p->chain) {
        if (!p->defn) {
            warning(format_s("Expected an argument list for %s [300]", mp->sym->name));
            call->kind = EK_BICALL;
            call->val.i = 0;
            call->val.s = stralloc(cname(mp));
            return call;
        }
        insertarg(&call, call->nargs, copyexpr(p->defn));
    }
    return call;
}

// The state of one argument list being parsed.
struct ArgList {
    Expr *call;
    std::vector<Meaning *> formals;   // the formal parameters, slot order
    std::vector<Expr *> slots;        // the arguments, null until given
    int start;                        // slot of the first formal
    int nocast;                       // a macro body takes the arguments as written
    bool named;                       // named mode has begun
    const char *fname;                // the routine's name for messages
    int firstbound;                   // slot of the first conformant bound, -1 none
    bool copyback;                    // short strings may go through temporaries
    Expr *pre;                        // copies into those temporaries, or null
    Expr *post;                       // copies back out of them, or null
};

static Expr *defaultof(Meaning *p) { return p->defn ? copyexpr(p->defn) : nullptr; }

static Type *formaltype(Meaning *p) {
    Type *tp = p->type ? p->type : tp_integer;
    if (p->kind == MK_VARPARAM && tp->kind == TK_POINTER && tp->basetype)
        return tp->basetype;
    return tp;
}

// A parameter whose C type is long, as it is declared (a short or a char
// is passed as an int).
static bool declaredlong(Type *tp) { return long_type(findbasetype(tp, 0x40)); }

// A standard file passed for a file parameter becomes a temporary big file
// whose base is that file.
static Expr *stdfileargument(Expr *e, Meaning *p) {
    if (e->kind != EK_VAR || (val_meaning(e->val) != mp_input && val_meaning(e->val) != mp_output))
        return e;
    Type *ft = formaltype(p);
    if (!isfiletype(ft, -1) || ft == e->val.type)
        return e;
    Meaning *tv = makestmttempvar(tp_bigtext, name_TEMP);
    Expr *set = makeexpr_assign(filebasename(makeexpr_var(tv)), e);
    Expr *tmp = makeexpr_var(tv);
    set = makeexpr_comma(set, makeexpr_assign(filenamepart(tmp), makeexpr_string("")));
    freeexpr(tmp);
    return makeexpr_comma(set, makeexpr_var(tv));
}

// A value argument converted for its formal.
static Expr *valueargument(ArgList &al, Meaning *p, Expr *e) {
    Type *ft = formaltype(p);
    if (ft->kind == TK_REAL && e->val.type && e->val.type->kind != TK_REAL && castingargs())
        return makeexpr_cast(e, ft);
    Type *ot = ord_type(ft);
    if (ot && ot->kind == TK_INTEGER && !al.nocast)
        return makeexpr_arglong(e, declaredlong(ft));
    if (p->othername && p->auxtype && ft != p->auxtype && ft->kind != TK_STRING &&
        e->val.type == ft)
        return makeexpr_addr(e);
    return gentle_cast(e, ft);
}

// The address a VAR argument passes; a non-lvalue goes through a temporary.
static Expr *varaddress(Meaning *p, Expr *e) {
    Type *ft = formaltype(p);
    bool intforreal = ft->kind == TK_REAL && e->val.type && ord_type(e->val.type) &&
                      ord_type(e->val.type)->kind == TK_INTEGER;
    if (!expr_is_lvalue(e) || intforreal) {
        Meaning *tv = makestmttempvar(ft, name_TEMP);
        Expr *set = makeexpr_assign(makeexpr_var(tv), e);
        return makeexpr_comma(set, makeexpr_addr(makeexpr_var(tv)));
    }
    return makeexpr_addrf(e);
}

static bool bothstrings(Type *a, Type *b) {
    return a && b && a->kind == TK_STRING && b->kind == TK_STRING;
}

// A string that cannot hold the stringceiling characters a VAR STRING
// parameter of unknown length (no hidden length, VARSTRINGS off) is taken
// to hold.
static bool shortforvarstring(Meaning *p, Expr *e) {
    Type *tp = e->val.type;
    if (p->type != tp_strptr || p->isliteral || !tp || tp->kind != TK_STRING)
        return false;
    return runtimestringmax(e) || strmax(e) < stringceiling;
}

// Such a string goes through a temporary of the full length, copied in
// before the call and back after it, cut to the string's own length.  An
// actual with side effects is reached through a pointer taken once.
static Expr *viastringtemp(ArgList &al, Expr *e) {
    Meaning *tv = makestmttempvar(tp_str255, name_STRING);
    Expr *actual = e;
    if (!nosideeffects(e, 1)) {
        Type *ptype = makepointertype(e->val.type);
        Meaning *pv = makestmttempvar(ptype, name_PTR);
        al.pre = makeexpr_comma(al.pre, makeexpr_assign(makeexpr_var(pv), makeexpr_addr(e)));
        actual = makeexpr_hat(makeexpr_var(pv), 0);
    }
    al.pre = makeexpr_comma(al.pre, makeexpr_assign(makeexpr_var(tv), copyexpr(actual)));
    al.post = makeexpr_comma(al.post, makeexpr_assign(actual, makeexpr_var(tv)));
    return makeexpr_addr(makeexpr_var(tv));
}

// A VAR argument: its address, cast or checked against the formal.
static void varargument(ArgList &al, int slot, Meaning *p, Expr *e) {
    Type *pt = p->type ? p->type : tp_anyptr;
    if (al.copyback && shortforvarstring(p, e) && expr_is_lvalue(e)) {
        al.slots[slot] = viastringtemp(al, e);
        return;
    }
    if (pt == tp_strptr && p->isliteral) {
        if (al.named)
            note("Non-positional conformant parameters may not work [279]");
        al.slots[slot] = strmax_func(copyexpr(e));
        al.slots.insert(al.slots.begin() + slot, makeexpr_addr(e));
        al.formals.insert(al.formals.begin() + slot, p);
        return;
    }
    Type *actual = e->val.type;
    Expr *a = varaddress(p, e);
    bool anyptr = pt == tp_anyptr || (a->val.type == tp_anyptr && pt->kind == TK_POINTER);
    if (!al.nocast && (p->isliteral || anyptr || isdescendant(actual, pt->basetype))) {
        a = makeexpr_cast(a, pt);
    } else if (pt->kind == TK_POINTER && actual && pt->basetype != actual &&
               !similartypes(pt->basetype, actual) && !bothstrings(pt->basetype, actual) &&
               !pt->basetype->isconformant) {
        warning(format_s("Type mismatch in VAR parameter %s [295]", p->sym->name));
    }
    al.slots[slot] = a;
}

// A bound argument in the C type its bound parameter is declared with:
// without a prototype in scope an int for a long parameter goes wrong.
static Expr *boundargument(ArgList &al, Meaning *b, Expr *v) {
    Type *bt = b->type ? b->type : tp_integer;
    if (al.nocast)
        return v;
    Type *ot = ord_type(bt);
    if (ot && ot->kind == TK_INTEGER)
        return makeexpr_arglong(v, declaredlong(bt));
    return gentle_cast(v, bt);
}

// The bounds of a conformant array actual into the bound slots.
static void conformantbounds(ArgList &al, Meaning *p, Expr *e, int prevsame) {
    Type *ft = formaltype(p);
    if (!ft->isconformant || prevsame || al.firstbound < 0)
        return;
    int slot = al.firstbound;
    Type *at = e->val.type;
    auto put = [&](Expr *v) {
        if (slot < static_cast<int>(al.slots.size()) && al.formals[slot]->isconfbound) {
            freeexpr(al.slots[slot]);
            al.slots[slot] = boundargument(al, al.formals[slot], v);
            slot++;
        } else {
            freeexpr(v);
        }
    };
    if (ft->kind == TK_STRING) {
        put(strmax_func(copyexpr(e)));
        return;
    }
    for (Type *level = ft; level && level->kind == TK_ARRAY && level->isconformant;
         level = level->basetype) {
        if (at && at->kind == TK_SMALLARRAY) {
            warning("Trying to pass a small-array for a conformant array [297]");
            return;
        }
        if (at && at->kind == TK_STRING) {
            if (isopenarray(level)) {   // characters 0 .. length - 1
                put(makeexpr_minus(strmax_func(copyexpr(e)), makeexpr_long(1)));
                return;
            }
            put(makeexpr_long(1));
            put(strmax_func(copyexpr(e)));
            return;
        }
        if (!at || at->kind != TK_ARRAY) {
            warning("Type mismatch for conformant array [298]");
            return;
        }
        Expr *lo, *hi;
        ord_range_expr(at->indextype, &lo, &hi);
        if (isopenarray(level)) {
            // An open array counts from 0: its one bound is hi - lo.
            put(makeexpr_minus(copyexpr(hi), copyexpr(lo)));
            at = at->basetype;
            continue;
        }
        put(copyexpr(lo));
        put(copyexpr(hi));
        at = at->basetype;
    }
    al.firstbound = slot;
}

// The buffer companions of a file actual go into two slots after the
// file's own: the routine's buffer macros work on the caller's buffer.
static void filecompanions(ArgList &al, int slot, Meaning *p, Expr *e) {
    requirefilebuffer(e);
    Type *comp = filebasetype(paramfiletype(p));
    Expr *state = filecompanion(e, "_BSTATE", makepointertype(tp_integer));
    Expr *buf = filecompanion(e, "_BUF", makepointertype(comp ? comp : tp_char));
    if (!state || !buf) {
        intwarning("filecompanions", format_s("no buffer to pass for %s", p->sym->name));
        freeexpr(state);
        freeexpr(buf);
        state = makeexpr_name("NULL", tp_anyptr);
        buf = makeexpr_name("NULL", tp_anyptr);
    }
    al.slots.insert(al.slots.begin() + slot + 1, {state, buf});
    al.formals.insert(al.formals.begin() + slot + 1, {p, p});
}

// openarrayconstructor = "[" [expr {"," expr}] "]": the elements go into a
// temporary array of their number, filled before the call, that is passed.
static Expr *p_openarrayconstructor(ArgList &al, Type *ft) {
    gettok();
    Type *elem = ft->basetype;
    std::vector<Expr *> elems;
    while (curtok != TOK_RBRACK && curtok != TOK_EOF && curtok != TOK_SEMI) {
        elems.push_back(p_expr(elem));
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    wneedtok(TOK_RBRACK);
    // C has no array of no elements: an empty constructor passes one unused
    // element with a high bound of -1.
    long n = static_cast<long>(elems.size());
    Type *at = maketype(TK_ARRAY);
    at->basetype = elem;
    at->indextype = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(n ? n - 1 : 0));
    Meaning *tv = makestmttempvar(at, name_TEMP);
    for (long k = 0; k < n; k++) {
        Expr *slot = makeexpr_index(makeexpr_var(tv), makeexpr_long(k), nullptr);
        al.pre = makeexpr_comma(al.pre, makeexpr_assign(slot, elems[static_cast<size_t>(k)]));
    }
    if (!n) {
        Type *empty = maketype(TK_ARRAY);
        empty->basetype = elem;
        empty->indextype = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(-1));
        Expr *v = makeexpr_var(tv);
        v->val.type = empty;
        return v;
    }
    return makeexpr_var(tv);
}

// One argument into the slot of formal p.
static void p_argument(ArgList &al, int slot, Meaning *p, Meaning *prev) {
    if (al.slots[slot]) {
        warning(format_s("Multiple values for parameter %s [294]", p->sym->name));
        freeexpr(al.slots[slot]);
        al.slots[slot] = nullptr;
    }
    Type *ft = formaltype(p);
    Expr *e = curtok == TOK_LBRACK && isopenarray(ft) ? p_openarrayconstructor(al, ft)
                                                      : p_expr(ft);
    e = stdfileargument(e, p);
    if (hasfilecompanions(p))
        filecompanions(al, slot, p, e);
    bool prevsame = prev && prev->type == p->type && !prev->isconfbound;
    if (p->kind == MK_PARAM) {
        conformantbounds(al, p, e, prevsame);
        al.slots[slot] = valueargument(al, p, e);
    } else if (p->kind == MK_VARPARAM) {
        conformantbounds(al, p, e, prevsame);
        varargument(al, slot, p, e);
    } else {
        intwarning("p_funcarglist", format_s("Parameter type is %s [296]", meaningkindname(p->kind)));
        al.slots[slot] = e;
    }
}

// The slot of the formal named by the current identifier, or -1.
static int namedslot(ArgList &al) {
    for (size_t k = 0; k < al.formals.size(); k++)
        if (al.formals[k]->sym == curtoksym && !al.formals[k]->isconfbound)
            return static_cast<int>(k);
    return -1;
}

static bool startsnamed(ArgList &al) {
    if (curtok != TOK_IDENT)
        return false;
    if (al.named)
        return true;
    int k = namedslot(al);
    return (k >= 0 && peeknextchar() == ':') || (!curtokmeaning && k >= 0);
}

// Named arguments: name ":=" value { [","] name ":=" value }.
static void p_namedargs(ArgList &al) {
    al.named = true;
    while (curtok == TOK_IDENT) {
        int k = namedslot(al);
        std::string written = curtokcase;
        gettok();
        wneedtok(TOK_ASSIGN);
        if (k < 0) {
            warning(format_s("Missing parameter %s [293]", written.c_str()));
            freeexpr(p_expr(nullptr));
        } else {
            p_argument(al, k, al.formals[k], k > 0 ? al.formals[k - 1] : nullptr);
        }
        if (curtok == TOK_COMMA)
            gettok();
    }
    for (size_t k = 0; k < al.formals.size(); k++) {
        if (al.slots[k] || al.formals[k]->isdefine)
            continue;
        al.slots[k] = defaultof(al.formals[k]);
        if (!al.slots[k] && !al.formals[k]->isconfbound) {
            warning(format_s("Missing value for parameter %s [291]", al.formals[k]->sym->name));
            al.slots[k] = makeexpr_long(0);
        }
    }
}

// Arguments beyond the last formal.
static void p_surplus(ArgList &al) {
    warning(format_s("Too many arguments for %s [299]", al.fname));
    while (curtok != TOK_RPAREN && curtok != TOK_EOF && curtok != TOK_SEMI) {
        al.slots.push_back(p_expr(tp_integer));
        al.formals.push_back(nullptr);
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
}

// Positional arguments, switching to named ones where a name appears.
static void p_positional(ArgList &al) {
    Meaning *prev = nullptr;
    size_t k = 0;
    bool ended = false;
    while (k < al.formals.size()) {
        Meaning *p = al.formals[k];
        if (p->isconfbound || p->isdefine || al.slots[k]) {
            k++;
            continue;
        }
        if (ended || curtok == TOK_RPAREN) {
            al.slots[k] = defaultof(p);
            if (!al.slots[k]) {
                if (!ended)
                    warning(format_s("Too few arguments for %s [292]", al.fname));
                ended = true;
                al.slots[k] = makeexpr_long(0);
            }
            k++;
            continue;
        }
        if (curtok == TOK_COMMA) {
            al.slots[k] = defaultof(p);
            if (!al.slots[k]) {
                warning(format_s("Missing parameter %s [293]", p->sym->name));
                al.slots[k] = makeexpr_long(0);
            }
            gettok();
            prev = p;
            k++;
            continue;
        }
        p_mech_spec(0);
        if (startsnamed(al)) {
            p_namedargs(al);
            return;
        }
        p_argument(al, static_cast<int>(k), p, prev);
        prev = p;
        k = static_cast<size_t>(std::find(al.formals.begin(), al.formals.end(), p) - al.formals.begin()) + 1;
        if (curtok == TOK_COMMA) {
            gettok();
        } else if (curtok != TOK_RPAREN) {
            wexpecttok(TOK_COMMA);
            skiptotoken2(TOK_RPAREN, TOK_SEMI);
        }
    }
    if (curtok != TOK_RPAREN && curtok != TOK_SEMI && curtok != TOK_EOF)
        p_surplus(al);
}

// The call with the copies into and out of its string temporaries around
// it; a function's value is kept in a temporary meanwhile.
static Expr *withcopies(Expr *call, Expr *pre, Expr *post) {
    Type *rt = call->val.type;
    if (!rt || rt->kind == TK_VOID || !post)
        return makeexpr_comma(makeexpr_comma(pre, call), post);
    Meaning *rv = makestmttempvar(rt, name_TEMP);
    Expr *keep = makeexpr_assign(makeexpr_var(rv), call);
    return makeexpr_comma(makeexpr_comma(makeexpr_comma(pre, keep), post), makeexpr_var(rv));
}

Expr *p_funcarglist(Expr *call, Meaning *params, int start, int nocast, bool copyback) {
    ArgList al{call, {}, {}, start, nocast, false, "function", -1, copyback && !nocast, nullptr,
               nullptr};
    if (call->kind == EK_FUNCTION && val_meaning(call->val))
        al.fname = val_meaning(call->val)->sym->name;
    for (Meaning *p = params; p; p = p->chain) {
        al.formals.push_back(p);
        Expr *slot = nullptr;
        if (p->isconfbound) {
            slot = p->defn ? copyexpr(p->defn) : makeexpr_long(0);
            if (al.firstbound < 0)
                al.firstbound = static_cast<int>(al.slots.size());
        }
        al.slots.push_back(slot);
    }
    if (curtok == TOK_RPAREN && al.formals.empty())
        return call;
    p_positional(al);
    for (size_t k = 0; k < al.slots.size(); k++)
        insertarg(&call, call->nargs, al.slots[k] ? al.slots[k] : makeexpr_long(0));
    (void)countparams;
    if (al.pre || al.post)
        return withcopies(call, al.pre, al.post);
    return call;
}

}  // namespace xlt
