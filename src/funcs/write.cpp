// WRITE, WRITELN and their relatives: each element becomes a sprintf of its
// own, the elements of one statement are merged into one call, and the
// merged call is rewritten into printf, fprintf, puts, putchar and the like.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

int is_std_file(Expr *fex) {
    return isvar(fex, mp_input) || isvar(fex, mp_output) || isvar(fex, mp_stderr);
}

// A call of a C routine with any number of arguments.
static Expr *makecall(const char *name, Type *type, const std::vector<Expr *> &args) {
    Expr *ex = makeexpr(EK_BICALL, static_cast<int>(args.size()));
    ex->val.type = type;
    ex->val.s = stralloc(name);
    for (size_t i = 0; i < args.size(); i++)
        ex->args[i] = args[i];
    return ex;
}

// A sprintf into a new string temporary.
static Expr *tempsprintf(const char *fmt, const std::vector<Expr *> &values) {
    // fmt may live in a format buffer, which making the temporary reuses.
    Expr *control = makeexpr_string(fmt);
    Meaning *tvar = makestmttempvar(tp_str255, name_STRING);
    std::vector<Expr *> args{makeexpr_var(tvar), control};
    args.insert(args.end(), values.begin(), values.end());
    return makecall("sprintf", tp_str255, args);
}

static Expr *stream(Expr *fex) { return filebasename(copyexpr(fex)); }

Stmt *wrapopencheck(Stmt *sp, Expr *fex) {
    if (!sp || !fex || is_std_file(fex))
        return sp;
    if (checkfileisopen != 1 && (iocheck_flag || checkfileisopen == 0))
        return sp;
    Stmt *els;
    if (iocheck_flag)
        els = makestmt_call(makeexpr_bicall_1(name_ESCIO, tp_int,
                                              makeexpr_name(filenotopenname, tp_int)));
    else
        els = makestmt_assign(makeexpr_var(mp_ioresult), makeexpr_name(filenotopenname, tp_int));
    return makestmt_if(makeexpr_rel(EK_NE, stream(fex), makeexpr_nil()), sp, els);
}

// ---------------------------------------------------------------------------
// Elements
// ---------------------------------------------------------------------------

// Strings written in a narrower field are cut to it, as standard Pascal
// does; Turbo, UCSD and MPW Pascal write them whole.  An explicit
// FORMATSTRINGS decides for every dialect.
static bool cutstrings() {
    if (formatstrings >= 0)
        return formatstrings != 0;
    return which_lang != LANG_TURBO && which_lang != LANG_UCSD && which_lang != LANG_MPW;
}

static Expr *writestrelement(Expr *ex, Expr *wid, const char *conv, bool truncate) {
    // A precision means nothing to %c: a character always fills its field.
    if (cutstrings() && truncate && *conv != 'c')
        return tempsprintf(format_s("%%*.*%s", conv), {wid, copyexpr(wid), ex});
    return tempsprintf(format_s("%%*%s", conv), {wid, ex});
}

static bool literalint(Expr *e, long *n) {
    Value v;
    if (!e || isliteralconst(e, &v) != 2 || !v.type || v.type->kind != TK_INTEGER)
        return false;
    *n = v.i;
    return true;
}

char *makeenumnames(Type *tp) {
    for (Strlist *sl = enumnames; sl; sl = sl->next)
        if (reinterpret_cast<Type *>(sl->value) == tp)
            return sl->s;
    const char *base = tp->meaning && tp->meaning->name ? tp->meaning->name
                                                        : format_d("_%d", ++enumnamecount);
    Strlist *sl = strlist_append(&enumnames, format_s(name_ENUM, base));
    sl->value = reinterpret_cast<intptr_t>(tp);
    outsection(2);
    output(format_ss("static %s *%s[] = {\n", charname, sl->s));
    int saved = outindent;
    moreindent(adddeltas(tabsize, structinitindent));
    for (Meaning *mp = tp->members; mp; mp = mp->chain) {
        const char *text = mp->sym ? mp->sym->name : "";
        output(makeCstring(text, static_cast<int>(strlen(text))));
        if (mp->chain) {
            output(",");
            output("\002 ");
        }
    }
    outindent = saved;
    output("\n} ;\n");
    outsection(2);
    return sl->s;
}

