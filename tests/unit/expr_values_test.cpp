// Literal values: C spelling, translation-time casts, constant tests and
// the ordinal-type functions.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "decl_support.h"

namespace xlt {
namespace {

// Checks how constants are spelled in C, converted, compared and recognised, and what range an
// ordinal type has. Most of the work is done by tables of inputs with expected results. Apart from
// the real-number text test, each test makes its own StdContext and changes option globals as it
// goes, so the order of checks within a test matters. Warnings pile up during the calls and are
// read afterwards through pendingtexts.
TEST(Values, CNames) {
    StdContext ctx;
    Type *color = maketype(TK_ENUM);
    Meaning *red = addmeaning(findsymbol("RED"), MK_CONST);
    Meaning *green = addmeaning(findsymbol("GREEN"), MK_CONST);
    red->val = Value{color, 0, nullptr};
    green->val = Value{color, 1, nullptr};
    // The constants of an enumeration start at `members` and continue through `chain`. Value 1
    // therefore finds GREEN, while 5 matches neither constant and comes out as a number with a
    // warning.
    color->members = red;
    red->chain = green;
    char text[] = "x\"y";
    // `format` asks for a style and `islong` for a long constant. The character format applies to
    // 65 and, with the sign outside the quotes, to -65, but 200 falls back to decimal. A long
    // request overrides the character style, giving 65L.
    struct Case {
        Value v;
        const char *format;
        int islong;
        const char *text;
    } cases[] = {
        {{tp_integer, 65, nullptr}, "'%lc'", 0, "'A'"},
        {{tp_integer, -65, nullptr}, "'%lc'", 0, "-'A'"},
        {{tp_integer, 200, nullptr}, "'%lc'", 0, "200"},
        {{tp_integer, -200, nullptr}, "'%lc'", 0, "-200"},
        {{tp_integer, 65, nullptr}, "'%lc'", 1, "65L"},
        {{tp_integer, 65, nullptr}, nullptr, 1, "65L"},
        {{tp_integer, -7, nullptr}, nullptr, 0, "-7"},
        // no negative literals in C: the minimum of int and of long
        {{tp_integer, INT32_MIN, nullptr}, nullptr, 0, "(-2147483647 - 1)"},
        // (long long where long may have 32 bits)
        {{tp_integer, LONG_MIN, nullptr}, nullptr, 1, "(-9223372036854775807LL - 1)"},
        {{tp_integer, 3000000000L, nullptr}, nullptr, 1, "3000000000LL"},
        {{tp_integer, -2147483647, nullptr}, nullptr, 0, "-2147483647"},
        {{tp_integer, 255, nullptr}, "0x%lx", 0, "0xff"},
        {{tp_sshort, 12, nullptr}, nullptr, 0, "12"},   // a subrange speaks for its host
        {{tp_boolean, 1, nullptr}, nullptr, 0, "1"},
        {{tp_char, 'A', nullptr}, nullptr, 0, "'A'"},
        {{tp_char, '\'', nullptr}, nullptr, 0, "'\\''"},
        {{tp_char, 200, nullptr}, nullptr, 0, "200"},   // HIGHCHARINT
        {{tp_char, 'A', nullptr}, nullptr, 1, "65L"},
        {{tp_anyptr, 0, nullptr}, nullptr, 0, "NULL"},
        {{tp_real, 0, const_cast<char *>("1.5e3")}, nullptr, 0, "1.5e3"},
        {{tp_str255, 3, text}, nullptr, 0, "\"x\\\"y\""},
        {{color, 1, nullptr}, nullptr, 0, "GREEN"},
        {{color, 5, nullptr}, nullptr, 0, "5"},        // and the internal warning [152]
        {{tp_void, 0, nullptr}, nullptr, 0, "<spam>"}, // and the internal warning [153]
    };
    // This has to run before the option names below are set, because the rows expect the default
    // spellings 1 and NULL.
    for (const Case &c : cases)
        EXPECT_STREQ(value_name(c.v, c.format, c.islong), c.text) << c.text;
    std::string notes = pendingtexts();
    EXPECT_NE(notes.find("bad enum value [152]"), std::string::npos) << notes;
    EXPECT_NE(notes.find("bad type for constant: TK_VOID [153]"), std::string::npos) << notes;

    copystr(name_TRUE, OPTSTRSIZE, "TRUE");
    copystr(name_FALSE, OPTSTRSIZE, "0");
    copystr(name_NULL, OPTSTRSIZE, "NIL_PTR");
    EXPECT_STREQ(value_name(Value{tp_boolean, 1, nullptr}, nullptr, 0), "TRUE");
    // A long constant ignores the configured name and stays numeric.
    EXPECT_STREQ(value_name(Value{tp_boolean, 1, nullptr}, nullptr, 1), "1L");
    EXPECT_STREQ(value_name(Value{tp_boolean, 0, nullptr}, nullptr, 0), "0");
    EXPECT_STREQ(value_name(Value{tp_anyptr, 0, nullptr}, nullptr, 0), "NIL_PTR");
    // With the option off, the same code 200 becomes an octal escape: 200 = 3*64 + 1*8 + 0, hence
    // \310.
    highcharints = 0;
    EXPECT_STREQ(value_name(Value{tp_char, 200, nullptr}, nullptr, 0), "'\\310'");
}

TEST(Values, CastsAtTranslationTime) {
    StdContext ctx;
    char ab[] = "ab";
    Value s2{tp_str255, 2, ab};
    Value c = value_cast(s2, tp_char);
    EXPECT_EQ(c.type, tp_char);
    EXPECT_EQ(c.i, 'a');
    // The buffer still holds "ab", but the length field is 0 and that alone makes the string
    // empty. The cast then yields code 0 and a warning.
    Value e = value_cast(Value{tp_str255, 0, ab}, tp_char);
    EXPECT_EQ(e.i, 0);
    std::string notes = pendingtexts();
    EXPECT_NE(notes.find("Char constant with more than one character [154]"), std::string::npos);
    EXPECT_NE(notes.find("Empty char constant [155]"), std::string::npos);

    // Reals are carried as text, so the cast has to produce a new string, which free_value
    // releases below.
    Value r = value_cast(Value{tp_integer, -3, nullptr}, tp_real);
    EXPECT_EQ(r.type, tp_real);
    EXPECT_STREQ(r.s, "-3.0");
    free_value(&r);

    Type *intptr = makepointertype(tp_integer);
    EXPECT_EQ(value_cast(Value{tp_anyptr, 0, nullptr}, intptr).type, intptr);
    // A null type in the result means that the cast cannot be done at translation time. Setting
    // castnull turns the null pointer cast that worked just above into such a refusal.
    castnull = 1;
    EXPECT_EQ(value_cast(Value{tp_anyptr, 0, nullptr}, intptr).type, nullptr);
    EXPECT_EQ(value_cast(Value{tp_boolean, 1, nullptr}, tp_real).type, nullptr);
    // The same type (after a subrange target is replaced by its host) is a copy.
    Value same = value_cast(Value{tp_integer, 4, nullptr}, tp_sshort);
    EXPECT_EQ(same.type, tp_integer);
    EXPECT_EQ(same.i, 4);
}

TEST(Values, CopyFreeAndCompareOwnedTexts) {
    StdContext ctx;
    Value s{tp_str255, 3, nullptr};
    s.s = static_cast<char *>(xmalloc(4));
    // Four bytes take in the embedded NUL, the b after it and the terminator, while the value's
    // length is 3.
    memcpy(s.s, "a\0b", 4);
    Value t = copyvalue(s);
    EXPECT_NE(t.s, s.s);
    EXPECT_TRUE(valuesame(s, t));
    // The change lies behind the embedded NUL. A comparison that stopped there would still see "a"
    // in both values, so this proves that the full length is compared.
    t.s[2] = 'c';
    EXPECT_FALSE(valuesame(s, t));
    free_value(&s);
    free_value(&t);
    // free_value clears the pointer as well as releasing the text, and the next call shows that it
    // accepts null.
    EXPECT_EQ(s.s, nullptr);
    free_value(nullptr);
    Value n{tp_integer, 3, nullptr};
    EXPECT_TRUE(valuesame(n, copyvalue(n)));
    // Equal numbers are not enough: values of different types differ.
    EXPECT_FALSE(valuesame(n, Value{tp_char, 3, nullptr}));
}

TEST(Values, RealTexts) {
    // realint asks whether the text stands for the integer n. Leading zeros and an all-zero
    // fraction do no harm, so "-0003.000" matches -3. An exponent counts: "1.0E0" matches 1 but
    // "1E2" does not. A number of two digits such as "12" is turned down even against 12.
    struct Case {
        const char *text;
        int n;
        int isint;
    } cases[] = {
        {"-0003.000", -3, 1}, {"3.5", 3, 0}, {"12", 12, 0}, {"3", 3, 1},   {"3.", 3, 1},
        {"-3", 3, 0},         {"3", -3, 0},  {"0.000", 0, 1}, {"-0.0", 0, 1}, {"0.5", 0, 0},
        {"1E2", 1, 0},        {"1.0E0", 1, 1}, {"10", 1, 0}, {"1.01", 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(realint(c.text, c.n), c.isint) << c.text << " " << c.n;
    // Sign and exponent are irrelevant once all digits of the mantissa are zero.
    EXPECT_TRUE(realzero("-0.00e5"));
    EXPECT_FALSE(realzero("0.001"));
}

TEST(Values, ConstantTests) {
    StdContext ctx;
    Meaning *k = addmeaning(findsymbol("K"), MK_CONST);
    k->type = tp_integer;
    k->val = Value{tp_integer, 7, nullptr};
    Expr *kx = makeexpr_var(k);
    Value v;
    // The result tells the kinds apart: 2 for a literal, 1 for a named constant, 0 for anything
    // else. For a named constant, the value is only filled in while foldconsts is on, which is why
    // checkconst fails here and succeeds after the switch.
    EXPECT_EQ(isliteralconst(kx, &v), 1);
    EXPECT_EQ(v.type, nullptr);   // FOLDCONSTANTS off
    EXPECT_FALSE(checkconst(kx, 7));
    foldconsts = 1;
    EXPECT_EQ(isliteralconst(kx, &v), 1);
    EXPECT_EQ(v.i, 7);
    EXPECT_TRUE(checkconst(kx, 7));

    // checkconst looks through a cast but not through a negation, so a EK_NEG node over 5 does not
    // count as -5. Nil counts as 0, a character as its code, and a real only when it is whole.
    struct Case {
        Expr *ex;
        long n;
        int is;
    } cases[] = {
        {makeexpr_long(0), 0, 1},
        {makeexpr_un(EK_CAST, tp_char, makeexpr_long(5)), 5, 1},
        {makeexpr_un(EK_NEG, tp_integer, makeexpr_long(5)), -5, 0},
        {makeexpr_nil(), 0, 1},
        {makeexpr_string(""), 0, 1},
        {makeexpr_string("x"), 0, 0},
        {makeexpr_real("-1.0"), -1, 1},
        {makeexpr_real("2.5"), 2, 0},
        {makeexpr_char('A'), 65, 1},
    };
    for (auto &c : cases) {
        EXPECT_EQ(checkconst(c.ex, c.n), c.is) << dump(c.ex);
        freeexpr(c.ex);
    }
    // The value pointer may be null when only the kind of constant matters.
    EXPECT_EQ(isliteralconst(kx, nullptr), 1);
    Expr *lit = makeexpr_long(3);
    EXPECT_EQ(isliteralconst(lit, &v), 2);
    EXPECT_EQ(isliteralconst(ex_input, &v), 0);
    freeexpr(lit);
    freeexpr(kx);
}

TEST(Values, ConstantExpressionsForInitializers) {
    StdContext ctx;
    Meaning *global = addmeaning(findsymbol("G"), MK_VAR);   // declared in the root module
    global->type = tp_integer;
    Meaning *routine = addmeaning(findsymbol("R"), MK_FUNCTION);
    // L is declared while the routine is the current context, which makes it local. Its address is
    // not constant, whereas that of the global G is. The context is popped before the cases are
    // built.
    pushctx(routine);
    Meaning *local = addmeaning(findsymbol("L"), MK_VAR);
    local->type = tp_integer;
    popctx();
    // The flag makes a call with constant arguments count as constant. getpid has no such flag set
    // here, so its case expects 0 although its argument is constant.
    findsymbol("strlen")->flags |= DETERMINISTIC;
    auto addr = [](Meaning *mp) { return makeexpr_un(EK_ADDR, tp_anyptr, makeexpr_var(mp)); };
    // Only the last operand of a comma expression decides: (G, 2) is accepted and (2, G) is not.
    auto comma = [](Expr *a, Expr *b) { return makeexpr_bin(EK_COMMA, tp_integer, a, b); };
    struct Case {
        Expr *ex;
        int is;
    } cases[] = {
        {makeexpr_long(1), 1},
        {makeexpr_un(EK_SIZEOF, tp_integer, makeexpr_type(tp_real)), 1},
        {makeexpr_var(mp_maxint), 1},
        {makeexpr_var(global), 0},
        {addr(global), 1},
        {addr(local), 0},
        {makeexpr_bin(EK_PLUS, tp_integer, makeexpr_var(mp_maxint), makeexpr_long(1)), 1},
        {makeexpr_bin(EK_PLUS, tp_integer, makeexpr_var(global), makeexpr_long(1)), 0},
        {makeexpr_bicall_1("strlen", tp_integer, makeexpr_string("ab")), 1},
        {makeexpr_bicall_1("getpid", tp_integer, makeexpr_long(0)), 0},
        {comma(makeexpr_var(global), makeexpr_long(2)), 1},
        {comma(makeexpr_long(2), makeexpr_var(global)), 0},
        {makeexpr_un(EK_HAT, tp_integer, makeexpr_nil()), 0},
    };
    for (auto &c : cases) {
        // The tree is dumped for the failure message, so it can be freed only after this check.
        EXPECT_EQ(isconstantexpr(c.ex), c.is) << dump(c.ex);
        freeexpr(c.ex);
    }
}

TEST(Values, OrdinalTypes) {
    StdContext ctx;
    Type *one = makestringtype(1);
    // A string type of length 1 is treated as char, but a longer one is returned unchanged.
    // Subranges give their host type, and a null type gives integer.
    EXPECT_EQ(ord_type(one), tp_char);
    Type *two = makestringtype(2);   // 0..3
    EXPECT_EQ(ord_type(two), two);
    EXPECT_EQ(ord_type(tp_sshort), tp_integer);
    EXPECT_EQ(ord_type(tp_boolean), tp_boolean);
    EXPECT_EQ(ord_type(nullptr), tp_integer);

    char c[] = "c";
    EXPECT_EQ(ord_value(Value{tp_str255, 1, c}), 'c');
    EXPECT_EQ(ord_value(Value{tp_char, 66, nullptr}), 66);
    // A real has no ordinal value and yields 0, whatever its text is.
    EXPECT_EQ(ord_value(Value{tp_real, 0, c}), 0);

    long lo, hi;
    EXPECT_TRUE(ord_range(tp_char, &lo, &hi));
    EXPECT_EQ(hi, 255);
    EXPECT_TRUE(ord_range(tp_str255, &lo, nullptr));   // a string ranges like a char
    EXPECT_EQ(lo, 0);
    Expr *elo, *ehi;
    ord_range_expr(tp_real, &elo, &ehi);
    EXPECT_EQ(dump(elo), "CONST:L[i=0]");
    EXPECT_EQ(dump(ehi), "CONST:L[i=1]");
    ord_range_expr(tp_sshort, &elo, nullptr);
    // The bound handed back is the type's own tree and not a copy, so a caller must not free or
    // alter it.
    EXPECT_EQ(elo, tp_sshort->smin);
    // The upper bound is a bare name with no known value. Asking for the lower bound alone
    // succeeds, but asking for both fails.
    Type *open = makesubrangetype(tp_integer, makeexpr_long(1), makeexpr_name("N", tp_integer));
    EXPECT_TRUE(ord_range(open, &lo, nullptr));
    EXPECT_FALSE(ord_range(open, &lo, &hi));
    std::string notes = pendingtexts();
    EXPECT_NE(notes.find("Expected a constant [127]"), std::string::npos);
    EXPECT_NE(notes.find("Expected an ordinal type [156]"), std::string::npos);
}

}  // namespace
}  // namespace xlt
