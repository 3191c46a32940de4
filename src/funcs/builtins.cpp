// The built-in table: every predefined procedure, function and variable of
// the supported dialects with the handler that translates it, the helpers
// the handlers share, and the special variants of NEW, DISPOSE and SIZEOF.

#include <cstdlib>
#include <cstring>
#include <string>

#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Binds the predefined names of the Pascal and Modula-2 dialects to handlers that build the C
// expression or statement for them. Handlers in the "spec" tables read their own arguments from
// the token stream, while those in the "std" tables get a parsed call and take its arguments out.
// In both, an operand is moved into the result or freed, so one that is needed twice is copied
// first. Arguments that cannot be parsed mostly end in a zero constant or a null statement.
// decl_builtins enters the tables according to which_lang and modula2, which must be set before it
// runs.
Strlist *enumnames;
int enumnamecount;

// The list of enumeration names and its count are cleared together, since a count left from
// earlier work would no longer agree with the empty list.
void setup_funcs() {
    strlist_empty(&enumnames);
    enumnamecount = 0;
}

// ---------------------------------------------------------------------------
// Utilities
// ---------------------------------------------------------------------------

int isvar(Expr *e, Meaning *mp) { return e && e->kind == EK_VAR && val_meaning(e->val) == mp; }

// Takes e over in both outcomes. A non-literal draws a warning and gives an empty text, so the
// caller has a string to go on with.
char *getstring(Expr *e) {
    e = makeexpr_stringify(e);
    if (e->kind != EK_CONST || !e->val.type || e->val.type->kind != TK_STRING || !e->val.s) {
        intwarning("getstring", "Not a string literal [206]");
        freeexpr(e);
        return format_none("");
    }
    // The text belongs to the expression, so it is copied before freeexpr releases it.
    char *s = format_s("%s", e->val.s);
    freeexpr(e);
    return s;
}

// parexpr = "(" expr ")" | expr
Expr *p_parexpr(Type *target) {
    // Without a parenthesis the whole expression that follows is the argument, operators included.
    // With one, parsing stops at the matching close, and what follows is left to the caller.
    if (curtok != TOK_LPAREN)
        return p_expr(target);
    gettok();
    Expr *ex = p_expr(target);
    skipcloseparen();
    return ex;
}

// One cast is looked through, so that a pointer converted for the call still tells what it pointed
// at. A pointer gives the type it points to, anything else its own type; e stays with the caller.
Type *argbasetype(Expr *e) {
    if (e->kind == EK_CAST || e->kind == EK_ACTCAST)
        e = e->args[0];
    Type *tp = e->val.type;
    if (tp && tp->kind == TK_POINTER && tp->basetype)
        return tp->basetype;
    return tp;
}

// The first type wins unless it is void, or has size 0 while the second has a size. The result is
// the unit in which a byte count of a move is restated.
Type *choosetype(Type *t1, Type *t2) {
    if (t1 == tp_void || (type_sizeof(t1, 1) == 0 && type_sizeof(t2, 1) != 0))
        return t2;
    return t1;
}

// An option of 1 forces the check and 0 suppresses it. Any other setting, such as 2, turns it on
// just when iocheck_flag is off.
int checkactive(int opt) { return opt == 1 || (opt != 0 && !iocheck_flag); }

Expr *makeexpr_cname(const char *name, Type *type) { return makeexpr_name(name, type); }

Expr *makeexpr_setio(Expr *ok, const char *code) {
    return makeexpr_bicall_2("~SETIO", tp_void, ok, makeexpr_name(code, tp_int));
}

Stmt *makestmt_ioresult0() { return makestmt_assign(makeexpr_var(mp_ioresult), makeexpr_long(0)); }

// A null result means that the separator was not there, and then no token has been consumed. The
// caller can supply a default or go on to the closing parenthesis.
Expr *p_optarg(Token sep, Type *target) {
    if (curtok != sep)
        return nullptr;
    gettok();
    return p_expr(target);
}

// filecomma = "(" file ","
Expr *p_filecomma() {
    if (!skipopenparen())
        return nullptr;
    Expr *fex = p_expr(tp_text);
    if (skipcomma())
        return fex;
    freeexpr(fex);
    return nullptr;
}

// arglist = "(" expr {"," expr}: exactly n, parsed against their targets;
// on a missing comma nothing is kept.
bool p_arglist(Expr **out, int n, Type *const *targets) {
    // On success the closing parenthesis is still unread. That lets a caller take optional
    // arguments with p_optarg before it calls skipcloseparen, which it must do itself.
    if (!skipopenparen())
        return false;
    for (int i = 0; i < n; i++) {
        out[i] = p_expr(targets ? targets[i] : nullptr);
        if (i < n - 1 && !skipcomma()) {
            // The expression just parsed is freed too, hence j <= i. After a false result the
            // entries of out point at freed expressions and must not be used.
            for (int j = 0; j <= i; j++)
                freeexpr(out[j]);
            return false;
        }
    }
    return true;
}

// fileandfirst = "(" [file ","] expr : the file, or the default file.
bool p_fileandfirst(Meaning *deflt, Expr **fex, Expr **first) {
    *fex = *first = nullptr;
    if (!skipopenparen())
        return false;
    Expr *ex = p_expr(nullptr);
    // Whether a file was given shows only after the first expression has been parsed. If it is not
    // a file it becomes the first data argument and the default file is supplied; a following
    // comma then stays unread.
    if (!isfiletype(ex->val.type, -1)) {
        *fex = makeexpr_var(deflt);
        *first = ex;
        return true;
    }
    if (!skipcomma()) {
        freeexpr(ex);
        return false;
    }
    *fex = ex;
    *first = p_expr(nullptr);
    return true;
}

// An argument is cheap enough for a macro that may evaluate it twice.
static bool cheapexpr(Expr *e) { return exprspeed(e) <= 4 && nosideeffects(e, 0); }

// A call of `name` on `arg`; when the name marks a macro ("*") and the
// argument is not cheap, the argument is first put in a temporary.
Expr *makeexpr_starcall(const char *name, Type *type, Expr *arg) {
    // The name is passed on with its star. A cheap argument may appear twice in the macro's
    // expansion without changing the result, so it needs no temporary.
    if (*name != '*' || cheapexpr(arg))
        return makeexpr_bicall_1(name, type, arg);
    Meaning *tvar = makestmttempvar(arg->val.type, name_TEMP);
    // The result has the form (temp = arg, name(temp)). C finishes the left side of a comma before
    // the right, so the macro reads the stored value however often it names its argument.
    return makeexpr_comma(makeexpr_assign(makeexpr_var(tvar), arg),
                          makeexpr_bicall_1(name, type, makeexpr_var(tvar)));
}

static bool isrealexpr(Expr *e) { return e && e->val.type && e->val.type->kind == TK_REAL; }

// ---------------------------------------------------------------------------
// Sizes and offsets restated for the target
// ---------------------------------------------------------------------------

static Type *sizeunit(Type *type) {
    // Goes down through nested arrays and strings to the innermost element: an array of arrays of
    // integers is measured in integers. It stops where a type has no base type.
    while (type && (type->kind == TK_ARRAY || type->kind == TK_STRING) && type->basetype)
        type = type->basetype;
    return type;
}

static Expr *convert_size_rec(Type *type, Expr *ex, const char *name);

// A sum whose every term is restated.
static Expr *convert_sum(Type *type, Expr *ex, const char *name) {
    bool all = true;
    for (int i = 0; i < ex->nargs; i++) {
        // The attempt is made on a copy, since convert_size_rec frees its argument when it fails.
        // The original term then stays in the sum and the note below is given.
        Expr *t = convert_size_rec(type, copyexpr(ex->args[i]), nullptr);
        if (t) {
            freeexpr(ex->args[i]);
            ex->args[i] = t;
        } else {
            all = false;
        }
    }
    Expr *res = resimplify(ex);
    // A sum whose terms share one unit is expected to simplify to a product, such as a count times
    // a sizeof. Any other shape, or a term left in bytes, is reported.
    if (!all || res->kind != EK_TIMES)
        note(format_s("Suspicious mixture of sizes in %s [173]", name ? name : "expression"));
    return res;
}

// Restates a byte count as a multiple of sizeof(type), because sizes on the target may differ from
// the Pascal ones. ex is taken over. With a name, failure gives a note and the expression as it
// stands; without one it gives null and ex has been freed, so callers that still need it pass a
// copy.
static Expr *convert_size_rec(Type *type, Expr *ex, const char *name) {
    long psize = type_sizeof(type, 1);
    // With one-byte elements a byte count is already a count of elements, and a sizeof already
    // follows the target. Void has no size to divide by.
    if (type == tp_void || psize == 1 || ex->kind == EK_SIZEOF)
        return ex;
    while (ex->kind == EK_CAST || ex->kind == EK_ACTCAST)
        ex = grabarg(ex, 0);
    Value v;
    // For an element size of 4, the literal 40 becomes 10 * sizeof(type), while 42 is not a whole
    // number of elements and falls through. psize > 0 must be tested before the remainder is
    // taken.
    if (isliteralconst(ex, &v) == 2 && v.type && v.type->kind == TK_INTEGER && psize > 0 &&
        v.i != 0 && v.i % psize == 0) {
        long m = v.i / psize;
        freeexpr(ex);
        return makeexpr_times(makeexpr_long(m), makeexpr_sizeof(makeexpr_type(type), 0));
    }
    if (ex->kind == EK_TIMES) {
        // One restated factor is enough: in n * 4 the 4 becomes sizeof(type) and n remains the
        // count. The loop returns at the first success, since restating a second factor would
        // apply the size twice.
        for (int i = 0; i < ex->nargs; i++) {
            Expr *t = convert_size_rec(type, copyexpr(ex->args[i]), nullptr);
            if (t) {
                freeexpr(ex->args[i]);
                ex->args[i] = t;
                return resimplify(ex);
            }
        }
    }
    // Sums are split at the outermost level, where a name is given. The attempts on factors and
    // terms pass no name, so a sum nested in them ends in null.
    if (ex->kind == EK_PLUS && name)
        return convert_sum(type, ex, name);
    if (!name) {
        freeexpr(ex);
        return nullptr;
    }
    note(format_s("Can't interpret size in %s [174]", name));
    return ex;
}

// The unit is the innermost element of the type, found by sizeunit. ex is taken over, and the
// result takes its place even when it could not be restated.
Expr *convert_size(Type *type, Expr *ex, const char *name) {
    if (debug > 2) {
        fputs("convert_size(", dumpfile());
        dumpexpr(ex);
        fputs(")\n", dumpfile());
    }
    return convert_size_rec(sizeunit(type), ex, name);
}

// Null means that the offset is not a recognisable multiple of the element size, and ex is then
// already freed. For void and one-byte targets ex comes back unchanged, as the bytes are already
// the right unit.
Expr *convert_offset(Type *type, Expr *ex) {
    Type *target = type && type->kind == TK_POINTER ? type->basetype : type;
    if (!target || target == tp_void || type_sizeof(target, 1) == 1)
        return ex;
    Expr *res = convert_size_rec(target, ex, nullptr);
    return res;
}

// ---------------------------------------------------------------------------
// Special variants of NEW, DISPOSE and SIZEOF
// ---------------------------------------------------------------------------

// One variant tag of NEW or DISPOSE appended to the key; false empties it.
static bool variantcomponent(std::string &key) {
    key += ".";
    if (curtok == TOK_MINUS) {
        key += "-";
        gettok();
    }
    if ((curtok == TOK_STRLIT && curtokbuf.size() == 1) || curtok == TOK_CHARLIT) {
        int c = curtok == TOK_CHARLIT ? static_cast<int>(curtokint)
                                      : static_cast<unsigned char>(curtokbuf[0]);
        // A printable character goes into the key in quotes, so 'A' adds .'A'. Blank, quote,
        // equals sign, backslash and codes outside this range are added as decimal numbers; a
        // blank adds .32.
        if (c > ' ' && c < 127 && c != '\'' && c != '=' && c != '\\')
            key += format_d("'%c'", c);
        else
            key += format_d("%ld", c);
        gettok();
        return true;
    }
    if (curtok == TOK_INTLIT || curtok == TOK_HEXLIT || curtok == TOK_OCTLIT) {
        key += format_d("%ld", static_cast<int>(curtokint));
        gettok();
        return true;
    }
    if (curtok == TOK_IDENT) {
        Meaning *mp = curtokmeaning;
        // A known identifier adds the name of its Meaning, which may differ from the spelling in
        // the source. The spelled text serves when there is none.
        key += mp && mp->name ? mp->name : curtokcase.c_str();
        gettok();
        return true;
    }
    return false;
}

// Builds the key used to look up special allocation forms: the type's name, then one dotted part
// per tag. A type named NODE with the tags RED and 3 gives NODE.RED.3. The closing parenthesis is
// left for the caller.
static std::string parse_special_variant(Type *tp) {
    std::string key;
    if (!tp)
        intwarning("parse_special_variant", "tp == NULL");
    else if (tp->meaning && tp->meaning->name)
        key = tp->meaning->name;
    bool ok = true;
    while (curtok == TOK_COMMA) {
        gettok();
        if (!variantcomponent(key)) {
            ok = false;
            // Skipping to the next comma or parenthesis lets the remaining tags be read, so the
            // statement still parses. The key is given up in the end, because a partial one could
            // select the wrong form.
            skiptotoken2(TOK_COMMA, TOK_RPAREN);
        }
    }
    return ok ? key : std::string();
}

static int countdots(const std::string &s) {
    int n = 0;
    for (char c : s)
        n += c == '.';
    return n;
}

