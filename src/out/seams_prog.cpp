// PLACEHOLDER: seam for the comment writer, which another module is
// building: a weak definition, replaced by the real function as soon as it
// is linked in.  It writes each matching comment as one plain C comment
// and frees it.  Delete it when the comment writer lands.

#include <cstdlib>

#include "comment/comment.h"
#include "out/out.h"
#include "stuff/stuff.h"

#define SEAM __attribute__((weak))

namespace xlt {

SEAM void flushcomments(Strlist **cmt, int kind, long serial) {
    Strlist *taken = extractcomment(cmt, kind, serial);
    while (taken) {
        Strlist *sl = taken;
        taken = taken->next;
        if (commentvisible(sl) && sl->s[0] != 1)
            output(format_s("/*%s*/\n", sl->s[0] >= 2 && sl->s[0] <= 4 ? sl->s + 1 : sl->s));
        free(sl);
    }
}

}  // namespace xlt
