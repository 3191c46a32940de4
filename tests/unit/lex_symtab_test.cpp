// The symbol table: hashing and lookup, keywords in their case forms,
// reserved C names, pure library functions, name normalisation and
// alternative C names.

#include "lex_fixture.h"

namespace xlt {
namespace {

// Tests the symbol table that startlex fills with keywords, reserved C names and library facts.
// What is entered depends on the options, so the tests set them in the callback given to startlex,
// before the table is built. They then query it with findsymbol, which enters a missing name, or
// findsymbol_opt, which returns null for one; only inbucket looks at the bucket trees themselves.
struct LexSymtab : lextest::LexTest {};

// True if `sym` hangs in the tree of bucket `b`.
bool inbucket(int b, Symbol *sym) {
    // Both children are visited whatever the order of the names, so the result depends only on
    // which bucket holds the symbol.
    std::vector<Symbol *> todo = {symtab[b]};
    while (!todo.empty()) {
        Symbol *sp = todo.back();
        todo.pop_back();
        if (!sp)
            continue;
        if (sp == sym)
            return true;
        todo.push_back(sp->left);
        todo.push_back(sp->right);
    }
    return false;
}

TEST_F(LexSymtab, Lookup) {
    lextest::startlex("");
    Symbol *a = findsymbol("abc");
    EXPECT_EQ(findsymbol("abc"), a);
    EXPECT_NE(findsymbol("ABC"), a);
    EXPECT_STREQ(a->name, "abc");
    EXPECT_EQ(a->flags, 0u);
    EXPECT_EQ(findsymbol_opt("never_seen"), nullptr);
    // Asked twice, because the first failed lookup must not enter the name.
    EXPECT_EQ(findsymbol_opt("never_seen"), nullptr);
    EXPECT_EQ(findsymbol_opt("abc"), a);
    // The bucket is h = h * 3 + c over signed bytes, modulo 293 as unsigned.
    for (const char *text : {"abc", "\xe9t\xe9", "a_very_long_identifier_name_indeed"}) {
        // For "abc" h runs 97, 389, 1266, and 1266 % 293 is bucket 94. The byte 0xe9 counts as -23
        // and wraps around in the unsigned sum.
        uint32_t h = 0;
        for (const char *p = text; *p; p++)
            h = h * 3 + static_cast<uint32_t>(static_cast<signed char>(*p));
        EXPECT_TRUE(inbucket(static_cast<int>(h % 293), findsymbol(text))) << text;
    }
}

TEST_F(LexSymtab, ManySymbolsStayDistinct) {
    lextest::startlex("");
    std::vector<Symbol *> syms;
    // 3001 is prime and does not divide 7919, so the 3000 names are all different and come in
    // scattered order: n0, n1917, n833. The second loop checks that later entries did not displace
    // earlier ones.
    for (int i = 0; i < 3000; i++)
        syms.push_back(findsymbol(("n" + std::to_string(i * 7919 % 3001)).c_str()));
    for (int i = 0; i < 3000; i++)
        EXPECT_EQ(findsymbol(("n" + std::to_string(i * 7919 % 3001)).c_str()), syms[i]);
}

TEST_F(LexSymtab, KeywordCaseForms) {
    struct {
        short casesens;
        bool lower, upper;
    } cases[] = {{0, true, true}, {1, true, true}, {2, false, true}, {3, true, false}};
    for (const auto &c : cases) {
        lextest::startlex("", [&] { pascalcasesens = c.casesens; });
        Symbol *lo = findsymbol_opt("begin"), *up = findsymbol_opt("BEGIN");
        // The form that is no keyword may be missing altogether, hence the null test.
        EXPECT_EQ(lo && lo->kwtok == TOK_BEGIN, c.lower) << c.casesens;
        EXPECT_EQ(up && up->kwtok == TOK_BEGIN, c.upper) << c.casesens;
        Symbol *poss = findsymbol_opt(c.upper ? "OTHERWISE" : "otherwise");
        ASSERT_TRUE(poss);
        EXPECT_TRUE(poss->flags & KWPOSS);
    }
}

// Any nonzero cplus, -1 included, reserves the C++ word class.
TEST_F(LexSymtab, ReservedCNames) {
    struct {
        short cplusplus;
        bool classavoided;
    } cases[] = {{0, false}, {1, true}, {-1, true}};
    for (const auto &c : cases) {
        lextest::startlex("", [&] {
            cplus = c.cplusplus;
            copystr(name_UCHAR, OPTSTRSIZE, "Unsigned_char");
        });
        EXPECT_EQ(findsymbol("class")->flags & AVOIDNAME, c.classavoided ? AVOIDNAME : 0u)
            << c.cplusplus;
    }
    EXPECT_TRUE(findsymbol("int")->flags & AVOIDNAME);
    EXPECT_TRUE(findsymbol("RECOVER2")->flags & AVOIDNAME);
    EXPECT_TRUE(findsymbol("Unsigned_char")->flags & AVOIDNAME);
    // Masking with both flags shows that main is avoided as a global name only.
    EXPECT_EQ(findsymbol("main")->flags & (AVOIDNAME | AVOIDGLOBALNAME), AVOIDGLOBALNAME);
    EXPECT_EQ(findsymbol_opt(""), nullptr);   // empty option values enter nothing
}

// The name held by the setequalname option is marked like the fixed library names.
TEST_F(LexSymtab, SideEffectFacts) {
    lextest::startlex("", [] { copystr(setequalname, OPTSTRSIZE, "P_setequal"); });
    EXPECT_TRUE(findsymbol("sqrt")->flags & DETERMINISTIC);
    EXPECT_TRUE(findsymbol("P_setequal")->flags & DETERMINISTIC);
    EXPECT_FALSE(findsymbol("printf")->flags & DETERMINISTIC);
}

// Case mode 0 folds up, 3 folds down and 2 keeps the spelling; a nonzero ignorenonalpha drops the
// underscore, and signif 8 cuts the name to eight characters, while -1 sets no limit.
TEST_F(LexSymtab, FixPascalName) {
    struct {
        const char *name;
        short casesens, signif, nonalpha;
        const char *fixed;
    } cases[] = {
        {"my_name", 0, -1, 1, "MYNAME"},
        {"my_name", 0, -1, 0, "MY_NAME"},
        {"My_Name", 3, -1, 0, "my_name"},
        {"My_Name", 2, -1, 0, "My_Name"},
        {"My_Name", 2, -1, 1, "MyName"},
        {"abcdefghij", 0, 8, 0, "ABCDEFGH"},
    };
    for (const auto &c : cases) {
        lextest::startlex("", [&] {
            pascalcasesens = c.casesens;
            pascalsignif = c.signif;
            ignorenonalpha = c.nonalpha;
        });
        char buf[40];
        // fixpascalname is given a writable copy, not the literal.
        copystr(buf, sizeof buf, c.name);
        EXPECT_STREQ(fixpascalname(buf), c.fixed) << c.name;
    }
}

// The formats are tried by n: alternatename1 serves 1 and alternatename2 serves 2. Without the
// second, the first is applied twice, giving x_a_a. alternatename takes the number itself, as in
// x3, and with no format at all n underscores are appended.
TEST_F(LexSymtab, AlternativeCNames) {
    struct {
        const char *alt1, *alt2, *alt;
        int n;
        const char *name;
    } cases[] = {
        {"", "", "", 0, "x"}, {"", "", "", 1, "x_"}, {"", "", "", 3, "x___"},
        {"%s_a", "", "", 1, "x_a"}, {"%s_a", "", "", 2, "x_a_a"}, {"%s_a", "%s_b", "", 2, "x_b"},
        {"%s_a", "%s_b", "%s%d", 3, "x3"}, {"", "", "%s%d", 1, "x1"},
    };
    for (const auto &c : cases) {
        lextest::startlex("", [&] {
            copystr(alternatename1, OPTSTRSIZE, c.alt1);
            copystr(alternatename2, OPTSTRSIZE, c.alt2);
            copystr(alternatename, OPTSTRSIZE, c.alt);
        });
        EXPECT_STREQ(findaltname("x", c.n), c.name) << c.n << " " << c.alt1 << c.alt2 << c.alt;
    }
}

}  // namespace
}  // namespace xlt
