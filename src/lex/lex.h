// Lexical analysis: input stack, token scanner, keywords and symbol lookup,
// directive comments and macros, diagnostics.
#pragma once

#include "xlt.h"

namespace xlt {

// Diagnostics (diag.cpp).  Every message text ends with a number in
// brackets, by which EATNOTES can suppress it.
[[noreturn]] void error(const char *msg);                     // fatal error
[[noreturn]] void interror(const char *proc, const char *msg);  // fatal internal error
void warning(const char *msg);                    // counted warning
void intwarning(const char *proc, const char *msg);  // counted internal warning
void note(const char *msg);                       // counted note
void endnote(const char *msg);                    // collected for the end of the output
void showendnotes();                              // write the collected end-notes
int checkeatnote(const char *msg);                // 1 if EATNOTES suppresses msg
void counterror();                                // count one diagnostic against MAXERRORS
void beginerror();                                // prepare the terminal for a message
void noteline(const char *text);                  // the message line of a note

extern Strlist *endnotelist;      // end-notes, sorted, no duplicates
extern int notephase;             // 0 outside routines, 1 parsing one, 2 finishing one
extern int blockkind;             // token of the block being read (TOK_IMPORT: an interface)
extern long curserial;            // serial number of the statement being parsed

// Symbol lookup (symtab.cpp).
Symbol *findsymbol(const char *name);       // the symbol of a spelling, created if absent
Symbol *findsymbol_opt(const char *name);   // the symbol, or null if absent

}  // namespace xlt
