// Routines: procedure and function headings with their directives, the
// completion of a body with what C needs and Pascal leaves implicit, and
// the writing of the C function.  Each routine is parsed, completed and
// written before the next one is read; nested routines become separate C
// functions written before their parent.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

Stmt *bogusreturn;

// a followed by b.
static Strlist *joinlists(Strlist *a, Strlist *b) {
    strlist_mix(&a, b);
    return a;
}

static bool isroutine(const Meaning *mp) {
    return mp && mp->kind == MK_FUNCTION;
}

// True for a routine declared inside another routine.
static bool isnested(const Meaning *func) {
    return isroutine(func->ctx);
}

static bool isvoidtype(Type *tp) {
    return !tp || tp == tp_void || tp->kind == TK_VOID;
}

static Type *resulttype(Meaning *func) {
    return func->type ? func->type->basetype : nullptr;
}

// Routines declared (FORWARD, or in an interface) whose body has not been
// seen yet; value: the routine's Meaning.
static Strlist *pendingbodies;

void expectbody(Meaning *func) {
    for (Strlist *sl = pendingbodies; sl; sl = sl->next)
        if (reinterpret_cast<Meaning *>(sl->value) == func)
            return;
    strlist_append(&pendingbodies, func->sym->name)->value = reinterpret_cast<intptr_t>(func);
}

static void gotbody(Meaning *func) {
    for (Strlist **pp = &pendingbodies; *pp; pp = &(*pp)->next) {
        if (reinterpret_cast<Meaning *>((*pp)->value) == func) {
            strlist_eat(pp);
            return;
        }
    }
}

void check_bodies(Meaning *ctx) {
    for (Strlist **pp = &pendingbodies; *pp;) {
        Meaning *func = reinterpret_cast<Meaning *>((*pp)->value);
        if (func->ctx != ctx) {
            pp = &(*pp)->next;
            continue;
        }
        warning(format_s("Routine %s was declared but never defined [332]", func->name));
        strlist_eat(pp);
    }
}

void echoprocname(Meaning *mp) {
    echoword(mp->name ? mp->name : mp->sym->name, 1);
}

void scanfwdparams(Meaning *mp) {
    if (!mp->type)
        return;
    for (Meaning *p = mp->type->members; p; p = p->chain)
        if (p->sym)
            p->sym->flags |= FWDPARAM;
}

void movetoend(Meaning *mp) {
    if (mp->ctx != curctx) {
        intwarning("movetoend", "curctx is wrong [268]");
        return;
    }
    Meaning *found = curctx->cbase;
    while (found && found != mp)
        found = found->cnext;
    if (!found) {
        intwarning("movetoend", "meaning not on its context list [269]");
        return;
    }
    unaddmeaning(mp);
    Meaning *last = curctx->cbase;
    while (last && last->cnext)
        last = last->cnext;
    curctxlast = last;
    readdmeaning(mp);
}

// The storage-class prefix of a prototype, with its trailing blank.
static const char *prototypeclass(Meaning *func, int isextern) {
    if (isextern)
        return "extern ";
    if (isnested(func))
        return useAnyptrMacros > 0 ? "Local " : "static ";
    if (func->isexported)   // as its definition: linked from other modules
        return "";
    bool needstatic = func->sym && (func->sym->flags & NEEDSTATIC);
    if ((!use_static || useAnyptrMacros > 0) && !needstatic)
        return useAnyptrMacros > 0 ? "Static " : "";
    return "static ";
}

void forward_decl(Meaning *func, int isextern) {
    // No type yet: the routine is named inside its own heading.
    if (func->wasdeclared || !func->type)
        return;
    if (isextern && func->defn && !checkvarmac(func))
        return;
    // The result type is written even for a procedure in the old style:
    // C99 has no implicit int.
    output(prototypeclass(func, isextern));
    outbasetype(func->type, 0x10);
    output(" ");
    outdeclarator(func->type, func->name, 0x10);
    output(";\n");
    func->wasdeclared = 1;
}

void need_forward_decl(Meaning *func) {
    if (func->wasdeclared)
        return;
    for (Meaning *ctx = curctx; ctx; ctx = ctx->ctx) {
        if (ctx != func)
            continue;
        if (isnested(func))
            func->isstatic = 1;
        else
            forward_decl(func, 0);
        return;
    }
}

