// Literal values: copying and freeing their texts, comparing them, their C
// spelling, the conversions that can be done at translation time, the
// constant tests, and the small functions on ordinal types.

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// The type kinds whose value text belongs to the Value.
static bool ownstext(const Type *tp) {
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_REAL: case TK_STRING: case TK_RECORD: case TK_ARRAY: case TK_SET:
        return true;
    default:
        return false;
    }
}

// Texts of strings and big sets are counted bytes; the others are C strings.
static bool countedtext(const Type *tp) {
    return tp->kind == TK_STRING || tp->kind == TK_SET;
}

// The value comes in by copy, so only its text pointer is replaced: the result owns a new text
// that its holder releases with free_value. Kinds that own no text are handed back with the same
// pointer.
Value copyvalue(Value v) {
    if (!ownstext(v.type) || !v.s)
        return v;
    if (countedtext(v.type)) {
        // v.i is the byte count, so memcpy keeps zero bytes inside the text; the extra byte ends
        // it for code that reads a C string. A three-byte string takes four bytes here.
        char *s = static_cast<char *>(xmalloc(v.i + 1));
        memcpy(s, v.s, v.i);
        s[v.i] = 0;
        v.s = s;
    } else {
        v.s = stralloc(v.s);
    }
    return v;
}

void free_value(Value *v) {
    if (!v || !ownstext(v->type))
        return;
    free(v->s);
    // Clearing the pointer makes a second call on the same Value harmless. Other holders of the
    // old pointer are not told, so copies that must outlive this need copyvalue.
    v->s = nullptr;
}

// Types are compared by address, so a subrange value never equals one of its base type, even with
// the same number. Two values without a type count as the same.
int valuesame(Value a, Value b) {
    if (a.type != b.type)
        return 0;
    if (!a.type)
        return 1;
    switch (a.type->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_ENUM: case TK_SMALLSET:
    case TK_SMALLARRAY:
        return a.i == b.i;
    case TK_STRING: case TK_SET:
        // Equal lengths are tested first because they bound the memcmp. Two empty texts are equal
        // even when one pointer is null; a null text with a length is not equal to another text.
        return a.i == b.i && (a.i == 0 || (a.s && b.s && !memcmp(a.s, b.s, a.i)));
    case TK_REAL: case TK_RECORD: case TK_ARRAY:
        // These are compared as spelled, so the reals 1.0 and 1.00 are different here. The pointer
        // test also covers two null texts.
        return a.s == b.s || (a.s && b.s && !strcmp(a.s, b.s));
    case TK_NONE: case TK_VOID: case TK_SUBR: case TK_POINTER: case TK_FILE: case TK_FUNCTION:
    case TK_PROCPTR: case TK_CPROCPTR: case TK_SPECIAL: case TK_BIGFILE:
        return 1;
    }
    return 1;
}

// C has no negative literals: the negation of 2147483648 is a long (or a
// long long), not an int, so the most negative value of a type is written
// as the sum that keeps it in that type.
static const char *minimumtext(long i, int islong) {
    if (i == INT32_MIN && !islong)
        return "(-2147483647 - 1)";
    if (i == INT32_MIN && sizeof_long <= 32)
        return "(-2147483647L - 1)";
    if (i == LONG_MIN && islong)
        return sizeof_long < 64 ? "(-9223372036854775807LL - 1)" : "(-9223372036854775807L - 1)";
    return nullptr;
}

static char *numbertext(const char *format, long i, int islong) {
    const char *fmt = format ? format : "%ld";
    if (!strcmp(fmt, "%ld"))
        if (const char *min = minimumtext(i, islong))
            return format_s("%s", min);
    // The suffix is joined to the format, not to the number: "%ld" becomes "%ldL". With a 32-bit
    // target long, 5000000000 needs "%ldLL" and comes out as 5000000000LL.
    if (islong)   // a long long beyond 32 bits where long has 32
        fmt = format_s(sizeof_long < 64 && (i < INT32_MIN || i > INT32_MAX) ? "%sLL" : "%sL", fmt);
    return format_gen(fmt, i, 0, static_cast<double>(i), nullptr, nullptr, nullptr);
}

