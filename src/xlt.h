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

struct Symbol;
struct Meaning;

// The current token, valid after each gettok.  The texts are strings rather
// than fixed buffers, so a long identifier or string literal is held whole.
extern Token curtok;              // code of the current token
extern std::string curtokbuf;     // identifier (upper-cased unless PASCALCASESENS, cut to
                                  // PASCALSIGNIF), bytes of a string (may hold NULs), number text
extern std::string curtokcase;    // identifier as written (lower-cased when SYMCASE is 0)
extern long curtokint;            // integer value, string length, real-text length, WITH level
extern Symbol *curtoksym;         // symbol of an identifier, else null
extern Meaning *curtokmeaning;    // meaning the identifier denotes here, or null

// ---------------------------------------------------------------------------
// Lexical analysis (lex): input stack and scanner state
// ---------------------------------------------------------------------------

// Kinds of input on the input stack (`inputkind`).
enum : short {
    INPUT_FILE = 0,       // a file read as a unit of its own (its reader pops it)
    INPUT_INCLUDE = 1,    // an include file read in place, popped at its end
    INPUT_STRLIST = 2,    // a list of lines in memory (instrlist)
};

struct Input;                     // one saved source of the input stack (input.cpp)

extern int inf_lnum;              // line number in the current source file
extern long inf_ltotal;           // source lines read from files in the whole run
extern int lex_initialized;       // the first token has been read (mode T options warn)
extern std::string inbuf;         // the current line without its newline, any length
extern char *inbufptr;            // next character of inbuf to scan; inbuf's end is the line end
inline char *lineend() { return inbuf.data() + inbuf.size(); }  // the end of inbuf
extern int inbufindent;           // column of the first non-blank of the line, tabs expanded
extern short inputkind;           // INPUT_FILE, INPUT_INCLUDE or INPUT_STRLIST
extern Strlist *instrlist;        // INPUT_STRLIST: next line to deliver (value: its number)
extern Input *topinput;           // top of the input stack, null when only the main file is open

// Scanner flags.
extern int C_lex;                 // C-lexing mode (macro bodies, C expressions)
extern int dollar_flag;           // inside a $...$ directive list
extern int if_flag;               // depth of false $IF$ regions being skipped
extern int skipflag;              // 1: no-skip comment scanned as code; negative: skip depth
extern int commenting_flag;       // nesting of source text collected as a comment
extern const char *commenting_ptr;  // start of the collected text in inbuf, or null
extern int ignore_directives;     // $...$ option items are ignored
extern int skipping_module;       // a module is being skipped: nothing read is stored
extern int librarytext;           // the installation's library text is being read: its words
                                  // are folded like configured names (fixpascalname)
extern int modulenotation;        // 1: MODULE/EXPORT/IMPORT/IMPLEMENT; 0: UNIT/USES/...
extern int switch_strpos;         // $SWITCH_STRPOS$: argument order of strpos
extern int iocheck_flag;          // I/O checking ($IOCHECK$, {$I+})
extern int range_flag;            // range checking ($RANGE$, {$R+})
extern int partial_eval_flag;     // short-circuit Boolean evaluation
extern int ovflcheck_flag;        // overflow checking, kept to report its changes
extern int stackcheck_flag;       // stack checking, kept to report its changes
extern int fixedflag;             // FIXEDCOMMENT comments seen (read by the FOR parser)
extern int permflag;              // PERMANENTCOMMENT seen (read by the module parser)

// ---------------------------------------------------------------------------
// Expressions (expr): literal values and expression trees
// ---------------------------------------------------------------------------

struct Symbol;
struct Meaning;
struct Type;
struct Stmt;
struct ObjType;

// A literal, passed and returned by value.  A null `type` means "no value".
// `i` is as wide as a pointer: some holders keep a Meaning or a statement
// list in it (EK_VAR, EK_FUNCTION, EK_DOT, EK_CTX; a routine's body).
struct Value {
    Type *type;   // the literal's type
    long i;       // ordinal value; length of a string or big set; 0 for reals
    char *s;      // real text; string or set bytes (i of them, then NUL); C text
};
static_assert(sizeof(long) >= sizeof(void *), "Value::i must be able to hold a pointer");

// The pointer kept in a value's `i`, and the `i` that keeps a pointer.
inline Meaning *val_meaning(const Value &v) { return reinterpret_cast<Meaning *>(v.i); }
inline long ptr_val(const void *p) { return reinterpret_cast<long>(p); }

// Kinds of expression node (exprkinds.def, which comments each one).
enum ExprKind : int32_t {
#define EXPRKIND(code, what) code,
#include "expr/exprkinds.def"
#undef EXPRKIND
};
constexpr int NUMEXPRKINDS = 0
#define EXPRKIND(code, what) +1
#include "expr/exprkinds.def"
#undef EXPRKIND
    ;

