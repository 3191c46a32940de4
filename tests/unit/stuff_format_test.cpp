// The string toolkit and the name-format language.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "stuff/stuff.h"

using namespace xlt;

namespace {

// Runs the format functions and the string helpers on fixed input and compares the exact results.
// Rows of this type go to format_gen, which takes all arguments at once, while later tests call
// the short wrappers built for particular argument lists. Formatted results sit in a ring of eight
// shared buffers, so a pointer stays good only until the eighth call after it.
struct FormatCase {
    const char *fmt;
    const char *s1;
    const char *s2;
    long i1, i2;
    const char *expected;
};

}  // namespace

TEST(Format, Directives) {
    init_stuff();
    // This is the text that %H writes.
    xlt_home = "/opt/xlt";
    // %R cuts the suffix of the last path component only, so dir.x/prog is untouched, and %/ keeps
    // what follows the last separator. Where %/ or %! would leave nothing, as with "dir/" and
    // "--", the text stays whole. %? holds back the case change for mixed-case names. %S takes the
    // second string. A star uses up an integer: %-*d with 4 and 7 is a width of 4 and the value 7.
    // Missing strings print as empty, missing numbers as 0, and the unknown %q vanishes.
    const FormatCase cases[] = {
        {"%s.c", "prog", nullptr, 0, 0, "prog.c"},
        {"%Rs.c", "dir/prog.pas", nullptr, 0, 0, "dir/prog.c"},
        {"%R/s.h", "dir/prog.pas", nullptr, 0, 0, "prog.h"},
        {"%Rs", "dir.x/prog", nullptr, 0, 0, "dir.x/prog"},
        {"%/s", "a:b]c\\d/e", nullptr, 0, 0, "e"},
        {"%/s", "dir/", nullptr, 0, 0, "dir/"},
        {"%^s", "abc", nullptr, 0, 0, "ABC"},
        {"%^_s", "hello world", nullptr, 0, 0, "Hello World"},
        {"%~_s", "myName", nullptr, 0, 0, "my_name"},
        {"%~s", "aBcDe", nullptr, 0, 0, "a_Bc_De"},
        {"%?^s", "MixedCase", nullptr, 0, 0, "MixedCase"},
        {"%?^s", "lower", nullptr, 0, 0, "LOWER"},
        {"%!s", "a-b c", nullptr, 0, 0, "abc"},
        {"%!s", "--", nullptr, 0, 0, "--"},
        {"%H/%s", "xltrc", nullptr, 0, 0, "/opt/xlt/xltrc"},
        {"%^H", nullptr, nullptr, 0, 0, "/opt/xlt"},
        {"%5d|", nullptr, nullptr, 42, 0, "   42|"},
        {"%05d|%-05d|", nullptr, nullptr, 42, 7, "00042|7    |"},
        {"%.3d", nullptr, nullptr, 7, 0, "007"},
        {"%-*d|", nullptr, nullptr, 4, 7, "7   |"},
        {"%.*s", "abcdef", nullptr, 3, 0, "abc"},
        {"%x %o %X", nullptr, nullptr, 255, 8, "ff 10 0"},
        {"%ld%hd", nullptr, nullptr, 1, 2, "12"},
        {"%s%d", "a", nullptr, 5, 0, "a5"},
        {"%d%s", "a", nullptr, 5, 0, "5a"},
        {"%S_%s", "in", "mod", 0, 0, "mod_in"},
        {"%S_%s", "in", nullptr, 0, 0, "in_"},
        {"%_S.c", "file.pas", "MyMod", 0, 0, "mymod.c"},
        {"100%%", nullptr, nullptr, 0, 0, "100%"},
        {"a%qb", nullptr, nullptr, 0, 0, "ab"},
        {"%c%c", nullptr, nullptr, 'h', 'i', "hi"},
        {"%s|%s", nullptr, nullptr, 0, 0, "|"},
        {"%10s|", "abc", nullptr, 0, 0, "       abc|"},
        {"%^-6s|", "ab", nullptr, 0, 0, "AB    |"},
    };
    for (const auto &c : cases) {
        // Copied into a std::string at once, so later calls cannot change it.
        std::string got = format_gen(c.fmt, c.i1, c.i2, 0.0, c.s1, c.s2, nullptr);
        EXPECT_EQ(got, c.expected) << "format " << c.fmt;
    }
}

TEST(Format, RealDirectivesShareOneArgument) {
    // Both directives read the same real; it is not used up by the first.
    EXPECT_STREQ(format_g("%g %.2f", 2.5), "2.5 2.50");
    EXPECT_STREQ(format_d("%d=%g", 3), "3=3");
    // An integer directive cuts the real towards zero, so -7.9 gives -7.
    EXPECT_STREQ(format_g("%d %g", -7.9), "-7 -7.9");
    // A real beyond the range of long is held at the largest long.
    EXPECT_STREQ(format_g("%d %g", 1e300), "9223372036854775807 1e+300");
}

TEST(Format, WrappersOrderTheirArguments) {
    // The letters in a wrapper's name give the order of its arguments, s for a string and d for an
    // integer.
    EXPECT_STREQ(format_sd("%s:%d", "x", 7), "x:7");
    EXPECT_STREQ(format_ds("%d:%s", 7, "x"), "7:x");
    EXPECT_STREQ(format_dd("%d-%d", 1, 2), "1-2");
    EXPECT_STREQ(format_sss("%s%s%s", "a", "b", "c"), "abc");
    EXPECT_STREQ(format_ssd("%s%s%d", "a", "b", 3), "ab3");
    EXPECT_STREQ(format_sds("%s%d%S", "a", 2, "z"), "a2z");
    EXPECT_STREQ(format_none("plain"), "plain");
}