static Type *elemtype(Type *tp) {
    Type *t = ord_type(tp);
    return t ? t : tp;
}

static bool ischararray(Type *tp) {
    return tp && (tp->kind == TK_ARRAY || tp->kind == TK_SMALLARRAY) && tp->basetype &&
           elemtype(tp->basetype)->kind == TK_CHAR;
}

// The C type of e is certainly long: some leaf is a long variable, call or
// long literal.  A named constant is written as a #define of a plain int
// literal, so it counts as int.
static bool clong(Expr *e) {
    switch (e->kind) {
    case EK_CONST:
        return false;
    case EK_LONGCONST:
        return true;
    case EK_VAR: {
        Meaning *mp = val_meaning(e->val);
        return !(mp && mp->kind == MK_CONST) && exprlongness(e) > 0;
    }
    case EK_CAST:
    case EK_ACTCAST:
    case EK_FUNCTION:
    case EK_BICALL:
    case EK_DOT:
    case EK_INDEX:
    case EK_HAT:
        return exprlongness(e) > 0;
    default:
        for (int i = 0; i < e->nargs; i++)
            if (clong(e->args[i]))
                return true;
        return false;
    }
}

// (long)e, written even where the types look alike.
static Expr *longliteralcast(Expr *e) {
    Expr *c = makeexpr(EK_LITCAST, 2);
    c->val.type = tp_integer;
    c->args[0] = makeexpr_type(tp_integer);
    c->args[1] = e;
    return c;
}

const char *intlengthmod(Expr *&ex) {
    if (tp_int64 != tp_clong && cwidth(ex) == CW_LLONG)
        return "ll";
    ex = makeexpr_forcelongness(ex);
    const char *l = exprlongness(ex) > 0 ? "l" : "";
    if (*l && !clong(ex))
        ex = longliteralcast(ex);   // %ld needs a long
    if (!*l && sizeof_int >= 32 && sizeof_long >= sizeof_int) {
        // A long-valued call or temporary takes %ld; a size_t (unsigned,
        // maybe wider than long) is cast to the Pascal integer.
        CWidth w = cwidth(ex);
        if (w == CW_LONG)
            l = "l";
        else if (w == CW_SIZE)
            ex = longliteralcast(ex);
    }
    return l;
}

// The rank of e's C type in C's usual conversions: 1 long, 0 int.
static int crank(Expr *e) {
    if (tp_int64 != tp_clong && cwidth(e) == CW_LLONG)
        return 2;
    if (sizeof_int >= 32)
        return sizeof_long > sizeof_int && cwidth(e) != CW_INT ? 1 : 0;
    return exprlongness(e) > 0 ? 1 : 0;
}

// The C type of e is unsigned, after C's promotions and usual arithmetic
// conversions: an unsigned operand makes the result unsigned only when no
// operand has a wider type (a long holds every unsigned int).
static bool cunsigned(Expr *e) {
    switch (e->kind) {
    case EK_CONST: case EK_LONGCONST:
        return false;
    case EK_CAST: case EK_ACTCAST: case EK_LITCAST: case EK_VAR: case EK_FUNCTION: case EK_DOT:
    case EK_INDEX: case EK_HAT: case EK_BICALL: {
        bool cast = e->kind == EK_CAST || e->kind == EK_ACTCAST || e->kind == EK_LITCAST;
        Type *tp = cast ? findbasetype(e->val.type, 0x40) : true_type(e);
        if (e->kind == EK_BICALL && cwidth(e) == CW_SIZE)
            return true;
        // An unsigned short is promoted to unsigned int only where int is
        // no wider than short.
        return tp == tp_unsigned || tp == tp_uint || (tp == tp_ushort && sizeof_int < 32);
    }
    case EK_NEG: case EK_BNOT: case EK_LSH: case EK_RSH:
        return cunsigned(e->args[0]);
    case EK_COMMA:
        return cunsigned(e->args[e->nargs - 1]);
    case EK_COND:
    case EK_PLUS: case EK_TIMES: case EK_DIV: case EK_MOD: case EK_BAND: case EK_BOR:
    case EK_BXOR: {
        int first = e->kind == EK_COND ? 1 : 0, top = 0;
        for (int i = first; i < e->nargs; i++)
            top = std::max(top, crank(e->args[i]));
        for (int i = first; i < e->nargs; i++)
            if (crank(e->args[i]) == top && cunsigned(e->args[i]))
                return true;
        return false;
    }
    default:
        return false;
    }
}

