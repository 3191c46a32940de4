// The C expression parser for macro bodies: variable, constant, field and
// function macros and special sizeof texts are C text standing for Pascal
// names.  The text is read by the scanner in its C mode and built into an
// Expr tree with the same simplifying constructors as Pascal expressions;
// parameters of a function macro become EK_MACARG placeholders, which
// replacemacargs fills with a call's arguments.

#include <cstring>
#include <string>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

int pc_errorcount;

static Expr *pc_expr2_at(int level);

// A syntax problem: reported like any other, and counted so that the
// macro code can name the option whose text was malformed.
static void pc_report(const char *what) {
    pc_errorcount++;
    wexpected(what);
}

// The same, with the literal 0 standing in for what is missing.
static Expr *pc_expected(const char *what) {
    pc_report(what);
    return makeexpr_long(0);
}

static void pc_needtok(Token tok) {
    if (!wneedtok(tok))
        pc_errorcount++;
}

Type *nametotype(const char *name) {
    if (!strcicmp(name, "malloc") || (*mallocname && !strcicmp(name, mallocname)))
        return tp_anyptr;
    return tp_integer;
}

int istypespec() {
    if (curtok == TOK_CONST)
        return 1;
    if (curtok != TOK_IDENT)
        return 0;
    static const char *const words[] = {"volatile", "void",     "char",   "short",   "int",
                                        "long",     "float",    "double", "signed",  "unsigned",
                                        "struct",   "union",    "class",  "enum",    "typedef"};
    for (const char *w : words)
        if (curtokcase == w)
            return 1;
    return curtokmeaning && curtokmeaning->kind == MK_TYPE;
}

// The balancing ")" of the text from p exists on this line.
static bool closes(const char *p) {
    int depth = 0;
    for (; p < inbuf.data() + inbuf.size(); p++) {
        if (*p == '(')
            depth++;
        else if (*p == ')' && depth-- == 0)
            return true;
    }
    return false;
}

// type-name ")" ; a Pascal type by its name, any other type as its text
Expr *pc_parentype(const char *start) {
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE &&
        peeknextchar() == ')') {
        Expr *ex = makeexpr_type(curtokmeaning->type);
        gettok();
        pc_needtok(TOK_RPAREN);
        return ex;
    }
    const char *from = curtokcase == "typedef" ? inbufptr : start;
    if (!closes(from)) {
        pc_report("a ')'");
        while (curtok != TOK_EOF)
            gettok();
        return makeexpr_name("int", tp_integer);
    }
    std::string text = getparenstr(from);
    gettok();
    return makeexpr_name(text.c_str(), tp_integer);
}

// An operand that is dereferenced gets a pointer type when it has none.
static Expr *pointerized(Expr *ex) {
    if (!ex->val.type || ex->val.type->kind != TK_POINTER)
        ex->val.type = makepointertype(ex->val.type && ex->val.type->kind != TK_NONE
                                           ? ex->val.type
                                           : tp_integer);
    return ex;
}

// An integer literal: long with an "L" suffix, hexadecimal and octal ones
// keep their radix in a format.
static Expr *pc_number() {
    Expr *ex = makeexpr_long(curtokint);
    if (curtok == TOK_HEXLIT || curtok == TOK_OCTLIT)
        insertarg(&ex, 0, makeexpr_name(curtok == TOK_HEXLIT ? "%#lx" : "%#lo", tp_integer));
    bool islong = !curtokbuf.empty() && (curtokbuf.back() == 'L' || curtokbuf.back() == 'l');
    gettok();
    return islong ? makeexpr_longcast(ex, 1) : ex;
}