TEST(Format, NinthCallOverwritesTheFirstResult) {
    init_stuff();
    char *first = format_s("%s", "first");
    // With the call above, these seven fill all eight buffers, so first is still intact; the next
    // call reuses its buffer.
    for (int i = 0; i < 7; i++)
        format_d("%d", i);
    EXPECT_STREQ(first, "first");
    format_s("%s", "ninth");
    EXPECT_STREQ(first, "ninth");
}

TEST(Format, LongResultIsNeverCut) {
    std::string big(5000, 'x');
    // 5000 + 1 + 5000 characters.
    std::string got = format_ss("%s/%s", big.c_str(), big.c_str());
    EXPECT_EQ(got.size(), 10001u);
    std::string padded = format_d("%3000d", 1);
    EXPECT_EQ(padded.size(), 3000u);
    // An absurd width or precision is bounded instead of claiming gigabytes.
    EXPECT_LT(strlen(format_d("%2000000000d", 1)), 100000u);
    // A width passed through a star is bounded like one written in the format.
    EXPECT_LT(strlen(format_dd("%*d", 2000000000, 1)), 100000u);
    // The precision has more digits than a long can hold, yet it must still act as a large limit,
    // so "abc" below comes out whole.
    EXPECT_LT(strlen(format_s("%.99999999999999999999s", big.c_str())), 100000u);
    EXPECT_EQ(strlen(format_s("%.99999999999999999999s", "abc")), 3u);
}

TEST(Strings, CaseInsensitiveCompare) {
    EXPECT_EQ(strcicmp("abc", "ABC"), 0);
    // A string that is a prefix of the other sorts first.
    EXPECT_EQ(strcicmp("ab", "abc"), -1);
    EXPECT_EQ(strcicmp("abc", "ab"), 1);
    EXPECT_LT(strcicmp("abc", "abd"), 0);
    // The first three characters match; a limit of 4 brings in X against y.
    EXPECT_EQ(strcincmp("abcX", "ABCy", 3), 0);
    EXPECT_NE(strcincmp("abcX", "ABCy", 4), 0);
    EXPECT_EQ(strcincmp("ab", "abc", 5), -1);
}

TEST(Strings, Strtol) {
    // used counts everything consumed, including blanks, sign and prefix: "  +12z" is 2 + 1 + 2 =
    // 5. Scanning stops at the first digit outside the base, so "019" in octal gives 1 after two
    // characters. Base 0 picks hexadecimal or octal from the prefix. The last row is one beyond
    // LONG_MAX in size and fits only as a negative number.
    struct { const char *s; int base; long val; size_t used; } cases[] = {
        {"0x1F", 16, 31, 4},  {"-101", 2, -5, 4}, {"777", 8, 511, 3},
        {"  +12z", 16, 18, 5}, {"019", 8, 1, 2},  {"0", 8, 0, 1},
        {"0X10", 0, 16, 4},   {"010", 0, 8, 3}, {"-8000000000000000", 16, LONG_MIN, 17},
    };
    for (const auto &c : cases) {
        const char *end;
        EXPECT_EQ(my_strtol(c.s, &end, c.base), c.val) << c.s;
        EXPECT_EQ(static_cast<size_t>(end - c.s), c.used) << c.s;
    }
}

TEST(Strings, FileNames) {
    // A trailing dot asks for no extension and is itself removed. A dot in a directory name does
    // not count as one.
    struct { const char *in; const char *out; } cases[] = {
        {"prog", "prog.pas"}, {"prog.", "prog"}, {"../dir.x/prog", "../dir.x/prog.pas"},
        {"prog.p", "prog.p"},
    };
    for (const auto &c : cases) {
        char buf[64];
        copystr(buf, sizeof buf, c.in);
        fixfname(buf, sizeof buf, "pas");
        EXPECT_STREQ(buf, c.out) << c.in;
    }
    // The buffer is already full, so the name must come back unchanged.
    char small[6] = "abcde";
    fixfname(small, sizeof small, "pas");
    EXPECT_STREQ(small, "abcde");
    char tight[8] = "abcd";   // "abcd.pas" needs 9 bytes: no cut extension
    fixfname(tight, sizeof tight, "pas");
    EXPECT_STREQ(tight, "abcd");
    char name[32] = "dir.x/prog";
    removesuffix(name);
    EXPECT_STREQ(name, "dir.x/prog");
    char name2[32] = "a/prog.pas";
    removesuffix(name2);
    EXPECT_STREQ(name2, "a/prog");
}

TEST(Strings, Tokenizer) {
    // A run of delimiters gives no empty token, and once the text is used up each further call
    // returns null.
    char text[] = "  one,two,,three";
    EXPECT_STREQ(my_strtok(text, " ,"), "one");
    EXPECT_STREQ(my_strtok(nullptr, " ,"), "two");
    EXPECT_STREQ(my_strtok(nullptr, " ,"), "three");
    EXPECT_EQ(my_strtok(nullptr, " ,"), nullptr);
    EXPECT_EQ(my_strtok(nullptr, " ,"), nullptr);
}

TEST(Strings, CharactersAndCopies) {
    // Unlike strchr, it does not find the terminating zero.
    EXPECT_EQ(my_strchr("abc", 0), nullptr);
    EXPECT_STREQ(my_strrchr("a/b/c", '/'), "/c");
    // Only ASCII letters change case; 0xe9 passes through.
    EXPECT_EQ(my_toupper(0xe9), 0xe9);
    char *s = stralloc("abc");
    // The new text lies inside the old string, so it must be copied before the old one is freed.
    strchange(&s, s + 1);
    EXPECT_STREQ(s, "bc");
    free(s);
    EXPECT_STREQ(strupper("aBc1"), "ABC1");
    EXPECT_STREQ(strlower("aBc1"), "abc1");
}