static Expr *writeinteger(Expr *ex, Expr *wid, int base) {
    if (!wid) {
        if (integerwidth < 0)
            integerwidth = which_lang == LANG_TURBO ? 1 : 12;
        wid = makeexpr_long(integerwidth);
    }
    const char *conv;
    if (base == 16) {
        conv = "x";
    } else if (base == 8) {
        conv = "o";
    } else if (possiblesigns(wid) == 1) {
        wid = makeexpr_neg(wid);
        conv = "x";
    } else {
        conv = nullptr;   // by the C type of ex, once its length is settled
    }
    const char *l = intlengthmod(ex);
    if (!conv)
        conv = cunsigned(ex) ? "u" : "d";
    if (checkconst(wid, 0) || checkconst(wid, 1)) {
        freeexpr(wid);
        return tempsprintf(format_ss("%%%s%s", l, conv), {ex});
    }
    return tempsprintf(format_ss("%%*%s%s", l, conv), {makeexpr_longcast(wid, 0), ex});
}

static Expr *writereal(Expr *ex, Expr *wid, Expr *prec) {
    if (!wid) {
        // Turbo Pascal writes a real in 17 columns: " 3.1415926536E+00".
        if (realwidth < 0)
            realwidth = which_lang == LANG_TURBO ? 17 : 12;
        wid = makeexpr_long(realwidth);
    }
    ex = makeexpr_cast(ex, tp_longreal);
    if (prec && possiblesigns(prec) != 1) {
        // %.*f would round the binary value with ties to even; the runtime
        // rounds the decimal digits with halves away from zero.
        Meaning *buf = makestmttempvar(tp_str255, name_STRING);
        Expr *text = makeexpr_bicall_3("P_realfix", tp_str255, makeexpr_var(buf), ex,
                                       makeexpr_longcast(prec, 1));
        if (checkconst(wid, 0) || checkconst(wid, 1)) {
            freeexpr(wid);
            return tempsprintf("%s", {text});
        }
        return tempsprintf("%*s", {makeexpr_longcast(wid, 0), text});
    }
    Expr *d = prec ? makeexpr_neg(prec) : makeexpr_minus(copyexpr(wid), makeexpr_long(7));
    long n;
    if (!literalint(d, &n))
        d = makeexpr_bicall_2("P_max", tp_int, makeexpr_longcast(d, 0), makeexpr_long(1));
    else if (n <= 0) {
        freeexpr(d);
        d = makeexpr_long(1);
    }
    if (literalint(wid, &n) && n > 21)
        return tempsprintf("%*.*E", {makeexpr_longcast(wid, 0), d, ex});
    freeexpr(wid);
    return tempsprintf("% .*E", {d, ex});
}

static Expr *writechararray(Expr *ex, Expr *wid) {
    Type *tp = ex->val.type;
    long lo = 0, hi = -1;
    bool known = tp->indextype && ord_range(tp->indextype, &lo, &hi);
    Expr *n = known ? makeexpr_long(hi - lo + 1) : makeexpr_sizeof(copyexpr(ex), 0);
    // The array itself: C passes it as the address of its first character,
    // the char * that %.*s wants (&array would be a pointer to an array).
    Expr *addr = ex;
    if (!wid)
        return tempsprintf("%.*s", {makeexpr_longcast(n, 0), addr});
    long w, len;
    bool lit = literalint(wid, &w) && literalint(n, &len);
    if (lit && len < w) {
        std::string fmt(static_cast<size_t>(w - len), ' ');
        fmt += "%.*s";
        freeexpr(wid);
        return tempsprintf(fmt.c_str(), {makeexpr_longcast(n, 0), addr});
    }
    if (!lit)
        note("Format for packed-array-of-char will work only if width < length [321]");
    freeexpr(n);
    return tempsprintf("%.*s", {makeexpr_longcast(wid, 0), addr});
}

