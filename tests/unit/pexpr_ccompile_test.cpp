// The C written for expressions is valid C that compiles without warnings:
// a sample of trees covering every operator level, the sign forms, the
// compound assignments and increments, casts, selectors and calls is
// written into small functions and compiled with -Wall -Wextra -Werror.

#include "pexpr_fixture.h"

namespace xlt {
namespace {

// Builds expression trees by hand, lets cc() turn each into C text, and joins the results as the
// statements of a single function, sample, which the system's C compiler must accept. The writer
// sees only the types given to the tree nodes, while the compiler sees the declarations in the
// surrounding C text, so names and types have to agree on both sides. With -Werror a single
// warning fails the whole test, and the failure message carries both the compiler's output and the
// source it was given.
class CCompileTest : public WriterTest {};

TEST_F(CCompileTest, WrittenExpressionsCompileCleanly) {
    Type *ptr = makepointertype(tp_integer);
    // These names must match the parameters of sample in the C text below; x is its local
    // variable. A variable added here needs a declaration there too.
    Meaning *a = var("a"), *b = var("b"), *c = var("c"), *x = var("x"), *p = var("p", ptr);
    Meaning *q = var("q", ptr), *r = var("r", tp_real), *f = var("flag", tp_boolean);
    auto A = [&] { return v(a); };
    auto B = [&] { return v(b); };
    auto C = [&] { return v(c); };
    auto X = [&] { return v(x); };
    // The assignment takes its type from the target, so set(v(r), ...) is a real expression. The
    // result can itself be a value: nesting three of them gives the chained form a = b = c = 0.
    auto set = [&](Expr *target, Expr *value) {
        return makeexpr_bin(EK_ASSIGN, target->val.type, target, value);
    };
    auto call = [](const char *name, Expr *e1, Expr *e2) {
        return makeexpr_bicall_2(name, tp_integer, e1, e2);
    };
    auto field = [&](Expr *rec, const char *name) { return makeexpr_dotq(rec, name, tp_integer); };
    // Each entry has a side effect, an assignment or an increment, because -Wall rejects a
    // statement whose value is unused. Many trees need parentheses to keep their shape or avoid a
    // -Wparentheses warning, such as an AND inside an OR. The comma expression passed to g needs
    // them as well, or g would get three arguments instead of two.
    std::vector<Expr *> stmts = {
        set(X(), bin(EK_TIMES, bin(EK_PLUS, A(), B()), C())),
        set(X(), bin(EK_PLUS, A(), un(EK_NEG, bin(EK_TIMES, B(), C())))),
        set(X(), bin(EK_PLUS, un(EK_NEG, A()), B())),
        set(X(), bin(EK_DIV, A(), bin(EK_TIMES, B(), num(-2)))),
        set(X(), bin(EK_MOD, bin(EK_DIV, A(), B()), C())),
        set(X(), bin(EK_LSH, A(), bin(EK_PLUS, B(), num(1)))),
        set(X(), bin(EK_BOR, A(), bin(EK_BAND, B(), C()))),
        set(X(), bin(EK_BXOR, bin(EK_BOR, A(), B()), un(EK_BNOT, C()))),
        set(X(), bin(EK_BAND, A(), bin(EK_EQ, B(), C(), tp_boolean))),
        set(v(f), bin(EK_OR, bin(EK_LT, A(), B(), tp_boolean),
                      bin(EK_AND, bin(EK_GE, B(), C(), tp_boolean),
                          bin(EK_NE, A(), num(0), tp_boolean), tp_boolean), tp_boolean)),
        set(v(f), bin(EK_EQ, bin(EK_LT, A(), B(), tp_boolean), v(f), tp_boolean)),
        set(X(), cond(v(f), A(), cond(bin(EK_GT, B(), C(), tp_boolean), B(), C()))),
        set(X(), bin(EK_PLUS, X(), num(1))),
        set(X(), bin(EK_PLUS, X(), num(-1))),
        set(X(), bin(EK_PLUS, X(), un(EK_NEG, A()))),
        set(X(), bin(EK_TIMES, num(3), X())),
        set(X(), bin(EK_RSH, X(), num(2))),
        set(A(), set(B(), set(C(), num(0)))),
        set(X(), bin(EK_PLUS, set(A(), bin(EK_PLUS, A(), num(1))), num(2))),
        un(EK_POSTINC, A()),
        set(X(), bin(EK_PLUS, un(EK_POSTDEC, B()), num(1))),
        set(un(EK_HAT, v(p)), bin(EK_DIV, A(), un(EK_HAT, v(q)))),
        set(X(), bin(EK_BAND, A(), un(EK_HAT, v(p)))),
        set(v(p), un(EK_ADDR, A(), ptr)),
        set(X(), bin(EK_PLUS, A(), un(EK_NEG, num(-5)))),
        set(X(), makeexpr_bin(EK_LITCAST, tp_integer, makeexpr_name("long", tp_integer), num(-5))),
        set(X(), makeexpr_bin(EK_LITCAST, tp_integer, makeexpr_name("long", tp_integer),
                              bin(EK_PLUS, A(), B()))),
        set(v(r), bin(EK_PLUS, v(r), makeexpr_real("2.5"), tp_real)),
        set(v(r), bin(EK_DIVIDE, v(r), bin(EK_PLUS, makeexpr_real("1.0"), v(r), tp_real), tp_real)),
        set(X(), call("g", A(), bin(EK_COMMA, set(B(), num(1)), C()))),
        set(X(), bin(EK_INDEX, bin(EK_INDEX, makeexpr_name("m", tp_integer), A()), B())),
        set(X(), field(makeexpr_name("rec", tp_integer), "f")),
        set(X(), field(un(EK_HAT, field(un(EK_HAT, makeexpr_name("lp", tp_integer)), "next")),
                       "f")),
        set(X(), makeexpr_un(EK_SIZEOF, tp_integer, A())),
        set(X(), bin(EK_COMMA, set(A(), B()), C())),
        set(v(f), un(EK_NOT, bin(EK_OR, v(f), bin(EK_EQ, A(), B(), tp_boolean), tp_boolean),
                     tp_boolean)),
    };
    std::string body;
    for (Expr *e : stmts)
        body += "    " + cc(e, 0) + ";\n";
    // The return expression reads every parameter, since an unused one is an error under -Wextra
    // with -Werror. In the same way the static g must be called by some entry, or -Wall reports an
    // unused function.
    std::string src =
        "struct node { int f; struct node *next; };\n"
        "static int g(int u, int w) { return u - w; }\n"
        "long sample(int a, int b, int c, int *p, int *q, double r, int flag,\n"
        "            int m[4][4], struct node rec, struct node *lp);\n"
        "long sample(int a, int b, int c, int *p, int *q, double r, int flag,\n"
        "            int m[4][4], struct node rec, struct node *lp) {\n"
        "    long x = 0;\n" + body +
        "    return x + a + b + c + *p + *q + (long)r + flag + m[0][0] + rec.f + lp->f;\n"
        "}\n";
    // A writable array, because mkdtemp replaces the X's in place with the name it chose.
    char dir[] = "/tmp/xlt_ccXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string file = std::string(dir) + "/sample.c";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the compiler opens it.
    std::ofstream(file) << src;
    int status;
    std::string errors = runshell("cc -std=c99 -Wall -Wextra -Werror -c " + file + " -o " +
                                      std::string(dir) + "/sample.o",
                                  &status);
    // EXPECT rather than ASSERT, so that the directory is still removed after a failed compile.
    EXPECT_EQ(status, 0) << errors << src;
    runshell("rm -rf " + std::string(dir));
}

}  // namespace
}  // namespace xlt
