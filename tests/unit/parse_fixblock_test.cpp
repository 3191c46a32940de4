// Block optimisation, seen through the C the statement writer makes of the
// optimised list: dead statements, unreachable code, flattened IFs, tail
// returns, merged output calls, escapes inside TRY, split commas.

#include "parse/parse.h"
#include "pexpr_fixture.h"

namespace xlt {
namespace {

class FixblockTest : public WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        a = var("a"), b = var("b"), c = var("c", tp_boolean), d = var("d"), i = var("i");
    }
    // The list as C, its lines joined by single spaces.
    std::string block(Stmt *list) {
        sectionsize = 0;
        size_t before = written().size();
        out_block(list, OB_NOBRACES, 0);
        if (outbufpos)
            output("\n");
        free_stmt(list);
        std::string raw = written().substr(before), s;
        // The notes written into the C are kept apart.
        for (size_t at; (at = raw.find("/* xlt: ")) != std::string::npos;) {
            size_t end = raw.find("*/", at);
            notes += raw.substr(at, end + 2 - at);
            raw.erase(at, end + 2 - at);
        }
        bool space = false;
        for (char ch : raw) {
            if (ch == '\n' || ch == ' ' || ch == '\t') {
                space = !s.empty();
                continue;
            }
            if (space)
                s += ' ';
            space = false;
            s += ch;
        }
        return s;
    }
    Stmt *assign(Meaning *t, Expr *value) {
        return makestmt_call(makeexpr_bin(EK_ASSIGN, t->type, v(t), value));
    }
    Stmt *call(const char *name, Expr *arg = nullptr) {
        return makestmt_call(arg ? makeexpr_bicall_1(name, tp_void, arg)
                                 : makeexpr_bicall_0(name, tp_void));
    }
    static Stmt *seq(std::initializer_list<Stmt *> list) {
        Stmt *r = nullptr;
        for (Stmt *s : list)
            r = makestmt_seq(r, s);
        return r;
    }
    static Stmt *label(StmtKind kind, const char *name) {
        Stmt *s = makestmt(kind);
        s->expr1 = makeexpr_name(name, tp_integer);
        return s;
    }
    std::string fixed(Stmt *list, Stmt *follows = nullptr) {
        fixblock(&list, follows);
        return block(list);
    }
    Meaning *a, *b, *c, *d, *i;
    std::string notes;
};

TEST_F(FixblockTest, DeadStatementsAndUnreachableCode) {
    EXPECT_EQ(fixed(seq({assign(i, v(i)), assign(a, v(b))})), "a = b;");
    EXPECT_EQ(fixed(seq({makestmt_call(bin(EK_PLUS, v(a), num(1)))})), ";");
    Stmt *list = seq({assign(a, v(b)), label(SK_GOTO, "L9"), assign(c, v(d)),
                      label(SK_LABEL, "L9"), assign(d, v(a))});
    EXPECT_EQ(fixed(list), "a = b; goto L9; L9: d = a;");
    EXPECT_NE(notes.find("Deleting unreachable code [255]"), std::string::npos);
    elimdeadcode = 0;
    EXPECT_EQ(fixed(seq({makestmt(SK_BREAK), assign(a, v(b))})), "break; a = b;");
    EXPECT_NE(notes.find("Code is unreachable [256]"), std::string::npos);
}

TEST_F(FixblockTest, ConditionalStatementsBecomeIfs) {
    Expr *ce = cond(v(c), makeexpr_bicall_0("f", tp_void), makeexpr_bicall_0("g", tp_void));
    EXPECT_EQ(fixed(makestmt_call(ce)), "if (c) f(); else g();");
    Stmt *sel = assign(a, cond(v(c), v(b), v(d)));
    EXPECT_EQ(fixed(sel), "if (c) a = b; else a = d;");
    // An IF with only an else part is turned round.
    Stmt *onlyelse = makestmt_if(v(c), nullptr, assign(a, v(b)));
    EXPECT_EQ(fixed(onlyelse), "if (!c) a = b;");
}

TEST_F(FixblockTest, LoopEndsAreFlattenedWithBreak) {
    // while c: if c then s1; s2; s3  ->  if (!c) break; s1; s2; s3
    Stmt *loop = makestmt(SK_WHILE);
    loop->expr1 = v(c);
    loop->sub1 = makestmt_if(v(c), seq({call("s1"), call("s2"), call("s3")}), nullptr);
    EXPECT_EQ(fixed(loop), "while (c) { if (!c) break; s1(); s2(); s3(); }");
    // The same IF inside a CASE arm of the loop body gets no break: a C
    // break there would leave only the switch.
    Stmt *loop2 = makestmt(SK_WHILE);
    loop2->expr1 = v(c);
    Stmt *cs = makestmt(SK_CASE);
    cs->expr1 = v(a);
    Stmt *arm = makestmt(SK_CASELABEL);
    arm->expr1 = num(1);
    arm->sub1 = makestmt_if(v(c), seq({call("s1"), call("s2"), call("s3")}), nullptr);
    cs->sub1 = arm;
    loop2->sub1 = cs;
    std::string text = fixed(loop2);
    EXPECT_EQ(text.find("break; s1"), std::string::npos) << text;
    EXPECT_NE(text.find("if (c) { s1(); s2(); s3(); }"), std::string::npos) << text;
    infloopstyle = 1;
    Stmt *forever = makestmt(SK_WHILE);
    forever->expr1 = makeexpr_val(Value{tp_boolean, 1, nullptr});
    forever->sub1 = call("f");
    EXPECT_EQ(fixed(forever), "for (;;) f();");
}

