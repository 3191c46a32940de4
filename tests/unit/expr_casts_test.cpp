// Conversions: casts C needs and casts it does not, the assignment
// conversion of literals, characters and strings as ordinals, signedness,
// and the long/int width of integer expressions on a 16-bit-int target.

#include <gtest/gtest.h>

#include "expr_fixture.h"

namespace xlt {
namespace {

TEST(Casts, ConversionsBetweenCharsStringsAndOrdinals) {
    ExprContext ctx;
    checkcases({
        {"3 to real", [] { return makeexpr_cast(L(3), tp_real); }, "3.0"},
        {"integer var to real", [] { return makeexpr_cast(V("I"), tp_real); }, "(R)I"},
        {"same type", [] { return makeexpr_cast(V("I"), tp_integer); }, "I"},
        {"cast of an integer cast is retyped",
         [] { return makeexpr_cast(makeexpr_cast(V("I"), tp_int), tp_unsigned); }, "(UL)I"},
        {"'a' as char", [] { return makeexpr_charcast(STR("a")); }, "'a'"},
        {"'ab' stays", [] { return makeexpr_charcast(STR("ab")); }, "\"ab\""},
        {"char as string", [] { return makeexpr_stringcast(CH('q')); }, "\"q\""},
        {"ord('A')", [] { return makeexpr_ord(STR("A")); }, "65{'%lc'}"},
        {"ord(chr(7))", [] { return makeexpr_ord(CH(7)); }, "7"},
        {"ord(c)", [] { return makeexpr_ord(V("C")); }, "(I)[UC]C"},
        {"ord(e)", [] { return makeexpr_ord(V("E")); }, "(I)E"},
        {"ord(i)", [] { return makeexpr_ord(V("I")); }, "I"},
        {"string to char", [] { return gentle_cast(STR("z"), tp_char); }, "'z'"},
        {"string var to char", [] { return gentle_cast(V("S"), tp_char); }, "*S"},
        {"'ab' to array[1..5]", [] { return gentle_cast(STR("ab"), lookup("A5")->type); },
         "\"ab   \""},
        {"char to array[1..5]", [] { return gentle_cast(CH('x'), lookup("A5")->type); },
         "\"x    \""},
        {"integer to real", [] { return gentle_cast(L(2), tp_real); }, "2.0"},
        {"integer var to real stays", [] { return gentle_cast(V("I"), tp_real); }, "I"},
        {"eat casts", [] { return eatcasts(makeexpr_cast(makeexpr_cast(V("C"), tp_int), tp_real)); },
         "C"},
        {"force_unsigned(c)", [] { return force_unsigned(V("C")); }, "[UC]C"},
        {"force_unsigned(5)", [] { return force_unsigned(L(5)); }, "5"},
        {"force_unsigned(-1)", [] { return force_unsigned(L(-1)); }, "(UI)-1"},
        {"force_unsigned(u)", [] { return force_unsigned(V("U")); }, "U"},
        {"force_signed(u)", [] { return force_signed(V("U")); }, "(L)U"},
    });
    // The ordinal of a one-character string is an integer constant that remembers its spelling:
    // the type is tp_int, while args[0] holds the format that makes value_name print 'A' instead
    // of 65. That argument belongs to the constant, so it is read before freeexpr.
    Expr *e = makeexpr_ord(STR("A"));
    EXPECT_EQ(e->val.type, tp_int);
    EXPECT_STREQ(value_name(e->val, e->args[0]->val.s, 0), "'A'");
    freeexpr(e);
    // Five places cannot hold six characters. The text is expected back whole, not cut to "abcde",
    // and a message is left among the pending texts. Shorter text is filled with blanks instead,
    // as the 'ab' row shows with three of them.
    Expr *six = gentle_cast(STR("abcdef"), lookup("A5")->type);
    EXPECT_EQ(show(six), "\"abcdef\"");
    EXPECT_NE(pendingtexts().find("Too many characters for packed array of char [162]"),
              std::string::npos);
    freeexpr(six);
}

TEST(Casts, TrueTypeAndCharacterTests) {
    ExprContext ctx;
    // The cast gives the expression an integer type, but true_type and ischartype are expected to
    // look beneath it and still find the character.
    Expr *c = makeexpr_cast(V("C"), tp_int);
    EXPECT_EQ(true_type(c), tp_char);
    EXPECT_TRUE(ischartype(c));
    // Holding 0..100 in a char-sized type does not make N a character: true_type gives tp_abyte
    // and ischartype must still say no.
    Expr *n = V("N");
    EXPECT_EQ(true_type(n), tp_abyte) << "a subrange gives the type that holds it (0..100 fits a char)";
    EXPECT_FALSE(ischartype(n));
    Expr *o = makeexpr_ord(STR("A"));
    EXPECT_TRUE(ischartype(o)) << "an integer written as a character literal";
    freeexpr(c);
    freeexpr(n);
    freeexpr(o);
    // The call is built under the same name that is then copied into signextname, and that option
    // has to be set before un_sign_extend runs. The result replaces ext, so one freeexpr at the
    // end is enough.
    Expr *ext = makeexpr_bicall_1("P_signext", tp_integer, V("I"));
    copystr(signextname, OPTSTRSIZE, "P_signext");
    ext = un_sign_extend(ext);
    EXPECT_EQ(show(ext), "I");
    freeexpr(ext);
}

// A 16-bit int: Pascal integers are C longs, and the width of each
// operation follows its widest operand.
TEST(Casts, LongnessOnASixteenBitTarget) {
    // The lambda sets the target's int size for this context. The assertion stops the test if that
    // did not take hold, because the widths expected below rest on it: a 16-bit int ends at 32767,
    // so 40000 can only be a long.
    ExprContext ctx([] { sizeof_int = 16; });
    ASSERT_EQ(sizeof_int, 16);
    checkcases({
        {"si + 1 made long", [] { return makeexpr_longcast(makeexpr_plus(V("SI"), L(1)), 1); },
         "SI + 1L"},
        {"si + 1 made int", [] { return makeexpr_longcast(makeexpr_plus(V("SI"), L(1)), 0); },
         "SI + 1"},
        {"i made int", [] { return makeexpr_longcast(V("I"), 0); }, "(I)I"},
        {"si made long", [] { return makeexpr_longcast(V("SI"), 1); }, "(L)SI"},
        {"i + si made long", [] { return makeexpr_longcast(makeexpr_plus(V("I"), V("SI")), 1); },
         "I + SI"},
        {"(long)si unlonged", [] { return makeexpr_unlongcast(makeexpr_cast(V("SI"), tp_integer)); },
         "SI"},
        {"40000L stays long", [] { return makeexpr_unlongcast(L(40000)); }, "40000L"},
        {"5L becomes int", [] { return makeexpr_unlongcast(makeexpr_longcast(L(5), 1)); }, "5"},
        {"negating keeps a long literal long",
         [] { return makeexpr_neg(makeexpr_longcast(L(1), 1)); }, "-1L"},
        {"folding keeps it long",
         [] { return makeexpr_plus(makeexpr_longcast(L(3), 1), L(-2)); }, "1L"},
        {"force signed", [] { return force_signed(V("U")); }, "(L)U"},
        {"force unsigned int", [] { return force_unsigned(V("SI")); }, "(UI)SI"},
        {"force unsigned long", [] { return force_unsigned(V("I")); }, "(UL)I"},
        {"definite longness of a literal", [] { return makeexpr_forcelongness(L(3)); }, "3"},
        {"sizeof of no definite width",
         [] { return makeexpr_forcelongness(makeexpr_sizeof(V("I"), 0)); },
         "(L)sizeof(TYPENAME:L)"},
    });
    // Here 1 stands for long and -1 for int, while a character literal gives 0. These expressions
    // are built at once, not through lambdas, so the table must come after the context. Comparing
    // two longs still gives -1, as a C comparison yields an int whatever its operands are.
    struct Row { const char *what; Expr *e; int longness; };
    Row rows[] = {
        {"int var", V("SI"), -1},
        {"long var", V("I"), 1},
        {"small literal", L(5), -1},
        {"char literal", CH('a'), 0},
        {"long literal", L(40000), 1},
        {"int + literal", makeexpr_plus(V("SI"), L(1)), -1},
        {"int + long", makeexpr_plus(V("SI"), V("I")), 1},
        {"comparison", makeexpr_rel(EK_LT, V("I"), V("J")), -1},
        {"char", V("C"), -1},
    };
    // The text from show is only produced when the check fails, and the expression must still
    // exist then, so it is freed after the check.
    for (Row &r : rows) {
        EXPECT_EQ(exprlongness(r.e), r.longness) << r.what << ": " << show(r.e);
        freeexpr(r.e);
    }
}

TEST(Casts, EveryExpressionIsAnIntOnAThirtyTwoBitTarget) {
    ExprContext ctx([] { sizeof_int = 32; });
    Expr *i = V("I");
    EXPECT_EQ(exprlongness(i), -1);
    i = makeexpr_longcast(i, 0);
    EXPECT_EQ(show(i), "I");
    freeexpr(i);
    Expr *big = L(40000);
    EXPECT_EQ(big->kind, EK_CONST);
    freeexpr(big);
}

// The voidstar option is on for the whole test, so conversions to and from tp_anyptr are expected
// without a cast, while two different pointer types still need one.
TEST(Casts, GentleCastOfPointers) {
    ExprContext ctx([] { voidstar = 1; });
    Type *pi = makepointertype(tp_integer);
    Meaning *p = ctx.var("P", pi);
    Meaning *q = ctx.var("Q", tp_anyptr);
    Expr *e = gentle_cast(makeexpr_var(q), pi);
    EXPECT_EQ(show(e), "Q") << "void * converts without a cast";
    freeexpr(e);
    e = gentle_cast(makeexpr_var(p), makepointertype(tp_char));
    EXPECT_EQ(show(e), "(CP)P");
    // The earlier result goes straight back into gentle_cast and is replaced by what comes out, so
    // it is not freed in between. The (CP) added for the character pointer has to disappear again.
    e = gentle_cast(e, tp_anyptr);
    EXPECT_EQ(show(e), "P") << "the pointer cast is not needed for void *";
    freeexpr(e);
    // NIL keeps the type tp_anyptr instead of taking on pi.
    e = gentle_cast(makeexpr_nil(), pi);
    EXPECT_EQ(e->val.type, tp_anyptr) << "NIL needs no cast under void *";
    freeexpr(e);
}

}  // namespace
}  // namespace xlt
