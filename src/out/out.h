// The output formatter: the output stream with indentation and vertical
// spacing, the line breaker, and the C literal writers.
//
// Every piece of C text goes through output().  Writers hand it text, a
// newline at the end of each logical line, and marker bytes (codes 1 to 15
// below) that tell the line breaker where the line may be broken and how its
// continuation lines are indented.  output() indents the line, writes the
// requested blank lines, breaks it if it is too wide, drops the markers and
// writes it to the current file.
#pragma once

#include <cstdio>

#include "xlt.h"

namespace xlt {

// Marker bytes understood by the line breaker.  They are kept in the line
// buffer and never written to the file.
enum : char {
    BRK_MARK_SEP = 1,       // break point after a list separator
    BRK_MARK_OP = 2,        // break point beside an operator
    BRK_MARK_OPEN = 3,      // opens an invisible group, closed by BRK_MARK_CLOSE
    BRK_MARK_CLOSE = 4,     // closes a group opened by BRK_MARK_OPEN or BRK_MARK_OPTPAREN
    BRK_MARK_TAB = 5,       // continuation lines of the group start at this column
    BRK_MARK_FORCE = 6,     // break point where only breaking is tried
    BRK_MARK_ALLNONE = 7,   // every break point of the group breaks, or none
    BRK_MARK_OPTPAREN = 8,  // opens a group that gets real parentheses if broken
    BRK_MARK_SPECIAL = 9,   // break point after the special leading arguments of a call
    BRK_MARK_WRONG = 11,    // follows a break point: breaking there is on the wrong side
    BRK_MARK_HANG = 13,     // the operator that follows hangs left of its operands
    BRK_MARK_COLON = 15,    // break point before the ':' of a conditional
};

// ---------------------------------------------------------------------------
// Output stream (output.cpp)
// ---------------------------------------------------------------------------

extern long codelnum, hdrlnum;         // saved outf_lnum of the code and header file
extern int codesectsize, hdrsectsize;  // saved sectionsize of the code and header file
extern char *outbuf;        // the logical line being collected (markers included)
extern int outbufsize;      // allocated size of outbuf
extern int outbufpos;       // bytes in outbuf; outbuf[outbufpos] is always 0
extern int outbufcount;     // printable bytes (code 32 and above) in outbuf
extern int outindent;       // indentation column for new lines
extern int deltaindent;     // one-line indentation delta for the next line, 0 = none
extern int thisindent;      // indentation column of the line in the buffer
extern int thisfutureindent;  // where the following lines will start, -1 = unknown
extern int blanklines;      // blank lines requested before the next line
extern int sectionsize;     // blank lines required before the next line (outsection)
extern int eatblanks;       // drop the blank lines before the next line
extern int dontbreaklines;  // while non-zero, lines are not broken and keep leading spaces
extern int embeddedcode;    // while set, backslash-[ and backslash-] are written as braces
extern int outputmode;      // while non-zero, output() writes straight through
extern int showingsourcecode;   // an "#ifdef Pascal" source copy is open
extern int testinglinebreaker;  // line-breaker test level, 0 in normal runs

void setup_out();                       // reset the formatter; write the banner line
void select_outfile(FILE *f);           // switch between code and header file
void output(const char *text);          // append text to the output
void out_n_spaces(int n);               // n times output(" ")
void out_spaces(int n, int alt, int len, int altdelta);  // position an item of length len
void outsection(int n);                 // require n blank lines before the next line
void eatblanklines();                   // no blank lines before the next line
void moreindent(int delta);             // change the indentation of the lines that follow
void singleindent(int delta);           // change the indentation of the next line only
int futureindent(int delta);            // declare where the following lines will start
int applydelta(int base, int delta);    // the column a delta gives from base
int adddeltas(int d1, int d2);          // two deltas combined, an absolute one winning
int cur_column();                       // column where the next character would go
bool line_start();                      // nothing printable in the buffer
int lookback(int n);                    // the byte n back from the end, 0 if none
int lookback_prn(int n);                // the same, skipping back over markers
void leading_tab(int n);                // write n columns of indentation to outf
void flush_outbuf(int nbreaks, const int breakpos[], const int breakindent[],
                  int nedits, const int editpos[], const char editold[],
                  const char editnew[]);   // write the buffered line, broken as given
void start_source();                    // open an "#ifdef Pascal" source copy
void end_source();                      // close the source copy, if one is open
long getcurtime();                      // milliseconds since the first call
void out_directly(const char *text);    // end a partial line unbroken, then write text at once

// ---------------------------------------------------------------------------
// Line breaker (linebreak.cpp)
// ---------------------------------------------------------------------------

extern double bestbadness;      // total penalty of the best layout of the last line
extern long numalts;            // layouts tried for the last broken line
extern long bestnumalts;        // the try at which its best layout was found
extern int breaking_line;       // set while the breaker works on the buffered line

void breakline();               // break the buffered line and write it (from output)
bool readparens(int *pos, int warn);   // move pos to the closer of the group at pos
bool readquotes(int *pos, int warn);   // move pos to the quote closing the literal at pos

// ---------------------------------------------------------------------------
// Line-breaker test mode (breaktest.cpp)
// ---------------------------------------------------------------------------

void testlinebreaker(int level, const char *fname);  // -B: re-break fname into fname.br

// ---------------------------------------------------------------------------
// C literals (literals.cpp)
// ---------------------------------------------------------------------------

char *rawCstring(const char *fmt, const char *s, int len);  // escaped bytes put into fmt
char *makeCstring(const char *s, int len);   // C string literal of len bytes
char *makeCchar(int c);                      // C character literal, or a decimal number

// ---------------------------------------------------------------------------
// Comment output (comments.cpp)
// ---------------------------------------------------------------------------

Strlist *outcomments(Strlist *cmt);     // write the comment at cmt; returns the next one
void outcomment(Strlist *cmt);          // write only that entry
void outtrailcomment(Strlist *cmt, long serial, int deftab);  // a statement's TRAIL comment
void flushcomments(Strlist **cmt, int kind, long serial);     // write and free the matches

}  // namespace xlt
