// Turbo Pascal object types: the OBJECT type with its fields and method
// headings, inheritance, the lookup of methods, and the calls of methods.
// An object is a C struct like a record; a descendant repeats its
// ancestor's fields first, so that a pointer to it may stand for a pointer
// to the ancestor.  Each method is a C function named TYPE_METHOD whose
// first parameter Self is the object's address; its body sees the fields
// and methods as if inside WITH Self^ DO.

#include <cstring>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// Methods declared in the TYPE section being read, whose prototypes are
// written once its types are.
static std::vector<Meaning *> pendingprototypes;

bool isturboword(const char *word) {
    return which_lang == LANG_TURBO && curtok == TOK_IDENT && !curtokmeaning &&
           !strcicmp(curtokbuf.c_str(), word);
}

// The symbol of an identifier spelled as the scanner would store it.
static Symbol *pascalsymbol(const char *spelling) {
    return findsymbol(fixpascalname(format_s("%s", spelling)));
}

ObjMethod *findmethod(Type *tp, Symbol *sym) {
    for (; tp && tp->obj; tp = tp->obj->ancestor)
        for (ObjMethod *m : tp->obj->methods)
            if (m->sym == sym)
                return m;
    return nullptr;
}

Meaning *methodself(Meaning *func) {
    Meaning *p = func && func->type ? func->type->members : nullptr;
    if (p && p->isdefine)
        p = p->chain;
    return p && p->kind == MK_VARPARAM && p->sym == pascalsymbol("Self") ? p : nullptr;
}

// ---------------------------------------------------------------------------
// Declarations
// ---------------------------------------------------------------------------

// Self, the object's address, goes first (after a hidden result).
static void addself(Type *ftype, Type *obj) {
    Meaning *self = addmeaningspelled(pascalsymbol("Self"), MK_VARPARAM, "Self");
    self->type = makepointertype(obj);
    Meaning **place = &ftype->members;
    if (*place && (*place)->isdefine)
        place = &(*place)->chain;
    self->chain = *place;
    *place = self;
}

// The word that starts a method heading, if the current token is one.
static bool methodword(MethodKind *kind, int *isfunc) {
    *isfunc = curtok == TOK_FUNCTION;
    *kind = METH_PLAIN;
    if (curtok == TOK_PROCEDURE || curtok == TOK_FUNCTION)
        return true;
    if (isturboword("CONSTRUCTOR"))
        *kind = METH_CONSTRUCTOR;
    else if (isturboword("DESTRUCTOR"))
        *kind = METH_DESTRUCTOR;
    else
        return false;
    return true;
}

// VIRTUAL [index] ";" after a method heading.
static bool p_virtual() {
    if (!isturboword("VIRTUAL"))
        return false;
    gettok();
    if (curtok != TOK_SEMI) {
        note("Dynamic method index ignored [365]");
        freeexpr(p_expr(tp_integer));
    }
    if (!wneedtok(TOK_SEMI))
        skippasttoken(TOK_SEMI);
    return true;
}

// method = (PROCEDURE | FUNCTION | CONSTRUCTOR | DESTRUCTOR) ident heading ";"
//          [VIRTUAL [expr] ";"]
static void p_methodheading(Type *obj, Meaning *tname, MethodKind kind, int isfunc) {
    gettok();
    if (curtok != TOK_IDENT) {
        wexpecttok(TOK_IDENT);
        skippasttoken(TOK_SEMI);
        return;
    }
    ObjMethod *m = new ObjMethod{curtoksym, nullptr, obj, kind, false};
    std::string cname = std::string(tname->name) + "_" + curtokcase;
    Symbol *fsym = findsymbol(format_ss("%s.%s", tname->sym->name, curtoksym->name));
    Meaning *func = addmeaningspelled(fsym, MK_FUNCTION, cname.c_str());
    func->val.i = 0;
    m->func = func;
    pushctx(func);
    gettok();
    int isf = isfunc;
    Type *ft = p_funcdecl(&isf, 0);
    addself(ft, obj);
    popctx();
    func->type = ft;
    func->isfunction = isf != 0;
    ft->meaning = func;
    func->isstatic = 1;
    expectbody(func);
    scanfwdparams(func);
    if (!wneedtok(TOK_SEMI))
        skippasttoken(TOK_SEMI);
    m->isvirtual = p_virtual();
    if (m->isvirtual)
        warning(format_s("Virtual method %s is called as a static method [366]", fsym->name));
    obj->obj->methods.push_back(m);
    pendingprototypes.push_back(func);
}

// The ancestor's fields, first in the descendant and under the same C
// names, so that both structs begin alike.
static void inheritfields(Type *obj, Type *anc, Meaning ***flast, Meaning *tname) {
    for (Meaning *f = anc->members; f; f = f->cnext) {
        Meaning *nf = addfield(f->sym, flast, obj, tname);
        nf->type = f->type;
        nf->val.type = f->val.type;
        nf->val.i = f->val.i;
        nf->namedtype = f->namedtype;
        nf->isreadonly = f->isreadonly;
        nf->isvolatile = f->isvolatile;
        strchange(&nf->name, f->name);
    }
}

// ["(" ancestor ")"]
static void p_ancestor(Type *obj, Meaning ***flast, Meaning *tname) {
    if (curtok != TOK_LPAREN)
        return;
    gettok();
    Meaning *mp = curtok == TOK_IDENT ? curtokmeaning : nullptr;
    if (mp && mp->kind == MK_TYPE && mp->type && mp->type->obj) {
        obj->obj->ancestor = mp->type;
        inheritfields(obj, mp->type, flast, tname);
        gettok();
    } else {
        wexpected("an object type");
    }
    if (!wneedtok(TOK_RPAREN))
        skippasttoken(TOK_RPAREN);
}

