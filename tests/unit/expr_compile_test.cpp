// The simplified expressions as C: each case is built through the
// simplifying constructors, written by the C writer into a small program,
// compiled with cc -std=c99 -Wall -Wextra -Werror against the runtime
// library and run over a grid of operand values; every printed value must
// be the one Pascal gives.  This is what catches a sign rule of DIV or MOD,
// an unsigned range test or a moved constant that silently changes results.

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <limits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "pexpr_fixture.h"

namespace xlt {
namespace {

// Pascal's operators, as the runtime defines them.
long pdiv(long a, long b) { return a / b; }                      // truncates
// C's remainder takes the sign of the dividend, so a negative one is moved up by the size of the
// divisor: -7 % 3 is -1 and becomes 2, and -7 % -3 is also -1 and becomes 2. The divisor must not
// be zero.
long pmod(long a, long b) { long r = a % b; return r < 0 ? r + labs(b) : r; }  // in [0, |b|)
long prem(long a, long b) { return a % b; }                      // sign of a

// Cuts off the last slash and what follows it. A path without a slash comes back unchanged,
// because rfind then gives npos and substr takes the whole string.
std::string dirof(const std::string &path) { return path.substr(0, path.rfind('/')); }

// The source tree (from this file's path) and the build tree (from the
// test binary's path).
std::string sourceroot() { return dirof(dirof(dirof(__FILE__))); }
// Asks Linux for the path of the running binary, then drops the file name and one folder, so the
// binary has to sit one level below the build root. Gives an empty string if the link cannot be
// read.
std::string buildroot() {
    char buf[4096];
    // readlink does not end its result with a zero byte, so one byte is held back for the
    // terminator written below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "";
    buf[n] = 0;
    return dirof(dirof(buf));
}

// One expression in two forms: build makes the tree to be written as C, and pascal computes the
// value wanted for the same operands. The label is also copied into a comment in the generated
// program, so it must not contain the marks that open or close a C comment.
struct Row {
    const char *what;
    std::function<Expr *()> build;
    std::function<long(long i, long j, long n, int c)> pascal;
};

class ExprCompileTest : public WriterTest {
protected:
    // Sets the options first and then declares the operands. Their names must match the parameters
    // of the generated show function, since the written expressions refer to them by name.
    void SetUp() override {
        start([] {
            copystr(modname, OPTSTRSIZE, "P_mod");
            copystr(remname, OPTSTRSIZE, "P_rem");
            div_po2 = 1;
            mod_po2 = 1;
            // The writer must assume the same char signedness as the compiler that builds the
            // generated program. Where char is signed and 8 bits wide, code 200 is stored as -56,
            // so a plain comparison with 200 would go wrong.
            signedchars = std::numeric_limits<char>::is_signed ? 1 : 0;
            highcharbits = 0;
        });
        i = var("i");
        j = var("j");
        // The subrange tells the simplifier that n is never negative, which may allow simpler code
        // than for i. The values in nvals must therefore stay within 0..100.
        n = var("n", makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(100)));
        c = var("c", tp_char);
    }
    Expr *I() { return v(i); }
    Expr *J() { return v(j); }
    Expr *N() { return v(n); }
    Expr *C() { return v(c); }
    Meaning *i, *j, *n, *c;
};

// The values of i lie on both sides of zero and include exact multiples as well as near misses,
// such as -8 and -7 for mod 8, where truncation and sign rules show.
const long ivals[] = {-13, -8, -7, -1, 0, 1, 2, 7, 8, 13, 100};
// Zero is left out because several rows divide by j.
const long jvals[] = {-9, -3, -1, 1, 2, 3, 8};
const long nvals[] = {0, 1, 7, 8, 99, 100};
// Codes 128 and 200 lie above the range of a signed char and 127 is its upper end, which tests the
// character comparisons at the boundary.
const int cvals[] = {'0', '5', 'A', 'Q', 'Z', 'a', 'q', 'z', ' ', 200, 128, 127};

TEST_F(ExprCompileTest, WrittenExpressionsCompileAndComputeWhatPascalDoes) {
    if (system("cc --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no C compiler";
    auto ch = [](int x) { return makeexpr_char(x); };
    auto lit = [](long x) { return makeexpr_long(x); };
    // The build lambdas use the fixture's operands, while in the pascal lambdas i, j, n and c are
    // plain numbers that hide the members of the same name. Expected values follow the helpers
    // above: -7 div 2 is -3, not -4, and -13 mod 8 is 3.
    std::vector<Row> rows = {
        {"i div 4", [&] { return makeexpr_div(I(), lit(4)); },
         [](long i, long, long, int) { return pdiv(i, 4); }},
        {"n div 4", [&] { return makeexpr_div(N(), lit(4)); },
         [](long, long, long n, int) { return pdiv(n, 4); }},
        {"i mod 8", [&] { return makeexpr_mod(I(), lit(8)); },
         [](long i, long, long, int) { return pmod(i, 8); }},
        {"i mod 3", [&] { return makeexpr_mod(I(), lit(3)); },
         [](long i, long, long, int) { return pmod(i, 3); }},
        {"n mod 3", [&] { return makeexpr_mod(N(), lit(3)); },
         [](long, long, long n, int) { return pmod(n, 3); }},
        {"i div j", [&] { return makeexpr_div(I(), J()); },
         [](long i, long j, long, int) { return pdiv(i, j); }},
        {"i mod j", [&] { return makeexpr_mod(I(), J()); },
         [](long i, long j, long, int) { return pmod(i, j); }},
        {"i rem j", [&] { return makeexpr_rem(I(), J()); },
         [](long i, long j, long, int) { return prem(i, j); }},
        {"(6 * i) div 4", [&] { return makeexpr_div(makeexpr_times(lit(6), I()), lit(4)); },
         [](long i, long, long, int) { return pdiv(6 * i, 4); }},
        {"(i * j) div j", [&] { return makeexpr_div(makeexpr_times(I(), J()), J()); },
         [](long i, long j, long, int) { return pdiv(i * j, j); }},
        {"-7 div 2 + i", [&] { return makeexpr_plus(makeexpr_div(lit(-7), lit(2)), I()); },
         [](long i, long, long, int) { return pdiv(-7, 2) + i; }},
        {"-6 div 4", [&] { return makeexpr_div(lit(-6), lit(4)); },
         [](long, long, long, int) { return pdiv(-6, 4); }},
        {"-(i - j) * 3", [&] { return makeexpr_times(makeexpr_neg(makeexpr_minus(I(), J())), lit(3)); },
         [](long i, long j, long, int) { return -(i - j) * 3; }},
        {"(-i) * (-j) * -1",
         [&] { return makeexpr_times(makeexpr_times(makeexpr_neg(I()), makeexpr_neg(J())), lit(-1)); },
         [](long i, long j, long, int) { return -(i * j); }},
        {"i - (j - 5) - 2",
         [&] { return makeexpr_minus(makeexpr_minus(I(), makeexpr_minus(J(), lit(5))), lit(2)); },
         [](long i, long j, long, int) { return i - (j - 5) - 2; }},
        {"(i >= 0) and (i < n)",
         [&] { return makeexpr_and(makeexpr_rel(EK_GE, I(), lit(0)), makeexpr_rel(EK_LT, I(), N())); },
         [](long i, long, long n, int) -> long { return i >= 0 && i < n; }},
        {"(i < 0) or (i > 7)",
         [&] { return makeexpr_or(makeexpr_rel(EK_LT, I(), lit(0)), makeexpr_rel(EK_GT, I(), lit(7))); },
         [](long i, long, long, int) -> long { return i < 0 || i > 7; }},
        {"(i >= 0) and (i < j)",
         [&] { return makeexpr_and(makeexpr_rel(EK_GE, I(), lit(0)), makeexpr_rel(EK_LT, I(), J())); },
         [](long i, long j, long, int) -> long { return i >= 0 && i < j; }},
        {"i + 3 < 5", [&] { return makeexpr_rel(EK_LT, makeexpr_plus(I(), lit(3)), lit(5)); },
         [](long i, long, long, int) -> long { return i + 3 < 5; }},
        {"j < i + 1", [&] { return makeexpr_rel(EK_LT, J(), makeexpr_plus(I(), lit(1))); },
         [](long i, long j, long, int) -> long { return j < i + 1; }},
        {"j >= i - 1", [&] { return makeexpr_rel(EK_GE, J(), makeexpr_minus(I(), lit(1))); },
         [](long i, long j, long, int) -> long { return j >= i - 1; }},
        {"not ((i < j) and not (n = 0))",
         [&] {
             return makeexpr_not(makeexpr_and(makeexpr_rel(EK_LT, I(), J()),
                                              makeexpr_not(makeexpr_rel(EK_EQ, N(), lit(0)))));
         },
         [](long i, long j, long n, int) -> long { return !(i < j && !(n == 0)); }},
        {"c in ['a'..'z']", [&] { return makeexpr_range(C(), ch('a'), ch('z'), 1); },
         [](long, long, long, int c) -> long { return c >= 'a' && c <= 'z'; }},
        {"c in ['0'..'9', 'a'..'z', 'A'..'Z']",
         [&] {
             // The wanted value comes from isalnum, which in the default C locale accepts exactly
             // these three ranges, so 128 and 200 must give 0.
             return makeexpr_or(makeexpr_range(C(), ch('0'), ch('9'), 1),
                                makeexpr_or(makeexpr_range(C(), ch('a'), ch('z'), 1),
                                            makeexpr_range(C(), ch('A'), ch('Z'), 1)));
         },
         [](long, long, long, int c) -> long { return isalnum(c) != 0; }},
        {"c >= chr(128)", [&] { return makeexpr_rel(EK_GE, C(), ch(128)); },
         [](long, long, long, int c) -> long { return c >= 128; }},
        {"c <= chr(127)", [&] { return makeexpr_rel(EK_LE, C(), ch(127)); },
         [](long, long, long, int c) -> long { return c <= 127; }},
        {"c = chr(200)", [&] { return makeexpr_rel(EK_EQ, C(), ch(200)); },
         [](long, long, long, int c) -> long { return c == 200; }},
        {"c < chr(200)", [&] { return makeexpr_rel(EK_LT, C(), ch(200)); },
         [](long, long, long, int c) -> long { return c < 200; }},
    };

    std::ostringstream prog;
    // While the declaration writer is not built, casts name the Pascal
    // spellings of the standard types; these typedefs give them their C
    // meaning (and are unused once the real type names are written).
    prog << "#include <xlt/xlt.h>\n#include <stdio.h>\n\n"
         << "typedef unsigned long UNSIGNED;\ntypedef unsigned int UINT;\n"
         << "typedef unsigned char UCHAR;\ntypedef unsigned int C_UINT;\n\n"
         << "static void show(long i, long j, long n, char c)\n{\n";
    // Each row becomes one printf, in table order, and the reading loop below counts on that
    // order. The cast to long makes the argument fit %ld whether the expression is an int or a
    // long. Comparisons must print exactly 0 or 1 to match.
    for (auto &r : rows)
        prog << "    printf(\"%ld\\n\", (long)(" << cc(r.build()) << "));  /* " << r.what
             << " */\n";
    // The void casts keep a parameter that no written expression mentions from becoming an error
    // under -Wextra -Werror.
    prog << "    (void)i; (void)j; (void)n; (void)c;\n}\n\n"
         << "int main(void)\n{\n"
         << "    static const long iv[] = {";
    // The comma left after the last value is allowed in a C initializer.
    for (long x : ivals) prog << x << ", ";
    prog << "}, jv[] = {";
    for (long x : jvals) prog << x << ", ";
    prog << "}, nv[] = {";
    for (long x : nvals) prog << x << ", ";
    prog << "};\n    static const int cv[] = {";
    for (int x : cvals) prog << x << ", ";
    // The nesting i, j, n, c must stay the same as in the reading loops. The counters are unsigned
    // because comparing a signed one with sizeof would draw a warning, which -Werror turns into an
    // error.
    prog << "};\n    unsigned a, b, d, e;\n"
         << "    for (a = 0; a < sizeof iv / sizeof *iv; a++)\n"
         << "        for (b = 0; b < sizeof jv / sizeof *jv; b++)\n"
         << "            for (d = 0; d < sizeof nv / sizeof *nv; d++)\n"
         << "                for (e = 0; e < sizeof cv / sizeof *cv; e++)\n"
         << "                    show(iv[a], jv[b], nv[d], (char)cv[e]);\n"
         << "    return 0;\n}\n";

    // A folder of this run's own, so that test runs side by side do not meet.
    char dirbuf[] = "/tmp/xlt_expr_compile_XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable array, and the
    // name is copied only afterwards.
    ASSERT_NE(mkdtemp(dirbuf), nullptr);
    std::string dir = dirbuf;
    // The temporary stream closes at the end of this statement, so the source is fully on disk
    // before cc reads it.
    std::ofstream(dir + "/t.c") << prog.str();
    std::string lib = buildroot() + "/runtime/libxlt.a";
    // The library follows the source file because the linker takes from an archive only what is
    // already wanted by then. Compiler messages go to cc.err so that a failure can show them.
    std::string cmd = "cc -std=c99 -Wall -Wextra -Werror -I'" + sourceroot() +
                      "/runtime/include' '" + dir + "/t.c' '" + lib + "' -lm -o '" + dir +
                      "/t' 2>'" + dir + "/cc.err'";
    int rc = system(cmd.c_str());
    std::ifstream errs(dir + "/cc.err");
    std::string errtext((std::istreambuf_iterator<char>(errs)), std::istreambuf_iterator<char>());
    // Stops the test on a failed compile, since there is no program to run. The folder is then
    // left in place, because its removal comes at the very end.
    ASSERT_EQ(rc, 0) << errtext << "\n" << prog.str();

    FILE *run = popen((dir + "/t").c_str(), "r");
    ASSERT_NE(run, nullptr);
    int failures = 0;
    // Walks the 11 * 7 * 6 * 12 = 5544 operand sets in the order the program printed them, with
    // the rows innermost. Output carries no labels, so position alone ties a number to its row.
    for (long iv : ivals)
        for (long jv : jvals)
            for (long nv : nvals)
                for (int cv : cvals)
                    for (auto &r : rows) {
                        long got;
                        // A missing number ends the test at once, as everything after it would be
                        // matched with the wrong row.
                        ASSERT_EQ(fscanf(run, "%ld", &got), 1) << "output ended early";
                        long want = r.pascal(iv, jv, nv, cv);
                        // The count goes up only on a mismatch, and it keeps rising after the
                        // first 20 have been reported, so one broken rule does not flood the log.
                        if (got != want && ++failures <= 20)
                            ADD_FAILURE() << r.what << " with i=" << iv << " j=" << jv
                                          << " n=" << nv << " c=" << cv << ": C gives " << got
                                          << ", Pascal " << want;
                    }
    // pclose waits for the program and gives its exit status, so a crash after the last number is
    // still noticed.
    EXPECT_EQ(pclose(run), 0);
    EXPECT_EQ(failures, 0) << prog.str();
    (void)!system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace xlt
