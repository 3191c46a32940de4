// Lexical analysis: input stack, token scanner, keywords and symbol lookup,
// directive comments and macros, diagnostics.
#pragma once

#include <string>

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
int checkeatnote(const char *msg);                // 1 if EATNOTES suppresses msg (echoes it)
void counterror();                                // count one diagnostic against MAXERRORS
void beginerror();                                // prepare the terminal for a message
void noteline(const char *text);                  // the message line of a note
bool output_is_stdout();                          // the C goes to standard output
const char *tok_name(int tok);                    // display name of a token for messages
[[noreturn]] void expected(const char *what);     // fatal "Expected %s, found %s"
void expecttok(int tok);                          // fatal unless curtok is tok
void needtok(int tok);                            // expecttok, then read the next token
int wexpected(const char *what);                  // warning "Expected %s, found %s [227]"; 0
int wexpecttok(int tok);                          // 1 if curtok is tok, else warn and 0
int wneedtok(int tok);                            // wexpecttok; on success read past it
void alreadydef(Symbol *sym);                     // "Symbol '%s' was already defined [220]"
void undefsym(Symbol *sym);                       // "Symbol '%s' is not defined [221]"
void symclass(Symbol *sym);                       // "... is not of the appropriate class [222]"
void badtypes();                                  // "Type mismatch [223]"
void valrange();                                  // "Value range error [224]"
void skipparens();                                // skip one construct with its brackets
int skiptotoken2(int a, int b);                   // skip constructs up to a, b or a stop token
int skiptotoken(int a);                           // skiptotoken2(a, a)
void skippasttoken2(int a, int b);                // skip to a or b and past it
void skippasttoken(int a);                        // skippasttoken2(a, a)
void skippasttotoken(int a, int b);               // skip to a or b; past a only
int skipopenparen();                              // "(" of a built-in call, 1 if found
int skipcloseparen();                             // ")" of a built-in call, 1 if found
int skipcomma();                                  // "," between built-in arguments, 1 if found
void echoword(const char *name, int comma);       // one word on the routine-name echo line
void echobreak();                                 // end the echo line if anything is on it
void echoreset();                                 // forget the echo line (a new run)

extern Strlist *endnotelist;      // end-notes, sorted, no duplicates
extern int notephase;             // 0 outside routines, 1 parsing one, 2 finishing one
extern int blockkind;             // token of the block being read (TOK_IMPORT: an interface)
extern long curserial;            // serial number of the statement being parsed

// Symbol lookup and keywords (symtab.cpp).
Symbol *findsymbol(const char *name);       // the symbol of a spelling, created if absent
Symbol *findsymbol_opt(const char *name);   // the symbol, or null if absent
void clearsymtab();                         // free every symbol and empty the table
void makekeyword(const char *name);         // AVOIDNAME: never a C name
void makeglobword(const char *name);        // AVOIDGLOBALNAME: never a global C name
void deterministic(const char *name);       // DETERMINISTIC: a pure function
void Pkeyword(const char *name, int tok);      // a Pascal keyword in its case forms
void Pkeywordposs(const char *name, int tok);  // a keyword only where a parser asks
void makekeywords();                        // enter the reserved C names
void makePascalwords();                     // enter the Pascal keywords of the dialect
void recordsideeffects();                   // enter the pure C library functions
void setup_lex();                           // fill the table and read the first token
char *fixpascalname(char *name);            // a name as the scanner stores it for lookup
char *findaltname(const char *name, int n); // the n-th alternative of a taken C name

// Input stack (input.cpp).
void init_lex();                                   // reset the input and scanner state
int getline(bool keepinclude = false);             // read the next line; 0: the rest of a
                                                   // line came back after an include
                                                   // (keepinclude: an include's end is an
                                                   // end of input rather than a pop)
void push_input_file(FILE *fp, const char *name, int mode);  // read from an open file
void push_input_strlist(Strlist *sp, const char *name);     // read lines in memory
void pop_input();                                  // back to the source underneath
int handle_include(const char *name);              // open an include file; 1 if opened
void badinclude();                                 // read a pending include in place
void include_as_import();                          // the rest of this include is interface
void progress();                                   // the progress display on stderr
void clearprogress();                              // redraw the full form next time
int lineindent(const char *p, const char *end, const char **textp);  // indentation width
int inputdepth();                                  // number of saved sources on the stack

// How source files are opened: fopen for reading by default; tests install
// an opener that serves files from memory.
using SourceOpener = FILE *(*)(const char *name);
extern SourceOpener source_opener;
extern int inputended;            // the line is the end-of-input mark of the current source

constexpr int MAXINCLUDEDEPTH = 100;   // deeper nesting of include files is fatal
constexpr int MAXSCANDEPTH = 1000;     // deeper nesting of gettok inside directives is fatal

// Token scanner (scanner.cpp).
void reset_scanner();                 // forget the scanner's pending blank lines
void gettok();                        // scan the next token (and trace it)
void zgettok();                       // scan the next token
int peeknextchar();                   // next non-blank character of the line, NUL at its end
void checkkeyword(int tok);           // turn a possible keyword into that keyword
Meaning *visiblemeaning(Symbol *sp);  // first active Meaning, through synonyms, or null
void checkmodulewords();              // MODULE/UNIT words and the module notation
int getflag();                        // on/off value of a $...$ directive item
int getchartok();                     // next raw character of the line
std::string getparenstr(const char *start);  // text up to the balancing ")"
void begincommenting(const char *pos);   // start collecting source text as a comment
void endcommenting(const char *pos);     // end collecting (outermost: store the text)
void saveinputcomment(const char *pos);  // store the collected text of this line
void comment(int kind);                  // read an ordinary comment ({, (*, /*)
const char *findcloser(const char *p, int kind);  // closer of a comment on this line

// Comment openers, the `kind` of comment and parsecomment.
enum { CMTOPEN_BRACE = 0, CMTOPEN_PARENSTAR = 1, CMTOPEN_SLASHSTAR = 2 };

// Directive comments and macros (directives.cpp).
int parsecomment(int leading, int kind);          // 0 ordinary, 1 consumed, 2 token set
int turbo_directive(const char *end, const char *after);  // a {$...} directive, as above

// Turbo conditional compilation (conditionals.cpp).
void reset_turbo_conditions();           // Turbo's own symbols and switches, nothing open
void turbo_setswitch(char letter, bool on);  // a switch as {$IFOPT} sees it
int turbo_conditional(const std::string &upper, const char *after);  // -1: not one;
                                         // else 1, the scanner after the directive
                                         // (and after any false part it skipped)
void leadingcomments();                           // option comments at the top of the source
void defmacro(const char *text, int kind, const char *srcname, int srcline);  // a macro
void check_unused_macros();                       // WARNMACROS: macros never used
extern Strlist *funcmacroargs;   // parameters of the function macro being defined (value: Symbol)
std::string getinlinepart();                      // next piece of an inline-code list

}  // namespace xlt