static Expr *writeboolean(Expr *ex, Expr *wid) {
    if (!wid) {
        // Turbo Pascal writes a boolean in as many columns as it takes.
        const char *t = which_lang == LANG_TURBO ? "TRUE" : " TRUE";
        return tempsprintf("%s", {makeexpr_cond(ex, makeexpr_string(t), makeexpr_string("FALSE"))});
    }
    if (checkconst(wid, 1)) {
        freeexpr(wid);
        return tempsprintf("%c", {makeexpr_cond(ex, makeexpr_char('T'), makeexpr_char('F'))});
    }
    long w = 0;
    bool trunc = !(literalint(wid, &w) && w > 4);
    return writestrelement(makeexpr_cond(ex, makeexpr_string("TRUE"), makeexpr_string("FALSE")),
                           makeexpr_longcast(wid, 0), "s", trunc);
}

Expr *writeelement(Expr *ex, Expr *wid, Expr *prec, int base) {
    ex = makeexpr_charcast(ex);
    if (ex->val.type && ex->val.type->kind == TK_POINTER && ex->val.type->basetype &&
        ex->val.type->basetype->kind == TK_STRING) {
        intwarning("writeelement", "got a char * instead of a string [214]");
        ex = makeexpr_hat(ex, 0);
    }
    Type *type = ex->val.type ? elemtype(ex->val.type) : tp_integer;
    if ((type->kind == TK_STRING && !wid) ||
        (type->kind == TK_CHAR && (!wid || checkconst(wid, 1)))) {
        freeexpr(wid);
        freeexpr(prec);
        return makeexpr_sprintfify(ex);
    }
    if (type->kind != TK_REAL)
        freeexpr(prec);
    long w;
    switch (type->kind) {
    case TK_INTEGER:
        return writeinteger(ex, wid, base);
    case TK_CHAR:
        return writestrelement(ex, makeexpr_longcast(wid, 0), "c", !(literalint(wid, &w) && w > 0));
    case TK_BOOLEAN:
        return writeboolean(ex, wid);
    case TK_REAL:
        return writereal(ex, wid, prec);
    case TK_ENUM: {
        freeexpr(wid);
        char *names = makeenumnames(type);
        Expr *elem = makeexpr_bin(EK_INDEX, tp_str255, makeexpr_name(names, tp_strptr),
                                  makeexpr_ord(ex));
        return tempsprintf("%s", {elem});
    }
    case TK_STRING:
        return writestrelement(ex, makeexpr_longcast(wid, 0), "s", true);
    default:
        if (ischararray(ex->val.type))
            return writechararray(ex, wid);
        note("Element has wrong type for WRITE statement [196]");
        freeexpr(ex);
        freeexpr(wid);
        return tempsprintf("<meef>", {});
    }
}

// ---------------------------------------------------------------------------
// Text files
// ---------------------------------------------------------------------------

static bool isstringtarget(Expr *fex) {
    return fex->val.type && (fex->val.type->kind == TK_STRING || ischararray(fex->val.type));
}

// The format string of a merged sprintf, or null.
static const char *formatof(Expr *call) {
    if (!call || call->kind != EK_BICALL || strcmp(call->val.s, "sprintf") || call->nargs < 2 ||
        call->args[1]->kind != EK_CONST)
        return nullptr;
    return call->args[1]->val.s;
}

static bool ischarval(Expr *e) { return e->val.type && elemtype(e->val.type)->kind == TK_CHAR; }

static void colornote(Expr *fex, Expr *call) {
    const char *fmt = formatof(call);
    if (!fmt || !isvar(fex, mp_output))
        return;
    for (const char *p = fmt; *p; p++)
        if (static_cast<unsigned char>(*p) >= 128 && static_cast<unsigned char>(*p) <= 143) {
            note("WRITE statement contains color/attribute characters [203]");
            return;
        }
}

// The output call for a constant text to a file, or null to go on with the
// formatted call.
static Expr *constantoutput(Expr *fex, Expr *call) {
    int n = sprintflength(call, 0);
    if (n <= 0 || printfonly == 1 || (printfonly != 0 && n != 1))
        return nullptr;
    Expr *lit = makeexpr_unsprintfify(call);
    if (lit->kind != EK_CONST)
        return nullptr;
    std::string text(lit->val.s, static_cast<size_t>(lit->val.i));
    freeexpr(lit);
    bool out = isvar(fex, mp_output);
    if (n == 1) {
        Expr *c = makeexpr_char(static_cast<unsigned char>(text[0]));
        return out ? makeexpr_bicall_1("putchar", tp_int, c)
                   : makeexpr_bicall_2("putc", tp_int, c, stream(fex));
    }
    if (out && text.back() == '\n') {
        text.pop_back();
        int len = static_cast<int>(text.size());
        return makeexpr_bicall_1("puts", tp_int, makeexpr_lstring(text.data(), len));
    }
    return makeexpr_bicall_2("fputs", tp_int,
                             makeexpr_lstring(text.data(), static_cast<int>(text.size())),
                             stream(fex));
}

