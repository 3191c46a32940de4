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
Meaning *addmeaningspelled(Symbol *sym, MeaningKind kind, const char *spelling);  // C name
                                                      // made from spelling, not sym's text
Meaning *addmeaningafter(Meaning *after, Symbol *sym, MeaningKind kind);  // insert after
void unaddmeaning(Meaning *mp);                       // out of its context's member list
void readdmeaning(Meaning *mp);                       // append again to curctx's list
Meaning *addfield(Symbol *sym, Meaning ***flast, Type *rectype, Meaning *tname);  // record field
void forget_ctx(Meaning *ctx, int all);               // free a context's members
void forget_meaning(Meaning *mp);                     // unlink and free one Meaning

// Naming (naming.cpp).
void setupmeaning(Meaning *mp, Symbol *sym, MeaningKind kind, MeaningKind namekind,
                  const char *spelling = nullptr);   // spelling: the base of the C name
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
bool hasfilecompanions(const Meaning *p);  // a file parameter that receives buffer companions
bool hasownfilebuffer(const Meaning *p);   // a value file parameter with a buffer of its own
Type *paramfiletype(const Meaning *p);     // a parameter's type, a VAR file's without its pointer

// Naming (naming.cpp), continued.
int issafename(Symbol *sym, int isglobal, int isdefine);   // the candidate may be a C name
void handle_nameof();                 // move the NAMEOF list into the Symbols
void setlinkname(Meaning *func, const char *cname);  // a routine's given C name, kept
void definedname(Meaning *func);      // a routine defined here leaves a kept unsafe C name
void drop_nameof(const char *text);   // forget the NAMEOF renaming of "[MODULE.]IDENT"
void reserve_c_names();               // C99 and (under C++) C++ keywords become AVOIDNAME
extern int wasaliased;                // the last name came from ALIAS or NAMEOF
extern const char *enum_tname;        // C name of the enumeration's owner while it is named

// Type parsing and layout (ptype.cpp, layout.cpp).
extern Strlist *attrlist;             // the bracketed attributes just read
extern int anydeferredptrs;           // the TYPE section has pending forward pointers
Type *p_type(Meaning *owner);         // one type at the current token
// One more level of type nesting (a routine heading's parameters too) while
// it lives; past the limit the translation stops.
struct TypeLevel {
    TypeLevel();
    ~TypeLevel();
    TypeLevel(const TypeLevel &) = delete;
    TypeLevel &operator=(const TypeLevel &) = delete;
};
Value p_constant(Type *type);         // a constant expression, cast to type if given
Type *p_modula_subrange(Type *host);  // "[" lo ".." hi "]"
void makefakestruct(Type *tp, Meaning *owner);  // name an anonymous record behind arrays/files
void p_attributes();                  // [ attribute, ... ] into attrlist
int size_attributes();                // BIT/BYTE/WORD/LONG/QUAD/OCTA in bits, or -1
void ignore_attributes(const char *owner = "Type");  // empty attrlist, warning "<owner> attribute X"
void p_mech_spec(int isparam);        // %REF, %IMMED, ...
void decl_comments(Meaning *mp);      // attach the pending comments to a declaration
Type *findbasetype(Type *type, int flags);  // the type whose C name is written
Type *promote_type(Type *type);
Type *promote_type_bin(Type *t1, Type *t2);
Type *canonicaltype(Type *type);
int identicaltypes(Type *t1, Type *t2);
int similartypes(Type *t1, Type *t2);
long arraysize(Type *type, int noskip);   // number of elements, -1 if not constant
// The element count of a conformant array level (HI - LO + 1) or string
// (N + 1), null for other types; with indecl the bounds as a declaration
// names them.
Expr *conformantcount(Type *type, int indecl);
// A conformant array parameter whose rows are themselves of run-time size,
// held in a frame record: the record holds an untyped pointer to it, and
// each routine that uses it reaches it through a local pointer of its type.
bool hasruntimerows(const Meaning *mp);
Meaning *validatedtype(Meaning *mp, Type *type);  // mp when it is an alias with a typedef
int typebits(long lo, long hi);       // bits of a packed field holding lo..hi
int packedsize(const char *fname, Type **typep, long *sizep, int mode);  // 1: signed
void fielddecl(Meaning *mp, bool packed, bool *eligible);  // storage type and bit width
void realignfields(Meaning *first, Meaning *end);  // byte and short runs out of bit fields
bool record_is_union(Type *tp);       // the record is only a variant part
bool constvalue(const Expr *ex, long *n);  // an integer literal or named constant
// fields = ident {"," ident} ":" type, appended at *flast; the last field made
Meaning *p_fieldgroup(Type *rec, Meaning ***flast, bool packed, Meaning *tname, bool *eligible);
void resolve_forward_pointers(int warn);  // complete the pointers of ptrbase

