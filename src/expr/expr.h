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
ExprKind literalkind(const Value &val);            // EK_LONGCONST for a wide integer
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

// Small tests shared by the simplifiers.
inline bool isliteralexpr(const Expr *e) {          // EK_CONST or EK_LONGCONST
    return e && (e->kind == EK_CONST || e->kind == EK_LONGCONST);
}
inline TypeKind ordkindof(Type *tp) {               // kind of ord_type(tp); TK_NONE if untyped
    return tp ? ord_type(tp)->kind : TK_NONE;
}
inline bool isintordinal(Type *tp) { return ordkindof(tp) == TK_INTEGER; }

// ---------------------------------------------------------------------------
// Arithmetic and logical simplification (arith.cpp).  The constructors
// consume their operands and return the simplified tree.
// ---------------------------------------------------------------------------
Expr *makeexpr_plus(Expr *a, Expr *b);             // a + b; a null operand gives the other
Expr *makeexpr_minus(Expr *a, Expr *b);            // a - b
Expr *makeexpr_inc(Expr *a, Expr *n);              // a + n keeping a's type
Expr *makeexpr_neg(Expr *a);                       // -a
Expr *makeexpr_times(Expr *a, Expr *b);            // a * b; null-tolerant
Expr *makeexpr_sqr(Expr *a, int cube);             // a * a (* a)
Expr *makeexpr_divide(Expr *a, Expr *b);           // real division
Expr *makeexpr_div(Expr *a, Expr *b);              // Pascal DIV
Expr *makeexpr_mod(Expr *a, Expr *b);              // Pascal MOD
Expr *makeexpr_rem(Expr *a, Expr *b);              // REM
Expr *makeexpr_not(Expr *a);                       // logical not
Expr *makeexpr_rel(ExprKind rel, Expr *a, Expr *b);  // EK_EQ .. EK_GE
Expr *makeexpr_and(Expr *a, Expr *b);              // &&; null-tolerant
Expr *makeexpr_or(Expr *a, Expr *b);               // ||; null-tolerant
Expr *makeexpr_range(Expr *x, Expr *lo, Expr *hi, int inclusive);  // lo <= x && x <= hi
Expr *makeexpr_cond(Expr *c, Expr *a, Expr *b);    // c ? a : b
Expr *commute(Expr *a, Expr *b, ExprKind kind);    // one flat n-ary node of kind
Expr *distribute_plus(Expr *e);                    // common factors out of a sum
Type *mixsets(Expr **a, Expr **b);                 // both set operands of one set type
int possiblesigns(Expr *e);                        // bits: 1 negative, 2 zero, 4 positive
int negsigns(int s);                               // the sign bits of the negation
int expr_is_neg(Expr *e);                          // certainly negative
int expr_looks_neg(Expr *e);                       // written with a leading minus
int expr_neg_cost(Expr *e);                        // cost of negating e
int expr_not_cost(Expr *e);                        // cost of negating a condition
Expr *enum_to_int(Expr *e);                        // an enumeration value as an integer
Expr *neg_inside_sum(Expr *e);                     // push a negation into a sum
long gcd(long a, long b);
Expr *dodivmod(const char *funcname, ExprKind kind, Expr *a, Expr *b);
int istempprocptr(Expr *e);                        // a procedure-pointer temporary filled from
                                                   // a routine name: 1 Pascal record form
                                                   // (t.proc = f, t.link = ctx, t), 2 C (t = f, t)

