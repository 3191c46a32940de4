// Block optimisation: rewrites a routine body's statement tree into
// idiomatic C before it is written.  Statements without effect go,
// expression statements that are control flow become IFs, file-buffer
// accesses become direct stream calls, output calls to one stream are
// merged, escapes inside a TRY become gotos to its recover part,
// unreachable code is reported or deleted, and IF nests at the end of
// loops and routines are flattened with break, continue and return.
// checkreturns turns tail assignments of a function result into returns;
// zerounsetresult gives a result that some path leaves unset a zero;
// checkcommas splits comma expressions into statements.

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "dir/dir.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

int fixexpr_tryblock;
int fixexpr_tryflag;

// ---------------------------------------------------------------------------
// Small tests and list surgery
// ---------------------------------------------------------------------------

static bool isnamedcall(const Expr *e, const char *name) {
    return e && e->kind == EK_BICALL && e->val.s && name && *name && !strcmp(e->val.s, name);
}

// A call's name without the "*" that marks a macro.
static const char *callname(const Expr *e) {
    const char *s = e->val.s ? e->val.s : "";
    while (*s == '*')
        s++;
    return s;
}

int isescape(Expr *e) {
    while (e && (e->kind == EK_CAST || e->kind == EK_ACTCAST) && e->nargs > 0)
        e = e->args[0];
    if (!e || e->kind != EK_BICALL)
        return 0;
    const char *name = callname(e);
    const char *const names[] = {name_ESCAPE, name_ESCIO, name_OUTMEM, name_CASECHECK,
                                 name_NILCHECK, "_exit", "exit"};
    for (const char *n : names)
        if (*n && !strcmp(name, n[0] == '*' ? n + 1 : n))
            return 1;
    return 0;
}

static bool isescapestmt(const Stmt *sp) {
    return sp && sp->kind == SK_ASSIGN && isescape(sp->expr1);
}

static Stmt *lastnode(Stmt *sp) {
    while (sp && sp->next)
        sp = sp->next;
    return sp;
}

int deadendblock(Stmt *sp) {
    sp = lastnode(sp);
    if (!sp)
        return 0;
    switch (sp->kind) {
    case SK_RETURN: case SK_BREAK: case SK_CONTINUE: case SK_GOTO: case SK_CASECHECK:
        return 1;
    case SK_ASSIGN:
        return isescape(sp->expr1);
    case SK_IF:
        return deadendblock(sp->sub1) && deadendblock(sp->sub2);
    default:
        return 0;
    }
}

int haslabels(Stmt *sp) {
    if (!sp)
        return 0;
    if (sp->kind == SK_LABEL)
        return 1;
    for (Stmt *s = sp->sub1; s; s = s->next)
        if (haslabels(s))
            return 1;
    for (Stmt *s = sp->sub2; s; s = s->next)
        if (haslabels(s))
            return 1;
    return 0;
}

// Some statement of the list holds a label.
static bool anylabels(Stmt *list) {
    for (Stmt *sp = list; sp; sp = sp->next)
        if (haslabels(sp))
            return true;
    return false;
}

void eatstmt(Stmt **place) {
    Stmt *sp = *place;
    if (!sp)
        return;
    if (debug > 2)
        fprintf(dumpfile(), "eatstmt on:\n");
    *place = sp->next;
    sp->next = nullptr;
    free_stmt(sp);
}

// Puts list in the place of the statement at *place, which is freed.
static void replacestmt(Stmt **place, Stmt *list) {
    Stmt *old = *place;
    Stmt *next = old->next;
    old->next = nullptr;
    if (!list) {
        *place = next;
    } else {
        *place = list;
        lastnode(list)->next = next;
    }
    free_stmt(old);
}

// A new statement with the serial of `like`.
static Stmt *stmtlike(StmtKind kind, const Stmt *like) {
    Stmt *sp = makestmt(kind);
    sp->serial = like->serial;
    return sp;
}

static Stmt *callstmt(Expr *e, const Stmt *like) {
    Stmt *sp = stmtlike(SK_ASSIGN, like);
    sp->expr1 = e;
    return sp;
}

static Expr *takeexpr(Expr **slot) {
    Expr *e = *slot;
    *slot = nullptr;
    return e;
}

static Expr *assignexpr(Expr *target, Expr *value) {
    return makeexpr_bin(EK_ASSIGN, target->val.type, target, value);
}

// ---------------------------------------------------------------------------
// implies
// ---------------------------------------------------------------------------

static bool booltruth(Expr *e, int *truth) {
    if (!e || (e->kind != EK_CONST && e->kind != EK_LONGCONST) || !e->val.type)
        return false;
    TypeKind k = ord_type(e->val.type)->kind;
    if (k != TK_BOOLEAN && k != TK_INTEGER)
        return false;
    *truth = e->val.i != 0;
    return true;
}

static bool isboolconst(Expr *e, int value) {
    int truth;
    return booltruth(e, &truth) && truth == value;
}

// b == 0 or b == 1 on a Boolean b: b itself, with the value it must have.
static Expr *booleantest(Expr *e, int *value) {
    if (!e || e->kind != EK_EQ || e->nargs != 2)
        return nullptr;
    for (int side = 0; side < 2; side++) {
        Expr *b = e->args[side], *k = e->args[1 - side];
        if (b->val.type == tp_boolean && (checkconst(k, 0) || checkconst(k, 1))) {
            *value = checkconst(k, 1) ? 1 : 0;
            return b;
        }
    }
    return nullptr;
}

// The variable of p replaced by its value in a copy of q gives the
// constant not-b.
static bool substituted(Expr *var, Expr *value, Expr *q, int b) {
    if (!var || var->kind != EK_VAR)
        return false;
    Expr *copy = replaceexprexpr(copyexpr(q), var, value, 1);
    bool result = isboolconst(copy, !b);
    if (!result) {
        Value v = eval_expr(copy);
        int truth;
        Expr lit{EK_CONST, 0, v, nullptr};
        result = v.type && booltruth(&lit, &truth) && truth == !b;
        free_value(&v);
    }
    freeexpr(copy);
    return result;
}

int implies(Expr *p, Expr *q, int a, int b) {
    if (!p || !q)
        return 0;
    int truth;
    if (booltruth(q, &truth) && truth != b)
        return 1;
    if (booltruth(p, &truth) && truth == a)
        return 1;
    if (q->kind == EK_NOT)
        return implies(p, q->args[0], a, !b);
    if (p->kind == EK_NOT)
        return implies(p->args[0], q, !a, b);
    int value;
    Expr *inner = booleantest(q, &value);
    if (inner)
        return implies(p, inner, a, value ? b : !b);
    inner = booleantest(p, &value);
    if (inner)
        return implies(inner, q, value ? a : !a, b);
    if (q->kind == EK_OR || q->kind == EK_AND) {
        bool all = (q->kind == EK_OR) == (b == 1);
        bool any = false, every = true;
        for (int i = 0; i < q->nargs; i++) {
            bool r = implies(p, q->args[i], a, b);
            any = any || r;
            every = every && r;
        }
        return all ? every : any;
    }
    if (p->kind == EK_OR || p->kind == EK_AND) {
        bool all = (p->kind == EK_AND) == (a == 1);
        bool any = false, every = true;
        for (int i = 0; i < p->nargs; i++) {
            bool r = implies(p->args[i], q, a, b);
            any = any || r;
            every = every && r;
        }
        return all ? every : any;
    }
    // x == v false, x := v, or x != v true: with x replaced by v, q
    // becomes the constant that contradicts b.
    bool pins = (((p->kind == EK_EQ || p->kind == EK_ASSIGN) && a == 0) ||
                 (p->kind == EK_NE && a == 1)) &&
                p->nargs == 2;
    if (pins && (substituted(p->args[0], p->args[1], q, b) ||
                 substituted(p->args[1], p->args[0], q, b)))
        return 1;
    return exprequiv(p, q) && a == b;
}

