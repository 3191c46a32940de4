// A test fixture for the expression writer and lowering: the standard
// context, the C output captured in memory, and helpers that make
// variables and write a tree as the C text of one line.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "decl_support.h"
#include "expr/expr.h"
#include "out/out.h"
#include "pexpr/pexpr.h"

namespace xlt {

// Runs a shell command and returns what it printed, standard error
// included; *status receives its exit status.
inline std::string runshell(const std::string &cmd, int *status = nullptr) {
    std::string out;
    FILE *p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return "popen failed";
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    int st = pclose(p);
    if (status)
        *status = st;
    return out;
}

// A C program compiled with -std=c99 -Wall against the runtime library of
// this source tree, in a fresh folder, and run: what it printed, or the
// compiler's messages after "compile: ".
inline std::string compileandrun(const std::string &src) {
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/tests/unit/"));
    char dir[] = "/tmp/xlt_ccXXXXXX";
    if (!mkdtemp(dir))
        return "mkdtemp failed";
    std::string d = dir;
    std::ofstream(d + "/prog.c") << src;
    int status;
    std::string out = runshell("cc -std=c99 -Wall -I " + root + "/runtime/include -o " + d +
                                   "/prog " + d + "/prog.c " + root + "/runtime/src/*.c -lm",
                               &status);
    out = status == 0 ? runshell(d + "/prog") : "compile: " + out;
    runshell("rm -rf " + d);
    return out;
}

class WriterTest : public testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override { stop(); }

    // Restarts with options set before the presets run.
    void start(const std::function<void()> &configure) {
        init_stuff();
        ctx_ = std::make_unique<StdContext>([&] {
            // The name formats the system configuration file gives.
            copystr(name_VARS, OPTSTRSIZE, "V_%s");
            copystr(name_LINK, OPTSTRSIZE, "LINK_%s");
            copystr(name_UNION, OPTSTRSIZE, "U");
            copystr(name_VARIANT, OPTSTRSIZE, "%s");
            copystr(name_LABEL, OPTSTRSIZE, "L%s");
            copystr(name_TEMP, OPTSTRSIZE, "TEMP%s");
            const char *const names[][2] = {
                {"NILCHECKNAME", "P_nilcheck"}, {"ESCAPENAME", "P_escape"},
                {"ESCIONAME", "P_escio"}, {"SETADDNAME", "P_setadd"},
                {"SETADDRANGENAME", "P_setaddrange"}, {"SETUNIONNAME", "P_setunion"},
                {"SETDIFFNAME", "P_setdiff"}, {"SETREMNAME", "P_setrem"},
                {"SETEXPANDNAME", "P_setexpand"}, {"SETCOPYNAME", "P_setcopy"},
                {"GETFBUFNAME", "P_getfbuf"},
                {"GETNAME", "P_get"}, {"PUTFBUFNAME", "P_putfbuf"}, {"PUTNAME", "P_put"},
                {"CHARPUTFBUFNAME", "P_charputfbuf"}, {"CHARPUTNAME", "P_charput"},
                {"EOFNAME", "P_eof"}, {"CASECHECKNAME", "P_casecheck"},
                {"OUTMEMNAME", "P_outmem"}, {"CHECKIONAME", "P_checkio"},
                {"SETIONAME", "P_setio"}, {"GETBITSNAME", "*P_getbits_%s"},
                {"PUTBITSNAME", "*P_putbits_%s"}, {"CLRBITSNAME", "*P_clrbits_%s"},
            };
            for (auto &n : names)
                copystr(static_cast<char *>(rctable[findoption(n[0])].ptr), OPTSTRSIZE, n[1]);
            if (configure)
                configure();
        });
        nobanner = 1;
        outf = codef = open_memstream(&buf_, &len_);
        outf_lnum = 1;
        setup_out();
        sectionsize = 0;
    }
    void stop() {
        if (outbufpos)
            output("\n");
        fclose(outf);
        free(buf_);
        buf_ = nullptr;
        len_ = 0;
        outf = codef = nullptr;
        ctx_.reset();
        curctx = nullptr;
    }
    void restart(const std::function<void()> &configure) {
        stop();
        start(configure);
    }

    std::string written() {
        fflush(outf);
        return std::string(buf_, len_);
    }

    // The C text of e written at level, markers removed; e is freed.
    std::string cc(Expr *e, int level = 0) {
        sectionsize = 0;
        size_t before = written().size();
        wrexpr(e, level);
        output("\n");
        freeexpr(e);
        std::string s = written().substr(before);
        while (!s.empty() && s.back() == '\n')
            s.pop_back();
        return s;
    }

    // The text of e as the writer hands it to the formatter, each marker
    // shown as <n>; e is freed.
    std::string marked(Expr *e, int level = 0) {
        wrexpr(e, level);
        std::string raw(outbuf, outbufpos);
        output("\n");
        freeexpr(e);
        std::string s;
        for (unsigned char ch : raw)
            s += ch < 32 ? "<" + std::to_string(ch) + ">" : std::string(1, static_cast<char>(ch));
        return s;
    }

    // A variable of the current context.
    Meaning *var(const char *name, Type *type = nullptr) {
        Meaning *mp = addmeaning(findsymbol(name), MK_VAR);
        mp->type = type ? type : tp_integer;
        return mp;
    }
    Expr *v(Meaning *mp) { return makeexpr_var(mp); }

    // Raw constructors that do no simplification, so a test states the
    // tree it means.
    static Expr *bin(ExprKind k, Expr *a, Expr *b, Type *t = nullptr) {
        return makeexpr_bin(k, t ? t : tp_integer, a, b);
    }
    static Expr *un(ExprKind k, Expr *a, Type *t = nullptr) {
        return makeexpr_un(k, t ? t : tp_integer, a);
    }
    static Expr *num(long n) { return makeexpr_long(n); }
    static Expr *cond(Expr *c, Expr *a, Expr *b) {
        Expr *e = makeexpr(EK_COND, 3);
        e->val.type = a->val.type;
        e->args[0] = c;
        e->args[1] = a;
        e->args[2] = b;
        return e;
    }

private:
    std::unique_ptr<StdContext> ctx_;
    char *buf_ = nullptr;
    size_t len_ = 0;
};

}  // namespace xlt
