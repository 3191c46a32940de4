// Parameter lists in prototype and old style, and procedure types.

#include <gtest/gtest.h>

#include "decl_translate.h"

namespace xlt {
namespace {

using decltest::compile;
using decltest::lines;
using decltest::translate;

struct Heading {
    int ansi;           // ANSIC
    int staticlinks;    // STATICLINKS
    const char *pascal;
    const char *c;      // lines the C must contain, in order
};

// Each heading is written as a prototype and as a definition head (with a
// body that uses the parameters), and the result compiles.
TEST(DeclHeadings, PrototypesAndOldStyleDefinitions) {
    const Heading cases[] = {
        {1, 1, "procedure q;", "void q(void);\nvoid q(void){\n"},
        {0, 1, "procedure q;", "Void q PV();\nVoid q()\n{\n"},
        {1, 1, "type arr = array [1..10] of integer;\n"
               "procedure p(a: integer; var b: real; c: arr; var d: arr);",
         "void p(long a, double *b, arr *c, arr *d);\n"
         "void p(long a, double *b, arr *c_IN, arr *d){\n"},
        {0, 1, "type arr = array [1..10] of integer;\n"
               "procedure p(a: integer; var b: real; c: arr; var d: arr);",
         "Void p PP((long a, double *b, arr *c, arr *d));\nVoid p(a, b, c_IN, d)\n"
         "long a;\ndouble *b;\narr *c_IN, *d;\n{\n"},
        // Old-style definitions promote: the prototype says int for a char.
        {0, 1, "function f(x: char): integer;", "long f PP((int x));\nlong f(x)\nChar x;\n"},
        {1, 1, "function f(x: char): integer;", "long f(Char x);\nlong f(Char x){\n"},
        {1, 1, "procedure s(var st: string);", "void s(Char *st, const int st_MAX);\n"},
        {1, 1, "type pr = procedure(x: integer); var v: pr; g: procedure;",
         "typedef P_Procedure pr;\npr v;\nP_Procedure g;\n"},
        {1, 0, "type cp = procedure(x: integer); cf = function(a: real): boolean; var v: cp;",
         "typedef void (*cp)(long x);\ntypedef boolean (*cf)(double a);\ncp v;\n"},
        {0, 0, "type cp = procedure(x: integer);", "typedef Void (*cp) PP((long x));\n"},
    };
    for (const Heading &h : cases) {
        auto t = translate(h.pascal, [&] {
            ansiC = h.ansi;
            hasstaticlinks = h.staticlinks;
            varstrings = 1;
        });
        EXPECT_NE(lines(t.c).find(h.c), std::string::npos) << h.pascal << "\n" << t.c;
        EXPECT_EQ(compile(t.c), "") << h.pascal << "\n" << t.c;
    }
}

}  // namespace
}  // namespace xlt
