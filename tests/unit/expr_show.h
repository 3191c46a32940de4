// Test support: an expression tree as compact C-like text, so that case
// tables can state the simplified form in one readable string.  Every
// operator node is parenthesised when it is an operand; literals print
// their value (characters quoted, long literals with L); casts print the
// target's type code, representation casts in brackets.
#pragma once

#include <string>

#include "decl_support.h"

namespace xlt {

// Turns an expression tree into text by recursion: show picks the layout for a node's kind and
// calls showop for operands, which calls show again and adds parentheses where needed. This
// declaration comes first because the helpers and show call each other. Literals go through
// showliteral, argument lists through showargs, and binary operators through a table indexed by
// kind. Kinds with no layout here fall back to dump. The tree is only read, never changed or
// freed.
inline std::string show(const Expr *e);

// Leaves and self-delimiting forms such as calls, indexing and casts stay bare. I + J as an
// operand of a product gives "(I + J) * 2".
inline std::string showop(const Expr *e) {
    std::string s = show(e);
    if (e && e->nargs > 0 && e->kind != EK_FUNCTION && e->kind != EK_BICALL &&
        e->kind != EK_INDEX && e->kind != EK_DOT && e->kind != EK_CONST &&
        e->kind != EK_LONGCONST && e->kind != EK_SIZEOF && e->kind != EK_CAST &&
        e->kind != EK_ACTCAST)
        return "(" + s + ")";
    return s;
}

inline std::string showargs(const Expr *e, int from) {
    std::string s;
    for (int i = from; i < e->nargs; i++)
        s += (i > from ? ", " : "") + show(e->args[i]);
    return s;
}

inline std::string showliteral(const Expr *e) {
    const Value &v = e->val;
    std::string suffix = e->kind == EK_LONGCONST ? "L" : "";
    // A literal's attached format follows in braces: 5 with "%ld" gives "5{%ld}". Strings,
    // booleans and nil leave the suffix out.
    if (e->nargs == 1 && e->args[0]->kind == EK_NAME)
        suffix += "{" + std::string(e->args[0]->val.s) + "}";
    if (!v.type)
        return "?";
    switch (v.type->kind) {
    case TK_CHAR:
        // Printable ASCII runs from 32 to 126; other codes are written as numbers, so 10 gives
        // "chr(10)".
        if (v.i >= 32 && v.i < 127)
            return std::string("'") + static_cast<char>(v.i) + "'" + suffix;
        return "chr(" + std::to_string(v.i) + ")" + suffix;
    case TK_REAL:
        return std::string(v.s ? v.s : "?") + suffix;
    case TK_STRING:
        // The stored length is used, so bytes after a NUL are kept; a null text counts as length
        // 0.
        return "\"" + std::string(v.s ? v.s : "", v.s ? v.i : 0) + "\"";
    case TK_BOOLEAN:
        return v.i ? "true" : "false";
    case TK_POINTER:
        return "nil";
    default:
        return std::to_string(v.i) + suffix;
    }
}

inline std::string show(const Expr *e) {
    if (!e)
        return "<null>";
    // Positions must follow the order of ExprKind up to EK_RSH. An empty entry marks a kind
    // without an infix form.
    static const char *const ops[] = {" == ", " != ", " < ", " > ", " <= ", " >= ", " + ", "",
                                      " * ", " / ", " div ", " mod ", " || ", " && ", "",
                                      " & ", " | ", " ^ ", "", " << ", " >> "};
    switch (e->kind) {
    case EK_CONST: case EK_LONGCONST:
        return showliteral(e);
    case EK_VAR: case EK_FUNCTION: {
        Meaning *mp = val_meaning(e->val);
        std::string name = mp && mp->sym ? mp->sym->name : "?";
        return e->kind == EK_VAR ? name : name + "(" + showargs(e, 0) + ")";
    }
    case EK_NAME:
        return e->val.s;
    case EK_BICALL:
        return std::string(e->val.s) + "(" + showargs(e, 0) + ")";
    case EK_NEG: return "-" + showop(e->args[0]);
    case EK_NOT: return "!" + showop(e->args[0]);
    case EK_BNOT: return "~" + showop(e->args[0]);
    case EK_HAT: return "*" + showop(e->args[0]);
    case EK_ADDR: return "&" + showop(e->args[0]);
    case EK_CAST: return "(" + typecode(e->val.type) + ")" + showop(e->args[0]);
    case EK_ACTCAST: return "[" + typecode(e->val.type) + "]" + showop(e->args[0]);
    case EK_SIZEOF: return "sizeof(" + show(e->args[0]) + ")";
    case EK_INDEX: return showop(e->args[0]) + "[" + show(e->args[1]) + "]";
    case EK_DOT:
        // A nonzero val.i holds the field's Meaning; otherwise the field's name is in val.s.
        return showop(e->args[0]) + "." +
               (e->val.i ? val_meaning(e->val)->sym->name : std::string(e->val.s));
    case EK_COND:
        return showop(e->args[0]) + " ? " + showop(e->args[1]) + " : " + showop(e->args[2]);
    case EK_COMMA: return showargs(e, 0);
    case EK_ASSIGN: return showop(e->args[0]) + " = " + showop(e->args[1]);
    default:
        break;
    }
    // The range test must come first, since it keeps larger kinds from indexing past the table.
    if (e->kind <= EK_RSH && *ops[e->kind]) {
        std::string s = showop(e->args[0]);
        // Handles any number of operands, so a three-term sum prints as "I + J + 4".
        for (int i = 1; i < e->nargs; i++)
            s += ops[e->kind] + showop(e->args[i]);
        return s;
    }
    return dump(e);
}

}  // namespace xlt