// ---------------------------------------------------------------------------
// File variables
// ---------------------------------------------------------------------------

static bool isstdfile(Meaning *mp) {
    return mp == mp_input || mp == mp_output || mp == mp_stderr;
}

// The text put in a big file's name field: the variable's own name when
// LITERALFILES asks for it, else empty.
static const char *literalfilename(Expr *f) {
    if (f->kind != EK_VAR)
        return "";
    Meaning *mp = val_meaning(f->val);
    if (!mp || isstdfile(mp) || !mp->ctx || mp->ctx->kind != MK_MODULE)
        return "";
    if (literalfilesflag == 1 ||
        (literalfilesflag > 1 && strlist_cifind(literalfiles, mp->sym->name)))
        return mp->name;
    return "";
}

Expr *initfilevar(Expr *f) {
    if (!isfiletype(f->val.type, 1))
        return makeexpr_assign(f, makeexpr_nil());
    Expr *handle = makeexpr_assign(filebasename(copyexpr(f)), makeexpr_nil());
    const char *text = literalfilename(f);
    Expr *name = makeexpr_assign(makeexpr_dotq(f, "name", tp_str255), makeexpr_string(text));
    return makeexpr_comma(handle, name);
}

// The innermost element type of an array type.
static Type *innermostelement(Type *tp) {
    while (tp && tp->kind == TK_ARRAY)
        tp = tp->basetype;
    return tp;
}

void initfilevars(Meaning *mp, Stmt ***sppp, Expr *rec) {
    for (; mp; mp = mp->cnext) {
        bool isvar = mp->kind == MK_VAR && mp->refcount > 0 && !mp->istemporary;
        if (!isvar && mp->kind != MK_FIELD)
            continue;
        Type *tp = mp->type;
        if (!tp)
            continue;
        if (isfiletype(tp, -1)) {
            mp->refcount++;
            Expr *ex = rec ? makeexpr_dot(copyexpr(rec), mp) : makeexpr_var(mp);
            Stmt *sp = makestmt_call(initfilevar(ex));
            sp->next = **sppp;
            **sppp = sp;
        } else if (tp->kind == TK_RECORD) {
            Expr *ex = rec ? makeexpr_dot(copyexpr(rec), mp) : makeexpr_var(mp);
            initfilevars(tp->members, sppp, ex);
            freeexpr(ex);
        } else if (tp->kind == TK_ARRAY && isfiletype(innermostelement(tp), -1)) {
            note(format_s("Array of files %s should be initialized [257]", mp->name));
        }
    }
}

// if (f != NULL) fclose(f);
static Stmt *closefile(Meaning *mp) {
    mp->refcount++;
    Expr *cond = makeexpr_rel(EK_NE, filebasename(makeexpr_var(mp)), makeexpr_nil());
    Expr *call = makeexpr_bicall_1("fclose", tp_int, filebasename(makeexpr_var(mp)));
    return makestmt_if(cond, makestmt_call(call), nullptr);
}

static bool isopenfilevar(Meaning *mp) {
    return mp->kind == MK_VAR && mp->type && isfiletype(mp->type, -1) && !mp->istemporary;
}

Stmt *close_files_to_ctx(Meaning *ctx) {
    Stmt *list = nullptr;
    for (Meaning *c = curctx; isroutine(c) && c != ctx; c = c->ctx)
        for (Meaning *mp = c->cbase; mp; mp = mp->cnext)
            if (isopenfilevar(mp))
                list = makestmt_seq(list, closefile(mp));
    return list;
}

// ---------------------------------------------------------------------------
// Bodies
// ---------------------------------------------------------------------------

static Stmt **listtail(Stmt **place) {
    while (*place)
        place = &(*place)->next;
    return place;
}

static void append(Stmt **list, Stmt *sp) {
    *listtail(list) = sp;
}

// The value of a parameter received by address under `name`.  An array,
// string or set arrives as a pointer to its first element (it is declared
// so), which the dereference builder knows: p[i]; a record as p->f.
static Expr *receivedvalue(Meaning *p, const char *name) {
    return makeexpr_hat(makeexpr_name(name, p->auxtype), 0);
}

static bool isconformantarray(const Type *tp) {
    return tp && tp->kind == TK_ARRAY && tp->isconformant;
}

