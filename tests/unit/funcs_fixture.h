// Test support for the built-in handlers: a Pascal statement read with the
// shipped configuration and the built-ins declared, parsed and written as C.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "expr/expr.h"
#include "funcs/funcs.h"
#include "stmt_fixture.h"
#include "trans/trans.h"

namespace xlt {
namespace funcstest {

// A file of share/, from this file's place in tests/unit.
inline std::string sharefile(const char *name) {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/unit/")) + "/share/" + name;
}

inline std::string readtext(const std::string &path) {
    std::string text;
    if (FILE *f = fopen(path.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        fclose(f);
    }
    return text;
}

// Reads the shipped SYSTEM interface as the driver does (LIBRARYFILE), so
// that the built-ins are declared by its module.
inline void readsystem() {
    lextest::memfiles()["system.imp"] = readtext(sharefile("system.imp"));
    p_search("system.imp", nullptr, 1);
}

struct Case {
    const char *pascal;
    const char *c;
};

// Drops the notes of stand-ins, whose text may be split over two entries.
inline void dropstandins() {
    for (Strlist **pp = &curcomments; *pp;) {
        Strlist *next = (*pp)->next;
        bool split = next && strstr(next->s, "not built yet") && strstr((*pp)->s, "Internal");
        if (strstr((*pp)->s, "not built yet") || split) {
            Strlist *dead = *pp;
            *pp = next;
            free(dead);
        } else {
            pp = &(*pp)->next;
        }
    }
}

struct FuncsTest : stmttest::StmtTest {
    // Starts on `src` like StmtTest::start, with share/xltrc read first,
    // the built-ins declared and, besides the integers I J K N X Y and
    // Booleans A B C: R real, D longreal, CH char, S string[255], T
    // string[10], F text, G file of integer, P pointer to integer, SR the
    // subrange -5..200, E an enumeration (RED, GREEN, BLUE), PA packed
    // array [1..5] of char, and BR and UR of the subranges BIGRANGE
    // 0..100000 and USHORTS 0..65535, each declared by a typedef.
    void startfuncs(const std::string &src, const lextest::Setter &set) {
        start(src, [&] {
            readrc(sharefile("xltrc").c_str(), 1);
            if (set)
                set();
        });
        setup_funcs();
        apply_tweaksymbols();   // the flags xltrc gives runtime routines, as the driver does
        readsystem();
        addmeaning(findsymbol("R"), MK_VAR)->type = tp_real;
        addmeaning(findsymbol("D"), MK_VAR)->type = tp_longreal;
        addmeaning(findsymbol("CH"), MK_VAR)->type = tp_char;
        addmeaning(findsymbol("S"), MK_VAR)->type = tp_str255;
        addmeaning(findsymbol("T"), MK_VAR)->type = makestringtype(10);
        addmeaning(findsymbol("F"), MK_VAR)->type = tp_text;
        Type *ifile = maketype(TK_FILE);
        ifile->basetype = tp_integer;
        addmeaning(findsymbol("G"), MK_VAR)->type = makepointertype(ifile);
        addmeaning(findsymbol("P"), MK_VAR)->type = makepointertype(tp_integer);
        addmeaning(findsymbol("SR"), MK_VAR)->type =
            makesubrangetype(tp_integer, makeexpr_long(-5), makeexpr_long(200));
        Type *color = makestandardtype(TK_ENUM, nullptr);
        Meaning *colname = addmeaning(findsymbol("COLOR"), MK_TYPE);
        colname->type = color;
        color->meaning = colname;
        Meaning **tail = &color->members;
        long n = 0;
        for (const char *name : {"RED", "GREEN", "BLUE"}) {
            Meaning *c = addmeaning(findsymbol(name), MK_CONST);
            c->type = color;
            c->val = Value{color, n++, nullptr};
            *tail = c;
            tail = &c->chain;
        }
        color->smin = makeexpr_long(0);
        color->smax = makeexpr_long(n - 1);
        addmeaning(findsymbol("E"), MK_VAR)->type = color;
        Type *pa = maketype(TK_ARRAY);
        pa->basetype = tp_char;
        pa->indextype = makesubrangetype(tp_integer, makeexpr_long(1), makeexpr_long(5));
        pa->smax = makeexpr_type(tp_char);
        pa->escale = 3;   // 8-bit elements, one per byte
        addmeaning(findsymbol("PA"), MK_VAR)->type = pa;
        typedefsubrange("BIGRANGE", "BR", 100000);
        typedefsubrange("USHORTS", "UR", 65535);
    }

    // A variable of a subrange 0..hi named by a typedef already written.
    static void typedefsubrange(const char *tname, const char *var, long hi) {
        Type *tp = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(hi));
        Meaning *tm = addmeaning(findsymbol(tname), MK_TYPE);
        tm->type = tp;
        tm->wasdeclared = 1;
        tp->meaning = tm;
        tp->hastypedef = 1;
        addmeaning(findsymbol(var), MK_VAR)->type = tp;
    }

    // The C of the statements in `src` (a BEGIN ... END); each call is a
    // run of its own.
    std::string c(const std::string &src, const lextest::Setter &set = nullptr) {
        startfuncs(src, set);
        Stmt *sp = p_stmt(nullptr, SF_SEQ);
        dropstandins();
        out_block(sp, OB_NOBRACES | OB_NOINDENT, 0);
        free_stmt(sp);
        flushcomments(nullptr, -1, -1);
        std::string text = written();
        TearDown();
        outf = codef = nullptr;
        return text;
    }

    // Each case's C, as c() gives it.
    void check(const std::vector<Case> &cases, const lextest::Setter &set = nullptr) {
        for (const Case &k : cases)
            EXPECT_EQ(c(k.pascal, set), k.c) << k.pascal;
    }
};


}  // namespace funcstest
}  // namespace xlt