// An integer written with a character-literal format such as "'%lc'".
static char *charformattext(const char *format, long i, int islong) {
    if (!islong && i >= 32 && i <= 126)
        return numbertext(format, i, 0);
    // A negative value is written as a negated literal: -65 with the format '%lc' gives -'A'.
    // Values outside both ranges, such as 10, lose the character format and are written in
    // decimal.
    if (!islong && i >= -126 && i <= -32)
        return format_s("-%s", numbertext(format, -i, 0));
    return numbertext(nullptr, i, islong);
}

static char *enumname(const Type *tp, long i) {
    for (Meaning *mp = tp->members; mp; mp = mp->chain)
        if (mp->val.i == i && mp->name)
            return format_s("%s", mp->name);
    intwarning("value_name", "bad enum value [152]");
    return numbertext(nullptr, i, 0);
}

// A subrange is spelled as its base type. A kind without a C spelling draws a warning and yields a
// placeholder text, so callers get a string in that case too.
char *value_name(Value v, const char *format, int islong) {
    Type *tp = v.type;
    if (tp && tp->kind == TK_SUBR && tp->basetype)
        tp = tp->basetype;
    switch (tp ? tp->kind : TK_NONE) {
    case TK_INTEGER: case TK_SMALLSET: case TK_SMALLARRAY:
        if (format && format[0] == '\'')
            return charformattext(format, v.i, islong);
        return numbertext(format, v.i, islong);
    case TK_CHAR:
        if (islong)
            return numbertext(nullptr, v.i, 1);
        if (v.i >= 128 && highcharints)
            return numbertext(nullptr, v.i, 0);
        return makeCchar(static_cast<int>(v.i));
    case TK_BOOLEAN:
        if (format)
            return numbertext(format, v.i, 0);
        if (!islong && v.i == 1 && *name_TRUE && strcmp(name_TRUE, "1"))
            return format_s("%s", name_TRUE);
        if (!islong && v.i == 0 && *name_FALSE && strcmp(name_FALSE, "0"))
            return format_s("%s", name_FALSE);
        return numbertext(nullptr, v.i, islong);
    case TK_ENUM:
        return enumname(tp, v.i);
    case TK_POINTER:
        return format_s("%s", *name_NULL ? name_NULL : "NULL");
    case TK_REAL: case TK_RECORD: case TK_ARRAY:
        return format_s("%s", v.s ? v.s : "");
    case TK_STRING:
        return makeCstring(v.s ? v.s : "", v.s ? static_cast<int>(v.i) : 0);
    case TK_NONE: case TK_VOID: case TK_SUBR: case TK_SET: case TK_FILE: case TK_FUNCTION:
    case TK_PROCPTR: case TK_CPROCPTR: case TK_SPECIAL: case TK_BIGFILE:
        break;
    }
    intwarning("value_name", format_s("bad type for constant: %s [153]",
                                      typekindname(tp ? tp->kind : TK_NONE)));
    return format_s("%s", "<spam>");
}

// A null type in the result means that the conversion cannot be done here and must be left to the
// generated C. A text in the result is newly made and belongs to the caller.
Value value_cast(Value v, Type *type) {
    const Value none{nullptr, 0, nullptr};
    if (!type || !v.type)
        return none;
    if (type->kind == TK_SUBR && type->basetype)
        type = type->basetype;
    if (v.type == type)
        return copyvalue(v);
    if (type->kind == TK_CHAR && v.type->kind == TK_STRING) {
        if (v.i > 1)
            warning("Char constant with more than one character [154]");
        else if (v.i == 0)
            warning("Empty char constant [155]");
        // The byte is read as unsigned, so a character with code 233 gives 233 and not -23 where
        // the host's char is signed. An empty string gives 0.
        long c = v.i > 0 && v.s ? static_cast<unsigned char>(v.s[0]) : 0;
        return Value{tp_char, c, nullptr};
    }
    if (type->kind == TK_REAL && v.type->kind == TK_INTEGER)
        return Value{tp_real, 0, stralloc(format_gen("%d.0", v.i, 0, 0.0, nullptr, nullptr,
                                                     nullptr))};
    if (type->kind == TK_POINTER && v.type == tp_anyptr && castnull != 1)
        return Value{type, v.i, nullptr};
    return none;
}

