// The statement parser: every statement form into its nodes, the FOR,
// CASE and WITH mappings, loop exits, and recovery from bad input.

#include "funcs_fixture.h"
#include "stmt_fixture.h"

namespace xlt {
namespace {

using stmttest::StmtTest;
using PStmt = StmtTest;

const char *const I_PLUS_1 = "ASSIGN:L(VAR:L[\"I\"], PLUS:L(VAR:L[\"I\"], CONST:L[i=1]))";

void turbo() {
    copystr(language, OPTSTRSIZE, "TURBO");
}

// The tree of `src` and the messages its parse gave.
struct Parsed {
    std::string tree, msgs;
};

struct Case {
    const char *pascal;
    const char *tree;
    const char *msg;   // a message the parse must give, or null
};

void check(PStmt &t, const Case &c, const lextest::Setter &set = nullptr) {
    std::string tree;
    std::string msgs = lextest::captured([&] { tree = t.tree(c.pascal, set); });
    EXPECT_EQ(tree, c.tree) << c.pascal;
    if (c.msg) {
        EXPECT_NE(msgs.find(c.msg), std::string::npos) << c.pascal << "\n" << msgs;
    }
}

TEST_F(PStmt, ForLoops) {
    const Case cases[] = {
        // A constant limit is used as it is.
        {"begin for I := 1 to 10 do X := I end",
         "FOR ASSIGN:L(VAR:L[\"I\"], CONST:L[i=1]) LE:B(VAR:L[\"I\"], CONST:L[i=10]) ASSIGN:L("
         "VAR:L[\"I\"], PLUS:L(VAR:L[\"I\"], CONST:L[i=1]))\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], "
         "VAR:L[\"I\"])\n",
         nullptr},
        // A limit the body changes is taken once; n-1 is held as n, tested with <.
        {"begin for I := 0 to N - 1 do N := I end",
         "FOR COMMA:L(ASSIGN:L(VAR:L[\"FORLIM\"], VAR:L[\"N\"]), ASSIGN:L(VAR:L[\"I\"], "
         "CONST:L[i=0])) LT:B(VAR:L[\"I\"], VAR:L[\"FORLIM\"]) ASSIGN:L(VAR:L[\"I\"], PLUS:L("
         "VAR:L[\"I\"], CONST:L[i=1]))\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"N\"], VAR:L[\"I\"])\n",
         nullptr},
        // With a FIXED comment the limit is used directly.
        {"begin for I := 0 to N - 1 {FIXED} do N := I end",
         "FOR ASSIGN:L(VAR:L[\"I\"], CONST:L[i=0]) LT:B(VAR:L[\"I\"], VAR:L[\"N\"]) ASSIGN:L("
         "VAR:L[\"I\"], PLUS:L(VAR:L[\"I\"], CONST:L[i=1]))\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"N\"], "
         "VAR:L[\"I\"])\n",
         nullptr},
        // A byte counted to 255 runs on a wider temporary.
        {"begin for U := 0 to 255 do X := U end",
         "FOR ASSIGN:SS(VAR:SS[\"TEMP\"], CONST:L[i=0]) LE:B(VAR:SS[\"TEMP\"], CONST:L[i=255]) "
         "ASSIGN:SS(VAR:SS[\"TEMP\"], PLUS:L(VAR:SS[\"TEMP\"], CONST:L[i=1]))\n body:\n  ASSIGN "
         "ASSIGN:UB(VAR:UB[\"U\"], VAR:SS[\"TEMP\"])\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], VAR:UB[\"U\"])\n",
         nullptr},
        {"begin for I := 10 downto 1 by 2 do X := I end",
         "FOR ASSIGN:L(VAR:L[\"I\"], CONST:L[i=10]) LE:B(VAR:L[\"I\"], CONST:L[i=1]) ASSIGN:L("
         "VAR:L[\"I\"], PLUS:L(VAR:L[\"I\"], CONST:L[i=2]))\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], "
         "VAR:L[\"I\"])\n",
         nullptr},
        {"begin for I := 1 to 10 by N do X := I end",
         "FOR ASSIGN:L(VAR:L[\"I\"], CONST:L[i=1]) LE:B(VAR:L[\"I\"], CONST:L[i=10]) ASSIGN:L("
         "VAR:L[\"I\"], PLUS:L(VAR:L[\"I\"], VAR:L[\"N\"]))\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], "
         "VAR:L[\"I\"])\n",
         "Assuming FOR loop step is positive [252]"},
    };
    for (const Case &c : cases)
        check(*this, c, [] { copystr(fixedcomment, OPTSTRSIZE, "FIXED"); });
}

// A named constant at the end of the type widens the loop as a literal does.
TEST_F(PStmt, ForLoopToANamedLimit) {
    start("begin for U := 0 to TOP do X := U end");
    Meaning *top = addmeaning(findsymbol("TOP"), MK_CONST);
    top->type = tp_integer;
    top->val = Value{tp_integer, 255, nullptr};
    Stmt *sp = p_stmt(nullptr, SF_SEQ);
    std::string t = stmttest::dumptree(sp);
    free_stmt(sp);
    EXPECT_NE(t.find("LE:B(VAR:SS[\"TEMP\"]"), std::string::npos) << t;
    EXPECT_NE(t.find(" body:\n  ASSIGN ASSIGN:UB(VAR:UB[\"U\"], VAR:SS[\"TEMP\"])\n"), std::string::npos) << t;
}

TEST_F(PStmt, ForLoopToMaxintCountsUnsigned) {
    std::string t = tree("begin for I := 1 to maxint do X := I end");
    EXPECT_EQ(t.substr(0, 4), "FOR ") << t;
    EXPECT_NE(t.find("LE:B(VAR:UL[\"TEMP\"]"), std::string::npos) << t;
    EXPECT_NE(t.find(" body:\n  ASSIGN ASSIGN:L(VAR:L[\"I\"], VAR:UL[\"TEMP\"])\n"),
              std::string::npos) << t;
}

TEST_F(PStmt, CaseStatements) {
    const Case cases[] = {
        // A short range becomes one label per value, sharing the arm's serial.
        {"begin case X of 1..3: Y := 1 end end",
         "CASE VAR:L[\"X\"]\n arms:\n  CASELABEL CONST:L[i=1]\n   next:\n    CASELABEL CONST:L[i=2]\n"
         "     next:\n      CASELABEL CONST:L[i=3]\n       next:\n        ASSIGN ASSIGN:L(VAR:L[\"Y\"], "
         "CONST:L[i=1])\n  CASECHECK\n",
         nullptr},
        // A wide range becomes an if in the default part; a selector with
        // side effects is saved in a temporary first.
        {"begin case F(X) of 1: Y := 1; 5..20: Y := 2 otherwise Y := 3 end end",
         "ASSIGN ASSIGN:L(VAR:L[\"TEMP\"], BICALL:L[s=\"F\"](VAR:L[\"X\"]))\nCASE VAR:L[\"TEMP\"]\n"
         " arms:\n  CASELABEL CONST:L[i=1]\n   next:\n    ASSIGN ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=1])\n"
         "  IF AND:B(GE:B(VAR:L[\"TEMP\"], CONST:L[i=5]), LE:B(VAR:L[\"TEMP\"], CONST:L[i=20]))\n"
         "   then:\n    ASSIGN ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=2])\n   else:\n    ASSIGN ASSIGN:L("
         "VAR:L[\"Y\"], CONST:L[i=3])\n",
         nullptr},
        {"begin case X of 1: ; end end",
         "CASE VAR:L[\"X\"]\n arms:\n  CASELABEL CONST:L[i=1]\n  CASECHECK\n", nullptr},
        // Repeated labels are reported and left out; an arm of nothing but
        // repeats is dropped.
        {"begin case X of 1, 1: Y := 1; 1: Y := 2; 2: end end",
         "CASE VAR:L[\"X\"]\n arms:\n  CASELABEL CONST:L[i=1]\n   next:\n    ASSIGN ASSIGN:L("
         "VAR:L[\"Y\"], CONST:L[i=1])\n  CASELABEL CONST:L[i=2]\n  CASECHECK\n",
         "Duplicate CASE label 1 [330]"},
        {"begin case X of 'a': Y := 1 end end",
         "CASE VAR:L[\"X\"]\n arms:\n  CASELABEL CONST:C[i=97]\n   next:\n    ASSIGN ASSIGN:L("
         "VAR:L[\"Y\"], CONST:L[i=1])\n  CASECHECK\n",
         "Type mismatch [223]"},
    };
    for (const Case &c : cases)
        check(*this, c, [] { casecheck = 1; });
    // Without CASECHECK an unmatched value simply does nothing.
    check(*this, {"begin case X of 1: ; end end", "CASE VAR:L[\"X\"]\n arms:\n  CASELABEL CONST:L[i=1]\n",
                  nullptr});
}

TEST_F(PStmt, ElseIfFollowsTheSourceLines) {
    const Case cases[] = {
        {"begin if A then X := 1 else if B then Y := 1 end",
         "IF VAR:B[\"A\"]\n then:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n else:\n  IF "
         "VAR:B[\"B\"] CONST:L[i=1]\n   then:\n    ASSIGN ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=1])\n",
         nullptr},
        {"begin if A then X := 1 else\nif B then Y := 1 end",
         "IF VAR:B[\"A\"]\n then:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n else:\n  IF "
         "VAR:B[\"B\"] CONST:L[i=0]\n   then:\n    ASSIGN ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=1])\n",
         nullptr},
    };
    for (const Case &c : cases)
        check(*this, c);
}

TEST_F(PStmt, LabelsGotosAndSmallForms) {
    const Case cases[] = {
        {"begin 10: LAB: X := 1; ; end",
         "LABEL NAME:L[s=\"L10\"]\nLABEL NAME:L[s=\"LLAB\"]\nASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n",
         nullptr},
        {"begin ; ; end", "", nullptr},
        {"begin goto 10 end", "GOTO NAME:L[s=\"L10\"]\n", nullptr},
        // A label of an enclosing routine is reached by longjmp.
        {"begin goto OUTER end",
         "ASSIGN BICALL:V[s=\"longjmp\"](VAR:JB[\"JB_OUTER\"], CONST:L[i=1])\n", nullptr},
        {"begin X := zero end",
         "ASSIGN BICALL:V[s=\"memset\"](ADDR:^L(VAR:L[\"X\"]), CONST:L[i=0], SIZEOF:L(TYPENAME:L))\n",
         nullptr},
        {"begin try X := 1; Y := 2 recover Y := 3 end",
         "TRY CONST:L[i=1]\n try:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n  ASSIGN "
         "ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=2])\n recover:\n  ASSIGN ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=3])\n",
         nullptr},
    };
    for (const Case &c : cases)
        check(*this, c);
}

// Bad input gives its message and parsing goes on with the next statement.
TEST_F(PStmt, RecoversFromBadInput) {
    const Case cases[] = {
        {"begin goto NOWHERE; X := 1 end", "ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n",
         "Expected a label [263]"},
        {"begin while A X := 1; Y := 2 end",
         "WHILE VAR:B[\"A\"]\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\nASSIGN ASSIGN:L("
         "VAR:L[\"Y\"], CONST:L[i=2])\n",
         "Expected DO, found 'X' [227]"},
        // Without UNTIL the body runs once.
        {"begin repeat X := 1; Y := 2 end",
         "REPEAT CONST:B[i=0]\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n  ASSIGN "
         "ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=2])\n",
         "Expected UNTIL, found END [227]"},
        {"begin for I = 1 to 2 do X := 1; Y := 2 end", "ASSIGN ASSIGN:L(VAR:L[\"Y\"], CONST:L[i=2])\n",
         "Expected a ':='"},
        {"begin begin X := 1 . ", "ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n", "Expected END"},
    };
    for (const Case &c : cases)
        check(*this, c);
}

TEST_F(PStmt, DeepNestingTranslates) {
    std::string ifs, begins;
    for (int i = 0; i < 1000; i++) {
        ifs += "if A then ";
        begins += "begin ";
    }
    std::string t = tree("begin " + ifs + "X := 1 end");
    EXPECT_EQ(t.substr(0, 14), "IF VAR:B[\"A\"]\n") << t.substr(0, 40);
    std::string ends;
    for (int i = 0; i < 1000; i++)
        ends += " end";
    EXPECT_EQ(tree("begin " + begins + "X := 1" + ends + " end"),
              "ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

using stmttest::StmtTest;
using LoopExits = StmtTest;

// Turbo Break and Continue are the loop's own exits; a Break inside a CASE
// arm must leave the loop, not just the switch.
TEST_F(LoopExits, BreakAndContinue) {
    const struct {
        const char *pascal;
        const char *c;
    } cases[] = {
        {"begin while A do begin if B then break; X := 1 end end",
         "while (A) {\n  if (B)\n    break;\n  X = 1;\n}\n"},
        {"begin repeat if B then continue until A end", "do {\n  if (B)\n    continue;\n} while (!A);\n"},
        {"begin while A do case X of 1: break; 2: continue end end",
         "while (A) {\n  switch (X) {\n\n  case 1:\n    goto L_exit1;\n    break;\n\n  case 2:\n"
         "    continue;\n    break;\n  }\n}\nL_exit1: ;\n"},
        // An inner loop keeps its own breaks; only the outer one's leave by goto.
        {"begin for I := 1 to 3 do case X of 1: while A do break; 2: break end; Y := 1 end",
         nullptr},
    };
    for (const auto &c : cases) {
        std::string out = translate(c.pascal, turbo);
        if (c.c) {
            EXPECT_EQ(out, c.c) << c.pascal;
        }
    }
    std::string nested = translate(cases[3].pascal, turbo);
    EXPECT_NE(nested.find("while (A)\n      break;\n    break;"), std::string::npos) << nested;
    EXPECT_NE(nested.find("case 2:\n    goto L_exit1;"), std::string::npos) << nested;
    EXPECT_NE(nested.find("}\nL_exit1:\nY = 1;\n"), std::string::npos) << nested;
}

TEST_F(LoopExits, OutsideALoopIsAnError) {
    std::string out;
    std::string msgs = lextest::captured([&] { out = translate("begin break; X := 1 end", turbo); });
    EXPECT_EQ(out, "/* xlt: test.pas, line 1: Warning: Break is not inside a loop [331] */\nX = 1;\n");
    EXPECT_NE(msgs.find("Break is not inside a loop [331]"), std::string::npos) << msgs;
    // A routine body starts outside every loop, whatever encloses its parse.
    msgs = lextest::captured([&] { out = translate("begin while A do continue end", turbo); });
    EXPECT_EQ(out, "while (A)\n  continue;\n");
}

TEST_F(LoopExits, TurboInlineCompilesAsC) {
    std::string out;
    std::string msgs =
        lextest::captured([&] { out = translate("begin inline($90/$C3); X := 1 end", turbo); });
    EXPECT_EQ(out.substr(0, 57), "__asm__(\"# inline $90\");\n__asm__(\"# inline $C3\");\nX = 1;\n");
    EXPECT_NE(msgs.find("Inline assembly language encountered [254]"), std::string::npos) << msgs;
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

struct WithTest : stmttest::StmtTest {
    // A record type with integer fields F and G, variables R and R2 of it
    // and a pointer P to it, local to a routine.
    void records() {
        Type *rec = maketype(TK_RECORD);
        Meaning **last = &rec->members;
        for (const char *name : {"F", "G"})
            addfield(findsymbol(name), &last, rec, nullptr)->type = tp_integer;
        addmeaning(findsymbol("R"), MK_VAR)->type = rec;
        addmeaning(findsymbol("R2"), MK_VAR)->type = rec;
        Meaning *p = addmeaning(findsymbol("P"), MK_VAR);
        p->type = makepointertype(rec);
        p->ctx = addmeaning(findsymbol("ROUTINE"), MK_FUNCTION);
    }
    std::string withtree(const char *src) {
        start(src);
        records();
        Stmt *sp = p_stmt(nullptr, SF_SEQ);
        std::string s = stmttest::dumptree(sp);
        free_stmt(sp);
        return s;
    }
};

TEST_F(WithTest, RecordsPointersAndNesting) {
    // A plain record is used as it is.
    EXPECT_EQ(withtree("begin with R do F := 1 end"),
              "ASSIGN ASSIGN:L(DOT:L[\"F\"](VAR:Record{F,G}[\"R\"]), CONST:L[i=1])\n");
    // Through a pointer the body does not change, the pointer itself serves.
    std::string t = withtree("begin with P^ do F := G end");
    EXPECT_EQ(t.find("WITH"), std::string::npos) << t;
    EXPECT_NE(t.find("DOT:L[\"F\"](HAT:Record{F,G}(VAR:^Record{F,G}[\"P\"]))"), std::string::npos) << t;
    // A body that moves the pointer works on a saved address.
    t = withtree("begin with P^ do begin F := 1; P := nil; G := 2 end end");
    EXPECT_EQ(t.substr(0, 30), "ASSIGN ASSIGN:^Record{F,G}(VAR") << t;
    EXPECT_NE(t.find("DOT:L[\"G\"](HAT:Record{F,G}(VAR:^Record{F,G}[\"WITH"), std::string::npos) << t;
    // Two records at once are two nested WITHs; the inner one wins.
    EXPECT_EQ(withtree("begin with R, R2 do F := 1 end"), withtree("begin with R do with R2 do F := 1 end"));
    EXPECT_NE(withtree("begin with R, R2 do F := 1 end").find("R2"), std::string::npos);
    EXPECT_EQ(withlevel, 0);
}

TEST_F(WithTest, NotARecord) {
    std::string msgs = lextest::captured([&] { withtree("begin with X do Y := 1 end"); });
    EXPECT_NE(msgs.find("Argument of WITH is not a RECORD [264]"), std::string::npos) << msgs;
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

using Modula2 = stmttest::StmtTest;

void modula() {
    copystr(language, OPTSTRSIZE, "MODULA2");
}

TEST_F(Modula2, ElsifLoopAndSequences) {
    EXPECT_EQ(translate("BEGIN IF A THEN X := 1 ELSIF B THEN X := 2; Y := 1 ELSE X := 3 END END", modula),
              "if (A)\n  X = 1;\nelse if (B) {\n  X = 2;\n  Y = 1;\n} else\n  X = 3;\n");
    EXPECT_EQ(translate("BEGIN WHILE A DO X := 1; Y := 2 END; Y := 3 END", modula),
              "while (A) {\n  X = 1;\n  Y = 2;\n}\nY = 3;\n");
    EXPECT_EQ(translate("BEGIN CASE X OF 1: Y := 1; X := 2 | 2: ELSE Y := 2 END; X := 3 END", modula),
              "switch (X) {\n\ncase 1:\n  Y = 1;\n  X = 2;\n  break;\n\ncase 2:\n  /* blank case */\n"
              "  break;\n\ndefault:\n  Y = 2;\n  break;\n}\nX = 3;\n");
    std::string t = tree("BEGIN LOOP X := 1 END END", modula);
    EXPECT_EQ(t, "WHILE CONST:L[i=1]\n body:\n  ASSIGN ASSIGN:L(VAR:L[\"X\"], CONST:L[i=1])\n");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

using LoopExitsDialects = funcstest::FuncsTest;

// The loop exits of other dialects leave the loop from inside a CASE arm.
TEST_F(LoopExitsDialects, ModulaExitAndMpwLeave) {
    std::string m2 = c("BEGIN LOOP CASE X OF 1: EXIT | 2: Y := 1 END END END",
                       [] { copystr(language, OPTSTRSIZE, "MODULA2"); });
    EXPECT_EQ(m2, "while (1) {\n  switch (X) {\n\n  case 1:\n    goto L_exit1;\n    break;\n\n"
                  "  case 2:\n    Y = 1;\n    break;\n  }\n}\nL_exit1: ;\n");
    std::string mpw = c("begin while A do case X of 1: leave; 2: cycle end end",
                        [] { copystr(language, OPTSTRSIZE, "MPW"); });
    EXPECT_NE(mpw.find("case 1:\n    goto L_exit1;"), std::string::npos) << mpw;
    EXPECT_NE(mpw.find("case 2:\n    continue;"), std::string::npos) << mpw;
}

// EXIT leaves the innermost LOOP, also from inside a loop nested in it.
TEST_F(LoopExitsDialects, ModulaExitThroughANestedLoop) {
    auto m2 = [] { copystr(language, OPTSTRSIZE, "MODULA2"); };
    EXPECT_EQ(c("BEGIN LOOP WHILE A DO IF B THEN EXIT END END; X := 1 END END", m2),
              "while (1) {\n  while (A) {\n    if (B)\n      goto L_exit1;\n  }\n  X = 1;\n}\n"
              "L_exit1: ;\n");
    // An inner LOOP's EXIT is a plain break of that LOOP.
    EXPECT_EQ(c("BEGIN WHILE A DO LOOP EXIT END END END", m2), "while (A) {\n  while (1)\n    break;\n}\n");
}

// Outside the loops they leave, the exits are dropped with a warning.
TEST_F(LoopExitsDialects, OutsideALoop) {
    const struct {
        const char *pascal, *lang, *msg;
    } cases[] = {
        {"BEGIN WHILE A DO EXIT END END", "MODULA2", "EXIT is not inside a LOOP [331]"},
        {"begin leave end", "MPW", "LEAVE is not inside a loop [331]"},
        {"begin cycle end", "MPW", "CYCLE is not inside a loop [331]"},
        {"begin break end", nullptr, "BREAK is not inside a loop [331]"},
    };
    for (const auto &k : cases) {
        std::string out = c(k.pascal, [&] {
            if (k.lang)
                copystr(language, OPTSTRSIZE, k.lang);
        });
        EXPECT_NE(out.find(std::string("test.pas, line 1: Warning: ") + k.msg), std::string::npos)
            << k.pascal << "\n" << out;
        EXPECT_EQ(out.find("break;"), std::string::npos) << out;
        EXPECT_EQ(out.find("continue;"), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

using CallComments = funcstest::FuncsTest;

// The comment after a built-in call, read before the handler made the
// call's statements, stays at the end of the call's line.
TEST_F(CallComments, TrailingCommentOfABuiltInCall) {
    startfuncs("begin\n  writeln('a')   { said }\nend", nullptr);
    Stmt *sp = p_stmt(nullptr, SF_BODY);
    funcstest::dropstandins();
    output("void f()");
    out_block(sp, OB_FUNCBODY, BODYSERIAL);
    free_stmt(sp);
    EXPECT_EQ(written(), "void f()\n{\n  printf(\"a\\n\");   /* said */\n}\n");
}

// So does the comment after a call of a procedure of the program.
TEST_F(CallComments, TrailingCommentOfAProcedureCall) {
    startfuncs("begin\n  PR   { called }\nend", nullptr);
    Type *ft = maketype(TK_FUNCTION);
    ft->basetype = tp_void;
    Meaning *pr = addmeaning(findsymbol("PR"), MK_FUNCTION);
    pr->type = ft;
    Stmt *sp = p_stmt(nullptr, SF_BODY);
    funcstest::dropstandins();
    output("void f()");
    out_block(sp, OB_FUNCBODY, BODYSERIAL);
    free_stmt(sp);
    std::string out = written();
    EXPECT_EQ(out, "void f()\n{\n  PR();   /* called */\n}\n");
}

}  // namespace
}  // namespace xlt
