/* Packed-array element access against a model: arrays of byte and short
   storage units (signed and unsigned), and small arrays held in one
   integer word, for every element width, with the three ways generated
   code stores (STOREBITS; CLRBITS then PUTBITS; PUTBITS of all ones). */
#include <xlt/xlt.h>
#include "check.h"

/* Stores pseudo-random values in packed arrays through the bit macros, keeps the same values
   unpacked in a model array, then reads each element back as unsigned and as signed and compares.
   UNIT_TEST and WORD_TEST expand to whole test functions, which main calls one after another. The
   model holds values as they were given; as_unsigned and as_signed cut them to the element width
   only when comparing. rng is shared and starts from a constant, so a run repeats the same values,
   but reordering the tests changes what each one draws. */
static unsigned long rng = 987654321;

static long rnd(long n)
{
    /* Unsigned arithmetic wraps on overflow by definition, which this generator relies on. */
    rng = rng * 6364136223846793005UL + 1442695040888963407UL;
    /* The low bits of such a generator repeat after short periods, so the upper ones are used. n
       must be positive; the result lies in 0..n-1. */
    return (long)((rng >> 33) % (unsigned long)n);
}

/* The signed and unsigned readings of the low `width` bits of v. */
static long as_unsigned(long v, int width)
{
    /* The mask is built by a shift, so width must be less than the number of bits in a long. For v
       = -3 and width 4 the result is 13. */
    return (long)((unsigned long)v & ((1UL << width) - 1));
}

static long as_signed(long v, int width)
{
    long u = as_unsigned(v, width);

    /* A set top bit means a negative value: at width 4, 13 is at least 8 and becomes 13 - 16 = -3,
       while 7 stays 7. At width 1 the only values are 0 and -1. */
    return u >= (1L << (width - 1)) ? u - (1L << width) : u;
}

/* The largest case is 24 shorts of one-bit elements, 24 * 16 = 384, which is the size of the model
   in UNIT_TEST. A unit type wider than 16 bits would need a larger model. */
#define UNITS 24

/* One test per storage-unit type T with log2 of its bits U. */
#define UNIT_TEST(name, T, U)                                                   \
    static void name(void)                                                      \
    {                                                                           \
        int e;                                                                  \
        for (e = 0; e <= 3 && e <= (U); e++) {                                  \
            int width = 1 << e, n = UNITS * ((1 << (U)) / width), step, i;      \
            T a[UNITS];                                                         \
            long model[UNITS * 16];                                             \
            memset(a, 0, sizeof a);                                             \
            memset(model, 0, sizeof model);                                     \
            for (step = 0; step < 2000; step++) {                               \
                long idx = rnd(n), v = rnd(1L << width) - (1L << (width - 1));  \
                switch (step % 3) {                                             \
                case 0: P_storebits_UB(a, idx, v, e, U); break;                 \
                case 1: P_clrbits_B(a, idx, e, U), P_putbits_SB(a, idx, v, e, U); break; \
                default:                                                        \
                    P_clrbits_B(a, idx, e, U);                                  \
                    v = -1;                                                     \
                    P_putbits_UB(a, idx, v, e, U);                              \
                    break;                                                      \
                }                                                               \
                model[idx] = v;                                                 \
            }                                                                   \
            for (i = 0; i < n; i++) {                                           \
                CHECKF(P_getbits_UB(a, i, e, U) == as_unsigned(model[i], width), \
                       #T " width %d element %d: %ld, want %ld", width, i,       \
                       (long)P_getbits_UB(a, i, e, U), as_unsigned(model[i], width)); \
                CHECKF(P_getbits_SB(a, i, e, U) == as_signed(model[i], width),   \
                       #T " width %d element %d signed: %ld", width, i,          \
                       (long)P_getbits_SB(a, i, e, U));                          \
            }                                                                   \
        }                                                                       \
    }

/* One test per word type W of B bits holding a small array. */
#define WORD_TEST(name, W, B)                                                   \
    static void name(void)                                                      \
    {                                                                           \
        int e;                                                                  \
        for (e = 0; e <= 3; e++) {                                              \
            int width = 1 << e, n = (B) / width, step, i;                       \
            W w = 0;                                                            \
            long model[64] = {0};                                               \
            for (step = 0; step < 500; step++) {                                \
                long idx = rnd(n), v = rnd(1L << width);                        \
                if (step % 2)                                                   \
                    P_storebits_SS(w, idx, v, e);                               \
                else                                                            \
                    P_clrbits_S(w, idx, e), P_putbits_US(w, idx, v, e);         \
                model[idx] = v;                                                 \
            }                                                                   \
            for (i = 0; i < n; i++) {                                           \
                CHECKF(P_getbits_US(w, i, e) == as_unsigned(model[i], width),    \
                       #W " width %d element %d: %ld", width, i,                 \
                       (long)P_getbits_US(w, i, e));                             \
                CHECKF(P_getbits_SS(w, i, e) == as_signed(model[i], width),      \
                       #W " width %d element %d signed: %ld", width, i,          \
                       (long)P_getbits_SS(w, i, e));                             \
            }                                                                   \
        }                                                                       \
    }

/* The last argument is 3 for 8-bit units and 4 for 16-bit ones, and must match the type, since
   element counts and unit indexes follow from it. Element widths are 1, 2, 4 and 8 bits. Stored
   values may be negative or have bits above the width, as -1 does, so a store that fails to mask
   them would spoil neighbouring elements and show up in the final comparison. The put macros are
   used only on elements that have just been cleared. */
UNIT_TEST(test_uchar_units, unsigned char, 3)
UNIT_TEST(test_schar_units, signed char, 3)
UNIT_TEST(test_short_units, short, 4)
WORD_TEST(test_long_word, long, (int)(CHAR_BIT * sizeof(long)))
WORD_TEST(test_short_word, short, 16)
WORD_TEST(test_byte_word, unsigned char, 8)

/* The bit order is the one the translator writes itself for Boolean small
   arrays: element i is bit i << e from the least significant end. */
static void test_bit_order(void)
{
    /* Both start at zero because the put macros below are used without clearing first. */
    unsigned char a[2] = {0, 0};
    long w = 0;

    /* Element 9 of one bit is in byte 9 / 8 = 1, at bit 1, so that byte becomes 2 and byte 0 stays
       untouched. */
    P_putbits_UB(a, 9, 1, 0, 3);
    CHECK(a[0] == 0 && a[1] == 2);
    /* Element 1 of four bits takes bits 4 to 7 of byte 0, so 0xA lands in the upper half. */
    P_storebits_UB(a, 1, 0xA, 2, 3);
    CHECK(a[0] == 0xA0);
    P_putbits_US(w, 3, 1, 0);
    /* The second test reads the element with a plain mask, the form that must agree with the
       macros. */
    CHECK(w == 8 && (w & (1 << 3)) != 0);
}

int main(int argc, char **argv)
{
    P_startup(argc, argv);
    test_uchar_units();
    test_schar_units();
    test_short_units();
    test_long_word();
    test_short_word();
    test_byte_word();
    test_bit_order();
    /* Failures do not stop the run, so the exit status covers all the tests above. */
    return check_done("bits");
}