// Finds the longest entry that equals the key or is a leading part of it. Bit 2 of flags refuses a
// match with fewer tags than the key; bit 1 lets a key with tags and no match at all reach the
// note. A null label keeps the search silent. The returned text belongs to the list.
const char *find_special_variant(const std::string &key, const char *label, Strlist *list,
                                 int flags) {
    if (key.empty())
        return nullptr;
    Strlist *best = nullptr;
    size_t bestlen = 0;
    for (Strlist *sl = list; sl; sl = sl->next) {
        size_t n = strlen(sl->s);
        if (n > key.size() || strcincmp(sl->s, key.c_str(), static_cast<int>(n)))
            continue;
        // A match must end at a dot of the key or at its end: REC.A covers REC.A.1 but not REC.AB.
        if (n < key.size() && key[n] != '.')
            continue;
        // The longest entry is the most specific one: for REC.A.1 the entry REC.A is taken before
        // REC. Of two entries with the same length the first in the list stays.
        if (!best || n > bestlen) {
            best = sl;
            bestlen = n;
        }
    }
    // The number of dots is the number of tags, so more dots in the key than in the match mean
    // that some tags had no influence on the choice.
    bool shorter = !best || countdots(key) > countdots(best->s);
    if (shorter && key.find('.') != std::string::npos) {
        if ((flags & 2) || (!best && !(flags & 1)))
            return nullptr;
        if (label)
            note(format_ss("No %s form known for %s [187]", label, strupper(key.c_str())));
    }
    return best ? reinterpret_cast<const char *>(best->value) : nullptr;
}

// ---------------------------------------------------------------------------
// Ordinal and arithmetic functions
// ---------------------------------------------------------------------------

// abs = ABS "(" expr ")"
static Expr *func_abs(Meaning *) {
    // The tests run from the most specific type to the general one: reals first, then long long
    // and long wider than int, then plain int. What remains goes to the configured name or to a
    // conditional expression.
    Expr *ex = p_parexpr(tp_integer);
    if (isrealexpr(ex))
        return makeexpr_bicall_1("fabs", tp_longreal, ex);
    // A C long or long long wider than the Pascal integer keeps its width.
    CWidth w = cwidth(ex);
    if (w == CW_LLONG && tp_int64 != tp_clong)
        return makeexpr_bicall_1("llabs", tp_int64, ex);
    if (w == CW_LONG && sizeof_int >= 32 && sizeof_long > sizeof_int)
        return makeexpr_bicall_1("labs", tp_clong, ex);
    if (exprlongness(ex) < 0)
        return makeexpr_bicall_1("abs", tp_int, ex);
    if (*absname) {
        // An ANSI library has labs, so the configured name counts when ansiC is not positive. It
        // may be a macro, hence makeexpr_starcall.
        if (ansiC > 0)
            return makeexpr_bicall_1("labs", tp_integer, ex);
        return makeexpr_starcall(absname, tp_integer, ex);
    }
    // The conditional form, x < 0 ? -x : x, names its operand three times. A cheap operand is
    // simply copied.
    if (cheapexpr(ex))
        return makeexpr_cond(makeexpr_rel(EK_LT, copyexpr(ex), makeexpr_long(0)),
                             makeexpr_neg(copyexpr(ex)), ex);
    // Otherwise the operand is stored in a temporary inside the test. C evaluates the test before
    // either branch, so both can read the temporary and the operand is evaluated once.
    Meaning *tvar = makestmttempvar(ex->val.type, name_TEMP);
    return makeexpr_cond(
        makeexpr_rel(EK_LT, makeexpr_assign(makeexpr_var(tvar), ex), makeexpr_long(0)),
        makeexpr_neg(makeexpr_var(tvar)), makeexpr_var(tvar));
}

// chr = CHR "(" expr ")"
// The argument ends at its closing parenthesis: in Chr(13) + Chr(10) the
// "+" joins two characters, it is not part of the first argument.
static Expr *func_chr(Meaning *) {
    Expr *ex = p_parexpr(tp_integer);
    // An operand wider than int, or one that is a real conversion, gets a cast that narrows it.
    // For the others a change of type below is enough, and a literal 65 is then spelled as a
    // character by value_name.
    if (ex->kind == EK_ACTCAST || (exprlongness(ex) >= 0 && ex->kind != EK_CAST))
        return makeexpr_cast(ex, tp_char);
    // A literal's type says whether it owns its text: a string retyped as a
    // character would keep text nobody frees.
    if (ex->kind == EK_CONST && ex->val.s) {
        warning("Argument of CHR is not an ordinal value [344]");
        free_value(&ex->val);
    }
    ex->val.type = tp_char;
    return ex;
}

// The argument of ORD, SUCC and PRED: parenthesised, a missing "(" reported.
static Expr *p_ordarg() {
    // wneedtok has reported the missing parenthesis at this point. The expression is parsed all
    // the same, so that the caller has an operand to work on.
    if (!wneedtok(TOK_LPAREN))
        return p_expr(nullptr);
    Expr *ex = p_expr(nullptr);
    skipcloseparen();
    return ex;
}

static Expr *func_ord(Meaning *) { return makeexpr_ord(p_ordarg()); }
static Expr *func_ord4(Meaning *) { return makeexpr_longcast(makeexpr_ord(p_ordarg()), 1); }
// SUCC and PRED are both steps of makeexpr_inc, by 1 and by -1, so enumerations and characters
// take the same path as integers.
static Expr *func_succ(Meaning *) { return makeexpr_inc(p_ordarg(), makeexpr_long(1)); }
static Expr *func_pred(Meaning *) { return makeexpr_inc(p_ordarg(), makeexpr_long(-1)); }
static Expr *func_sqr(Meaning *) { return makeexpr_sqr(p_parexpr(tp_integer), 0); }

static Expr *func_odd(Expr *call) {
    // The widening to long is taken off because the lowest bit is the same in either width.
    Expr *ex = makeexpr_unlongcast(grabarg(call, 0));
    if (*oddname)
        return makeexpr_starcall(oddname, tp_boolean, ex);
    Expr *res = makeexpr_bin(EK_BAND, tp_integer, ex, makeexpr_long(1));
    // x & 1 is already 0 or 1, so the type is changed in place and no conversion appears in the
    // output.
    res->val.type = tp_boolean;
    return res;
}

// The argument of a real formal, without the conversion the call made for
// an ordinal actual.
static Expr *realarg(Expr *call) {
    // For TRUNC(i) with an integer i the call has wrapped i in a conversion to real. Taking it off
    // avoids a detour through floating point, which could lose digits of a large integer.
    Expr *ex = grabarg(call, 0);
    if ((ex->kind == EK_CAST || ex->kind == EK_ACTCAST) && !isrealexpr(ex->args[0]))
        return grabarg(ex, 0);
    return ex;
}

// A C conversion from real to integer drops the fraction, towards zero, as TRUNC asks. For an
// ordinal operand it does no more than set the result type.
static Expr *func_trunc(Expr *call) { return makeexpr_actcast(realarg(call), tp_integer); }
static Expr *func_utrunc(Expr *call) { return makeexpr_actcast(realarg(call), tp_unsigned); }

// Adding a half and taking the floor rounds to the nearest integer: 2.4 gives floor(2.9) = 2 and
// 2.6 gives floor(3.1) = 3. The result of floor is still real, hence the cast to type.
static Expr *floorhalf(Expr *ex, Type *type) {
    return makeexpr_actcast(
        makeexpr_bicall_1("floor", tp_longreal, makeexpr_plus(ex, makeexpr_real("0.5"))), type);
}

static Expr *func_round(Expr *call) {
    Expr *ex = realarg(call);
    // An ordinal operand has no fraction to round, so it is returned as it is.
    if (!isrealexpr(ex))
        return ex;
    if (*roundname)
        return makeexpr_starcall(roundname, tp_integer, ex);
    return floorhalf(ex, tp_integer);
}

static Expr *func_uround(Expr *call) {
    Expr *ex = realarg(call);
    if (!isrealexpr(ex))
        return ex;
    return floorhalf(ex, tp_unsigned);
}

// A real-valued C library function of one argument.
static Expr *mathcall(const char *cname, Expr *call) {
    // The operand is cast to the long real type, so that an integer is passed as a real even where
    // no prototype is in scope to convert it.
    return makeexpr_bicall_1(cname, tp_longreal, makeexpr_cast(grabarg(call, 0), tp_longreal));
}

static Expr *func_arctan(Expr *call) {
    Expr *ex = grabarg(call, 0);
    // ARCTAN(y / x) becomes atan2(y, x), which needs no division and accepts a zero x. atan2 also
    // takes the signs of both operands into account and can give another angle, so this depends on
    // an option.
    if (atan2flag && ex->kind == EK_DIVIDE && ex->nargs == 2) {
        Expr *y = ex->args[0], *x = ex->args[1];
        // The operands have been taken out, and setting the count to 0 keeps freeexpr from freeing
        // them with the division node.
        ex->nargs = 0;
        freeexpr(ex);
        return makeexpr_bicall_2("atan2", tp_longreal, makeexpr_cast(y, tp_longreal),
                                 makeexpr_cast(x, tp_longreal));
    }
    return makeexpr_bicall_1("atan", tp_longreal, makeexpr_cast(ex, tp_longreal));
}

static Expr *func_arctanh(Expr *c) { return mathcall("atanh", c); }
static Expr *func_cos(Expr *c) { return mathcall("cos", c); }
static Expr *func_cosh(Expr *c) { return mathcall("cosh", c); }
static Expr *func_exp(Expr *c) { return mathcall("exp", c); }
static Expr *func_sin(Expr *c) { return mathcall("sin", c); }
static Expr *func_sinh(Expr *c) { return mathcall("sinh", c); }
static Expr *func_sqrt(Expr *c) { return mathcall("sqrt", c); }
static Expr *func_tan(Expr *c) { return mathcall("tan", c); }
static Expr *func_tanh(Expr *c) { return mathcall("tanh", c); }
static Expr *func_ln(Expr *c) { return mathcall("log", c); }
static Expr *func_log(Expr *c) { return mathcall("log10", c); }

static Expr *func_pwroften(Expr *call) {
    return makeexpr_bicall_2("pow", tp_longreal, makeexpr_real("10.0"),
                             makeexpr_cast(grabarg(call, 0), tp_longreal));
}

// EXPO: frexp(x, &temp), then the exponent in the temporary.
static Expr *func_expo(Expr *call) {
    Meaning *tvar = makestmttempvar(tp_int, name_TEMP);
    Expr *fx = makeexpr_bicall_2("frexp", tp_longreal, makeexpr_cast(grabarg(call, 0), tp_longreal),
                                 makeexpr_addr(makeexpr_var(tvar)));
    return makeexpr_comma(fx, makeexpr_var(tvar));
}

static Expr *func_frac(Expr *call) {
    // modf returns the fraction, which is the wanted value, and insists on a place for the integer
    // part. The temporary exists for that alone and is not read.
    Meaning *tvar = makestmttempvar(tp_longreal, name_DUMMY);
    return makeexpr_bicall_2("modf", tp_longreal, makeexpr_cast(grabarg(call, 0), tp_longreal),
                             makeexpr_addr(makeexpr_var(tvar)));
}

// int = INT "(" expr ")": the integer part of a real, else the ordinal.
static Expr *func_int(Meaning *) {
    Expr *ex = p_parexpr(tp_integer);
    // An integer or other ordinal is its own integer part, so just its ordinal value is taken.
    if (!isrealexpr(ex))
        return makeexpr_ord(ex);
    // C99's trunc is the integer part that modf would store; a modf call
    // split off as a statement draws a warning from gcc for a constant.
    return makeexpr_bicall_1("trunc", tp_longreal, makeexpr_cast(ex, tp_longreal));
}

// toupper takes and returns an unsigned char value: from a char that may be
// signed, the result is made a char again so that it compares with chars.
static Expr *func_upcase(Expr *call) {
    Expr *c = grabarg(call, 0), *arg = ctype_arg(c);
    // Getting the same pointer back shows that ctype_arg had nothing to convert, and the result
    // can be typed as a char directly.
    if (arg == c)
        return makeexpr_bicall_1("toupper", tp_char, arg);
    return makeexpr_cast(makeexpr_bicall_1("toupper", tp_int, arg), tp_char);
}

static Expr *func_float(Meaning *) { return makeexpr_cast(p_parexpr(tp_longreal), tp_longreal); }
static Expr *func_sngl(Meaning *) { return makeexpr_cast(p_parexpr(tp_longreal), tp_real); }
static Expr *func_uint(Meaning *) { return makeexpr_cast(p_parexpr(tp_integer), tp_unsigned); }
static Expr *func_pi(Meaning *) { return makeexpr_name("M_PI", tp_longreal); }
static Expr *func_statusv(Meaning *) { return makeexpr_var(mp_ioresult); }

// random = RANDOM [ "(" expr ")" ]
static Expr *func_random(Meaning *) {
    // Without an argument RANDOM gives a real, with one it gives an integer. The two are different
    // routines in the runtime, named by separate options.
    if (curtok != TOK_LPAREN)
        return makeexpr_bicall_0(randrealname, tp_longreal);
    Expr *n = p_parexpr(tp_integer);
    return makeexpr_bicall_1(randintname, tp_integer, makeexpr_arglong(n, 1));
}

// The two operands of a binary special function: "(" a "," b ")".
static bool p_twoargs(Expr **a, Expr **b, Type *target) {
    // Unlike p_arglist, this also reads the closing parenthesis. When it returns false, *a and *b
    // are not set and the caller must not touch them.
    Expr *x[2];
    Type *const targets[] = {target, target};
    if (!p_arglist(x, 2, targets))
        return false;
    *a = x[0];
    *b = x[1];
    skipcloseparen();
    return true;
}

