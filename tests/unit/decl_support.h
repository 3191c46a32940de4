// Test support: a standard context made from chosen options and removed
// again, lookups, and the dumps as strings.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Pops every scope and frees the standard context and the pending comments.
inline void forgetstdcontext() {
    while (ctxtop)
        popctx();
    forget_ctx(nullctx, 1);
    forget_meaning(nullctx);
    nullctx = curctx = curctxlast = nullptr;
    strlist_empty(&permimports);
    strlist_empty(&curcomments);
}

// The options, the comment store and the standard context as a run has
// them after set-up; `configure` sets options before the presets run.
// Notes are collected (notephase 1) so that tests can read them from
// curcomments; their message lines are muted.
class StdContext {
  public:
    explicit StdContext(const std::function<void()> &configure = {}) {
        initrc();
        copystr(name_ESCAPECODE, OPTSTRSIZE, "P_escapecode");
        copystr(name_IORESULT, OPTSTRSIZE, "P_ioresult");
        if (configure)
            configure();
        postrc();
        copystr(infname, FNBUFSIZE, "test.pas");   // named in the notes
        setup_comment();
        setup_decl();
        maxerrors = 0;
        notephase = 1;
        quietmode = 1;
        outf = stdout;
        curserial = 0;
        blockkind = 0;
        // No token read: a name takes its symbol's spelling, not that of
        // a token an earlier case left current.
        curtoksym = nullptr;
        curtokcase.clear();
    }
    ~StdContext() {
        forgetstdcontext();
        notephase = 0;
        outf = nullptr;
    }
    StdContext(const StdContext &) = delete;
    StdContext &operator=(const StdContext &) = delete;
};

// The innermost visible Meaning of a spelling, as lookup finds it.
inline Meaning *lookup(const char *name) {
    for (Meaning *mp = findsymbol(name)->mbase; mp; mp = mp->symnext)
        if (mp->isactive)
            return mp;
    return nullptr;
}

// What a dump function writes, as a string.
inline std::string captured(const std::function<void(FILE *)> &write) {
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&buf, &len);
    write(f);
    fclose(f);
    std::string s(buf, len);
    free(buf);
    return s;
}

inline std::string dump(const Expr *ex) {
    return captured([&](FILE *f) { dumpexpr_file(f, ex); });
}

inline std::string typecode(Type *tp) {
    return captured([&](FILE *f) { dumptypename_file(f, tp, 0); });
}

// The texts of the pending comments (notes included), in order.
inline std::string pendingtexts() {
    std::string s;
    for (Strlist *sl = curcomments; sl; sl = sl->next)
        s += std::string(sl->s) + "|";
    return s;
}

}  // namespace xlt
