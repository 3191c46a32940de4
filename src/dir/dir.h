// The module hook directory: translation rules attached to named library
// modules, and the C-library questions the simplifiers ask.
#pragma once

#include "xlt.h"

namespace xlt {

void init_dir();                          // nothing to do
void setup_dir();                         // start-up: nothing to do
void fix_parameters();                    // after the presets: nothing to do
void setup_module(const char *name, int defining);  // a module's interface was parsed
Stmt *fix_statement(Stmt *sp);            // fixblock's hook for each statement
Expr *fix_expression(Expr *ex, int env);  // the end of fixexpr
Expr *fix_bicall(Expr *ex, int env);      // a library call before fixexpr's rules
int sideeffects_bicall(const char *name); // 0: the call has no effects of its own
int boolean_bicall(const char *name);     // the call's result is a truth value
int safemask_bicall(const char *name);    // argument positions left unchanged (bits; -1 all, -2 all but the first)

// HP system modules (hpmods/hpmods.cpp).
void hpmods(const char *name, int defining);
void setup_sysglobals();

}  // namespace xlt
