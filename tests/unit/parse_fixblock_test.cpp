// Block optimisation, seen through the C the statement writer makes of the
// optimised list: dead statements, unreachable code, flattened IFs, tail
// returns, merged output calls, escapes inside TRY, split commas.

#include "parse/parse.h"
#include "pexpr_fixture.h"

namespace xlt {
namespace {

// Tests build a statement tree by hand from the small helpers below, run one optimising pass on
// it, and compare the C text that block() makes of the result. The passes change the tree in
// place, so each expectation needs a newly built list.
class FixblockTest : public WriterTest {
protected:
    // The base class is set up before the first var() call. Only c is given tp_boolean, so it
    // serves as the condition in the tests; the others take the type var() gives by default.
    void SetUp() override {
        WriterTest::SetUp();
        a = var("a"), b = var("b"), c = var("c", tp_boolean), d = var("d"), i = var("i");
    }
    // The list as C, its lines joined by single spaces.
    std::string block(Stmt *list) {
        // The list is consumed: it is freed once its text is out, so a caller must not touch it
        // afterwards. A test that wants to print only part of a tree has to detach that part
        // first.
        sectionsize = 0;
        // written() keeps growing over the calls of one test, so the length at the start marks
        // where the text of this list begins.
        size_t before = written().size();
        out_block(list, OB_NOBRACES, 0);
        // Text still waiting in the output buffer is pushed out with a newline; otherwise the last
        // line of the list could be absent from written().
        if (outbufpos)
            output("\n");
        free_stmt(list);
        std::string raw = written().substr(before), s;
        // The notes written into the C are kept apart.
        for (size_t at; (at = raw.find("/* xlt: ")) != std::string::npos;) {
            // The search for the closing mark starts at the note itself, and the added 2 takes in
            // both characters of that mark. Erasing the note lets the loop look for the next one
            // from the start of what is left.
            size_t end = raw.find("*/", at);
            notes += raw.substr(at, end + 2 - at);
            raw.erase(at, end + 2 - at);
        }
        // A run of blanks is only remembered here and is written ahead of the next visible
        // character. Leading blanks vanish because s is still empty, trailing ones because nothing
        // follows them: "if (c)\n  f();\n" becomes "if (c) f();".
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
    // An assignment is a call statement whose expression is an EK_ASSIGN node typed after its
    // target; there is no separate statement kind for it.
    Stmt *assign(Meaning *t, Expr *value) {
        return makestmt_call(makeexpr_bin(EK_ASSIGN, t->type, v(t), value));
    }
    Stmt *call(const char *name, Expr *arg = nullptr) {
        return makestmt_call(arg ? makeexpr_bicall_1(name, tp_void, arg)
                                 : makeexpr_bicall_0(name, tp_void));
    }
    // Starting from null, each statement is joined behind those before it, so the list runs in the
    // order written in the braces.
    static Stmt *seq(std::initializer_list<Stmt *> list) {
        Stmt *r = nullptr;
        for (Stmt *s : list)
            r = makestmt_seq(r, s);
        return r;
    }
    // Serves for SK_GOTO and SK_LABEL alike. Both hold the name in expr1, and the equal name is
    // what ties a jump to its label.
    static Stmt *label(StmtKind kind, const char *name) {
        Stmt *s = makestmt(kind);
        s->expr1 = makeexpr_name(name, tp_integer);
        return s;
    }
    // fixblock gets the address of the list because it may drop or replace the first statement;
    // the text is then made from whatever head it leaves. follows stands for what is executed
    // after the list. It is not part of the list, so it is not freed here.
    std::string fixed(Stmt *list, Stmt *follows = nullptr) {
        fixblock(&list, follows);
        return block(list);
    }
    Meaning *a, *b, *c, *d, *i;
    // Collects the notes of all block() calls in one test and is not cleared between them. A check
    // that it is empty therefore covers every list printed before it in that test.
    std::string notes;
};

TEST_F(FixblockTest, DeadStatementsAndUnreachableCode) {
    // Storing i into itself changes nothing, so only the second assignment is left.
    EXPECT_EQ(fixed(seq({assign(i, v(i)), assign(a, v(b))})), "a = b;");
    // A sum whose value nobody uses has no effect. As the only statement of its list it leaves an
    // empty statement behind.
    EXPECT_EQ(fixed(seq({makestmt_call(bin(EK_PLUS, v(a), num(1)))})), ";");
    // Code after the GOTO is dead only up to the next label: c = d goes, while d = a stays because
    // the jump to L9 arrives there.
    Stmt *list = seq({assign(a, v(b)), label(SK_GOTO, "L9"), assign(c, v(d)),
                      label(SK_LABEL, "L9"), assign(d, v(a))});
    EXPECT_EQ(fixed(list), "a = b; goto L9; L9: d = a;");
    EXPECT_NE(notes.find("Deleting unreachable code [255]"), std::string::npos);
    // At level 0 the unreachable assignment is kept and only reported, under note 256 in place of
    // 255.
    elimdeadcode = 0;
    EXPECT_EQ(fixed(seq({makestmt(SK_BREAK), assign(a, v(b))})), "break; a = b;");
    EXPECT_NE(notes.find("Code is unreachable [256]"), std::string::npos);
}

TEST_F(FixblockTest, ConditionalStatementsBecomeIfs) {
    // With both calls made for their effects, the conditional expression used as a statement turns
    // into an IF with one call in each branch.
    Expr *ce = cond(v(c), makeexpr_bicall_0("f", tp_void), makeexpr_bicall_0("g", tp_void));
    EXPECT_EQ(fixed(makestmt_call(ce)), "if (c) f(); else g();");
    // Here the conditional is the value being stored, so the target a is repeated in both
    // branches.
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
    // The IF is the last statement of the body and tests the same variable as the loop. When c is
    // false there, reaching the end of the body would end the loop at its next test, so a break
    // has the same effect.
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
    // Only the two fragments that matter are searched for, which leaves the layout of the switch
    // around them open.
    std::string text = fixed(loop2);
    EXPECT_EQ(text.find("break; s1"), std::string::npos) << text;
    EXPECT_NE(text.find("if (c) { s1(); s2(); s3(); }"), std::string::npos) << text;
    // With this style a loop on a constant true condition is spelled for (;;).
    infloopstyle = 1;
    Stmt *forever = makestmt(SK_WHILE);
    forever->expr1 = makeexpr_val(Value{tp_boolean, 1, nullptr});
    forever->sub1 = call("f");
    EXPECT_EQ(fixed(forever), "for (;;) f();");
}

TEST_F(FixblockTest, CasesIfsAndConstantConditions) {
    // A CASE without arms still has to evaluate its selector: f() may have effects, so it survives
    // as a plain call.
    Stmt *noarms = makestmt(SK_CASE);
    noarms->expr1 = makeexpr_bicall_0("f", tp_integer);
    EXPECT_EQ(fixed(noarms), "f();");
    // The statement under the CASE is no SK_CASELABEL, so it acts as the default and is always
    // reached. The selector is just the variable a, which can be dropped without losing an effect.
    Stmt *onlydefault = makestmt(SK_CASE);
    onlydefault->expr1 = v(a);
    onlydefault->sub1 = call("g");
    EXPECT_EQ(fixed(onlydefault), "g();");
    // A dead end in the then part moves the else part after the IF.
    Stmt *ifs = makestmt_if(v(c), makestmt(SK_RETURN), call("g"));
    EXPECT_EQ(fixed(seq({ifs, call("h")})), "if (c) return; g(); h();");
    // Level 2 is needed for the note checked below; the branch itself is dropped at the default
    // level too.
    elimdeadcode = 2;
    Stmt *never = makestmt_if(makeexpr_val(Value{tp_boolean, 0, nullptr}), call("f"), call("g"));
    EXPECT_EQ(fixed(never), "g();");
    EXPECT_NE(notes.find("Eliminated \"if false\" statement [326]"), std::string::npos) << notes;
}

// A constant condition keeps only the branch taken (the note only at
// ELIMDEADCODE 2), and a WHILE that is never entered goes, unless a GOTO
// may come into the part dropped at one of its labels.
TEST_F(FixblockTest, ConstantConditionsKeepTheBranchTaken) {
    // Builds a new constant on each call, since every tree is freed after printing and must own
    // its condition.
    auto truth = [](int t) { return makeexpr_val(Value{tp_boolean, t, nullptr}); };
    auto whileloop = [&](int t, Stmt *body) {
        Stmt *loop = makestmt(SK_WHILE);
        loop->expr1 = truth(t);
        loop->sub1 = body;
        return loop;
    };
    EXPECT_EQ(fixed(makestmt_if(truth(1), call("f"), call("g"))), "f();");
    EXPECT_EQ(fixed(makestmt_if(truth(0), call("f"), call("g"))), "g();");
    EXPECT_EQ(fixed(seq({whileloop(0, call("f")), call("h")})), "h();");
    // The three lists above lost a branch or a loop without a word, because this is still the
    // default level. The check has to come before the cases below, which could add notes of their
    // own.
    EXPECT_EQ(notes, "");
    // The label is the second statement of the part that would go.
    std::string kept = fixed(makestmt_if(truth(1), call("f"),
                                         seq({call("g"), label(SK_LABEL, "L9")})));
    EXPECT_NE(kept.find("L9:"), std::string::npos) << kept;
    // The condition is false, so the then part would go, but a GOTO could enter at L8 and the
    // label has to survive. Only the label is looked for, not the exact shape of the text kept
    // around it.
    kept = fixed(makestmt_if(truth(0), seq({call("f"), label(SK_LABEL, "L8")}), nullptr));
    EXPECT_NE(kept.find("L8:"), std::string::npos) << kept;
    kept = fixed(whileloop(0, seq({call("f"), label(SK_LABEL, "L7")})));
    EXPECT_NE(kept.find("L7:"), std::string::npos) << kept;
    // At level 0 even a branch without labels stays, so g() is still found under a condition that
    // is constantly true.
    elimdeadcode = 0;
    kept = fixed(makestmt_if(truth(1), call("f"), call("g")));
    EXPECT_NE(kept.find("g();"), std::string::npos) << kept;
}

// A long then part before the end of a procedure: if (!c) return; first.
TEST_F(FixblockTest, RoutineEndsAreFlattenedWithReturn) {
    // The RETURN is handed over as what follows the list and is never linked into it. That is why
    // it is freed separately, after fixblock has finished looking at it.
    Stmt *ret = makestmt(SK_RETURN);
    Stmt *ifs = makestmt_if(v(c), seq({call("s1"), call("s2"), call("s3")}), nullptr);
    fixblock(&ifs, ret);
    free_stmt(ret);
    EXPECT_EQ(block(ifs), "if (!c) return; s1(); s2(); s3();");
    Stmt *ret2 = makestmt(SK_RETURN);
    // A RETURN at the very end repeats what would happen anyway, as the statement that follows is
    // a RETURN too, so it is dropped.
    Stmt *tail = seq({call("s1"), makestmt(SK_RETURN)});
    fixblock(&tail, ret2);
    free_stmt(ret2);
    EXPECT_EQ(block(tail), "s1();");
}

TEST_F(FixblockTest, MixAssignmentsFoldsATemporaryIntoItsUse) {
    // t1 is marked as a temporary, and mixassignments is called directly, so the result shows this
    // pass alone. The store t1 = 5 disappears and its value takes the place of t1 in the sum,
    // where the constant ends up last: b + 5.
    Meaning *t = var("t1");
    t->istemporary = 1;
    t->refcount = 1;
    Stmt *list = seq({assign(t, num(5)), assign(a, bin(EK_PLUS, v(t), v(b)))});
    list = mixassignments(list, t);
    EXPECT_EQ(block(list), "a = b + 5;");
    // A plain variable cannot change in between: it is folded too.
    Stmt *dep = seq({assign(t, v(d)), assign(a, bin(EK_PLUS, v(t), v(b)))});
    dep = mixassignments(dep, t);
    EXPECT_EQ(block(dep), "a = d + b;");
}

// while not eof(f) do begin fgets(...); ... end reads the line in the test.
TEST_F(FixblockTest, WhileLoopsReadLinesInTheCondition) {
    Meaning *fp = var("fp", tp_text);
    Meaning *buf = var("buf", tp_str255);
    Stmt *loop = makestmt(SK_WHILE);
    // The end of file test and the fgets at the head of the body merge into one condition. fgets
    // returns NULL when there is nothing left to read, so it can end the loop itself, and only
    // use() remains as the body.
    loop->expr1 = un(EK_NOT, makeexpr_bicall_1("P_eof", tp_boolean, v(fp)), tp_boolean);
    loop->sub1 = seq({makestmt_call(makeexpr_bicall_3("fgets", tp_strptr, v(buf), num(256), v(fp))),
                      call("use")});
    EXPECT_EQ(fixed(loop), "while (fgets(buf, 256, fp) != NULL) use();");
}

// Each row asks whether q having the truth value b forces p to have the truth value a; the
// direction is from the second expression to the first. For p = c and q = c AND e, q true makes c
// true, so the answer is 1. For q = c OR e it is 0, as e alone may have made q true.
TEST_F(FixblockTest, ImpliesReadsThroughLogic) {
    // Every operand is a new node, because the loop below frees p and q of each row on its own; a
    // node shared by two rows would be freed twice.
    auto B = [](Meaning *m) { return makeexpr_var(m); };
    Meaning *e = var("e", tp_boolean);
    struct {
        Expr *p, *q;
        int a, b, expected;
    } cases[] = {
        {B(c), B(c), 1, 1, 1},
        {B(c), B(c), 0, 1, 0},
        {B(c), un(EK_NOT, B(c), tp_boolean), 0, 1, 1},
        {B(c), bin(EK_AND, B(c), B(e), tp_boolean), 1, 1, 1},
        {B(c), bin(EK_OR, B(c), B(e), tp_boolean), 1, 1, 0},
        {bin(EK_OR, B(c), B(e), tp_boolean), B(c), 1, 1, 1},
        {bin(EK_EQ, B(c), num(1), tp_boolean), B(c), 1, 1, 1},
        // i := 10 makes i < 10 false: the loop condition true means the
        // assignment has not happened.
        {makeexpr_bin(EK_ASSIGN, tp_integer, v(i), num(10)), bin(EK_LT, v(i), num(10), tp_boolean),
         0, 1, 1},
        {makeexpr_bin(EK_ASSIGN, tp_integer, v(i), num(5)), bin(EK_LT, v(i), num(10), tp_boolean),
         0, 1, 0},
    };
    for (auto &k : cases) {
        // With i := 5 the comparison i < 10 holds after the assignment as well, so it tells
        // nothing about whether the assignment has happened and the last row expects 0.
        EXPECT_EQ(implies(k.p, k.q, k.a, k.b), k.expected) << dump(k.p) << " / " << dump(k.q);
        freeexpr(k.p);
        freeexpr(k.q);
    }
}

TEST_F(FixblockTest, TailAssignmentsOfTheResultBecomeReturns) {
    Meaning *fn = addmeaning(findsymbol("fn"), MK_FUNCTION);
    fn->isfunction = 1;
    // fn becomes the current context before Result is created, and the popctx() at the end puts
    // the former context back for whatever runs later.
    pushctx(fn);
    Meaning *res = var("Result");
    // Both branches end in a store to the result, so every path can return its value directly and
    // checkreturns answers true.
    Stmt *body = makestmt_if(v(c), assign(res, num(1)), assign(res, num(2)));
    EXPECT_TRUE(checkreturns(&body, 1));
    EXPECT_EQ(block(body), "if (c) return 1; else return 2;");
    // When c is false this list falls through without a store, so not all paths return. Only the
    // answer is checked, and the list is freed without being printed.
    Stmt *notall = makestmt_if(v(c), assign(res, num(1)), nullptr);
    EXPECT_FALSE(checkreturns(&notall, 1));
    free_stmt(notall);
    // Stores that the returns would leave never read keep the tail
    // assignments too: the caller then returns the variable.
    auto ret = [&] {
        // Builds "return Result", which reads the variable, unlike a bare RETURN.
        Stmt *r = makestmt(SK_RETURN);
        r->expr1 = v(res);
        return r;
    };
    struct {
        Stmt *body;
        bool allreturn;
        const char *c;
    } cases[] = {
        {seq({assign(res, num(1)), call("use"), assign(res, num(2))}), false,
         "Result = 1; use(); Result = 2;"},
        {seq({assign(res, num(1)), call("use", v(res)), assign(res, num(2))}), true,
         "Result = 1; use(Result); return 2;"},
        // The return after a store is no read: it goes with the store.
        {seq({assign(res, num(1)), makestmt_if(v(c), seq({assign(res, num(2)), ret()}), nullptr),
              assign(res, num(3))}),
         false, "Result = 1; if (c) { Result = 2; return Result; } Result = 3;"},
        // Nor is a store's own use of the variable.
        {seq({assign(res, num(1)), assign(res, bin(EK_PLUS, v(res), num(2)))}), false,
         "Result = 1; Result += 2;"},
    };
    for (auto &k : cases) {
        // checkreturns rewrites the body through its address, so it has to run before block()
        // prints and frees the body. The comparison with 0 turns its answer into a bool for the
        // expected value.
        EXPECT_EQ(checkreturns(&k.body, 1) != 0, k.allreturn) << k.c;
        EXPECT_EQ(block(k.body), k.c);
    }
    popctx();
}

// Each row is a function body in which Result may or may not be read before it has been set. If
// some path allows that, zerounsetresult must give the variable the constant 0 as its definition;
// otherwise the definition must stay null.
TEST_F(FixblockTest, AResultThatMayBeReadUnsetStartsAsZero) {
    Meaning *fn = addmeaning(findsymbol("fn"), MK_FUNCTION);
    fn->isfunction = 1;
    pushctx(fn);
    Meaning *res = var("Result");
    res->refcount = 1;   // a variable of the C function
    auto ret = [&] {
        Stmt *r = makestmt(SK_RETURN);
        r->expr1 = v(res);
        return r;
    };
    auto jump = [&](StmtKind kind, const char *name) { return label(kind, name); };
    // CASE a OF 1: Result := 1; 2: Result := 2 [OTHERWISE tail] END
    auto casestmt = [&](Stmt *otherwise) {
        // The arms are chained through next, and the OTHERWISE part is the plain statement at the
        // end of that chain. With a null otherwise the chain ends after arm 2, and any other value
        // of a passes by both stores.
        Stmt *cs = makestmt(SK_CASE);
        cs->expr1 = v(a);
        Stmt *one = makestmt(SK_CASELABEL), *two = makestmt(SK_CASELABEL);
        one->expr1 = num(1);
        one->sub1 = assign(res, num(1));
        two->expr1 = num(2);
        two->sub1 = assign(res, num(2));
        one->next = two;
        two->next = otherwise;
        cs->sub1 = one;
        return cs;
    };
    // The loop may run zero times, so a store in its body does not count as made once the loop is
    // over.
    auto loop = [&](Stmt *body) {
        Stmt *w = makestmt(SK_WHILE);
        w->expr1 = v(c);
        w->sub1 = body;
        return w;
    };
    struct {
        const char *what;
        Stmt *body;
        bool zero;
    } cases[] = {
        {"case without otherwise", seq({casestmt(nullptr), ret()}), true},
        {"case with otherwise", seq({casestmt(assign(res, num(0))), ret()}), false},
        {"checked case", seq({casestmt(makestmt(SK_CASECHECK)), ret()}), false},
        {"if without else", seq({makestmt_if(v(c), assign(res, num(1)), nullptr), ret()}), true},
        {"if with else", seq({makestmt_if(v(c), assign(res, num(1)), assign(res, num(2))), ret()}),
         false},
        {"an escape on the other path",
         seq({makestmt_if(v(c), assign(res, num(1)), call("exit", num(1))), ret()}), false},
        {"loop", seq({loop(assign(res, num(1))), ret()}), true},
        {"exit before the store", seq({makestmt_if(v(c), ret(), nullptr), assign(res, num(1)), ret()}),
         true},
        {"read by the store's value", assign(res, bin(EK_PLUS, v(res), num(1))), true},
        {"every path returns", makestmt_if(v(c), makestmt(SK_RETURN), makestmt(SK_RETURN)), false},
        // A GOTO brings what is set where it jumps from.
        {"goto out of a loop with the result set",
         seq({assign(res, num(1)), loop(seq({assign(res, num(2)), jump(SK_GOTO, "L7")})),
              jump(SK_LABEL, "L7"), ret()}),
         false},
        {"goto past the store", seq({makestmt_if(v(c), jump(SK_GOTO, "L1"), nullptr),
                                     assign(res, num(1)), jump(SK_LABEL, "L1"), ret()}),
         true},
        // ... also when it jumps back, after the label has been passed.
        {"goto back before the store",
         seq({jump(SK_GOTO, "M"), jump(SK_LABEL, "L"), ret(), jump(SK_LABEL, "M"),
              makestmt_if(v(c), jump(SK_GOTO, "L"), nullptr), assign(res, num(1)),
              jump(SK_GOTO, "L")}),
         true},
    };
    // The last row shows why one pass from top to bottom is not enough: control goes to M first,
    // and if c holds it jumps back to L before Result = 1, so the RETURN there reads an unset
    // variable.
    for (auto &k : cases) {
        // All rows share res, so the definition left by the row before must be cleared or it would
        // count as a result of this one.
        res->defn = nullptr;
        zerounsetresult(k.body);
        EXPECT_EQ(res->defn != nullptr, k.zero) << k.what;
        // The guard keeps a row that wrongly got no definition from being read through a null
        // pointer; the check above has already reported it.
        if (res->defn) {
            EXPECT_TRUE(res->defn->kind == EK_CONST && res->defn->val.i == 0) << k.what;
        }
        freeexpr(res->defn);
        free_stmt(k.body);
    }
    // The last definition has been freed in the loop, so the pointer is cleared before the context
    // is left.
    res->defn = nullptr;
    popctx();
}

TEST_F(FixblockTest, OutputCallsToOneStreamMerge) {
    // The newline written by putchar moves into the format string of the printf before it, and one
    // call remains.
    Stmt *list = seq({makestmt_call(makeexpr_bicall_1("printf", tp_int, makeexpr_string("x"))),
                      makestmt_call(makeexpr_bicall_1("putchar", tp_int, makeexpr_char('\n')))});
    EXPECT_EQ(fixed(list), "printf(\"x\\n\");");
    // puts with an empty string adds just a newline. The doubled percent sign must stay doubled,
    // since the merged text is still a printf format.
    Stmt *two = seq({makestmt_call(makeexpr_bicall_1("printf", tp_int, makeexpr_string("a%%"))),
                     makestmt_call(makeexpr_bicall_1("puts", tp_int, makeexpr_string("")))});
    EXPECT_EQ(fixed(two), "printf(\"a%%\\n\");");
    // A call's arguments stay in one call when the newline joins it.
    Stmt *effect = seq({makestmt_call(makeexpr_bicall_2("printf", tp_int, makeexpr_string("%d"),
                                                        makeexpr_bicall_0("next", tp_int))),
                        makestmt_call(makeexpr_bicall_1("putchar", tp_int, makeexpr_char('\n')))});
    EXPECT_EQ(fixed(effect), "printf(\"%d\\n\", next());");
    // With the option off, the same two statements as in the first case stay separate.
    mixwritelns = 0;
    Stmt *kept = seq({makestmt_call(makeexpr_bicall_1("printf", tp_int, makeexpr_string("x"))),
                      makestmt_call(makeexpr_bicall_1("putchar", tp_int, makeexpr_char('\n')))});
    EXPECT_EQ(fixed(kept), "printf(\"x\"); putchar('\\n');");
}

TEST_F(FixblockTest, FileBufferWritesBecomeStreamCalls) {
    Type *filetype = maketype(TK_FILE);
    filetype->basetype = tp_integer;
    Meaning *f = var("f", makepointertype(filetype));
    Meaning *t = var("t", makepointertype(filetype));
    // Makes the pair a PUT consists of: one statement fills the file buffer, the next writes it
    // out. The rewrite needs both to name the same file.
    auto put = [&](Meaning *file, Expr *value) {
        Expr *buf = makeexpr_bicall_3("P_putfbuf", tp_void, v(file), makeexpr_type(tp_integer),
                                      value);
        Expr *go = makeexpr_bicall_2("P_put", tp_void, v(file), makeexpr_type(tp_integer));
        return seq({makestmt_call(buf), makestmt_call(go)});
    };
    // fwrite takes an address, and a plain variable has one, so &a is passed directly. Only the
    // first ten characters are compared, which leaves the spelling of the size open.
    std::string direct = fixed(put(f, v(a)));
    EXPECT_EQ(direct.substr(0, 10), "fwrite(&a,") << direct;
    // a + 1 has no address, so the value first goes into a temporary and fwrite gets the address
    // of that.
    std::string viatemp = fixed(put(f, bin(EK_PLUS, v(a), num(1))));
    EXPECT_NE(viatemp.find(" = a + 1; fwrite(&"), std::string::npos) << viatemp;
    // PUT on another file is no pair.
    Stmt *mixed = put(f, v(a));
    // The expression of the second statement is freed before its place is taken by a P_put on t,
    // as nothing else would release it.
    freeexpr(mixed->next->expr1);
    mixed->next->expr1 = makeexpr_bicall_2("P_put", tp_void, v(t), makeexpr_type(tp_integer));
    EXPECT_EQ(fixed(mixed).substr(0, 10), "P_putfbuf(");
    Expr *cbuf = makeexpr_bicall_2("P_charputfbuf", tp_void, v(f), makeexpr_char('z'));
    Expr *cput = makeexpr_bicall_1("P_charput", tp_void, v(f));
    EXPECT_EQ(fixed(seq({makestmt_call(cbuf), makestmt_call(cput)})), "putc('z', f);");
}

TEST_F(FixblockTest, EscapesInsideTryGoToItsRecoverPart) {
    Stmt *t = makestmt(SK_TRY);
    // This number names the TRY and reappears in the label its escapes jump to, Ltry1.
    t->expr1 = num(1);
    t->sub1 = seq({call("f"), call("P_escape", num(3))});
    t->sub2 = call("g");
    fixblock(&t, nullptr);
    // The lines below rely on the statement still being a TRY, so the test stops here if it is
    // not. expr2 was not set when the tree was built; the 1 found in it comes from fixblock.
    ASSERT_EQ(t->kind, SK_TRY);
    EXPECT_TRUE(t->expr2 && t->expr2->val.i == 1);
    Stmt *prot = t->sub1;
    // The protected part is cut off the TRY because block() frees what it prints; left attached,
    // it would be freed again together with t.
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
    // The BREAK leaves only TRY 2, as the loop itself lies inside TRY 1. The handler chain
    // therefore goes back to try2.prev.
    loop->sub1 = trystmt(2, seq({call("f"), makestmt(SK_BREAK)}));
    // L5 stands behind TRY 1, so both the jump and the RETURN leave TRY 3 and TRY 1 at once. One
    // store of try1.prev, the outermost handler left, takes both off the chain.
    Stmt *inner = trystmt(3, makestmt_if(v(c), label(SK_GOTO, "L5"), makestmt(SK_RETURN)));
    body->sub1 = seq({trystmt(1, seq({loop, inner, label(SK_LABEL, "L6")})),
                      label(SK_LABEL, "L5")});
    Stmt *list = body;
    fixblock(&list, nullptr);
    // The optimised list is detached from its wrapper, so that freeing the wrapper leaves it whole
    // for block().
    Stmt *out = body->sub1;
    body->sub1 = nullptr;
    free_stmt(body);
    std::string text = block(out);
    EXPECT_NE(text.find("f(); P_tryhead = try2.prev; break;"), std::string::npos) << text;
    EXPECT_NE(text.find("P_tryhead = try1.prev; goto L5;"), std::string::npos) << text;
    EXPECT_NE(text.find("P_tryhead = try1.prev; return;"), std::string::npos) << text;
}

TEST_F(FixblockTest, CommasSplitIntoStatementsInEvaluationOrder) {
    // A comma expression as the stored value: its first operand becomes a statement of its own
    // ahead of the assignment, which then stores only b.
    Expr *comma = bin(EK_COMMA, makeexpr_bicall_0("f", tp_int), v(b));
    Stmt *list = assign(a, comma);
    checkcommas(&list);
    EXPECT_EQ(block(list), "f(); a = b;");
    // With a comma in each argument, the split-off calls keep their order from left to right, f()
    // before g(), and h is left with the plain values.
    Expr *left = bin(EK_COMMA, makeexpr_bicall_0("f", tp_int), v(b));
    Expr *right = bin(EK_COMMA, makeexpr_bicall_0("g", tp_int), v(d));
    Stmt *two = makestmt_call(makeexpr_bicall_2("h", tp_int, left, right));
    checkcommas(&two);
    EXPECT_EQ(block(two), "f(); g(); h(b, d);");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// x := f^; get(f) is rewritten as one fread.  Compiled against the runtime
// library, the rewritten loop reads the same components as the buffered
// one, none skipped, also when f^ was looked at first.
TEST_F(FixblockTest, RewrittenFileBufferReadsAgreeWithTheRuntime) {
    Type *filetype = maketype(TK_FILE);
    filetype->basetype = tp_integer;
    Meaning *f = var("f", makepointertype(filetype));
    f->isbuffered = 1;
    Meaning *x = var("x");
    // The same two statements are built for both runs, and buildreads alone decides whether they
    // are merged into one fread.
    auto program = [&](int rewrite) {
        buildreads = rewrite;
        Expr *buf = makeexpr_bicall_2("P_getfbuf", tp_integer, v(f), makeexpr_type(tp_integer));
        Expr *get = makeexpr_bicall_2("P_get", tp_void, v(f), makeexpr_type(tp_integer));
        Stmt *list = seq({assign(x, buf), makestmt_call(get)});
        fixblock(&list, nullptr);
        return block(list);
    };
    std::string plain = program(0), direct = program(1);
    EXPECT_EQ(direct.substr(0, 6), "fread(") << direct;
    // The names f and x must match the variables created above, because the generated statements
    // are pasted in as they are. y looks at f^ first, so the component is already buffered when
    // the statements run. A read that passed over the buffer would leave x one component ahead of
    // y.
    auto source = [&](const std::string &stmts) {
        return "#include <xlt/xlt.h>\n"
               "int main(void) {\n"
               "    FILE *f = tmpfile();\n"
               "    long f_BSTATE = 0, f_BUF = 0, x = 0, y = 0, i;\n"
               "    for (i = 1; i <= 5; i++) fwrite(&i, sizeof i, 1, f);\n"
               "    rewind(f);\n"
               "    while (!P_eofbuf(f)) {\n"
               "        y = P_getfbuf(f, long);\n" +
               stmts +
               "\n        printf(\"%ld=%ld \", x, y);\n"
               "    }\n"
               "    printf(\"\\n\");\n"
               "    return 0;\n"
               "}\n";
    };
    std::string outputs[2] = {compileandrun(source(plain)), compileandrun(source(direct))};
    // The buffered version is held to the literal output first; only then does equality with it
    // prove anything about the rewritten one.
    EXPECT_EQ(outputs[0], "1=1 2=2 3=3 4=4 5=5 \n") << source(plain);
    EXPECT_EQ(outputs[1], outputs[0]) << source(direct);
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// Leaving a protected part by return, break or goto, compiled against the
// runtime library as a compiler without the cleanup attribute sees it:
// after each way out the handler chain is empty again.
TEST_F(FixblockTest, HandlersAreUnregisteredOnEveryWayOut) {
    Meaning *n = var("n"), *r = var("r"), *go = var("go");
    auto trystmt = [&](int num, Stmt *prot) {
        Stmt *t = makestmt(SK_TRY);
        t->expr1 = makeexpr_long(num);
        t->sub1 = prot;
        // The recover part sets r to -1. Since 5 is printed at the end, no way out went through
        // it.
        t->sub2 = assign(r, makeexpr_long(-1));
        return t;
    };
    // Without optimise the tree is printed as built, so the same source can be compiled with and
    // without the work of fixblock.
    auto body = [&](Stmt *list, bool optimise) {
        Stmt *wrapper = makestmt(SK_BODY);
        wrapper->sub1 = list;
        if (optimise)
            fixblock(&wrapper, nullptr);
        Stmt *inner = wrapper->sub1;
        wrapper->sub1 = nullptr;
        free_stmt(wrapper);
        return block(inner);
    };
    auto program = [&](bool optimise) {
        // leave_return is called with 1, so the condition holds and the RETURN leaves the
        // protected part after r has been set to 5.
        Stmt *ret = trystmt(1, makestmt_if(bin(EK_EQ, v(n), num(1), tp_boolean),
                                           seq({assign(r, num(5)), makestmt(SK_RETURN)}), nullptr));
        Stmt *loop = makestmt(SK_WHILE);
        loop->expr1 = v(go);
        loop->sub1 = trystmt(2, makestmt(SK_BREAK));
        Stmt *jump = seq({trystmt(3, label(SK_GOTO, "L9")), label(SK_LABEL, "L9")});
        // P_TRYCLEANUP is redefined as empty so that only the generated statements can unregister
        // a handler. show() reports the chain and then clears it, so one handler left behind does
        // not affect the next result.
        return "#include <xlt/xlt.h>\n"
               "#undef P_TRYCLEANUP\n#define P_TRYCLEANUP\n"
               "static int r, go = 1;\n"
               "static void leave_return(int n) { " + body(ret, optimise) + " }\n"
               "static void leave_break(void) { " + body(loop, optimise) + " }\n"
               "static void leave_goto(void) { " + body(jump, optimise) + " }\n"
               "static void show(void) { printf(\"%s \", P_tryhead ? \"dangling\" : \"clear\"); "
               "P_tryhead = NULL; }\n"
               "int main(void) { leave_return(1); show(); leave_break(); show(); leave_goto(); "
               "show(); printf(\"%d\\n\", r); return 0; }\n";
    };
    std::string unguarded = program(false), guarded = program(true);
    // The untouched version must leave the chain dangling each time. This shows that the program
    // can detect a missing store, and only then do the three clear results of the optimised
    // version mean something.
    EXPECT_EQ(compileandrun(unguarded), "dangling dangling dangling 5\n") << unguarded;
    EXPECT_EQ(compileandrun(guarded), "clear clear clear 5\n") << guarded;
}

}  // namespace
}  // namespace xlt
