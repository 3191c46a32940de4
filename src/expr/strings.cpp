// String expressions: concatenation as one sprintf into a temporary or as
// a strcpy/strcat chain, string values turned into sprintf calls so that
// pieces merge, literal pieces folded into the control string, fixed-text
// sprintf calls turned back into literals, maximum lengths, substrings and
// pointers into strings.
//
// A temporary sprintf is a call of "sprintf" whose buffer (argument 0) is
// a temporary and whose control string (argument 1) is a string literal;
// its value is the temporary.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

static bool isstringliteral(const Expr *e) {
    return e && e->kind == EK_CONST && e->val.type && e->val.type->kind == TK_STRING;
}

static bool iscallof(const Expr *e, const char *name) {
    return e && e->kind == EK_BICALL && e->val.s && !strcmp(e->val.s, name);
}

static bool ischartype(const Type *tp) {
    if (tp && tp->kind == TK_SUBR)
        tp = tp->basetype;
    return tp && tp->kind == TK_CHAR;
}

static bool ischararray(const Type *tp) {
    return tp && tp->kind == TK_ARRAY && ischartype(tp->basetype);
}

static std::string literaltext(const Expr *e) {
    return std::string(e->val.s ? e->val.s : "", e->val.s ? e->val.i : 0);
}

static Expr *literalof(const std::string &s) {
    return makeexpr_lstring(s.data(), static_cast<int>(s.size()));
}

int checkstring(Expr *e, const char *text) {
    if (!isstringliteral(e))
        return 0;
    size_t n = strlen(text);
    return static_cast<size_t>(e->val.i) == n && !memcmp(e->val.s, text, n);
}

int strhasnull(Value v) {
    if (!v.s)
        return 0;
    for (long i = 0; i < v.i; i++)
        if (v.s[i] == 0)
            return i == v.i - 1 ? 1 : 2;
    return 0;
}

int istempsprintf(Expr *e) {
    return iscallof(e, "sprintf") && e->nargs >= 2 && istempvar(e->args[0]) &&
           isstringliteral(e->args[1]);
}

// ---------------------------------------------------------------------------
// sprintf building
// ---------------------------------------------------------------------------

// A string type of maximum length n.  Beyond the ceiling of Pascal
// strings a buffer that holds all n characters is made anyway: a value
// built in a temporary never overruns it (an assignment then cuts it).
static Type *stringtypeof(long n) {
    static std::map<long, Type *> wide;
    if (n < stringceiling)
        return makestringtype(static_cast<int>(n));
    Type *&tp = wide[n];
    if (!tp) {
        tp = maketype(TK_STRING);
        tp->basetype = tp_char;
        tp->indextype = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(n));
    }
    return tp;
}

static Expr *sprintfcall(Meaning *tmp, const std::string &control, std::vector<Expr *> &args,
                         Type *type) {
    Expr *call = makeexpr(EK_BICALL, static_cast<int>(args.size()) + 2);
    call->val.type = type;
    call->val.s = stralloc("sprintf");
    call->args[0] = makeexpr_var(tmp);
    call->args[1] = literalof(control);
    for (size_t i = 0; i < args.size(); i++)
        call->args[i + 2] = args[i];
    return call;
}

