// The records shared by every module of the translator, the option variables
// and the run-wide globals.  Each section belongs to one module; a module's
// own functions are declared in its header (src/<module>/<module>.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace xlt {

// ---------------------------------------------------------------------------
// Support (stuff): string lists
// ---------------------------------------------------------------------------

// One entry of a singly linked list of texts.  The text lives in the same
// heap block as the entry, right after it; freeing the entry frees the text.
// `value` is wide enough to hold a pointer as well as a 32-bit integer.
struct Strlist {
    Strlist *next;    // following entry, null at the end
    intptr_t value;   // caller's datum: a number, a flag set or a pointer
    char *s;          // the entry's text (points into the same allocation)
};

// ---------------------------------------------------------------------------
// Options (trans, dir): the option table and its variables
// ---------------------------------------------------------------------------

// Storage of an option's value by kind (see options.def).
constexpr int OPTSTRSIZE = 40;          // buffer size of kinds C and U
using OptString = char[OPTSTRSIZE];
using OPTTYPE_S = short;
using OPTTYPE_I = int32_t;
using OPTTYPE_L = int32_t;
using OPTTYPE_D = int32_t;
using OPTTYPE_R = double;
using OPTTYPE_B = short;
using OPTTYPE_C = OptString;
using OPTTYPE_U = OptString;
using OPTTYPE_A = Strlist *;
using OPTTYPE_X = Strlist *;

#define OPT(kind, mode, name, var, def) extern OPTTYPE_##kind var;
#define OPTN(kind, mode, name, def)
#include "options.def"
#undef OPT
#undef OPTN

// One row of the option table.
struct RcRow {
    char kind;          // S I L D R B C U A X G F M
    char chgmode;       // V R T or ' ' (configuration files only)
    const char *name;   // upper-case option name
    void *ptr;          // the variable, or null for G, F, M, INCLUDE, SYNONYM
    int32_t def;        // default value or the kind's parameter
};

constexpr int numparams = 444;
extern RcRow rctable[numparams];        // all options, in table order
extern Strlist *rcprevvalues[numparams];  // saved values, newest first, per row
extern Strlist *tempoptionlist;   // temporary settings of the current source file
extern Strlist *tweaksymbols;     // symbol flags from G/F options: text name, value bit
extern Strlist *synonyms;         // SYNONYM pairs: text word, value replacement text
extern Strlist *addmacros;        // M options: text macro body, value macro kind
extern Strlist *varmacros, *constmacros, *fieldmacros, *funcmacros;  // defined macros

// Values of the macro-kind parameter of M rows.
enum { MAC_VAR = 0, MAC_CONST = 1, MAC_FIELD = 2, MAC_FUNC = 3 };

// ---------------------------------------------------------------------------
// Driver (trans): run-wide state
// ---------------------------------------------------------------------------

constexpr int FNBUFSIZE = 224;    // file-name buffers hold 223 characters

extern std::string xlt_home;      // home directory, expanded by %H
extern char infname[FNBUFSIZE];   // Pascal input name, "<stdin>" for standard input
extern char codefname[FNBUFSIZE]; // C output name, "<stdout>" for standard output
extern char hdrfname[FNBUFSIZE];  // header name given by -h, empty if none
extern FILE *inf;                 // the Pascal source
extern FILE *codef;               // the C code file
extern FILE *outf;                // the stream the formatter writes to
extern long outf_lnum;            // current line of the C output
extern FILE *logf;                // the log file, or null
extern char *requested_module;    // module named on the command line, or null
extern int found_module;          // set when the requested module was seen
extern int setup_complete;        // 1 once the subsystems are set up
extern int verbose;               // -V: write a log file
extern int error_crash;           // -x: an internal warning ends the run
extern int partialdump;           // leave standard meanings out of dumps
extern int conserve_mem;          // free routine bodies once written
extern int regression;            // -R: output stable across runs
extern int cmtdebug;              // -C: comment placement tracing