// Declaration writer (declout.cpp).
void p_typedecl();                    // TYPE section (its keyword, if there)
extern int var_mixable;               // the declaration being written may take more names
void outbasetype(Type *type, int flags);
void outdeclarator(Type *type, const char *name, int flags);
void out_type(Type *type, int keeparrays);   // an abstract type name (casts, sizeof)
void outfieldlist(Meaning *mp);       // the body of a struct
void declaretype(Meaning *mp);
void declaretypes(int outflag);
void declaresubtypes(Meaning *mp);
int varstorageclass(Meaning *mp);
const char *storageclassname(int code);
void declarevar(Meaning *mp, int which);  // parts: 1 base, 2 declarator, 4 ";", 8 volatile only
int declarevars(Meaning *ctx, int invarstruct);
void redeclarevars(Meaning *ctx);
void declare_args(Type *type, int isheader);
void out_argdecls(Type *ftype);
void makevarstruct(Meaning *func);    // the frame structure of a routine
void declarefiles(Strlist *fnames);
void declarebigfile(Type *type);
int mixable(Meaning *mp1, Meaning *mp2, int args, int flags);
int checkvarmac(Meaning *mp);

// Constants, values and labels (constdecl.cpp).
void p_constdecl();                   // CONST section (its keyword, if there)
void p_valuedecl();                   // VALUE section
void p_labeldecl();                   // LABEL section
Symbol *findlabelsym();               // the current token names a label
Expr *p_subconst(Type *type, int mode);   // one structured or simple constant of a type
Expr *p_constrecord(Type *type, int mode);   // a record constructor (mode: bracket style)
Expr *p_constarray(Type *type, int mode);    // an array constructor
Expr *p_conststring(Type *type, int mode);   // a bracketed string constant
Meaning *findfieldname(Symbol *fsym, Meaning **path, int *depth);  // field through variants

// Variables, headings and temporaries (vardecl.cpp, temps.cpp).
void p_vardecl();                     // VAR section (its keyword, if there)
Type *p_funcdecl(int *isfunc, int istype);   // a routine heading's TK_FUNCTION type
bool isopenarray(Type *tp);                  // an ARRAY OF T parameter type, indexed 0 .. HIGH
Meaning *maketempvar(Type *type, const char *name);
Meaning *makestmttempvar(Type *type, const char *name);
void freetempvar(Meaning *tvar);
void canceltempvar(Meaning *tvar);
TempVarList *markstmttemps();
void freestmttemps(TempVarList *mark);

// Turbo object types (objects.cpp).  An object is a TK_RECORD whose `obj`
// lists its methods; each method is a C function named after the type and
// the method, taking the object's address as its first parameter Self.
enum MethodKind {
    METH_PLAIN = 0,        // PROCEDURE or FUNCTION
    METH_CONSTRUCTOR = 1,  // CONSTRUCTOR: also installs the table of virtual methods
    METH_DESTRUCTOR = 2,   // DESTRUCTOR
};
struct ObjMethod {
    Symbol *sym;          // the method's spelling
    Meaning *func;        // the C function (MK_FUNCTION); its first parameter is Self,
                          // a constructor's second the table to install (or null)
    Type *owner;          // the object type that declares it
    MethodKind kind;
    bool isvirtual;       // VIRTUAL: called through the table
    std::string spelling; // the name as written, for the table's member
};
struct ObjType {
    Type *ancestor = nullptr;          // the parent object type, or null
    std::vector<ObjMethod *> methods;  // the type's own methods, in declaration order
    std::vector<ObjMethod *> slots;    // the virtual methods' table: the ancestor's slots
                                       // first (overridden ones replaced), then new ones
    Meaning *vmtfield = nullptr;       // the field pointing at the table, null if none
    Meaning *vmttype = nullptr;        // MK_TYPE of the table's struct
    std::string vmtname;               // C name of the type's table
};
bool isturboword(const char *word);   // the current token is this Turbo reserved word
bool ismethodword();                  // ... CONSTRUCTOR or DESTRUCTOR, which end a section
Type *p_object(Meaning *owner);       // OBJECT ... END at the current token
ObjMethod *findmethod(Type *tp, Symbol *sym);   // a method of the type or its ancestors
ObjMethod *methodbody(Meaning *tname);  // "." name after an object's name in a heading
void declaremethods();                // prototypes of the methods declared so far
Meaning *methodself(Meaning *func);   // the Self parameter of a method, or null
bool openmethodscope(Meaning *func);  // a method's body begins: its object in scope
void closemethodscope();              // ... and ends
Expr *withobject(int level);          // the object of a WITH level, reached from here
bool shadowsmember(Meaning *mp, int level);  // a local of a routine nested in the method
                                      // hides the member found at that level
Expr *p_methodcall(Expr *object, ObjMethod *m, bool qualified);  // call after its name
Expr *nomember(Expr *object, const char *written);  // report a wrong .name, skip its args
Expr *p_inherited();
Expr *p_objectcall(Expr *object, MethodKind kind);  // the constructor or destructor of New,
                                      // Dispose: ident [args] on object
Expr *p_newfunction();                // NEW "(" pointer type ["," constructor call] ")"
Stmt *constructorprologue(Meaning *func);  // a constructor installs its table, else null
void markhiddenparams(Meaning *func, Stmt *list);  // (void)Self; after the header of a
                                      // finished method body that never names it                  // INHERITED method [args] inside a method
Expr *p_qualifiedmethod(Meaning *tname);  // Type.method [args] inside a method
bool isdescendant(Type *tp, Type *anc);  // tp is the object type anc or descends from it

}  // namespace xlt
