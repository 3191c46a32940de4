// Stand-ins, inside the lexer, for functions of modules that are built
// later: the comment store, the symbol table's Meanings, the expression
// parsers and the output formatter.  The scanner calls only these names, so
// each is replaced by a call of the real function in one place when that
// module exists.  Each says what it stands for.
#pragma once

#include <string>

#include "xlt.h"

namespace xlt {

// Comment kinds of the comment store used by the scanner (its CMT_POST and
// CMT_TRAIL), packed with the serial number as comment entries are.
enum { LEXCMT_POST = 2, LEXCMT_TRAIL = 4 };
inline intptr_t lexcmtvalue(int kind, long serial) {
    return (static_cast<intptr_t>(kind) << 24) | (serial & 0xffffff);
}

// Stands for the comment store's commentline(kind): stores curtokbuf as a
// pending comment line.  Until the store exists the lines are kept in
// `lex_comments`, in source order.
Strlist *lex_commentline(int kind);
extern Strlist *lex_comments;
void lex_forgetcomments();     // drop the pending comments (the parsers take them later)

// Stands for the visible Meaning of a symbol (its first active Meaning, a
// WITH field, a module member); null until Meanings exist.
Meaning *lex_visiblemeaning(Symbol *sym);

// Stands for the name of the current context shown by the progress display.
const char *lex_progress_context();

// Stands for parsing the expression of a $IF$ directive (the Pascal
// expression parser) and evaluating it as a constant: reads tokens from the
// current one up to the closing "$" or a comma and returns 1 if the value is
// the Boolean true.  The stand-in knows literal constants only.
int lex_ifexpr();

// Stands for the C expression parser of macro bodies (pc_expr): reads the
// expression from the current token to the end of the macro text and returns
// its tree.  Until that parser exists, the tokens are read and null returned.
void *lex_macro_expr();

// Stands for the checks of defmacro against declared Meanings: 1 if the name
// already has a variable (kind 0) or constant (kind 1) meaning.
int lex_macro_alreadydeclared(Symbol *sym, int kind);

// Stands for the retyping done by a {SIGNED} or {UNSIGNED} comment on the
// type name that follows (needs the standard types); warns if it is not
// one it can change.
void lex_retype_comment(int makeunsigned);

// Stand for the formatter's source-copy brackets, section spacing and C
// string literals.
void lex_start_source();
void lex_end_source();
void lex_segment_line(const std::string &line);   // a line on a section of its own
std::string lex_cstring(const std::string &s);     // the bytes as a C string literal

}  // namespace xlt
