// Statement nodes: sequences, counting, splicing, copies and the serial
// numbers that tie comments to statements.

#include <gtest/gtest.h>

#include "decl_support.h"
#include "parse/parse.h"

namespace xlt {
namespace {

Stmt *assign0() {
    return makestmt_call(makeexpr_long(0));
}

std::string show(const Stmt *sp, int serials = 0) {
    return captured([&](FILE *f) { dumpstmt_file(f, sp, serials); });
}

TEST(StmtNodes, SequencesAndCounts) {
    StdContext ctx;
    Stmt *a = assign0();
    EXPECT_EQ(makestmt_seq(nullptr, a), a);
    EXPECT_EQ(makestmt_seq(a, nullptr), a);
    Stmt *b = assign0();
    Stmt *c = assign0();
    EXPECT_EQ(makestmt_seq(makestmt_seq(a, b), c), a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(stmtcount(a), 3);
    free_stmt(a);

    // An IF with two statements in its then part and one in its else part.
    Stmt *ifs = makestmt_if(makeexpr_long(1), makestmt_seq(assign0(), assign0()), assign0());
    EXPECT_EQ(stmtcount(ifs), 4);
    EXPECT_EQ(show(ifs), "IF CONST:L[i=1]\n then:\n  ASSIGN CONST:L[i=0]\n  ASSIGN CONST:L[i=0]\n"
                         " else:\n  ASSIGN CONST:L[i=0]\n");
    free_stmt(ifs);
    EXPECT_EQ(stmtcount(nullptr), 0);
}

TEST(StmtNodes, SerialsAreSharedAfterADecrement) {
    StdContext ctx;
    serialcount = 0;
    Stmt *a = makestmt(SK_CASELABEL);
    serialcount--;
    Stmt *b = makestmt(SK_CASELABEL);
    Stmt *c = makestmt(SK_CASELABEL);
    EXPECT_EQ(a->serial, 1);
    EXPECT_EQ(b->serial, 1);
    EXPECT_EQ(c->serial, 2);
    EXPECT_EQ(curserial, 2);
    Stmt *cp = copystmt(c);
    EXPECT_EQ(cp->serial, 3);   // a copy is a new statement
    for (Stmt *sp : {a, b, c, cp})
        free_stmt(sp);
}

TEST(StmtNodes, SpliceReplacesInPlace) {
    StdContext ctx;
    Stmt *first = assign0();
    Stmt *mid = makestmt(SK_BREAK);
    Stmt *last = makestmt(SK_CONTINUE);
    makestmt_seq(makestmt_seq(first, mid), last);

    // An empty replacement leaves an effect-free statement in the list.
    splicestmt(mid, nullptr);
    EXPECT_EQ(first->next, mid);
    EXPECT_EQ(mid->next, last);
    EXPECT_EQ(show(mid), "ASSIGN CONST:L[i=0]\nCONTINUE\n");

    // A two-node replacement: the first is copied into the node, the old
    // next follows the last.
    Stmt *r1 = makestmt(SK_RETURN);
    long r1serial = r1->serial;
    Stmt *r2 = makestmt(SK_BREAK);
    splicestmt(mid, makestmt_seq(r1, r2));
    EXPECT_EQ(mid->kind, SK_RETURN);
    EXPECT_EQ(mid->serial, r1serial);
    EXPECT_EQ(mid->next, r2);
    EXPECT_EQ(r2->next, last);
    EXPECT_EQ(stmtcount(first), 4);

    nukestmt(last);
    EXPECT_EQ(show(last), "ASSIGN CONST:L[i=0]\n");
    free_stmt(first);
}

TEST(StmtNodes, CopiesTakeTheExpressionsAndFirstNodes) {
    StdContext ctx;
    Stmt *ret = makestmt(SK_RETURN);
    ret->expr1 = makeexpr_long(7);
    Stmt *cp = copystmt(ret);
    EXPECT_NE(cp->expr1, ret->expr1);
    EXPECT_EQ(show(cp), "RETURN CONST:L[i=7]\n");
    free_stmt(ret);
    free_stmt(cp);
    EXPECT_EQ(copystmt(nullptr), nullptr);
}

}  // namespace
}  // namespace xlt
