// Test support for the expression and declaration parsers: a source text
// scanned from memory over the standard context, variables declared
// directly, and the parsed trees and messages as strings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "lex_fixture.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// The lexer reading `text`, the standard context made, a program context
// pushed; torn down again by the destructor.
class FrontRun {
  public:
    explicit FrontRun(const std::string &text, const lextest::Setter &set = nullptr) {
        lextest::startlex(text, set);
        maxerrors = 0;
        setup_decl();
        Meaning *prog = addmeaning(findsymbol("TESTPROG"), MK_MODULE);
        pushctx(prog);
        curtokmeaning = curtok == TOK_IDENT ? visiblemeaning(curtoksym) : nullptr;
    }
    ~FrontRun() {
        while (ctxtop)
            popctx();
        forget_ctx(nullctx, 1);
        forget_meaning(nullctx);
        nullctx = curctx = curctxlast = nullptr;
        strlist_empty(&permimports);
        tempvars = stmttempvars = nullptr;
        withlevel = 0;
        lextest::finishlex();
    }
    FrontRun(const FrontRun &) = delete;
    FrontRun &operator=(const FrontRun &) = delete;

    // A variable of the type in the current context.
    Meaning *var(const char *name, Type *type, MeaningKind kind = MK_VAR) {
        Meaning *mp = addmeaning(findsymbol(name), kind);
        strchange(&mp->name, name);   // not the current token's case as written
        mp->type = type;
        return mp;
    }
    // Re-reads the current identifier's meaning after declarations made
    // in the test (the scanner looked it up before they existed).
    void relook() {
        if (curtok == TOK_IDENT)
            curtokmeaning = visiblemeaning(curtoksym);
    }
};

inline std::string dumpit(const Expr *e) {
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&buf, &len);
    dumpexpr_file(f, e);
    fclose(f);
    std::string s(buf, len);
    free(buf);
    return s;
}

}  // namespace xlt
