// Stand-ins for functions of modules built later (see standins.h).  Each
// body is the least that keeps the scanner whole until the real function
// exists; none of them is the finished behaviour.

#include <cstring>

#include "lex/lex.h"
#include "lex/standins.h"
#include "stuff/stuff.h"

namespace xlt {

// A constant of the $IF$ stand-in: a Boolean, an integer, or unknown.
struct IfValue {
    enum { UNKNOWN, BOOL, INT } kind;
    long v;
};

static IfValue ifexpr();

// factor = NOT factor | "(" expr ")" | TRUE | FALSE | integer | name
static IfValue iffactor() {
    IfValue r{IfValue::UNKNOWN, 0};
    if (curtok == TOK_NOT) {
        gettok();
        r = iffactor();
        if (r.kind == IfValue::BOOL)
            r.v = !r.v;
        return r;
    }
    if (curtok == TOK_LPAREN) {
        gettok();
        r = ifexpr();
        if (curtok == TOK_RPAREN)
            gettok();
        return r;
    }
    if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "TRUE"))
        r = {IfValue::BOOL, 1};
    else if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "FALSE"))
        r = {IfValue::BOOL, 0};
    else if (curtok == TOK_INTLIT || curtok == TOK_HEXLIT || curtok == TOK_OCTLIT)
        r = {IfValue::INT, curtokint};
    if (curtok != TOK_DOLLAR && curtok != TOK_COMMA && curtok != TOK_EOF)
        gettok();
    return r;
}

static IfValue ifbinary(IfValue a, int op, IfValue b) {
    if (a.kind == IfValue::UNKNOWN || a.kind != b.kind)
        return {IfValue::UNKNOWN, 0};
    switch (op) {
    case TOK_AND: return {IfValue::BOOL, a.v && b.v};
    case TOK_OR: return {IfValue::BOOL, a.v || b.v};
    case TOK_EQ: return {IfValue::BOOL, a.v == b.v};
    case TOK_NE: return {IfValue::BOOL, a.v != b.v};
    case TOK_LT: return {IfValue::BOOL, a.v < b.v};
    case TOK_GT: return {IfValue::BOOL, a.v > b.v};
    case TOK_LE: return {IfValue::BOOL, a.v <= b.v};
    case TOK_GE: return {IfValue::BOOL, a.v >= b.v};
    default: return {IfValue::UNKNOWN, 0};
    }
}

// expr = term { (AND | OR | relop) term }, left to right: enough for the
// literal conditions this stand-in serves.
static IfValue ifexpr() {
    IfValue a = iffactor();
    for (;;) {
        int op = curtok;
        if (op != TOK_AND && op != TOK_OR && op != TOK_EQ && op != TOK_NE && op != TOK_LT &&
            op != TOK_GT && op != TOK_LE && op != TOK_GE)
            return a;
        gettok();
        a = ifbinary(a, op, iffactor());
    }
}

// An expression the stand-in cannot evaluate is skipped quietly up to the
// closing "$" (it counts as not true); one it could read and that is followed by something else
// is left there, for the caller's syntax error.
int lex_ifexpr() {
    IfValue v = ifexpr();
    if (v.kind == IfValue::UNKNOWN)
        while (curtok != TOK_DOLLAR && curtok != TOK_EOF)
            gettok();
    return v.kind == IfValue::BOOL && v.v;
}

Expr *lex_macro_expr() {
    while (curtok != TOK_EOF)
        gettok();
    return nullptr;
}

}  // namespace xlt