// ---------------------------------------------------------------------------
// Replacing expressions
// ---------------------------------------------------------------------------

Expr *replaceexprexpr(Expr *e, Expr *oldex, Expr *newex, int keeptype) {
    if (!e)
        return e;
    for (int i = 0; i < e->nargs; i++)
        e->args[i] = replaceexprexpr(e->args[i], oldex, newex, keeptype);
    if (exprsame(e, oldex, 2)) {
        Type *type = e->val.type;
        Type *oldtype = oldex->val.type;
        freeexpr(e);
        if (type && type->kind == TK_POINTER && type->basetype == oldtype)
            return makeexpr_addr(copyexpr(newex));
        if (oldtype && oldtype->kind == TK_POINTER && oldtype->basetype == type)
            return makeexpr_hat(copyexpr(newex), 0);
        Expr *r = copyexpr(newex);
        if (keeptype)
            r->val.type = type;
        return r;
    }
    return resimplify(e);
}

void replaceexpr(Stmt *sp, Expr *oldex, Expr *newex) {
    for (; sp; sp = sp->next) {
        sp->expr1 = replaceexprexpr(sp->expr1, oldex, newex, 1);
        sp->expr2 = replaceexprexpr(sp->expr2, oldex, newex, 1);
        sp->expr3 = replaceexprexpr(sp->expr3, oldex, newex, 1);
        replaceexpr(sp->sub1, oldex, newex);
        replaceexpr(sp->sub2, oldex, newex);
    }
}

// ---------------------------------------------------------------------------
// mixassignments
// ---------------------------------------------------------------------------

static bool isintegerordinal(Type *type) {
    if (!type)
        return false;
    Type *t = ord_type(type);
    return t->kind == TK_INTEGER || t->kind == TK_CHAR;
}

// v = e; x = f(..v..) merged into x = f(..e..), when allowed.
static bool mixpair(Stmt *first, Stmt *second, Meaning *temp) {
    if (first->kind != SK_ASSIGN || second->kind != SK_ASSIGN || !first->expr1 ||
        !second->expr1 || first->expr1->kind != EK_ASSIGN || second->expr1->kind != EK_ASSIGN)
        return false;
    Expr *v = first->expr1->args[0], *e = first->expr1->args[1];
    Expr *x = second->expr1->args[0], *f = second->expr1->args[1];
    if (v->kind != EK_VAR || !isintegerordinal(v->val.type) || !nodependencies(e, 0))
        return false;
    if (temp && val_meaning(v->val) != temp)
        return false;
    if (exproccurs(f, v) != 1 || (!exprsame(x, v, 1) && !temp))
        return false;
    second->expr1->args[1] = replaceexprexpr(f, v, e, 1);
    return true;
}

Stmt *mixassignments(Stmt *sp, Meaning *temp) {
    std::vector<Stmt **> places;
    for (Stmt **p = &sp; *p; p = &(*p)->next)
        places.push_back(p);
    bool merged = false;
    for (size_t i = places.size(); i-- > 1;) {
        Stmt **first = places[i - 1];
        if (mixpair(*first, (*first)->next, temp)) {
            eatstmt(first);
            merged = true;
        }
    }
    if (merged && temp)
        canceltempvar(temp);
    return sp;
}

// ---------------------------------------------------------------------------
// Output-call merging
// ---------------------------------------------------------------------------

static bool isstringliteral(const Expr *e) {
    return e && e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING;
}

static bool ischarliteral(const Expr *e) {
    return e && e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_CHAR;
}

Expr *print_func(Expr *e) {
    if (!e || e->kind != EK_BICALL)
        return nullptr;
    const char *name = callname(e);
    if ((!strcmp(name, "printf") && e->nargs >= 1 && isstringliteral(e->args[0])) ||
        (!strcmp(name, "putchar") && e->nargs == 1) || (!strcmp(name, "puts") && e->nargs == 1))
        return ex_output;
    if ((!strcmp(name, "fprintf") || !strcmp(name, "sprintf")) && e->nargs >= 2 &&
        isstringliteral(e->args[1]))
        return e->args[0];
    if ((!strcmp(name, "putc") || !strcmp(name, "fputc") || !strcmp(name, "fputs")) &&
        e->nargs == 2)
        return e->args[1];
    return nullptr;
}

// The number of newlines the call prints when it prints nothing else.
static int newlinecount(const char *s, long len) {
    for (long i = 0; i < len; i++)
        if (s[i] != '\n')
            return 0;
    return static_cast<int>(len);
}

int printnl_func(Expr *e) {
    if (!print_func(e))
        return 0;
    const char *name = callname(e);
    Expr *arg = nullptr;
    int extra = 0;
    if (!strcmp(name, "printf"))
        arg = e->nargs == 1 ? e->args[0] : nullptr;
    else if (!strcmp(name, "fprintf") || !strcmp(name, "sprintf"))
        arg = e->nargs == 2 ? e->args[1] : nullptr;
    else if (!strcmp(name, "puts"))
        arg = e->args[0], extra = 1;
    else if (!strcmp(name, "fputs"))
        arg = e->args[0];
    else
        arg = e->args[0];
    if (ischarliteral(arg))
        return arg->val.i == '\n' ? 1 : 0;
    if (!isstringliteral(arg))
        return 0;
    int n = newlinecount(arg->val.s, arg->val.i);
    if (n == 0 && !(extra && arg->val.i == 0))
        return 0;
    return n + extra;
}

// A format that prints the literal text of s: each "%" doubled.
static Expr *literalformat(const char *s, long len) {
    std::string f;
    for (long i = 0; i < len; i++) {
        if (s[i] == '%')
            f += '%';
        f += s[i];
    }
    return makeexpr_lstring(f.data(), static_cast<int>(f.size()));
}

// Two format literals joined into one.
static Expr *joinformats(Expr *a, Expr *b) {
    std::string s(a->val.s, a->val.i);
    s.append(b->val.s, b->val.i);
    freeexpr(a);
    freeexpr(b);
    return makeexpr_lstring(s.data(), static_cast<int>(s.size()));
}

// The format and arguments printing e: a literal folded into the format,
// anything else through "%c" or "%s".
static Expr *printing(Expr *value, bool ischar, Expr **arg) {
    if (ischarliteral(value)) {
        char c = static_cast<char>(value->val.i);
        freeexpr(value);
        *arg = nullptr;
        return literalformat(&c, 1);
    }
    if (isstringliteral(value)) {
        Expr *f = literalformat(value->val.s, value->val.i);
        freeexpr(value);
        *arg = nullptr;
        return f;
    }
    *arg = value;
    return makeexpr_string(ischar ? "%c" : "%s");
}

// printf(format, args...) or fprintf(f, format, args...).
static Expr *printcall(Expr *stream, Expr *format, Expr *arg, Type *type) {
    bool tostdout = !stream || exprsame(stream, ex_output, 1);
    int n = (tostdout ? 1 : 2) + (arg ? 1 : 0);
    Expr *call = makeexpr(EK_BICALL, n);
    call->val.type = type;
    call->val.s = stralloc(tostdout ? "printf" : "fprintf");
    int k = 0;
    if (!tostdout)
        call->args[k++] = stream;
    else
        freeexpr(stream);
    call->args[k++] = format;
    if (arg)
        call->args[k++] = arg;
    return call;
}