// ---------------------------------------------------------------------------
// Casts, ordinals and integer width (casts.cpp).
// ---------------------------------------------------------------------------
bool long_type(Type *type);                        // an integer type that is a C long
Value make_ord(Type *type, long n);                // the value of ordinal n in type
Expr *makeexpr_cast(Expr *e, Type *type);          // e converted; a cast node only when needed
Expr *makeexpr_actcast(Expr *e, Type *type);       // EK_ACTCAST unless the types are similar
Expr *pointerintcast(Expr *e, Type *type);         // a pointer to an integer or back, through long
Expr *docast(Expr *e, Type *type);                 // converted at translation time, or null
Expr *gentle_cast(Expr *e, Type *type);            // assignment conversion
Expr *makeexpr_charcast(Expr *e);                  // one-character string to a char literal
Expr *makeexpr_stringcast(Expr *e);                // char literal to a one-character string
Expr *makeexpr_ord(Expr *e);                       // the ordinal number as an integer
enum CWidth { CW_INT, CW_LONG, CW_SIZE, CW_LLONG };   // CW_LLONG: long long
CWidth cwidth(Expr *e);                            // C type of an integer expression
bool isclongtype(Type *tp);   // a C long: tp_clong or a subrange stored in one
Expr *makeexpr_longcast(Expr *e, int islong);      // made long (or int)
Expr *makeexpr_arglong(Expr *e, int islong);       // longcast when arguments are cast
Expr *makeexpr_unlongcast(Expr *e);                // without a redundant long/int cast
Expr *makeexpr_forcelongness(Expr *e);             // longness made definite
int exprlongness(Expr *e);                         // 1 long, -1 int, 0 either
Expr *dolongcast(Expr *e, int mode);               // the longness engine
Expr *force_signed(Expr *e);
Expr *force_unsigned(Expr *e);
bool needs_widening(Expr *e);    // C type an unsigned as wide as int, long wider
Expr *widen_unsigned(Expr *e);   // such an operand as a C long
Expr *unwiden_for(Type *target, Expr *e);   // widening dropped, stored into an unsigned
Expr *ctype_arg(Expr *e);                          // a char fit for <ctype.h> routines
Expr *char_value(Expr *e);                         // a char read as its ordinal 0..255
Expr **unsignedread(Expr **slot);                  // the char char_value read unsigned there, or null
Expr *un_sign_extend(Expr *e);
Expr *eatcasts(Expr *e);                           // outer EK_CASTs removed
Type *true_type(Expr *e);                          // the declared type behind casts
int ischartype(Expr *e);                           // a character value

// ---------------------------------------------------------------------------
// Assignment building (assign.cpp).
// ---------------------------------------------------------------------------
Expr *makeexpr_assign(Expr *target, Expr *source);  // the expression doing the assignment
// An assignment statement of the program: sides no dialect assigns warn
// [167]; a pointer and a number meet through a cast, any other such pair
// becomes (void)source.
Expr *makeexpr_userassign(Expr *target, Expr *source);
Expr *makeexpr_comma(Expr *a, Expr *b);            // a, b (a for its effect)

// ---------------------------------------------------------------------------
// String expressions and sprintf building (strings.cpp).
// ---------------------------------------------------------------------------
// What a run of concatenations a + b + c ... keeps from one step to the
// next: the text of the result built so far (a literal's bytes or a
// sprintf's control string) grows in place, so that a run of n pieces
// costs time in proportion to n.  The caller passes each result back as
// the next left operand, untouched.
struct ConcatRun {
    Expr *result = nullptr;   // the last result
    const char *text = nullptr;   // its text buffer
    long room = 0;            // bytes that buffer holds
};
Expr *makeexpr_concat(Expr *a, Expr *b, int force, ConcatRun *run = nullptr);  // string a + b
Expr *makeexpr_sprintfify(Expr *e);                // a temporary sprintf giving e as a string
Expr *makeexpr_unsprintfify(Expr *e);              // a fixed-text sprintf back to a literal
Expr *cleansprintf(Expr *call);                    // literal arguments folded into the format
int sprintflength(Expr *call, int allownull);      // fixed length of a temporary sprintf, or -1
Expr *makeexpr_stringify(Expr *e);                 // e as a string
Expr *makeexpr_substring(Expr *dst, Expr *s, Expr *start, Expr *len);
Expr *bumpstring(Expr *s, Expr *n, int base);      // pointer to character n of s
int strmax(Expr *e);                               // maximum length of a string expression
Expr *strmax_func(Expr *e);                        // the same as an expression; consumes e
// A string whose maximum length is known only at run time: a conformant
// string, or a VAR string parameter given its length (VARSTRINGS).
bool runtimestringmax(Expr *e);
// Every value of source fits into the string target (the rest of a
// string from an offset on, too): it may be built there directly.
bool stringfits(Expr *target, Expr *source);
// The length the string target can hold, as an expression: a constant,
// or read at run time from a conformant or VAR string parameter.
Expr *targetmax(Expr *target);
Expr *atmost(Expr *n, Expr *limit);                 // n, at most limit (P_imin unless folded)
int strhasnull(Value v);                           // 0 none, 1 only last byte, 2 elsewhere
int checkstring(Expr *e, const char *text);        // a string literal equal to text
int istempsprintf(Expr *e);                        // sprintf(temporary, "literal", ...)

