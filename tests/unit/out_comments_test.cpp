// Comment output: comments with their continuation lines, notes, blank
// lines, embedded C code, and the selective flushing of pending comments.

#include "out_fixture.h"

#include "comment/comment.h"

namespace {

using namespace xlt;

// Drives the comment writer with hand-built comment lists and compares the captured output.
// Entries go either into the fixture's own list, which writeall() prints, or into the global
// curcomments, from which flushcomments() and outtrailcomment() pick by kind and serial. The lists
// and comment options are reset after each test, since the options are globals that would affect
// the next one.
struct OutComments : OutTest {
    Strlist *list = nullptr;
    // The base class must run first: its setup_out() requests blank lines, which would undo an
    // earlier clearing of sectionsize.
    void SetUp() override {
        OutTest::SetUp();
        sectionsize = 0;   // no blank lines at the start of the output
    }
    void TearDown() override {
        strlist_empty(&list);
        strlist_empty(&curcomments);
        copystr(embedcomment, OPTSTRSIZE, "");
        eatcomments = 0;
        OutTest::TearDown();
    }
    Strlist *add(const char *text, int kind = CMT_PRE, long serial = 1, Strlist **to = nullptr) {
        Strlist *sl = strlist_append(to ? to : &list, text);
        sl->value = cmtvalue(kind, serial);
        return sl;
    }
    // Writes the whole list at indentation `indent`.
    std::string writeall(int indent = 0) {
        outindent = indent;
        size_t before = written().size();
        // outcomments() returns the entry to go on from, as one call may also consume the
        // continuation lines that follow.
        for (Strlist *sl = list; sl;)
            sl = outcomments(sl);
        return written().substr(before);
    }
};

TEST_F(OutComments, ContinuationLinesAndNotes) {
    add(" first line");
    add("\002   second, indented ");
    add("\003left ");
    add("\004 a note ");
    // \002 keeps its own spaces on top of the indentation (4 + 3 = 7), while \003 and \004 start
    // at column 0.
    EXPECT_EQ(writeall(4), "    /* first line\n       second, indented\nleft */\n/* a note */\n");
    for (Strlist *sl = list; sl; sl = sl->next)
        EXPECT_EQ(getcommentkind(sl), CMT_DONE);
    // Written entries are never written again.
    EXPECT_EQ(writeall(), "");
}

TEST_F(OutComments, BlankLinesAndEatenComments) {
    add("\001\001");
    add(" kept ");
    EXPECT_EQ(writeall(), "\n\n/* kept */\n");

    strlist_empty(&list);
    eatcomments = 1;
    add(" eaten ");
    copystr(embedcomment, OPTSTRSIZE, "C:");
    add("C: int x;");
    EXPECT_EQ(writeall(2), "  int x;\n");
}

TEST_F(OutComments, EmbeddedCodeBlock) {
    copystr(embedcomment, OPTSTRSIZE, "C:");
    add("C:");
    add("\002    if (x) \\[");
    add("\002#define Y 1");
    add("\002      y();");
    add("\002    \\]");
    // The first code line sets the base: its 4 spaces become indentation 2, so the 6 before y()
    // become 4. The #define stays at column 0.
    EXPECT_EQ(writeall(2), "  if (x) {\n#define Y 1\n    y();\n  }\n");
}

TEST_F(OutComments, FlushTakesOnlyTheMatches) {
    add(" pre of 1 ", CMT_PRE, 1, &curcomments);
    add(" post of 1 ", CMT_POST, 1, &curcomments);
    add(" pre of 2 ", CMT_PRE, 2, &curcomments);
    flushcomments(nullptr, CMT_PRE, 1);
    EXPECT_EQ(written(), "/* pre of 1 */\n");
    ASSERT_NE(curcomments, nullptr);
    EXPECT_STREQ(curcomments->s, " post of 1 ");
    // -1 matches any kind and any serial, so this empties the list.
    flushcomments(nullptr, -1, -1);
    EXPECT_EQ(written(), "/* pre of 1 */\n/* post of 1 */\n/* pre of 2 */\n");
    EXPECT_EQ(curcomments, nullptr);
}

TEST_F(OutComments, TrailCommentEndsTheLine) {
    add(" trail ", CMT_TRAIL, 5, &curcomments);
    output("x = 1;");
    // Serial 4 does not match the comment's 5, so only the line is ended and the comment stays
    // pending.
    outtrailcomment(curcomments, 4, 3);
    output("y = 2;");
    outtrailcomment(curcomments, 5, 3);
    EXPECT_EQ(written(), "x = 1;\ny = 2;   /* trail */\n");
}

}  // namespace