// The frame member of a conformant array whose rows have a run-time size is
// an untyped pointer: the routine's own uses read the array it points at
// (direct, owned) instead.
static void usedirectly(Stmt *body, Meaning *p, Expr *direct) {
    Expr *use = makeexpr_var(p);
    replaceexpr(body, use, direct);
    freeexpr(use);
    freeexpr(direct);
}

// A conformant value array that nested routines use: a frame record cannot
// hold an array of run-time size, so it holds a pointer, to a local copy or
// (for a CONST parameter, never copied) to the caller's array.
static Stmt *setframepointer(Meaning *p, bool copy, Stmt *body) {
    Expr *member = makeexpr_var(p);
    member->val.type = p->auxtype;
    Expr *target = makeexpr_name(p->othername, p->auxtype);
    if (copy) {
        freeexpr(target);
        Meaning *tv = maketempvar(p->type, format_s("%s_COPY", p->name));
        if (hasruntimerows(p))
            usedirectly(body, p, makeexpr_var(tv));
        target = makeexpr_var(tv);
        target->val.type = p->auxtype;
    } else if (hasruntimerows(p)) {
        usedirectly(body, p, receivedvalue(p, p->othername));
        if (varstorageclass(p) & 0x20) {   // the untyped member drops the array's Const
            member->val.type = tp_anyptr;
            target = makeexpr_bin(EK_LITCAST, tp_anyptr, makeexpr_type(tp_anyptr), target);
        }
    }
    Stmt *list = makestmt_call(makeexpr_assign(member, target));
    if (copy)
        list = makestmt_seq(list, makestmt_call(makeexpr_assign(
                                      makeexpr_var(p), receivedvalue(p, p->othername))));
    p->refcount++;
    return list;
}

// A VAR file parameter in the frame record: its buffer companions go
// there too, where nested routines find them beside the file.
static Stmt *framecompanions(Meaning *p) {
    if (!hasfilecompanions(p))
        return nullptr;
    Stmt *list = nullptr;
    for (const char *suffix : {"_BSTATE", "_BUF"}) {
        std::string name = std::string(p->name) + suffix;
        Expr *member = makeexpr_dotq(makeexpr_ctx(curctx), name.c_str(), tp_anyptr);
        append(&list, makestmt_call(makeexpr_assign(member, makeexpr_name(name.c_str(), tp_anyptr))));
    }
    return list;
}

// The copies of value parameters that C receives under another name.
static Stmt *paramcopies(Stmt *body) {
    Stmt *list = nullptr;
    if (!isroutine(curctx) || !curctx->type)
        return list;
    for (Meaning *p = curctx->type->members; p; p = p->chain) {
        if (!p->othername) {
            if (!p->invarstruct)
                continue;
            p->othername = stralloc(format_s(name_COPYPAR, p->name));
            if (isconformantarray(p->type)) {
                p->auxtype = makepointertype(p->type);
                append(&list, setframepointer(p, false, body));
                continue;
            }
            p->auxtype = p->type;
            append(&list, makestmt_call(makeexpr_assign(makeexpr_var(p),
                                                        makeexpr_name(p->othername, p->auxtype))));
            if (hasruntimerows(p))
                usedirectly(body, p, makeexpr_name(p->othername, p->type));
            append(&list, framecompanions(p));
            p->refcount++;
        } else if (p->invarstruct && isconformantarray(p->type)) {
            append(&list, setframepointer(p, true, body));
        } else if (checkvarchanged(body, p)) {
            Expr *received = receivedvalue(p, p->othername);
            append(&list, makestmt_call(makeexpr_assign(makeexpr_var(p), received)));
            p->refcount++;
        } else {
            free(p->othername);
            p->othername = stralloc(p->name);
            Expr *use = makeexpr_var(p);
            Expr *deref = receivedvalue(p, p->name);
            replaceexpr(body, use, deref);
            freeexpr(use);
            freeexpr(deref);
        }
    }
    return list;
}

static void rowarrayuses(Expr *e, std::vector<Meaning *> &found) {
    if (!e)
        return;
    for (int i = 0; i < e->nargs; i++)
        rowarrayuses(e->args[i], found);
    if (e->kind != EK_VAR)
        return;
    Meaning *mp = val_meaning(e->val);
    if (mp->ctx != curctx && hasruntimerows(mp) &&
        std::find(found.begin(), found.end(), mp) == found.end())
        found.push_back(mp);
}