// The merged sprintf rewritten into the output call.
static Expr *formattedoutput(Expr *fex, Expr *call) {
    Meaning *tvar = istempvar(call->args[0]) ? val_meaning(call->args[0]->val) : nullptr;
    if (tvar)
        canceltempvar(tvar);
    std::string fmt = formatof(call) ? formatof(call) : "";
    std::vector<Expr *> values;
    for (int i = 2; i < call->nargs; i++) {
        values.push_back(call->args[i]);
        call->args[i] = nullptr;
    }
    call->nargs = 2;
    freeexpr(call);
    bool out = isvar(fex, mp_output);
    if (printfonly != 1 && values.size() == 1) {
        Expr *v = values[0];
        if (fmt == "%s")
            return makeexpr_bicall_2("fputs", tp_int, v, stream(fex));
        if (fmt == "%c" && !nosideeffects(v, 0))
            return makeexpr_bicall_2("fputc", tp_int, v, stream(fex));
        if (out && fmt == "%s\n")
            return makeexpr_bicall_1("puts", tp_int, v);
        if (out && fmt == "%c")
            return makeexpr_bicall_1("putchar", tp_int, v);
        if (!out && fmt == "%c")
            return makeexpr_bicall_2("putc", tp_int, v, stream(fex));
    }
    std::vector<Expr *> args;
    if (!out)
        args.push_back(stream(fex));
    args.push_back(makeexpr_lstring(fmt.data(), static_cast<int>(fmt.size())));
    args.insert(args.end(), values.begin(), values.end());
    return makecall(out ? "printf" : "fprintf", tp_int, args);
}

static Expr *writechecked(Expr *c) {
    if (!checkactive(checkfilewrite))
        return c;
    return makeexpr_setio(makeexpr_rel(EK_GE, c, makeexpr_long(0)), filewriteerrorname);
}

// The values a merged element prints: the arguments after a sprintf's
// format, or the element itself.
static void printedvalues(Expr *e, std::vector<Expr *> &values) {
    if (formatof(e)) {
        for (int i = 2; i < e->nargs; i++)
            values.push_back(e->args[i]);
    } else {
        values.push_back(e);
    }
}

// C evaluates a call's arguments in no fixed order, Pascal writes the
// elements left to right: elem joins the call only when the order cannot
// change what is printed.
static bool mergeable(Expr *call, Expr *elem) {
    // Under {$I-} Turbo skips the elements before an IORESULT that finds an
    // error, and writes the rest: its element starts a call of its own.
    if (which_lang == LANG_TURBO && !iocheck_flag && readsioresult(elem))
        return false;
    std::vector<Expr *> values;
    printedvalues(call, values);
    printedvalues(elem, values);
    return orderfree(values.data(), static_cast<int>(values.size()));
}

// The rest of the element list after a first element, merged into as few
// calls as keep the order of evaluation; kind < 0 reads no widths and no
// further elements.
static std::vector<Expr *> p_writeelements(Expr *ex, int kind) {
    std::vector<Expr *> calls;
    for (;;) {
        Expr *wid = kind >= 0 ? p_optarg(TOK_COLON, tp_integer) : nullptr;
        Expr *prec = wid ? p_optarg(TOK_COLON, tp_integer) : nullptr;
        int base = 10;
        if (kind >= 0 && curtok == TOK_IDENT &&
            (!strcicmp(curtokbuf.c_str(), "OCT") || !strcicmp(curtokbuf.c_str(), "HEX"))) {
            base = toupper(curtokbuf[0]) == 'O' ? 8 : 16;
            gettok();
        }
        Expr *elem = cleansprintf(writeelement(ex, wid, prec, base));
        if (!calls.empty() && mergeable(calls.back(), elem))
            calls.back() = makeexpr_concat(calls.back(), elem, 1);
        else
            calls.push_back(elem);
        if (kind < 0 || curtok != TOK_COMMA)
            return calls;
        gettok();
        ex = p_expr(nullptr);
    }
}

