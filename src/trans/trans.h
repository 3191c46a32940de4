// The driver: command line, option table, configuration files, presets,
// log file and the end of the run.
#pragma once

#include "xlt.h"

namespace xlt {

constexpr const char *XLT_VERSION = "1.20";

// Run driver (driver.cpp).
int xlt_main(int argc, char **argv);   // the whole run; returns the exit status
[[noreturn]] void outmem();            // "Out of memory" and exit 1
void saveoldfile(const char *fname);   // keep the previous file as NAME~
void openlogfile();                    // start the -V log
void closelogfile();                   // finish and close the log, if open
[[noreturn]] void exit_failure();      // close the log and exit with status 1
const char *timetext();                // local date and time, 24 characters
void wrapup();                         // debugging: dump the symbol table
void mem_summary();                    // memory statistics (nothing to report)

// Option table (rcfile.cpp).
void initrc();                                  // every option to its default
int readrc(const char *rcname, int need);       // read one configuration file
int undooption(int i, const char *name);        // restore row i from its stack
int32_t parsedelta(const char *cp, int32_t def);   // an indentation delta
short parse_breakstr(const char *cp);           // a break-placement word, -1 if unreadable
int findoption(const char *name);               // row index of an upper-case name, or -1
void apply_tweaksymbols();                      // OR the G/F flag lists into symbols
void apply_synonyms();                          // enter the SYNONYM list
int parse_option_comment(const char *text);     // apply a directive comment's option

// Presets (presets.cpp).
void postrc();                                  // fill unchosen options

// Debugging dumps (dump.cpp).  Each writes to the C output (or standard
// output when there is none); the _file forms write to the given stream.
// Types and Meanings are dumped once: the dump marks them.
FILE *dumpfile();                               // where dumps and traces go
void dumptype(Type *tp);                        // one type and the types it uses
void dumptype_file(FILE *f, Type *tp);
void dumpmeaning(Meaning *mp);                  // one Meaning and its type
void dumpmeaning_file(FILE *f, Meaning *mp);
void dumpsymtable(Symbol *sym);                 // a bucket tree's symbols with their Meanings
void dumpsymtable_file(FILE *f, Symbol *sym);
void dumptypename(Type *tp, int waddr);         // a type as a short code
void dumptypename_file(FILE *f, Type *tp, int waddr);
void dumpexpr(const Expr *ex);                  // a tree on one line
void dumpexpr_file(FILE *f, const Expr *ex);
void dumpstmt(const Stmt *sp);                  // a statement list, one node a line, with serials
void dumpstmt_file(FILE *f, const Stmt *sp, int serials);  // the same; serials 0 leaves them out
const char *meaningkindname(int kind);          // "MK_..." or "<meaning %d>"
const char *typekindname(int kind);             // "TK_..." or "<type %d>"
const char *exprkindname(int kind);             // "EK_..." or "<expr %d>"

}  // namespace xlt
