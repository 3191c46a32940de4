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

static bool source_open;   // a copy of source lines is open in the C output

void lex_start_source() {
    if (!source_open && outf) {
        fputs("\n#ifdef Pascal\n", outf);
        outf_lnum += 2;
        source_open = true;
    }
}

void lex_end_source() {
    if (source_open && outf) {
        fputs("#endif /*Pascal*/\n\n", outf);
        outf_lnum += 2;
        source_open = false;
    }
}

void lex_segment_line(const std::string &line) {
    if (!outf)
        return;
    lex_end_source();
    fprintf(outf, "\n%s\n\n", line.c_str());
    outf_lnum += 3;
}

std::string lex_cstring(const std::string &s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c >= ' ' && c < 127) {
            r += static_cast<char>(c);
        } else {
            r += format_d("\\%03o", c);
        }
    }
    return r + "\"";
}

}  // namespace xlt
