// The statement writer: braces, indentation, else-if chains, switches,
// loops and labels under the layout options, from Pascal statements.

#include "stmt_fixture.h"

namespace xlt {
namespace {

using stmttest::StmtTest;
using OutBlock = StmtTest;

// A piece of Pascal and the exact C expected for it, line breaks and indentation included.
struct Case {
    const char *pascal;
    const char *c;
};

// Braces appear only where the C needs them or the body has several statements or is itself a
// nested statement. An IF without else inside a then part needs them, since a C else would
// otherwise belong to the inner if. The line break after ELSE in the source matters too: with the
// IF on the same line the output is an else if chain, with it on the next line a nested IF in
// braces.
TEST_F(OutBlock, DefaultLayout) {
    const Case cases[] = {
        {"begin if A then X := 1 else Y := 2 end",
         "if (A)\n  X = 1;\nelse\n  Y = 2;\n"},
        // A then part that is an IF without else gets braces.
        {"begin if A then begin if B then X := 1 end else Y := 2 end",
         "if (A) {\n  if (B)\n    X = 1;\n} else\n  Y = 2;\n"},
        {"begin while A do ; end", "while (A) ;\n"},
        {"begin while A do begin X := 1; Y := 2 end end",
         "while (A) {\n  X = 1;\n  Y = 2;\n}\n"},
        {"begin repeat X := 1 until A end", "do {\n  X = 1;\n} while (!A);\n"},
        {"begin if A then X := 1 else if B then X := 2 else X := 3 end",
         "if (A)\n  X = 1;\nelse if (B)\n  X = 2;\nelse\n  X = 3;\n"},
        {"begin if A then X := 1 else\n if B then X := 2 end",
         "if (A)\n  X = 1;\nelse {\n  if (B)\n    X = 2;\n}\n"},
        {"begin X := 1; LAB: end", "X = 1;\nLLAB: ;\n"},
        {"begin goto 10; 10: X := 1 end", "goto L10;\nL10:\nX = 1;\n"},
        {"begin while A do while B do X := 1 end",
         "while (A) {\n  while (B)\n    X = 1;\n}\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translate(c.pascal), c.c) << c.pascal;
}

TEST_F(OutBlock, BraceOptions) {
    // Each setter holds for its own row only. The indentation of 4 from TABSIZE, for example, is
    // back to 2 in the row after it, so rows can be added or moved without regard to their
    // neighbours.
    const struct {
        const char *pascal;
        lextest::Setter set;
        const char *c;
    } cases[] = {
        {"begin if A then X := 1 else begin X := 2; Y := 3 end end", [] { braceelse = 1; },
         "if (A) {\n  X = 1;\n} else {\n  X = 2;\n  Y = 3;\n}\n"},
        {"begin while A do X := 1 end", [] { bracesalways = 1; },
         "while (A) {\n  X = 1;\n}\n"},
        {"begin while A do begin X := 1; Y := 2 end end", [] { braceline = 1; },
         "while (A)\n{\n  X = 1;\n  Y = 2;\n}\n"},
        {"begin while A do ; end", [] { nullstmtline = 1; }, "while (A)\n  ;\n"},
        {"begin if A then begin X := 1; Y := 2 end else X := 3 end", [] { braceelseline = 1; },
         "if (A) {\n  X = 1;\n  Y = 2;\n}\nelse\n  X = 3;\n"},
        // Under BRACESALWAYS 0 a single IF without else still needs braces.
        {"begin if A then begin if B then X := 1 end else Y := 2 end", [] { bracesalways = 0; },
         "if (A) {\n  if (B)\n    X = 1;\n} else\n  Y = 2;\n"},
        {"begin while A do X := 1 end", [] { tabsize = 4; }, "while (A)\n    X = 1;\n"},
        // BRACECOMBINE: the first statement shares the brace's line, at
        // its own column; the later ones and a brace on its own line too.
        {"begin while A do begin X := 1; Y := 2 end end", [] { bracecombine = 1; },
         "while (A) {\n  X = 1;\n  Y = 2;\n}\n"},
        {"begin while A do begin X := 1; Y := 2 end end", [] { bracecombine = 1; braceline = 1; },
         "while (A)\n{ X = 1;\n  Y = 2;\n}\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(translate(c.pascal, c.set), c.c) << c.pascal;
}

TEST_F(OutBlock, RoutineBodyBracesOnTheirOwnLine) {
    start("begin X := 1 end");
    // The tree is parsed once and printed twice, as out_block leaves it intact, and it is freed
    // only after the second call. As a function body the opening brace goes on its own line; with
    // OB_BRACES it stays on the line of the while.
    Stmt *sp = p_stmt(nullptr, SF_BODY);
    output("void f()");
    out_block(sp, OB_FUNCBODY, BODYSERIAL);
    output("while (A)");
    out_block(sp, OB_BRACES, 0);
    free_stmt(sp);
    EXPECT_EQ(written(), "void f()\n{\n  X = 1;\n}\nwhile (A) {\n  X = 1;\n}\n");
}

TEST_F(OutBlock, Switches) {
    // The two labels of the first arm stand on lines of their own, and the empty arm still gets a
    // comment and its break, so it does not fall through.
    EXPECT_EQ(translate("begin case X of 1, 2: Y := 1; 3: ; end end"),
              "switch (X) {\n\ncase 1:\ncase 2:\n  Y = 1;\n  break;\n\ncase 3:\n"
              "  /* blank case */\n  break;\n}\n");
    // With tab stops for CASETABS the labels of one arm share a line.
    std::string c = translate("begin case X of 1, 2: Y := 1 otherwise Y := 2 end end",
                              [] { casetabs = 2008; casespacing = 0; });
    size_t two = c.find("case 2:");
    // The test stops here if the label is absent, because substr() with that position would throw.
    ASSERT_NE(two, std::string::npos) << c;
    EXPECT_EQ(c.substr(0, 20), "switch (X) {\ncase 1:") << c;
    // The first 20 characters end right after "case 1:". If the next character that is no blank
    // begins "case 2:", both labels share a line, however wide the gap is.
    EXPECT_EQ(c.find_first_not_of(' ', 20), two) << c;
    EXPECT_EQ(c.substr(two), "case 2:\n  Y = 1;\n  break;\ndefault:\n  Y = 2;\n  break;\n}\n");
}

// The step is the expression writer's to spell; the rest is the loop's.
TEST_F(OutBlock, ForLoops) {
    std::string up = translate("begin for I := 1 to 10 do X := I end");
    EXPECT_EQ(up.substr(0, 22), "for (I = 1; I <= 10; I") << up;
    EXPECT_EQ(up.substr(up.size() - 11), ")\n  X = I;\n") << up;
    std::string down = translate("begin for I := 10 downto 1 do X := I end");
    // DOWNTO turns the comparison round to >=, with the start value still first.
    EXPECT_EQ(down.substr(0, 22), "for (I = 10; I >= 1; I") << down;
}

TEST_F(OutBlock, MisplacedKindsAreReported) {
    start("begin end");
    // A case label makes sense only inside a switch. Handed to the writer on its own, it must
    // produce message 265 with the name of the kind.
    Stmt *sp = makestmt(SK_CASELABEL);
    std::string msgs = lextest::captured([&] { out_block(sp, OB_NOBRACES | OB_NOINDENT, 0); });
    free_stmt(sp);
    EXPECT_NE(msgs.find("Misplaced statement kind SK_CASELABEL [265]"), std::string::npos) << msgs;
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

using CommentPlacement = stmttest::StmtTest;

TEST_F(CommentPlacement, CommentsLandBesideTheirStatements) {
    start("begin   { the body }\n"
          "  { before x }\n"
          "  X := 1;   { trail of x }\n"
          "  while A do begin   { loop begins }\n"
          "    Y := 2\n"
          "  end;   { loop ends }\n"
          "  if A then\n"
          "    X := 1\n"
          "  else   { otherwise }\n"
          "    X := 2;\n"
          "\n"
          "  { last }\n"
          "  Y := 3\n"
          "end;   { the end }\n");
    // The whole body is parsed before anything is written, so each comment has to find its way
    // back to the right statement from the tree.
    Stmt *sp = p_stmt(nullptr, SF_BODY);
    stmttest::dropstandinnotes();
    output("void f()");
    out_block(sp, OB_FUNCBODY, BODYSERIAL);
    free_stmt(sp);
    // A comment behind a simple statement is set off by three blanks, one behind a brace or an
    // else by two. Comments on lines of their own stay above the statement they precede, and the
    // empty line before the last one is kept.
    EXPECT_EQ(written(),
              "void f()\n{  /* the body */\n  /* before x */\n  X = 1;   /* trail of x */\n"
              "  while (A) {  /* loop begins */\n    Y = 2;\n  }  /* loop ends */\n"
              "  if (A)\n    X = 1;\n  else  /* otherwise */\n    X = 2;\n\n  /* last */\n"
              "  Y = 3;\n}  /* the end */\n");
}

}  // namespace
}  // namespace xlt