// Derived by the presets from LANGUAGE, TARGET and the sizes.
extern int which_unix;            // 0 none, 1 BSD-like, 2 System V-like
extern int which_lang;            // one of the LANG_ codes
extern int hpux_lang;             // LANGUAGE is HPUX or HP-UX
extern int sizeof_integer;        // bits of the C type of Pascal integer
extern const char *integername;   // "int" or "long"
extern const char *ucharname, *scharname, *charname;  // character type names
extern long min_schar, max_schar, max_uchar;    // limits of the character types
extern long min_sshort, max_sshort, max_ushort; // limits of the short types

enum {
    LANG_HP = 0, LANG_UCSD = 1, LANG_TURBO = 2, LANG_OREGON = 3,
    LANG_VAX = 4, LANG_MODULA = 5, LANG_MPW = 6, LANG_BERK = 7,
};

// ---------------------------------------------------------------------------
// Tokens (lex): codes and display names, from tokens.def
// ---------------------------------------------------------------------------

enum Token {
#define TOKEN(code, display) code,
#include "tokens.def"
#undef TOKEN
    NUMTOKENS
};

extern const char *const toknames[NUMTOKENS];   // display names, by token code

// ---------------------------------------------------------------------------
// Lexical analysis (lex): input position
// ---------------------------------------------------------------------------

extern int inf_lnum;              // line number in the current source file
extern long inf_ltotal;           // source lines read in the whole run
extern int lex_initialized;       // the first token has been read

// ---------------------------------------------------------------------------
// Symbols (decl): the Symbol record; Meaning and Type come with the symbol table
// ---------------------------------------------------------------------------

struct Meaning;
struct Type;

// Symbol flag bits.  The capitalised ones are set by G and F options.
enum : uint32_t {
    AVOIDNAME = 0x1,          // never a C name
    WARNNAME = 0x2,           // declaring this C name draws a note
    AVOIDGLOBALNAME = 0x4,    // never a global C name
    NOSIDEEFFECTS = 0x8,      // calls have no side effects
    STRUCTFUNCTION = 0x10,    // returns a structure
    STRLAPFUNCTION = 0x20,    // string result may overlap an argument
    LEAVEALONE = 0x40,        // calls are left as written
    DETERMINISTIC = 0x80,     // result depends only on the arguments
    MACRODEF = 0x100,         // a C macro was defined for this spelling
    FIELDNAME = 0x200,        // C name of some record field
    NEEDSTATIC = 0x400,       // function must be declared static
    KWPOSS = 0x800,           // keyword only where the parser asks
    ALLORNONEBREAK = 0x1000,  // line-breaking hints: a 3-bit field, mask BREAKFLAGS
    ONESPECIALARG = 0x2000,
    TWOSPECIALARGS = 0x3000,
    THREESPECIALARGS = 0x4000,
    BREAKFLAGS = 0x7000,
    WARNLIBRARY = 0x8000,     // routine name draws a warning
    FWDPARAM = 0x10000,       // parameter name of a forward-declared routine
    SSYNONYM = 0x20000,       // "===" entry in symbolnames names the real symbol
};

// One distinct spelling of an identifier.  Created zero-filled by findsymbol,
// never freed; the text is stored in the same allocation.
struct Symbol {
    Symbol *left;             // bucket tree: spellings that compare greater
    Symbol *right;            // bucket tree: spellings that compare less
    Meaning *mbase;           // Meanings of this spelling, newest first
    Meaning *fbase;           // record-field Meanings of this spelling
    Strlist *symbolnames;     // alternate C names per context; "===" synonyms
    uint32_t flags;           // the flag bits above
    int32_t kwtok;            // keyword token code, or 0
    char *name;               // the spelling (points into the same allocation)
};

constexpr int SYMHASHSIZE = 293;
extern Symbol *symtab[SYMHASHSIZE];   // hash buckets of binary trees

}  // namespace xlt
