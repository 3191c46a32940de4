// Entries, inside the lexer, into functions of modules that are built
// later: the Pascal expression parser with the constant evaluator.  The lexer calls
// only these names, so each is replaced by a call of the real function in
// one place when that module exists.  Each says what it stands for.
#pragma once

#include "xlt.h"

namespace xlt {

// The expression of a $IF$ directive, parsed by the Pascal expression
// parser from the current token and evaluated as a constant: 1 if the value
// is the Boolean true.  The token after the expression is left current.
int lex_ifexpr();

}  // namespace xlt