// ---------------------------------------------------------------------------
// Access paths (access.cpp).
// ---------------------------------------------------------------------------
Expr *makeexpr_hat(Expr *p, int check);            // what p points to
Expr *makeexpr_addr(Expr *e);                      // &e
Expr *makeexpr_addrstr(Expr *e);                   // e if already a pointer, else &e
Expr *makeexpr_addrf(Expr *e);                     // address of a file variable
Expr *makeexpr_index(Expr *a, Expr *i, Expr *lo);  // a[i - lo]
Expr *makeexpr_dot(Expr *r, Meaning *field);       // r.field
Expr *makeexpr_sizeof(Expr *e, int pascal);        // size of e's type
long type_sizeof(Type *type, int pascal);          // size in bytes, 0 unknown
Expr *checknil(Expr *p);                           // p wrapped for a nil check
void requirefilebuffer(Expr *f);                   // a file variable needs a buffer
Expr *filecompanion(Expr *f, const char *suffix, Type *type);  // &f_BSTATE or &f_BUF of a file, or NULL
int checkvarinlists(Strlist *yes, Strlist *no, int def, Meaning *mp);
int expr_is_lvalue(Expr *e);
int expr_has_address(Expr *e);

// ---------------------------------------------------------------------------
// Analyses and constant evaluation (analysis.cpp).  Each answer errs on the
// safe side: side effects, dependencies, not constant.
// ---------------------------------------------------------------------------
void expr_tracein(const char *fn, const Expr *ex);   // DEBUG > 2: "fn(" dump ")"
void expr_tracein2(const char *fn, const Expr *a, const Expr *b);  // the same with two
Expr *expr_traced(const char *fn, Expr *ex);       // DEBUG > 2: "fn returns " dump; gives ex
int nosideeffects(Expr *e, int strict);            // evaluating e changes nothing
int nosideeffects_func(Expr *call);                // the routine is NOSIDEEFFECTS or DETERMINISTIC
int nodependencies(Expr *e, int mode);             // no other code can change e's value
int exprdepends(Expr *e, Expr *target);            // storing into target may change e
int exprdependsvar(Expr *e, Meaning *var);         // storing into var may change e
int orderfree(Expr *const *es, int n);             // evaluating es in any order gives the same result
int exproccurs(Expr *e, Expr *x);                  // occurrences of x in e
Meaning *singlevar(Expr *e);                       // root variable of an access path, or null
                                                   // (a macro argument gives a placeholder)
int exprspeed(Expr *e);                            // cost estimate
int expr_is_const(Expr *e);                        // e has a constant value
Value eval_expr(Expr *e);                          // null type when not constant; the caller
Value eval_expr_pasc(Expr *e);                     // owns the value's text (free_value)
Value eval_expr_consts(Expr *e);                   // with FOLDCONSTANTS on
Meaning *istempvar(Expr *e);                       // e is an EK_VAR of a temporary
Expr *totempvar(Expr *e);                          // the temporary behind buffer-returning calls
Meaning *isretvar(Expr *e);                        // e (or *e) is its routine's result variable
int structuredfunc(Expr *e);                       // a call returning through argument 0
int strlapfunc(Expr *e);                           // ... that accepts overlapping arguments
Expr *resimplify(Expr *e);                         // rebuild through the constructors

}  // namespace xlt
