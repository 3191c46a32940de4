/* String routines with 1-based positions at and past both ends, huge
   positions and counts, and destinations that overlap their sources.
   Every source and destination is a heap block of exactly the size the
   result needs, so that under AddressSanitizer a read past a terminator
   or a write past the result fails the test. */
#include <xlt/xlt.h>
#include "check.h"

/* An exact-size heap copy of s with room for `extra` more characters. */
static char *copy(const char *s, size_t extra)
{
    /* The count takes in the terminator, so memcpy brings it along. The extra bytes after it stay
       uninitialised, so a routine that reads them gets no defined value. The caller frees the
       block. */
    size_t n = strlen(s) + 1;
    char *p = (char *)malloc(n + extra);

    memcpy(p, s, n);
    return p;
}

/* A position below 1 counts as 1 and does not shorten the length: position 0 with length 2 gives
   "he", not "h". A position past the end, or a length of 0 or less, gives the empty string. */
static void test_strsub(void)
{
    static const struct { const char *s; long pos, len; const char *want; } cases[] = {
        {"hello", 1, 5, "hello"},
        {"hello", 2, 3, "ell"},
        {"hello", 0, 2, "he"},
        {"hello", -5, 2, "he"},
        {"hello", LONG_MIN, 3, "hel"},
        {"hello", 5, 1, "o"},
        {"hello", 5, 10, "o"},
        {"hello", 6, 1, ""},
        {"hello", 7, 1, ""},
        {"hello", LONG_MAX, 1, ""},
        {"hello", 2, LONG_MAX, "ello"},
        {"hello", LONG_MAX, LONG_MAX, ""},
        {"hello", 1, 0, ""},
        {"hello", 1, -1, ""},
        {"hello", 3, LONG_MIN, ""},
        {"", 1, 1, ""},
        {"", 0, 0, ""},
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        /* dst is sized from the expected result, not from the length asked for, so {2, LONG_MAX}
           on "hello" gets only the 5 bytes that "ello" and its terminator need. */
        char *s = copy(cases[i].s, 0), *dst = (char *)malloc(strlen(cases[i].want) + 1);

        CHECK(P_strsub(dst, s, cases[i].pos, cases[i].len) == dst);
        CHECKF(!strcmp(dst, cases[i].want), "P_strsub(\"%s\", %ld, %ld) = \"%s\", want \"%s\"",
               cases[i].s, cases[i].pos, cases[i].len, dst, cases[i].want);
        /* The result built over the source itself. */
        P_strsub(s, s, cases[i].pos, cases[i].len);
        /* The first call wrote only to dst, so s still held the full text when it became its own
           destination. The result is never longer than the source, so the block needs no extra
           room. */
        CHECKF(!strcmp(s, cases[i].want), "in place: \"%s\"", s);
        free(s);
        free(dst);
    }
}

/* The result is a 1-based position counted from the start of s, not from the start argument:
   looking for "o" in "hello world" from 6 gives 8. 0 means not found, and an empty pattern is
   never found. */
static void test_strpos(void)
{
    static const struct { const char *s, *pat; long start, want; } cases[] = {
        {"hello world", "o", 1, 5},
        {"hello world", "o", 5, 5},
        {"hello world", "o", 6, 8},
        {"hello world", "o", 9, 0},
        {"hello world", "o", 0, 5},
        {"hello world", "o", LONG_MIN, 5},
        {"hello world", "d", 11, 11},
        {"hello world", "d", 12, 0},
        {"hello world", "d", 13, 0},
        {"hello world", "d", LONG_MAX, 0},
        {"hello world", "", 1, 0},
        {"hello", "hello!", 1, 0},
        {"aaa", "aa", 2, 2},
        {"", "a", 1, 0},
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        /* The pattern gets an exact block too, so comparing "hello!" with the shorter "hello" may
           not run past the terminator of either one. */
        char *s = copy(cases[i].s, 0), *pat = copy(cases[i].pat, 0);
        long got = P_strpos(s, pat, cases[i].start);

        CHECKF(got == cases[i].want, "P_strpos(\"%s\", \"%s\", %ld) = %ld, want %ld",
               cases[i].s, cases[i].pat, cases[i].start, got, cases[i].want);
        free(s);
        free(pat);
    }
}

