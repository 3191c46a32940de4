// Seams for functions of other modules that the built-in handlers call and
// that have not landed yet.  Each is the simplest correct behaviour, says
// once per run that it stands in, and is deleted when its owner's function
// lands (the link then reports a duplicate definition).

#include <cstdlib>
#include <cstring>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

static void standin(const char *fn, bool *told) {
    if (!*told) {
        *told = true;
        intwarning(fn, "not built yet");
    }
}

#define STANDIN(fn)               \
    do {                          \
        static bool told = false; \
        standin(fn, &told);       \
    } while (0)


// PLACEHOLDER: the string builders and access paths.
Expr *makeexpr_sprintfify(Expr *e) {
    STANDIN("makeexpr_sprintfify");
    return e;
}
Expr *makeexpr_unsprintfify(Expr *e) {
    STANDIN("makeexpr_unsprintfify");
    return e;
}
int sprintflength(Expr *, int) {
    STANDIN("sprintflength");
    return -1;
}
Expr *makeexpr_substring(Expr *dst, Expr *s, Expr *start, Expr *len) {
    STANDIN("makeexpr_substring");
    return makeexpr_bicall_4("P_strsub", tp_str255, dst, s, start, len);
}
Expr *bumpstring(Expr *s, Expr *n, int base) {
    STANDIN("bumpstring");
    if (checkconst(n, base)) {
        freeexpr(n);
        return s;
    }
    return makeexpr_bin(EK_PLUS, tp_str255, s,
                        makeexpr_bin(EK_PLUS, tp_integer, n, makeexpr_long(-base)));
}
int strmax(Expr *) {
    STANDIN("strmax");
    return stringceiling;
}
Expr *makeexpr_addrstr(Expr *e) {
    STANDIN("makeexpr_addrstr");
    return e;
}
long type_sizeof(Type *, int) {
    STANDIN("type_sizeof");
    return 0;
}
void requirefilebuffer(Expr *) { STANDIN("requirefilebuffer"); }
int checkvarinlists(Strlist *, Strlist *, int def, Meaning *) {
    STANDIN("checkvarinlists");
    return def;
}

// PLACEHOLDER: the parser of C text.
}  // namespace xlt