// A parameter of the function macro being defined: its 1-based position
// in funcmacroargs, 0 when it is not there (the record of a field macro).
static Expr *macroarg(Symbol *sym) {
    int n = 0, pos = 0;
    for (Strlist *sl = funcmacroargs; sl; sl = sl->next) {
        pos++;
        if (reinterpret_cast<Symbol *>(sl->value) == sym) {
            n = pos;
            break;
        }
    }
    Expr *ex = makeexpr(EK_MACARG, 0);
    ex->val.type = tp_integer;
    ex->val.i = n;
    return ex;
}

// sizeof "(" type-name ")" | sizeof "(" expr ")" | sizeof unary
static Expr *pc_sizeof() {
    gettok();
    if (curtok != TOK_LPAREN)
        return makeexpr_sizeof(pc_expr2(14), 1);
    const char *start = inbufptr;
    gettok();
    if (istypespec())
        return makeexpr_sizeof(pc_parentype(start), 1);
    Expr *ex = pc_expr();
    pc_needtok(TOK_RPAREN);
    return makeexpr_sizeof(ex, 1);
}

// primary = literal | identifier | "(" type-name ")" unary | "(" expr ")"
static Expr *pc_primary() {
    switch (curtok) {
    case TOK_STRLIT: {
        Expr *ex = makeexpr_lstring(curtokbuf.data(), static_cast<int>(curtokbuf.size()));
        gettok();
        return ex;
    }
    case TOK_CHARLIT: {
        Expr *ex = makeexpr_char(static_cast<int>(curtokint));
        gettok();
        return ex;
    }
    case TOK_REALLIT: {
        Expr *ex = makeexpr_real(curtokbuf.c_str());
        gettok();
        return ex;
    }
    case TOK_INTLIT: case TOK_HEXLIT: case TOK_OCTLIT:
        return pc_number();
    case TOK_LPAREN: {
        const char *start = inbufptr;
        gettok();
        if (istypespec()) {
            Expr *type = pc_parentype(start);
            return makeexpr_bin(EK_LITCAST, tp_integer, type, pc_expr2(14));
        }
        Expr *ex = pc_expr();
        pc_needtok(TOK_RPAREN);
        return ex;
    }
    case TOK_IDENT: {
        if (curtokcase == "sizeof")
            return pc_sizeof();
        Expr *ex = curtoksym && (curtoksym->flags & MACRODEF)
                       ? macroarg(curtoksym)
                       : makeexpr_name(curtokcase.c_str(), nametotype(curtokcase.c_str()));
        gettok();
        return ex;
    }
    default:
        return pc_expected("a C expression");
    }
}

// "(" [ expr { "," expr } ] ")" after a callee: a library call of a name,
// a call through any other expression.
static Expr *pc_call(Expr *callee) {
    Expr *call;
    if (callee->kind == EK_NAME) {
        call = makeexpr_bicall_0(callee->val.s, callee->val.type);
        freeexpr(callee);
    } else {
        call = makeexpr(EK_SPCALL, 1);
        call->val.type = tp_integer;
        call->args[0] = callee;
    }
    gettok();
    while (curtok != TOK_RPAREN && curtok != TOK_EOF) {
        insertarg(&call, call->nargs, pc_expr2(2));
        if (curtok == TOK_COMMA) {
            gettok();
        } else if (curtok != TOK_RPAREN) {
            pc_report("a comma");
            skiptotoken2(TOK_RPAREN, TOK_SEMI);
            break;
        }
    }
    pc_needtok(TOK_RPAREN);
    return call;
}

// "::" ( type-name | "(" type ")" ): the expression's type set.
static Expr *pc_typeset(Expr *ex) {
    gettok();
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        ex->val.type = curtokmeaning->type;
        gettok();
    } else if (curtok == TOK_LPAREN) {
        int saved = C_lex;
        C_lex = 0;
        gettok();
        Type *type = p_type(nullptr);
        C_lex = saved;
        if (type)
            ex->val.type = type;
        pc_needtok(TOK_RPAREN);
    } else {
        pc_report("a type name");
    }
    return ex;
}