/* A position below 1 is not moved up to 1 as in P_strsub: {0, 2} leaves "hello" whole. The same
   holds for a position past the end and for a length of 0 or less. */
static void test_strdelete(void)
{
    /* In {2, LONG_MAX} the sum of position and length does not fit a long, so the length has to be
       limited by what is left of the string before the two are added. */
    static const struct { long pos, len; const char *want; } cases[] = {
        {1, 1, "ello"}, {5, 1, "hell"}, {5, 10, "hell"}, {2, 3, "ho"}, {1, 5, ""},
        {6, 1, "hello"}, {0, 2, "hello"}, {-1, 3, "hello"}, {LONG_MIN, 3, "hello"},
        {2, LONG_MAX, "h"}, {2, 0, "hello"}, {2, -1, "hello"}, {LONG_MAX, 1, "hello"},
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        char *s = copy("hello", 0);

        CHECK(P_strdelete(s, cases[i].pos, cases[i].len) == s);
        CHECKF(!strcmp(s, cases[i].want), "P_strdelete(\"hello\", %ld, %ld) = \"%s\"",
               cases[i].pos, cases[i].len, s);
        free(s);
    }
}

/* Here positions are clamped at both ends: anything below 1 inserts in front, and anything past
   the end appends, so 7 gives "helloXY" just as 6 does. */
static void test_strinsert(void)
{
    static const struct { const char *src; long pos; const char *want; } cases[] = {
        {"XY", 1, "XYhello"}, {"XY", 3, "heXYllo"}, {"XY", 5, "hellXYo"},
        {"XY", 6, "helloXY"}, {"XY", 7, "helloXY"}, {"XY", LONG_MAX, "helloXY"},
        {"XY", 0, "XYhello"}, {"XY", LONG_MIN, "XYhello"}, {"", 2, "hello"},
    };
    size_t i;
    char *s;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        char *src = copy(cases[i].src, 0);

        /* The source length is all the room s gets: "hello" with "XY" has 5 + 1 + 2 = 8 bytes,
           exactly "helloXY" and its terminator. */
        s = copy("hello", strlen(cases[i].src));
        CHECK(P_strinsert(src, s, cases[i].pos) == s);
        CHECKF(!strcmp(s, cases[i].want), "P_strinsert(\"%s\", \"hello\", %ld) = \"%s\"",
               cases[i].src, cases[i].pos, s);
        free(s);
        free(src);
    }
    /* A string inserted into itself, or a part of itself. */
    s = copy("abc", 3);
    /* The expected text is "ab", then the old "abc", then "c". Making room moves the 'c' that is
       also part of the source, so the source has to be read as it was before the move. */
    P_strinsert(s, s, 3);
    CHECKF(!strcmp(s, "ababcc"), "insert into itself: \"%s\"", s);
    free(s);
    s = copy("abc", 2);
    /* The source is "bc" inside s itself, and opening a gap of two at the front shifts it to the
       right. The wanted result still uses the old characters: "bc" followed by "abc". */
    P_strinsert(s + 1, s, 1);
    CHECKF(!strcmp(s, "bcabc"), "insert own tail: \"%s\"", s);
    free(s);
}

/* The characters overwrite s2 from p2 on instead of pushing its text aside, and the rest of s2
   stays: "ab" at 2 in "xyz" gives "xab". Positions below 1 count as 1, and n is cut to what s1
   still holds from p1. */
