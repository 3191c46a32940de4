// Test support for the statement parser and writer: a Pascal statement is
// scanned from memory with a few declared names, parsed by p_stmt and
// written by out_block into a string.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "decl/decl.h"
#include "lex_fixture.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "trans/trans.h"

namespace xlt {
namespace stmttest {

// The lines of `text` without the notes of stand-ins for functions not
// built yet.
inline std::string withoutstandins(const std::string &text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(pos, end - pos);
        if (line.find("not built yet") == std::string::npos)
            out += line;
        pos = end;
    }
    return out;
}

// Drops those notes from the pending comments, where they would make the
// writer brace the statement they are attached to.
inline void dropstandinnotes() {
    for (Strlist **pp = &curcomments; *pp;) {
        if (strstr((*pp)->s, "not built yet")) {
            Strlist *dead = *pp;
            *pp = dead->next;
            free(dead);
        } else {
            pp = &(*pp)->next;
        }
    }
}

// A statement list as its dump, without serials.
inline std::string dumptree(const Stmt *sp) {
    char *dbuf = nullptr;
    size_t dlen = 0;
    FILE *f = open_memstream(&dbuf, &dlen);
    dumpstmt_file(f, sp, 0);
    fclose(f);
    std::string s(dbuf, dlen);
    free(dbuf);
    return s;
}

struct StmtTest : ::testing::Test {
    char *buf = nullptr;
    size_t len = 0;
    FILE *stream = nullptr;   // the captured output

    void TearDown() override {
        finish();
        lextest::finishlex();
    }

    // Closes the captured output and removes the names of the last start.
    void finish() {
        if (stream)
            fclose(stream);
        stream = nullptr;
        outf = codef = nullptr;
        free(buf);
        buf = nullptr;
        len = 0;
        strlist_empty(&curcomments);
        while (ctxtop)
            popctx();
        if (nullctx) {
            forget_ctx(nullctx, 1);
            forget_meaning(nullctx);
        }
        nullctx = curctx = curctxlast = nullptr;
        strlist_empty(&permimports);
        notephase = 0;
        withlevel = 0;
    }

    // Starts the scanner on `src` (whose first token must be a keyword, as
    // it is read before the names below exist), with the standard names,
    // integer variables I J K N X Y, Boolean variables A B C, a byte U, the
    // labels 10 and LAB, and the label OUTER of an enclosing routine.
    void start(const std::string &src, const lextest::Setter &set = nullptr) {
        finish();
        init_stuff();
        lextest::startlex(src, [&] {
            // The names the shipped configuration file gives.
            copystr(name_LABEL, OPTSTRSIZE, "L%s");
            copystr(name_TEMP, OPTSTRSIZE, "TEMP%s");
            copystr(name_FOR, OPTSTRSIZE, "FORLIM%s");
            copystr(name_WITH, OPTSTRSIZE, "WITH%s");
            copystr(name_LABVAR, OPTSTRSIZE, "JB_%s");
            copystr(name_CASECHECK, OPTSTRSIZE, "P_casecheck");
            if (set)
                set();
        });
        setup_decl();
        maxerrors = 0;
        for (const char *name : {"I", "J", "K", "N", "X", "Y"})
            addmeaning(findsymbol(name), MK_VAR)->type = tp_integer;
        for (const char *name : {"A", "B", "C"})
            addmeaning(findsymbol(name), MK_VAR)->type = tp_boolean;
        addmeaning(findsymbol("U"), MK_VAR)->type = tp_ubyte;
        for (const char *name : {"10", "LAB"})
            addmeaning(findsymbol(name), MK_LABEL);
        // A label of an enclosing routine, with its jump buffer.
        Meaning *outer = addmeaning(findsymbol("OUTER"), MK_LABEL);
        outer->ctx = addmeaning(findsymbol("ENCLOSING"), MK_FUNCTION);
        outer->chain = addmeaning(findsymbol("JB_OUTER"), MK_VAR);
        outer->chain->type = tp_jmp_buf;
        outf = codef = stream = open_memstream(&buf, &len);
        nobanner = 1;
        setup_out();
        sectionsize = 0;
        setup_parse();
        serialcount = curserial = 0;
        notephase = 1;
    }

    // Everything written so far, without the stand-ins' notes.
    std::string written() {
        fflush(stream);
        return withoutstandins(std::string(buf, len));
    }

    // The statement list of `src` (a BEGIN ... END), written at column 0.
    std::string translate(const std::string &src, const lextest::Setter &set = nullptr) {
        start(src, set);
        Stmt *sp = p_stmt(nullptr, SF_SEQ);
        dropstandinnotes();
        out_block(sp, OB_NOBRACES | OB_NOINDENT, 0);
        free_stmt(sp);
        flushcomments(nullptr, -1, -1);
        return written();
    }

    // The statement tree of `src`, without serials.
    std::string tree(const std::string &src, const lextest::Setter &set = nullptr) {
        start(src, set);
        Stmt *sp = p_stmt(nullptr, SF_SEQ);
        std::string s = dumptree(sp);
        free_stmt(sp);
        return s;
    }
};

}  // namespace stmttest
}  // namespace xlt
