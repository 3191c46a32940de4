// The comment store: storing, matching, handing comments between
// statements by serial, re-attaching orphans, the BEGIN/END filter and
// notes.

#include <gtest/gtest.h>

#include "decl_support.h"

namespace xlt {
namespace {

// A blank-line comment holds one \001 character for each blank line, so this is a single blank
// line and "\001\001" is a run of two.
const char BLANK[] = "\001";

// storecomment() takes the serial from the global curserial, so it is set first, and it stays set
// after the call. The result is null when the store drops the comment.
Strlist *add(const char *text, long serial, int kind = CMT_POST) {
    curserial = serial;
    return storecomment(text, kind);
}

// The pending comments as "KIND:serial:text" items; blank lines as "_",
// the body's serial as "body".
std::string show(const Strlist *list = nullptr) {
    // A null list means the pending comments, so an extracted list that came out empty would show
    // curcomments instead.
    std::string s;
    for (const Strlist *sl = list ? list : curcomments; sl; sl = sl->next) {
        // The first character alone decides whether an entry is a blank run; its length then gives
        // the number of underscores, so "\001\001" shows as "__".
        std::string text = sl->s[0] == 1 ? std::string(strlen(sl->s), '_') : sl->s;
        s += std::string(s.empty() ? "" : " ") + cmtkindname(getcommentkind(sl)) + ":" +
             (getcommentserial(sl) == BODYSERIAL ? std::string("body")
                                                 : std::to_string(getcommentserial(sl))) +
             ":" + text;
    }
    return s;
}

TEST(CommentStore, StoringChangesCommentClosersAndObeysEatComments) {
    StdContext ctx;
    Strlist *cmt = add(" a */ b */", 3);
    ASSERT_NE(cmt, nullptr);
    EXPECT_STREQ(cmt->s, " a %/ b %/");
    EXPECT_EQ(getcommentkind(cmt), CMT_POST);
    EXPECT_EQ(getcommentserial(cmt), 3);
    std::string notes = pendingtexts();
    size_t first = notes.find("Note: Changed \"* /\" to \"% /\" in comment [140]");
    ASSERT_NE(first, std::string::npos) << notes;
    EXPECT_NE(notes.find("[140]", first + 10), std::string::npos);   // one note per change
    // Notes go into the same list as comments, so it is emptied before the next checks.
    strlist_empty(&curcomments);

    // While an import block is read nothing is stored. blockkind goes back to 0 so that the next
    // null result can come from eatcomments alone.
    blockkind = TOK_IMPORT;
    EXPECT_EQ(add("in an interface", 1), nullptr);
    blockkind = 0;
    eatcomments = 1;
    EXPECT_EQ(add("eaten", 1), nullptr);
    // Level 1 drops a comment on storing; level 2 stores it and hides it. Visibility is worked out
    // when asked for, so the same entry shows again below once eatcomments is 0.
    eatcomments = 2;
    cmt = add("kept but not written", 1);
    ASSERT_NE(cmt, nullptr);
    EXPECT_FALSE(commentvisible(cmt));
    // A comment that starts with the embedcomment prefix stays visible at level 2. "C: int x;"
    // qualifies, while "C:x" further down, with no blank after the prefix, does not.
    copystr(embedcomment, OPTSTRSIZE, "C:");
    EXPECT_TRUE(commentvisible(add("C: int x;", 1)));
    Strlist *head = add("C:", 1);
    EXPECT_FALSE(commentvisible(head));          // the code would follow on a continuation
    // The leading \002 marks a continuation. Its arrival makes the bare "C:" before it visible, so
    // the answer for an entry depends on its successor in the list.
    add("\002  x = 1;", 1);
    EXPECT_TRUE(commentvisible(head));
    EXPECT_FALSE(commentvisible(add("C:x", 1)));
    eatcomments = 0;
    EXPECT_TRUE(commentvisible(cmt));
    // CMT_DONE hides a comment whatever the options say. Kind and serial share one value (see
    // cmtvalue), so changing the kind must leave serial 1 intact.
    setcommentkind(cmt, CMT_DONE);
    EXPECT_FALSE(commentvisible(cmt));
    EXPECT_EQ(getcommentserial(cmt), 1);

    // The length counts four characters of delimiters: "abc" gives 3 + 4 = 7. An empty text gives
    // 5, and no comment at all gives 0.
    EXPECT_EQ(commentlen(nullptr), 0);
    EXPECT_EQ(commentlen(add("", 1)), 5);
    EXPECT_EQ(commentlen(add("abc", 1)), 7);
}

TEST(CommentStore, SelectorsFindExtractAndChange) {
    StdContext ctx;
    add("a", 1);
    add("b", 2, CMT_PRE);
    add("c", 2, CMT_TRAIL);
    Strlist *done = add("d", 2);
    setcommentkind(done, CMT_DONE);
    add("e", BODYSERIAL, CMT_BEGIN);
    add(BLANK, 2);

    EXPECT_EQ(findcomment(curcomments, CMT_TRAIL, 2)->s, std::string("c"));
    EXPECT_EQ(findcomment(curcomments, CMT_TRAIL, 1), nullptr);
    // Adding 256 to a kind selects the comments not of that kind, and -1 matches any value. Here
    // "a" is a CMT_POST, so "b" is the first match.
    EXPECT_EQ(findcomment(curcomments, 256 + CMT_POST, -1)->s, std::string("b"));
    // A CMT_DONE comment fails even the catch-all query, which keeps one that has been dealt with
    // from being picked up again.
    EXPECT_FALSE(matchcomment(done, -1, -1));
    EXPECT_FALSE(matchcomment(nullptr, -1, -1));

    spitcomments = 1;   // only catch-all queries, body comments and blank lines match
    EXPECT_EQ(findcomment(curcomments, CMT_TRAIL, 2), nullptr);
    EXPECT_EQ(findcomment(curcomments, CMT_BEGIN, BODYSERIAL)->s, std::string("e"));
    EXPECT_EQ(findcomment(curcomments, CMT_POST, 2)->s, std::string(BLANK));
    EXPECT_EQ(findcomment(curcomments, -1, -1)->s, std::string("a"));
    spitcomments = 0;

    // The first two numbers select by kind and serial, the last two are the new values; -1 selects
    // anything in the first pair and leaves the value alone in the second. The done comment "d"
    // has serial 2 but keeps its kind.
    changecomments(curcomments, -1, 2, CMT_POST, -1);
    EXPECT_EQ(show(), "POST:1:a POST:2:b POST:2:c DONE:2:d BEGIN:body:e POST:2:_");
    changecomments(curcomments, CMT_POST, -1, -1, 4);
    EXPECT_EQ(show(), "POST:4:a POST:4:b POST:4:c DONE:2:d BEGIN:body:e POST:4:_");
    // Matching entries are unlinked in their order and handed to the caller, who has to empty the
    // new list. "d" is done and "e" is of the excluded kind, so both stay behind.
    Strlist *taken = extractcomment(&curcomments, 256 + CMT_BEGIN, 4);
    EXPECT_EQ(show(taken), "POST:4:a POST:4:b POST:4:c POST:4:_");
    EXPECT_EQ(show(), "DONE:2:d BEGIN:body:e");
    strlist_empty(&taken);
}

struct StealCase {
    const char *name;
    // The first two are copied to the options of the same names; always is the last argument of
    // steal_comments().
    int blankafter, commentafter, always;
    std::vector<const char *> texts;   // comments of statement 5, in order
    const char *after;
};

// The comments of statement 5 are divided at the longest blank run. With one blank line after
// "one" and two after "two", the cut comes after "two". blankafter decides which side gets the
// blank run, and commentafter decides for the whole group when there is no blank run. A nonzero
// always moves everything, even with both options set the other way.
TEST(CommentStore, StealingTrailingCommentsForTheNextStatement) {
    const StealCase cases[] = {
        {"blank line splits", 0, -1, 0, {"one", BLANK, "two"}, "POST:5:one PRE:6:_ PRE:6:two"},
        {"blank stays above", 1, -1, 0, {"one", BLANK, "two"}, "POST:5:one POST:5:_ PRE:6:two"},
        {"longest blank run", 0, -1, 0, {"one", BLANK, "two", "\001\001", "three"},
         "POST:5:one POST:5:_ POST:5:two PRE:6:__ PRE:6:three"},
        {"no blank, stay", 0, 1, 0, {"one", "two"}, "POST:5:one POST:5:two"},
        {"no blank, move", 0, -1, 0, {"one", "two"}, "PRE:6:one PRE:6:two"},
        {"keep all", 1, 1, 1, {"one", BLANK, "two"}, "PRE:6:one PRE:6:_ PRE:6:two"},
    };
    for (const StealCase &c : cases) {
        // show() prints the whole pending list, so a new context is needed for each case to start
        // with no comments left from the one before.
        StdContext ctx;
        SCOPED_TRACE(c.name);
        blankafter = c.blankafter;
        commentafter = c.commentafter;
        for (const char *t : c.texts)
            add(t, 5);
        steal_comments(5, 6, c.always);
        EXPECT_EQ(show(), c.after);
    }
    StdContext ctx;
    add("mine", 5);
    add("not the last run", 4);
    // The list ends with a comment of statement 4, so the one of statement 5 is not in the
    // trailing run and stays where it is.
    steal_comments(5, 6, 0);
    EXPECT_EQ(show(), "POST:5:mine POST:4:not the last run");
}

struct OrphanCase {
    int commentafter;
    // Serials of the statements that still exist when the orphans are attached.
    std::vector<long> marked;
    const char *after;   // what the orphan of serial 7 becomes
};

// commentafter sets a preferred direction, not a fixed one. With -1, orphan 7 goes forward to 8
// although 6 is as near, but it goes back to 6 when the next statement is 12. An orphan moved
// forward becomes CMT_PRE of its new statement; one moved back stays CMT_POST.
TEST(CommentStore, OrphansMoveToTheNearestStatement) {
    const OrphanCase cases[] = {
        {-1, {6, 8}, "PRE:8:orphan"},
        {-1, {6, 12}, "POST:6:orphan"},
        {1, {6, 8}, "POST:6:orphan"},
        {1, {8, 12}, "PRE:8:orphan"},   // forward every third step
        {0, {6, 9}, "PRE:9:orphan"},    // backward only every third step
        {0, {4}, "POST:4:orphan"},
        {-1, {}, "POST:7:orphan"},      // nothing to attach to
        {-1, {7}, "POST:7:orphan"},     // not an orphan
    };
    for (const OrphanCase &c : cases) {
        StdContext ctx;
        SCOPED_TRACE(c.after);
        commentafter = c.commentafter;
        add("orphan", 7);
        // The table is cleared before the surviving serials are marked, since clearing afterwards
        // would make all comments look like orphans.
        clear_cmttable(20);
        for (long s : c.marked)
            mark_cmtserial(s);
        attach_orphans();
        EXPECT_EQ(show(), c.after);
    }
    StdContext ctx;
    // Serial 500 lies outside a table set up for 20, and BODYSERIAL belongs to the routine body.
    // Both must stay unchanged although statement 3 is there to attach to.
    add("beyond the table", 500);
    add("body", BODYSERIAL);
    clear_cmttable(20);
    mark_cmtserial(3);
    attach_orphans();
    EXPECT_EQ(show(), "POST:500:beyond the table POST:body:body");
}

TEST(CommentStore, AttachmentBySerialAcrossStatements) {
    StdContext ctx;
    // With these settings the blank line travels with the text below it, and an orphan prefers the
    // statement before it.
    blankafter = 0;
    commentafter = 1;
    add("first statement's note", 1);          // directly under statement 1
    add(BLANK, 1);
    add("introduces statement 2", 1);
    steal_comments(1, 2, 0);                   // statement 2 starts
    add("trailing 2", 2, CMT_TRAIL);
    add("under removed statement 3", 3);
    clear_cmttable(10);                        // statement 3 was optimised away
    for (long s : {1, 2, 4})
        mark_cmtserial(s);
    // Statement 3 is not marked, and both 2 and 4 are next to it; commentafter is 1, so its
    // comment goes back to 2.
    attach_orphans();
    EXPECT_EQ(show(), "POST:1:first statement's note PRE:2:_ PRE:2:introduces statement 2 "
                      "TRAIL:2:trailing 2 POST:2:under removed statement 3");
    // Selecting by kind as well as serial takes what belongs above statement 2 and leaves its
    // trailing comment in the list.
    Strlist *before2 = extractcomment(&curcomments, CMT_PRE, 2);
    EXPECT_EQ(show(before2), "PRE:2:_ PRE:2:introduces statement 2");
    EXPECT_EQ(findcomment(curcomments, CMT_TRAIL, 2)->s, std::string("trailing 2"));
    strlist_empty(&before2);
}

// A separator and blanks may come before the comment, but the comment has to close on this line
// with nothing except blanks after it.
TEST(CommentStore, ReadingAheadTheCommentThatEndsTheLine) {
    struct Case {
        const char *line;
        const char *text;   // null: nothing is grabbed
    } cases[] = {
        {"  ; { trail }  ", " trail "}, {" (* x *)", " x "}, {", (*c*)\t", "c"},
        {"{ a } b", nullptr},           {"x { a }", nullptr}, {"{ open", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        StdContext ctx;
        SCOPED_TRACE(c.line);
        curserial = 4;
        Strlist *cmt = grabcomment_at(c.line, CMT_ELSE);
        if (!c.text) {
            EXPECT_EQ(cmt, nullptr);
            EXPECT_EQ(grabbed_comment, 0);
            continue;
        }
        ASSERT_NE(cmt, nullptr);
        EXPECT_STREQ(cmt->s, c.text);
        EXPECT_EQ(getcommentkind(cmt), CMT_ELSE);
        EXPECT_EQ(getcommentserial(cmt), 4);
        EXPECT_EQ(curcomments, nullptr);               // a separate entry
        // grabbed_comment is still set from the first call, so a second look at the same line
        // yields nothing.
        EXPECT_EQ(grabcomment_at(c.line, CMT_ELSE), nullptr);   // once only
        // The scanner meets the grabbed comment again later. storecomment() drops that one and
        // clears grabbed_comment, so the comment after it is stored as usual.
        EXPECT_EQ(add("the same comment, scanned", 4), nullptr);
        EXPECT_EQ(grabbed_comment, 0);
        EXPECT_NE(add("the next comment", 4), nullptr);
        strlist_empty(&cmt);
    }
    StdContext ctx;
    spitcomments = 1;
    EXPECT_EQ(grabcomment_at(" { x }", CMT_END), nullptr);
}

TEST(CommentStore, RoutineBodyBeginAndEndFilter) {
    StdContext ctx;
    // The filter compares a comment with the name of the current routine, so FOO must be the open
    // context. Case does not matter: " Foo " and " procedure foo " both count as the name.
    Meaning *foo = addmeaning(findsymbol("FOO"), MK_FUNCTION);
    pushctx(foo);
    struct Case {
        const char *text;
        int kind;
        const char *kept;   // null: dropped
    } cases[] = {
        {" Foo ", CMT_BEGIN, nullptr},
        {" Foo ", CMT_END, " Foo "},
        {" Foobar ", CMT_BEGIN, " Foobar "},
        {" procedure ", CMT_END, nullptr},
        {"  ", CMT_END, nullptr},
        {" FUNCTION Bar", CMT_END, " Bar"},
        {" procedure foo ", CMT_BEGIN, nullptr},
        {"procedure", CMT_END, "procedure"},
    };
    for (const Case &c : cases) {
        // The entry is built by hand and is not in curcomments. The loop frees it in both
        // outcomes, so fixbeginendcomment() must neither free a comment it drops nor return a copy
        // of one it keeps.
        Strlist *cmt = strlist_new(c.text);
        cmt->value = cmtvalue(c.kind, BODYSERIAL);
        Strlist *kept = fixbeginendcomment(cmt);
        if (c.kept) {
            ASSERT_EQ(kept, cmt) << c.text;
            EXPECT_STREQ(kept->s, c.kept);
        } else {
            EXPECT_EQ(kept, nullptr) << c.text;
        }
        free(cmt);
    }
    popctx();
}

TEST(CommentStore, NotesAreSplitToTheLineWidth) {
    StdContext ctx;
    copystr(infname, FNBUFSIZE, "prog.pas");
    inf_lnum = 12;
    linewidth = 78;
    std::string text;
    // The words are numbered by their offset (word0, word6, word12), so a lost or repeated piece
    // would show. The cut at 100 characters leaves a text too long for one line.
    while (text.size() < 100)
        text += "word" + std::to_string(text.size()) + " ";
    text.resize(100);
    addnote(text.c_str(), 9);
    ASSERT_NE(curcomments, nullptr);
    ASSERT_NE(curcomments->next, nullptr);
    EXPECT_EQ(curcomments->next->next, nullptr);
    std::string first = curcomments->s, second = curcomments->next->s;
    // \004 opens a note and \003 marks its continuation line.
    EXPECT_EQ(first.rfind("\004 xlt: prog.pas, line 12: word0 ", 0), 0u) << first;
    EXPECT_EQ(second.rfind("\003 * ", 0), 0u) << second;
    EXPECT_LE(second.size() - 5, 78u - 6);   // the tail fits
    // The break falls on a space, which is dropped. Joining the parts with one space, without the
    // prefix and the four-character lead, must give back the text plus the closing blank.
    EXPECT_EQ(first.substr(first.find("12: ") + 4) + " " + second.substr(4), text + " ");
    for (Strlist *sl = curcomments; sl; sl = sl->next) {
        EXPECT_EQ(getcommentkind(sl), CMT_POST);
        EXPECT_EQ(getcommentserial(sl), 9);
    }
    strlist_empty(&curcomments);

    // With regression set the prefix has the file name but no line number.
    regression = 1;
    addnote("short", 2);
    EXPECT_STREQ(curcomments->s, "\004 xlt: prog.pas: short ");
    EXPECT_EQ(curcomments->next, nullptr);
    regression = 0;
    strlist_empty(&curcomments);

    // Outside a routine a note is written into the C output at once.
    notephase = 0;
    std::string written = captured([&](FILE *f) {
        outf = f;
        addnote("Warning: outside [1]", 0);
        outf = stdout;
    });
    EXPECT_EQ(curcomments, nullptr);
    EXPECT_EQ(written, "/* xlt: prog.pas, line 12: Warning: outside [1] */\n");
    // These globals outlive the test, so they are put back to empty for the tests that follow.
    inf_lnum = 0;
    infname[0] = 0;
}

}  // namespace
}  // namespace xlt
