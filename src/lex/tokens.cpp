// Display names of the token codes, for messages and the token trace.

#include "xlt.h"

namespace xlt {

const char *const toknames[NUMTOKENS] = {
#define TOKEN(code, display) display,
#include "tokens.def"
#undef TOKEN
};

}  // namespace xlt