static void test_strmove(void)
{
    static const struct {
        long n; const char *s1; long p1; const char *s2; long p2; const char *want;
    } cases[] = {
        {3, "abcdef", 2, "xxxxxx", 1, "bcdxxx"},
        {3, "abcdef", 5, "xxxxxx", 1, "efxxxx"},     /* only two to copy */
        {3, "abcdef", 7, "xxxxxx", 1, "xxxxxx"},     /* from the terminator: nothing */
        {3, "abcdef", 9, "xxxxxx", 1, "xxxxxx"},
        {3, "abcdef", LONG_MAX, "xxxxxx", 1, "xxxxxx"},
        {2, "ab", 1, "xy", 3, "xyab"},              /* extends the destination */
        {2, "ab", 1, "xy", 5, "xy  ab"},            /* the gap becomes blanks */
        {2, "ab", 1, "xyz", 2, "xab"},
        {2, "ab", 0, "xyz", 0, "abz"},
        {0, "ab", 1, "xyz", 1, "xyz"},
        {-4, "ab", 1, "xyz", 1, "xyz"},
        {LONG_MAX, "ab", 2, "xyz", 1, "byz"},
    };
    size_t i;
    char *s;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        char *s1 = copy(cases[i].s1, 0);
        /* The lengths are unsigned, so the comparison keeps the subtraction from wrapping round.
           For "xy" becoming "xy  ab" grow is 4, which makes a block of 7 bytes. */
        size_t grow = strlen(cases[i].want) > strlen(cases[i].s2)
                          ? strlen(cases[i].want) - strlen(cases[i].s2) : 0;

        s = copy(cases[i].s2, grow);
        P_strmove(cases[i].n, s1, cases[i].p1, s, cases[i].p2);
        CHECKF(!strcmp(s, cases[i].want), "P_strmove(%ld, \"%s\", %ld, \"%s\", %ld) = \"%s\"",
               cases[i].n, cases[i].s1, cases[i].p1, cases[i].s2, cases[i].p2, s);
        free(s);
        free(s1);
    }
    /* Moves within one string, both ways. */
    s = copy("abcdef", 0);
    /* Source and destination share positions 3 and 4. A plain copy from the left would read
       characters it had already replaced and give "ababab". */
    P_strmove(4, s, 1, s, 3);
    CHECKF(!strcmp(s, "ababcd"), "move right within: \"%s\"", s);
    strcpy(s, "abcdef");
    /* The opposite overlap: a copy from the right end would spoil its own source here and give
       "efefef". Together the two moves demand a copy that suits either direction. */
    P_strmove(4, s, 3, s, 1);
    CHECKF(!strcmp(s, "cdefef"), "move left within: \"%s\"", s);
    free(s);
}

static void test_strsetlen(void)
{
    /* Each string sits in a buffer of exactly room + 1 bytes whose bytes
       past the terminator are 'x', as an earlier, longer text leaves them. */
    static const struct { const char *s; long n, room; const char *want; } cases[] = {
        {"ab", 5, 5, "ab   "},        /* lengthened with blanks, not the old text */
        {"ab", 4, 5, "ab  "},
        {"ab", 9, 5, "ab   "},        /* no more than the room */
        {"ab", LONG_MAX, 5, "ab   "},
        {"abcde", 2, 5, "ab"},
        {"abcde", 5, 5, "abcde"},
        {"ab", 0, 5, ""},
        {"ab", -3, 5, ""},
        {"ab", LONG_MIN, 5, ""},
        {"", 3, 3, "   "},
        {"", 1, 0, ""},
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        size_t room = (size_t)cases[i].room;
        char *s = (char *)malloc(room + 1);

        /* The order matters: the text goes in last, so that its own terminator lands among the 'x'
           bytes. With "ab" and room 5 the buffer is a, b, 0, x, x, 0, and a routine that only
           moved the terminator would uncover the old bytes. */
        memset(s, 'x', room);
        s[room] = '\0';
        memcpy(s, cases[i].s, strlen(cases[i].s) + 1);
        CHECK(P_strsetlen(s, cases[i].n, cases[i].room) == s);
        CHECKF(!strcmp(s, cases[i].want), "P_strsetlen(\"%s\", %ld, %ld) = \"%s\"", cases[i].s,
               cases[i].n, cases[i].room, s);
        free(s);
    }
}

/* Only blanks are trimmed, so a tab stays at either end. A repeat count of 0 or less gives the
   empty string. The pad width is the total length wanted, and a string already longer is kept
   whole, not cut. */