// A field name after "." or "->".
static Expr *pc_field(Expr *rec) {
    gettok();
    if (curtok != TOK_IDENT) {
        pc_report("a field name");
        return rec;
    }
    Expr *ex = makeexpr_dotq(rec, curtokcase.c_str(), tp_integer);
    gettok();
    return ex;
}

// postfix = primary { "(" args ")" | "[" expr "]" | "." name | "->" name | "::" type }
static Expr *pc_postfix(Expr *ex) {
    for (;;) {
        switch (curtok) {
        case TOK_LPAREN:
            ex = pc_call(ex);
            break;
        case TOK_LBRACK: {
            gettok();
            Expr *i = pc_expr();
            if (!wneedtok(TOK_RBRACK)) {
                pc_errorcount++;
                skippasttoken(TOK_RBRACK);
            }
            ex = makeexpr_index(ex, i, nullptr);
            break;
        }
        case TOK_DOT:
            ex = pc_field(ex);
            break;
        case TOK_ARROW:
            ex = pc_field(makeexpr_hat(pointerized(ex), 0));
            break;
        case TOK_COLONCOLON:
            ex = pc_typeset(ex);
            break;
        default:
            return ex;
        }
    }
}

// x = x + n, for the prefix ++ and --.
static Expr *preincrement(Expr *ex, long n) {
    return makeexpr_assign(ex, makeexpr_plus(copyexpr(ex), makeexpr_long(n)));
}

// unary = ( "*" | "&" | "!" | "~" | "+" | "-" | "++" | "--" ) unary | postfix
Expr *pc_factor() {
    Token tok = curtok;
    switch (tok) {
    case TOK_STAR: case TOK_AMP: case TOK_BANG: case TOK_TILDE: case TOK_PLUS: case TOK_MINUS:
    case TOK_PLUSPLUS: case TOK_MINUSMINUS:
        break;
    default:
        return pc_postfix(pc_primary());
    }
    gettok();
    Expr *ex = pc_expr2(14);
    switch (tok) {
    case TOK_STAR: return makeexpr_hat(pointerized(ex), 0);
    case TOK_AMP: return makeexpr_addr(ex);
    case TOK_BANG: return makeexpr_not(ex);
    case TOK_TILDE: return makeexpr_un(EK_BNOT, tp_integer, ex);
    case TOK_MINUS: return makeexpr_neg(ex);
    case TOK_PLUSPLUS: return preincrement(ex, 1);
    case TOK_MINUSMINUS: return preincrement(ex, -1);
    default: return ex;
    }
}

// The binding level of the current token as a binary operator, 0 if it
// is none.
static int binarylevel(Token tok) {
    switch (tok) {
    case TOK_COMMA: return 1;
    case TOK_EQ: return 2;
    case TOK_QUESTION: return 3;
    case TOK_OROR: return 4;
    case TOK_ANDAND: return 5;
    case TOK_BAR: return 6;
    case TOK_CARET: return 7;
    case TOK_AMP: return 8;
    case TOK_EQEQ: case TOK_NOTEQ: return 9;
    case TOK_LT: case TOK_GT: case TOK_LE: case TOK_GE: return 10;
    case TOK_LSHIFT: case TOK_RSHIFT: return 11;
    case TOK_PLUS: case TOK_MINUS: return 12;
    case TOK_STAR: case TOK_SLASH: case TOK_PERCENT: return 13;
    case TOK_PLUSPLUS: case TOK_MINUSMINUS: return 15;
    default: return 0;
    }
}

