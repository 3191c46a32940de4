// The expression model: building, copying, comparing and freeing trees,
// argument surgery, literal values and ordinal types.  Constructors consume
// the trees they are given; comparisons and tests only read.
#pragma once

#include "xlt.h"

namespace xlt {

// Primitive constructors (nodes.cpp).
Expr *makeexpr(ExprKind kind, int n);              // room for n arguments, val zero
Expr *makeexpr_un(ExprKind kind, Type *type, Expr *a);
Expr *makeexpr_bin(ExprKind kind, Type *type, Expr *a, Expr *b);
Expr *makeexpr_val(Value val);                     // literal; takes over val's text
Expr *makeexpr_char(int c);                        // character literal of tp_char
Expr *makeexpr_long(long n);                       // integer literal of tp_integer
Expr *makeexpr_real(const char *text);             // real literal of tp_real
Expr *makeexpr_lstring(const char *bytes, int len);  // string literal of tp_str255
Expr *makeexpr_string(const char *text);           // the same for a NUL-terminated text
Expr *makeexpr_var(Meaning *mp);                   // EK_VAR of the meaning's type
Expr *makeexpr_name(const char *text, Type *type); // EK_NAME with a copy of text
Expr *makeexpr_type(Type *type);                   // EK_TYPENAME
Expr *makeexpr_nil();                              // the pointer literal NIL
Expr *makeexpr_ctx(Meaning *ctx);                  // EK_CTX: a routine's frame record
Expr *makeexpr_dotq(Expr *rec, const char *name, Type *type);  // field by name
Expr *makeexpr_setbits();                          // bits in a set word
Expr *makeexpr_bicall_0(const char *name, Type *type);
Expr *makeexpr_bicall_1(const char *name, Type *type, Expr *a1);
Expr *makeexpr_bicall_2(const char *name, Type *type, Expr *a1, Expr *a2);
Expr *makeexpr_bicall_3(const char *name, Type *type, Expr *a1, Expr *a2, Expr *a3);
Expr *makeexpr_bicall_4(const char *name, Type *type, Expr *a1, Expr *a2, Expr *a3, Expr *a4);
Expr *makeexpr_bicall_5(const char *name, Type *type, Expr *a1, Expr *a2, Expr *a3, Expr *a4,
                        Expr *a5);

// Copying, comparing, freeing (nodes.cpp).
Expr *copyexpr(const Expr *ex);                    // deep copy; null gives null
void freeexpr(Expr *ex);                           // the tree and what it owns; null accepted
int exprsame(const Expr *a, const Expr *b, int mode);  // structural equality, see nodes.cpp
int exprequiv(const Expr *a, const Expr *b);       // equality up to commutation

// Argument surgery (nodes.cpp).  A call that changes the argument count
// replaces the node: no pointer to the old node survives it.
void deletearg(Expr **ex, int n);                  // drop argument n (not freed)
void insertarg(Expr **ex, int n, Expr *arg);       // insert before position n
Expr *grabarg(Expr *ex, int n);                    // detach argument n, free the rest
void delsimparg(Expr **ex, int n);                 // deletearg; unwrap a one-term sum

// Literal values (values.cpp).
Value copyvalue(Value v);                          // duplicates the owned text
void free_value(Value *v);                         // releases the owned text; null accepted
int valuesame(Value a, Value b);                   // same type and same value
char *value_name(Value v, const char *format, int islong);  // C text, in a format buffer
Value value_cast(Value v, Type *type);             // null type when not possible now
int isliteralconst(const Expr *ex, Value *v);      // 2 literal, 1 named constant, 0 not
int checkconst(const Expr *ex, long n);            // a constant equal to n
int isconstantexpr(const Expr *ex);                // usable in a C constant expression
int deterministic_func(const Expr *call);          // the called routine is DETERMINISTIC
int realzero(const char *text);                    // the real text is zero
int realint(const char *text, int n);              // the real text is the single digit n

// Ordinal types (values.cpp).
Type *ord_type(Type *type);                        // type used for ordinal arithmetic
long ord_value(Value v);                           // ordinal number of a literal
void ord_range_expr(Type *type, Expr **lo, Expr **hi);  // bound trees (shared)
bool ord_range(Type *type, long *lo, long *hi);    // bounds as numbers, if constant

}  // namespace xlt