// Builds the two-operand bit functions. A missing argument gives the constant 0, so that the
// surrounding expression can still be completed.
static Expr *binspecial(ExprKind kind, bool unsign) {
    Expr *a, *b;
    if (!p_twoargs(&a, &b, tp_integer))
        return makeexpr_long(0);
    // For LSR the left operand must be unsigned, so that C shifts zeros in from the left and does
    // not repeat the sign bit.
    if (unsign)
        a = force_unsigned(a);
    Type *type = unsign ? tp_unsigned : a->val.type;
    // The right operand of a shift is a count and keeps its own type; in the bitwise operations
    // both operands are made unsigned.
    if (kind != EK_LSH && kind != EK_RSH && unsign)
        b = force_unsigned(b);
    return makeexpr_bin(kind, type, a, b);
}

static Expr *func_lsl(Meaning *) { return binspecial(EK_LSH, false); }
static Expr *func_lsr(Meaning *) { return binspecial(EK_RSH, true); }
static Expr *func_uand(Meaning *) { return binspecial(EK_BAND, true); }
static Expr *func_uor(Meaning *) { return binspecial(EK_BOR, true); }
static Expr *func_uxor(Meaning *) { return binspecial(EK_BXOR, true); }

static Expr *func_asr(Meaning *) {
    Expr *a, *b;
    if (!p_twoargs(&a, &b, tp_integer))
        return makeexpr_long(0);
    // C leaves the right shift of a negative number to the compiler. A setting of 1 says that >>
    // keeps the sign, 0 and 2 send the work to P_asr, and any other setting uses >> with a note of
    // the assumption.
    if (signedshift != 0 && signedshift != 2) {
        if (signedshift != 1)
            note("Assuming >> is an arithmetic shift [320]");
        return makeexpr_bin(EK_RSH, a->val.type, a, b);
    }
    return makeexpr_bicall_2("P_asr", tp_integer, makeexpr_arglong(a, 1), b);
}

static Expr *func_unot(Meaning *) {
    Expr *a = p_parexpr(tp_integer);
    return makeexpr_un(EK_BNOT, tp_unsigned, force_unsigned(a));
}

// Bit 0 is the lowest: n = 3 gives 1 << 3 = 8. BTST, BSET and BCLR all build their masks here and
// so agree on the numbering.
static Expr *onebit(Expr *n) { return makeexpr_bin(EK_LSH, tp_integer, makeexpr_long(1), n); }

static Expr *func_btst(Meaning *) {
    Expr *x, *n;
    if (!p_twoargs(&x, &n, tp_integer))
        return makeexpr_long(0);
    Expr *bits = makeexpr_bin(EK_BAND, tp_integer, x, onebit(n));
    // The masked value is 0 or the weight of the bit, 8 for bit 3. Comparing it with 0 turns it
    // into a boolean.
    return makeexpr_rel(EK_NE, bits, makeexpr_long(0));
}

static Expr *func_hi(Meaning *) {
    Expr *x = force_unsigned(p_parexpr(tp_integer));
    Expr *res = makeexpr_bin(EK_RSH, tp_unsigned, x, makeexpr_long(8));
    res->val.type = tp_ubyte;
    return res;
}

static Expr *func_lo(Meaning *) {
    Expr *x = makeexpr_cast(p_parexpr(tp_integer), tp_ushort);
    Expr *res = makeexpr_bin(EK_BAND, tp_ushort, x, makeexpr_long(255));
    // After the mask the value lies in 0 .. 255, so the type can be changed without a cast: LO of
    // 0x1234 is 0x34.
    res->val.type = tp_ubyte;
    return res;
}

static Expr *func_hiword(Meaning *) {
    // The operand is made unsigned first, so that a set top bit is not spread by the shift:
    // 0x80010002 gives 0x8001.
    Expr *x = force_unsigned(p_parexpr(tp_integer));
    return makeexpr_bin(EK_RSH, tp_unsigned, x, makeexpr_long(16));
}

static Expr *func_loword(Meaning *) {
    Expr *res = makeexpr_bin(EK_BAND, tp_integer, p_parexpr(tp_integer), makeexpr_long(0xffff));
    res->val.type = tp_ushort;
    return res;
}

// max = MAX "(" type ")" | MAX "(" expr {"," expr} ")"
static Expr *maxmin(bool ismax) {
    if (!skipopenparen())
        return makeexpr_long(0);
    // MAX and MIN of a type name give a bound of that type and are settled here, without a call at
    // run time. The other form takes a list of values.
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        Type *tp = p_type(nullptr);
        skipcloseparen();
        Expr *lo, *hi;
        ord_range_expr(tp, &lo, &hi);
        Expr *b = ismax ? (hi ? hi : tp->smax) : (lo ? lo : tp->smin);
        // The bound belongs to the type, so the result is a copy that the caller may change and
        // free.
        return b ? copyexpr(b) : makeexpr_long(0);
    }
    Expr *acc = p_expr(nullptr);
    // The list is folded from the left: MAX(a, b, c) becomes P_imax(P_imax(a, b), c). Once a real
    // has been met the accumulated value is real, and the later steps use the real routine too.
    while (curtok == TOK_COMMA) {
        gettok();
        Expr *b = p_expr(nullptr);
        if (isrealexpr(acc) || isrealexpr(b)) {
            acc = makeexpr_bicall_2(ismax ? "P_rmax" : "P_rmin", tp_longreal,
                                    makeexpr_cast(acc, tp_longreal), makeexpr_cast(b, tp_longreal));
        } else {
            Type *type = acc->val.type;
            acc = makeexpr_bicall_2(ismax ? "P_imax" : "P_imin", tp_integer,
                                    makeexpr_arglong(acc, 1), makeexpr_arglong(b, 1));
            // The runtime routine returns an integer. For characters, enumerations and the like,
            // the result is cast back to the type of the operand before it.
            if (type && type->kind != TK_INTEGER && type->kind != TK_SUBR)
                acc = makeexpr_cast(acc, type);
        }
    }
    skipcloseparen();
    return acc;
}

static Expr *func_max(Meaning *) { return maxmin(true); }
static Expr *func_min(Meaning *) { return maxmin(false); }

// sizeof = SIZEOF [ "(" ] (type | expr) [ ")" ]
static Expr *func_sizeof(Meaning *) {
    bool paren = curtok == TOK_LPAREN;
    if (paren)
        gettok();
    Expr *ex;
    Type *tp;
    // A type name must be read by p_type, not p_expr. Both branches leave a type in tp for the
    // lookup of a special size and an operand in ex for the ordinary sizeof.
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        tp = p_type(nullptr);
        ex = makeexpr_type(tp);
    } else {
        ex = p_expr(nullptr);
        tp = ex->val.type;
    }
    if (paren)
        skipcloseparen();
    std::string key = tp && tp->meaning && tp->meaning->name ? tp->meaning->name : "";
    // The key is just the type's name, without tags. An entry in the list replaces sizeof by the
    // text the user configured, parsed as C, and the operand is then not needed.
    const char *sp = find_special_variant(key, "SpecialSizeOf", specialsizeofs, 1);
    if (sp) {
        freeexpr(ex);
        return pc_expr_str(sp);
    }
    return makeexpr_sizeof(ex, 0);
}

// The width in bits of a type, from its packed layout, else its byte size.
static Expr *bitsof(Type *tp) {
    long size = 0;
    Type *t = tp;
    int bits = packedsize(nullptr, &t, &size, 0);
    if (bits > 0)
        return makeexpr_long(bits);
    // Without a packed layout the width is the byte size times the bits of a char, taken as 8 when
    // sizeof_char is not set. This stays a sizeof expression, so the target's compiler settles it.
    return makeexpr_times(makeexpr_sizeof(makeexpr_type(tp), 0),
                          makeexpr_long(sizeof_char > 0 ? sizeof_char : 8));
}

static Type *p_typeorexpr() {
    bool paren = curtok == TOK_LPAREN;
    if (paren)
        gettok();
    Type *tp;
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        tp = p_type(nullptr);
    } else {
        Expr *ex = p_expr(nullptr);
        // The expression is wanted for its type alone. It is freed without being put into the
        // output, so its side effects do not happen at run time, just as with sizeof.
        tp = ex->val.type;
        freeexpr(ex);
    }
    if (paren)
        skipcloseparen();
    return tp;
}

static Expr *func_bitsize(Meaning *) { return bitsof(p_typeorexpr()); }

static Expr *func_bitnext(Meaning *) {
    Expr *ex = bitsof(p_typeorexpr());
    Value v;
    // Rounds the width up to a power of two by doubling from 2: 5 gives 8 and 17 gives 32. A width
    // outside 2 .. 31, or one not known as a literal, is returned as it is.
    if (isliteralconst(ex, &v) == 2 && v.i >= 2 && v.i <= 31) {
        long n = 2;
        while (n < v.i)
            n *= 2;
        freeexpr(ex);
        return makeexpr_long(n);
    }
    return ex;
}

// ---------------------------------------------------------------------------
// Addresses, arrays and type casts
// ---------------------------------------------------------------------------

static bool isprocptrtype(Type *tp) {
    return tp && (tp->kind == TK_PROCPTR || tp->kind == TK_CPROCPTR);
}

// The address of e plus a byte offset restated in elements.
static Expr *addoffset(Expr *addr, Expr *off, const char *what) {
    if (!off)
        return addr;
    Type *ptype = addr->val.type;
    // convert_offset frees what it cannot restate, so it works on a copy and the original remains
    // for the fallback below.
    Expr *conv = convert_offset(ptype, copyexpr(off));
    if (conv) {
        freeexpr(off);
        return makeexpr_plus(addr, conv);
    }
    note(format_s("Don't know how to reduce offset for %s [175]", what));
    // Arithmetic on a char pointer counts in bytes, so an offset that is not a multiple of the
    // element is still added correctly. The sum is cast back to the pointer's former type.
    Expr *sum = makeexpr_plus(makeexpr_cast(addr, tp_charptr), off);
    return makeexpr_cast(sum, ptype ? ptype : tp_anyptr);
}

// addr = ADDR "(" expr ["," offset] ")"
static Expr *p_addr() {
    bool paren = wneedtok(TOK_LPAREN);
    Expr *ex = p_expr(nullptr);
    Expr *off = nullptr;
    if (paren && curtok == TOK_COMMA) {
        gettok();
        off = p_expr(tp_integer);
    }
    if (paren)
        skipcloseparen();
    Expr *addr;
    // Despite its name this is true for a declared name that is not a function, such as a
    // procedure variable, and then the address of the variable is taken. A function's name already
    // stands for its address and is used unchanged.
    bool declaredproc = ex->kind == EK_VAR && val_meaning(ex->val) &&
                        val_meaning(ex->val)->kind != MK_FUNCTION;
    if (isprocptrtype(ex->val.type) && !declaredproc)
        addr = ex;
    else
        addr = makeexpr_addrf(ex);
    return addoffset(addr, off, "ADDR");
}

static Expr *func_addr(Meaning *) { return p_addr(); }

// assigned = ASSIGNED "(" pointer | procedure variable ")": whether it is
// not nil; a procedure variable is not called.
static Expr *func_assigned(Meaning *) {
    bool paren = wneedtok(TOK_LPAREN);
    Expr *ex = p_factor(tp_proc);
    if (paren)
        skipcloseparen();
    return makeexpr_rel(EK_NE, ex, makeexpr_nil());
}
static Expr *func_iaddress(Meaning *) { return makeexpr_cast(p_addr(), tp_integer); }

static Expr *func_addtopointer(Meaning *) {
    Expr *p, *off;
    if (!p_twoargs(&p, &off, nullptr))
        return makeexpr_nil();
    return addoffset(p, off, "ADDTOPOINTER");
}

static Type *arraytypeof(Expr *ex) {
    Type *tp = ex->val.type;
    // An array reached through a pointer is looked through one level, so that array parameters
    // passed by address show their element and index types.
    if (tp && tp->kind == TK_POINTER)
        tp = tp->basetype;
    return tp;
}

// high = HIGH "(" (array | string | type | ordinal) ")": the upper bound of
// an array's index (Modula-2, Turbo), the maximum length of a string, or
// the largest value of an ordinal type (Turbo); LOW the lower bounds.
static Expr *highlow(bool high) {
    // HIGH and LOW share this routine and differ in the bound they pick. Parentheses are optional,
    // and the closing one is expected just when an opening one was read.
    bool paren = curtok == TOK_LPAREN;
    if (paren)
        gettok();
    Type *tp;
    Expr *ex = nullptr;
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        tp = p_type(nullptr);
    } else {
        ex = p_expr(nullptr);
        tp = arraytypeof(ex);
    }
    if (paren)
        skipcloseparen();
    Type *range = nullptr;
    // Arrays and strings are asked for their index type. An ordinal is its own range, when it is
    // given as a type name or, in Turbo Pascal, also through an expression.
    if (tp && (tp->kind == TK_ARRAY || tp->kind == TK_SMALLARRAY || tp->kind == TK_STRING))
        range = tp->indextype;
    else if (tp && (tp->kind == TK_INTEGER || tp->kind == TK_SUBR || tp->kind == TK_CHAR ||
                    tp->kind == TK_BOOLEAN || tp->kind == TK_ENUM) &&
             (!ex || which_lang == LANG_TURBO))
        range = tp;
    Expr *lo = nullptr, *hi = nullptr;
    if (range)
        ord_range_expr(range, &lo, &hi);
    Expr *bound = high ? hi : lo;
    if (bound) {
        // The operand served to find the type. Since the bound comes from the declaration, the
        // operand is dropped from the output.
        freeexpr(ex);
        Value v;
        // For an enumeration the literal bound is matched against the members, so that the output
        // names the constant and does not show its number.
        if (range == tp && tp->kind == TK_ENUM && isliteralconst(bound, &v) == 2)
            for (Meaning *c = tp->members; c; c = c->chain)
                if (c->val.i == v.i)
                    return makeexpr_var(c);   // the constant by its name
        if (range == tp && tp->kind == TK_CHAR && isliteralconst(bound, &v) == 2)
            return makeexpr_char(static_cast<int>(v.i));
        // The bound is shared with the type, hence the copy. A bound that was not turned into a
        // name or a character literal above is cast, so that it keeps the type it was asked for.
        Expr *res = copyexpr(bound);
        if (range == tp && tp->kind != TK_INTEGER && tp->kind != TK_SUBR)
            res = makeexpr_cast(res, tp);
        return res;
    }
    warning("HIGH requires an array name parameter [210]");
    // The call is kept under its Pascal name, so the place shows up in the generated C. Without an
    // operand a 0 stands in for it.
    return makeexpr_bicall_1(high ? "HIGH" : "LOW", tp_integer, ex ? ex : makeexpr_long(0));
}