static void test_trim_rpt_pad(void)
{
    static const struct { const char *s, *ltrim, *rtrim; } trims[] = {
        {"  ab  ", "ab  ", "  ab"}, {"   ", "", ""}, {"", "", ""}, {"ab", "ab", "ab"},
        {"\tab ", "\tab ", "\tab"},
    };
    static const struct { const char *s; long n; const char *want; } rpts[] = {
        {"ab", 3, "ababab"}, {"ab", 1, "ab"}, {"ab", 0, ""}, {"ab", -2, ""},
        {"ab", LONG_MIN, ""}, {"", 5, ""},
    };
    static const struct { const char *s; int fill; long width; const char *want; } pads[] = {
        {"ab", '*', 5, "ab***"}, {"abcdef", '*', 3, "abcdef"}, {"ab", ' ', 0, "ab"},
        {"ab", ' ', -1, "ab"}, {"ab", ' ', LONG_MIN, "ab"}, {"", '-', 2, "--"},
    };
    size_t i;

    for (i = 0; i < sizeof trims / sizeof trims[0]; i++) {
        char *s = copy(trims[i].s, 0);

        /* This check has to come before P_strrtrim, which shortens s in place. After it "  ab  "
           would have lost its trailing blanks and the left trim could no longer give "ab  ". */
        CHECKF(!strcmp(P_strltrim(s), trims[i].ltrim), "P_strltrim(\"%s\")", trims[i].s);
        CHECKF(P_strrtrim(s) == s && !strcmp(s, trims[i].rtrim), "P_strrtrim(\"%s\") = \"%s\"",
               trims[i].s, s);
        free(s);
    }
    for (i = 0; i < sizeof rpts / sizeof rpts[0]; i++) {
        char *s = copy(rpts[i].s, 0), *dst = (char *)malloc(strlen(rpts[i].want) + 1);

        CHECK(P_strrpt(dst, s, rpts[i].n) == dst);
        CHECKF(!strcmp(dst, rpts[i].want), "P_strrpt(\"%s\", %ld) = \"%s\"", rpts[i].s,
               rpts[i].n, dst);
        free(s);
        free(dst);
    }
    for (i = 0; i < sizeof pads / sizeof pads[0]; i++) {
        char *s = copy(pads[i].s, 0), *dst = (char *)malloc(strlen(pads[i].want) + 1);

        CHECK(P_strpad(dst, s, pads[i].fill, pads[i].width) == dst);
        CHECKF(!strcmp(dst, pads[i].want), "P_strpad(\"%s\", '%c', %ld) = \"%s\"", pads[i].s,
               pads[i].fill, pads[i].width, dst);
        free(s);
        free(dst);
    }
    /* Results built over their source. */
    {
        /* Two characters, the terminator and 4 more make 7 bytes, just enough for both
           six-character results below. */
        char *s = copy("ab", 4);

        P_strrpt(s, s, 3);
        CHECKF(!strcmp(s, "ababab"), "repeat in place: \"%s\"", s);
        strcpy(s, "ab");
        P_strpad(s, s, '.', 6);
        CHECKF(!strcmp(s, "ab...."), "pad in place: \"%s\"", s);
        free(s);
    }
}

/* The scans return a signed offset from the pointer they are given, not a 1-based position. The
   sign of the count sets the direction, and a scan without a hit returns the count itself. */
static void test_compare_and_scan(void)
{
    static const char text[] = "  hello";
    char *s = copy(text, 0);

    CHECK(P_strcicmp("abc", "ABC") == 0);
    CHECK(P_strcicmp("abc", "abD") < 0);
    CHECK(P_strcicmp("ab", "abc") < 0);
    CHECK(P_strcicmp("B", "a") > 0);
    CHECK(P_strcicmp("", "") == 0);

    CHECK(P_scanne(7, ' ', s) == 2);
    CHECK(P_scaneq(7, 'l', s) == 4);
    CHECK(P_scaneq(3, 'l', s) == 3);        /* not within the limit: the limit */
    /* s + 4 is the first 'l' of "  hello". Going back it passes 'l', 'e' and 'h' at offsets 0, -1
       and -2 and meets a blank at -3. */
    CHECK(P_scaneq(-5, ' ', s + 4) == -3);  /* backwards from the first 'l' */
    CHECK(P_scanne(-4, 'l', s + 5) == -2);
    CHECK(P_scaneq(-2, 'z', s + 4) == -2);
    CHECK(P_scaneq(0, 'h', s) == 0);
    CHECK(P_scaneq(7, 'h' + 256, s) == 2);  /* the char argument is a byte */
    free(s);
}

/* The code is 0 on success, otherwise the 1-based position where the text stops being a number: 3
   for "12a4", and one past the end for "" and "-". A leading blank is accepted but a trailing one
   is an error, and a value too big for a long fails as well. */
