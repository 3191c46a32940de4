// The module hook directory: the one place through which the translator
// consults what it knows about named library modules and C library calls.
// A module's hooks are registered when its interface has been read; the
// rewrite entry points leave their input unchanged in this build.

#include <cstring>

#include "dir/dir.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

void init_dir() {}

void setup_dir() {}

void fix_parameters() {}

void setup_module(const char *name, int defining) {
    if (!strcicmp(name, "SYSTEM"))
        decl_builtins();
    hpmods(name, defining);
}

Stmt *fix_statement(Stmt *sp) { return sp; }

Expr *fix_expression(Expr *ex, int env) {
    (void)env;
    return ex;
}

Expr *fix_bicall(Expr *ex, int env) {
    (void)ex;
    (void)env;
    return nullptr;
}

int sideeffects_bicall(const char *name) {
    (void)name;
    return 0;
}

int boolean_bicall(const char *name) {
    for (const char *w : {"strcmp", "strncmp", "memcmp", "feof", "feoln"})
        if (!strcmp(name, w))
            return 1;
    return 0;
}

// The argument positions the C routine leaves unchanged: bit i for
// argument i, -1 for all of them, -2 for all but the first.
int safemask_bicall(const char *name) {
    if (Symbol *sym = findsymbol_opt(name)) {
        if (sym->flags & (STRUCTFUNCTION | STRLAPFUNCTION))
            return -2;
        if (sym->flags & (NOSIDEEFFECTS | DETERMINISTIC))
            return -1;
    }
    static const struct {
        const char *name;
        int mask;
    } masks[] = {
        {"fwrite", 1}, {"memchr", 1}, {"memcpy", 2}, {"memmove", 2}, {"memcmp", 3},
        {"sprintf", -2}, {"fprintf", -2}, {"printf", -1},
    };
    for (const auto &m : masks)
        if (!strcmp(name, m.name))
            return m.mask;
    return 0;
}

}  // namespace xlt
