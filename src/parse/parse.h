// Statements, routines and modules: statement nodes, the statement parser
// and writer, block optimisation, change analyses, routines, programs,
// modules, units and imports.
#pragma once

#include <string>

#include "xlt.h"

namespace xlt {

extern const char *const stmtkindnames[NUMSTMTKINDS];   // dump names, by kind

// ---------------------------------------------------------------------------
// Statement nodes (stmt.cpp).
// ---------------------------------------------------------------------------
long nextserial();                       // the next statement serial (serialcount)
Stmt *makestmt(StmtKind kind);          // new node with the next serial
Stmt *makestmt_call(Expr *call);        // SK_ASSIGN holding the expression
Stmt *makestmt_assign(Expr *target, Expr *value);
Stmt *makestmt_if(Expr *cond, Stmt *thn, Stmt *els);
Stmt *makestmt_seq(Stmt *a, Stmt *b);   // a followed by b; null gives the other
// A statement list built by appending, in time linear in its length: it
// remembers its last node.
struct StmtSeq {
    Stmt *head = nullptr;
    Stmt *last = nullptr;
    void add(Stmt *b);   // appends the chain b (null adds nothing)
};
Stmt *copystmt(Stmt *sp);               // one node, fresh serial
void free_stmt(Stmt *sp);               // the node, its next chain, sub-lists, expressions
void nukestmt(Stmt *sp);                // an effect-free SK_ASSIGN of 0
void splicestmt(Stmt *sp, Stmt *repl);  // replace the node in place by a list
int stmtcount(Stmt *sp);                // nodes, sub-lists included

// ---------------------------------------------------------------------------
// Statement writer (outblock.cpp).
// ---------------------------------------------------------------------------
enum {
    OB_NOBRACES = 1, OB_FUNCBODY = 2, OB_THENPART = 4, OB_BRACES = 8,
    OB_DOBODY = 16, OB_NULLNL = 32, OB_ELSEPART = 64, OB_NOINDENT = 128,
};
extern Meaning *outcontext;             // the routine being written
extern int exitlabelcount;              // labels made in it for loop exits out of a switch
void out_block(Stmt *spbase, int opts, long serial);
int usebraces(Stmt *sp, int opts);
void outnl(long serial);                // end a statement line, with its trail comment

// ---------------------------------------------------------------------------
// Statement parser (pstmt.cpp).
// ---------------------------------------------------------------------------
enum { SF_BODY = 1, SF_SEQ = 2, SF_FIRST = 4, SF_NOEND = 8 };
Stmt *p_stmt(Stmt *slist, int sflags);  // one statement, as a list of nodes
bool isasmblock();                       // Turbo ASM begins here
// A loop's break or continue, or null with a warning outside every loop;
// `word` names the statement in the warning.
Stmt *makeloopexit(StmtKind kind, const char *word);
// Modula-2 EXIT: leaves the innermost LOOP, an SK_BREAK whose expr1, when
// set, counts the loops it leaves; null with a warning outside every LOOP.
Stmt *makemodulaexit();
int simplewith(Expr *e);
int simplefor(Stmt *forstmt, Expr *var);
int tryfuncmacro(Expr **place, Meaning *mp);
void setup_parse();                     // reset the parser state (driver start-up)

// ---------------------------------------------------------------------------
// Block optimisation (fixblock.cpp).
// ---------------------------------------------------------------------------
extern int fixexpr_tryblock;            // number of the innermost TRY being optimised, 0 outside
extern int fixexpr_tryflag;             // an escape inside it became a goto
void fixblock(Stmt **place, Stmt *follows);
int checkreturns(Stmt **place, int tail);
Stmt *zerounsetresult(const Stmt *list);  // a zero for a result unset on some path
void checkcommas(Stmt **place);
int isescape(Expr *e);
int deadendblock(Stmt *sp);
int haslabels(Stmt *sp);
void eatstmt(Stmt **place);
int implies(Expr *p, Expr *q, int a, int b);
void infiniteloop(Stmt *sp);
Stmt *mixassignments(Stmt *sp, Meaning *temp);
void replaceexpr(Stmt *sp, Expr *oldex, Expr *newex);
Expr *replaceexprexpr(Expr *e, Expr *oldex, Expr *newex, int keeptype);
Expr *print_func(Expr *e);              // the stream an output call writes to, or null
int printnl_func(Expr *e);              // newlines printed by a call that prints only those
Expr *chg_printf(Expr *e);              // an output call as printf or fprintf
Expr *mix_printf(Expr *a, Expr *b);     // a's print followed by b's, as one call

// ---------------------------------------------------------------------------
// Change analyses (changes.cpp).
// ---------------------------------------------------------------------------
int checkvarchanged(Stmt *sp, Meaning *mp);    // the list may change the variable
int checkexprchanged(Stmt *sp, Expr *e);       // the list may change e's value
int checkvarchangedexpr(Expr *e, Meaning *mp, int addrokay);
int checkvaruse(Stmt *sp, Meaning *mp);        // the list may read the variable
int exprusesvar(const Expr *e, const Meaning *mp);         // the expression names the variable
int stmtmentionsvar(Stmt *sp, Meaning *mp, bool labels);  // the list names the variable
                                               // (labels: a label counts as a use)
int checkvarchangeable(Expr *e, Meaning *mp);  // e is mp under fields and indices
long checkvaroffset(Stmt *sp, Meaning *mp);    // the constant offset of a FOR variable's uses, or 0
void checkvaroffsetstmt(Stmt *sp, Meaning *mp);
void checkvaroffsetexpr(Expr *e, Meaning *mp, int context);
extern int numoffsets, numzerooffsets, theoffset;  // counters of the offset scan

// ---------------------------------------------------------------------------
// Routines (routines.cpp).
// ---------------------------------------------------------------------------
extern Stmt *bogusreturn;               // the implicit return at the end of a procedure
void p_function(int isfunc);            // PROCEDURE or FUNCTION through its ";"
Stmt *p_body();                         // the body of curctx, headed by SK_HEADER
void out_function(Meaning *func);
void forward_decl(Meaning *func, int isextern);
void need_forward_decl(Meaning *func);
void movetoend(Meaning *mp);
void scanfwdparams(Meaning *mp);
Stmt *close_files_to_ctx(Meaning *ctx);
Expr *initfilevar(Expr *f);
void initfilevars(Meaning *mp, Stmt ***sppp, Expr *rec);
void echoprocname(Meaning *mp);
void expectbody(Meaning *func);         // a body of func must follow in its scope
void check_bodies(Meaning *ctx);        // warn about the routines of ctx that got none

// ---------------------------------------------------------------------------
// Programs, modules, units and imports (program.cpp).
// ---------------------------------------------------------------------------
extern FILE *hdrf;                      // the header being written, or null
extern Strlist *includedfiles;          // headers already included by the code file
extern Strlist *missingmodules;         // imported modules that were not found
void p_program();                       // translate the input file
void p_block(int kind);                 // a declaration part with blockkind = kind
int p_module(int nested, int kind);     // one module; true if an implementation was written
void p_nested_module();
void p_moduleinit(Meaning *mod);
void p_import(int inheader);
int tryimport(Symbol *sym, const char *fname, const char *ext, int warn);
int p_search(const char *fname, const char *ext, int warn);  // false: not readable
Token do_include(Token lastsection);   // the section its text ended in, or END
void out_include(const char *name, int quote);
std::string cleanheadername(const char *name);  // without <>, quotes, folder
void skipunitheader();
void skiptomodule();

}  // namespace xlt