static Expr *func_high(Meaning *) { return highlow(true); }
static Expr *func_low(Meaning *) { return highlow(false); }

// lower = LOWER "(" array ["," n] ")"
static Expr *lowerupper(bool upper) {
    if (!skipopenparen())
        return makeexpr_long(0);
    Expr *ex = p_expr(nullptr);
    if (curtok == TOK_COMMA) {
        gettok();
        Expr *n = p_expr(tp_integer);
        // The second argument selects a dimension. Only the first is handled, so anything but a
        // constant 1 is reported and the bounds of the outermost index are used.
        if (!checkconst(n, 1))
            note(upper ? "UPPER(v,n) not supported for n>1 [190]"
                       : "LOWER(v,n) not supported for n>1 [190]");
        freeexpr(n);
    }
    skipcloseparen();
    Type *tp = arraytypeof(ex);
    freeexpr(ex);
    if (!tp || !tp->indextype)
        return makeexpr_long(0);
    Expr *lo, *hi;
    ord_range_expr(tp->indextype, &lo, &hi);
    Expr *b = upper ? hi : lo;
    return b ? copyexpr(b) : makeexpr_long(0);
}

static Expr *func_lower(Meaning *) { return lowerupper(false); }
static Expr *func_upper(Meaning *) { return lowerupper(true); }

// loophole = LOOPHOLE "(" type "," expr ")"
static Expr *func_loophole(Meaning *) {
    if (!skipopenparen())
        return makeexpr_long(0);
    Type *tp = p_type(nullptr);
    if (!skipcomma())
        return makeexpr_long(0);
    Expr *ex = p_expr(tp);
    skipcloseparen();
    return pascaltypecast(tp, ex);
}

static Expr *func_byte_offset(Meaning *) {
    if (!skipopenparen())
        return makeexpr_long(0);
    Type *tp = p_type(nullptr);
    if (!skipcomma())
        return makeexpr_long(0);
    std::string field = curtok == TOK_IDENT ? curtokcase : "";
    Meaning *fmp = nullptr;
    // Several records may have a field of this name, all chained from one symbol. The one whose
    // auxtype is the named record supplies the C name, which may differ from the source; without a
    // match the spelled name is used.
    if (curtok == TOK_IDENT && curtoksym)
        for (Meaning *mp = curtoksym->fbase; mp; mp = mp->symnext)
            if (mp->auxtype == tp)
                fmp = mp;
    if (fmp && fmp->name)
        field = fmp->name;
    gettok();
    skipcloseparen();
    return makeexpr_bicall_2("OFFSETOF", size_t_long > 0 ? tp_integer : tp_int,
                             makeexpr_type(tp), makeexpr_name(field.c_str(), tp_int));
}

static Expr *func_xor(Meaning *) {
    Expr *a, *b;
    if (!p_twoargs(&a, &b, nullptr))
        return makeexpr_long(0);
    Type *tp = a->val.type;
    if (tp && tp->kind == TK_SET) {
        // mixsets gets the addresses of both operands and may replace them by converted forms, so
        // it must run before the call is built. A set result does not fit a C return value and
        // goes into the temporary passed first.
        Type *st = mixsets(&a, &b);
        Meaning *tvar = makestmttempvar(st, name_SET);
        return makeexpr_bicall_3(setxorname, st, makeexpr_var(tvar), a, b);
    }
    return makeexpr_bin(EK_BXOR, tp, a, b);
}

// CARD(s) (Berkeley and Sun): the number of elements of a set, counted by
// the runtime in the set's word or words.
static Expr *func_card(Meaning *) {
    Expr *s = p_parexpr(nullptr);
    Type *tp = s->val.type;
    if (tp && tp->kind == TK_SMALLSET)
        return makeexpr_bicall_1("P_setcardword", tp_int, s);
    // The warning does not stop the translation: the call is still built, so that the enclosing
    // expression stays complete.
    if (!tp || tp->kind != TK_SET)
        warning("CARD requires a set");
    return makeexpr_bicall_1("P_setcard", tp_int, s);
}

// ---------------------------------------------------------------------------
// Numbers written as text (VAX BIN, HEX, OCT, DEC, UDEC)
// ---------------------------------------------------------------------------

static Expr *literalbase(Expr *s, int base, const char *fmt) {
    // A literal is converted at once, and the constant carries a print format along as an
    // argument: BINARY('1010') is 10 and comes out as 0xa. Any other string is left to strtol at
    // run time.
    if (s->kind == EK_CONST && s->val.type && s->val.type->kind == TK_STRING && s->val.s) {
        long n = strtol(s->val.s, nullptr, base);
        freeexpr(s);
        Expr *ex = makeexpr_long(n);
        insertarg(&ex, 0, makeexpr_name(fmt, tp_integer));
        return ex;
    }
    return makeexpr_bicall_3("strtol", tp_integer, s, makeexpr_nil(), makeexpr_long(base));
}

static Expr *func_binary(Expr *call) { return literalbase(grabarg(call, 0), 2, "%#lx"); }
static Expr *func_octal(Expr *call) { return literalbase(grabarg(call, 0), 8, "0%lo"); }

// A width or digit count that is missing, 0 or 1 is left out of the printf format, which keeps the
// generated call short.
static bool droppable(Expr *e) { return !e || checkconst(e, 0) || checkconst(e, 1); }

// A number formatted with `conv` into a string temporary.
static Expr *handle_vax_hex(Expr *ex, const char *conv, int bitsperdigit) {
    // VAX Pascal allows a width and then a digit count. The second is looked for only when the
    // first was given, and both get defaults from the size of the operand.
    Expr *wid = p_optarg(TOK_COMMA, tp_integer);
    Expr *digits = wid ? p_optarg(TOK_COMMA, tp_integer) : nullptr;
    skipcloseparen();
    long bits = type_sizeof(ex->val.type, 0) * 8;
    if (bits <= 0)
        bits = 32;
    long k = bitsperdigit;
    // The digits needed are the bits divided by the bits per digit, rounded up, and the width adds
    // one column. For 32 bits, hexadecimal gives (32 + 3) / 4 = 8 digits in 9 columns and octal
    // gives 11 in 12. Decimal, marked by k = 0, uses 10 in 11.
    if (!wid)
        wid = makeexpr_long(k == 0 ? 11 : (bits + k - 1) / k + 1);
    if (!digits)
        digits = makeexpr_long(k == 0 ? 10 : (bits + k - 1) / k);
    Value vw, vd;
    // A field narrower than its digits has no effect in printf, so the width is dropped. This can
    // be decided just when both are literals.
    if (isliteralconst(wid, &vw) == 2 && isliteralconst(digits, &vd) == 2 && vw.i < vd.i) {
        freeexpr(wid);
        wid = nullptr;
    }
    if (droppable(wid)) {
        freeexpr(wid);
        wid = nullptr;
    }
    if (droppable(digits)) {
        freeexpr(digits);
        digits = nullptr;
    }
    // A star takes the number from the argument list, so computed widths work. With both present
    // and a long operand the format for HEX is "%*.*lx".
    std::string fmt = wid && digits ? "%*.*" : wid ? "%*" : digits ? "%.*" : "%";
    fmt += intlengthmod(ex);
    fmt += conv;
    Meaning *tvar = makestmttempvar(tp_str255, name_STRING);
    Expr *call = makeexpr_bicall_2("sprintf", tp_str255, makeexpr_var(tvar),
                                   makeexpr_string(fmt.c_str()));
    // The order of these insertions must match the format: width, digits, then the number. printf
    // expects an int for a star, hence the conversion away from long.
    if (wid)
        insertarg(&call, call->nargs, makeexpr_longcast(wid, 0));
    if (digits)
        insertarg(&call, call->nargs, makeexpr_longcast(digits, 0));
    insertarg(&call, call->nargs, ex);
    return call;
}

static Expr *vaxnumber(const char *conv, int k) {
    if (!skipopenparen())
        return makeexpr_long(0);
    Expr *ex = p_expr(nullptr);
    // HEX with one string argument is the reverse function, from text to number, and goes to
    // literalbase. k == 4 singles out HEX, as the other callers pass another digit size.
    if (k == 4 && ex->val.type && ex->val.type->kind == TK_STRING && curtok == TOK_RPAREN) {
        gettok();
        return literalbase(ex, 16, "%#lx");
    }
    if (*conv == 'b')
        note("Using %b for binary printf format [185]");
    return handle_vax_hex(ex, conv, k);
}

static Expr *func_bin(Meaning *) { return vaxnumber("b", 1); }
static Expr *func_hex(Meaning *) { return vaxnumber("x", 4); }
static Expr *func_oct(Meaning *) { return vaxnumber("o", 3); }
static Expr *func_dec(Meaning *) { return vaxnumber("d", 0); }
static Expr *func_udec(Meaning *) { return vaxnumber("u", 0); }

// ---------------------------------------------------------------------------
// String functions
// ---------------------------------------------------------------------------

static Expr *func_strlen(Expr *call) {
    // strlen returns an unsigned type in C. The cast back to a signed integer keeps LENGTH(s) - 1
    // and comparisons with negative numbers working as in Pascal.
    return makeexpr_actcast(makeexpr_bicall_1("strlen", tp_unsigned, grabarg(call, 0)), tp_integer);
}

// Takes argument n out of the call and leaves a 0 in its place. The other arguments keep their
// positions, and freeexpr(call) can later release the call without touching what was taken. Use
// this when several arguments are wanted, and grabarg when one is.
static Expr *arg(Expr *call, int n) {
    Expr *a = call->args[n];
    call->args[n] = makeexpr_long(0);
    return a;
}

// A string argument passed by address (the hidden result buffer, a VAR
// string): the array itself, which C passes as a pointer to its first
// character.
static Expr *strarg(Expr *call, int n) {
    Expr *a = arg(call, n);
    if (a->kind == EK_ADDR && a->args[0]->val.type &&
        (a->args[0]->val.type->kind == TK_STRING || a->args[0]->val.type->kind == TK_ARRAY))
        return grabarg(a, 0);
    return a;
}

// COPY(buffer, s, pos, count)
static Expr *func_copy(Expr *call) {
    Expr *buf = strarg(call, 0), *s = arg(call, 1), *pos = arg(call, 2), *cnt = arg(call, 3);
    freeexpr(call);
    Value v;
    // A literal count at or above stringceiling means the rest of the string. It becomes a plain
    // copy from the given position, with no count to observe.
    if (isliteralconst(cnt, &v) == 2 && v.i >= stringceiling) {
        freeexpr(cnt);
        return makeexpr_bicall_3("sprintf", tp_str255, buf, makeexpr_string("%s"),
                                 bumpstring(s, pos, 1));
    }
    // From position 1 no offset is needed, so makeexpr_substring builds the copy. The general case
    // goes to the configured runtime routine.
    if (checkconst(pos, 1)) {
        freeexpr(pos);
        return makeexpr_substring(buf, s, makeexpr_long(1), cnt);
    }
    return makeexpr_bicall_4(strsubname, tp_str255, buf, s, makeexpr_arglong(pos, 1),
                             makeexpr_arglong(cnt, 1));
}

// concat = CONCAT "(" expr {"," expr} ")"
static Expr *func_concat(Meaning *) {
    if (curtok != TOK_LPAREN)
        return makeexpr_string("oops");
    gettok();
    // The operands are joined from the left, and the same ConcatRun is passed to each join, so
    // that a step can build on the ones before it. It lives just as long as this one CONCAT.
    Expr *ex = p_expr(tp_str255);
    ConcatRun run;
    while (curtok == TOK_COMMA) {
        gettok();
        ex = makeexpr_concat(ex, p_expr(tp_str255), 0, &run);
    }
    skipcloseparen();
    return ex;
}

// Takes the searched string first and the pattern second. Without a configured routine the call
// keeps its Pascal name and a note is given; the routine itself has a third argument, the position
// where the search begins.
static Expr *strposcall(Expr *s, Expr *pat, const char *notetext, const char *fallback) {
    if (!*strposname) {
        note(notetext);
        return makeexpr_bicall_2(fallback, tp_integer, s, pat);
    }
    return makeexpr_bicall_3(strposname, tp_integer, s, pat, makeexpr_long(1));
}