// The control string that prints a literal's bytes.
static std::string literalcontrol(const Expr *lit, std::vector<Expr *> &args) {
    std::string out;
    long n = lit->val.i;
    for (long i = 0; i < n; i++) {
        char c = lit->val.s[i];
        if (c == '%') {
            out += "%%";
        } else if (c == 0) {
            note(i == n - 1 ? "Null character at end of sprintf control string [148]"
                            : "Null character in sprintf control string [147]");
            if (keepnulls) {
                out += "%c";
                args.push_back(makeexpr_char(0));
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

Expr *makeexpr_sprintfify(Expr *e) {
    expr_tracein("makeexpr_sprintfify", e);
    if (istempsprintf(e))
        return e;
    e = makeexpr_stringcast(e);
    Type *tp = e->val.type;
    bool literal = isstringliteral(e);
    if (!literal && !ischararray(tp) && !ischartype(tp) && !(tp && tp->kind == TK_STRING)) {
        warning("Mixing non-strings with strings [170]");
        return e;
    }
    long room = ischararray(tp) ? arraysize(tp, 0) : 0;
    Meaning *tmp = makestmttempvar(room > stringceiling ? stringtypeof(room) : tp_str255,
                                   name_STRING);
    std::vector<Expr *> args;
    Expr *call;
    if (literal) {
        std::string control = literalcontrol(e, args);
        freeexpr(e);
        call = sprintfcall(tmp, control, args, tp_str255);
    } else if (ischararray(tp)) {
        args.push_back(makeexpr_long(arraysize(tp, 0)));
        args.push_back(makeexpr_addr(e));
        call = cleansprintf(sprintfcall(tmp, "%.*s", args, tp_str255));
    } else {
        args.push_back(e);
        call = sprintfcall(tmp, ischartype(tp) ? "%c" : "%s", args, tp_str255);
    }
    return expr_traced("makeexpr_sprintfify", call);
}

Expr *makeexpr_stringify(Expr *e) {
    e = makeexpr_stringcast(e);
    if (isstringliteral(e) || (e->val.type && e->val.type->kind == TK_STRING))
        return e;
    return makeexpr_sprintfify(e);
}

// The control string's directives, one at a time: *dir is the text of the
// next piece (a directive or plain text), *isdir whether it is a directive
// (not "%%"), *stars the "*" it contains.  False at the end.
struct DirectiveReader {
    const std::string &s;
    size_t pos = 0;
    bool next(std::string *dir, bool *isdir, int *stars) {
        if (pos >= s.size())
            return false;
        *stars = 0;
        *isdir = false;
        size_t start = pos;
        if (s[pos] != '%') {
            while (pos < s.size() && s[pos] != '%')
                pos++;
        } else if (pos + 1 < s.size() && s[pos + 1] == '%') {
            pos += 2;
        } else {
            pos++;
            *isdir = true;
            while (pos < s.size() && !(my_isalpha(s[pos]) && s[pos] != 'l')) {
                if (s[pos] == '*')
                    (*stars)++;
                pos++;
            }
            if (pos < s.size())
                pos++;
        }
        *dir = s.substr(start, pos - start);
        return true;
    }
};

static std::string doublepercents(const std::string &s) {
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

static bool isintliteral(const Expr *e) {
    return e && (e->kind == EK_CONST || e->kind == EK_LONGCONST) && e->val.type &&
           e->val.type->kind == TK_INTEGER;
}

// One directive copied with its "*" widths filled in where the argument is
// an integer literal.
static std::string filldirective(const std::string &dir, Expr **args, int nargs, int *ai,
                                 std::vector<Expr *> &kept, bool *folded) {
    std::string out;
    for (char c : dir) {
        if (c != '*') {
            out += c;
            continue;
        }
        Expr *a = *ai < nargs ? args[*ai] : nullptr;
        (*ai)++;
        if (isintliteral(a)) {
            // A field width of 0 is no width at all: written out, the 0
            // would be read as the zero-padding flag.
            bool precision = !out.empty() && out.back() == '.';
            if (precision || a->val.i != 0)
                out += format_d("%d", static_cast<int>(a->val.i));
            freeexpr(a);
            *folded = true;
        } else {
            out += c;
            if (a)
                kept.push_back(a);
        }
    }
    return out;
}

Expr *cleansprintf(Expr *call) {
    if (!call || call->kind != EK_BICALL || !call->val.s)
        return call;
    bool isprintf = !strcmp(call->val.s, "printf");
    if (!isprintf && strcmp(call->val.s, "sprintf") && strcmp(call->val.s, "fprintf"))
        return call;
    int ci = isprintf ? 0 : 1;
    if (call->nargs <= ci || !isstringliteral(call->args[ci]))
        return call;
    std::string control = literaltext(call->args[ci]), out, dir;
    std::vector<Expr *> kept;
    int ai = ci + 1;
    bool folded = false, isdir;
    int stars;
    DirectiveReader rd{control};
    while (rd.next(&dir, &isdir, &stars)) {
        if (!isdir) {
            out += dir;
            continue;
        }
        Expr *own = ai + stars < call->nargs ? call->args[ai + stars] : nullptr;
        if (dir == "%s" && isstringliteral(own) && strhasnull(own->val) == 0) {
            out += doublepercents(literaltext(own));
            freeexpr(own);
            ai++;
            folded = true;
            continue;
        }
        out += filldirective(dir, call->args, call->nargs, &ai, kept, &folded);
        if (ai < call->nargs)
            kept.push_back(call->args[ai]);
        ai++;
    }
    if (!folded)
        return call;
    for (; ai < call->nargs; ai++)
        kept.push_back(call->args[ai]);
    Expr *nc = makeexpr(EK_BICALL, ci + 1 + static_cast<int>(kept.size()));
    nc->val = call->val;
    for (int i = 0; i < ci; i++)
        nc->args[i] = call->args[i];
    freeexpr(call->args[ci]);
    nc->args[ci] = literalof(out);
    for (size_t i = 0; i < kept.size(); i++)
        nc->args[ci + 1 + i] = kept[i];
    free(call);
    return nc;
}

// The further arguments of a temporary sprintf are all the character 0.
static bool onlynulargs(const Expr *call) {
    for (int i = 2; i < call->nargs; i++) {
        const Expr *a = call->args[i];
        if (!(a->kind == EK_CONST && ischartype(a->val.type) && a->val.i == 0))
            return false;
    }
    return true;
}

// The text a fixed control string produces, or false when it has other
// directives than "%%" and "%c".
static bool fixedtext(const std::string &control, std::string *text) {
    text->clear();
    for (size_t i = 0; i < control.size(); i++) {
        if (control[i] != '%') {
            *text += control[i];
            continue;
        }
        if (i + 1 >= control.size())
            return false;
        char c = control[++i];
        if (c == '%')
            *text += '%';
        else if (c == 'c')
            *text += '\0';
        else
            return false;
    }
    return true;
}

Expr *makeexpr_unsprintfify(Expr *e) {
    expr_tracein("makeexpr_unsprintfify", e);
    std::string text;
    if (!istempsprintf(e) || !onlynulargs(e) || !fixedtext(literaltext(e->args[1]), &text))
        return e;
    if (static_cast<long>(e->nargs - 2) != std::count(text.begin(), text.end(), '\0'))
        return e;
    canceltempvar(istempvar(e->args[0]));
    freeexpr(e);
    return expr_traced("makeexpr_unsprintfify", literalof(text));
}

int sprintflength(Expr *call, int allownull) {
    if (!istempsprintf(call) || (call->nargs > 2 && (!allownull || !onlynulargs(call))))
        return -1;
    std::string text;
    if (!fixedtext(literaltext(call->args[1]), &text))
        return -1;
    return static_cast<int>(text.size());
}

// ---------------------------------------------------------------------------
// Concatenation
// ---------------------------------------------------------------------------

// The control string and arguments of an operand made a temporary sprintf,
// its temporary released.  An operand that is not a string (already
// reported) is printed with "%s".
static void takepieces(Expr *e, std::string &control, std::vector<Expr *> &args) {
    e = makeexpr_sprintfify(e);
    if (!istempsprintf(e)) {
        control += "%s";
        args.push_back(e);
        return;
    }
    control += literaltext(e->args[1]);
    for (int i = 2; i < e->nargs; i++)
        args.push_back(e->args[i]);
    canceltempvar(istempvar(e->args[0]));
    freeexpr(e->args[0]);
    freeexpr(e->args[1]);
    free(e->val.s);
    free(e);
}

// The literal that holds the text of a run's result: the result itself or
// the control string of its sprintf.
static Expr *runtext(Expr *e) { return isstringliteral(e) ? e : e->args[1]; }

// Is a the result of the run's last step, its text still in the buffer
// the run grew?
static bool continuesrun(const ConcatRun *run, Expr *a) {
    return run && run->result == a && (isstringliteral(a) || istempsprintf(a)) &&
           runtext(a)->val.s == run->text;
}

// Appends n bytes to a literal whose buffer holds run->room bytes; the
// buffer doubles when full.
static void growtext(Expr *lit, const char *bytes, long n, ConcatRun *run) {
    long len = lit->val.i;
    if (len + n + 1 > run->room) {
        long room = std::max(2 * run->room, len + n + 1);
        char *grown = static_cast<char *>(xmalloc(room));
        memcpy(grown, lit->val.s, len);
        free(lit->val.s);
        lit->val.s = grown;
        run->room = room;
    }
    memcpy(lit->val.s + len, bytes, n);
    lit->val.i = len + n;
    lit->val.s[len + n] = 0;
}

// Remembers e as the run's result; its text is in the buffer the run grew
// when the step went on from the last result (`more`), else in one that
// holds just the text.
static Expr *recordrun(ConcatRun *run, Expr *e, bool more) {
    if (!run || !(isstringliteral(e) || istempsprintf(e)))
        return e;
    Expr *lit = runtext(e);
    if (!more)
        run->room = lit->val.i + 1;
    run->result = e;
    run->text = lit->val.s;
    return e;
}

// a + b as one sprintf; with `run` (a is its sprintf) b's pieces are
// appended to a's.
static Expr *concatsprintf(Expr *a, Expr *b, Type *type, ConcatRun *run) {
    std::string control;
    std::vector<Expr *> args;
    if (!run) {
        takepieces(a, control, args);
        takepieces(b, control, args);
        Meaning *tmp = makestmttempvar(type, name_STRING);
        return sprintfcall(tmp, control, args, type);
    }
    // The same steps as above, b's pieces appended to a's in place.
    canceltempvar(istempvar(a->args[0]));
    freeexpr(a->args[0]);
    a->args[0] = nullptr;
    takepieces(b, control, args);
    growtext(a->args[1], control.data(), static_cast<long>(control.size()), run);
    for (Expr *arg : args)
        insertarg(&a, a->nargs, arg);
    a->args[0] = makeexpr_var(makestmttempvar(type, name_STRING));
    a->val.type = type;
    return a;
}

// The strcpy at the bottom of a strcat chain, when it copies into a
// temporary.
static Expr *chainbottom(Expr *a) {
    while (iscallof(a, "strcat") && a->nargs == 2)
        a = a->args[0];
    return iscallof(a, "strcpy") && a->nargs == 2 && istempvar(a->args[0]) ? a : nullptr;
}

static Expr *concatchain(Expr *a, Expr *b, Type *type) {
    if (!(b->val.type && b->val.type->kind == TK_STRING))
        b = makeexpr_stringify(b);
    if (Expr *bottom = chainbottom(a)) {
        canceltempvar(istempvar(bottom->args[0]));
        freeexpr(bottom->args[0]);
        bottom->args[0] = makeexpr_var(makestmttempvar(type, name_STRING));
        for (Expr *c = a; c != bottom; c = c->args[0])
            c->val.type = type;
        bottom->val.type = type;
        return makeexpr_bicall_2("strcat", type, a, b);
    }
    if (!(a->val.type && a->val.type->kind == TK_STRING))
        a = makeexpr_stringify(a);
    Meaning *tmp = makestmttempvar(type, name_STRING);
    Expr *copy = makeexpr_bicall_2("strcpy", type, makeexpr_var(tmp), a);
    return makeexpr_bicall_2("strcat", type, copy, b);
}

Expr *makeexpr_concat(Expr *a, Expr *b, int force, ConcatRun *run) {
    expr_tracein2("makeexpr_concat", a, b);
    if (!a || !b)
        return a ? a : b;
    a = makeexpr_stringcast(a);
    b = makeexpr_stringcast(b);
    if (checkstring(a, "")) {
        freeexpr(a);
        return b;
    }
    if (checkstring(b, "")) {
        freeexpr(b);
        return a;
    }
    Type *type = stringtypeof(static_cast<long>(strmax(a)) + strmax(b));
    bool more = continuesrun(run, a);
    Expr *e;
    if (isstringliteral(a) && isstringliteral(b)) {
        if (more) {
            growtext(a, b->val.s, b->val.i, run);
            e = a;
        } else {
            e = literalof(literaltext(a) + literaltext(b));
            freeexpr(a);
        }
        e->val.type = type;
        freeexpr(b);
    } else if (force || sprintf_value != 2) {
        more = more && istempsprintf(a);
        e = concatsprintf(a, b, type, more ? run : nullptr);
    } else {
        more = false;
        e = concatchain(a, b, type);
    }
    return expr_traced("makeexpr_concat", recordrun(run, e, more));
}

// ---------------------------------------------------------------------------
// Substrings, pointers into strings, maximum lengths
// ---------------------------------------------------------------------------

Expr *bumpstring(Expr *s, Expr *n, int base) {
    if (checkconst(n, base)) {
        freeexpr(n);
        if (!s->val.type || s->val.type->kind != TK_STRING)   // a string keeps its length
            s->val.type = tp_str255;
        return s;
    }
    Expr *e;
    if (addindex)
        e = makeexpr_plus(makeexpr_addrstr(s), makeexpr_minus(n, makeexpr_long(base)));
    else
        e = makeexpr_addr(makeexpr_index(s, n, makeexpr_long(base)));
    e->val.type = tp_str255;
    return e;
}

// A "%.*s" of s + start - 1 reads past the end of s when start is beyond
// it, and a negative length prints all of s: unless the start is 1 and the
// length a literal that is not negative, the runtime's substring routine
// (which checks both) does the work.
static bool plainsubstring(Expr *start, Expr *len) {
    Value v;
    return checkconst(start, 1) && isliteralconst(len, &v) == 2 && v.type &&
           v.type->kind == TK_INTEGER && v.i >= 0;
}

Expr *makeexpr_substring(Expr *dst, Expr *s, Expr *start, Expr *len) {
    start = makeexpr_unlongcast(start);
    if (*strsubname && !plainsubstring(start, len))
        return makeexpr_bicall_4(strsubname, tp_str255, dst, makeexpr_addrstr(s),
                                 makeexpr_arglong(start, 1), makeexpr_arglong(len, 1));
    len = makeexpr_longcast(len, 0);
    Expr *call = makeexpr_bicall_4("sprintf", tp_str255, dst, makeexpr_string("%.*s"), len,
                                   bumpstring(s, start, 1));
    return cleansprintf(call);
}

// A literal upper bound of a string type, or -1.
static long stringbound(const Type *tp) {
    Value v;
    if (tp && tp->indextype && isliteralconst(tp->indextype->smax, &v) == 2 && v.type)
        return v.i;
    return -1;
}

static long stringexprmax(Expr *e) {
    if (isstringliteral(e))
        return e->val.i;
    Meaning *mp = e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    if (mp && mp->kind == MK_CONST && foldstrconsts > 0 && mp->val.type &&
        mp->val.type->kind == TK_STRING)
        return mp->val.i;
    int fixed = sprintflength(e, 0);
    if (fixed >= 0)
        return fixed;
    Value v;
    if (*strsubname && iscallof(e, strsubname) && e->nargs > 3 &&
        isliteralconst(e->args[3], &v) == 2 && v.type && v.type->kind == TK_INTEGER)
        return v.i;
    return stringbound(e->val.type);
}

int strmax(Expr *e) {
    Type *tp = e->val.type;
    if (tp && tp->kind == TK_POINTER)
        tp = tp->basetype;
    if (ischartype(tp))
        return 1;
    if (ischararray(tp)) {
        long n = arraysize(tp, 0);
        return n >= 0 ? static_cast<int>(n) : stringceiling;
    }
    if (!tp || tp->kind != TK_STRING) {
        intwarning("strmax", "strmax encountered a non-string value [169]");
        return stringceiling;
    }
    long n = tp == e->val.type ? stringexprmax(e) : stringbound(tp);
    return n >= 0 ? static_cast<int>(n) : stringceiling;
}

static Expr *varstringmax(Meaning *mp) {
    if (!mp->isliteral) {
        note(format_s("STRMAX of \"%s\" wants VarStrings=1 [151]", mp->name ? mp->name : "?"));
        return makeexpr_long(stringceiling);
    }
    if (mp->ctx != curctx)
        note(format_s("Reference to STRMAX of parent proc's \"%s\" must be fixed [150]",
                      mp->name ? mp->name : "?"));
    return makeexpr_name(format_s(name_STRMAX, mp->name ? mp->name : "?"), tp_int);
}

// A VAR string parameter passed as a plain character pointer.
static Meaning *strptrparam(Expr *e) {
    if (e->kind == EK_HAT && e->nargs == 1)
        e = e->args[0];
    Meaning *mp = e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    return mp && mp->kind == MK_VARPARAM && mp->type == tp_strptr ? mp : nullptr;
}

bool runtimestringmax(Expr *e) {
    Type *tp = e->val.type;
    if (tp && tp->kind == TK_POINTER)
        tp = tp->basetype;
    if (tp && tp->kind == TK_STRING && tp->isconformant)
        return true;
    Meaning *mp = strptrparam(e);
    return mp && mp->isliteral;
}

static Expr *maxlengthof(Expr *e) {
    if (Meaning *mp = strptrparam(e))
        return varstringmax(mp);
    Type *tp = e->val.type;
    if (tp && tp->kind == TK_POINTER) {
        intwarning("strmax_func", "got a pointer instead of a string [171]");
        tp = tp->basetype;
    }
    if (ischartype(tp))
        return makeexpr_long(1);
    if (!tp || tp->kind != TK_STRING) {
        warning("STRMAX of non-string value [172]");
        return makeexpr_long(stringceiling);
    }
    if (isstringliteral(e))
        return makeexpr_long(e->val.i);
    Meaning *mp = e->kind == EK_VAR ? val_meaning(e->val) : nullptr;
    if (mp && mp->kind == MK_CONST && tp == tp_str255 && mp->val.type)
        return makeexpr_long(mp->val.i);
    Expr *hi = nullptr;
    if (tp->indextype)
        ord_range_expr(tp->indextype, nullptr, &hi);
    return hi ? copyexpr(hi) : makeexpr_long(stringceiling);
}

Expr *strmax_func(Expr *e) {
    Expr *n = maxlengthof(e);
    freeexpr(e);
    return n;
}

}  // namespace xlt