// object = OBJECT [ancestor] {fields ";" | method | PRIVATE | PUBLIC} END
Type *p_object(Meaning *owner) {
    gettok();
    Type *tp = maketype(TK_RECORD);
    tp->obj = new ObjType();
    Meaning *tname = owner && owner->kind == MK_TYPE ? owner : nullptr;
    if (!tname) {
        warning("An object type must be declared in a TYPE section [364]");
        skippasttoken(TOK_END);
        return tp;
    }
    Meaning **flast = &tp->members;
    p_ancestor(tp, &flast, tname);
    int savedphase = notephase;
    notephase = 1;
    bool eligible = true;
    for (;;) {
        MethodKind kind;
        int isfunc;
        if (isturboword("PRIVATE") || isturboword("PUBLIC")) {
            gettok();
        } else if (methodword(&kind, &isfunc)) {
            p_methodheading(tp, tname, kind, isfunc);
        } else if (curtok == TOK_IDENT) {
            p_fieldgroup(tp, &flast, false, tname, &eligible);
            if (curtok == TOK_SEMI)
                gettok();
            else if (curtok != TOK_END)
                wexpecttok(TOK_SEMI);
        } else {
            break;
        }
    }
    notephase = savedphase;
    if (!wneedtok(TOK_END))
        skippasttoken(TOK_END);
    return tp;
}

void declaremethods() {
    if (pendingprototypes.empty())
        return;
    outsection(minorspace);
    for (Meaning *func : pendingprototypes)
        forward_decl(func, blockkind == TOK_EXPORT);
    outsection(minorspace);
    pendingprototypes.clear();
}

ObjMethod *methodbody(Meaning *tname) {
    Type *obj = tname->type;
    gettok();
    gettok();
    if (curtok != TOK_IDENT) {
        wexpecttok(TOK_IDENT);
        return nullptr;
    }
    for (ObjMethod *m : obj->obj->methods)
        if (m->sym == curtoksym)
            return m;
    warning(format_ss("Method %s is not declared in object %s [367]", curtokcase.c_str(),
                      tname->name));
    return nullptr;
}

// Inside a method's body its object's fields and methods are named as if
// WITH Self^ DO were open around it.
bool openmethodscope(Meaning *func) {
    Meaning *self = methodself(func);
    if (!self || withlevel >= MAXWITHS - 1)
        return false;
    withlist[withlevel] = self->type->basetype;
    withexprs[withlevel] = makeexpr_hat(makeexpr_var(self), 0);
    withlevel++;
    return true;
}

void closemethodscope() {
    withlevel--;
    freeexpr(withexprs[withlevel]);
    withexprs[withlevel] = nullptr;
}

// ---------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------

bool isdescendant(Type *tp, Type *anc) {
    if (!anc || !anc->obj)
        return false;
    for (; tp && tp->obj; tp = tp->obj->ancestor)
        if (tp == anc)
            return true;
    return false;
}

// The object of the method being parsed, Self^; null with a warning
// outside a method.
static Expr *selfobject(const char *what) {
    Meaning *self = methodself(curctx);
    if (!self) {
        warning(format_s("%s outside a method [368]", what));
        return nullptr;
    }
    return makeexpr_hat(makeexpr_var(self), 0);
}

// The method named by the current token in the type, read; null with a
// warning when there is none.
static ObjMethod *p_methodname(Type *tp) {
    if (curtok != TOK_IDENT) {
        wexpecttok(TOK_IDENT);
        return nullptr;
    }
    ObjMethod *m = findmethod(tp, curtoksym);
    if (!m && tp)
        warning(format_s("No method called %s in that object [369]", curtokcase.c_str()));
    gettok();
    return m;
}

// A method call that could not be made: its arguments are skipped.
static Expr *nomethod(Expr *object) {
    freeexpr(object);
    if (curtok == TOK_LPAREN)
        skipparens();
    return makeexpr_long(0);
}

Expr *nomember(Expr *object, const char *written) {
    warning(format_s("No field or method called %s in that object [369]", written));
    return nomethod(object);
}

// inherited = INHERITED ident [args]: the ancestor's method, bound statically
Expr *p_inherited() {
    gettok();
    Expr *object = selfobject("INHERITED");
    Type *anc = object ? object->val.type->obj->ancestor : nullptr;
    if (object && !anc)
        warning("INHERITED in an object without an ancestor [368]");
    ObjMethod *m = p_methodname(anc);
    if (!object || !m)
        return nomethod(object);
    return p_methodcall(object, m, true);
}

// typename "." ident [args] inside a method: that type's method, bound
// statically, on Self.
Expr *p_qualifiedmethod(Meaning *tname) {
    gettok();
    gettok();
    Expr *object = selfobject(format_s("%s.method", tname->name));
    ObjMethod *m = p_methodname(tname->type);
    if (object && m && !isdescendant(object->val.type, m->owner)) {
        warning(format_s("%s is not an ancestor of this object [369]", tname->name));
        m = nullptr;
    }
    if (!object || !m)
        return nomethod(object);
    return p_methodcall(object, m, true);
}

Expr *p_methodcall(Expr *object, ObjMethod *m, bool qualified) {
    (void)qualified;
    Meaning *func = m->func;
    func->refcount++;
    Meaning *self = methodself(func);
    Expr *addr = makeexpr_addr(object);
    if (self && addr->val.type != self->type)
        addr = makeexpr_cast(addr, self->type);
    return p_funccall(func, addr);
}

}  // namespace xlt