// POS(pattern, s)
static Expr *func_pos(Expr *call) {
    // POS has the pattern first, the reverse of strposcall, so the two are exchanged here.
    Expr *pat = arg(call, 0), *s = arg(call, 1);
    freeexpr(call);
    return strposcall(s, pat, "POS function used [192]", "POS");
}

// STRPOS(a, b): the order depends on $SWITCH_STRPOS$.
static Expr *func_strpos(Expr *call) {
    Expr *a = arg(call, 0), *b = arg(call, 1);
    freeexpr(call);
    if (switch_strpos)
        return strposcall(a, b, "STRPOS function used [201]", "STRPOS");
    return strposcall(b, a, "STRPOS function used [201]", "STRPOS");
}

// INDEX(string, substring) of VAX Pascal keeps its order; elsewhere it is
// STRPOS.
static Expr *func_index(Expr *call) {
    if (which_lang != LANG_VAX)
        return func_strpos(call);
    Expr *s = arg(call, 0), *pat = arg(call, 1);
    freeexpr(call);
    return strposcall(s, pat, "STRPOS function used [201]", "STRPOS");
}

// PAD(buffer, s, fill, width): s left-justified and filled to width.
static Expr *func_pad(Expr *call) {
    Expr *buf = strarg(call, 0), *s = arg(call, 1), *fill = arg(call, 2), *w = arg(call, 3);
    freeexpr(call);
    // Padding with blanks is what a left-justified printf field does: "ab" with width 5 under
    // "%-*s" gives ab and three blanks. Another fill character needs the runtime routine.
    if (checkconst(fill, ' ')) {
        freeexpr(fill);
        // An empty string has nothing to justify, so the simpler field gives the same blanks.
        const char *fmt = checkstring(s, "") ? "%*s" : "%-*s";
        return makeexpr_bicall_4("sprintf", tp_str255, buf, makeexpr_string(fmt),
                                 makeexpr_longcast(w, 0), s);
    }
    return makeexpr_bicall_4(strpadname, tp_str255, buf, s, fill, makeexpr_arglong(w, 1));
}

// ARGC: the number of words of the command line, the program's name included.
static Expr *func_argc(Expr *call) {
    freeexpr(call);
    return makeexpr_name(name_ARGC, tp_int);
}

static Expr *func_paramcount(Expr *call) {
    freeexpr(call);
    // C counts the program's own name in argc while PARAMCOUNT does not: a command line of three
    // words gives 2.
    return makeexpr_minus(makeexpr_name(name_ARGC, tp_int), makeexpr_long(1));
}

static Expr *func_paramstr(Expr *call) {
    Expr *buf = strarg(call, 0), *n = arg(call, 1);
    freeexpr(call);
    // An argument past the last is empty, and a long one is cut to fit.
    return makeexpr_bicall_2("P_paramstr", tp_str255, buf, makeexpr_arglong(n, 1));
}

static Expr *func_ptr(Expr *call) {
    note("PTR function was used [193]");
    // Only the last argument is kept. It alone becomes the untyped pointer, and the note marks the
    // place for a look by hand.
    return makeexpr_cast(grabarg(call, call->nargs - 1), tp_anyptr);
}

static Expr *scancall(const char *name, Expr *call) {
    Expr *n = arg(call, 0), *c = arg(call, 1), *s = arg(call, 2);
    freeexpr(call);
    return makeexpr_bicall_3(name, tp_integer, makeexpr_arglong(n, 1), c, s);
}

static Expr *func_scaneq(Expr *call) { return scancall("P_scaneq", call); }
static Expr *func_scanne(Expr *call) { return scancall("P_scanne", call); }

// scan = SCAN "(" count "," relop char "," string ")"
static Expr *func_scan(Meaning *) {
    if (!skipopenparen())
        return makeexpr_long(0);
    Expr *n = p_expr(tp_integer);
    if (!skipcomma()) {
        freeexpr(n);
        return makeexpr_long(0);
    }
    bool eq = curtok == TOK_EQ;
    if (curtok == TOK_EQ || curtok == TOK_NE)
        gettok();
    Expr *c = makeexpr_charcast(p_expr(tp_char));
    if (!skipcomma()) {
        freeexpr(n);
        freeexpr(c);
        return makeexpr_long(0);
    }
    Expr *s = p_expr(nullptr);
    skipcloseparen();
    return makeexpr_bicall_3(eq ? "P_scaneq" : "P_scanne", tp_integer, makeexpr_arglong(n, 1), c,
                             makeexpr_addrstr(s));
}

static Expr *func_str_hp(Expr *call) {
    Expr *buf = strarg(call, 0), *s = arg(call, 1), *pos = arg(call, 2), *len = arg(call, 3);
    freeexpr(call);
    return makeexpr_substring(buf, s, pos, len);
}

static Expr *func_strltrim(Expr *call) {
    Expr *buf = strarg(call, 0), *s = arg(call, 1);
    freeexpr(call);
    // The buffer is an array: the trimmed text is copied into it.
    Expr *trimmed = makeexpr_bicall_1(strltrimname, tp_str255, s);
    return makeexpr_bicall_2("strcpy", tp_str255, buf, trimmed);
}

static Expr *func_strrtrim(Expr *call) {
    Expr *buf = strarg(call, 0), *s = arg(call, 1);
    freeexpr(call);
    // The string is first copied into the result buffer and the copy is trimmed, so the operand
    // keeps its trailing blanks. This works in one expression because strcpy returns its
    // destination.
    Expr *copied = makeexpr_bicall_2("strcpy", tp_str255, buf, s);
    return makeexpr_bicall_1(strrtrimname, tp_str255, copied);
}

static Expr *func_strmax(Expr *call) { return strmax_func(grabarg(call, 0)); }

static Expr *func_strrpt(Expr *call) {
    Expr *buf = strarg(call, 0), *s = arg(call, 1), *n = arg(call, 2);
    freeexpr(call);
    // Repeating one blank n times is an empty string in a field of width n, which sprintf can
    // write without the runtime routine.
    if (checkstring(s, " ")) {
        freeexpr(s);
        return makeexpr_bicall_4("sprintf", tp_str255, buf, makeexpr_string("%*s"),
                                 makeexpr_longcast(n, 0), makeexpr_string(""));
    }
    return makeexpr_bicall_3(strrptname, tp_str255, buf, s, makeexpr_arglong(n, 1));
}

static Expr *func_swap(Expr *call) {
    Expr *x = grabarg(call, 0);
    // With no configured name the call is kept as SWAP and a note is given. A configured one may
    // be a macro, so it goes through makeexpr_starcall.
    if (!*swapname) {
        note("SWAP function was used [202]");
        return makeexpr_bicall_1("SWAP", tp_int, x);
    }
    return makeexpr_starcall(swapname, tp_int, x);
}

static Expr *func_maxavail(Expr *call) {
    freeexpr(call);
    return makeexpr_bicall_0("maxavail", tp_integer);
}

static Expr *func_memavail(Expr *call) {
    freeexpr(call);
    return makeexpr_bicall_0("memavail", tp_integer);
}

// val = VAL "(" type "," expr ")" (Modula-2)
static Expr *func_val_modula(Meaning *mp) { return func_loophole(mp); }

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------

static const char *choose_free_func(Expr *ex) {
    // The second option names the routine for a pointer that is not a variable, such as a function
    // result. It is also used when no ordinary name is set, and plain free serves when both are
    // empty.
    if (*freename)
        return (*freervaluename && !expr_is_lvalue(ex)) ? freervaluename : freename;
    return *freervaluename ? freervaluename : "free";
}

static Type *pointedtype(Expr *p) {
    Type *tp = p->val.type;
    return tp && tp->kind == TK_POINTER ? tp->basetype : nullptr;
}

// Appends a test that calls the out-of-memory routine when the pointer is nil after the
// allocation. p is copied, so the caller still owns it.
static Stmt *mallocchecked(Expr *p, Stmt *sp) {
    if (!malloccheck)
        return sp;
    Stmt *chk = makestmt_if(makeexpr_rel(EK_EQ, copyexpr(p), makeexpr_nil()),
                            makestmt_call(makeexpr_bicall_0(name_OUTMEM, tp_int)), nullptr);
    return makestmt_seq(sp, chk);
}

// The constructor or destructor call of NEW(p, Init(...)) or
// DISPOSE(p, Done) on p^ when p points at an object, else null.
static Expr *objectcall(Expr *p, MethodKind kind) {
    Type *tp = pointedtype(p);
    // For anything but an object the comma is left unread, because the arguments after it are then
    // variant tags for parse_special_variant.
    if (!tp || !tp->obj || curtok != TOK_COMMA)
        return nullptr;
    gettok();
    return p_objectcall(makeexpr_hat(copyexpr(p), 0), kind);
}

// new = NEW "(" pointer {"," tag | "," constructor call} ")"
static Stmt *proc_new(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *p = p_expr(tp_anyptr);
    Type *tp = pointedtype(p);
    // The constructor must be taken before the variant key is parsed, since both begin with a
    // comma and the key parser would read the constructor's name as a tag.
    Expr *ctor = objectcall(p, METH_CONSTRUCTOR);
    std::string key = parse_special_variant(tp);
    skipcloseparen();
    // The first pass asks for entries that cover all the tags, a special allocator before a
    // special size. If REC.A is wanted and only REC is listed, flag 2 refuses it here.
    const char *sm = find_special_variant(key, nullptr, specialmallocs, 3);
    const char *ss = sm ? nullptr : find_special_variant(key, nullptr, specialsizeofs, 3);
    if (!sm && !ss) {
        // The second pass also accepts an entry with fewer tags, again the allocator first. The
        // search is repeated with a label just for the note, so that it names the list that was
        // really used.
        sm = find_special_variant(key, nullptr, specialmallocs, 1);
        ss = sm ? nullptr : find_special_variant(key, nullptr, specialsizeofs, 1);
        if (sm)
            sm = find_special_variant(key, "SpecialMalloc", specialmallocs, 1);
        else if (ss)
            ss = find_special_variant(key, "SpecialSizeOf", specialsizeofs, 1);
    }
    Expr *call;
    if (sm) {
        // A special allocator knows its size and returns the right type, so it gets no argument
        // and no cast. The general one gets a size and returns an untyped pointer.
        call = makeexpr_bicall_0(sm, p->val.type);
    } else {
        Expr *size = ss ? pc_expr_str(ss) : makeexpr_sizeof(makeexpr_type(tp ? tp : tp_void), 0);
        call = makeexpr_bicall_1(mallocname, tp_anyptr, size);
        call = makeexpr_cast(call, p->val.type);
    }
    Stmt *sp = mallocchecked(p, makestmt_assign(copyexpr(p), call));
    // File variables inside the new record need their starting state, and the memory comes
    // uninitialised. Their statements must follow the allocation, as they store through the new
    // pointer.
    if (tp && tp->kind == TK_RECORD) {
        Stmt *inits = nullptr;
        // place points at the spot where the next statement is to be linked, and initfilevars
        // moves it on as it adds to the chain. inits stays null when the record has no files.
        Stmt **place = &inits;
        Expr *rec = makeexpr_hat(copyexpr(p), 0);
        initfilevars(tp->members, &place, rec);
        freeexpr(rec);
        sp = makestmt_seq(sp, inits);
    } else if (tp && isfiletype(tp, -1)) {
        sp = makestmt_seq(sp, makestmt_call(initfilevar(makeexpr_hat(copyexpr(p), 0))));
    }
    // The constructor runs last, when the memory is allocated and its files are ready for use.
    if (ctor)
        sp = makestmt_seq(sp, makestmt_call(ctor));
    freeexpr(p);
    return sp;
}

// dispose = DISPOSE "(" pointer {"," tag} ")"
static Stmt *proc_dispose(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *p = p_expr(tp_anyptr);
    // As in NEW, the destructor is read before the tags, because both follow a comma.
    Expr *dtor = objectcall(p, METH_DESTRUCTOR);
    std::string key = parse_special_variant(pointedtype(p));
    skipcloseparen();
    // With flags 0 a missing entry is silent and leads to the ordinary routine, while an entry
    // that covers only some of the tags is used with a note.
    const char *sf = find_special_variant(key, "SpecialFree", specialfrees, 0);
    Stmt *sp = makestmt_call(makeexpr_bicall_1(sf ? sf : choose_free_func(p), tp_void, p));
    // The destructor works on the object, so its call comes before the memory is released.
    return dtor ? makestmt_seq(makestmt_call(dtor), sp) : sp;
}

// GETMEM(p, size)
static Stmt *proc_getmem(Expr *call) {
    // Casts are taken off the pointer because it becomes the target of an assignment, and a cast
    // is not an lvalue in C. The allocated address is cast to the pointer's own type below.
    Expr *p = eatcasts(arg(call, 0)), *size = arg(call, 1);
    freeexpr(call);
    Type *tp = pointedtype(p);
    // A byte count written for the Pascal layout is restated with sizeof, so that the block is
    // large enough on the target. An untyped pointer offers no unit.
    if (tp && tp != tp_void)
        size = convert_size(tp, size, "GETMEM");
    Expr *alloc = makeexpr_cast(makeexpr_bicall_1(mallocname, tp_anyptr, copyexpr(size)),
                                p->val.type);
    Stmt *sp = mallocchecked(p, makestmt_assign(copyexpr(p), alloc));
    Value v;
    // C lets malloc(0) return either nil or an address. With this option a size of 0 gives nil; a
    // literal size is known and needs no test at run time.
    if (alloczeronil && isliteralconst(size, &v) != 2) {
        if (alloczeronil == 2)
            note("Called GETMEM with variable argument [189]");
        // The statement built so far, the out-of-memory check included, becomes the branch for a
        // nonzero size. A nil pointer from size 0 is therefore not taken for a failure.
        sp = makestmt_if(makeexpr_rel(EK_NE, copyexpr(size), makeexpr_long(0)), sp,
                         makestmt_assign(copyexpr(p), makeexpr_nil()));
    }
    freeexpr(size);
    freeexpr(p);
    return sp;
}

