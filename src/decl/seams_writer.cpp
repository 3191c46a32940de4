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

// PLACEHOLDER: similartypes of the type layout; only a type and itself, or
// pointers to one type, count as similar here.
int similartypes(Type *t1, Type *t2) {
    static bool told;
    seamreached("similartypes", told);
    if (!t1 || !t2)
        return 0;
    if (t1 == t2)
        return 1;
    return t1->kind == TK_POINTER && t2->kind == TK_POINTER && t1->basetype == t2->basetype;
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

// PLACEHOLDER: canceltempvar of the temporaries; the temporary loses the
// use its holder made of it.
void canceltempvar(Meaning *tvar) {
    static bool told;
    seamreached("canceltempvar", told);
    if (tvar && tvar->refcount > 0)
        tvar->refcount--;
}

}  // namespace xlt
