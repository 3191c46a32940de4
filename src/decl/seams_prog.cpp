// PLACEHOLDER: seams for the type parser, the declaration writer and the
// declaration sections, which other modules are building.  Each is a weak
// definition, replaced by the real function as soon as it is linked in;
// each reports once when reached.  Delete a seam when its function lands.

#include "decl/decl.h"
#include "out/out.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

#define SEAM __attribute__((weak))

namespace xlt {

void seam_reached(const char *fname);

SEAM Strlist *attrlist;

// Skips a declaration section up to the next word that starts another.
static void skipsection(const char *fname) {
    seam_reached(fname);
    gettok();
    while (curtok != TOK_EOF && curtok != TOK_BEGIN && curtok != TOK_PROCEDURE &&
           curtok != TOK_FUNCTION && curtok != TOK_CONST && curtok != TOK_TYPE &&
           curtok != TOK_VAR && curtok != TOK_LABEL && curtok != TOK_END &&
           curtok != TOK_IMPLEMENT && curtok != TOK_VALUE)
        skipparens();
}

SEAM void ignore_attributes() { strlist_empty(&attrlist); }
SEAM void p_typedecl() { skipsection("p_typedecl"); }

SEAM void out_argdecls(Type *ftype) { (void)ftype; }
SEAM void makevarstruct(Meaning *func) {
    (void)func;
    seam_reached("makevarstruct");
}
SEAM int declarevars(Meaning *ctx, int invarstruct) {
    (void)ctx;
    (void)invarstruct;
    seam_reached("declarevars");
    return 0;
}
SEAM void redeclarevars(Meaning *ctx) { (void)ctx; }
SEAM int checkvarmac(Meaning *mp) {
    (void)mp;
    return 1;
}
SEAM void handle_nameof() {}

}  // namespace xlt