static void rowarrayuses(Stmt *sp, std::vector<Meaning *> &found) {
    for (; sp; sp = sp->next) {
        for (Expr *e : {sp->expr1, sp->expr2, sp->expr3})
            rowarrayuses(e, found);
        rowarrayuses(sp->sub1, found);
        rowarrayuses(sp->sub2, found);
    }
}

// A nested routine reaches an enclosing routine's conformant array whose
// rows have a run-time size through a local pointer of the array's type,
// set from the untyped frame member and named as the array.
static void rowpointers(Stmt *body) {
    std::vector<Meaning *> found;
    rowarrayuses(body, found);
    for (Meaning *mp : found) {
        Meaning *local = addmeaning(mp->sym, MK_VAR);
        local->isactive = 0;
        strchange(&local->name, mp->name);
        local->type = mp->kind == MK_VARPARAM ? mp->type : makepointertype(mp->type);
        local->refcount = 1;
        local->defn = makeexpr_var(mp);
        local->defn->val.type = local->type;
        Expr *via = makeexpr_var(local);
        usedirectly(body, mp, mp->kind == MK_VARPARAM ? via : makeexpr_hat(via, 0));
    }
}

// The buffers of value file parameters start empty: the first f^ reads
// the component the stream is at.
static Stmt *emptyfilebuffers() {
    Stmt *list = nullptr;
    if (!isroutine(curctx) || !curctx->type || !*setupbufname)
        return list;
    for (Meaning *p = curctx->type->members; p; p = p->chain) {
        if (!hasownfilebuffer(p))
            continue;
        Type *comp = filebasetype(p->type);
        p->refcount++;
        append(&list, makestmt_call(makeexpr_bicall_2(setupbufname, tp_void, makeexpr_var(p),
                                                      makeexpr_type(comp ? comp : tp_char))));
    }
    return list;
}

// if (setjmp(buffer)) goto label; for each target of a non-local GOTO.
static Stmt *nonlocaltargets() {
    Stmt *list = nullptr;
    for (Meaning *mp = curctx->cbase; mp; mp = mp->cnext) {
        if (mp->kind != MK_LABEL || !mp->val.i || !mp->chain)
            continue;
        if (mp->chain->refcount <= 0)
            mp->chain->refcount = 1;
        Expr *call = makeexpr_bicall_1("setjmp", tp_int, makeexpr_var(mp->chain));
        Stmt *jump = makestmt(SK_GOTO);
        jump->expr1 = makeexpr_name(format_s(name_LABEL, mp->name), tp_integer);
        append(&list, makestmt_if(call, jump, nullptr));
    }
    return list;
}

// The closing of the context's open files; *closes tells whether the
// context counts as closing files.
static Stmt *fileclosings(bool *closes) {
    Stmt *list = nullptr;
    bool ismodule = curctx->kind == MK_MODULE && !curctx->isliteral;
    for (Meaning *mp = curctx->cbase; mp; mp = mp->cnext) {
        if (!isopenfilevar(mp) || mp->refcount <= 0)
            continue;
        *closes = true;
        if (!ismodule)
            append(&list, closefile(mp));
    }
    return list;
}

// The end of a body: the function's return of its result, or the main
// program's exit; returns the implicit final return for fixblock.
static Stmt *bodyending(Stmt **body, Stmt **tail, bool closes) {
    Type *rt = isroutine(curctx) ? resulttype(curctx) : nullptr;
    if (isroutine(curctx) && !isvoidtype(rt)) {
        Meaning *result = curctx->cbase;
        if ((closes || !checkreturns(body, 1)) && result && result->refcount > 0) {
            Stmt *ret = makestmt(SK_RETURN);
            ret->expr1 = makeexpr_var(result);
            append(tail, ret);
        }
        return nullptr;
    }
    if (curctx->kind == MK_MODULE && curctx->isliteral) {
        Expr *code = makeexpr_name("EXIT_SUCCESS", tp_integer);
        append(tail, makestmt_call(makeexpr_bicall_1("exit", tp_void, code)));
        return nullptr;
    }
    return bogusreturn;
}

