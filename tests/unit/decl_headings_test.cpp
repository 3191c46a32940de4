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
         "void p(int a, double *b, int *c, int *d);\n"
         "void p(int a, double *b, int *c_IN, int *d){\n"},
        {0, 1, "type arr = array [1..10] of integer;\n"
               "procedure p(a: integer; var b: real; c: arr; var d: arr);",
         "Void p PP((int a, double *b, int *c, int *d));\nVoid p(a, b, c_IN, d)\n"
         "int a;\ndouble *b;\nint *c_IN, *d;\n{\n"},
        // Aggregates by address are pointers to their first elements.
        {1, 1, "type mat = array [1..3, 1..4] of integer; s9 = string[9];\n"
               "procedure m(var a: mat; b: mat; var s: s9);",
         "void m(int (*a)[4], int (*b)[4], Char *s);\n"},
        // Old-style definitions promote: the prototype says int for a char.
        {0, 1, "function f(x: char): integer;", "int f PP((int x));\nint f(x)\nChar x;\n"},
        {1, 1, "function f(x: char): integer;", "int f(Char x);\nint f(Char x){\n"},
        {1, 1, "procedure s(var st: string);", "void s(Char *st, const int st_MAX);\n"},
        {1, 1, "type pr = procedure(x: integer); var v: pr; g: procedure;",
         "typedef P_Procedure pr;\npr v;\nP_Procedure g;\n"},
        {1, 0, "type cp = procedure(x: integer); cf = function(a: real): boolean; var v: cp;",
         "typedef void (*cp)(int x);\ntypedef boolean (*cf)(double a);\ncp v;\n"},
        {0, 0, "type cp = procedure(x: integer);", "typedef Void (*cp) PP((int x));\n"},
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

