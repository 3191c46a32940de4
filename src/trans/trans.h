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
extern int rc_lexinit_warned;                   // (reserved)

// Presets (presets.cpp).
void postrc();                                  // fill unchosen options

}  // namespace xlt
