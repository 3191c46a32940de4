// The C expression parser of macro bodies: binding and grouping of the
// operators, casts to C and Pascal types, literals, function macros with
// their arguments substituted, and the messages for malformed text.

#include "lex_fixture.h"
#include "pexpr_fixture.h"

namespace xlt {
namespace {

// Each test hands short C texts to pc_expr_str and checks the tree either through the C text that
// cc writes from it or by looking at its nodes. Macro tests go through defmacro instead and read
// the results from the globals funcmacros and varmacros, which is why emptymacros runs on both
// sides of every test. cc frees the tree it writes, while trees examined directly are freed by the
// test.
class CparseTest : public WriterTest {
protected:
    // The lexer starts before the writer context, and TearDown goes in reverse, so macros are
    // emptied while the context still exists.
    void SetUp() override {
        lextest::startlex("x");
        WriterTest::SetUp();
        lextest::emptymacros();
    }
    void TearDown() override {
        lextest::emptymacros();
        WriterTest::TearDown();
        lextest::finishlex();
    }
    // The C written for the parsed text.
    std::string parsed(const char *text) { return cc(pc_expr_str(text), 0); }
};

// The expected text is the writer's spelling, which can differ from the input: a || b && c gains
// parentheses around the && and 0x1F comes back as 0x1f. Parentheses that change the grouping must
// survive, as in a / (b / c).
TEST_F(CparseTest, OperatorsBindAndGroupAsInC) {
    struct {
        const char *text, *expected;
    } cases[] = {
        {"a + b * c", "a + b * c"},
        {"(a + b) * c", "(a + b) * c"},
        {"a = b = c", "a = b = c"},
        {"a / b / c", "a / b / c"},
        {"a / (b / c)", "a / (b / c)"},
        {"a - b - c", "a - b - c"},
        {"a ? b : c ? d : e", "a ? b : c ? d : e"},
        {"a || b && c", "a || (b && c)"},
        {"(a || b) && c", "(a || b) && c"},
        {"a << 2 | b", "a << 2 | b"},
        {"-a * ~b", "-a * ~b"},
        {"*p++", "*p++"},
        {"p->next->val", "p->next->val"},
        {"f(a, b + 1)[2].x", "f(a, b + 1)[2].x"},
        {"!x", "!x"},
        {"a == b != c", "(a == b) != c"},
        {"i++, j--", "i++, j--"},
        {"10L", "10L"},
        {"0x1F", "0x1f"},
        {"'A'", "'A'"},
        {"\"hi\\n\"", "\"hi\\n\""},
        {"1.5", "1.5"},
        {"(char *)p", "(char *)p"},
        {"(unsigned long)(x + 1)", "(unsigned long)(x + 1)"},
        {"sizeof(int)", "sizeof(int)"},
    };
    for (auto &k : cases)
        EXPECT_EQ(parsed(k.text), k.expected) << k.text;
}

TEST_F(CparseTest, TreesOfCastsDivisionsAndNames) {
    Expr *cast = pc_expr_str("(char *)p");
    // The ASSERT stops the test before args[0] is read from a node of another kind.
    ASSERT_EQ(cast->kind, EK_LITCAST);
    EXPECT_EQ(cast->args[0]->kind, EK_NAME);
    EXPECT_STREQ(cast->args[0]->val.s, "char *");
    freeexpr(cast);
    // T is declared as a type before the text is parsed, so the cast below holds the Type itself,
    // where char * is held as its spelling.
    Meaning *t = addmeaning(findsymbol("T"), MK_TYPE);
    t->type = tp_integer;
    Expr *pascal = pc_expr_str("(T)x");
    ASSERT_EQ(pascal->kind, EK_LITCAST);
    EXPECT_EQ(pascal->args[0]->kind, EK_TYPENAME);
    EXPECT_EQ(pascal->args[0]->val.type, tp_integer);
    freeexpr(pascal);
    Expr *div = pc_expr_str("x / y");
    EXPECT_EQ(div->kind, EK_DIV);
    freeexpr(div);
    Expr *m = pc_expr_str("malloc(10)");
    ASSERT_EQ(m->kind, EK_BICALL);
    EXPECT_EQ(m->val.type, tp_anyptr);
    freeexpr(m);
}

TEST_F(CparseTest, FunctionMacroArgumentsAreSubstitutedAndFolded) {
    lextest::captured([] { defmacro("add(a, b) = (a) + (b)", MAC_FUNC, "<macro>", 0); });
    ASSERT_TRUE(funcmacros);
    Expr *body = reinterpret_cast<Expr *>(funcmacros->value);
    ASSERT_TRUE(body);
    Expr *call = makeexpr_bicall_2("add", tp_integer, makeexpr_long(1), makeexpr_long(2));
    // The macro's own tree is used again below, so each substitution works on a copy. With a = 1
    // and b = 2 the sum folds to the constant 3.
    Expr *r = replacemacargs(copyexpr(body), call);
    EXPECT_EQ(r->kind, EK_CONST);
    EXPECT_EQ(r->val.i, 3);
    freeexpr(r);
    Expr *one = makeexpr_bicall_1("add", tp_integer, makeexpr_name("x", tp_integer));
    // With one argument for two parameters, b has no value: the placeholder <meef> is written in
    // its place and message 280 is issued.
    Expr *short_ = replacemacargs(copyexpr(body), one);
    EXPECT_EQ(cc(short_), "x + <meef>");
    EXPECT_NE(pendingtexts().find("FuncMacro specified more arguments than call [280]"),
              std::string::npos);
    freeexpr(call);
    freeexpr(one);
}

TEST_F(CparseTest, MalformedTextIsReported) {
    // x is already a complete expression, so the parser stops there and reports the leftover y.
    std::string out = lextest::captured([&] { freeexpr(pc_expr_str("x y")); });
    EXPECT_NE(out.find("Junk ('y') at end of C expression [306]"), std::string::npos)
        << out;
    out = lextest::captured([] { defmacro("total = a +", MAC_VAR, "<macro>", 0); });
    EXPECT_NE(out.find("Expected a C expression"), std::string::npos) << out;
    EXPECT_NE(out.find("Malformed C expression in VarMacro definition of TOTAL [233]"),
              std::string::npos)
        << out;
    out = lextest::captured([] { defmacro("g(a) = (char *", MAC_FUNC, "<macro>", 0); });
    EXPECT_NE(out.find("FuncMacro definition of G"), std::string::npos) << out;
    // Neither is defined: their names are translated as if there were no
    // macro, not as the part of the text that was read.
    EXPECT_FALSE(varmacros);
    EXPECT_FALSE(funcmacros);
    // Nesting deep enough to exhaust the stack is refused with a message.
    std::string deep = std::string(20000, '(') + "x" + std::string(20000, ')');
    // The refused parse must still return a tree that freeexpr accepts.
    out = lextest::captured([&] { freeexpr(pc_expr_str(deep.c_str())); });
    EXPECT_NE(out.find("nested less deeply"), std::string::npos) << out.substr(0, 200);
}

}  // namespace
}  // namespace xlt
