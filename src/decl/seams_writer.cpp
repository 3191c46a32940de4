// Seams for functions of the type layout and declaration writer that the
// C writer calls before their owner's code exists.  Each reports once when
// reached and does the least that is still correct.

#include "decl/decl.h"
#include "lex/lex.h"
#include "out/out.h"
#include "stuff/stuff.h"

namespace xlt {

static void seamreached(const char *fn, bool &told) {
    if (!told)
        intwarning(fn, "not built yet");
    told = true;
}

// PLACEHOLDER: out_type of the declaration writer; writes the name of a
// named type, a pointer as its target's name and " *", anything else as int.
void out_type(Type *type, int keeparrays) {
    static bool told;
    seamreached("out_type", told);
    if (type && type->kind == TK_POINTER) {
        out_type(type->basetype, keeparrays);
        output(" *");
    } else if (type && type->meaning && type->meaning->name) {
        output(type->meaning->name);
    } else if (type && type->kind == TK_VOID) {
        output("void");
    } else {
        output("int");
    }
}

}  // namespace xlt