// The operator `tok` applied to ex and the operand that follows it.
static Expr *pc_binary(Token tok, Expr *ex, int level) {
    if (tok == TOK_PLUSPLUS || tok == TOK_MINUSMINUS)
        return makeexpr_un(tok == TOK_PLUSPLUS ? EK_POSTINC : EK_POSTDEC, tp_integer, ex);
    if (tok == TOK_QUESTION) {
        Expr *mid = pc_expr();
        if (curtok != TOK_COLON)
            return makeexpr_cond(ex, mid, pc_expected("a ':'"));
        gettok();
        return makeexpr_cond(ex, mid, pc_expr2(3));
    }
    // Assignment groups to the right, the others to the left.
    Expr *right = pc_expr2(tok == TOK_EQ ? level : level + 1);
    switch (tok) {
    case TOK_COMMA: return makeexpr_comma(ex, right);
    case TOK_EQ: return makeexpr_assign(ex, right);
    case TOK_OROR: return makeexpr_or(ex, right);
    case TOK_ANDAND: return makeexpr_and(ex, right);
    case TOK_BAR: return makeexpr_bin(EK_BOR, tp_integer, ex, right);
    case TOK_CARET: return makeexpr_bin(EK_BXOR, tp_integer, ex, right);
    case TOK_AMP: return makeexpr_bin(EK_BAND, tp_integer, ex, right);
    case TOK_EQEQ: return makeexpr_rel(EK_EQ, ex, right);
    case TOK_NOTEQ: return makeexpr_rel(EK_NE, ex, right);
    case TOK_LT: return makeexpr_rel(EK_LT, ex, right);
    case TOK_GT: return makeexpr_rel(EK_GT, ex, right);
    case TOK_LE: return makeexpr_rel(EK_LE, ex, right);
    case TOK_GE: return makeexpr_rel(EK_GE, ex, right);
    case TOK_LSHIFT: return makeexpr_bin(EK_LSH, tp_integer, ex, right);
    case TOK_RSHIFT: return makeexpr_bin(EK_RSH, tp_integer, ex, right);
    case TOK_PLUS: return makeexpr_plus(ex, right);
    case TOK_MINUS: return makeexpr_minus(ex, right);
    case TOK_STAR: return makeexpr_times(ex, right);
    case TOK_SLASH: return makeexpr_div(ex, right);
    case TOK_PERCENT: return makeexpr_mod(ex, right);
    default: return ex;
    }
}

// Deeper nesting than this in a macro body is refused rather than allowed
// to exhaust the stack.
constexpr int MAXCDEPTH = 1000;

Expr *pc_expr2(int level) {
    static int depth;
    if (depth >= MAXCDEPTH) {
        Expr *ex = pc_expected("a C expression nested less deeply");
        while (curtok != TOK_EOF)
            gettok();
        return ex;
    }
    depth++;
    Expr *ex = pc_expr2_at(level);
    depth--;
    return ex;
}

static Expr *pc_expr2_at(int level) {
    Expr *ex = pc_factor();
    for (;;) {
        Token tok = curtok;
        int op = binarylevel(tok);
        if (op == 0 || op < level)
            return ex;
        gettok();
        ex = pc_binary(tok, ex, op);
    }
}

Expr *pc_expr() { return pc_expr2(0); }


Expr *pc_expr_str(const char *text) {
    Strlist *line = strlist_new(text);
    int savedlex = C_lex;
    C_lex = 1;
    push_input_strlist(line, nullptr);
    Expr *ex = pc_expr();
    if (curtok != TOK_EOF)
        warning(format_s("Junk (%s) at end of C expression [306]", tok_name(curtok)));
    pop_input();
    C_lex = savedlex;
    free(line);
    return ex;
}

Expr *replacemacargs(Expr *body, Expr *call) {
    if (!body)
        return body;
    if (body->kind == EK_MACARG) {
        long n = body->val.i;
        freeexpr(body);
        if (n == 0)
            return copyexpr(call);
        if (!call || n > call->nargs) {
            note("FuncMacro specified more arguments than call [280]");
            return makeexpr_name("<meef>", tp_integer);
        }
        return copyexpr(call->args[n - 1]);
    }
    for (int i = 0; i < body->nargs; i++)
        body->args[i] = replacemacargs(body->args[i], call);
    return resimplify(body);
}

}  // namespace xlt