// The statements of the body proper: BEGIN ... END, or END alone.
static Stmt *parsebodystmts() {
    checkkeyword(TOK_INLINE);
    bool needsbegin = isroutine(curctx) || curctx->isliteral;
    if (curtok != TOK_END && curtok != TOK_BEGIN && curtok != TOK_INLINE && !isasmblock()) {
        wexpecttok(needsbegin ? TOK_BEGIN : TOK_END);
        skiptotoken2(TOK_BEGIN, TOK_END);
    }
    Stmt *body = nullptr;
    if (curtok == TOK_END)
        gettok();
    else
        body = p_stmt(nullptr, SF_BODY);
    if (curtok == TOK_IDENT && curtoksym == curctx->sym)
        gettok();
    return body;
}

Stmt *p_body() {
    if (verbose > 1 && logf)
        fprintf(logf, "%s, %d/%ld: Translating %s (in %s)\n", infname, inf_lnum, outf_lnum,
                curctx->name, curctx->ctx && curctx->ctx->name ? curctx->ctx->name : "");
    notephase = 1;
    if (!bogusreturn)
        bogusreturn = makestmt(SK_RETURN);
    Stmt *header = makestmt(SK_HEADER);
    header->expr1 = makeexpr_var(curctx);
    Stmt *body = makestmt_seq(constructorprologue(curctx), parsebodystmts());

    notephase = 2;
    long savedserial = curserial;
    curserial = BODYSERIAL;
    Stmt *list = header;
    rowpointers(body);
    append(&list, paramcopies(body));
    append(&list, emptyfilebuffers());
    append(&list, nonlocaltargets());
    Stmt **place = listtail(&list);
    initfilevars(curctx->cbase, &place, nullptr);
    bool closes = false;
    Stmt *closings = fileclosings(&closes);
    Stmt *ending = nullptr;
    Stmt *implicit = bodyending(&body, &ending, closes);
    append(&list, body);
    append(&list, closings);
    append(&list, ending);
    append(&list, zerounsetresult(list));

    curserial = savedserial;
    if (debug > 2) {
        fputs("calling fixblock/usecommas on:\n", dumpfile());
        dumpstmt(list);
    }
    Stmt *wrapper = makestmt(SK_BODY);
    wrapper->sub1 = list;
    fixblock(&wrapper, implicit);
    list = nullptr;
    if (wrapper) {
        list = wrapper->sub1;
        wrapper->sub1 = nullptr;
        free_stmt(wrapper);
    }
    if (usecommas != 1)
        checkcommas(&list);
    markhiddenparams(curctx, list);
    if (debug > 1) {
        fputs("p_body returns:\n", dumpfile());
        dumpstmt(list);
    }
    notephase = 0;
    return list;
}

// ---------------------------------------------------------------------------
// Writing a routine
// ---------------------------------------------------------------------------

// The nested routines of func, each with a prototype when it is called
// before its definition, written before func itself.
static void out_nested(Meaning *func) {
    for (Meaning *mp = func->cbase; mp; mp = mp->cnext)
        if (mp->kind == MK_FUNCTION && mp->isstatic)
            forward_decl(mp, 0);
    for (Meaning *mp = func->cbase; mp; mp = mp->cnext) {
        if (mp->kind != MK_FUNCTION || !mp->type || mp->isexported || !mp->val.i)
            continue;
        pushctx(mp);
        out_function(mp);
        popctx();
    }
}

static int functionspacing(Meaning *func) {
    int spacing = functionspace;
    for (Meaning *c = func->ctx; isroutine(c); c = c->ctx)
        spacing--;
    return spacing < minfuncspace ? minfuncspace : spacing;
}

// The words before the result type: inline mark and storage class.
static std::string functionwords(Meaning *func) {
    std::string words;
    auto add = [&](const char *w) {
        if (!words.empty())
            words += ' ';
        words += w;
    };
    if (func->hasnamevar)
        add(useAnyptrMacros == 0 && ansiC > 1 ? "inline" : "Inline");
    if (func->isexported)
        return words;
    if (isnested(func)) {
        if (useAnyptrMacros > 0)
            add("Local");
        else if (use_static)
            add("static");
    } else if (func->sym && (func->sym->flags & NEEDSTATIC)) {
        add("static");
    } else if (useAnyptrMacros > 0) {
        add("Static");
    } else if (use_static) {
        add("static");
    }
    return words;
}