// One expression node: a fixed header and `nargs` argument pointers in the
// same allocation.  A tree owns its arguments; trees are never shared.
struct Expr {
    ExprKind kind;    // what the node is
    int32_t nargs;    // number of arguments (an array constant may have more than
                      // 32767 elements)
    Value val;        // val.type: the C type of the whole expression; i, s per kind
    Expr **args;      // the operands (points into the same allocation)
    int32_t room = 0; // arguments the allocation holds, nargs or more
};

// ---------------------------------------------------------------------------
// Symbols (decl): spellings, named entities, types and scopes
// ---------------------------------------------------------------------------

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


// Kinds of Meaning (meaningkinds.def, which comments each one).
enum MeaningKind : int32_t {
#define MEANINGKIND(code, what) code,
#include "decl/meaningkinds.def"
#undef MEANINGKIND
};
constexpr int NUMMEANINGKINDS = 0
#define MEANINGKIND(code, what) +1
#include "decl/meaningkinds.def"
#undef MEANINGKIND
    ;

// Kinds of Type (typekinds.def, which comments each one and its fields).
enum TypeKind : int32_t {
#define TYPEKIND(code, what) code,
#include "decl/typekinds.def"
#undef TYPEKIND
};
constexpr int NUMTYPEKINDS = 0
#define TYPEKIND(code, what) +1
#include "decl/typekinds.def"
#undef TYPEKIND
    ;

// A built-in routine's handler; the member in use follows from the kind.
union Handler {
    Expr *(*specfunc)(Meaning *);           // MK_SPECIAL with isfunction: parses, returns the value
    Stmt *(*specproc)(Meaning *, Stmt *);   // MK_SPECIAL procedure: parses, returns statements
    Expr *(*specvar)(Meaning *);            // MK_SPVAR: parses, returns the variable
    Expr *(*stdfunc)(Expr *);               // standard function: rewrites the built call
    Stmt *(*stdproc)(Expr *);               // standard procedure: turns the call into statements
};

// One named entity declared in one scope.  Freed by forget_ctx when its
// scope is forgotten.  Fields marked "kind" change their use with the kind.
struct Meaning {
    Meaning *symnext;     // next Meaning of the Symbol's mbase (or fbase) list
    Meaning *cnext;       // next Meaning of the same context, in declaration order
    Meaning *cbase;       // first member: of a module; result, parameters, locals of a routine
    Meaning *ctx;         // declaring context; MK_VARIANT: first field of its arm
    Meaning *chain;       // kind: synonym target, next parameter, next enum constant, jump buffer
    Meaning *namedtype;   // variable or field: the alias type name it was declared with
    Symbol *sym;          // the spelling
    Type *type;           // the entity's type (MK_TYPE: the type named)
    Type *auxtype;        // MK_FIELD: the record; copied value parameter: received type
    Expr *defn;           // macro text, initial value or structured constant value
    MeaningKind kind;     // the kind
    unsigned hasnested : 1;    // MK_FUNCTION: a nested routine is being parsed
    unsigned invarstruct : 1;  // variable: in the frame structure; routine: frame needed
    unsigned wasdeclared : 1;  // the C declaration is written or comes from a header
    unsigned istemporary : 1;  // a temporary of maketempvar
    unsigned isstatic : 1;     // variable: static storage; routine: forward declaration; field: tag
    unsigned isfunction : 1;   // routine: returns a value; variable: external or absolute
    unsigned isliteral : 1;    // constant: written as its value; module: main program; param: unchecked
    unsigned isactive : 1;     // visible to lookup
    unsigned isexported : 1;   // declared in an interface or GLOBAL
    unsigned warnifused : 1;   // WARNNAMES was on when it was made
    unsigned dumped : 1;       // already printed by the debug dump
    unsigned isdefine : 1;     // constant: a #define; result variable: hidden result parameter
    unsigned isconfbound : 1;  // bound parameter of a conformant array
    unsigned hasnamevar : 1;   // file: has a file-name variable; routine: inline
    unsigned isbuffered : 1;   // file: needs a buffer variable
    unsigned isvolatile : 1;   // VOLATILE
    unsigned isreadonly : 1;   // READONLY or a conformant bound
    unsigned keptname : 1;     // routine: given a C name that C has or a global took, kept
                               // as it may bind that routine; a definition needs another
    Value val;            // kind: constant value, body, field width, variant label, temp format
    int32_t refcount;     // uses; locals that are not positive are not declared
    char *name;           // the C name (owned)
    char *othername;      // second C name: a copied value parameter's received name (owned)
    Handler handler;      // built-in handler, or all null
    Strlist *comments;    // source comments attached to the declaration
};

