// C string and character literals.

#include <gtest/gtest.h>

#include <string>

#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

using namespace xlt;

// Checks how raw bytes and character codes are turned into C literals. Each table row goes through
// makeCstring() or makeCchar() and is compared with the exact source text expected. Octal escapes
// have three digits where a digit follows, so that the digit is not read as part of the escape.
TEST(OutLiterals, StringEscapes) {
    init_stuff();
    struct Case {
        // Rows containing a NUL pass an explicit length, as construction from a plain literal
        // would stop there.
        std::string bytes;
        const char *expected;
    } cases[] = {
        {std::string("a\0" "1", 3), "\"a\\0001\""},   // a digit after NUL: octal
        {std::string("a\0", 2), "\"a\\0\""},
        {std::string("\0x", 2), "\"\\0x\""},
        {"tab\there\nnew\bback\fff", "\"tab\\there\\nnew\\bback\\fff\""},
        {"say \"hi\" \\ 'ok'", "\"say \\\"hi\\\" \\\\ 'ok'\""},
        {"\r\x7f\xc8" "1", "\"\\015\\177\\3101\""},
        {"", "\"\""},
        {"what?" "?!", "\"what?\\?!\""},   // no trigraph: the second '?' escaped
        {"???" "?= ?x?", "\"?\\?\\?\\?= ?x?\""},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(makeCstring(c.bytes.data(), static_cast<int>(c.bytes.size())), c.expected)
            << "bytes of length " << c.bytes.size();
}

TEST(OutLiterals, LongStringsAreNotCut) {
    init_stuff();
    std::string bytes(3000, '\x01');
    std::string lit = makeCstring(bytes.data(), static_cast<int>(bytes.size()));
    // Each byte becomes four characters, plus two quotes: 2 + 4 * 3000 = 12002.
    EXPECT_EQ(lit.size(), 2 + 4 * bytes.size());
    EXPECT_EQ(lit.substr(0, 9), "\"\\001\\001");
}

TEST(OutLiterals, CharacterLiterals) {
    init_stuff();
    initrc();
    struct Case {
        int c;
        const char *expected;
    } cases[] = {
        {'a', "'a'"},  {39, "'\\''"},   {'\\', "'\\\\'"}, {'"', "'\"'"},
        {200, "'\\310'"}, {0, "'\\0'"}, {'\n', "'\\n'"},  {'\t', "'\\t'"},
        {8, "'\\b'"},  {12, "'\\f'"},   {13, "'\\015'"},  {256, "256"},
        {-1, "-1"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(makeCchar(c.c), c.expected) << "character " << c.c;
    // With this option off, NUL is written as a plain 0; initrc() below restores the default.
    nullcharconst = 0;
    EXPECT_STREQ(makeCchar(0), "0");
    initrc();
}
