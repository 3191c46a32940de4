// Hooks for the HP Pascal system modules: the FS module's freadbytes and
// fwritebytes procedures become fread and fwrite calls, and the SYSGLOBALS
// escape-code and I/O-result variables become the runtime's own.

#include <cstring>

#include "decl/decl.h"
#include "dir/dir.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// Whether a read gets the SETIO check by CHECKSTDINEOF (standard input) or
// CHECKFILEEOF: 1 always, any other non-zero value only while I/O checking
// is off.  A write is checked whenever CHECKFILEWRITE is non-zero.
static bool wantsiocheck(int option) {
    return option == 1 || (option != 0 && !iocheck_flag);
}

static bool isstdinfile(Expr *fex) {
    return fex->kind == EK_VAR && val_meaning(fex->val) == mp_input;
}

// (f, v, n) -> fread(&v, size, 1, f) or fwrite(&v, size, 1, f), checked.
static Stmt *blocktransfer(bool write) {
    if (!skipopenparen())
        return nullptr;
    Expr *fex = p_expr(tp_text);
    if (!skipcomma()) {
        freeexpr(fex);
        return nullptr;
    }
    Expr *vex = p_expr(nullptr);
    if (!skipcomma()) {
        freeexpr(fex);
        freeexpr(vex);
        return nullptr;
    }
    Expr *nex = p_expr(tp_integer);
    skipcloseparen();
    Type *vtype = vex->val.type;
    Expr *size = convert_size(vtype, nex, write ? "FWRITEBYTES" : "FREADBYTES");
    Expr *call = makeexpr_bicall_4(write ? "fwrite" : "fread", tp_integer, makeexpr_addr(vex),
                                   size, makeexpr_long(1), filebasename(copyexpr(fex)));
    bool check = write ? checkfilewrite != 0
                       : wantsiocheck(isstdinfile(fex) ? checkstdineof : checkfileeof);
    if (check) {
        Expr *ok = makeexpr_rel(EK_EQ, call, makeexpr_long(1));
        call = makeexpr_bicall_2(name_SETIO, tp_void, ok, makeexpr_long(write ? 3 : 30));
    }
    Stmt *sp = wrapopencheck(makestmt_call(call), fex);   // borrows fex
    freeexpr(fex);
    return sp;
}

static Stmt *proc_freadbytes(Meaning *mp, Stmt *sofar) {
    (void)mp;
    (void)sofar;
    return blocktransfer(false);
}

static Stmt *proc_fwritebytes(Meaning *mp, Stmt *sofar) {
    (void)mp;
    (void)sofar;
    return blocktransfer(true);
}

// Gives the variable spelled `name`, when it has a meaning, the C name held
// in the option buffer `cname`.
static void renamevariable(const char *name, const char *cname) {
    Symbol *sym = findsymbol_opt(name);
    Meaning *mp = sym ? visiblemeaning(sym) : nullptr;
    if (!mp || !*cname)
        return;
    free(mp->name);
    mp->name = stralloc(cname);
}

void setup_sysglobals() {
    renamevariable("SYSESCAPECODE", name_ESCAPECODE);
    renamevariable("SYSIORESULT", name_IORESULT);
}

void hpmods(const char *name, int defining) {
    (void)defining;
    if (!strcmp(name, "FS")) {
        makespecialproc("freadbytes", proc_freadbytes);
        makespecialproc("fwritebytes", proc_fwritebytes);
    } else if (!strcmp(name, "SYSGLOBALS")) {
        setup_sysglobals();
    }
}

}  // namespace xlt