static Stmt *proc_freemem(Expr *call) {
    Expr *p = eatcasts(grabarg(call, 0));
    Stmt *sp = makestmt_call(makeexpr_bicall_1(choose_free_func(p), tp_void, copyexpr(p)));
    // Mirrors GETMEM: where a zero size may have left nil, the free is guarded. The size argument
    // of FREEMEM is dropped, since C's free does not take one.
    if (alloczeronil)
        sp = makestmt_if(makeexpr_rel(EK_NE, copyexpr(p), makeexpr_nil()), sp, nullptr);
    freeexpr(p);
    return sp;
}

// ---------------------------------------------------------------------------
// Control: HALT, ESCAPE, EXIT, loop exits
// ---------------------------------------------------------------------------

// halt = HALT [ "(" expr ")" ]
static Stmt *proc_escape(Meaning *mp, Stmt *) {
    Expr *code = curtok == TOK_LPAREN ? p_parexpr(tp_integer) : makeexpr_long(0);
    // Turbo's HALT ends the program with that exit code and says nothing.
    if (which_lang == LANG_TURBO && mp && mp->sym && !strcicmp(mp->sym->name, "HALT"))
        return makestmt_call(makeexpr_bicall_1("exit", tp_void, makeexpr_longcast(code, 0)));
    return makestmt_call(makeexpr_bicall_1(name_ESCAPE, tp_int, makeexpr_arglong(code, 1)));
}

static Stmt *makereturn() {
    // EXIT in the main program's body ends the program: main returns int.
    if (curctx && curctx->kind == MK_MODULE && curctx->isliteral)
        return makestmt_call(makeexpr_bicall_1("exit", tp_void,
                                               makeexpr_name("EXIT_SUCCESS", tp_int)));
    Stmt *sp = makestmt(SK_RETURN);
    // A Pascal function leaves its result in a variable, so an early return has to hand that
    // variable back. Its reference count goes up because this adds a use.
    if (curctx && curctx->kind == MK_FUNCTION && curctx->isfunction && curctx->cbase) {
        curctx->cbase->refcount++;
        sp->expr1 = makeexpr_var(curctx->cbase);
    }
    return sp;
}

// exit = EXIT [ "(" (PROGRAM | name) ")" ]
static Stmt *proc_exit(Meaning *, Stmt *) {
    if (modula2)
        return makemodulaexit();
    if (curtok != TOK_LPAREN)
        return makereturn();
    gettok();
    // An identifier without a known meaning leaves the target null, which differs from the current
    // routine and so leads to the note below.
    Meaning *target = curtok == TOK_IDENT ? curtokmeaning : nullptr;
    bool program = curtok == TOK_PROGRAM || (target && target->kind == MK_MODULE);
    if (curtok == TOK_PROGRAM || curtok == TOK_IDENT)
        gettok();
    skipcloseparen();
    if (program)
        return makestmt_call(makeexpr_bicall_1("exit", tp_void,
                                               makeexpr_name("EXIT_SUCCESS", tp_int)));
    // A C return leaves the current function and no more. Leaving an enclosing routine is
    // reported, and the ordinary return is generated all the same.
    if (target != curctx)
        note("Attempting to EXIT beyond this function [188]");
    return makereturn();
}

static Stmt *proc_leave(Meaning *, Stmt *) { return makeloopexit(SK_BREAK, "LEAVE"); }
static Stmt *proc_cycle(Meaning *, Stmt *) { return makeloopexit(SK_CONTINUE, "CYCLE"); }

// BREAK(f) flushes the file f; BREAK without an argument leaves the
// enclosing loop (the statement parser itself takes Turbo Pascal's Break
// and Continue, and CONTINUE of any dialect, checking that a loop is open).
static Stmt *proc_break(Meaning *mp, Stmt *sofar) {
    if (curtok == TOK_LPAREN)
        return proc_flush(mp, sofar);
    return makeloopexit(SK_BREAK, "BREAK");
}

// ---------------------------------------------------------------------------
// Assignments in disguise: INC, DEC, BSET, BCLR, INCL, EXCL, string routines
// ---------------------------------------------------------------------------

// A packed-array element (its index maybe computed into a temporary
// first): a variable too, stored through the bit routines.
static bool ispackedelement(const Expr *v) {
    // The value of a comma expression is its last operand, so that one decides. The element is
    // recognised by the name of the bit-reading routine.
    if (v->kind == EK_COMMA && v->nargs > 0)
        v = v->args[v->nargs - 1];
    return v->kind == EK_BICALL && v->val.s && !strcmp(v->val.s, getbitsname);
}

// v := update(v) for INC, DEC, BSET and BCLR.  A packed element comes as
// (index temporary := ..., read): the temporary is assigned once, before
// the store, so the index and its side effects are evaluated once.
static Stmt *selfupdate(Expr *v, Expr *(*update)(Expr *old, Expr *n), Expr *n) {
    Expr *pre = nullptr;
    if (v->kind == EK_COMMA && ispackedelement(v)) {
        // The read is split from the assignments before it, so that the element can appear both as
        // target and as source while the index is computed once.
        Expr *last = v->args[v->nargs - 1];
        deletearg(&v, v->nargs - 1);
        // When a single assignment remains, the comma node around it is removed. For an ordinary
        // variable pre stays null.
        pre = v->nargs == 1 ? grabarg(v, 0) : v;
        v = last;
    }
    // The target is copied before the update takes v over: the order in
    // which C++ evaluates a call's arguments is unspecified.
    Expr *target = copyexpr(v);
    return makestmt_call(makeexpr_comma(pre, makeexpr_assign(target, update(v, n))));
}

// inc = INC "(" variable ["," amount] ")"
static Stmt *incdec(int sign) {
    if (!skipopenparen())
        return nullptr;
    Expr *v = p_expr(nullptr);
    // A packed element is no lvalue in C but can still be stored through the bit routines, so it
    // is let through. Other arguments draw a warning, and translation goes on.
    if (!expr_is_lvalue(v) && !ispackedelement(v))
        warning(format_s("Argument of %s is not a variable [340]", sign < 0 ? "DEC" : "INC"));
    Expr *n = makeexpr_long(1);
    if (curtok == TOK_COMMA) {
        gettok();
        freeexpr(n);
        n = p_expr(tp_integer);
    }
    skipcloseparen();
    // DEC is INC by the negated amount, so both share the same path: DEC(i, 3) becomes a step of
    // -3.
    if (sign < 0)
        n = makeexpr_neg(n);
    return selfupdate(v, makeexpr_inc, n);
}

static Stmt *proc_inc(Meaning *, Stmt *) { return incdec(1); }
static Stmt *proc_dec(Meaning *, Stmt *) { return incdec(-1); }

// One of the two updates passed to selfupdate; it takes both operands over. Setting bit 1 of 8
// gives 8 | 2 = 10.
static Expr *setbitof(Expr *x, Expr *n) {
    return makeexpr_bin(EK_BOR, x->val.type, x, onebit(n));
}

static Expr *clearbitof(Expr *x, Expr *n) {
    // The mask has all bits set but the one to clear: bit 1 of 10 gives 10 & ~2 = 8.
    return makeexpr_bin(EK_BAND, x->val.type, x, makeexpr_un(EK_BNOT, tp_integer, onebit(n)));
}

static Stmt *bitassign(bool set) {
    Expr *x, *n;
    if (!p_twoargs(&x, &n, tp_integer))
        return nullptr;
    return selfupdate(x, set ? setbitof : clearbitof, n);
}

static Stmt *proc_bset(Meaning *, Stmt *) { return bitassign(true); }
static Stmt *proc_bclr(Meaning *, Stmt *) { return bitassign(false); }

static Stmt *inclexcl(bool incl) {
    Expr *s, *e;
    if (!p_twoargs(&s, &e, nullptr))
        return nullptr;
    Type *tp = s->val.type;
    if (tp && tp->kind == TK_SMALLSET) {
        // The 1 is made long before the shift, because C computes a shift in the type of its left
        // operand and an int would be too narrow for high members where long is wider.
        Expr *bit = makeexpr_bin(EK_LSH, tp_integer, makeexpr_longcast(makeexpr_long(1), 1),
                                 makeexpr_ord(e));
        // The old value is read through copies of s, as s itself becomes the target of the
        // assignment. Excluding a member that is not there changes nothing.
        Expr *val = incl ? makeexpr_bin(EK_BOR, tp, copyexpr(s), bit)
                         : makeexpr_bin(EK_BAND, tp, copyexpr(s),
                                        makeexpr_un(EK_BNOT, tp_integer, bit));
        return makestmt_assign(s, val);
    }
    // A large set is an array of words, so the runtime routine changes it in place and no
    // assignment is needed.
    return makestmt_call(makeexpr_bicall_2(incl ? setaddname : setremname, tp_void, s,
                                           makeexpr_arglong(makeexpr_ord(e), 1)));
}

static Stmt *proc_incl(Meaning *, Stmt *) { return inclexcl(true); }
static Stmt *proc_excl(Meaning *, Stmt *) { return inclexcl(false); }

// setstrlen = SETSTRLEN "(" s "," n ")"; the length store keeps it within
// 0 .. what s can hold, so the end mark stays inside it.
static Stmt *proc_setstrlen(Meaning *, Stmt *) {
    Expr *s, *n;
    if (!p_twoargs(&s, &n, tp_integer))
        return nullptr;
    return makestmt_assign(makeexpr_bicall_1("strlen", tp_int, s), n);
}

static Stmt *proc_strappend(Meaning *, Stmt *) {
    Expr *s, *t;
    if (!p_twoargs(&s, &t, tp_str255))
        return nullptr;
    Expr *target = copyexpr(s);   // before the concatenation takes s over
    return makestmt_assign(target, makeexpr_concat(s, t, 0));
}

// A position put into an int temporary when it is not cheap; `pre`
// receives the assignment.
static Expr *cheapposition(Expr *pos, Stmt **pre) {
    // The callers use the position more than once. A costly one is computed in a statement of its
    // own, which must be placed before the statement that uses the result.
    if (cheapexpr(pos))
        return pos;
    Meaning *tvar = makestmttempvar(tp_int, name_TEMP);
    *pre = makestmt_seq(*pre, makestmt_assign(makeexpr_var(tvar), pos));
    return makeexpr_var(tvar);
}

// strdelete = STRDELETE "(" s "," pos ["," count] ")"
static Stmt *proc_strdelete(Meaning *, Stmt *) {
    Expr *a[2];
    Type *const targets[] = {tp_str255, tp_integer};
    if (!p_arglist(a, 2, targets))
        return nullptr;
    Expr *s = a[0], *pos = a[1];
    Expr *cnt = p_optarg(TOK_COMMA, tp_integer);
    if (!cnt)
        cnt = makeexpr_long(1);
    skipcloseparen();
    Stmt *pre = nullptr;
    pos = cheapposition(pos, &pre);
    // Deleting is copying the tail down over the gap. For s = abcdef, position 2 and count 3, the
    // tail starts at position 5 (ef) and goes to position 2, which leaves aef.
    Expr *tail = bumpstring(copyexpr(s), makeexpr_plus(copyexpr(pos), cnt), 1);
    Expr *dst = bumpstring(s, pos, 1);
    Stmt *sp;
    // Source and target overlap, which the C standard does not allow for strcpy. The option says
    // that the target's strcpy copes with a move to the left; otherwise the tail passes through a
    // temporary.
    if (strcpyleft) {
        sp = makestmt_call(makeexpr_bicall_2("strcpy", tp_str255, dst, tail));
    } else {
        Meaning *tvar = makestmttempvar(tp_str255, name_STRING);
        Expr *copy = makeexpr_bicall_2("strcpy", tp_str255, makeexpr_var(tvar), tail);
        sp = makestmt_call(makeexpr_bicall_2("strcpy", tp_str255, dst, copy));
    }
    return makestmt_seq(pre, sp);
}

// strinsert = STRINSERT "(" t "," s "," pos ")"
static Stmt *proc_strinsert(Meaning *, Stmt *) {
    Expr *a[3];
    Type *const targets[] = {tp_str255, tp_str255, tp_integer};
    if (!p_arglist(a, 3, targets))
        return nullptr;
    Expr *t = a[0], *s = a[1], *pos = a[2];
    skipcloseparen();
    Stmt *pre = nullptr;
    pos = cheapposition(pos, &pre);
    // The tail is what must follow the inserted text. For s = adef, t = bc and position 2, bc and
    // def are joined and stored from position 2 on, which gives abcdef.
    Expr *tail = bumpstring(copyexpr(s), copyexpr(pos), 1);
    Expr *joined = makeexpr_concat(t, tail, 1);
    return makestmt_seq(pre, makestmt_assign(bumpstring(s, pos, 1), joined));
}

