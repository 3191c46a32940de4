// Built-in routines: the table of predefined procedures, functions and
// variables, their handlers, and the translation of write, read and the
// file routines into C library and runtime calls.
#pragma once

#include <string>

#include "xlt.h"

namespace xlt {

// ---------------------------------------------------------------------------
// Built-in table and dispatch (builtins.cpp).
// ---------------------------------------------------------------------------
void setup_funcs();                     // reset the built-ins' state (driver start-up)
void decl_builtins();                   // declare the built-ins (reading module SYSTEM)
int isvar(Expr *e, Meaning *mp);        // e is an EK_VAR of mp
char *getstring(Expr *e);               // text of a string literal
Expr *p_parexpr(Type *target);          // an expression in parentheses
Type *argbasetype(Expr *e);             // the type behind a cast or pointer
Type *choosetype(Type *t1, Type *t2);
Expr *convert_size(Type *type, Expr *ex, const char *name);
Expr *convert_offset(Type *type, Expr *ex);
// The C text of the longest entry of a SPECIALMALLOC, SPECIALFREE or
// SPECIALSIZEOF list whose key (a type's C name, then "." and each variant
// tag) is a prefix of key; null when none fits.
const char *find_special_variant(const std::string &key, const char *label, Strlist *list,
                                 int flags);

// Shared by the handlers of write, read and the file routines.
int checkactive(int opt);               // a check option is on: 1, or non-zero without I/O checking
Expr *makeexpr_setio(Expr *ok, const char *code);   // "~SETIO"(ok, code)
Expr *makeexpr_starcall(const char *name, Type *type, Expr *arg);  // the "*" macro rule
Expr *makeexpr_cname(const char *name, Type *type); // an option's C name as an EK_NAME
Stmt *makestmt_ioresult0();             // IORESULT := 0
Expr *p_optarg(Token sep, Type *target);  // [sep expr], null when sep does not follow
Expr *p_filecomma();                    // "(" file "," ; null (reported) when cut short
bool p_fileandfirst(Meaning *deflt, Expr **fex, Expr **first);  // "(" [file ","] first
bool p_arglist(Expr **out, int n, Type *const *targets);  // "(" e1 "," ... en, no ")"
extern Strlist *enumnames;              // name arrays written so far (value: the enum Type)
extern int enumnamecount;               // unnamed enumerations numbered so far

// ---------------------------------------------------------------------------
// Write and writeln (write.cpp).
// ---------------------------------------------------------------------------
Expr *writeelement(Expr *ex, Expr *wid, Expr *prec, int base);
// The length modifier ("l" or "") of a printf integer conversion for ex, by
// the C type of ex as written after C's usual arithmetic conversions; ex
// may gain a cast to a type some conversion takes.
const char *intlengthmod(Expr *&ex);
Stmt *handlewrite_text(Expr *fex, Expr *ex, int iswriteln);
Stmt *handlewrite_bin(Expr *fex, Expr *ex);
Stmt *wrapopencheck(Stmt *sp, Expr *fex);
char *makeenumnames(Type *tp);
int is_std_file(Expr *fex);             // INPUT, OUTPUT or STDERR
Stmt *proc_write(Meaning *mp, Stmt *sofar);
Stmt *proc_writeln(Meaning *mp, Stmt *sofar);
Stmt *proc_overprint(Meaning *mp, Stmt *sofar);
Stmt *proc_prompt(Meaning *mp, Stmt *sofar);
Stmt *proc_message(Meaning *mp, Stmt *sofar);
Stmt *proc_writeint(Meaning *mp, Stmt *sofar);
Stmt *proc_writecard(Meaning *mp, Stmt *sofar);
Stmt *proc_writehex(Meaning *mp, Stmt *sofar);
Stmt *proc_writeoct(Meaning *mp, Stmt *sofar);
Stmt *proc_writereal(Meaning *mp, Stmt *sofar);
Stmt *proc_writev(Meaning *mp, Stmt *sofar);
Stmt *proc_strwrite(Meaning *mp, Stmt *sofar);
Stmt *proc_str_turbo(Meaning *mp, Stmt *sofar);

// ---------------------------------------------------------------------------
// Read and readln (read.cpp).
// ---------------------------------------------------------------------------
Stmt *handleread_text(Expr *fex, Expr *var, int isreadln);
Stmt *handleread_bin(Expr *fex, Expr *var);
Expr *makegetchar(Expr *fex);
Expr *makefgets(Expr *vex, Expr *lex, Expr *fex);
Stmt *skipeoln(Expr *fex);
Stmt *proc_read(Meaning *mp, Stmt *sofar);
Stmt *proc_readln(Meaning *mp, Stmt *sofar);
Stmt *proc_readv(Meaning *mp, Stmt *sofar);
Stmt *proc_strread(Meaning *mp, Stmt *sofar);

// ---------------------------------------------------------------------------
// File handling (files.cpp).
// ---------------------------------------------------------------------------
Expr *checkfilename(Expr *nex);
Stmt *assignfilename(Expr *fex, Expr *nex);
Expr *doseek(Expr *fex, Expr *posex);
void setupfilevar(Meaning *mp);         // decide a file variable's name and buffer companions
Expr *p_fileexpr(Meaning *deflt);       // "(" file ")" or, without "(", the default file
Expr *iofunc(Expr *fex, int which);     // 0 EOF, 1 EOLN, 2 position, 3 size
Expr *func_eof(Meaning *mp);
Expr *func_eoln(Meaning *mp);
Expr *func_filepos(Meaning *mp);
Expr *func_filesize(Meaning *mp);
Expr *func_seekeof(Meaning *mp);
Expr *func_seekeoln(Meaning *mp);
Expr *func_blockread(Meaning *mp);
Expr *func_blockwrite(Meaning *mp);
Expr *func_byteread(Meaning *mp);
Expr *func_bytewrite(Meaning *mp);
Stmt *proc_reset(Meaning *mp, Stmt *sofar);
Stmt *proc_rewrite(Meaning *mp, Stmt *sofar);
Stmt *proc_open(Meaning *mp, Stmt *sofar);
Stmt *proc_append(Meaning *mp, Stmt *sofar);
Stmt *proc_assign(Meaning *mp, Stmt *sofar);
Stmt *proc_erase(Meaning *mp, Stmt *sofar);
Stmt *proc_rename(Meaning *mp, Stmt *sofar);
Stmt *proc_close(Meaning *mp, Stmt *sofar);
Stmt *proc_get(Meaning *mp, Stmt *sofar);
Stmt *proc_put(Meaning *mp, Stmt *sofar);
Stmt *proc_seek(Meaning *mp, Stmt *sofar);
Stmt *proc_page(Meaning *mp, Stmt *sofar);
Stmt *proc_flush(Meaning *mp, Stmt *sofar);
Stmt *proc_settextbuf(Meaning *mp, Stmt *sofar);
Stmt *proc_blockread(Meaning *mp, Stmt *sofar);
Stmt *proc_blockwrite(Meaning *mp, Stmt *sofar);
Stmt *proc_readdir(Meaning *mp, Stmt *sofar);
Stmt *proc_writedir(Meaning *mp, Stmt *sofar);
// Turbo's pending I/O error: IORESULT reads and clears it, and under {$I-}
// the I/O statement of built-in procedure mp is skipped while it is there.
Expr *makeexpr_turboioresult();
bool readsioresult(Expr *e);            // e calls Turbo's IORESULT
Stmt *guardturboio(Meaning *mp, Stmt *sp);

}  // namespace xlt
