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
static std::vector<Type *> pendingtables;   // ... and the object types whose tables follow them

// The hidden spelling of the table pointer field and of a constructor's
// table parameter: no identifier can name them.
static Symbol *vmtsymbol() { return findsymbol("(vmt)"); }

bool isturboword(const char *word) {
    return which_lang == LANG_TURBO && curtok == TOK_IDENT && !curtokmeaning &&
           !strcicmp(curtokbuf.c_str(), word);
}

bool ismethodword() { return isturboword("CONSTRUCTOR") || isturboword("DESTRUCTOR"); }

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
static Meaning *addself(Type *ftype, Type *obj) {
    Meaning *self = addmeaningspelled(pascalsymbol("Self"), MK_VARPARAM, "Self");
    self->type = makepointertype(obj);
    Meaning **place = &ftype->members;
    if (*place && (*place)->isdefine)
        place = &(*place)->chain;
    self->chain = *place;
    *place = self;
    return self;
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
static void addvmtfield(Type *obj, Meaning ***flast, Meaning *tname);

static void p_methodheading(Type *obj, Meaning ***flast, Meaning *tname, MethodKind kind,
                            int isfunc) {
    gettok();
    if (curtok != TOK_IDENT) {
        wexpecttok(TOK_IDENT);
        skippasttoken(TOK_SEMI);
        return;
    }
    ObjMethod *m = new ObjMethod{curtoksym, nullptr, obj, kind, false, curtokcase};
    std::string cname = std::string(tname->name) + "_" + curtokcase;
    Symbol *fsym = findsymbol(format_ss("%s.%s", tname->sym->name, curtoksym->name));
    Meaning *func = addmeaningspelled(fsym, MK_FUNCTION, cname.c_str());
    func->val.i = 0;
    m->func = func;
    pushctx(func);
    gettok();
    int isf = isfunc;
    Type *ft = p_funcdecl(&isf, 0);
    Meaning *self = addself(ft, obj);
    if (kind == METH_CONSTRUCTOR) {
        Meaning *table = addmeaningspelled(vmtsymbol(), MK_PARAM, "vmt");
        table->type = tp_anyptr;
        table->chain = self->chain;
        self->chain = table;
    }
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
    // An override of a virtual method is virtual, whether or not it says so.
    ObjMethod *over = findmethod(obj->obj->ancestor, m->sym);
    if (over && over->isvirtual)
        m->isvirtual = true;
    if (m->isvirtual && !obj->obj->vmtfield)
        addvmtfield(obj, flast, tname);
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

// The field that points at the table of virtual methods, where the first
// virtual method is declared; a descendant has it among its inherited fields.
static void addvmtfield(Type *obj, Meaning ***flast, Meaning *tname) {
    for (Meaning *f = obj->members; f; f = f->cnext) {
        if (f->sym == vmtsymbol()) {
            obj->obj->vmtfield = f;
            return;
        }
    }
    Meaning *f = addfield(vmtsymbol(), flast, obj, tname);
    f->type = f->val.type = tp_anyptr;
    std::string name = "vmt";
    for (Meaning *g = obj->members; g; g = g->cnext)
        if (g != f && g->name && name == g->name)
            name += "_";
    strchange(&f->name, name.c_str());
    obj->obj->vmtfield = f;
}

// The table's slots: the ancestor's, each overridden one replaced by the
// override, then the type's new virtual methods.
static void fillslots(ObjType *ot) {
    if (ot->ancestor)
        ot->slots = ot->ancestor->obj->slots;
    for (ObjMethod *m : ot->methods) {
        if (!m->isvirtual)
            continue;
        bool replaced = false;
        for (ObjMethod *&slot : ot->slots) {
            if (slot->sym == m->sym) {
                slot = m;
                replaced = true;
            }
        }
        if (!replaced)
            ot->slots.push_back(m);
    }
}

// The struct of the type's table: one function pointer per slot, each of
// the type of the function it holds, and the table variable's name.
static void maketable(Type *obj, Meaning *tname, Meaning ***flast) {
    ObjType *ot = obj->obj;
    fillslots(ot);
    if (ot->slots.empty())
        return;
    if (!ot->vmtfield)
        addvmtfield(obj, flast, tname);
    std::string base = tname->name;
    Meaning *vt = addmeaningspelled(findsymbol(format_s("%s.VMT", tname->sym->name)), MK_TYPE,
                                    (base + "_VMT").c_str());
    Type *rec = maketype(TK_RECORD);
    vt->type = rec;
    rec->meaning = vt;
    rec->structdefined = 1;
    Meaning **slast = &rec->members;
    for (ObjMethod *m : ot->slots) {
        Meaning *f = addfield(m->sym, &slast, rec, vt);
        Type *pt = maketype(TK_CPROCPTR);
        pt->basetype = m->func->type;
        f->type = f->val.type = pt;
        strchange(&f->name, m->spelling.c_str());
    }
    ot->vmttype = vt;
    ot->vmtfield->type = ot->vmtfield->val.type = makepointertype(rec);
    std::string table = base + "_vmt";
    for (int n = 0; !issafename(findsymbol(table.c_str()), 1, 0) && n <= 1000; n++)
        table = findaltname((base + "_vmt").c_str(), n + 1);
    findsymbol(table.c_str())->flags |= AVOIDNAME;
    ot->vmtname = table;
    pendingtables.push_back(obj);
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
            p_methodheading(tp, &flast, tname, kind, isfunc);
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
    maketable(tp, tname, &flast);
    return tp;
}

// TYPE_VMT TYPE_vmt = {TYPE_Method, ...};  -- not static: a type that is
// only an ancestor never has its own table named.
static void outtable(Type *obj) {
    ObjType *ot = obj->obj;
    output(format_ss("%s %s = {\n", ot->vmttype->name, ot->vmtname.c_str()));
    moreindent(tabsize);
    for (size_t k = 0; k < ot->slots.size(); k++)
        output(format_ss("%s%s\n", ot->slots[k]->func->name, k + 1 < ot->slots.size() ? "," : ""));
    moreindent(-tabsize);
    output("};\n");
}

void declaremethods() {
    if (pendingprototypes.empty() && pendingtables.empty())
        return;
    outsection(minorspace);
    for (Meaning *func : pendingprototypes)
        forward_decl(func, blockkind == TOK_EXPORT);
    pendingprototypes.clear();
    if (!pendingtables.empty())
        outsection(minorspace);
    for (Type *obj : pendingtables)
        outtable(obj);
    pendingtables.clear();
    outsection(minorspace);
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

// The method whose object is in scope, and the WITH level it occupies.
// Its scope spans the routines nested in it, which reach Self through
// the method's frame.
static Meaning *scopemethod;
static int scopelevel = -1;

// Inside a method's body and the routines nested in it, its object's
// fields and methods are named as if WITH Self^ DO were open around it.
bool openmethodscope(Meaning *func) {
    Meaning *self = methodself(func);
    if (!self || withlevel >= MAXWITHS - 1)
        return false;
    scopemethod = func;
    scopelevel = withlevel;
    withlist[withlevel] = self->type->basetype;
    withexprs[withlevel] = makeexpr_hat(makeexpr_var(self), 0);
    withlevel++;
    return true;
}

void closemethodscope() {
    withlevel--;
    freeexpr(withexprs[withlevel]);
    withexprs[withlevel] = nullptr;
    scopemethod = nullptr;
    scopelevel = -1;
}

// The routine nested (at any depth) in the method in scope, or null.
static bool inscopemethod(Meaning *ctx) {
    for (; ctx && ctx->kind == MK_FUNCTION; ctx = ctx->ctx)
        if (ctx == scopemethod)
            return true;
    return false;
}

bool shadowsmember(Meaning *mp, int level) {
    return mp && level == scopelevel && mp->ctx != scopemethod && mp->ctx &&
           mp->ctx->kind == MK_FUNCTION && inscopemethod(mp->ctx->ctx);
}

Expr *withobject(int level) {
    if (level == scopelevel && scopemethod && curctx != scopemethod)
        var_reference(methodself(scopemethod));
    return copyexpr(withexprs[level]);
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
    if (!scopemethod || !inscopemethod(curctx)) {
        warning(format_s("%s outside a method [368]", what));
        return nullptr;
    }
    return withobject(scopelevel);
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

Expr *p_objectcall(Expr *object, MethodKind kind) {
    Type *tp = object->val.type;
    ObjMethod *m = p_methodname(tp);
    if (m && m->kind != kind) {
        warning(format_ss("%s is not a %s [369]", m->spelling.c_str(),
                          kind == METH_CONSTRUCTOR ? "constructor" : "destructor"));
        m = nullptr;
    }
    if (!m)
        return nomethod(object);
    return p_methodcall(object, m, false);
}

// The table parameter of a constructor, or null.
static Meaning *tableparam(Meaning *self) {
    return self && self->chain && self->chain->sym == vmtsymbol() ? self->chain : nullptr;
}

// (void)p; after the header for a parameter the body does not use, so that
// C compilers do not warn about the parameters the translation adds.
static void markused(Meaning *p, Stmt *list) {
    if (!p || !list || list->kind != SK_HEADER || stmtmentionsvar(list, p, false))
        return;
    Stmt *sp = makestmt_call(makeexpr_un(EK_CAST, tp_void, makeexpr_var(p)));
    sp->next = list->next;
    list->next = sp;
}

void markhiddenparams(Meaning *func, Stmt *list) {
    Meaning *self = methodself(func);
    markused(tableparam(self), list);
    markused(self, list);
}

// Turbo's function form of NEW: a temporary pointer, allocated and, for
// an object, constructed, is the value.
Expr *p_newfunction() {
    gettok();
    gettok();
    Meaning *tm = curtok == TOK_IDENT ? curtokmeaning : nullptr;
    if (!tm || tm->kind != MK_TYPE || !tm->type || tm->type->kind != TK_POINTER) {
        warning("NEW as a function needs a pointer type [370]");
        skippasttoken(TOK_RPAREN);
        return makeexpr_nil();
    }
    Type *pt = tm->type;
    gettok();
    Meaning *tv = makestmttempvar(pt, name_PTR);
    Expr *size = makeexpr_sizeof(makeexpr_type(pt->basetype), 0);
    Expr *alloc = makeexpr_cast(makeexpr_bicall_1(mallocname, tp_anyptr, size), pt);
    Expr *e = makeexpr_assign(makeexpr_var(tv), alloc);
    if (curtok == TOK_COMMA && pt->basetype && pt->basetype->obj) {
        gettok();
        Expr *ctor = p_objectcall(makeexpr_hat(makeexpr_var(tv), 0), METH_CONSTRUCTOR);
        e = makeexpr_comma(e, ctor);
    }
    skipcloseparen();
    return makeexpr_comma(e, makeexpr_var(tv));
}

Stmt *constructorprologue(Meaning *func) {
    Meaning *self = methodself(func);
    Meaning *table = tableparam(self);
    if (!table || !self->type->basetype->obj->vmtfield)
        return nullptr;
    ObjType *ot = self->type->basetype->obj;
    // if (vmt != NULL) Self->vmt = vmt;  -- a constructor called for an
    // ancestor's part of the object leaves the table alone.
    Expr *field = makeexpr_dot(makeexpr_hat(makeexpr_var(self), 0), ot->vmtfield);
    Type *ft = ot->vmtfield->type;
    Stmt *set = makestmt_assign(field, makeexpr_cast(makeexpr_var(table), ft));
    return makestmt_if(makeexpr_rel(EK_NE, makeexpr_var(table), makeexpr_nil()), set, nullptr);
}

// The table a constructor call installs: the one of the object's own type,
// or none for a call of an ancestor's constructor from inside a method.
static Expr *tablearg(Type *tp, bool qualified) {
    ObjType *ot = tp ? tp->obj : nullptr;
    if (qualified || !ot || !ot->vmttype)
        return makeexpr_nil();
    return makeexpr_addr(makeexpr_name(ot->vmtname.c_str(), ot->vmttype->type));
}

// object.vmt->method: the slot of the method in the object's table.
static Expr *slotof(Expr *object, ObjMethod *m) {
    ObjType *ot = object->val.type->obj;
    Expr *table = makeexpr_hat(makeexpr_dot(copyexpr(object), ot->vmtfield), 0);
    for (Meaning *f = ot->vmttype->type->members; f; f = f->cnext)
        if (f->sym == m->sym)
            return makeexpr_dot(table, f);
    intwarning("slotof", "virtual method without a slot");
    return table;
}

Expr *p_methodcall(Expr *object, ObjMethod *m, bool qualified) {
    Meaning *func = m->func;
    func->refcount++;
    Type *tp = object->val.type;
    bool dispatch = m->isvirtual && !qualified && tp && tp->obj && tp->obj->vmttype;
    // The object is named twice by a call through its table: one with
    // side effects is reached through a pointer taken once.
    Expr *pre = nullptr;
    if (dispatch && !nosideeffects(object, 1)) {
        Meaning *pv = makestmttempvar(makepointertype(tp), name_PTR);
        pre = makeexpr_assign(makeexpr_var(pv), makeexpr_addr(object));
        object = makeexpr_hat(makeexpr_var(pv), 0);
    }
    Expr *callee = dispatch ? slotof(object, m) : nullptr;
    Meaning *self = methodself(func);
    Expr *addr = makeexpr_addr(object);
    if (self && addr->val.type != self->type)
        addr = makeexpr_cast(addr, self->type);
    Expr *table = m->kind == METH_CONSTRUCTOR ? tablearg(tp, qualified) : nullptr;
    Expr *call = p_funccall(func, addr, table);
    if (callee && call->kind == EK_FUNCTION) {
        call->kind = EK_SPCALL;
        call->val.i = 0;
        insertarg(&call, 0, callee);
    } else {
        freeexpr(callee);
    }
    return pre ? makeexpr_comma(pre, call) : call;
}

}  // namespace xlt
