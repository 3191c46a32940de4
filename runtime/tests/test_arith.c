/* Arithmetic with Pascal semantics: MOD, REM and ROUND on negative and
   boundary values, integer power, shifts, sign extension, byte swap and
   the random generator. */
#include <xlt/xlt.h>
#include "check.h"

/* Calls fn(a, b) and reports whether it escaped with `code`. */
static int escapes2(long (*fn)(long, long), long a, long b, long code)
{
    TRY(try1);
        fn(a, b);
        /* Reached only when fn returned normally, which counts as not having escaped. */
        return 0;
    RECOVER(try1);
        /* An escape with a different code also yields 0, so the caller's CHECK fails for a wrong
           code as well as for none. */
        return P_escapecode == code;
    ENDTRY(try1);
    return 0;
}

/* Whether P_round(x) escapes with an overflow. */
static int round_escapes(double x)
{
    TRY(try2);
        P_round(x);
        return 0;
    RECOVER(try2);
        return P_escapecode == P_ESC_OVERFLOW;
    ENDTRY(try2);
    return 0;
}

static void test_mod_rem(void)
{
    /* mod lies in 0..|b|-1 whatever the signs, while rem takes the sign of a: for -7 and 3 they
       are 2 and -1. In the row LONG_MIN, LONG_MAX, adding b once gives -1, so it takes a second
       addition to reach 2^63 - 2. */
    static const struct { long a, b, mod, rem; } cases[] = {
        {7, 3, 1, 1},
        {-7, 3, 2, -1},
        {7, -3, 1, 1},
        {-7, -3, 2, -1},
        {0, 5, 0, 0},
        {-1, 5, 4, -1},
        {-5, 5, 0, 0},
        {6, 1, 0, 0},
        {-6, -1, 0, 0},
        {LONG_MIN, -1, 0, 0},       /* C's % would overflow */
        {LONG_MAX, -1, 0, 0},
        {LONG_MIN, 1, 0, 0},
#if LONG_MAX == 9223372036854775807L
        {LONG_MIN, 3, 1, -2},
        {LONG_MAX, 3, 1, 1},
        {LONG_MIN, LONG_MAX, 9223372036854775806L, -1},
        {LONG_MAX, LONG_MIN, LONG_MAX, LONG_MAX},
        {LONG_MIN, LONG_MIN, 0, 0},
        {LONG_MIN, -7, 6, -1},
        {-1, LONG_MIN, LONG_MAX, -1},
        {LONG_MIN, 10, 2, -8},
#endif
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        long a = cases[i].a, b = cases[i].b;

        CHECKF(P_mod(a, b) == cases[i].mod, "P_mod(%ld, %ld) = %ld, want %ld", a, b,
               P_mod(a, b), cases[i].mod);
        CHECKF(P_rem(a, b) == cases[i].rem, "P_rem(%ld, %ld) = %ld, want %ld", a, b,
               P_rem(a, b), cases[i].rem);
    }
    /* A zero divisor must escape for positive, negative and zero dividends alike. */
    CHECK(escapes2(P_mod, 5, 0, P_ESC_DIVZERO));
    CHECK(escapes2(P_rem, -5, 0, P_ESC_DIVZERO));
    CHECK(escapes2(P_mod, 0, 0, P_ESC_DIVZERO));
}

static void test_round(void)
{
    /* Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The values next to 0.5 and
       2.5 are the closest doubles below them and must not be pulled up. Near 2^52 doubles still
       have halves, but adding 0.5 may itself round. */
    static const struct { double x; long want; } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.4, 0},
        {0.5, 1},
        {-0.5, -1},
        {1.5, 2},
        {2.5, 3},
        {-2.5, -3},
        {-3.5, -4},
        {2.4999999999999996, 2},
        {0.49999999999999994, 0},   /* floor(x + 0.5) would give 1 */
        {-0.49999999999999994, 0},
        {4503599627370495.5, 4503599627370496L},
        {-4503599627370495.5, -4503599627370496L},
        {4503599627370497.0, 4503599627370497L},
#if LONG_MAX == 9223372036854775807L
        {-9223372036854775808.0, LONG_MIN},
        {9223372036854774784.0, 9223372036854774784L},
#endif
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++)
        CHECKF(P_round(cases[i].x) == cases[i].want, "P_round(%.17g) = %ld, want %ld",
               cases[i].x, P_round(cases[i].x), cases[i].want);
    /* The largest 64-bit long is about 9.22e18, so this is just out of range. */
    CHECK(round_escapes(9.3e18));
    CHECK(round_escapes(-9.3e18));
    CHECK(round_escapes(1e300));
    /* Comparisons with a NaN are false, so a range test that only looks for too large or too small
       would let it through. */
    CHECK(round_escapes(nan("")));
    CHECK(round_escapes((double)LONG_MAX));  /* rounds to 2^63, one past the top */
}

/* Gives ipow the exact function type that escapes2 takes as its argument. */
static long ipow_l(long a, long b)
{
    return ipow(a, b);
}