// One Pascal type.  Types live for the whole run and are never freed.
struct Type {
    TypeKind kind;        // the kind
    Type *basetype;       // per kind: host, target, element, component, result
    Type *indextype;      // per kind: index type, set element type
    Type *pointertype;    // cache: the one TK_POINTER whose basetype is this type
    Meaning *meaning;     // the MK_TYPE Meaning that names this type, if any
    Meaning *members;     // per kind: enum constants, record fields, parameters, context
    Expr *smin;           // per kind: low bound, skipped elements, pending target name
    Expr *smax;           // per kind: high bound, packed-array element type
    unsigned issigned : 1;       // packed array: signed elements; TK_FUNCTION: static link
    unsigned dumped : 1;         // already printed by the debug dump
    unsigned isconformant : 1;   // TK_ARRAY, TK_STRING: conformant parameter type
    unsigned structdefined : 1;  // TK_RECORD, TK_BIGFILE: the structure body is written
    unsigned hastypedef : 1;     // a typedef is written; later uses print its name
    int16_t escale;       // packed array: log2 of element bits; proc pointer: static-link mode
    ObjType *obj;         // TK_RECORD of a Turbo object type: its methods and ancestor, else null
};

// The current scope: new Meanings are appended to curctx's member list.
extern Meaning *curctx;           // current context (module or routine), null before setup
extern Meaning *nullctx;          // the root context "SYSTEM"

// Standard types, made by setup_decl and recognised everywhere by identity.
extern Type *tp_integer, *tp_int, *tp_unsigned, *tp_uint, *tp_sint;   // integers
extern Type *tp_clong;   // C long, the runtime's integer (tp_integer where that is long)
extern Type *tp_int64;   // 64-bit integers: tp_clong where long has 64 bits, else long long
extern Type *tp_char, *tp_charptr, *tp_schar, *tp_uchar;              // characters
extern Type *tp_boolean, *tp_real, *tp_longreal, *tp_void;
extern Type *tp_sshort, *tp_ushort, *tp_sbyte, *tp_ubyte, *tp_abyte;  // subranges of tp_integer
extern Type *tp_anyptr, *tp_special_anyptr, *tp_proc;                 // pointers
extern Type *tp_str255, *tp_strptr, *tp_smallset;
extern Type *tp_text, *tp_bigtext, *tp_jmp_buf;

// Standard Meanings, made by setup_decl (the mp_ handles of dialect twins
// are set by the built-in table).
extern Meaning *mp_unsigned, *mp_uint, *mp_schar, *mp_uchar, *mp_string;  // type names
extern Meaning *mp_input, *mp_output, *mp_stderr;    // the standard files
extern Meaning *mp_escapecode, *mp_ioresult;         // status variables
extern Meaning *mp_false, *mp_true, *mp_maxint, *mp_minint;
extern Meaning *mp_str_turbo, *mp_str_hp, *mp_val_turbo, *mp_val_modula;
extern Meaning *mp_blockread_turbo, *mp_blockread_ucsd, *mp_blockwrite_turbo,
    *mp_blockwrite_ucsd, *mp_dec_turbo, *mp_dec_dec;
extern Expr *ex_input, *ex_output;   // EK_VAR of mp_input and mp_output

// ---------------------------------------------------------------------------
// Statements (parse): statement trees of one routine body
// ---------------------------------------------------------------------------

// Kinds of statement node (stmtkinds.def, which comments each one).
enum StmtKind : int32_t {
#define STMTKIND(code, what) code,
#include "parse/stmtkinds.def"
#undef STMTKIND
};
constexpr int NUMSTMTKINDS = 0
#define STMTKIND(code, what) +1
#include "parse/stmtkinds.def"
#undef STMTKIND
    ;

// One statement node.  A list is a chain through `next`; a null list is the
// empty statement.  A node owns its sub-lists and its expressions.
struct Stmt {
    StmtKind kind;    // what the node is
    Stmt *next;       // following statement of the same list
    Stmt *sub1;       // first sub-list (per kind)
    Stmt *sub2;       // second sub-list (per kind)
    Expr *expr1;      // expressions (per kind)
    Expr *expr2;
    Expr *expr3;
    long serial;      // ties source comments to the statement
};

extern long serialcount;          // last serial handed out by makestmt

// ---------------------------------------------------------------------------
// Comments (comment): source comments waiting to be written
// ---------------------------------------------------------------------------

// A comment entry is a Strlist entry: its text is one line of comment, its
// value packs a kind (bits 24 to 31) and a statement serial (bits 0 to 23).
enum CommentKind {
#define CMTKIND(code, name) code,
#include "comment/cmtkinds.def"
#undef CMTKIND
};
constexpr int NUMCMTKINDS = 0
#define CMTKIND(code, name) +1
#include "comment/cmtkinds.def"
#undef CMTKIND
    ;
extern const char *const CMT_NAMES[NUMCMTKINDS];   // trace names, by kind

constexpr long CMT_SERIALMASK = 0xffffff;
// The serial of a routine body as a whole: the largest serial a comment
// entry holds, so that no statement of a routine, however long, shares it
// (statement serials stop below it; see nextserial).
constexpr long BODYSERIAL = CMT_SERIALMASK;

inline int getcommentkind(const Strlist *cmt) { return static_cast<int>((cmt->value >> 24) & 0xff); }
inline long getcommentserial(const Strlist *cmt) { return cmt->value & CMT_SERIALMASK; }
inline intptr_t cmtvalue(int kind, long serial) {
    return (static_cast<intptr_t>(kind & 0xff) << 24) | (serial & CMT_SERIALMASK);
}

}  // namespace xlt