// strmove = STRMOVE "(" n "," s1 "," p1 "," s2 "," p2 ")"
static Stmt *proc_strmove(Meaning *, Stmt *) {
    Expr *a[5];
    Type *const targets[] = {tp_integer, tp_str255, tp_integer, tp_str255, tp_integer};
    if (!p_arglist(a, 5, targets))
        return nullptr;
    skipcloseparen();
    // No more characters than s2 holds from p2 on.
    Stmt *pre = nullptr;
    Expr *p2 = cheapposition(a[4], &pre);
    // The room from p2 to the end of s2 is its maximum + 1 - p2: with a maximum of 10 and p2 = 4,
    // seven characters fit in positions 4 to 10. p2 is used again in the call, hence the cheap
    // position.
    Expr *room = makeexpr_minus(makeexpr_plus(targetmax(a[3]), makeexpr_long(1)), copyexpr(p2));
    Expr *n = atmost(a[0], room);
    return makestmt_seq(pre, makestmt_call(makeexpr_bicall_5(
                                 strmovename, tp_void, makeexpr_arglong(n, 1), a[1],
                                 makeexpr_arglong(a[2], 1), a[3], makeexpr_arglong(p2, 1))));
}

// DELETE(s, pos, count); a missing count deletes one character.
static Stmt *proc_delete(Expr *call) {
    int n = call->nargs;
    Expr *s = strarg(call, 0);
    // The argument count is read before anything is taken out, because the missing arguments have
    // no slot in the call to look at.
    Expr *pos = n > 1 ? arg(call, 1) : makeexpr_long(1);
    Expr *cnt = n > 2 ? arg(call, 2) : makeexpr_long(1);
    freeexpr(call);
    return makestmt_call(makeexpr_bicall_3(strdeletename, tp_str255, s, makeexpr_arglong(pos, 1),
                                           makeexpr_arglong(cnt, 1)));
}

static Stmt *proc_insert(Expr *call) {
    Expr *src = arg(call, 0), *s = strarg(call, 1), *pos = arg(call, 2);
    freeexpr(call);
    return makestmt_call(
        makeexpr_bicall_3(strinsertname, tp_str255, src, s, makeexpr_arglong(pos, 1)));
}

// val = VAL "(" string "," variable ["," code] ")" (Turbo): the runtime
// reads the number that must fill the string and gives Turbo's code (0, or
// the position of the first bad character, the variable then being 0).
static Stmt *proc_val_turbo(Meaning *, Stmt *) {
    Expr *a[2];
    Type *const targets[] = {tp_str255, nullptr};
    if (!p_arglist(a, 2, targets))
        return nullptr;
    Expr *s = a[0], *v = a[1];
    Expr *code = p_optarg(TOK_COMMA, tp_integer);
    skipcloseparen();
    // The kind of number and its type are read from v before the assignment below takes it over.
    bool real = isrealexpr(v);
    Type *direct = real ? tp_longreal : tp_clong;   // P_vali stores a long
    Stmt *after = nullptr;
    Expr *target = v;
    // The runtime stores through a pointer, so the variable must have exactly the stored type; a
    // short integer would be overrun by a long. The types are compared by address, so any other
    // type goes through a temporary.
    if (v->val.type != direct) {
        // Through a temporary of the runtime's type.
        Meaning *tvar = makestmttempvar(direct, name_TEMP);
        after = makestmt_assign(v, makeexpr_cast(makeexpr_var(tvar), v->val.type));
        target = makeexpr_var(tvar);
    }
    Expr *call = makeexpr_bicall_2(real ? "P_valr" : "P_vali", tp_integer, s,
                                   makeexpr_addr(target));
    // The routine's return value is the error code. Without a code variable the call stands alone
    // and the code is dropped; the copy from the temporary follows in either case.
    Stmt *sp = code ? makestmt_assign(code, call) : makestmt_call(call);
    return makestmt_seq(sp, after);
}

// ---------------------------------------------------------------------------
// Moves, fills, packing
// ---------------------------------------------------------------------------

static Expr *sizearg(Expr *n) { return makeexpr_arglong(n, size_t_long > 0); }

static Stmt *proc_move(Expr *call) {
    Expr *src = arg(call, 0), *dst = arg(call, 1), *cnt = arg(call, 2);
    freeexpr(call);
    // The element type is taken from the source, or from the destination when the source tells
    // nothing. It must be found before the operands go into the call.
    Type *tp = choosetype(argbasetype(src), argbasetype(dst));
    cnt = convert_size(tp, cnt, "MOVE");
    // Pascal names the source first and C the destination, so the two change places. memmove is
    // right for overlapping areas in both directions, which lets MOVELEFT and MOVERIGHT share this
    // handler.
    return makestmt_call(makeexpr_bicall_3("memmove", tp_anyptr, dst, src, sizearg(cnt)));
}

// move_fast = MOVE_FAST "(" count "," a "," i "," b "," j ")"
static Stmt *proc_move_fast(Meaning *, Stmt *) {
    Expr *a[5];
    Type *const targets[] = {tp_integer, nullptr, tp_integer, nullptr, tp_integer};
    if (!p_arglist(a, 5, targets))
        return nullptr;
    skipcloseparen();
    Type *ta = arraytypeof(a[1]), *tb = arraytypeof(a[3]);
    Type *tp = choosetype(ta && ta->basetype ? ta->basetype : tp_void,
                          tb && tb->basetype ? tb->basetype : tp_void);
    Expr *cnt = convert_size(tp, a[0], "MOVE_FAST");
    // Each array and its index become the address of the first element to move. p_index takes the
    // arrays over, so their types were fetched above.
    Expr *src = makeexpr_addr(p_index(a[1], a[2]));
    Expr *dst = makeexpr_addr(p_index(a[3], a[4]));
    return makestmt_call(makeexpr_bicall_3("memmove", tp_anyptr, dst, src, sizearg(cnt)));
}

// fillchar = FILLCHAR "(" variable "," count "," char ")"
static Stmt *proc_fillchar(Meaning *, Stmt *) {
    Expr *a[3];
    Type *const targets[] = {nullptr, tp_integer, tp_integer};
    if (!p_arglist(a, 3, targets))
        return nullptr;
    Expr *v = a[0], *cnt = a[1], *c = a[2];
    skipcloseparen();
    // The count is restated in the units of the variable's type before v is built into the call.
    // memset wants the value before the size, the reverse of FILLCHAR.
    cnt = convert_size(v->val.type, cnt, "FILLCHAR");
    return makestmt_call(makeexpr_bicall_3("memset", tp_anyptr, makeexpr_addr(v),
                                           makeexpr_ord(c), sizearg(cnt)));
}

// An array type with smax set is treated as packed into bits. Its elements have no address of
// their own in C, so block copies are ruled out for it.
static bool ispacked(Type *tp) { return tp && tp->kind == TK_ARRAY && tp->smax; }

// pack = PACK "(" a "," i "," z ")" ; unpack = UNPACK "(" z "," a "," i ")"
static Stmt *packunpack(bool pack) {
    Expr *x[3];
    if (!p_arglist(x, 3, nullptr))
        return nullptr;
    skipcloseparen();
    // The two procedures list the same three operands in different orders. From here on a is the
    // unpacked array, i its first index and z the packed array.
    Expr *a = pack ? x[0] : x[1], *i = pack ? x[1] : x[2], *z = pack ? x[2] : x[0];
    Type *ta = a->val.type, *tz = z->val.type;
    if (!ta || !tz || ta->kind != TK_ARRAY || (tz->kind != TK_ARRAY && tz->kind != TK_SMALLARRAY)) {
        warning("Bad argument types for PACK/UNPACK [325]");
        if (pack)
            return makestmt_call(makeexpr_bicall_3("pack", tp_void, a, i, z));
        return makestmt_call(makeexpr_bicall_3("unpack", tp_void, z, a, i));
    }
    // When neither side is packed into bits the layouts match, and one memcpy of the size of z
    // does the work, starting at element i of a.
    if (!ispacked(ta) && !ispacked(tz) && tz->kind == TK_ARRAY) {
        Expr *elem = makeexpr_addr(p_index(a, i));
        Expr *size = makeexpr_sizeof(copyexpr(z), 0);
        Expr *zaddr = makeexpr_addr(z);
        if (pack)
            return makestmt_call(makeexpr_bicall_3("memcpy", tp_anyptr, zaddr, elem, size));
        return makestmt_call(makeexpr_bicall_3("memcpy", tp_anyptr, elem, zaddr, size));
    }
    Expr *lo, *hi;
    ord_range_expr(tz->indextype, &lo, &hi);
    Meaning *k = makestmttempvar(tp_int, name_TEMP);
    Expr *zk = p_index(copyexpr(z), makeexpr_var(k));
    // k runs over the index range of z, and i - lo shifts it to the part of a. With z indexed 1 ..
    // 4 and i = 3, k = 1 meets a[3] and k = 4 meets a[6].
    Expr *aidx = makeexpr_plus(makeexpr_var(k), makeexpr_minus(i, copyexpr(lo)));
    Expr *ak = p_index(a, aidx);
    Stmt *body = pack ? makestmt_assign(zk, ak) : makestmt_assign(ak, zk);
    Stmt *loop = makestmt(SK_FOR);
    loop->expr1 = makeexpr_assign(makeexpr_var(k), copyexpr(lo));
    loop->expr2 = makeexpr_rel(EK_LE, makeexpr_var(k), copyexpr(hi));
    loop->expr3 = makeexpr_assign(makeexpr_var(k), makeexpr_plus(makeexpr_var(k),
                                                                 makeexpr_long(1)));
    loop->sub1 = body;
    // The loop body was built from a copy of z, so the original is released here. a and i have
    // gone into the body.
    freeexpr(z);
    return loop;
}

static Stmt *proc_pack(Meaning *, Stmt *) { return packunpack(true); }
static Stmt *proc_unpack(Meaning *, Stmt *) { return packunpack(false); }

// ---------------------------------------------------------------------------
// Other procedures
// ---------------------------------------------------------------------------

static Stmt *proc_argv(Meaning *, Stmt *) {
    Expr *n, *s;
    if (!p_twoargs(&n, &s, nullptr))
        return nullptr;
    // The size is that of the string variable itself, so it is taken from a copy before
    // makeexpr_addrstr turns s into an address.
    Expr *size = makeexpr_sizeof(copyexpr(s), 0);
    return makestmt_call(makeexpr_bicall_3("P_sun_argv", tp_void, makeexpr_addrstr(s),
                                           makeexpr_longcast(size, 0), makeexpr_longcast(n, 0)));
}

static Stmt *proc_assert(Meaning *, Stmt *) {
    return makestmt_call(makeexpr_bicall_1("assert", tp_void, p_parexpr(tp_boolean)));
}

static Stmt *datetime(const char *name) {
    Expr *s = p_parexpr(nullptr);
    return makestmt_call(makeexpr_bicall_1(name, tp_void, makeexpr_addrstr(s)));
}

static Stmt *proc_date(Meaning *, Stmt *) { return datetime("VAXdate"); }
static Stmt *proc_time(Meaning *, Stmt *) { return datetime("VAXtime"); }

static Stmt *proc_randomize(Meaning *, Stmt *) {
    // A seed in parentheses is skipped without being translated. With no configured routine there
    // is nothing to generate, and a null statement is returned.
    if (curtok == TOK_LPAREN)
        skipparens();
    if (!*randomizename)
        return nullptr;
    return makestmt_call(makeexpr_bicall_0(randomizename, tp_void));
}

static Stmt *proc_gotoxy(Expr *call) {
    Expr *x = arg(call, 0), *y = arg(call, 1);
    freeexpr(call);
    return makestmt_call(makeexpr_bicall_2("gotoxy", tp_void, makeexpr_arglong(x, 1),
                                           makeexpr_arglong(y, 1)));
}

// callargs = "(" procvar {"," arg} ")": the call through a procedure
// variable, or null with `msg` when the first argument is not one.
static Expr *p_procvarcall(const char *msg, Type *deflt) {
    if (!skipopenparen())
        return nullptr;
    Expr *pv = p_expr(nullptr);
    Type *tp = pv->val.type;
    // After the warning the remaining arguments are skipped up to the closing parenthesis, so that
    // parsing can resume behind the call.
    if (!isprocptrtype(tp)) {
        warning(msg);
        skiptotoken(TOK_RPAREN);
        skipcloseparen();
        freeexpr(pv);
        return nullptr;
    }
    // The call as a procedure variable's own call is made: its arguments
    // checked against the routine type, its static link passed.
    Expr *call = p_procptrcall(pv, 1);
    // A procedure type has no result type, so the caller's default fills the gap and the call can
    // be used as a statement or an expression.
    if (!call->val.type)
        call->val.type = deflt;
    skipcloseparen();
    return call;
}

static Stmt *proc_call(Meaning *, Stmt *) {
    Expr *call = p_procvarcall("CALL requires a procedure variable [208]", tp_void);
    return call ? makestmt_call(call) : nullptr;
}

static Expr *func_fcall(Meaning *) {
    Expr *call = p_procvarcall("FCALL requires a function variable [209]", tp_integer);
    return call ? call : makeexpr_long(0);
}

static Stmt *proc_mark(Expr *call) { return nullstandardproc(call); }
static Expr *func_linepos(Expr *call) { return nullstandardfunc(call); }

// ---------------------------------------------------------------------------
// Special variables: MEM, MEMW, MEML, PORT, PORTW
// ---------------------------------------------------------------------------

static Expr *memref(Meaning *mp, const char *name, Type *type, bool isport) {
    // Without a bracket the name stands alone, as when the whole array is passed on.
    if (curtok != TOK_LBRACK)
        return makeexpr_name(name, type);
    gettok();
    Expr *a = p_expr(tp_integer);
    Expr *b = nullptr;
    // Memory can be addressed as segment:offset, ports by one number. A segment becomes the first
    // argument and the offset the second: MEM[a:b] gives MEM(a, b).
    if (!isport && curtok == TOK_COLON) {
        gettok();
        b = p_expr(tp_integer);
    }
    if (!wneedtok(TOK_RBRACK))
        skippasttoken(TOK_RBRACK);
    if (strcmp(name, "MEM") && strcmp(name, "PORT"))
        note(isport ? "Reference to PORT [191]" : "Reference to MEM [191]");
    (void)mp;
    Expr *call = makeexpr_bicall_1(name, type, makeexpr_arglong(a, 1));
    if (b)
        insertarg(&call, 1, makeexpr_arglong(b, 1));
    return call;
}

