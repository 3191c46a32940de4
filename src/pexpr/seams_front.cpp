// PLACEHOLDER: stand-ins for functions of other modules that the
// expression and declaration parsers call and that are not built yet (the
// simplifying constructors, casts, access paths, constant evaluation, the
// type parser, the declaration and expression writers, comment output and
// a few statement-parser hooks).  Each gives the simplest correct
// behaviour, without the owner's simplifications, and reports once, when
// first reached, that it stands in.  Each is deleted when the owner's real
// function lands.

#include <cstring>
#include <set>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// Reports the first use of each stand-in.
static void standin(const char *fn) {
    static std::set<std::string> seen;
    if (seen.insert(fn).second)
        intwarning(fn, "not built yet");
}

// --- declarations (decl) ---

Strlist *attrlist;

void decl_comments(Meaning *mp) {
    standin("decl_comments");
    (void)mp;
}

void p_attributes() {
    if (curtok == TOK_LBRACK && modula2 <= 0) {
        standin("p_attributes");
        skipparens();
    }
}

void p_mech_spec(int isparam) { (void)isparam; }

int similartypes(Type *t1, Type *t2) {
    if (t1 == t2)
        return 1;
    if (!t1 || !t2)
        return 0;
    Type *o1 = ord_type(t1), *o2 = ord_type(t2);
    return o1 && o1 == o2;
}

// Type names, pointers and STRING[n] only.
Type *p_type(Meaning *owner) {
    standin("p_type");
    (void)owner;
    if (curtok == TOK_CARET) {
        gettok();
        return makepointertype(p_type(nullptr));
    }
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        Type *tp = curtokmeaning->type;
        bool isstring = curtokmeaning == mp_string;
        gettok();
        if (isstring && curtok == TOK_LBRACK) {
            gettok();
            Expr *n = p_expr(tp_integer);
            long len = n->kind == EK_CONST ? n->val.i : 255;
            freeexpr(n);
            wneedtok(TOK_RBRACK);
            return makestringtype(static_cast<int>(len));
        }
        return tp;
    }
    intwarning("p_type", "this type is not built yet");
    while (curtok != TOK_SEMI && curtok != TOK_EOF && curtok != TOK_RPAREN && curtok != TOK_ASSIGN)
        gettok();
    return tp_integer;
}

void declarevar(Meaning *mp, int which) {
    standin("declarevar");
    (void)mp;
    (void)which;
}

void outbasetype(Type *type, int flags) {
    standin("outbasetype");
    (void)type;
    (void)flags;
}

void outdeclarator(Type *type, const char *name, int flags) {
    (void)type;
    (void)flags;
    output(name);
}

// --- C expression parser ---

Expr *replacemacargs(Expr *body, Expr *call) {
    standin("replacemacargs");
    (void)call;
    return body;
}

// --- routines ---


}  // namespace xlt