namespace xlt {
namespace {

// What `write` puts through the formatter, with the standard context made.
std::string written(const std::function<void()> &write, const std::function<void()> &set = {}) {
    char *buf = nullptr;
    size_t len = 0;
    std::string text;
    {
        StdContext ctx([&] {
            readrc((decltest::sourcetree() + "/share/xltrc").c_str(), 1);
            if (set)
                set();
        });
        outf = codef = open_memstream(&buf, &len);
        nobanner = 1;
        setup_out();
        write();
        output("");
        flush_outbuf(0, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
        fclose(outf);
        outf = codef = nullptr;
        text.assign(buf, len);
        free(buf);
    }
    clearsymtab();   // no flags or names carried into the next test
    initrc();
    return text;
}

Meaning *local(const char *name, Type *type, bool inframe) {
    Meaning *mp = addmeaning(findsymbol(name), MK_VAR);
    mp->type = type;
    mp->refcount = 1;
    mp->invarstruct = inframe;
    return mp;
}

// Locals that nested routines use live in the routine's frame structure,
// the others stay plain locals; a nested routine gets the link last.
TEST(DeclHeadings, FrameStructuresAndStaticLinks) {
    std::string c = written([] {
        Meaning *outer = addmeaning(findsymbol("OUTER"), MK_FUNCTION);
        outer->type = maketype(TK_FUNCTION);
        outer->type->basetype = tp_void;
        outer->invarstruct = 1;
        pushctx(outer);
        local("SHARED", tp_integer, true);
        local("COUNT", tp_integer, true);
        local("PRIV", tp_real, false);
        Meaning *inner = addmeaning(findsymbol("INNER"), MK_FUNCTION);
        Type *ft = maketype(TK_FUNCTION);
        ft->basetype = tp_void;
        inner->type = ft;
        pushctx(inner);
        Meaning *k = addmeaning(findsymbol("K"), MK_PARAM);
        k->type = tp_integer;
        ft->members = k;
        popctx();
        makevarstruct(outer);
        declarevars(outer, 0);
        output("void ");
        outdeclarator(inner->type, inner->name, 0);
        output(";\n");
        popctx();
    }, [] { ansiC = 1; });
    EXPECT_EQ(lines(c),
              "/* Local variables for OUTER: */\n"
              "struct LOC_OUTER {\n"
              "  int SHARED, COUNT;\n"
              "} ;\n"
              "struct LOC_OUTER V_OUTER;\n"
              "double PRIV;\n"
              "void INNER(int K, struct LOC_OUTER *LINK_OUTER);\n");
    EXPECT_EQ(compile(c), "") << c;
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// File variables get their companions: the name buffer and, when the
// program uses f^, the buffer, declared with the component's declarator
// for an array component so that the C stays valid.
TEST(DeclHeadings, FileCompanions) {
    std::string c = written([] {
        Meaning *mod = addmeaning(findsymbol("M"), MK_MODULE);
        pushctx(mod);
        Type *arr = maketype(TK_ARRAY);
        arr->basetype = tp_integer;
        arr->indextype = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_long(9));
        Type *comp = maketype(TK_FILE);
        comp->basetype = arr;
        Meaning *f = local("F", makepointertype(comp), false);
        f->isbuffered = f->hasnamevar = 1;
        Type *ints = maketype(TK_FILE);
        ints->basetype = tp_integer;
        Meaning *g = local("G", makepointertype(ints), false);
        g->isbuffered = 1;
        Meaning *t = local("T", tp_bigtext, false);
        (void)t;
        declarevars(mod, 0);
        popctx();
    }, [] { ansiC = 1; });
    EXPECT_EQ(lines(c),
              "static FILE *F, *G;\n"
              "static P_TEXT T;\n"
              "static Char F_NAME[P_FNSIZE];\n"
              "static long F_BSTATE;\n"
              "static int F_BUF[10];\n"
              "P_declbuf(G,static,int);\n");
    std::string uses = "void use(void);\nvoid use(void) {\n"
                       "  (void)F; (void)G; (void)T; (void)F_NAME; (void)F_BSTATE; (void)F_BUF;\n"
                       "  (void)G_BSTATE; (void)G_BUF;\n}\n";
    EXPECT_EQ(compile(c + uses), "") << c;
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// A routine's unused locals are left out unless a comment is attached;
// in a header, module variables are declared extern.
TEST(DeclHeadings, StorageClassesAndUnusedLocals) {
    std::string c = written([] {
        Meaning *mod = addmeaning(findsymbol("M"), MK_MODULE);
        pushctx(mod);
        Meaning *p = addmeaning(findsymbol("P"), MK_FUNCTION);
        pushctx(p);
        Meaning *used = addmeaning(findsymbol("USED"), MK_VAR);
        used->type = tp_integer;
        used->refcount = 1;
        Meaning *unused = addmeaning(findsymbol("UNUSED"), MK_VAR);
        unused->type = tp_integer;
        Meaning *noted = addmeaning(findsymbol("NOTED"), MK_VAR);
        noted->type = tp_real;
        strlist_append(&noted->comments, " kept for the reader ")->value = cmtvalue(CMT_TRAIL, 0);
        noted->refcount++;
        Meaning *st = addmeaning(findsymbol("KEPT"), MK_VAR);
        st->type = tp_integer;
        st->refcount = 1;
        st->isstatic = 1;
        declarevars(p, 0);
        popctx();
        Meaning *g = addmeaning(findsymbol("G"), MK_VAR);
        g->type = tp_integer;
        Meaning *x = addmeaning(findsymbol("X"), MK_VAR);
        x->type = tp_integer;
        x->isfunction = 1;   // external: in the header like the others
        blockkind = TOK_EXPORT;
        declarevars(mod, 0);
        blockkind = 0;
        redeclarevars(mod);
        popctx();
    }, [] { ansiC = 1; });
    EXPECT_EQ(lines(c),
              "int USED;\n"
              "double NOTED;   /* kept for the reader */\n"
              "static int KEPT;\n"
              "vextern int G, X;\n");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// Abstract type names, as casts and sizeof write them.
TEST(DeclHeadings, AbstractTypeNames) {
    std::string c = written([] {
        Type *arr = maketype(TK_ARRAY);
        arr->basetype = tp_integer;
        arr->indextype = makesubrangetype(tp_integer, makeexpr_long(1), makeexpr_long(10));
        Type *parr = makepointertype(arr);
        for (auto [tp, keep] : {std::pair{makepointertype(tp_integer), 0}, {arr, 1}, {arr, 0},
                                {parr, 1}, {makepointertype(tp_char), 0}, {tp_real, 0}}) {
            out_type(tp, keep);
            output("\n");
        }
    }, [] { ansiC = 1; });
    EXPECT_EQ(lines(c), "int *\nint[10]\nint *\nint *\nChar *\ndouble\n");
}

}  // namespace
}  // namespace xlt
