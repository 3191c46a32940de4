// Notes: messages that are also to appear in the C output as comments.
//
// For now a note only gets its message line on the standard output and in
// the log; placing it into the C output as a comment next to its statement
// belongs to the comment store, which builds on this.

#include "comment/comment.h"
#include "lex/lex.h"

namespace xlt {

void addnote(const char *text, long serial) {
    (void)serial;
    noteline(text);
}

}  // namespace xlt
