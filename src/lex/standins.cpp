// The lexer's entries into modules built after it (see standins.h): the
// $IF$ condition.

#include <cstring>

#include "lex/lex.h"
#include "lex/standins.h"
#include "expr/expr.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// The $IF$ condition: parsed by the Pascal expression parser and evaluated
// as a constant.  Names that are not declared count as not constant, and
// are not reported: a condition commonly tests a flag that is simply not
// defined in this run.
int lex_ifexpr() {
    undefquiet++;
    Expr *e = p_expr(tp_boolean);
    undefquiet--;
    Value v = eval_expr(e);
    freeexpr(e);
    int r = v.type && ord_type(v.type) && ord_type(v.type)->kind == TK_BOOLEAN && v.i;
    free_value(&v);
    return r;
}

}  // namespace xlt
