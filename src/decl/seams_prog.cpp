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

// Skips a declaration section up to the next word that starts another.
}  // namespace xlt
