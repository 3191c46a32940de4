// Type declarations and variables: the C written for each type form, the
// layouts the C compiler sees, and the diagnostics for bad declarations.

#include <gtest/gtest.h>

#include "decl_translate.h"

namespace xlt {
namespace {

using decltest::compile;
using decltest::translate;

using decltest::Case;
using decltest::lines;

TEST(DeclTypes, EachTypeFormBecomesItsCDeclaration) {
    const Case cases[] = {
        {"type color = (red, green, blue); var c: color;",
         "typedef enum {\n  red, green, blue\n} color;\ncolor c;\n"},
        {"var a: array [1..10] of integer;", "long a[10];\n"},
        {"var m: array [1..3, 'a'..'d'] of real;", "double m[3][4];\n"},
        {"var b: packed array [0..7] of boolean;", "unsigned char b;\n"},
        {"var b: packed array [0..7] of 0..3;", "unsigned short b;\n"},
        {"type arr = array [1..10] of integer; var p: ^arr; q: array [1..5] of ^integer;",
         "typedef long arr[10];\narr *p;\nlong *q[5];\n"},
        {"var p: ^integer; pp: ^^char;", "long *p;\nChar **pp;\n"},
        {"type s = set of 0..255; var sv: s; small: set of 0..20;",
         "typedef long s[9];\ns sv;\nlong small;\n"},
        {"var st: string[20]; vs: varying [80] of char;", "Char st[21], vs[81];\n"},
        {"var f: file of integer; t: text;", "FILE *f, *t;\n"},
        {"type pnode = ^node; node = record next: pnode; v: integer end;",
         "typedef struct node *pnode;\ntypedef struct node {\n  pnode next;\n  long v;\n} node;\n"},
        {"var r: record case b: boolean of true: (i: integer); false: (x, y: real) end;",
         "struct {\n  boolean b;\n  union {\n    long i;\n    struct {\n      double x, y;\n"
         "    } U0;\n  } U;\n} r;\n"},
        {"type u = record case integer of 1: (i: integer); -2: (c: char; d: char) end;",
         "typedef union u {\n  long i;\n  struct {\n    Char c, d;\n  } UM2;\n} u;\n"},
        {"type e = record end;", "typedef struct e {\n  int empty_struct;   /* Pascal record was empty */\n} e;\n"},
    };
    for (const Case &c : cases) {
        auto t = translate(c.pascal);
        EXPECT_EQ(lines(t.c), c.c) << c.pascal;
        EXPECT_EQ(compile(t.c), "") << c.pascal << "\n" << t.c;
    }
}

// Subranges take the smallest C integer type that holds them, at each
// width boundary; the layouts are checked by the C compiler itself.
TEST(DeclTypes, SubrangesTakeTheSmallestCType) {
    const Case cases[] = {
        {"0..127", "char"},
        {"0..128", "unsigned char"},
        {"0..255", "unsigned char"},
        {"0..256", "short"},
        {"-128..127", "short"},
        {"-32768..32767", "short"},
        {"-32769..0", "long"},
        {"0..32768", "unsigned short"},
        {"0..65535", "unsigned short"},
        {"0..65536", "long"},
        {"0..4294967295", "unsigned long"},
        {"'a'..'z'", "char"},
    };
    for (const Case &c : cases) {
        auto t = translate(std::string("var x: ") + c.pascal + ";");
        EXPECT_EQ(lines(t.c), std::string(c.c) + " x;\n") << c.pascal;
    }
}

TEST(DeclTypes, LayoutsHoldWhatPascalPromises) {
    auto t = translate(
        "type small = 0..200; word = 0..65535; neg = -1000..1000;\n"
        "  bits = packed record a: 0..7; b: 0..1; c: -4..3; d: 0..255 end;\n"
        "  pa = packed array [1..100] of 0..3;\n"
        "  big = set of 0..255;\n"
        "var s: small; w: word; n: neg; b: bits; p: pa; g: big;\n");
    std::string checks =
        "typedef char check_small[sizeof(s) == 1 ? 1 : -1];\n"
        "typedef char check_word[sizeof(w) == 2 && (word)65535 == 65535 ? 1 : -1];\n"
        "typedef char check_neg[sizeof(n) == 2 ? 1 : -1];\n"
        "typedef char check_bits[sizeof(bits) <= sizeof(unsigned) + 1 ? 1 : -1];\n"
        "typedef char check_pa[sizeof(pa) == 25 ? 1 : -1];\n"
        "typedef char check_set[sizeof(g) >= (255 / P_SETBITS + 2) * sizeof(long) ? 1 : -1];\n";
    EXPECT_EQ(compile(t.c + checks), "") << t.c;
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// Bad declarations are reported with their messages and translation goes
// on with a substitute that still compiles.
TEST(DeclTypes, BadDeclarationsAreReportedAndSurvived) {
    struct Bad {
        const char *pascal;
        const char *message;
        const char *c;
    } cases[] = {
        {"var x: nosuch;", "Symbol 'NOSUCH' is not defined [221]", "long x;"},
        {"type p = ^missing; var v: p;", "Unsatisfied forward reference to type missing [138]",
         "typedef char *p;\np v;"},
        {"type t = integer; t = char;", "Symbol 'T' was already defined [220]", nullptr},
        {"var r: 10..1;", "Value range error [224]", nullptr},
        {"type t = record a: integer; a: char end;", "Symbol 'A' was already defined [220]",
         "  Char a_;"},
        {"type e = (a, b, c); s = set of e; var v: array [e] of boolean;", nullptr,
         "typedef enum {\n  a, b, c\n} e;\ntypedef long s;\nboolean v[3];"},
        {"type t = array [1..10 of integer;", "Expected a ']'", nullptr},
        {"type t = record a: integer", "Expected END", nullptr},
    };
    for (const Bad &b : cases) {
        auto t = translate(b.pascal);
        if (b.message) {
            EXPECT_NE(t.messages.find(b.message), std::string::npos) << b.pascal << "\n" << t.messages;
        }
        if (b.c) {
            EXPECT_NE(lines(t.c).find(b.c), std::string::npos) << b.pascal << "\n" << t.c;
        }
        EXPECT_EQ(compile(t.c), "") << b.pascal << "\n" << t.c;
    }
}

}  // namespace
}  // namespace xlt
