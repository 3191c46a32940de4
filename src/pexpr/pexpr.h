// Expression parsing and the C writer: the Pascal expression grammar,
// variable references and calls, lowering of trees to C shape, the C
// expression writer, and the parser of C expressions in macro bodies.
#pragma once

#include "xlt.h"

namespace xlt {

// ---------------------------------------------------------------------------
// Pascal expression grammar (pexpr.cpp).  Each parser reads exactly its
// construct and leaves the next token current; `target` is the type the
// context expects (null: none).
// ---------------------------------------------------------------------------
Expr *p_expr(Type *target);            // simple expression [relop simple expression]
Expr *p_sexpr(Type *target);           // [sign] term {addop term}
Expr *p_term(Type *target);            // powterm {mulop powterm}
Expr *p_powterm(Type *target);         // factor {** factor}
Expr *p_factor(Type *target);          // factor
Expr *p_ord_expr();                    // an ordinal (index, case label, set element)
Expr *p_setfactor(Type *elemtype, int typed);  // [ ... ] or { ... }
Expr *makesmallsetconst(long mask, Type *type);
Expr *accumulate_strlit();             // a run of adjacent string pieces
Expr *pascaltypecast(Type *type, Expr *e);   // e reinterpreted as type
Expr *p_identfactor(Type *target);     // an identifier as a factor (call, cast, variable)

// ---------------------------------------------------------------------------
// Variable references and calls (variable.cpp).
// ---------------------------------------------------------------------------
Expr *p_variable(Type *target);        // identifier with its selectors
Expr *dots_n_hats(Expr *e, Type *target);    // postfix selectors after e
Expr *p_procptrcall(Expr *e, int aftercomma);  // a call through procedure pointer e
Expr *fake_dots_n_hats(Expr *e);       // the same for an expression of unknown type
Expr *p_index(Expr *e, Expr *i);       // e indexed by the Pascal index i
Expr *p_funccall(Meaning *mp, Expr *self = nullptr, Expr *table = nullptr);  // the routine
                                       // name is read: arguments and call (a method's Self
                                       // and a constructor's table come first)
// With copyback, a string too short for a VAR STRING parameter of unknown
// length is passed through a temporary (the call then comes back wrapped).
Expr *p_funcarglist(Expr *call, Meaning *params, int start, int nocast, bool copyback = false);
Expr *p_noarglist(Expr *call, Meaning *mp, Meaning *params);  // call without parentheses
void var_reference(Meaning *mp);       // a use of a variable (frame-record promotion)
void func_reference(Meaning *mp);      // a call of a routine from an inner scope
Expr *bindnames(Expr *e);              // EK_NAMEs of a macro body bound to variables
Meaning *withfield(Symbol *sym, int *level);  // the field an open WITH supplies, or null
extern int undefquiet;                 // above 0: undefined names are not reported

// The records of the enclosing WITH statements, innermost last: defined
// and maintained by the statement parser (pstmt.cpp), read where field
// names are resolved in expressions.
constexpr int MAXWITHS = 100;
extern int withlevel;                  // number of WITH records in effect
extern Type *withlist[MAXWITHS];       // per level, the record type
extern Expr *withexprs[MAXWITHS];      // per level, the expression standing for the record

// ---------------------------------------------------------------------------
// C expression writer (wrexpr.cpp).
// ---------------------------------------------------------------------------
void wrexpr(Expr *e, int level);       // write e requested at precedence level
void out_expr(Expr *e);                // wrexpr(e, 2)
void out_expr_bool(Expr *e);           // a condition
void out_expr_top(Expr *e);            // wrexpr(e, 0)
void out_expr_stmt(Expr *e);           // an expression statement
void out_expr_factor(Expr *e);         // wrexpr(e, 15)
void out_expr_parens(Expr *e);         // "(" e ")"
void outop3(int style, const char *op);  // an operator with the break markers of style
int incompat(Expr *e, int n, int level);   // level of argument n adjusted by EXTRAPARENS
void out_var(Meaning *mp);             // a variable's name with its access path
void out_ctx(Meaning *ctx, int address);   // a routine's frame record
void out_field(Meaning *field);        // a field's name

// ---------------------------------------------------------------------------
// Expression lowering (fixexpr.cpp).  context: 0 value used, 1 statement,
// 2 condition.
// ---------------------------------------------------------------------------
Expr *fixexpr(Expr *e, int context);

// ---------------------------------------------------------------------------
// C expression parser for macro bodies (cparse.cpp).
// ---------------------------------------------------------------------------
Expr *pc_expr();                       // a whole C expression from the token stream
Expr *pc_expr2(int level);             // operators binding at least as tightly as level
Expr *pc_factor();                     // unary expression or primary
Expr *pc_parentype(const char *start); // a type name after "(": EK_TYPENAME or its text as EK_NAME
int istypespec();                      // the current token begins a C type name
Type *nametotype(const char *name);    // the type assumed for an identifier
Expr *pc_expr_str(const char *text);   // a C expression held in a string
Expr *replacemacargs(Expr *body, Expr *call);   // placeholders replaced by the arguments (body consumed)
extern int pc_errorcount;              // syntax problems the C parser reported so far

}  // namespace xlt