static void out_functionhead(Meaning *func) {
    std::string words = functionwords(func);
    bool any = !words.empty();
    output(words.c_str());
    if (any)
        output(" ");
    outbasetype(func->type, 0);
    any = true;
    // The declarator of a definition (flag 8) receives its parameters'
    // names; with NEWLINEFUNCS (flag 4) it starts the name on a new line.
    int flags = 8;
    if (any && newlinefunctions)
        flags |= 4;
    else if (any)
        output(" ");
    outdeclarator(func->type, func->name, flags);
    if (fullprototyping <= 0)
        out_argdecls(func->type);
}

// #undef for each constant of the routine written as a #define.
static void undefconstants(Meaning *func) {
    bool first = true;
    for (Meaning *mp = func->cbase; mp; mp = mp->cnext) {
        if (mp->kind != MK_CONST || !mp->isdefine)
            continue;
        if (first)
            outsection(minorspace);
        first = false;
        output(format_s("#undef %s\n", mp->name));
        if (mp->sym)
            mp->sym->flags &= ~AVOIDNAME;
    }
}

void out_function(Meaning *func) {
    if (func->invarstruct)
        makevarstruct(func);
    if (collectnest)
        out_nested(func);
    int spacing = functionspacing(func);
    outsection(spacing);
    flushcomments(&func->comments, -1, 0);
    if (usePPMacros == 1) {
        forward_decl(func, 0);
        outsection(minorspace);
    }
    out_functionhead(func);
    if (func->type)
        for (Meaning *p = func->type->members; p; p = p->chain)
            if (p->othername && strcmp(p->othername, p->name))
                p->wasdeclared = 0;
    func->wasdeclared = 1;
    outcontext = func;
    Stmt *body = reinterpret_cast<Stmt *>(func->val.i);
    out_block(body, OB_FUNCBODY, BODYSERIAL);
    if (useundef)
        undefconstants(func);
    outsection(spacing);
    if (conserve_mem) {
        free_stmt(body);
        func->val.i = 0;
        forget_ctx(func, 0);
    }
}

// ---------------------------------------------------------------------------
// Headings
// ---------------------------------------------------------------------------

// The routine state that p_function keeps across its steps.
struct FuncState {
    Meaning *func = nullptr;
    bool nested = false;
    bool initialize = false;
    bool isinline = false;
    bool global = false;           // GLOBAL: linked from other modules
    std::string linkname;          // the name GLOBAL or EXTERNAL gives it
    Strlist *setaside = nullptr;   // the enclosing routine's pending comments
    ObjMethod *method = nullptr;   // the body of this object method follows
};

// Takes INITIALIZE, OPTIMIZE(INLINE), GLOBAL and EXTERNAL (the same as
// the directive that follows) out of the attributes read before the
// heading; the rest are dropped.
static void routineattributes(FuncState &fs) {
    for (Strlist **pp = &attrlist; *pp;) {
        Strlist *sl = *pp;
        // An attribute with an argument text holds it right after its name.
        const char *pair = sl->s + strlen(sl->s) + 1;
        const char *text = sl->value == reinterpret_cast<intptr_t>(pair) ? pair : nullptr;
        if (!strcicmp(sl->s, "INITIALIZE")) {
            fs.initialize = true;
            strlist_eat(pp);
        } else if (!strcicmp(sl->s, "OPTIMIZE") && text && !strcicmp(text, "INLINE")) {
            fs.isinline = true;
            strlist_eat(pp);
        } else if (!strcicmp(sl->s, "GLOBAL") || !strcicmp(sl->s, "WEAK_GLOBAL") ||
                   !strcicmp(sl->s, "EXTERNAL") || !strcicmp(sl->s, "WEAK_EXTERNAL")) {
            fs.global = fs.global || strstr(sl->s, "GLOBAL");
            if (text)
                fs.linkname = text;
            strlist_eat(pp);
        } else {
            pp = &sl->next;
        }
    }
    ignore_attributes("Routine");
}

// The comments read just before the heading belong to the routine.
static void takecomments(FuncState &fs) {
    Strlist *taken = extractcomment(&curcomments, -1, curserial);
    changecomments(taken, -1, -1, -1, 0);
    if (fs.nested) {
        fs.setaside = curcomments;
    } else {
        flushcomments(&curcomments, -1, -1);
        strlist_empty(&curcomments);
    }
    curcomments = taken;
    serialcount = 1;
    curserial = 1;
}