Expr *chg_printf(Expr *e) {
    if (debug > 2) {
        fprintf(dumpfile(), "chg_printf(");
        dumpexpr_file(dumpfile(), e);
        fprintf(dumpfile(), ")\n");
    }
    const char *name = callname(e);
    Type *type = e->val.type;
    Expr *result = e;
    Expr *arg;
    if (!strcmp(name, "putchar") && e->nargs == 1) {
        Expr *format = printing(takeexpr(&e->args[0]), true, &arg);
        result = printcall(nullptr, format, arg, type);
        freeexpr(e);
    } else if ((!strcmp(name, "putc") || !strcmp(name, "fputc") || !strcmp(name, "fputs")) &&
               e->nargs == 2) {
        bool ischar = strcmp(name, "fputs") != 0;
        Expr *format = printing(takeexpr(&e->args[0]), ischar, &arg);
        result = printcall(takeexpr(&e->args[1]), format, arg, type);
        freeexpr(e);
    } else if (!strcmp(name, "puts") && e->nargs == 1) {
        Expr *format = printing(takeexpr(&e->args[0]), false, &arg);
        Expr *nl = makeexpr_string("\n");
        Expr *joined = joinformats(format, nl);
        result = printcall(nullptr, joined, arg, type);
        freeexpr(e);
    } else if (!strcmp(name, "fprintf") && e->nargs >= 2 && exprsame(e->args[0], ex_output, 1)) {
        freeexpr(e->args[0]);
        deletearg(&e, 0);
        strchange(&e->val.s, "printf");
        result = e;
    }
    if (debug > 2) {
        fprintf(dumpfile(), "chg_printf returns ");
        dumpexpr_file(dumpfile(), result);
        fprintf(dumpfile(), "\n");
    }
    return result;
}

// The position of a print call's format argument.
static int formatarg(const Expr *e) { return strcmp(callname(e), "printf") ? 1 : 0; }

Expr *mix_printf(Expr *a, Expr *b) {
    a = chg_printf(a);
    b = chg_printf(copyexpr(b));
    int fa = formatarg(a), fb = formatarg(b);
    a->args[fa] = joinformats(a->args[fa], takeexpr(&b->args[fb]));
    for (int i = fb + 1; i < b->nargs; i++)
        insertarg(&a, a->nargs, takeexpr(&b->args[i]));
    freeexpr(b);
    return a;
}

// The values the two calls print may be evaluated in one call's arguments,
// in no fixed order, without changing what is printed: one of the calls
// prints none, or their values may go in any order.
static bool printsorderfree(Expr *a, Expr *b) {
    std::vector<Expr *> values;
    bool bare = false;
    for (Expr *e : {a, b}) {
        const char *name = callname(e);
        int first = !strcmp(name, "printf") ? 1 : !strcmp(name, "fprintf") ? 2 : 0;
        int end = first > 0 ? e->nargs : 1;
        bare = bare || (first > 0 ? first >= e->nargs
                                   : isstringliteral(e->args[0]) || ischarliteral(e->args[0]));
        for (int i = first; i < end; i++)
            values.push_back(e->args[i]);
    }
    return bare || orderfree(values.data(), static_cast<int>(values.size()));
}

// Both calls print to one stream and one of them prints only newlines.
// Two sprintf calls are never merged: the second overwrites the buffer.
static bool mixable_prints(Expr *a, Expr *b) {
    if (!strcmp(callname(a), "sprintf") || !strcmp(callname(b), "sprintf"))
        return false;
    Expr *sa = print_func(a), *sb = print_func(b);
    if (!sa || !sb || !exprsame(sa, sb, 1) || !nosideeffects(sa, 1))
        return false;
    return (printnl_func(a) || printnl_func(b)) && printsorderfree(a, b);
}

// ---------------------------------------------------------------------------
// File buffers
// ---------------------------------------------------------------------------

// The next statement is the call `name(f, ...)` on the same file.
static bool nextcallonfile(Stmt *sp, const char *name, Expr *file) {
    Stmt *next = sp->next;
    return next && next->kind == SK_ASSIGN && isnamedcall(next->expr1, name) &&
           next->expr1->nargs >= 1 && exprsame(next->expr1->args[0], file, 1);
}

// x = GETFBUF(f, T); GET(f, T);  ->  fread(&x, sizeof(T), 1, f);
// The run-time buffer never holds bytes taken from the stream, so reading
// the stream directly sees the same component.  The text form
// (CHARGETFBUF, CHARGET) is left to the run-time routines: f^ is a blank
// at the end of a line and of the file, where getc would give '\n' or EOF.
static bool buildread(Stmt *sp) {
    Expr *e = sp->expr1;
    Expr *x = e->args[0], *src = e->args[1];
    if (buildreads != 1 || !isnamedcall(src, getfbufname) || src->nargs < 2 ||
        !nextcallonfile(sp, getname, src->args[0]) || !expr_has_address(x))
        return false;
    Type *elem = filebasetype(src->args[0]->val.type);
    if (!elem || !similartypes(x->val.type, elem))
        return false;
    Expr *file = copyexpr(src->args[0]);
    Expr *size = makeexpr_un(EK_SIZEOF, tp_integer, copyexpr(src->args[1]));
    Expr *call = makeexpr_bicall_4("fread", tp_integer, makeexpr_addr(takeexpr(&e->args[0])), size,
                                   makeexpr_long(1), file);
    freeexpr(sp->expr1);
    sp->expr1 = call;
    eatstmt(&sp->next);
    return true;
}

