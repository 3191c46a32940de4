// Seams for functions of other modules that the declaration writer calls
// before their owners have landed them.  Delete each seam when the real
// function lands (the link reports the duplicate).

#include <cstdlib>
#include <cstring>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// ---------------------------------------------------------------------------
// PLACEHOLDER: flushcomments and outtrailcomment of the comment output:
// each comment entry is written as one plain C comment, without layout.
// ---------------------------------------------------------------------------

static const char *commenttext(const Strlist *cmt) {
    return cmt->s[0] >= 1 && cmt->s[0] <= 4 ? cmt->s + 1 : cmt->s;
}

void flushcomments(Strlist **cmt, int kind, long serial) {
    Strlist *taken = extractcomment(cmt, kind, serial);
    for (Strlist *sl = taken; sl; sl = sl->next)
        if (commentvisible(sl))
            output(format_s("/*%s*/\n", commenttext(sl)));
    strlist_empty(&taken);
}

void outtrailcomment(Strlist *cmt, long serial, int deftab) {
    (void)deftab;
    Strlist *trail = findcomment(cmt, CMT_TRAIL, serial);
    if (trail && commentvisible(trail))
        output(format_s("   /*%s*/", commenttext(trail)));
    output("\n");
}

}  // namespace xlt