// The routine of this name already declared in this scope, or null.
static Meaning *existingroutine(Symbol *sym) {
    if (!sym)
        return nullptr;
    for (Meaning *mp = sym->mbase; mp; mp = mp->symnext)
        if (mp->kind == MK_FUNCTION && mp->ctx == curctx)
            return mp;
    return nullptr;
}

// name [params] [":" type] -- a new routine, or the body of a FORWARD one.
static void p_heading(FuncState &fs, int isfunc) {
    Meaning *tname = curtokmeaning;
    if (tname && tname->kind == MK_TYPE && tname->type && tname->type->obj &&
        peeknextchar() == '.')
        fs.method = methodbody(tname);
    Meaning *func = fs.method ? fs.method->func : existingroutine(curtoksym);
    if (!func) {
        func = addmeaning(curtoksym, MK_FUNCTION);
        func->val.i = 0;
        pushctx(func);
        gettok();
        int isf = isfunc;
        Type *tp = p_funcdecl(&isf, 0);
        func->type = tp;
        func->isfunction = isf != 0;
        func->hasnamevar = fs.isinline;
        if (tp)
            tp->meaning = func;
    } else {
        if (!func->isstatic || func->val.i)
            warning(format_s("Redeclaration of function %s [270]", func->sym->name));
        gettok();
        skiptotoken(TOK_SEMI);
        movetoend(func);
        pushctx(func);
    }
    fs.func = func;
}

static bool isexternword(const char *word, bool *cextern) {
    *cextern = strlist_cifind(cexternwords, word) != nullptr;
    return *cextern || strlist_cifind(externwords, word);
}

static bool isdirectiveword() {
    bool cext;
    return curtok == TOK_IDENT &&
           (!strcicmp(curtokbuf.c_str(), "FORWARD") || isexternword(curtokbuf.c_str(), &cext));
}

// The C name of an external routine: ALIAS, or a C external without its
// leading and trailing underscore.
static void externalname(Meaning *func, bool cextern) {
    std::string name = func->name;
    if (strchr(externalias, '%')) {
        name = format_s(externalias, func->name);
    } else if (cextern) {
        if (!name.empty() && name[0] == '_')
            name.erase(0, 1);
        if (!name.empty() && name.back() == '_')
            name.pop_back();
    }
    free(func->name);
    func->name = stralloc(name.c_str());
}

// A prototype written where the heading stands, with its comments.
static void out_prototype(Meaning *func, int isextern) {
    outsection(minorspace);
    flushcomments(&curcomments, -1, -1);
    scanfwdparams(func);
    forward_decl(func, isextern);
    outsection(minorspace);
}

// The routine's declarations and body, and (unless its parent writes it)
// the C function.
static void p_routinebody(FuncState &fs) {
    Meaning *func = fs.func;
    definedname(func);
    gotbody(func);
    if (fs.nested)
        func->ctx->hasnested = 1;
    strlist_mix(&func->comments, curcomments);
    curcomments = nullptr;
    bool inmethod = fs.method && openmethodscope(func);
    p_block(TOK_FUNCTION);
    check_bodies(func);
    echoprocname(func);
    changecomments(curcomments, -1, curserial, -1, BODYSERIAL);
    Stmt *body = p_body();
    if (inmethod)
        closemethodscope();
    if (fs.nested)
        func->ctx->hasnested = 0;
    // A redeclared routine whose first body is still held (its parent
    // writes nested routines, or bodies are kept once written) keeps the
    // new body; the first is freed.
    free_stmt(reinterpret_cast<Stmt *>(func->val.i));
    func->val.i = ptr_val(body);
    strlist_mix(&func->comments, curcomments);
    curcomments = nullptr;
    if (!(fs.nested && collectnest))
        out_function(func);
}

// directive = FORWARD | external-word {ident} | other-ident | block
static void p_directive(FuncState &fs) {
    Meaning *func = fs.func;
    bool cextern;
    if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "FORWARD")) {
        definedname(func);
        func->isstatic = 1;
        expectbody(func);
        scanfwdparams(func);
        gettok();
        if (!fs.nested) {
            outsection(minorspace);
            flushcomments(&curcomments, -1, -1);
            forward_decl(func, 0);
            outsection(minorspace);
        }
    } else if (curtok == TOK_IDENT && isexternword(curtokbuf.c_str(), &cextern)) {
        externalname(func, cextern);
        func->isstatic = 1;
        func->isexported = 1;
        gettok();
        while (curtok == TOK_IDENT || curtok == TOK_STRLIT)
            gettok();
        out_prototype(func, 1);
    } else if (curtok == TOK_IDENT && !isasmblock()) {
        wexpecttok(TOK_BEGIN);
        gettok();
        out_prototype(func, 1);
    } else {
        p_routinebody(fs);
    }
}

