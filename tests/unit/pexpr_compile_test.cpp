// The C written for parsed Pascal expressions compiles cleanly: a sample of
// every operator level, literals, sets, strings of characters, selectors
// and calls, put into one C function over matching declarations.

#include <cstdlib>
#include <fstream>

#include "front_support.h"

namespace xlt {
namespace {

// The runtime header's folder, from this file's place in the source tree.
std::string runtimeinclude() {
    // Cuts the path at its last /tests/, so src/tests/unit/a.cpp gives src/runtime/include. The
    // build must pass the compiler a path with that part in it, and a relative path holds only
    // from the matching working directory.
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/runtime/include";
}

// Each Pascal source is parsed in a FrontRun of its own with the same names declared anew, and its
// C form becomes one call in the body of sample. The messages of all parses are gathered and
// checked together before the compiler runs.
TEST(PexprCompile, WrittenExpressionsAreValidC) {
    const char *exprs[] = {
        "i + j * 2 - k", "(i + j) * (k - 1)", "i div j + i mod 4", "-i * -j", "i shl 2 + (j shr 1)",
        "i xor j", "i and j or k", "not i", "i ** 3", "2 ** k", "3 ** 4", "r * r / 2.5",
        "r ** 2", "(i < j) and (j <= k) or not (i = k)", "(r > 1.5) and (i <> 0)",
        "ch in ['a'..'z', '_']", "k in [1, 3, 5..9]", "ch = 'x'",
        "pt.x * pt.y", "a[i] + a[j + 1]", "p^ + 1", "f(i, j) + f(k, 7)", "-2147483648",
        "$7FFF + $10", "ch < #65",
    };
    std::string body;
    std::string msgs = lextest::captured([&] {
        for (const char *src : exprs) {
            FrontRun run(src, [] { copystr(language, OPTSTRSIZE, "TURBO"); });
            // Spellings are upper case; the C names are the lower-case ones.
            auto var = [&](const char *name, Type *type) {
                strchange(&run.var(strupper(name), type)->name, name);
            };
            for (const char *n : {"i", "j", "k"})
                var(n, tp_integer);
            var("r", tp_real);
            var("ch", tp_char);
            // The fields keep their upper-case names, unlike the variables, so struct rec below
            // declares X and Y.
            var("pt", recordtype({"X", "Y"}));
            var("a", arraytype(1, 10, tp_integer));
            var("p", makepointertype(tp_integer));
            Meaning *f = addmeaning(findsymbol("F"), MK_FUNCTION);
            strchange(&f->name, "f");
            f->isfunction = 1;
            f->type = maketype(TK_FUNCTION);
            f->type->basetype = tp_integer;
            // tail points at the link to fill next, first the type's member list and then each
            // parameter's chain, which keeps X before Y.
            Meaning **tail = &f->type->members;
            for (const char *pn : {"X", "Y"}) {
                Meaning *pm = addmeaning(findsymbol(pn), MK_PARAM);
                pm->type = tp_integer;
                *tail = pm;
                tail = &pm->chain;
            }
            run.relook();
            // Passing the value to use() avoids an unused-value warning, and its double parameter
            // takes integer, real and truth values alike. The Pascal source follows as a C comment
            // to help trace an error, so no sample may contain a comment end.
            body += "    use(" + cwrite(p_expr(nullptr)) + ");  /* " + src + " */\n";
        }
    });
    EXPECT_EQ(realmessages(msgs).find("Warning"), std::string::npos) << realmessages(msgs);
    std::string dir = testing::TempDir();
    std::string cfile = dir + "/pexpr_compile.c";
    std::ofstream(cfile) << "#include <xlt/xlt.h>\n"
                            "struct rec { long X, Y; };\n"
                            "static long f(long x, long y) { return x + y; }\n"
                            "static void use(double v) { (void)v; }\n"
                            "void sample(long i, long j, long k, double r, Char ch, struct rec pt,\n"
                            "            long a[10], long *p) {\n"
                         << body << "}\n";
    // The compiler reports on stderr, which popen does not read, hence the redirection.
    std::string cmd = "cc -std=c99 -Wall -Wextra -Werror -fsyntax-only -I" + runtimeinclude() +
                      " " + cfile + " 2>&1";
    FILE *pipe = popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = fgetc(pipe)) != EOF;)
        out += static_cast<char>(c);
    int rc = pclose(pipe);
    EXPECT_EQ(rc, 0) << out << "\n" << body;
}

}  // namespace
}  // namespace xlt