static void test_ipow(void)
{
    /* A negative exponent gives the reciprocal cut to an integer: 1 stays 1, -1 depends on whether
       the exponent is odd, and larger bases give 0, as 2^-1 is 0.5. (-2)^63 is exactly LONG_MIN
       and must come out without loss. */
    static const struct { long base, exp, want; } cases[] = {
        {2, 10, 1024},
        {-2, 3, -8},
        {-2, 4, 16},
        {0, 0, 1},
        {0, 5, 0},
        {7, 0, 1},
        {1, -5, 1},
        {-1, -3, -1},
        {-1, -4, 1},
        {2, -1, 0},
        {-3, -2, 0},
#if LONG_MAX == 9223372036854775807L
        {3, 39, 4052555153018976267L},
        {-2, 63, LONG_MIN},
        {2, 64, 0},                 /* wraps, without undefined behaviour */
#endif
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++)
        CHECKF(ipow(cases[i].base, cases[i].exp) == cases[i].want, "ipow(%ld, %ld) = %ld",
               cases[i].base, cases[i].exp, ipow(cases[i].base, cases[i].exp));
    /* 0 to a negative power would be a division by zero, so it has no row in the table. */
    CHECK(escapes2(ipow_l, 0, -1, P_ESC_DIVZERO));
}

static void test_shifts_and_bits(void)
{
    /* Shifting rounds towards minus infinity, so -7 by 1 gives -4, not -3. A count of zero or less
       leaves x alone, and one beyond the word width leaves only the sign, 0 or -1, where a plain C
       shift would be undefined. */
    static const struct { long x; int n; long want; } asr[] = {
        {-1, 1, -1}, {-8, 1, -4}, {-7, 1, -4}, {7, 1, 3}, {5, 0, 5}, {-5, -2, -5},
        {LONG_MIN, 1, LONG_MIN / 2}, {LONG_MAX, 200, 0}, {LONG_MIN, 200, -1},
        {-1, (int)(CHAR_BIT * sizeof(long)) - 1, -1},
    };
    /* Bits above the given width are ignored: 0x1F in 4 bits is read as 0xF, hence -1. A width of
       0 gives 0. */
    static const struct { long v; int bits; long want; } ext[] = {
        {0xF, 4, -1}, {0x7, 4, 7}, {0x8, 4, -8}, {0x1F, 4, -1}, {0x10, 4, 0},
        {-1, 3, -1}, {0x80, 8, -128}, {0x7F, 8, 127}, {5, 0, 0},
        {LONG_MIN, (int)(CHAR_BIT * sizeof(long)), LONG_MIN},
        {1, 1, -1}, {2, 1, 0},
    };
    /* Only the low 16 bits take part, and the swapped result is read as signed: 0x00FF becomes
       0xFF00, which is -256. */
    static const struct { int x, want; } swap[] = {
        {0x1234, 0x3412}, {0x00FF, -256}, {-2, -257}, {0x7F80, -32641}, {0, 0},
        {0x12345678, 0x7856},
    };
    size_t i;

    for (i = 0; i < sizeof asr / sizeof asr[0]; i++)
        CHECKF(P_asr(asr[i].x, asr[i].n) == asr[i].want, "P_asr(%ld, %d) = %ld", asr[i].x,
               asr[i].n, P_asr(asr[i].x, asr[i].n));
    for (i = 0; i < sizeof ext / sizeof ext[0]; i++)
        CHECKF(P_signext(ext[i].v, ext[i].bits) == ext[i].want, "P_signext(%ld, %d) = %ld",
               ext[i].v, ext[i].bits, P_signext(ext[i].v, ext[i].bits));
    for (i = 0; i < sizeof swap / sizeof swap[0]; i++)
        CHECKF(P_swap(swap[i].x) == swap[i].want, "P_swap(%#x) = %d", swap[i].x,
               P_swap(swap[i].x));
}

static void test_random(void)
{
    long hits[10] = {0};
    int i;

    for (i = 0; i < 20000; i++) {
        long r = P_randint(10);
        double x = P_randreal();

        CHECKF(r >= 0 && r < 10, "P_randint(10) = %ld", r);
        CHECKF(x >= 0.0 && x < 1.0, "P_randreal() = %g", x);
        /* CHECKF records a failure and carries on, so a value out of range must be kept from
           indexing hits. */
        if (r >= 0 && r < 10)
            hits[r]++;
    }
    /* The standard deviation of each count is about 42, so the margin of 300 is some seven
       deviations wide and chance alone hardly ever fails it. */
    for (i = 0; i < 10; i++)    /* about 2000 each; far from it means bias */
        CHECKF(hits[i] > 1700 && hits[i] < 2300, "value %d drawn %ld times", i, hits[i]);
    /* An empty range has no value to draw, and 0 is expected instead. */
    CHECK(P_randint(0) == 0 && P_randint(-5) == 0);
    CHECK(P_randint(1) == 0);
    CHECK(P_randint(LONG_MAX) >= 0);
}

int main(int argc, char **argv)
{
    P_startup(argc, argv);
    test_mod_rem();
    test_round();
    test_ipow();
    test_shifts_and_bits();
    test_random();
    return check_done("arith");
}
