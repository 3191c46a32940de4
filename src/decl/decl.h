// Symbols, types and declarations: creating and removing Meanings, scopes
// and imports, the standard context, and the small type constructors.
#pragma once

#include <vector>

#include "xlt.h"

namespace xlt {

// Scope state (scope.cpp).
struct CtxStack;                  // one saved scope per pushctx
extern Meaning *curctxlast;       // last member of curctx's list, null when empty
extern CtxStack *ctxtop;          // innermost saved scope
extern Strlist *permimports;      // modules never hidden (text: spelling, value: Meaning)
constexpr int MAXIMPORTS = 100;
extern Meaning *importlist[MAXIMPORTS];   // imports in effect
extern int numimports;            // entries of importlist in use
extern int firstimport;           // first import visible to the block being parsed

// Temporaries of the current routine (made by the temporaries code; saved
// and reset here by pushctx).
struct TempVarList {
    TempVarList *next;
    Meaning *tvar;    // the temporary
    int active;       // stmttempvars: still in use by the statement
};
extern TempVarList *tempvars;     // free temporaries of the current context
extern TempVarList *stmttempvars; // temporaries tied to the current statement
extern int tempvarcount;          // names tried for the last new temporary

// Forward pointer targets waiting for the end of a TYPE section.
struct PtrDesc {
    PtrDesc *next;
    Symbol *sym;      // the target's spelling
    Type *tp;         // the pointer type to complete
};
extern PtrDesc *ptrbase;          // pending forward pointers
extern int deferallptrs;          // inside a TYPE section: defer every named target
extern int silentalreadydef;      // above 0: no "already defined" warning
extern Strlist *varstructdecllist;  // routines whose frame structure is declared
extern int nonloclabelcount;      // non-local labels numbered so far, -1 before any

// Meanings (meaning.cpp).
void initmeaning(Meaning *mp);                        // clear for reuse, refcount 1, isactive
Meaning *addmeaningas(Symbol *sym, MeaningKind kind, MeaningKind namekind);  // new, in curctx
Meaning *addmeaning(Symbol *sym, MeaningKind kind);   // addmeaningas with one kind
Meaning *addmeaningafter(Meaning *after, Symbol *sym, MeaningKind kind);  // insert after
void unaddmeaning(Meaning *mp);                       // out of its context's member list
void readdmeaning(Meaning *mp);                       // append again to curctx's list
Meaning *addfield(Symbol *sym, Meaning ***flast, Type *rectype, Meaning *tname);  // record field
void forget_ctx(Meaning *ctx, int all);               // free a context's members
void forget_meaning(Meaning *mp);                     // unlink and free one Meaning

// Naming (naming.cpp).
void setupmeaning(Meaning *mp, Symbol *sym, MeaningKind kind, MeaningKind namekind);
void setupfieldname(Meaning *mp, Type *rectype, Meaning *tname);  // C name of a new field

// Scopes and imports (scope.cpp).
void pushctx(Meaning *ctx);           // enter a context, re-activating its members
void popctx();                        // leave it, hiding its members
void activatemeaning(Meaning *mp);    // visible again, first on its Symbol's list
void import_ctx(Meaning *mod);        // make a module's exports visible in this block
void perm_import(Meaning *mod);       // make them visible for good
void unimport(int count);             // withdraw imports down to count
int push_imports();                   // hide the visible imports; returns old firstimport
void pop_imports(int savedfirst);     // show them again
bool ispermimport(Meaning *ctx);      // the context's spelling is in permimports

// The standard context (stdnames.cpp).
void setup_decl();                                   // make the root and the standard names
Meaning *makestandardmeaning(MeaningKind kind, const char *name);  // C name exactly name
Type *makestandardtype(TypeKind kind, Meaning *mp);  // new type named by mp (or unnamed)
Meaning *findstandardmeaning(MeaningKind kind, const char *name);  // in curctx, or null
Meaning *makespecialproc(const char *name, Stmt *(*handler)(Meaning *, Stmt *));
Meaning *makespecialfunc(const char *name, Expr *(*handler)(Meaning *));
Meaning *makespecialvar(const char *name, Expr *(*handler)(Meaning *));
Meaning *makestandardproc(const char *name, Stmt *(*handler)(Expr *));  // null if undeclared
Meaning *makestandardfunc(const char *name, Expr *(*handler)(Expr *));  // null if undeclared
Stmt *nullspecialproc(Meaning *mp, Stmt *sofar);     // placeholders: warn, return a substitute
Expr *nullspecialfunc(Meaning *mp);
Expr *nullspecialvar(Meaning *mp);
Stmt *nullstandardproc(Expr *call);
Expr *nullstandardfunc(Expr *call);
extern std::vector<Type *> stringtypecache;   // string types by (length - 1) / 2

// Types (types.cpp).
Type *maketype(TypeKind kind);                          // all fields clear
Type *makesubrangetype(Type *host, Expr *lo, Expr *hi); // consumes lo and hi
Type *makesettype(Type *elem);                          // small set when it fits a word
Type *makestringtype(int n);                            // shared per maximum length
Type *makepointertype(Type *target);                    // the one pointer to target
bool isfiletype(Type *tp, int which);    // which: 0 stream pointers, 1 big files, -1 both
Meaning *isfilevar(Expr *ex);            // the variable or field of a file expression
Type *filebasetype(Type *tp);            // component type of a file type
Expr *filebasename(Expr *ex);            // a big file's stream field, else ex
Expr *filenamepart(Expr *ex);            // the file-name part of a file, or null
bool fileisbuffered(Expr *ex, int force);  // the file needs a buffer variable

}  // namespace xlt
