// Built-in routines: the table of predefined procedures, functions and
// variables, their handlers, and the translation of write, read and the
// file routines into C library and runtime calls.
#pragma once

#include "xlt.h"

namespace xlt {

// ---------------------------------------------------------------------------
// Built-in table and dispatch (builtins.cpp).
// ---------------------------------------------------------------------------
void setup_funcs();                     // reset the built-ins' state (driver start-up)
void decl_builtins();                   // declare the built-ins (reading module SYSTEM)
int isvar(Expr *e, Meaning *mp);        // e is an EK_VAR of mp
char *getstring(Expr *e);               // text of a string literal
Expr *p_parexpr(Type *target);          // an expression in parentheses
Type *argbasetype(Expr *e);             // the type behind a cast or pointer
Type *choosetype(Type *t1, Type *t2);
Expr *convert_size(Type *type, Expr *ex, const char *name);
Expr *convert_offset(Type *type, Expr *ex);

// ---------------------------------------------------------------------------
// Write and writeln (write.cpp).
// ---------------------------------------------------------------------------
Expr *writeelement(Expr *ex, Expr *wid, Expr *prec, int base);
Stmt *handlewrite_text(Expr *fex, Expr *ex, int iswriteln);
Stmt *handlewrite_bin(Expr *fex, Expr *ex);
Stmt *wrapopencheck(Stmt *sp, Expr *fex);
char *makeenumnames(Type *tp);

// ---------------------------------------------------------------------------
// Read and readln (read.cpp).
// ---------------------------------------------------------------------------
Stmt *handleread_text(Expr *fex, Expr *var, int isreadln);
Stmt *handleread_bin(Expr *fex, Expr *var);
Expr *makegetchar(Expr *fex);
Expr *makefgets(Expr *vex, Expr *lex, Expr *fex);
Stmt *skipeoln(Expr *fex);

// ---------------------------------------------------------------------------
// File handling (files.cpp).
// ---------------------------------------------------------------------------
Expr *checkfilename(Expr *nex);
Stmt *assignfilename(Expr *fex, Expr *nex);
Expr *doseek(Expr *fex, Expr *posex);

}  // namespace xlt
