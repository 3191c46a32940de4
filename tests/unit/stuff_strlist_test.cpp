// String lists: ordering, duplicates, removal and identity.

#include <gtest/gtest.h>

#include <string>

#include "lex_fixture.h"
#include "stuff/stuff.h"
#include "test_util.h"

using namespace xlt;
using testutil::texts;

namespace {

// Exercises the linked string lists by calling one operation after another on a list that starts
// empty and comparing the joined texts. The fixture owns the list l and empties it after each
// test, so nodes linked into l need no clean-up of their own. Tests outside the fixture manage
// their lists themselves.
struct ListFixture : ::testing::Test {
    Strlist *l = nullptr;
    void TearDown() override { strlist_empty(&l); }
};

}  // namespace

TEST_F(ListFixture, AddKeepsSortedOrderWithoutDuplicates) {
    strlist_add(&l, "B");
    strlist_add(&l, "A");
    strlist_add(&l, "C");
    EXPECT_EQ(texts(l), "A,B,C");
    Strlist *b = strlist_find(l, "B");
    b->value = 42;
    // Adding a text already present returns the existing node and resets its value, so the 42 is
    // lost.
    EXPECT_EQ(strlist_add(&l, "B"), b);
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(texts(l), "A,B,C");
}

TEST_F(ListFixture, AddSortsHighBytesBeforeAscii) {
    strlist_add(&l, "a");
    // 0xe9 sorts below 'a', as it does when read as a signed char (-23 against 97).
    strlist_add(&l, "\xe9t\xe9");
    EXPECT_EQ(texts(l), "\xe9t\xe9,a");
}

TEST_F(ListFixture, AppendInsertAndEat) {
    strlist_append(&l, "mid");
    strlist_insert(&l, "first");
    strlist_append(&l, "last");
    EXPECT_EQ(texts(l), "first,mid,last");
    strlist_eat(&l);
    EXPECT_EQ(texts(l), "mid,last");
    Strlist *empty = nullptr;
    strlist_eat(&empty);
    EXPECT_EQ(empty, nullptr);
}

TEST_F(ListFixture, RemoveTakesEveryCopyAndKeepsOrder) {
    // Copies at the head, in the middle and at the end cover each relinking case.
    for (const char *s : {"x", "a", "x", "b", "x"})
        strlist_append(&l, s);
    strlist_remove(&l, "x");
    EXPECT_EQ(texts(l), "a,b");
    strlist_remove(&l, "X");
    EXPECT_EQ(texts(l), "a,b");
}

TEST_F(ListFixture, DeleteByIdentityOnly) {
    strlist_append(&l, "a");
    Strlist *b = strlist_append(&l, "b");
    // Same text but a different node, so the delete must not touch the list; it is freed
    // separately below.
    Strlist *stranger = strlist_new("b");
    strlist_delete(&l, stranger);
    EXPECT_EQ(texts(l), "a,b");
    strlist_delete(&l, b);
    EXPECT_EQ(texts(l), "a");
    strlist_empty(&stranger);
}

TEST_F(ListFixture, FindIsExactCifindIgnoresCase) {
    strlist_append(&l, "ABC");
    EXPECT_EQ(strlist_find(l, "abc"), nullptr);
    EXPECT_EQ(strlist_cifind(l, "abc"), l);
    EXPECT_EQ(strlist_find(l, nullptr), nullptr);
    EXPECT_EQ(strlist_cifind(l, nullptr), nullptr);
}

TEST_F(ListFixture, MixLinksTheSecondList) {
    Strlist *second = nullptr;
    strlist_mix(&l, second);
    EXPECT_EQ(l, nullptr);
    strlist_append(&second, "s");
    strlist_mix(&l, second);
    // The nodes are linked in, not copied, so second and third must not be emptied separately.
    EXPECT_EQ(l, second);
    Strlist *third = nullptr;
    strlist_append(&third, "t");
    strlist_mix(&l, third);
    EXPECT_EQ(texts(l), "s,t");
}

TEST(Strlist, ValueHoldsAPointer) {
    Strlist *l = nullptr;
    static int target;
    // value is wide enough to carry a pointer and give it back unchanged.
    strlist_append(&l, "p")->value = reinterpret_cast<intptr_t>(&target);
    EXPECT_EQ(reinterpret_cast<int *>(l->value), &target);
    strlist_empty(&l);
}

struct StrlistWarnings : lextest::LexTest {};

TEST_F(StrlistWarnings, EmptyingNoListIsAnInternalWarning) {
    lextest::startlex("x");
    gettok();
    // The argument is a null base pointer, not the address of an empty list, which is accepted
    // quietly.
    std::string out = lextest::captured([] { strlist_empty(nullptr); });
    EXPECT_NE(out.find("Internal error in strlist_empty: NULL base pointer [312]"),
              std::string::npos)
        << out;
}