// Calling-convention and code-model words after a heading (Turbo's FAR,
// NEAR and ASSEMBLER, the EXPORT, CDECL, PASCAL, STDCALL and REGISTER of
// later compilers) say nothing C needs: they are noted and skipped, and the
// routine goes on with its body (an ASM block after ASSEMBLER) or its next
// directive.
static void skipcallingdirectives() {
    static const char *const words[] = {"FAR",     "NEAR",     "EXPORT",   "CDECL",    "PASCAL",
                                        "STDCALL", "REGISTER", "SAFECALL", "ASSEMBLER"};
    while (curtok == TOK_IDENT) {
        const char *found = nullptr;
        for (const char *w : words)
            if (!strcicmp(curtokbuf.c_str(), w))
                found = w;
        if (!found)
            return;
        note(format_s("Directive %s ignored [360]", found));
        gettok();
        wneedtok(TOK_SEMI);
    }
}

// Each routine declared inside another one is parsed one level deeper on
// the stack, and so is the writing of its body; past this many levels the
// translation stops.
constexpr int MAXROUTINEDEPTH = 1000;
static int routinedepth;

struct RoutineLevel {
    RoutineLevel() {
        if (++routinedepth > MAXROUTINEDEPTH)
            error(format_d("Routines nested more than %d deep", MAXROUTINEDEPTH));
    }
    ~RoutineLevel() { routinedepth--; }
    RoutineLevel(const RoutineLevel &) = delete;
    RoutineLevel &operator=(const RoutineLevel &) = delete;
};

// routine = (PROCEDURE | FUNCTION) heading ";" [C ";"] {calling-word ";"}
//           [INTERRUPT ";"] directive ";"
void p_function(int isfunc) {
    RoutineLevel level;
    FuncState fs;
    fs.nested = isroutine(curctx);
    routineattributes(fs);
    takecomments(fs);
    gettok();
    if (curtok != TOK_IDENT) {
        wexpecttok(TOK_IDENT);
        skiptotoken(TOK_IDENT);
    }
    if (curtok != TOK_IDENT) {
        curcomments = joinlists(fs.setaside, curcomments);
        return;
    }
    p_heading(fs, isfunc);
    Meaning *func = fs.func;
    if (fs.global)
        func->isexported = 1;
    if (!fs.linkname.empty())
        setlinkname(func, fs.linkname.c_str());
    if (blockkind == TOK_EXPORT)
        flushcomments(&curcomments, -1, -1);
    wneedtok(TOK_SEMI);
    if (curtok == TOK_IDENT && curtokcase == "C") {
        gettok();
        wneedtok(TOK_SEMI);
    }
    if (blockkind == TOK_IMPORT) {
        strlist_empty(&curcomments);
        if (isdirectiveword()) {
            while (curtok == TOK_IDENT || curtok == TOK_STRLIT)
                gettok();
            wneedtok(TOK_SEMI);
        }
    } else if (blockkind == TOK_EXPORT) {
        definedname(func);
        func->isstatic = 1;
        expectbody(func);
        scanfwdparams(func);
        forward_decl(func, 1);
    } else {
        skipcallingdirectives();
        checkkeyword(TOK_INTERRUPT);
        checkkeyword(TOK_INLINE);
        if (curtok == TOK_INTERRUPT) {
            note("Ignoring INTERRUPT keyword [258]");
            gettok();
            wneedtok(TOK_SEMI);
        }
        p_directive(fs);
        if (!wneedtok(TOK_SEMI))
            skippasttoken(TOK_SEMI);
    }
    // Called by its C name, which is final once the directive is read.
    if (fs.initialize)
        strlist_append(&initialcalls, format_s("%s()", func->name))->value = 1;
    curcomments = joinlists(fs.setaside, curcomments);
    popctx();
}

}  // namespace xlt
