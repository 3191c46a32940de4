// Stand-ins, inside the lexer, for functions of modules that are built
// later: the Pascal expression parser with the constant evaluator, and the
// C expression parser of macro bodies.  The lexer calls
// only these names, so each is replaced by a call of the real function in
// one place when that module exists.  Each says what it stands for.
#pragma once

#include "xlt.h"

namespace xlt {

// The expression of a $IF$ directive, parsed by the Pascal expression
// parser from the current token and evaluated as a constant: 1 if the value
// is the Boolean true.  The token after the expression is left current.
int lex_ifexpr();

// Stands for the C expression parser of macro bodies (pc_expr): reads the
// expression from the current token to the end of the macro text and returns
// its tree.  Until that parser exists, the tokens are read and null returned.
Expr *lex_macro_expr();

}  // namespace xlt
