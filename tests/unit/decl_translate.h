// Test support for the declaration tests: a source text read as a program's
// declaration part (TYPE sections by the real parser, VAR sections by a
// small reader of "names : type ;"), the C written for it, the messages
// given, and a compile of that C against the runtime header.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "decl_support.h"
#include "lex_fixture.h"
#include "out/out.h"

namespace xlt {
namespace decltest {

struct Case {
    const char *pascal;
    const char *c;
};

// The C without its blank lines.
inline std::string lines(const std::string &c) {
    std::string out, line;
    for (char ch : c) {
        if (ch != '\n') {
            line += ch;
            continue;
        }
        if (!line.empty())
            out += line + "\n";
        line.clear();
    }
    return out + line;
}

// Code lines only: no blank lines, no comment lines.
inline std::string codelines(const std::string &c) {
    std::string out;
    for (size_t pos = 0; pos < c.size();) {
        size_t end = c.find('\n', pos);
        if (end == std::string::npos)
            end = c.size();
        std::string line = c.substr(pos, end - pos);
        pos = end + 1;
        size_t b = line.find_first_not_of(' ');
        if (b == std::string::npos || line.compare(b, 2, "/*") == 0 || line.compare(b, 2, "* ") == 0)
            continue;
        out += line + "\n";
    }
    return out;
}

struct Translation {
    std::string c;          // the C written
    std::string messages;   // what went to standard output (warnings, notes)
};

// The folder of the source tree, from this file's place in it.
inline std::string sourcetree() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/unit/"));
}

// A VAR section read by the real parser, then declared.
inline void testvarsection() {
    p_vardecl();
    declarevars(curctx, 0);
}

// heading = (PROCEDURE | FUNCTION) ident params ";"   written as a
// prototype, then as a definition head with an empty body.
inline void testheading() {
    int isfunc = curtok == TOK_FUNCTION;
    gettok();
    Meaning *func = addmeaning(curtoksym, MK_FUNCTION);
    func->isfunction = isfunc;
    gettok();
    pushctx(func);
    func->type = p_funcdecl(&isfunc, 0);
    popctx();
    wneedtok(TOK_SEMI);
    outbasetype(func->type, 0);
    output(" ");
    outdeclarator(func->type, func->name, 0);
    output(";\n");
    outbasetype(func->type, 0);
    output(" ");
    outdeclarator(func->type, func->name, 8);
    if (fullprototyping <= 0) {
        output("\n");
        out_argdecls(func->type);
    }
    output("{\n");
    for (Meaning *p = func->type->members; p; p = p->chain) {
        output(format_s("(void)%s;\n", p->othername ? p->othername : p->name));
        if (p->type == tp_strptr && p->isliteral)
            output(format_s("(void)%s;\n", format_s(name_STRMAX, p->name)));
    }
    output(isfunc ? "return 0;\n}\n" : "}\n");
}

// Reads `src` (TYPE and VAR sections, in any order) inside a program
// context and returns the C written and the messages.
// `inspect` runs after the source is read, before the state is torn down.
inline Translation translate(const std::string &src, const lextest::Setter &set = nullptr,
                             const std::function<void()> &inspect = nullptr) {
    Translation t;
    char *buf = nullptr;
    size_t len = 0;
    testing::internal::CaptureStdout();
    lextest::startlex(src, [&] {
        copystr(name_ESCAPECODE, OPTSTRSIZE, "P_escapecode");
        copystr(name_IORESULT, OPTSTRSIZE, "P_ioresult");
        nobanner = 1;
        readrc((sourcetree() + "/share/xltrc").c_str(), 1);
        if (set)
            set();
    });
    outf = codef = open_memstream(&buf, &len);
    setup_out();
    setup_decl();
    apply_tweaksymbols();
    apply_synonyms();
    handle_nameof();
    maxerrors = 0;
    Meaning *prog = addmeaning(findsymbol("TESTPROG"), MK_MODULE);
    pushctx(prog);
    while (curtok == TOK_TYPE || curtok == TOK_VAR || curtok == TOK_PROCEDURE ||
           curtok == TOK_FUNCTION) {
        if (curtok == TOK_TYPE)
            p_typedecl();
        else if (curtok == TOK_VAR)
            testvarsection();
        else
            testheading();
    }
    std::string stopped = curtok != TOK_EOF ? lextest::dumptok() : "";
    if (inspect)
        inspect();
    output("");
    flush_outbuf(0, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
    fclose(outf);
    outf = codef = nullptr;
    t.c.assign(buf, len);
    free(buf);
    forgetstdcontext();
    clearsymtab();   // no flags or names carried into the next test
    lextest::finishlex();
    outf_lnum = 0;
    infname[0] = 0;
    t.messages = testing::internal::GetCapturedStdout();
    if (!stopped.empty())
        ADD_FAILURE() << "source not read to its end, stopped at " << stopped << "\n" << src;
    return t;
}

// The folder of the runtime header, from this file's place in the tree.
inline std::string runtimeinclude() {
    return sourcetree() + "/runtime/include";
}

// Compiles `code` after the runtime header with the strictest flags the
// generated code must pass, in the C mode `std`; returns the compiler's
// messages, empty when it compiled.
inline std::string compile(const std::string &code, const std::string &std = "c99") {
    char dir[] = "/tmp/xltdeclXXXXXX";
    if (!mkdtemp(dir))
        return "cannot make a temporary folder";
    std::string base = dir;
    {
        std::ofstream f(base + "/t.c");
        f << "#include <xlt/xlt.h>\n#include <stddef.h>\n" << code;
    }
    std::string cmd = "cc -std=" + std + " -Wall -Wextra -Werror -c -o " + base + "/t.o -I" +
                      runtimeinclude() + " " + base + "/t.c > " + base + "/msgs 2>&1";
    int rc = system(cmd.c_str());
    std::ifstream m(base + "/msgs");
    std::string msgs((std::istreambuf_iterator<char>(m)), std::istreambuf_iterator<char>());
    std::string cleanup = "rm -rf " + base;
    if (system(cleanup.c_str()) != 0)
        msgs += "(temporary folder not removed)";
    if (rc != 0 && msgs.empty())
        msgs = "compiler failed";
    return rc == 0 ? "" : msgs;
}

}  // namespace decltest
}  // namespace xlt