// One merged call of elements to a text file.
static Stmt *writetextcall(Expr *fex, Expr *call) {
    call = makeexpr_sprintfify(call);
    if (!formatof(call) || call->nargs < 2)
        call = tempsprintf(ischarval(call) ? "%c" : "%s", {call});
    colornote(fex, call);
    Expr *c = constantoutput(fex, call);
    if (!c)
        c = formattedoutput(fex, call);
    return makestmt_call(writechecked(c));
}

// A value stored in a temporary by a statement added to *pre; constants
// are left as they are.
static Expr *hoisted(Expr *e, Stmt **pre) {
    Value v;
    if (!e || !e->val.type || isliteralconst(e, &v) || e->kind == EK_CONST)
        return e;
    Meaning *tvar = makestmttempvar(e->val.type, name_TEMP);
    *pre = makestmt_seq(*pre, makestmt_assign(makeexpr_var(tvar), e));
    return makeexpr_var(tvar);
}

Stmt *handlewrite_text(Expr *fex, Expr *ex, int kind) {
    std::vector<Expr *> calls = p_writeelements(ex, kind);
    if (isstringtarget(fex)) {
        // A string target is written by one sprintf (its callers retarget
        // that call, the last statement), so its elements stay merged.
        // Where they could not merge, because C's order of evaluating
        // arguments could change what is written, the values of all but
        // the last call are first stored in temporaries, in order.
        Stmt *pre = nullptr;
        Expr *call = nullptr;
        for (size_t i = 0; i < calls.size(); i++) {
            Expr *e = calls[i];
            if (i + 1 < calls.size()) {
                if (formatof(e))
                    for (int a = 2; a < e->nargs; a++)
                        e->args[a] = hoisted(e->args[a], &pre);
                else
                    e = hoisted(e, &pre);
            }
            call = call ? makeexpr_concat(call, e, 1) : e;
        }
        return makestmt_seq(pre, makestmt_call(call));
    }
    Expr *&last = calls.back();
    if (kind == 1 || kind == -1)
        last = makeexpr_concat(last, makeexpr_string("\n"), 1);
    else if (kind == 2 || kind == -2)
        last = makeexpr_concat(last, makeexpr_string("\r"), 1);
    Stmt *sp = nullptr;
    for (Expr *e : calls)
        sp = makestmt_seq(sp, writetextcall(fex, e));
    return sp;
}

// ---------------------------------------------------------------------------
// Binary files
// ---------------------------------------------------------------------------

Stmt *handlewrite_bin(Expr *fex, Expr *ex) {
    Type *tp = filebasetype(fex->val.type);
    Meaning *tvar = nullptr;
    Expr *prev = nullptr;
    Stmt *result = nullptr;
    for (;;) {
        Expr *src = ex;
        Stmt *pre = nullptr;
        if (!expr_has_address(ex) || ex->val.type != tp) {
            if (!tvar)
                tvar = makestmttempvar(tp, name_TEMP);
            if (!prev || !exprsame(prev, ex, 1))
                pre = makestmt_assign(makeexpr_var(tvar), copyexpr(ex));
            freeexpr(prev);
            prev = ex;
            src = makeexpr_var(tvar);
        }
        Expr *call = makeexpr_bicall_4("fwrite", tp_integer, makeexpr_addr(src),
                                       makeexpr_sizeof(makeexpr_type(tp), 0), makeexpr_long(1),
                                       stream(fex));
        if (checkactive(checkfilewrite))
            call = makeexpr_setio(makeexpr_rel(EK_EQ, call, makeexpr_long(1)), filewriteerrorname);
        result = makestmt_seq(result, makestmt_seq(pre, makestmt_call(call)));
        if (curtok != TOK_COMMA)
            break;
        gettok();
        ex = p_expr(tp);
    }
    freeexpr(prev);
    return result;
}

// ---------------------------------------------------------------------------
// The handlers
// ---------------------------------------------------------------------------

