// PLACEHOLDER: stand-ins for the statement temporaries, which are not
// built yet: the temporaries are made but reported, since nothing
// declares them yet.  Delete each one when the real function lands.

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// PLACEHOLDER: makestmttempvar of the temporaries code.  The variable is
// made so that the expression is complete, but nobody declares it yet.
Meaning *makestmttempvar(Type *type, const char *name) {
    static int count;
    intwarning("makestmttempvar", "not built yet");
    const char *fmt = name && *name ? name : "TEMP%s";
    Meaning *mp = addmeaning(findsymbol(format_sd("%s_%d", format_s(fmt, ""), ++count)), MK_VAR);
    mp->type = type;
    mp->istemporary = 1;
    return mp;
}

// PLACEHOLDER: canceltempvar of the temporaries code.
void canceltempvar(Meaning *tvar) {
    intwarning("canceltempvar", "not built yet");
    if (tvar)
        tvar->refcount = 0;
}

}  // namespace xlt