// Gives 2 for a literal, 1 for a named constant and 0 for anything else. The value shares its text
// with the expression or constant, so callers must not free it. For a named constant without
// foldconsts the value's type stays null, so test it before use.
int isliteralconst(const Expr *ex, Value *v) {
    Value dummy;
    if (!v)
        v = &dummy;
    *v = Value{nullptr, 0, nullptr};
    if (!ex)
        return 0;
    if (ex->kind == EK_CONST || ex->kind == EK_LONGCONST) {
        *v = ex->val;
        return 2;
    }
    Meaning *mp = val_meaning(ex->val);
    if (ex->kind == EK_VAR && mp && mp->kind == MK_CONST) {
        if (foldconsts)
            *v = mp->val;
        return 1;
    }
    return 0;
}

// Looks through one cast before comparing. A nil pointer and an empty string both count as 0; a
// named constant matches when isliteralconst hands out its value, that is, under foldconsts.
int checkconst(const Expr *ex, long n) {
    if (ex && (ex->kind == EK_CAST || ex->kind == EK_ACTCAST) && ex->nargs == 1)
        ex = ex->args[0];
    Value v;
    if (!isliteralconst(ex, &v) || !v.type)
        return 0;
    switch (v.type->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_SUBR: case TK_ENUM: case TK_SMALLSET:
    case TK_SMALLARRAY:
        return v.i == n;
    case TK_REAL:
        return v.s && n >= -9 && n <= 9 && realint(v.s, static_cast<int>(n));
    case TK_POINTER: case TK_STRING:
        return n == 0 && v.i == 0;
    default:
        return 0;
    }
}

int deterministic_func(const Expr *call) {
    const char *name = nullptr;
    // A declared function keeps its name in its Meaning, a built-in call directly in val.s. Both
    // lead to the symbol whose flags are tested, and a name without a symbol is not deterministic.
    if (call->kind == EK_FUNCTION && val_meaning(call->val))
        name = val_meaning(call->val)->name;
    else if (call->kind == EK_BICALL)
        name = call->val.s;
    Symbol *sym = name ? findsymbol_opt(name) : nullptr;
    return sym && (sym->flags & DETERMINISTIC);
}

static int allargsconstant(const Expr *ex) {
    for (int i = 0; i < ex->nargs; i++)
        if (!isconstantexpr(ex->args[i]))
            return 0;
    return 1;
}

int isconstantexpr(const Expr *ex) {
    if (!ex)
        return 0;
    Meaning *mp = val_meaning(ex->val);
    switch (ex->kind) {
    case EK_CONST: case EK_LONGCONST: case EK_SIZEOF:
        return 1;
    case EK_VAR:
        return mp && mp->kind == MK_CONST;
    case EK_ADDR: {
        const Expr *var = ex->nargs == 1 ? ex->args[0] : nullptr;
        Meaning *vp = var && var->kind == EK_VAR ? val_meaning(var->val) : nullptr;
        // The address is constant for a variable outside any routine, which has static storage in
        // C. A routine's own variable gets its address at run time.
        return vp && (!vp->ctx || vp->ctx->kind == MK_MODULE);
    }
    case EK_FUNCTION: case EK_BICALL:
        return deterministic_func(ex) && allargsconstant(ex);
    case EK_COMMA:
        return ex->nargs > 0 && isconstantexpr(ex->args[ex->nargs - 1]);
    case EK_CAST: case EK_COND: case EK_ACTCAST:
        return allargsconstant(ex);
    default:
        // This leans on the order of the ExprKind values: a new kind placed at or before EK_RSH is
        // taken for an operator that is constant when its operands are.
        return ex->kind <= EK_RSH && allargsconstant(ex);
    }
}

int realzero(const char *text) {
    const char *p = text;
    if (*p == '-')
        p++;
    for (; my_isdigit(*p) || *p == '.'; p++)
        if (*p != '0' && *p != '.')
            return 0;
    return 1;
}

