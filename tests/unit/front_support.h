// Test support for the expression and declaration parsers: a source text
// scanned from memory over the standard context, variables declared
// directly, and the parsed trees and messages as strings.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "lex_fixture.h"
#include "out/out.h"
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
        for (auto [opt, fmt] : {std::pair{name_TEMP, "TEMP%s"}, {name_STRING, "STR%s"},
                                {name_SET, "SET%s"}, {name_RETV, "%s_Result"},
                                {name_COPYPAR, "%s_IN"}, {name_LABVAR, "JB_%s"},
                                {setunionname, "P_setunion"}, {setintname, "P_setint"},
                                {setdiffname, "P_setdiff"}, {setxorname, "P_setxor"},
                                {setinname, "P_setin"}, {setaddname, "P_setadd"},
                                {setaddrangename, "P_setaddrange"},
                                {setexpandname, "P_setexpand"}})
            if (!*opt)
                copystr(opt, OPTSTRSIZE, fmt);
        setup_decl();
        Meaning *prog = addmeaning(findsymbol("TESTPROG"), MK_MODULE);
        pushctx(prog);
        curtokmeaning = curtok == TOK_IDENT ? visiblemeaning(curtoksym) : nullptr;
    }
    ~FrontRun() {
        freestmttemps(nullptr);
        while (ctxtop)
            popctx();
        forget_ctx(nullctx, 1);
        forget_meaning(nullctx);
        nullctx = curctx = curctxlast = nullptr;
        strlist_empty(&permimports);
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

// The messages of a run without the reports of stand-ins for modules that
// are not built yet, and with "line L/N" shortened to "line L" (N counts
// across the whole test run).
inline std::string realmessages(const std::string &msgs) {
    std::string out, line;
    for (char c : msgs) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.find("not built yet") == std::string::npos) {
            size_t at = line.find(", line ");
            size_t slash = at == std::string::npos ? at : line.find('/', at);
            size_t colon = slash == std::string::npos ? slash : line.find(':', slash);
            if (colon != std::string::npos)
                line.erase(slash, colon - slash);
            out += line + "\n";
        }
        line.clear();
    }
    return out;
}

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

// Parses src as one expression, after `declare` has declared what the
// expression uses: the tree's dump and the token left current, then the
// messages.
inline std::string parseexpr(const std::string &src, const std::function<void(FrontRun &)> &declare,
                             const lextest::Setter &set = nullptr) {
    std::string out;
    std::string msgs = lextest::captured([&] {
        FrontRun run(src, set);
        declare(run);
        run.relook();
        Expr *e = p_expr(nullptr);
        out = dumpit(e);
        freeexpr(e);
        out += " @" + lextest::dumptok();
    });
    return out + "\n" + realmessages(msgs);
}

// One row of a case table: source text and the expected result.
struct SrcCase {
    const char *src;
    const char *want;
};

// Checks every row against what `parse` gives for its source.
template <class Parse>
void checkcases(Parse parse, const std::vector<SrcCase> &cases, const lextest::Setter &set) {
    for (const SrcCase &c : cases)
        EXPECT_EQ(parse(c.src, set), c.want) << "source: " << c.src;
}

// A record type with integer fields of the given (upper-case) names.
inline Type *recordtype(std::initializer_list<const char *> fields) {
    Type *rec = maketype(TK_RECORD);
    Meaning **flast = &rec->members;
    for (const char *f : fields) {
        Meaning *mp = addfield(findsymbol(f), &flast, rec, nullptr);
        strchange(&mp->name, f);   // not the current token's case as written
        mp->type = mp->val.type = tp_integer;
    }
    return rec;
}

// ARRAY [lo..hi] OF elem.
inline Type *arraytype(long lo, long hi, Type *elem) {
    Type *arr = maketype(TK_ARRAY);
    arr->basetype = elem;
    arr->indextype = makesubrangetype(tp_integer, makeexpr_long(lo), makeexpr_long(hi));
    return arr;
}

// The C text the writer gives for e (consumed), on one line.
inline std::string cwrite(Expr *e) {
    char *buf = nullptr;
    size_t len = 0;
    FILE *saved = outf;
    outf = open_memstream(&buf, &len);
    nobanner = 1;
    setup_out();
    sectionsize = 0;
    out_expr(e);
    output("\n");
    fclose(outf);
    outf = saved;
    std::string s(buf, len);
    free(buf);
    freeexpr(e);
    while (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

}  // namespace xlt