static Stmt *writeto(Expr *fex, Expr *ex, int kind) {
    if (isfiletype(fex->val.type, -1) && fex->val.type != tp_text && fex->val.type != tp_bigtext &&
        filebasetype(fex->val.type) != tp_char)
        return handlewrite_bin(fex, ex);
    return handlewrite_text(fex, ex, kind);
}

// write = WRITE "(" [file ","] element {"," element} ")"
Stmt *proc_write(Meaning *, Stmt *) {
    Expr *fex, *ex;
    if (!p_fileandfirst(mp_output, &fex, &ex))
        return nullptr;
    Stmt *sp = writeto(fex, ex, 0);
    skipcloseparen();
    sp = wrapopencheck(sp, fex);
    freeexpr(fex);
    return sp;
}

// writeln = WRITELN [ "(" [file] ["," element {"," element}] ")" ]
static Stmt *handlewriteln(int kind) {
    Meaning *deflt = kind == 3 && messagestderr ? mp_stderr : mp_output;
    if (kind == 3)
        kind = 1;
    Expr *fex = nullptr;
    Stmt *sp = nullptr;
    if (curtok == TOK_LPAREN) {
        gettok();
        Expr *ex = p_expr(nullptr);
        if (isfiletype(ex->val.type, -1)) {
            fex = ex;
            ex = nullptr;
            if (curtok != TOK_RPAREN && skipcomma())
                ex = p_expr(nullptr);
        } else {
            fex = makeexpr_var(deflt);
        }
        if (ex)
            sp = writeto(fex, ex, kind);
        else if (kind != 0)
            sp = handlewrite_text(fex, makeexpr_string(""), -kind);
        skipcloseparen();
    } else {
        fex = makeexpr_var(deflt);
        if (kind != 0)
            sp = handlewrite_text(fex, makeexpr_string(""), -kind);
    }
    if (kind == 0)
        sp = makestmt_seq(sp, makestmt_call(makeexpr_bicall_1("fflush", tp_int, stream(fex))));
    sp = wrapopencheck(sp, fex);
    freeexpr(fex);
    return sp;
}

Stmt *proc_writeln(Meaning *, Stmt *) { return handlewriteln(1); }
Stmt *proc_overprint(Meaning *, Stmt *) { return handlewriteln(2); }
Stmt *proc_prompt(Meaning *, Stmt *) { return handlewriteln(0); }
Stmt *proc_message(Meaning *, Stmt *) { return handlewriteln(3); }

// modulawrite = WriteInt "(" value ["," width] ")"
static Stmt *handle_modula_write(const char *conv) {
    if (!skipopenparen())
        return nullptr;
    Expr *ex = p_expr(*conv == 'f' ? tp_longreal : tp_integer);
    Expr *wid = nullptr;
    if (curtok == TOK_COMMA) {
        gettok();
        wid = p_expr(tp_integer);
    }
    skipcloseparen();
    if (wid && (checkconst(wid, 0) || checkconst(wid, 1))) {
        freeexpr(wid);
        wid = nullptr;
    }
    std::string fmt = wid ? "%*" : "%";
    if (*conv != 'f') {
        fmt += intlengthmod(ex);
    } else {
        ex = makeexpr_cast(ex, tp_longreal);
    }
    fmt += conv;
    std::vector<Expr *> args{makeexpr_string(fmt.c_str())};
    if (wid)
        args.push_back(makeexpr_longcast(wid, 0));
    args.push_back(ex);
    return makestmt_call(makecall("printf", tp_int, args));
}

Stmt *proc_writeint(Meaning *, Stmt *) { return handle_modula_write("d"); }
Stmt *proc_writecard(Meaning *, Stmt *) { return handle_modula_write("u"); }
Stmt *proc_writehex(Meaning *, Stmt *) { return handle_modula_write("x"); }
Stmt *proc_writeoct(Meaning *, Stmt *) { return handle_modula_write("o"); }
Stmt *proc_writereal(Meaning *, Stmt *) { return handle_modula_write("f"); }

