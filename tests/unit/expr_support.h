// Test support for the expression builders: a standard context with
// variables and types made on demand, and a compact C-like rendering of
// trees (every operator node parenthesised) so that expectations read like
// the C they stand for.
#pragma once

#include <cstring>
#include <string>

#include "decl_support.h"

namespace xlt {

// Turns expression trees into C-like text and sets up the context in which tests build them. cform
// picks a rendering by node kind and recurses into the arguments, handing comma lists to cargs,
// operators to cbinary and constants to cliteral. It is declared ahead because cargs and cbinary
// call it back. ExprWorld fills in the runtime names while its base context is being made, then
// lets a test declare variables, fields and types and refer to them by name.
inline std::string cform(const Expr *e);

// Starting at `from` lets a caller leave out leading arguments. When none remain, the result is an
// empty string.
inline std::string cargs(const Expr *e, int from) {
    std::string s;
    for (int i = from; i < e->nargs; i++)
        s += (i > from ? ", " : "") + cform(e->args[i]);
    return s;
}

// Operator nodes may have more than two arguments, and these stay in one pair of parentheses. A
// sum of x, a negated y and the integer -3 reads "(x - y - 3)". The first operand keeps its own
// sign, so -3 followed by x reads "(-3 + x)".
inline std::string cbinary(const Expr *e, const char *op) {
    std::string s = "(";
    for (int i = 0; i < e->nargs; i++) {
        const Expr *a = e->args[i];
        // The type is compared by pointer, so a negative constant of another type, or one held in
        // an EK_LONGCONST node, is still written after a plus sign.
        bool neglit = a->kind == EK_CONST && a->val.type == tp_integer && a->val.i < 0;
        if (i && e->kind == EK_PLUS && a->kind == EK_NEG)
            s += " - " + cform(a->args[0]);
        else if (i && e->kind == EK_PLUS && neglit)
            s += " - " + std::to_string(-a->val.i);
        else
            s += (i ? std::string(" ") + op + " " : "") + cform(a);
    }
    return s + ")";
}

inline std::string cliteral(const Expr *e) {
    Type *tp = e->val.type;
    // The length comes from val.i, so embedded NULs are kept. The characters are copied without
    // escaping.
    if (tp && tp->kind == TK_STRING)
        return "\"" + std::string(e->val.s, e->val.i) + "\"";
    // Code 0 is spelled out, since a raw NUL inside the result would be invisible in a failure
    // message.
    if (tp && tp->kind == TK_CHAR)
        return e->val.i ? "'" + std::string(1, static_cast<char>(e->val.i)) + "'" : "'\\0'";
    if (tp && tp->kind == TK_POINTER)
        return "NULL";
    // A real constant is held as its source text, so no digits are lost or rounded here.
    if (tp && tp->kind == TK_REAL)
        return e->val.s;
    // What is left prints as a number, including a constant without a type, so an enumeration
    // value shows its ordinal and not its name.
    return std::to_string(e->val.i);
}

inline std::string cform(const Expr *e) {
    // A missing argument becomes visible text, so a wrongly built tree fails a comparison instead
    // of crashing the test.
    if (!e)
        return "<null>";
    Meaning *mp = val_meaning(e->val);
    switch (e->kind) {
    case EK_CONST: case EK_LONGCONST: return cliteral(e);
    case EK_VAR: return mp && mp->name ? mp->name : "?";
    case EK_NAME: return e->val.s;
    case EK_TYPENAME: return "<" + typecode(e->val.type) + ">";
    case EK_BICALL: return std::string(e->val.s) + "(" + cargs(e, 0) + ")";
    case EK_FUNCTION: return std::string(mp->name) + "(" + cargs(e, 0) + ")";
    case EK_ASSIGN: return "(" + cform(e->args[0]) + " = " + cform(e->args[1]) + ")";
    case EK_COMMA: return "(" + cargs(e, 0) + ")";
    case EK_INDEX: return cform(e->args[0]) + "[" + cform(e->args[1]) + "]";
    // Prefix operators add no parentheses of their own. A binary operand brings its own, as in
    // "*(p + 1)".
    case EK_HAT: return "*" + cform(e->args[0]);
    case EK_ADDR: return "&" + cform(e->args[0]);
    case EK_NEG: return "-" + cform(e->args[0]);
    case EK_NOT: return "!" + cform(e->args[0]);
    case EK_BNOT: return "~" + cform(e->args[0]);
    case EK_DOT:
        // A field known by its Meaning prints the symbol's spelling, not mp->name. Without a
        // Meaning, the node's text is used.
        return cform(e->args[0]) + "." + (mp ? mp->sym->name : e->val.s);
    case EK_CAST: case EK_ACTCAST:
        return "(" + typecode(e->val.type) + ")" + cform(e->args[0]);
    case EK_LITCAST: return "(" + cform(e->args[0]) + ")" + cform(e->args[1]);
    case EK_SIZEOF: return "sizeof(" + cform(e->args[0]) + ")";
    case EK_CHECKNIL: return "checknil(" + cargs(e, 0) + ")";
    case EK_PLUS: return cbinary(e, "+");
    case EK_TIMES: return cbinary(e, "*");
    // Both division kinds print alike, so an expectation cannot tell them apart.
    case EK_DIV: case EK_DIVIDE: return cbinary(e, "/");
    case EK_MOD: return cbinary(e, "%");
    case EK_LSH: return cbinary(e, "<<");
    case EK_RSH: return cbinary(e, ">>");
    case EK_BAND: return cbinary(e, "&");
    case EK_BOR: return cbinary(e, "|");
    case EK_EQ: return cbinary(e, "==");
    case EK_LT: return cbinary(e, "<");
    case EK_OR: return cbinary(e, "||");
    case EK_AND: return cbinary(e, "&&");
    default: return std::string(exprkindname(e->kind)) + "(" + cargs(e, 0) + ")";
    }
}

// The runtime names the builders use, as the system configuration gives them.
inline void runtimenames() {
    const struct { char *opt; const char *text; } names[] = {
        {name_TEMP, "TEMP%s"}, {name_PTR, "PTR%s"}, {name_STRING, "STR%s"},
        {setcopyname, "P_setcopy"}, {getbitsname, "*P_getbits_%s"},
        {clrbitsname, "*P_clrbits_%s"}, {putbitsname, "*P_putbits_%s"},
        {getfbufname, "P_getfbuf"}, {chargetfbufname, "P_chargetfbuf"},
        {arraygetfbufname, "P_arraygetfbuf"}, {putfbufname, "P_putfbuf"},
        {charputfbufname, "P_charputfbuf"}, {arrayputfbufname, "P_arrayputfbuf"},
        {strsubname, "P_strsub"}, {name_STRMAX, "%s_MAX"},
    };
    for (const auto &n : names)
        copystr(n.opt, OPTSTRSIZE, n.text);
}

// A standard context where the tests declare what they need.
class ExprWorld : public StdContext {
  public:
    explicit ExprWorld(const std::function<void()> &configure = {})
        : StdContext([&] {
              // The defaults go in first so that `configure` can override them.
              runtimenames();
              if (configure)
                  configure();
          }) {
        tempvars = nullptr;
        stmttempvars = nullptr;
        recordsideeffects();
    }
    ~ExprWorld() {
        // The temporaries' Meanings go with the context; the lists must not
        // outlive them.
        while (TempVarList *t = tempvars) {
            // The head moves on before the node is freed, so the global list ends up null.
            tempvars = t->next;
            free(t);
        }
        while (TempVarList *t = stmttempvars) {
            stmttempvars = t->next;
            free(t);
        }
    }
    Meaning *var(const char *name, Type *tp, MeaningKind kind = MK_VAR) {
        Meaning *mp = addmeaning(findsymbol(name), kind);
        // The name given by addmeaning is replaced with the exact spelling passed in, which is
        // what cform prints.
        free(mp->name);
        mp->name = stralloc(name);
        mp->type = tp;
        return mp;
    }
    // The name must have been declared before, for instance with var().
    Expr *v(const char *name) { return makeexpr_var(lookup(name)); }
    Type *subrange(Type *host, long lo, long hi) {
        return makesubrangetype(host, makeexpr_long(lo), makeexpr_long(hi));
    }
    Type *array(Type *index, Type *elem) {
        Type *tp = maketype(TK_ARRAY);
        tp->indextype = index;
        tp->basetype = elem;
        return tp;
    }
    Type *record(const char *const *fields, Type *const *types, int n) {
        Type *tp = maketype(TK_RECORD);
        // `last` points to the link that the next field goes into. It is passed by address so that
        // addfield can advance it and keep the fields in order.
        Meaning **last = &tp->members;
        for (int i = 0; i < n; i++) {
            Meaning *f = addfield(findsymbol(fields[i]), &last, tp, nullptr);
            f->type = types[i];
            f->val.type = types[i];
        }
        return tp;
    }
    // Compares the symbol's name exactly, case included, and gives null when the record has no
    // such field.
    Meaning *field(Type *rec, const char *name) {
        for (Meaning *f = rec->members; f; f = f->cnext)
            if (!strcmp(f->sym->name, name))
                return f;
        return nullptr;
    }
};

}  // namespace xlt
