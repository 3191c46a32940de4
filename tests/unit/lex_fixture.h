// Shared set-up for the lexer tests: source files served from memory, a run
// of the scanner from start to end of input, and a readable dump of tokens.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "comment/comment.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "lex/standins.h"
#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {
namespace lextest {

// The in-memory file system that include directives read from.
inline std::map<std::string, std::string> &memfiles() {
    static std::map<std::string, std::string> files;
    return files;
}

inline FILE *memopen(const char *name) {
    auto it = memfiles().find(name);
    if (it == memfiles().end()) {
        errno = ENOENT;
        return nullptr;
    }
    const std::string &text = it->second;
    if (text.empty())
        return tmpfile();
    return fmemopen(const_cast<char *>(text.data()), text.size(), "r");
}

// Short names of the token codes, from the same list as the codes.
inline const char *tokcode(int tok) {
    static const char *const names[] = {
#define TOKEN(code, display) #code,
#include "tokens.def"
#undef TOKEN
    };
    return names[tok] + 4;   // without "TOK_"
}

// Bytes as a C string literal, every byte outside the printable ASCII range
// in octal: the dumps' form of a string.
inline std::string dumpstring(const std::string &s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c >= ' ' && c < 127) {
            r += static_cast<char>(c);
        } else {
            r += format_d("\\%03o", c);
        }
    }
    return r + "\"";
}

// The current token as a word of a dump: identifiers quoted, literals with
// their values, everything else by its code name.
inline std::string dumptok() {
    switch (curtok) {
    case TOK_IDENT: return "'" + std::string(curtoksym->name) + "'";
    case TOK_INTLIT: return curtokbuf;
    case TOK_HEXLIT: return "hex:" + std::to_string(curtokint);
    case TOK_OCTLIT: return "oct:" + std::to_string(curtokint);
    case TOK_REALLIT: return "real:" + curtokbuf;
    case TOK_STRLIT: return dumpstring(curtokbuf);
    case TOK_CHARLIT: return "char:" + std::to_string(curtokint);
    case TOK_INCLUDE: return "include:" + curtokbuf;
    default: return tokcode(curtok);
    }
}

// The comments stored so far, each as kind:text with the markers shown as
// \1 \2 \3.
inline std::vector<std::string> storedcomments() {
    std::vector<std::string> v;
    for (Strlist *sl = curcomments; sl; sl = sl->next) {
        std::string s = getcommentkind(sl) == CMT_TRAIL ? "T:" : "P:";
        for (char c : std::string(sl->s)) {
            if (c >= 1 && c <= 3)
                s += "\\" + std::to_string(c);
            else
                s += c;
        }
        v.push_back(s);
    }
    return v;
}

// Options of one run: set after the defaults, before the presets.
using Setter = std::function<void()>;

// Prepares the lexer as the driver does, with `main` as the main file named
// test.pas and include files from memfiles() (INCLUDEDIR "%s").
inline void startlex(const std::string &main, const Setter &set = nullptr) {
    static std::string text;
    static FILE *mainfile;
    while (topinput)
        pop_input();
    if (mainfile)
        fclose(mainfile);
    text = main;
    initrc();
    strlist_append(&includedirs, "%s");
    quietmode = 1;
    if (set)
        set();
    source_opener = memopen;
    outf = codef = nullptr;
    logf = nullptr;
    copystr(infname, FNBUFSIZE, "test.pas");
    inf = mainfile =
        text.empty() ? tmpfile() : fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    setup_complete = 0;
    notephase = 0;
    curserial = 0;
    init_lex();
    leadingcomments();
    postrc();
    setup_comment();
    setup_lex();
    setup_complete = 1;
}

// Sends the C output to `f`, the formatter starting as at the top of a
// file: no blank lines requested or pending from an earlier case.
inline void writeto(FILE *f) {
    outf = f;
    blanklines = sectionsize = eatblanks = 0;
}

// Scans `main` to its end and returns the dump of its tokens.
inline std::string scanall(const std::string &main, const Setter &set = nullptr) {
    startlex(main, set);
    std::string out;
    for (;;) {
        if (!out.empty())
            out += ' ';
        out += dumptok();
        if (curtok == TOK_EOF)
            break;
        gettok();
    }
    return out;
}

// Empties the macro lists, freeing the parsed bodies they hold.
inline void emptymacros() {
    for (Strlist **list : {&varmacros, &constmacros, &fieldmacros, &funcmacros}) {
        for (Strlist *sl = *list; sl; sl = sl->next)
            freeexpr(reinterpret_cast<Expr *>(sl->value));
        strlist_empty(list);
    }
}

// Leaves the run-wide state as a test found it: no pushed input, set-up
// not complete, no pending comments, options at their defaults.
inline void finishlex() {
    while (topinput)
        pop_input();
    strlist_empty(&curcomments);
    emptymacros();
    setup_complete = 0;
    lex_initialized = 0;
    C_lex = 0;
    outf = codef = nullptr;
    logf = nullptr;
    initrc();
}

// The fixture of every lexer test.
struct LexTest : ::testing::Test {
    void TearDown() override { finishlex(); }
};

// The whole contents of a temporary output file, which is then closed.
inline std::string readback(FILE *f) {
    std::string text;
    rewind(f);
    for (int c; (c = getc(f)) != EOF;)
        text += static_cast<char>(c);
    fclose(f);
    return text;
}

// Runs `f` and returns what it wrote on standard output.
inline std::string captured(const std::function<void()> &f) {
    testing::internal::CaptureStdout();
    f();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Standard output goes to standard error, so that a death test can match
// the messages of a fatal error.
inline void stdout_to_stderr() {
    fflush(stdout);
    dup2(2, 1);
}

}  // namespace lextest
}  // namespace xlt
