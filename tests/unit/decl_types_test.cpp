// Type declarations and variables: the C written for each type form, the
// layouts the C compiler sees, and the diagnostics for bad declarations.

#include <gtest/gtest.h>

#include "decl_translate.h"

namespace xlt {
namespace {

using decltest::compile;
using decltest::translate;

using decltest::Case;
using decltest::codelines;
using decltest::lines;

TEST(DeclTypes, EachTypeFormBecomesItsCDeclaration) {
    const Case cases[] = {
        {"type color = (red, green, blue); var c: color;",
         "typedef enum {\n  red, green, blue\n} color;\ncolor c;\n"},
        {"var a: array [1..10] of integer;", "int a[10];\n"},
        {"var m: array [1..3, 'a'..'d'] of real;", "double m[3][4];\n"},
        {"var b: packed array [0..7] of boolean;", "unsigned char b;\n"},
        {"var b: packed array [0..7] of 0..3;", "unsigned short b;\n"},
        {"type arr = array [1..10] of integer; var p: ^arr; q: array [1..5] of ^integer;",
         "typedef int arr[10];\nint *p;\nint *q[5];\n"},
        {"var p: ^integer; pp: ^^char;", "int *p;\nChar **pp;\n"},
        // A pointer to an aggregate points at its first element, as the
        // expressions index it; inner dimensions stay.
        {"type mat = array [1..3, 1..4] of integer; pm = ^mat; var q: pm; r: ^mat;",
         "typedef int mat[3][4];\ntypedef int (*pm)[4];\nint (*q)[4], (*r)[4];\n"},
        {"type s20 = string[20]; var ps: ^s20; pst: ^string[10];",
         "typedef Char s20[21];\nChar *ps;\nChar *pst;\n"},
        {"type s = set of 0..255; var sv: s; small: set of 0..20;",
         "typedef long s[9];\ns sv;\nlong small;\n"},
        // Set words are the runtime's longs, so a set never shares the
        // declaration of an int.
        {"var n: integer; big: set of 0..40; sm: set of 0..31; m: integer;",
         "int n;\nlong big[3], sm;\nint m;\n"},
        {"var st: string[20]; vs: varying [80] of char;", "Char st[21], vs[81];\n"},
        {"var f: file of integer;", "FILE *f;\nP_declbufnc(f,int);\n"},
        {"var t: text;", "FILE *t;\nP_declbufnc(t,Char);\n"},
        {"type pnode = ^node; node = record next: pnode; v: integer end;",
         "typedef struct node *pnode;\ntypedef struct node {\n  pnode next;\n  int v;\n} node;\n"},
        {"var r: record case b: boolean of true: (i: integer); false: (x, y: real) end;",
         "struct {\n  boolean b;\n  union {\n    int i;\n    struct {\n      double x, y;\n"
         "    } U0;\n  } U;\n} r;\n"},
        {"type u = record case integer of 1: (i: integer); -2: (c: char; d: char) end;",
         "typedef union u {\n  int i;\n  struct {\n    Char c, d;\n  } UM2;\n} u;\n"},
        {"type e = record end;", "typedef struct e {\n  int empty_struct;   /* Pascal record was empty */\n} e;\n"},
    };
    for (const Case &c : cases) {
        auto t = translate(c.pascal);
        EXPECT_EQ(codelines(t.c), c.c) << c.pascal;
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
        {"-128..127", "signed char"},
        {"-32768..32767", "short"},
        {"-32769..0", "int"},
        {"0..32768", "unsigned short"},
        {"0..65535", "unsigned short"},
        {"0..65536", "int"},
        {"0..4294967295", "unsigned"},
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
        {"var x: nosuch;", "Symbol 'NOSUCH' is not defined [221]", "int x;"},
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

namespace xlt {
namespace {

struct DialectCase {
    const char *language;
    const char *pascal;
    const char *c;         // the declarations, blank lines and notes left out
    const char *message;   // a message that must be given, or null
    int longsize = 0;      // LONGSIZE, where not the configured one
};

TEST(DeclTypes, EachDialectsTypeSyntax) {
    const DialectCase cases[] = {
        {"TURBO", "var s: string[20]; t: string; a: shortint; b: byte; w: word; l: longint;",
         "Char s[21], t[256];\nsigned char a;\nunsigned char b;\nunsigned short w;\nint l;\n", nullptr},
        {"TURBO", "var cs: set of char; sub: set of 'a'..'z'; f: file; tx: text;",
         "long cs[9], sub[5];\nFILE *f, *tx;\nChar f_NAME[P_FNSIZE];\nChar tx_NAME[P_FNSIZE];\n",
         nullptr},
        {"VAX", "var b: [byte] 0..255; w: [word] integer; v: varying [80] of char;",
         "unsigned char b;\nshort w;\nChar v[81];\n", nullptr},
        {"VAX", "var q: [quad] integer; w: -5000000000..5000000000;", "long q, w;\n", nullptr},
        {"VAX", "var u: [quad] unsigned;", "long u;\n", nullptr},
        // Where long has 32 bits, 64-bit integers are C99 long long.
        {"VAX", "var q: [quad] integer; u: [quad] unsigned;", "long long q, u;\n", nullptr, 32},
        {"VAX", "var o: [octa] integer;", "int o;\n", "Don't know how to interpret size = 128 bits [111]"},
        {"VAX", "var x: [volatile, unknownattr] integer;", "volatile int x;\n",
         "Type attribute UNKNOWNATTR ignored [128]"},
        {"MODULA", "TYPE r = [1..10]; p = POINTER TO r; a = ARRAY [0..9] OF CARDINAL;",
         "typedef char r;\ntypedef r *p;\ntypedef unsigned a[10];\n", nullptr},
        {"MODULA", "TYPE v = RECORD CASE k: INTEGER OF 1: i: INTEGER | 2: c: CHAR END END;",
         "typedef struct v {\n  int k;\n  union {\n    int i;\n    Char c;\n  } U;\n} v;\n", nullptr},
        {"UCSD", "var i: integer[12];", "long i;\n", "UCSD integer size ignored; using 'long int' [110]"},
        {"UCSD", "var i: integer[12];", "long long i;\n", nullptr, 32},
        {"UCSD", "var i: integer[9];", "long i;\n", "UCSD integer size ignored; using 'long int' [110]", 32},
        {"HP", "var s: set of (one, two, three);", "enum {\n  one, two, three\n};\nlong s;\n", nullptr},
        {"HP", "var v: varying [300] of char;", "Char v[301];\n", "Strings longer than 255 may have problems [109]"},
    };
    for (const DialectCase &d : cases) {
        auto t = translate(d.pascal, [&] {
            copystr(language, OPTSTRSIZE, d.language);
            if (d.longsize)
                sizeof_long = d.longsize;
        });
        EXPECT_EQ(codelines(t.c), d.c) << d.language << ": " << d.pascal;
        if (d.message) {
            EXPECT_NE(t.messages.find(d.message), std::string::npos) << d.pascal << "\n" << t.messages;
        }
        EXPECT_EQ(compile(t.c), "") << d.pascal << "\n" << t.c;
    }
}

// Packed records become bit fields where a field needs fewer bits than
// its C type; runs of byte-sized fields become plain bytes; packed arrays
// of small elements share storage units.
TEST(DeclTypes, PackedRecordsAndArrays) {
    auto t = translate(
        "type pr = packed record a: 0..15; b: 0..255; c: -8..7; d: boolean; e: 0..65535 end;\n"
        "  bytes = packed record x, y: 0..255; z: char end;\n"
        "  pa = packed array [1..10] of 0..3; pb = packed array [0..7] of 0..3;\n"
        "  pc = packed array [1..100] of 0..3;\n");
    EXPECT_EQ(codelines(t.c),
              "typedef struct pr {\n  unsigned a : 4;\n  unsigned b : 8;\n  signed int c : 4;\n"
              "  unsigned d : 1;\n  unsigned short e;\n} pr;\n"
              "typedef struct bytes {\n  unsigned char x, y;\n  Char z;\n} bytes;\n"
              "typedef unsigned pa;\ntypedef unsigned short pb;\ntypedef unsigned char pc[25];\n");
    std::string checks =
        "typedef char check_pr[sizeof(pr) <= 2 * sizeof(unsigned) ? 1 : -1];\n"
        "typedef char check_bytes[sizeof(bytes) == 3 ? 1 : -1];\n"
        "static pr probe = {15, 255, -8, 1, 65535};\n"
        "typedef char check_pc[sizeof(pc) == 25 ? 1 : -1];\n"
        "int probe_ok(void);\nint probe_ok(void) { return probe.a == 15 && probe.c == -8; }\n";
    EXPECT_EQ(compile(t.c + checks), "") << t.c;
}

// SKIPINDICES keeps unused leading elements so that the C array is
// indexed by the Pascal index directly.
TEST(DeclTypes, SkippedLeadingElements) {
    auto kept = translate("var a: array [1..10] of integer;", [] { skipindices = 1; });
    EXPECT_EQ(codelines(kept.c), "int a[11];\n");
    auto plain = translate("var a: array [1..10] of integer;", [] { skipindices = 0; });
    EXPECT_EQ(codelines(plain.c), "int a[10];\n");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// Variables with initialisers, comments carried to their declarations,
// and which variables share one declaration under MIXVARS.
TEST(DeclTypes, VariablesInitialisersCommentsAndMixing) {
    struct VarCase {
        int mixvars;
        const char *pascal;
        const char *c;
    } cases[] = {
        {-1, "var x: integer := 5; y: integer; r: record a, b: integer end := (1, 2);",
         "int x = 5;\nint y;\nstruct {\n  int a, b;\n} r = {\n  1, 2\n};\n"},
        {-1, "var i: integer; { the count }\n  j: integer; (* another *)\n  k: real;\n",
         "int i;   /* the count */\nint j;   /* another */\nfloat k;\n"},
        {-1, "var a: integer; b: real; c: integer; d: ^integer; e: ^^integer;",
         "int a;\nfloat b;\nint c, *d, **e;\n"},
        {0, "var a: integer; b: real; c: integer; d: ^integer;",
         "int a;\nfloat b;\nint c;\nint *d;\n"},
        {1, "var a: integer; b: real; c: integer; d: ^integer; e: ^^integer;",
         "int a, c, *d, **e;\nfloat b;\n"},
    };
    for (const VarCase &v : cases) {
        auto t = translate(v.pascal, [&] {
            copystr(language, OPTSTRSIZE, "VAX");
            mixvars = v.mixvars;
            mixtypes = 2;
        });
        EXPECT_EQ(lines(t.c), v.c) << "MIXVARS " << v.mixvars << ": " << v.pascal;
        EXPECT_EQ(compile(t.c), "") << v.pascal << "\n" << t.c;
    }
    // A string into a character array is its initialiser; old-style C
    // cannot initialise an array with a string, so there it becomes a copy
    // run at program start.
    std::string calls;
    auto s = translate("var s: packed array [1..5] of char := 'hello';",
                       [] { copystr(language, OPTSTRSIZE, "VAX"); });
    EXPECT_EQ(lines(s.c), "Char s[5] = \"hello\";\n");
    auto k = translate("var s: packed array [1..5] of char := 'hello';",
                       [] {
                           copystr(language, OPTSTRSIZE, "VAX");
                           ansiC = 0;
                       },
                       [&] { calls = initialcalls ? initialcalls->s : ""; });
    EXPECT_EQ(lines(k.c), "Char s[5];\n");
    EXPECT_EQ(calls, "memcpy(s,\002 \"hello\",\002 sizeof(s))");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// Anonymous records behind arrays and files are named and declared first;
// structured files carry their stream, buffer and name; strings take the
// ceiling when it is raised; empty variant arms still make a valid union.
TEST(DeclTypes, NamedAnonymousRecordsFilesAndStrings) {
    struct MoreCase {
        int structfiles, ceiling;
        const char *pascal;
        const char *c;
    } cases[] = {
        {0, 255, "var a: array [1..3] of record x: integer end; f: file of record c: char end;",
         "typedef struct a_REC {\n  short x;\n} a_REC;\ntypedef struct f_REC {\n  Char c;\n} f_REC;\n"
         "a_REC a[3];\nFILE *f;\nChar f_NAME[P_FNSIZE];\n"},
        {0, 255, "type r = record f: file of integer; n: integer end;",
         "typedef struct r {\n  FILE *f;\n  short n;\n  Char f_NAME[P_FNSIZE];\n} r;\n"},
        {1, 255, "var t: text; g: file of integer;",
         "P_TEXT t;\nstruct {\n  FILE *f;\n  P_declbufnc(f,short);\n  Char name[P_FNSIZE];\n} g;\n"},
        {0, 511, "var v: varying [300] of char; s: string[300]; w: string[100];",
         "Char v[512], s[512], w[101];\n"},
        {0, 255, "type r = record case integer of 1: (); 2: () end;",
         "typedef union r {\n  int empty_union;   /* Pascal variant record was empty */\n} r;\n"},
    };
    for (const MoreCase &m : cases) {
        auto t = translate(m.pascal, [&] {
            copystr(language, OPTSTRSIZE, "TURBO");
            structfilesflag = static_cast<short>(m.structfiles);
            stringceiling = m.ceiling;
        });
        EXPECT_EQ(lines(t.c), m.c) << m.pascal;
        EXPECT_EQ(compile(t.c), "") << m.pascal << "\n" << t.c;
    }
}

}  // namespace
}  // namespace xlt