static void test_val(void)
{
    static const struct {
        const char *s;
        long code, value;
    } ints[] = {
        {"123", 0, 123}, {"-456", 0, -456}, {" 7", 0, 7}, {"$1F", 0, 31},
        {"12a4", 3, 0}, {"", 1, 0}, {"-", 2, 0}, {"1 ", 2, 0},
        {"99999999999999999999999", 24, 0}, {"--1", 2, 0},
    };
    /* strtod would accept "0x10" and "inf", but both must fail here, at the 'x' and at the first
       letter. */
    static const struct {
        const char *s;
        long code;
        double value;
    } reals[] = {
        {"2.5", 0, 2.5}, {"-0.125", 0, -0.125}, {"1e3", 0, 1000.0}, {"1.2.3", 4, 0.0},
        {"", 1, 0.0}, {"0x10", 2, 0.0}, {"inf", 1, 0.0},
    };
    size_t i;

    for (i = 0; i < sizeof ints / sizeof ints[0]; i++) {
        /* The start value differs from every expected one, so a 0 after a failure shows that the
           routine stored it. */
        long v = 99;
        CHECK(P_vali(ints[i].s, &v) == ints[i].code);
        CHECK(v == ints[i].value);               /* 0 on failure */
    }
    for (i = 0; i < sizeof reals / sizeof reals[0]; i++) {
        double d = 9.0;
        CHECK(P_valr(reals[i].s, &d) == reals[i].code);
        /* Exact comparison works because each expected value has an exact binary form. */
        CHECK(d == reals[i].value);
    }
}

/* The cases the end-to-end table against a Pascal compiler cannot show:
   non-finite values, negative and huge decimal counts, and texts that do
   not fit the buffer, which is a heap block of exactly P_REALFIXSIZE. */
static void test_realfix(void)
{
    /* Halves round away from zero, 0.125 to "0.13" and -2.5 to "-3", and a negative value that
       rounds to zero keeps its sign. Negative counts and texts too long for the buffer come out in
       exponent form. A NULL want leaves the text open, and only the returned pointer and the
       length are checked. */
    static const struct {
        double x;
        long d;
        const char *want;
    } cases[] = {
        {0.125, 2, "0.13"}, {-2.5, 0, "-3"}, {9.995, 2, "10.00"},
        {-0.001, 2, "-0.00"}, {0.0, 0, "0"},
        {HUGE_VAL, 2, "+Inf"}, {-HUGE_VAL, 0, "-Inf"}, {NAN, 3, "Nan"},
        {12.5, -2, " 1.25E+01"}, {12.5, LONG_MIN, NULL},
        {1e300, 2, " 1.0E+300"}, {-1e250, 4, "-1.0E+250"}, {1.0, LONG_MAX, " 1.0E+00"},
        {1.0, P_REALFIXSIZE - 3, NULL}, {1.0, P_REALFIXSIZE - 2, " 1.0E+00"},
    };
    char *buf = (char *)malloc(P_REALFIXSIZE);
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        char *r = P_realfix(buf, cases[i].x, cases[i].d);
        CHECKF(r == buf, "case %u", (unsigned)i);
        CHECKF(strlen(buf) < P_REALFIXSIZE, "case %u", (unsigned)i);
        if (cases[i].want)
            CHECKF(!strcmp(buf, cases[i].want), "case %u gave %s", (unsigned)i, buf);
    }
    /* 1 with P_REALFIXSIZE - 3 decimals is the longest fixed text. */
    P_realfix(buf, 1.0, P_REALFIXSIZE - 3);
    /* '1', the point and P_REALFIXSIZE - 3 digits make P_REALFIXSIZE - 1 characters, and the
       terminator fills the last byte. One more decimal no longer fits, which is why the last table
       entry expects the exponent form. */
    CHECK(strlen(buf) == P_REALFIXSIZE - 1 && buf[1] == '.' && buf[P_REALFIXSIZE - 2] == '0');
    free(buf);
}

/* The tests here share no strings or other state of their own, so their order is free, but
   check_done comes last because its value becomes the exit status. */
int main(int argc, char **argv)
{
    P_startup(argc, argv);
    test_strsub();
    test_strpos();
    test_strdelete();
    test_strinsert();
    test_strmove();
    test_strsetlen();
    test_trim_rpt_pad();
    test_compare_and_scan();
    test_val();
    test_realfix();
    return check_done("strings");
}