// The merged sprintf of a statement assigned to the string `dst`: built
// there when its text always fits, cut to dst's length otherwise.  The
// statements before it (temporaries of its values) stay in front.
static Stmt *retarget(Stmt *sp, Expr *dst) {
    if (sp && sp->next) {
        Stmt **last = &sp->next;
        while ((*last)->next)
            last = &(*last)->next;
        *last = retarget(*last, dst);
        return sp;
    }
    Expr *call = sp ? sp->expr1 : nullptr;
    if (call && call->kind == EK_BICALL && !strcmp(call->val.s, "sprintf") && call->nargs >= 2 &&
        istempvar(call->args[0]) && stringfits(dst, call)) {
        canceltempvar(val_meaning(call->args[0]->val));
        freeexpr(call->args[0]);
        call->args[0] = dst;
        return sp;
    }
    if (sp) {
        sp->expr1 = nullptr;
        free_stmt(sp);
    }
    return makestmt_assign(dst, call ? call : makeexpr_string(""));
}

// writev = WRITEV "(" string ["," element {"," element}] ")"
Stmt *proc_writev(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *s = p_expr(tp_str255);
    Stmt *sp;
    if (curtok == TOK_COMMA) {
        gettok();
        Expr *ex = p_expr(nullptr);
        sp = retarget(handlewrite_text(s, ex, 0), copyexpr(s));
    } else {
        sp = makestmt_assign(copyexpr(s), makeexpr_string(""));
    }
    skipcloseparen();
    freeexpr(s);
    return sp;
}

// The statement stores the empty string into s (a 0 into its first
// character).
static bool storesempty(Stmt *sp, Expr *s) {
    if (!sp || sp->kind != SK_ASSIGN || !sp->expr1 || sp->expr1->kind != EK_ASSIGN)
        return false;
    Expr *target = sp->expr1->args[0], *value = sp->expr1->args[1];
    if (!checkconst(value, 0))
        return false;
    if (target->kind == EK_HAT)
        return exprsame(target->args[0], s, 1);
    return target->kind == EK_INDEX && checkconst(target->args[1], 0) &&
           exprsame(target->args[0], s, 1);
}

// strwrite = STRWRITE "(" string "," position "," lengthvar "," elements ")"
Stmt *proc_strwrite(Meaning *, Stmt *sofar) {
    Expr *a[4];
    Type *const targets[] = {tp_str255, tp_integer, tp_integer, nullptr};
    if (!p_arglist(a, 4, targets))
        return nullptr;
    Expr *s = a[0], *pos = a[1], *lenvar = a[2], *ex = a[3];
    if (checkconst(pos, 1)) {
        // s := '' just before is redundant: the write starts at the front.
        Stmt *last = sofar;
        while (last && last->next)
            last = last->next;
        if (storesempty(last, s))
            nukestmt(last);
    }
    Stmt *sp = retarget(handlewrite_text(s, ex, 0), bumpstring(copyexpr(s), pos, 1));
    skipcloseparen();
    if (fullstrwrite == 1)
        note("FullStrWrite=1 not yet supported [204]");
    else if (fullstrwrite == 2)
        note("STRWRITE was used [205]");
    // The length variable receives the position after the text written
    // under every setting: a program reads it, so leaving it unset would
    // give it whatever it held before.
    Expr *len = makeexpr_plus(makeexpr_bicall_1("strlen", tp_int, copyexpr(s)),
                              makeexpr_long(1));
    sp = makestmt_seq(sp, makestmt_assign(copyexpr(lenvar), len));
    freeexpr(lenvar);
    freeexpr(s);
    return mixassignments(sp, nullptr);
}

// str = STR "(" value [":" width [":" precision]] "," string ")"
Stmt *proc_str_turbo(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *ex = p_expr(nullptr);
    Expr *wid = p_optarg(TOK_COLON, tp_integer);
    Expr *prec = wid ? p_optarg(TOK_COLON, tp_integer) : nullptr;
    if (!skipcomma()) {
        freeexpr(ex);
        freeexpr(wid);
        freeexpr(prec);
        return nullptr;
    }
    Expr *s = p_expr(tp_str255);
    skipcloseparen();
    // An integer with no width is converted with no padding in every
    // dialect (the width of WRITE, 12 outside Turbo, is not STR's).
    if (!wid && ex->val.type && elemtype(ex->val.type)->kind == TK_INTEGER)
        wid = makeexpr_long(1);
    Expr *call = makeexpr_sprintfify(cleansprintf(writeelement(ex, wid, prec, 10)));
    return retarget(makestmt_call(call), s);
}

}  // namespace xlt