// PUTFBUF(f, T, v); PUT(f, T);  ->  fwrite(&v, sizeof(T), 1, f);
// A value without an address, or of another type, goes through a
// temporary of the component type assigned just before.
// CHARPUTFBUF(f, c); CHARPUT(f);  ->  putc(c, f);
static bool buildwrite(Stmt **place) {
    Stmt *sp = *place;
    Expr *e = sp->expr1;
    if (buildwrites == 1 && isnamedcall(e, putfbufname) && e->nargs == 3 &&
        nextcallonfile(sp, putname, e->args[0])) {
        Type *elem = filebasetype(e->args[0]->val.type);
        if (!elem)
            return false;
        Expr *v = e->args[2];
        if (!expr_has_address(v) || !similartypes(v->val.type, elem)) {
            Meaning *tmp = maketempvar(elem, name_TEMP);
            Stmt *set = callstmt(makeexpr_assign(makeexpr_var(tmp), takeexpr(&e->args[2])), sp);
            e->args[2] = makeexpr_var(tmp);
            freetempvar(tmp);
            set->next = sp;
            *place = set;
        }
        Expr *size = makeexpr_un(EK_SIZEOF, tp_integer, takeexpr(&e->args[1]));
        Expr *call = makeexpr_bicall_4("fwrite", tp_integer, makeexpr_addr(takeexpr(&e->args[2])),
                                       size, makeexpr_long(1), takeexpr(&e->args[0]));
        freeexpr(sp->expr1);
        sp->expr1 = call;
        eatstmt(&sp->next);
        return true;
    }
    if (buildwrites && isnamedcall(e, charputfbufname) && e->nargs == 2 &&
        nextcallonfile(sp, charputname, e->args[0])) {
        Expr *call = makeexpr_bicall_2("putc", tp_int, takeexpr(&e->args[1]),
                                       takeexpr(&e->args[0]));
        freeexpr(sp->expr1);
        sp->expr1 = call;
        eatstmt(&sp->next);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Escapes inside TRY
// ---------------------------------------------------------------------------

static Expr *statusvar(Meaning *mp, const char *name) {
    return mp ? makeexpr_var(mp) : makeexpr_name(name, tp_int);
}

// ESCAPE(n) or ESCIO(n) inside TRY t: the codes stored, then a goto to
// the TRY's recover part.
static Stmt *escapegoto(Stmt *sp) {
    Expr *e = sp->expr1;
    bool io = isnamedcall(e, name_ESCIO);
    Expr *code = e->nargs > 0 ? takeexpr(&e->args[0]) : makeexpr_long(0);
    Stmt *list;
    if (io) {
        list = callstmt(assignexpr(statusvar(mp_escapecode, name_ESCAPECODE), makeexpr_long(-10)), sp);
        list->next = callstmt(assignexpr(statusvar(mp_ioresult, name_IORESULT), code), sp);
    } else {
        list = callstmt(assignexpr(statusvar(mp_escapecode, name_ESCAPECODE), code), sp);
    }
    Stmt *go = stmtlike(SK_GOTO, sp);
    go->expr1 = makeexpr_name(format_s(name_LABEL, format_d("try%d", fixexpr_tryblock)), tp_int);
    lastnode(list)->next = go;
    fixexpr_tryflag = 1;
    return list;
}

// ---------------------------------------------------------------------------
// The statement passes
// ---------------------------------------------------------------------------

// SK_ASSIGN whose expression is an assignment.  True when the statement
// at *place was rewritten.
static bool fixassignment(Stmt **place) {
    Stmt *sp = *place;
    Expr *e = sp->expr1;
    Expr *target = e->args[0], *value = e->args[1];
    if (value->kind == EK_COND && usecommas != 1) {
        Expr *c = takeexpr(&value->args[0]);
        Stmt *thn = callstmt(assignexpr(copyexpr(target), takeexpr(&value->args[1])), sp);
        Stmt *els = callstmt(assignexpr(copyexpr(target), takeexpr(&value->args[2])), sp);
        Stmt *ifs = stmtlike(SK_IF, sp);
        ifs->expr1 = c;
        ifs->sub1 = thn;
        ifs->sub2 = els;
        replacestmt(place, ifs);
        return true;
    }
    if (isescape(value)) {
        sp->expr1 = takeexpr(&e->args[1]);
        freeexpr(e);
        return true;
    }
    if (exprsame(target, value, 1)) {
        sp->expr1 = takeexpr(&e->args[0]);
        freeexpr(e);
        return true;
    }
    return buildread(sp);
}

// SK_ASSIGN whose expression is a library call.
static bool fixlibcall(Stmt **place) {
    Stmt *sp = *place;
    Expr *e = sp->expr1;
    if (fixexpr_tryblock && (isnamedcall(e, name_ESCAPE) || isnamedcall(e, name_ESCIO))) {
        replacestmt(place, escapegoto(sp));
        return true;
    }
    if (buildwrite(place))
        return true;
    if ((isnamedcall(e, resetbufname) || isnamedcall(e, setupbufname)) && e->nargs >= 1 &&
        !fileisbuffered(e->args[0], 0)) {
        eatstmt(place);
        return true;
    }
    Stmt *next = sp->next;
    if (mixwritelns && next && next->kind == SK_ASSIGN && next->expr1 &&
        mixable_prints(e, next->expr1)) {
        sp->expr1 = mix_printf(e, next->expr1);
        eatstmt(&sp->next);
        return true;
    }
    return false;
}

// An operator whose value nobody uses: its operands as statements.
static void splitoperands(Stmt **place) {
    Stmt *sp = *place;
    Expr *e = sp->expr1;
    Stmt *list = nullptr, **tail = &list;
    for (int i = 0; i < e->nargs; i++) {
        if (!e->args[i])
            continue;
        *tail = callstmt(takeexpr(&e->args[i]), sp);
        tail = &(*tail)->next;
    }
    replacestmt(place, list);
}

static bool fixexprstmt(Stmt **place) {
    Stmt *sp = *place;
    if (!sp->expr1) {
        intwarning("fixblock", "sp->exp1 == NULL in SK_ASSIGN");
        eatstmt(place);
        return true;
    }
    sp->expr1 = fixexpr(sp->expr1, 1);
    if (!sp->expr1 || nosideeffects(sp->expr1, 1)) {
        eatstmt(place);
        return true;
    }
    Expr *e = sp->expr1;
    switch (e->kind) {
    case EK_OR: case EK_AND: case EK_FUNCTION: case EK_POSTINC: case EK_POSTDEC: case EK_SPCALL:
        return false;
    case EK_COND: {
        Stmt *ifs = stmtlike(SK_IF, sp);
        ifs->expr1 = takeexpr(&e->args[0]);
        ifs->sub1 = callstmt(takeexpr(&e->args[1]), sp);
        ifs->sub2 = callstmt(takeexpr(&e->args[2]), sp);
        replacestmt(place, ifs);
        return true;
    }
    case EK_ASSIGN:
        return fixassignment(place);
    case EK_BICALL:
        return fixlibcall(place);
    default:
        splitoperands(place);
        return true;
    }
}

static void fixcase(Stmt **place) {
    Stmt *sp = *place;
    fixblock(&sp->sub1, nullptr);
    sp->expr1 = fixexpr(sp->expr1, 0);
    if (!sp->sub1 || sp->sub1->kind != SK_CASELABEL) {
        Stmt *list = callstmt(takeexpr(&sp->expr1), sp);
        list->next = sp->sub1;
        sp->sub1 = nullptr;
        replacestmt(place, list);
    }
}

// The condition of a WHILE loop that is the follower, or null.
static Expr *loopcondition(Stmt *follows) {
    return follows && follows->kind == SK_WHILE ? follows->expr1 : nullptr;
}

static void appendstmt(Stmt **list, Stmt *sp) {
    if (!*list)
        *list = sp;
    else
        lastnode(*list)->next = sp;
}

// The last statement of a list is an assignment that makes the loop
// condition false.
static bool endsfalsifying(Stmt *list, Expr *w) {
    Stmt *last = lastnode(list);
    return last && last->kind == SK_ASSIGN && last->expr1 && implies(last->expr1, w, 0, 1);
}

// if (!cond) jump; followed by the former then statements.
static void invertwithjump(Stmt **place, Stmt *jump) {
    Stmt *sp = *place;
    Stmt *body = sp->sub1;
    sp->sub1 = jump;
    sp->expr1 = makeexpr_not(sp->expr1);
    lastnode(body)->next = sp->next;
    sp->next = body;
}

static bool iselseif(const Stmt *sp) { return sp->expr2 && checkconst(sp->expr2, 1); }

// IF at the end of a WHILE body: break or continue instead of nesting.
static void flattenloopif(Stmt **place, Expr *w) {
    Stmt *sp = *place;
    int n1 = stmtcount(sp->sub1), n2 = stmtcount(sp->sub2);
    if (!sp->sub2) {
        if (n1 >= breaklimit && implies(sp->expr1, w, 1, 1))
            invertwithjump(place, stmtlike(SK_BREAK, sp));
        else if (n1 >= continuelimit)
            invertwithjump(place, stmtlike(SK_CONTINUE, sp));
        return;
    }
    if (n2 >= breaklimit && n1 <= 2 && n2 > 2 * n1 &&
        ((implies(sp->expr1, w, 0, 1) && !checkexprchanged(sp->sub1, sp->expr1)) ||
         endsfalsifying(sp->sub1, w))) {
        appendstmt(&sp->sub1, stmtlike(SK_BREAK, sp));
    } else if (n1 >= breaklimit && n2 < 3 && n1 > 2 * n2 &&
               ((implies(sp->expr1, w, 1, 1) && !checkexprchanged(sp->sub2, sp->expr1)) ||
                endsfalsifying(sp->sub2, w))) {
        appendstmt(&sp->sub2, stmtlike(SK_BREAK, sp));
    } else if (!iselseif(sp)) {
        if (n2 >= continuelimit)
            appendstmt(&sp->sub1, stmtlike(SK_CONTINUE, sp));
        else if (n1 >= continuelimit)
            appendstmt(&sp->sub2, stmtlike(SK_CONTINUE, sp));
    }
}

// IF followed by a return (or escape): the follower copied into a branch.
static void flattenreturnif(Stmt **place, Stmt *follows) {
    Stmt *sp = *place;
    int n1 = stmtcount(sp->sub1), n2 = stmtcount(sp->sub2);
    if (!sp->sub2) {
        if (n1 >= returnlimit)
            invertwithjump(place, copystmt(follows));
        return;
    }
    if (n2 < returnlimit && n1 >= returnlimit) {
        if (!deadendblock(sp->sub2))
            appendstmt(&sp->sub2, copystmt(follows));
    } else if (n2 >= returnlimit) {
        if (!deadendblock(sp->sub1))
            appendstmt(&sp->sub1, copystmt(follows));
    }
}

static void swapparts(Stmt *sp) {
    Stmt *t = sp->sub1;
    sp->sub1 = sp->sub2;
    sp->sub2 = t;
    sp->expr1 = makeexpr_not(sp->expr1);
}

static void clearelseif(Stmt *list) {
    if (list && list->kind == SK_IF && !list->next && list->expr2) {
        freeexpr(list->expr2);
        list->expr2 = nullptr;
    }
}

// True when the statement at *place was replaced.
static bool fixif(Stmt **place, Stmt *follows) {
    Stmt *sp = *place;
    fixblock(&sp->sub1, follows);
    fixblock(&sp->sub2, follows);
    if (!sp->sub1) {
        if (!sp->sub2) {
            Stmt *cond = callstmt(takeexpr(&sp->expr1), sp);
            replacestmt(place, cond);
            return true;
        }
        swapparts(sp);
        clearelseif(sp->sub1);
    }
    Expr *w = loopcondition(follows);
    if (w && usebreaks)
        flattenloopif(place, w);
    else if (usereturns && follows && (follows->kind == SK_RETURN || isescapestmt(follows)))
        flattenreturnif(place, follows);
    sp = *place;
    if (!iselseif(sp)) {
        if (sp->sub2 && deadendblock(sp->sub2) && !deadendblock(sp->sub1))
            swapparts(sp);
        if (deadendblock(sp->sub1) && sp->sub2 && !deadendblock(sp->sub2)) {
            Stmt *rest = sp->sub2;
            sp->sub2 = nullptr;
            clearelseif(rest);
            lastnode(rest)->next = sp->next;
            sp->next = rest;
        }
    }
    sp->expr1 = fixexpr(sp->expr1, 2);
    int truth;
    // A constant condition keeps only the branch taken, unless a GOTO may
    // enter the other one at a label.
    if (elimdeadcode >= 1 && booltruth(sp->expr1, &truth) &&
        !anylabels(truth ? sp->sub2 : sp->sub1)) {
        if (elimdeadcode >= 2)
            note(truth ? "Eliminated \"if true\" statement [327]"
                       : "Eliminated \"if false\" statement [326]");
        Stmt *keep = truth ? sp->sub1 : sp->sub2;
        if (truth)
            sp->sub1 = nullptr;
        else
            sp->sub2 = nullptr;
        replacestmt(place, keep);
        return true;
    }
    return false;
}

void infiniteloop(Stmt *sp) {
    switch (infloopstyle) {
    case 1:
        freeexpr(sp->expr1);
        sp->expr1 = nullptr;
        sp->kind = SK_FOR;
        sp->expr2 = sp->expr3 = nullptr;
        break;
    case 2:
        freeexpr(sp->expr1);
        sp->expr1 = makeexpr_val(Value{tp_boolean, 1, nullptr});
        sp->kind = SK_WHILE;
        break;
    case 3:
        freeexpr(sp->expr1);
        sp->expr1 = makeexpr_val(Value{tp_boolean, 1, nullptr});
        sp->kind = SK_REPEAT;
        break;
    default:
        break;
    }
}

// The stream a loop condition tests for not being at its end, or null.
static Expr *noteofstream(Expr *c) {
    if (c && c->kind == EK_NOT && isnamedcall(c->args[0], eofname) && c->args[0]->nargs == 1)
        return c->args[0]->args[0];
    if (c && c->kind == EK_EQ && isnamedcall(c->args[0], "feof") && c->args[0]->nargs == 1 &&
        checkconst(c->args[1], 0))
        return c->args[0]->args[0];
    return nullptr;
}

// while (!eof(f)) { fgets(s, n, f); ... }  ->  while (fgets(s, n, f) != NULL) { ... }
static void whilefgetsloop(Stmt *sp) {
    Stmt *first = sp->sub1;
    Expr *stream = noteofstream(sp->expr1);
    if (!whilefgets || !stream || !first || first->kind != SK_ASSIGN ||
        !isnamedcall(first->expr1, "fgets") || first->expr1->nargs != 3 ||
        !exprsame(first->expr1->args[2], stream, 1))
        return;
    for (int i = 0; i < 3; i++)
        if (!nosideeffects(first->expr1->args[i], 1))
            return;
    Expr *call = takeexpr(&first->expr1);
    call->val.type = tp_strptr;
    eatstmt(&sp->sub1);
    freeexpr(sp->expr1);
    sp->expr1 = makeexpr_bin(EK_NE, tp_boolean, call, makeexpr_nil());
}

// True when the loop at *place was removed: a WHILE whose condition is
// the constant false never runs its body (kept when a GOTO may enter it).
static bool fixloop(Stmt **place) {
    Stmt *sp = *place;
    if (sp->kind == SK_WHILE) {
        whilefgetsloop(sp);
        fixblock(&sp->sub1, sp);
    } else {
        fixblock(&sp->sub1, nullptr);
    }
    sp->expr1 = fixexpr(sp->expr1, 2);
    if (isboolconst(sp->expr1, 1)) {
        infiniteloop(sp);
    } else if (sp->kind == SK_WHILE && elimdeadcode >= 1 && isboolconst(sp->expr1, 0) &&
               !anylabels(sp->sub1)) {
        replacestmt(place, nullptr);
        return true;
    }
    return false;
}

static void fixtry(Stmt *sp) {
    int savedblock = fixexpr_tryblock, savedflag = fixexpr_tryflag;
    fixexpr_tryblock = sp->expr1 ? static_cast<int>(sp->expr1->val.i) : 0;
    fixexpr_tryflag = 0;
    fixblock(&sp->sub1, nullptr);
    if (fixexpr_tryflag) {
        freeexpr(sp->expr2);
        sp->expr2 = makeexpr_long(1);
    }
    fixexpr_tryblock = savedblock;
    fixexpr_tryflag = savedflag;
    fixblock(&sp->sub2, nullptr);
}

static bool samereturn(Stmt *a, Stmt *b) {
    return a && b && a->kind == SK_RETURN && b->kind == SK_RETURN &&
           exprsame(a->expr1, b->expr1, 1);
}

// Statements after a jump are unreachable up to the first that has labels.
static void unreachable(Stmt *sp) {
    if (!sp->next || haslabels(sp->next))
        return;
    if (elimdeadcode == 0) {
        note("Code is unreachable [256]");
        return;
    }
    note("Deleting unreachable code [255]");
    while (sp->next && !haslabels(sp->next))
        eatstmt(&sp->next);
}

static void fixother(Stmt **place) {
    Stmt *sp = *place;
    fixblock(&sp->sub1, nullptr);
    fixblock(&sp->sub2, nullptr);
    sp->expr1 = fixexpr(sp->expr1, 0);
    sp->expr2 = fixexpr(sp->expr2, 0);
    sp->expr3 = fixexpr(sp->expr3, 0);
    if (sp->kind == SK_GOTO || sp->kind == SK_BREAK || sp->kind == SK_CONTINUE ||
        sp->kind == SK_RETURN)
        unreachable(sp);
}

static void unregistertries(Stmt **list);

// What runs after sp: its next statement when that is a return or an
// escape, the list's follower when sp is last, else nothing known.
static Stmt *followerof(Stmt *sp, Stmt *follows) {
    Stmt *next = sp->next;
    if (!next)
        return follows;
    if (next->kind == SK_RETURN || isescapestmt(next))
        return next;
    return nullptr;
}

// One statement; true when the statement now at *place must be processed
// again (it was rewritten or removed).  `outer` is what follows the whole
// list; the statement's own follower is found when it is needed, since
// deleting unreachable code may free the statement that came next.
static bool fixstmt(Stmt **place, Stmt *outer) {
    Stmt *sp = *place;
    if (sp->serial > 0)
        curserial = sp->serial;
    switch (sp->kind) {
    case SK_ASSIGN:
        return fixexprstmt(place);
    case SK_CASE:
        fixcase(place);
        return *place != sp;
    case SK_IF:
        return fixif(place, followerof(sp, outer));
    case SK_REPEAT:
    case SK_WHILE:
        return fixloop(place);
    case SK_TRY:
        fixtry(sp);
        return false;
    case SK_BODY:
        fixblock(&sp->sub1, followerof(sp, outer));
        unregistertries(&sp->sub1);
        return false;
    case SK_RETURN:
        fixother(place);
        if (!sp->next && samereturn(sp, outer)) {
            eatstmt(place);
            return true;
        }
        return false;
    case SK_FOR: case SK_BREAK: case SK_CONTINUE: case SK_GOTO: case SK_LABEL: case SK_HEADER:
    case SK_CASECHECK: case SK_CASELABEL:
        fixother(place);
        return false;
    }
    return false;
}

// The module hooks see each statement alone first.  False when they took
// it away.
static bool hookstmt(Stmt **place) {
    Stmt *sp = *place;
    Stmt *next = sp->next;
    sp->next = nullptr;
    Stmt *r = fix_statement(sp);
    if (!r) {
        *place = next;
        return false;
    }
    *place = r;
    lastnode(r)->next = next;
    return true;
}

void fixblock(Stmt **place, Stmt *follows) {
    while (*place) {
        if (!hookstmt(place))
            continue;
        if (fixstmt(place, follows))
            continue;
        place = &(*place)->next;
    }
}

// ---------------------------------------------------------------------------
// Leaving a protected part
// ---------------------------------------------------------------------------

// The handler a statement leaving a protected part abandons is
// unregistered first, so that a later escape cannot jump into a frame that
// is gone: "P_tryhead = tryN.prev;" for the outermost TRY it leaves.
struct TryWalk {
    std::vector<Stmt *> tries;   // the enclosing TRYs of this routine, outermost first
    size_t loopbase = 0;         // index of the first TRY entered inside the innermost loop
};

static Stmt *unregisterstmt(int trynum, const Stmt *like) {
    Expr *head = makeexpr_name("P_tryhead", tp_anyptr);
    Expr *prev = makeexpr_name(format_d("try%d.prev", trynum), tp_anyptr);
    return callstmt(makeexpr_bin(EK_ASSIGN, tp_anyptr, head, prev), like);
}

static int trynumber(const Stmt *t) { return t->expr1 ? static_cast<int>(t->expr1->val.i) : 0; }

static bool haslabel(Stmt *list, const char *name) {
    for (Stmt *sp = list; sp; sp = sp->next) {
        if (sp->kind == SK_LABEL && sp->expr1 && sp->expr1->val.s && !strcmp(sp->expr1->val.s, name))
            return true;
        if (haslabel(sp->sub1, name) || haslabel(sp->sub2, name))
            return true;
    }
    return false;
}

// The outermost TRY that a goto to `name` leaves, or -1.  The recover label
// of an enclosing TRY restores the handler chain itself.
static int gotoleaves(const TryWalk &w, const char *name) {
    for (Stmt *t : w.tries)
        if (!strcmp(name, format_s(name_LABEL, format_d("try%d", trynumber(t)))))
            return -1;
    for (size_t i = 0; i < w.tries.size(); i++)
        if (!haslabel(w.tries[i]->sub1, name))
            return static_cast<int>(i);
    return -1;
}

static void walktries(Stmt **place, TryWalk &w);

static void walkloopbody(Stmt **place, TryWalk &w) {
    size_t saved = w.loopbase;
    w.loopbase = w.tries.size();
    walktries(place, w);
    w.loopbase = saved;
}

static void walktries(Stmt **place, TryWalk &w) {
    for (; *place; place = &(*place)->next) {
        Stmt *sp = *place;
        int leaves = -1;
        switch (sp->kind) {
        case SK_RETURN:
            leaves = w.tries.empty() ? -1 : 0;
            break;
        case SK_BREAK:
        case SK_CONTINUE:
            leaves = w.tries.size() > w.loopbase ? static_cast<int>(w.loopbase) : -1;
            break;
        case SK_GOTO:
            if (sp->expr1 && sp->expr1->val.s)
                leaves = gotoleaves(w, sp->expr1->val.s);
            break;
        case SK_FOR: case SK_WHILE: case SK_REPEAT:
            walkloopbody(&sp->sub1, w);
            break;
        case SK_TRY:
            w.tries.push_back(sp);
            walktries(&sp->sub1, w);
            w.tries.pop_back();
            walktries(&sp->sub2, w);
            break;
        default:
            walktries(&sp->sub1, w);
            walktries(&sp->sub2, w);
            break;
        }
        if (leaves >= 0) {
            Stmt *un = unregisterstmt(trynumber(w.tries[leaves]), sp);
            un->next = sp;
            *place = un;
            place = &un->next;
        }
    }
}

static void unregistertries(Stmt **list) {
    TryWalk w;
    walktries(list, w);
}

// ---------------------------------------------------------------------------
// checkreturns
// ---------------------------------------------------------------------------

// The statement assigns the function result: the assignment, or a call
// returning a structure into it.
static bool assignsresult(Expr *e) {
    if (!e)
        return false;
    if (e->kind == EK_ASSIGN && isretvar(e->args[0]))
        return true;
    return structuredfunc(e) && e->nargs > 0 && isretvar(e->args[0]);
}

static bool isreturnofresult(const Stmt *sp) {
    return sp && sp->kind == SK_RETURN && sp->expr1 && isretvar(sp->expr1);
}

static void droprefcount(Expr *var) {
    Meaning *mp = var && var->kind == EK_VAR ? val_meaning(var->val) : nullptr;
    if (mp)
        mp->refcount--;
}

// result = v; in tail position  ->  return v;
static void tailreturn(Stmt *sp) {
    Expr *e = takeexpr(&sp->expr1);
    sp->kind = SK_RETURN;
    if (e->kind == EK_ASSIGN) {
        Meaning *mp = val_meaning(e->args[0]->val);
        if (mp && mp->kind == MK_VARPARAM) {
            Expr *var = copyexpr(e->args[0]);
            sp->expr1 = makeexpr_bin(EK_COMMA, var->val.type, e, var);
            return;
        }
        droprefcount(e->args[0]);
        sp->expr1 = grabarg(e, 1);
    } else {
        sp->expr1 = e;
    }
    if (sp->next && isreturnofresult(sp->next)) {
        droprefcount(sp->next->expr1);
        eatstmt(&sp->next);
    }
}

// How the tail scan treats a tail assignment of the result: counts it and
// answers as if it were a return, turns it into one, or leaves it.
enum TailMode { TAIL_COUNT, TAIL_CONVERT, TAIL_KEEP };

// Whether every path of the list ends in a return or goto (as the mode
// sees tail assignments); *converts counts the tail assignments.
static int scanreturns(Stmt **place, int tail, TailMode mode, int *converts) {
    int result = 0;
    for (Stmt *sp = *place; sp; sp = sp->next) {
        bool intail = (tail && !sp->next) || isreturnofresult(sp->next);
        switch (sp->kind) {
        case SK_ASSIGN:
            result = 0;
            if (intail && assignsresult(sp->expr1)) {
                ++*converts;
                if (mode == TAIL_CONVERT)
                    tailreturn(sp);
                result = mode != TAIL_KEEP;
            }
            break;
        case SK_RETURN:
        case SK_GOTO:
            result = 1;
            break;
        case SK_IF: {
            int a = scanreturns(&sp->sub1, intail, mode, converts);
            int b = scanreturns(&sp->sub2, intail, mode, converts);
            result = a && b;
            break;
        }
        case SK_TRY:
            scanreturns(&sp->sub1, 0, mode, converts);
            scanreturns(&sp->sub2, intail, mode, converts);
            result = 0;
            break;
        case SK_CASE: case SK_CASELABEL: case SK_FOR: case SK_REPEAT: case SK_WHILE:
        case SK_BREAK: case SK_CONTINUE: case SK_LABEL: case SK_HEADER: case SK_CASECHECK:
        case SK_BODY:
            scanreturns(&sp->sub1, 0, mode, converts);
            scanreturns(&sp->sub2, 0, mode, converts);
            result = 0;
            break;
        }
    }
    return result;
}

// The routine's result, when it is a plain local variable of the C function.
static Meaning *localresult() {
    bool function = curctx && curctx->kind == MK_FUNCTION && curctx->isfunction;
    Meaning *rv = function ? curctx->cbase : nullptr;
    return rv && rv->kind == MK_VAR && !rv->invarstruct ? rv : nullptr;
}

static bool isstoreto(const Expr *e, const Meaning *mp) {
    return e && e->kind == EK_ASSIGN && e->args[0]->kind == EK_VAR &&
           val_meaning(e->args[0]->val) == mp;
}

// The stores `mp = e;` of a list and the other mentions of mp that stay
// when the tail assignments become returns: the `return mp;` just after
// a store goes with it.  The value a store computes from mp itself is no
// read: `mp = mp + 1` is written `mp++` or `mp += 1`, which a compiler
// may take for another store.
struct ResultUses {
    int stores = 0;
    int reads = 0;
};

static void countuses(const Stmt *list, const Meaning *mp, ResultUses &u) {
    const Stmt *prev = nullptr;
    for (const Stmt *sp = list; sp; prev = sp, sp = sp->next) {
        if (sp->kind == SK_ASSIGN && isstoreto(sp->expr1, mp)) {
            u.stores++;
        } else if (!(isreturnofresult(sp) && prev && prev->kind == SK_ASSIGN &&
                     assignsresult(prev->expr1))) {
            u.reads += exprusesvar(sp->expr1, mp) + exprusesvar(sp->expr2, mp) + exprusesvar(sp->expr3, mp);
        }
        countuses(sp->sub1, mp, u);
        countuses(sp->sub2, mp, u);
    }
}

// result = v; in tail position becomes return v; unless that would leave
// the result variable stored into and never read (a C compiler warns of
// it): then every store stays and the caller returns the variable.
int checkreturns(Stmt **place, int tail) {
    if (debug > 2)
        fprintf(dumpfile(), "checkreturns on:\n");
    int converts = 0;
    TailMode mode = TAIL_CONVERT;
    if (Meaning *rv = localresult()) {
        int allreturn = scanreturns(place, tail, TAIL_COUNT, &converts);
        ResultUses u;
        countuses(*place, rv, u);
        if (u.stores > converts && u.reads == 0 && allreturn)
            mode = TAIL_KEEP;
    }
    converts = 0;
    return scanreturns(place, tail, mode, &converts);
}

// ---------------------------------------------------------------------------
// The result variable read before it is set
// ---------------------------------------------------------------------------

// A Pascal function may end without setting its result (a CASE that no
// arm matches, an IF without ELSE): the value is undefined in Pascal, and
// a C compiler warns of the variable read unset, or of the end of a
// function reached without a return.  Such a variable starts as zero; a
// function left without one returns zero at its end.

struct UnsetScan {
    const Meaning *mp;
    bool unsetread = false;
    std::set<std::string> unsetlabels;   // reached by a GOTO with mp unset
    bool morelabels = false;
    bool everylabel = false;              // the scan gave up: no label is known set
    bool leaveset = true;                 // at every BREAK or CONTINUE of the loop
};

static const char *labelname(const Stmt *sp) {
    return sp->expr1 && sp->expr1->kind == EK_NAME && sp->expr1->val.s ? sp->expr1->val.s : "";
}

static bool unsetat(const Stmt *label, const UnsetScan &u) {
    return u.everylabel || u.unsetlabels.count(labelname(label));
}

static void readsof(const Expr *e, bool set, UnsetScan &u) {
    if (!set && exprusesvar(e, u.mp))
        u.unsetread = true;
}

static bool setafter(const Stmt *list, bool set, UnsetScan &u);

// The arms and the default part of a CASE: without a default part a
// selector that no arm matches leaves the state as it was.
static bool setaftercase(const Stmt *sp, bool set, UnsetScan &u) {
    readsof(sp->expr1, set, u);
    bool all = true;
    const Stmt *arm = sp->sub1;
    for (; arm && arm->kind == SK_CASELABEL; arm = arm->next) {
        const Stmt *lab = arm;
        while (lab->sub1 && lab->sub1->kind == SK_CASELABEL)
            lab = lab->sub1;
        all = setafter(lab->sub1, set, u) && all;
    }
    return (arm ? setafter(arm, set, u) : set) && all;
}

// Whether u.mp is set at the end of the list, from whether it is set at
// its start.  A path that cannot reach the end counts as setting it.  A
// loop may run no time, unless it is endless; then it ends as its worst
// BREAK.  A label is as unset as the worst GOTO to it (scanunset repeats
// the scan until no label changes).
static bool setafter(const Stmt *list, bool set, UnsetScan &u) {
    for (const Stmt *sp = list; sp; sp = sp->next) {
        switch (sp->kind) {
        case SK_ASSIGN:
            if (isstoreto(sp->expr1, u.mp)) {
                readsof(sp->expr1->args[1], set, u);
                set = true;
            } else {
                readsof(sp->expr1, set, u);
                set = set || isescape(sp->expr1);
            }
            break;
        case SK_RETURN:
            readsof(sp->expr1, set, u);
            set = true;
            break;
        case SK_GOTO:
            if (!set && !unsetat(sp, u)) {
                u.unsetlabels.insert(labelname(sp));
                u.morelabels = true;
            }
            set = true;
            break;
        case SK_BREAK: case SK_CONTINUE:
            u.leaveset = u.leaveset && set;
            set = true;
            break;
        case SK_CASECHECK:
            set = true;
            break;
        case SK_LABEL:
            set = set && !unsetat(sp, u);
            break;
        case SK_IF: {
            readsof(sp->expr1, set, u);
            bool a = setafter(sp->sub1, set, u);
            set = setafter(sp->sub2, set, u) && a;
            break;
        }
        case SK_CASE:
            set = setaftercase(sp, set, u);
            break;
        case SK_FOR: case SK_WHILE: case SK_REPEAT: {
            for (const Expr *e : {sp->expr1, sp->expr2, sp->expr3})
                readsof(e, set, u);
            bool outer = u.leaveset;
            u.leaveset = true;
            bool end = setafter(sp->sub1, set, u);
            if (sp->kind != SK_FOR && isboolconst(sp->expr1, 1))
                set = u.leaveset;
            else if (sp->kind == SK_REPEAT)
                set = end && u.leaveset;
            u.leaveset = outer;
            break;
        }
        case SK_TRY: {
            bool a = setafter(sp->sub1, set, u);
            set = setafter(sp->sub2, set, u) && a;
            break;
        }
        case SK_BODY:
            set = setafter(sp->sub1, set, u);
            break;
        case SK_CASELABEL: case SK_HEADER:
            break;
        }
    }
    return set;
}

// Zero of a type that a C compiler follows as one value, or null: an
// enumeration (or a subrange of one) starts at its first value.
static Expr *zeroof(Type *tp) {
    long lo, hi;
    switch (tp ? tp->kind : TK_NONE) {
    case TK_SUBR:
        if (tp->basetype && tp->basetype->kind == TK_ENUM && ord_range(tp, &lo, &hi))
            return makeexpr_val(Value{tp, lo, nullptr});
        return makeexpr_val(Value{tp, 0, nullptr});
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_ENUM:
        return makeexpr_val(Value{tp, 0, nullptr});
    case TK_SMALLSET: case TK_SMALLARRAY:
        return makeexpr_long(0);
    case TK_REAL:
        return makeexpr_real("0.0");
    case TK_POINTER: case TK_CPROCPTR:
        return makeexpr_nil();
    default:
        return nullptr;
    }
}

// A few rounds settle the labels of any real routine; a tangle of GOTOs
// that would take more is taken as leaving every label unset.
static bool scanunset(const Stmt *list, UnsetScan &u) {
    bool set;
    int rounds = 0;
    do {
        u.everylabel = ++rounds > 4;
        u.unsetread = u.morelabels = false;
        set = setafter(list, false, u);
    } while (u.morelabels && !u.everylabel);
    return set;
}

Stmt *zerounsetresult(const Stmt *list) {
    Meaning *rv = localresult();
    if (!rv || rv->defn)
        return nullptr;
    bool declared = rv->refcount > 0;
    UnsetScan u{declared ? rv : nullptr, false, {}, false, false, true};
    bool set = scanunset(list, u);
    if (declared) {
        if (u.unsetread)
            rv->defn = zeroof(rv->type);
        return nullptr;
    }
    // Every store became a return; no variable: the end returns zero.
    Expr *zero = set ? nullptr : zeroof(rv->type);
    if (!zero)
        return nullptr;
    Stmt *ret = makestmt(SK_RETURN);
    ret->expr1 = zero;
    return ret;
}

// ---------------------------------------------------------------------------
// checkcommas
// ---------------------------------------------------------------------------

// Inserts a statement at *place, before what is there, and moves the
// place past it.  Callers pass places by value: a nested extraction
// inserts in front of what its caller inserts later.
static void insertat(Stmt **&place, Stmt *sp) {
    sp->next = *place;
    *place = sp;
    place = &sp->next;
}

static void checkcomma_expr(Stmt **place, Expr **exp);

// c ? a : b with an escape in one arm: if (!c) b; in front, a in its place.
static bool splitescapecond(Stmt **place, Expr **exp, const Stmt *like) {
    Expr *e = *exp;
    if (isescape(e->args[1]) && !isescape(e->args[2])) {
        Expr *t = e->args[1];
        e->args[1] = e->args[2];
        e->args[2] = t;
        e->args[0] = makeexpr_not(e->args[0]);
    }
    if (!isescape(e->args[2]))
        return false;
    Expr *c = takeexpr(&e->args[0]);
    if (c->kind == EK_ASSIGN) {
        Expr *target = copyexpr(c->args[0]);
        insertat(place, callstmt(c, like));
        c = target;
    }
    Stmt *ifs = stmtlike(SK_IF, like);
    ifs->expr1 = makeexpr_not(c);
    ifs->sub1 = callstmt(takeexpr(&e->args[2]), like);
    insertat(place, ifs);
    *exp = takeexpr(&e->args[1]);
    freeexpr(e);
    checkcomma_expr(place, exp);
    return true;
}

// `place` is where extracted statements go: just in front of the
// statement being split.
static void checkcomma_expr(Stmt **place, Expr **exp) {
    Expr *e = *exp;
    if (!e)
        return;
    const Stmt *like = *place;
    switch (e->kind) {
    case EK_COMMA: {
        int last = e->nargs - 1;
        for (int i = 0; i < last; i++) {
            Stmt **slot = place;
            Stmt *s = callstmt(takeexpr(&e->args[i]), like);
            insertat(place, s);
            checkcomma_expr(slot, &s->expr1);
        }
        *exp = takeexpr(&e->args[last]);
        freeexpr(e);
        checkcomma_expr(place, exp);
        break;
    }
    case EK_AND:
    case EK_OR:
        checkcomma_expr(place, &e->args[0]);
        break;
    case EK_COND:
        if (!splitescapecond(place, exp, like))
            checkcomma_expr(place, &(*exp)->args[0]);
        break;
    default:
        for (int i = e->nargs - 1; i >= 0; i--)
            checkcomma_expr(place, &e->args[i]);
        break;
    }
}

void checkcommas(Stmt **place) {
    while (*place) {
        Stmt *sp = *place;
        checkcommas(&sp->sub1);
        checkcommas(&sp->sub2);
        bool splits = sp->kind == SK_ASSIGN || sp->kind == SK_RETURN || sp->kind == SK_CASE ||
                      sp->kind == SK_IF || sp->kind == SK_FOR;
        if (splits && sp->expr1) {
            checkcomma_expr(place, &sp->expr1);
            while (*place != sp)
                place = &(*place)->next;
        }
        place = &sp->next;
    }
}

}  // namespace xlt