// An exponent that may follow the digits: only a zero exponent keeps the
// number's value (1E2 is not 1).
static bool zeroexponent(const char *p) {
    if (*p != 'e' && *p != 'E')
        return true;
    p++;
    if (*p == '+' || *p == '-')
        p++;
    for (; my_isdigit(*p); p++)
        if (*p != '0')
            return false;
    return true;
}

// Compares the spelling with one digit, hence the limit to -9 .. 9. For "-07.00e0" and -7 it
// passes the sign, the leading zero, the 7, the zeros after the point and the zero exponent.
int realint(const char *text, int n) {
    if (n < -9 || n > 9)
        return 0;
    // Zero goes its own way because the skipping of leading zeros below would swallow the digit to
    // be compared.
    if (n == 0)
        return realzero(text);
    const char *p = text;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+')
        p++;
    if (neg != (n < 0))
        return 0;
    while (*p == '0')
        p++;
    if (*p++ != '0' + (n < 0 ? -n : n))
        return 0;
    if (*p == '.')
        for (p++; *p == '0'; p++) {
        }
    // A digit left over means another number: the 0 of "10" or the 5 of "1.05" when n is 1.
    return !my_isdigit(*p) && zeroexponent(p);
}

Type *ord_type(Type *type) {
    if (!type) {
        warning("Expected a constant [127]");
        return tp_integer;
    }
    if (type->kind == TK_SUBR)
        return type->basetype;
    Value top;
    // A string whose maximum length is the literal 1 is treated as a character; a bound given by a
    // named constant does not qualify, since the result must be 2.
    if (type->kind == TK_STRING && type->indextype &&
        isliteralconst(type->indextype->smax, &top) == 2 && top.i == 1)
        return tp_char;
    return type;
}

long ord_value(Value v) {
    if (v.type) {
        switch (v.type->kind) {
        case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_ENUM: case TK_SUBR:
            return v.i;
        case TK_STRING:
            if (v.i == 1 && v.s)
                return static_cast<unsigned char>(v.s[0]);
            break;
        default:
            break;
        }
    }
    warning("Expected an ordinal type [156]");
    return 0;
}

// The bounds given for a type that has none.  They are shared like the
// bounds of a real type, so no caller ever frees what ord_range_expr gives.
static Expr *fallbackbound(int which) {
    static Expr *bounds[2];
    if (!bounds[which])
        bounds[which] = makeexpr(EK_CONST, 0);
    bounds[which]->val = Value{tp_integer, which, nullptr};
    return bounds[which];
}

// The bounds handed out belong to the type or to the shared fallback pair. Code that builds them
// into a new expression must use copyexpr first, as freeing or changing that expression would
// damage the type.
void ord_range_expr(Type *type, Expr **lo, Expr **hi) {
    if (!type) {
        warning("Expected a constant [127]");
        type = tp_integer;
    }
    if (type->kind == TK_STRING)
        type = tp_char;
    Expr *l, *h;
    switch (type->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_SUBR: case TK_ENUM:
        l = type->smin;
        h = type->smax;
        break;
    default:
        warning("Expected an ordinal type [156]");
        l = fallbackbound(0);
        h = fallbackbound(1);
        break;
    }
    if (lo)
        *lo = l;
    if (hi)
        *hi = h;
}

// A bound's value: literals, named constants and constant expressions of
// them (named constants always count here, as FOLDCONSTANTS does).
static bool boundvalue(Expr *ex, long *n) {
    Value v = eval_expr_consts(ex);
    if (!v.type)
        return false;
    *n = v.i;
    free_value(&v);
    return true;
}

// False means that a wanted bound is not known at translation time. *lo may already be set when
// the upper bound fails, so use neither result then. Either pointer may be null.
bool ord_range(Type *type, long *lo, long *hi) {
    Expr *l, *h;
    ord_range_expr(type, &l, &h);
    if (lo && !boundvalue(l, lo))
        return false;
    return !hi || boundvalue(h, hi);
}

}  // namespace xlt