static Expr *var_mem(Meaning *mp) { return memref(mp, "MEM", tp_ubyte, false); }
static Expr *var_memw(Meaning *mp) { return memref(mp, "MEMW", tp_ushort, false); }
static Expr *var_meml(Meaning *mp) { return memref(mp, "MEML", tp_integer, false); }
static Expr *var_port(Meaning *mp) { return memref(mp, "PORT", tp_ubyte, true); }
static Expr *var_portw(Meaning *mp) { return memref(mp, "PORTW", tp_ushort, true); }

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

struct SpecFunc {
    const char *name;
    // Called when the name has been read and the current token is the one after it. The handler
    // parses the arguments itself, parentheses included, which allows type names and optional
    // parts.
    Expr *(*handler)(Meaning *);
};
// The statement counterpart of SpecFunc: the handler again reads its own arguments. It may return
// null when there is nothing to generate.
struct SpecProc {
    const char *name;
    Stmt *(*handler)(Meaning *, Stmt *);
};
// The handler gets a call whose arguments are parsed and converted to the declared parameters, and
// must take the call over. A string function finds its result buffer as argument 0.
struct StdFunc {
    const char *name;
    Expr *(*handler)(Expr *);
};
// As StdFunc, for procedures: the parsed call is taken over and a statement comes back.
struct StdProc {
    const char *name;
    Stmt *(*handler)(Expr *);
};

// Functions that parse their own arguments; several spellings can share one handler. DEC is here
// the VAX function that formats a number and VAL the Modula-2 conversion; the Turbo procedures
// with these names stand in specprocs with the suffix _TURBO.
static const SpecFunc specfuncs[] = {
    {"ABS", func_abs}, {"ADDR", func_addr}, {"ADR", func_addr}, {"REF", func_addr},
    {"BADDRESS", func_iaddress}, {"IADDRESS", func_iaddress}, {"WADDRESS", func_iaddress},
    {"ADDTOPOINTER", func_addtopointer}, {"ASL", func_lsl}, {"LSL", func_lsl},
    {"ASR", func_asr}, {"LSR", func_lsr}, {"BSR", func_lsr}, {"BSL", func_lsl},
    {"BAND", func_uand}, {"LAND", func_uand}, {"UAND", func_uand},
    {"BOR", func_uor}, {"LOR", func_uor}, {"UOR", func_uor},
    {"BXOR", func_uxor}, {"UXOR", func_uxor},
    {"BNOT", func_unot}, {"LNOT", func_unot}, {"UNOT", func_unot}, {"BTST", func_btst},
    {"BIN", func_bin}, {"HEX", func_hex}, {"OCT", func_oct}, {"DEC", func_dec},
    {"UDEC", func_udec}, {"BITSIZE", func_bitsize}, {"BITSIZEOF", func_bitsize},
    {"BITNEXT", func_bitnext}, {"BLOCKREAD", func_blockread}, {"BLOCKWRITE", func_blockwrite},
    {"BYTEREAD", func_byteread}, {"BYTEWRITE", func_bytewrite},
    {"BYTE_OFFSET", func_byte_offset}, {"CARD", func_card}, {"CHR", func_chr}, {"CONCAT", func_concat},
    {"DBLE", func_float}, {"FLOAT", func_float}, {"QUAD", func_float}, {"SNGL", func_sngl},
    {"EOF", func_eof}, {"EOLN", func_eoln}, {"FILEPOS", func_filepos},
    {"FILESIZE", func_filesize}, {"MAXPOS", func_filesize}, {"POSITION", func_filepos},
    {"SEEKEOF", func_seekeof}, {"SEEKEOLN", func_seekeoln}, {"FCALL", func_fcall},
    {"HI", func_hi}, {"LO", func_lo}, {"HIWORD", func_hiword}, {"HIWRD", func_hiword},
    {"LOWORD", func_loword}, {"LOWRD", func_loword}, {"HIGH", func_high}, {"INT", func_int},
    {"LOOPHOLE", func_loophole}, {"VAL", func_val_modula}, {"LOWER", func_lower},
    {"UPPER", func_upper}, {"MAX", func_max}, {"MIN", func_min}, {"NEXT", func_sizeof},
    {"SIZE", func_sizeof}, {"SIZEOF", func_sizeof}, {"TSIZE", func_sizeof},
    {"ORD", func_ord}, {"ORD4", func_ord4}, {"PI", func_pi}, {"PRED", func_pred},
    {"SUCC", func_succ}, {"RANDOM", func_random}, {"SCAN", func_scan}, {"SQR", func_sqr},
    {"STATUSV", func_statusv}, {"UINT", func_uint}, {"XOR", func_xor},
};

// Functions whose arguments follow an ordinary parameter list. A handler relies on the number and
// order of those parameters, so a name added here needs a declaration that matches what its
// handler takes out.
static const StdFunc stdfuncs[] = {
    {"ARCTAN", func_arctan}, {"ARCTANH", func_arctanh}, {"COS", func_cos},
    {"COSH", func_cosh}, {"EXP", func_exp}, {"SIN", func_sin}, {"SINH", func_sinh},
    {"SQRT", func_sqrt}, {"TAN", func_tan}, {"TANH", func_tanh}, {"LN", func_ln},
    {"LOG", func_log}, {"LOG10", func_log}, {"EXP10", func_pwroften},
    {"PWROFTEN", func_pwroften}, {"EXPO", func_expo}, {"FRAC", func_frac},
    {"CAP", func_upcase}, {"UPCASE", func_upcase}, {"COPY", func_copy},
    {"INDEX", func_index}, {"STRPOS", func_strpos}, {"LASTPOS", func_linepos},
    {"LINEPOS", func_linepos}, {"LENGTH", func_strlen}, {"STRLEN", func_strlen},
    {"MAXAVAIL", func_maxavail}, {"MEMAVAIL", func_memavail}, {"ODD", func_odd},
    {"PAD", func_pad}, {"ARGC", func_argc}, {"PARAMCOUNT", func_paramcount}, {"PARAMSTR", func_paramstr},
    {"POS", func_pos}, {"PTR", func_ptr}, {"ROUND", func_round}, {"UROUND", func_uround},
    {"SCANEQ", func_scaneq}, {"SCANNE", func_scanne}, {"STR", func_str_hp},
    {"SUBSTR", func_str_hp}, {"STRLTRIM", func_strltrim}, {"STRRTRIM", func_strrtrim},
    {"STRMAX", func_strmax}, {"STRRPT", func_strrpt}, {"SWAP", func_swap},
    {"TRUNC", func_trunc}, {"UTRUNC", func_utrunc}, {"BINARY", func_binary},
    {"OCTAL", func_octal},
};

// Names ending in _TURBO are internal: they keep a second meaning for a name that another dialect
// uses differently. The entries in mixed case are the Modula-2 input and output procedures.
static const SpecProc specprocs[] = {
    {"APPEND", proc_append}, {"ASSIGN", proc_assign}, {"CONNECT", proc_assign},
    {"CLOSE", proc_close}, {"GET", proc_get}, {"PUT", proc_put}, {"RESET", proc_reset},
    {"REWRITE", proc_rewrite}, {"SEEK", proc_seek}, {"LOCATE", proc_seek},
    {"PAGE", proc_page}, {"FLUSH", proc_flush}, {"BREAK", proc_break},
    {"SETTEXTBUF", proc_settextbuf}, {"BLOCKREAD_TURBO", proc_blockread},
    {"BLOCKWRITE_TURBO", proc_blockwrite}, {"READDIR", proc_readdir},
    {"WRITEDIR", proc_writedir}, {"READ", proc_read}, {"READLN", proc_readln},
    {"READV", proc_readv}, {"STRREAD", proc_strread}, {"Read", proc_read},
    {"ReadCard", proc_read}, {"ReadInt", proc_read}, {"ReadReal", proc_read},
    {"ReadString", proc_read}, {"WRITE", proc_write}, {"WRITELN", proc_writeln},
    {"WRITEV", proc_writev}, {"STRWRITE", proc_strwrite}, {"STR_TURBO", proc_str_turbo},
    {"MESSAGE", proc_message}, {"OVERPRINT", proc_overprint}, {"PROMPT", proc_prompt},
    {"Write", proc_write}, {"WriteString", proc_write}, {"WriteLn", proc_writeln},
    {"WriteCard", proc_writecard}, {"WriteHex", proc_writehex}, {"WriteInt", proc_writeint},
    {"WriteOct", proc_writeoct}, {"WriteReal", proc_writereal}, {"ARGV", proc_argv},
    {"ASSERT", proc_assert}, {"BCLR", proc_bclr}, {"BSET", proc_bset}, {"CALL", proc_call},
    {"CYCLE", proc_cycle}, {"LEAVE", proc_leave}, {"DATE", proc_date}, {"TIME", proc_time},
    {"DEC_TURBO", proc_dec}, {"INC", proc_inc}, {"DISPOSE", proc_dispose},
    {"ESCAPE", proc_escape}, {"HALT", proc_escape}, {"EXCL", proc_excl}, {"INCL", proc_incl},
    {"EXIT", proc_exit}, {"FILLCHAR", proc_fillchar}, {"MOVE_FAST", proc_move_fast},
    {"MOVE_L_TO_R", proc_move_fast}, {"MOVE_R_TO_L", proc_move_fast}, {"NEW", proc_new},
    {"PACK", proc_pack}, {"UNPACK", proc_unpack}, {"RANDOMIZE", proc_randomize},
    {"SETSTRLEN", proc_setstrlen}, {"STRAPPEND", proc_strappend},
    {"STRDELETE", proc_strdelete}, {"STRINSERT", proc_strinsert}, {"STRMOVE", proc_strmove},
    {"VAL_TURBO", proc_val_turbo},
};

// Procedures with an ordinary parameter list. ALLOCATE and DEALLOCATE, the Modula-2 names, take
// pointer and size like GETMEM and FREEMEM and share their handlers.
static const StdProc stdprocs[] = {
    {"DELETE", proc_delete}, {"INSERT", proc_insert}, {"FREEMEM", proc_freemem},
    {"GETMEM", proc_getmem}, {"GOTOXY", proc_gotoxy}, {"MARK", proc_mark},
    {"RELEASE", proc_mark}, {"MOVE", proc_move}, {"MOVELEFT", proc_move},
    {"MOVERIGHT", proc_move}, {"ALLOCATE", proc_getmem}, {"DEALLOCATE", proc_freemem},
};

// These use SpecFunc as well, because a subscript in brackets follows the name and the handler
// must read it itself.
static const SpecFunc specvars[] = {
    {"MEM", var_mem}, {"MEMW", var_memw}, {"MEML", var_meml},
    {"PORT", var_port}, {"PORTW", var_portw},
};

void decl_builtins() {
    for (const SpecFunc &f : specfuncs)
        makespecialfunc(f.name, f.handler);
    // In Modula-2 ADDRESS is the name of a type, so the function is left out there.
    if (!modula2)
        makespecialfunc("ADDRESS", func_addr);
    for (const SpecProc &p : specprocs)
        makespecialproc(p.name, p.handler);
    // OPEN is left out for VAX Pascal and gets this handler in the other dialects.
    if (which_lang != LANG_VAX)
        makespecialproc("OPEN", proc_open);
    if (which_lang == LANG_TURBO) {
        // Turbo Pascal 7's names for INCL and EXCL, and LOW beside HIGH.
        makespecialproc("INCLUDE", proc_incl);
        makespecialproc("EXCLUDE", proc_excl);
        makespecialfunc("LOW", func_low);
        makespecialfunc("ASSIGNED", func_assigned);
        makespecialproc("ERASE", proc_erase);
        makespecialproc("RENAME", proc_rename);
    }
    for (const SpecFunc &v : specvars)
        makespecialvar(v.name, v.handler);
    for (const StdFunc &f : stdfuncs)
        makestandardfunc(f.name, f.handler);
    for (const StdProc &p : stdprocs)
        makestandardproc(p.name, p.handler);

    // These lookups must follow the registrations above, since they search by name and kind for
    // what was just declared. They keep both meanings of the names that differ between dialects,
    // so that the one that fits can be chosen later.
    mp_str_hp = findstandardmeaning(MK_FUNCTION, "STR");
    mp_str_turbo = findstandardmeaning(MK_SPECIAL, "STR_TURBO");
    mp_val_modula = findstandardmeaning(MK_SPECIAL, "VAL");
    mp_val_turbo = findstandardmeaning(MK_SPECIAL, "VAL_TURBO");
    mp_blockread_ucsd = findstandardmeaning(MK_SPECIAL, "BLOCKREAD");
    mp_blockread_turbo = findstandardmeaning(MK_SPECIAL, "BLOCKREAD_TURBO");
    mp_blockwrite_ucsd = findstandardmeaning(MK_SPECIAL, "BLOCKWRITE");
    mp_blockwrite_turbo = findstandardmeaning(MK_SPECIAL, "BLOCKWRITE_TURBO");
    mp_dec_dec = findstandardmeaning(MK_SPECIAL, "DEC");
    mp_dec_turbo = findstandardmeaning(MK_SPECIAL, "DEC_TURBO");
}

}  // namespace xlt