TEST_F(FixblockTest, TailAssignmentsOfTheResultBecomeReturns) {
    Meaning *fn = addmeaning(findsymbol("fn"), MK_FUNCTION);
    fn->isfunction = 1;
    pushctx(fn);
    Meaning *res = var("Result");
    Stmt *body = makestmt_if(v(c), assign(res, num(1)), assign(res, num(2)));
    EXPECT_TRUE(checkreturns(&body, 1));
    EXPECT_EQ(block(body), "if (c) return 1; else return 2;");
    Stmt *notall = makestmt_if(v(c), assign(res, num(1)), nullptr);
    EXPECT_FALSE(checkreturns(&notall, 1));
    free_stmt(notall);
    popctx();
}

TEST_F(FixblockTest, OutputCallsToOneStreamMerge) {
    Stmt *list = seq({makestmt_call(makeexpr_bicall_1("printf", tp_int, makeexpr_string("x"))),
                      makestmt_call(makeexpr_bicall_1("putchar", tp_int, makeexpr_char('\n')))});
    EXPECT_EQ(fixed(list), "printf(\"x\\n\");");
    Stmt *two = seq({makestmt_call(makeexpr_bicall_1("printf", tp_int, makeexpr_string("a%%"))),
                     makestmt_call(makeexpr_bicall_1("puts", tp_int, makeexpr_string("")))});
    EXPECT_EQ(fixed(two), "printf(\"a%%\\n\");");
    mixwritelns = 0;
    Stmt *kept = seq({makestmt_call(makeexpr_bicall_1("printf", tp_int, makeexpr_string("x"))),
                      makestmt_call(makeexpr_bicall_1("putchar", tp_int, makeexpr_char('\n')))});
    EXPECT_EQ(fixed(kept), "printf(\"x\"); putchar('\\n');");
}

TEST_F(FixblockTest, EscapesInsideTryGoToItsRecoverPart) {
    Stmt *t = makestmt(SK_TRY);
    t->expr1 = num(1);
    t->sub1 = seq({call("f"), call("P_escape", num(3))});
    t->sub2 = call("g");
    fixblock(&t, nullptr);
    ASSERT_EQ(t->kind, SK_TRY);
    EXPECT_TRUE(t->expr2 && t->expr2->val.i == 1);
    Stmt *prot = t->sub1;
    t->sub1 = nullptr;
    EXPECT_EQ(block(prot), "f(); P_escapecode = 3; goto Ltry1;");
    free_stmt(t);
}

// Every way out of a protected part but its end and an escape first takes
// the handler off the chain.
TEST_F(FixblockTest, LeavingAProtectedPartUnregistersItsHandler) {
    auto trystmt = [&](int n, Stmt *prot) {
        Stmt *t = makestmt(SK_TRY);
        t->expr1 = num(n);
        t->sub1 = prot;
        t->sub2 = call("g");
        return t;
    };
    Stmt *body = makestmt(SK_BODY);
    Stmt *loop = makestmt(SK_WHILE);
    loop->expr1 = v(c);
    loop->sub1 = trystmt(2, seq({call("f"), makestmt(SK_BREAK)}));
    Stmt *inner = trystmt(3, makestmt_if(v(c), label(SK_GOTO, "L5"), makestmt(SK_RETURN)));
    body->sub1 = seq({trystmt(1, seq({loop, inner, label(SK_LABEL, "L6")})),
                      label(SK_LABEL, "L5")});
    Stmt *list = body;
    fixblock(&list, nullptr);
    Stmt *out = body->sub1;
    body->sub1 = nullptr;
    free_stmt(body);
    std::string text = block(out);
    EXPECT_NE(text.find("f(); P_tryhead = try2.prev; break;"), std::string::npos) << text;
    EXPECT_NE(text.find("P_tryhead = try1.prev; goto L5;"), std::string::npos) << text;
    EXPECT_NE(text.find("P_tryhead = try1.prev; return;"), std::string::npos) << text;
}

TEST_F(FixblockTest, CommasSplitIntoStatementsInEvaluationOrder) {
    Expr *comma = bin(EK_COMMA, makeexpr_bicall_0("f", tp_int), v(b));
    Stmt *list = assign(a, comma);
    checkcommas(&list);
    EXPECT_EQ(block(list), "f(); a = b;");
    Expr *left = bin(EK_COMMA, makeexpr_bicall_0("f", tp_int), v(b));
    Expr *right = bin(EK_COMMA, makeexpr_bicall_0("g", tp_int), v(d));
    Stmt *two = makestmt_call(makeexpr_bicall_2("h", tp_int, left, right));
    checkcommas(&two);
    EXPECT_EQ(block(two), "f(); g(); h(b, d);");
}

}  // namespace
}  // namespace xlt
