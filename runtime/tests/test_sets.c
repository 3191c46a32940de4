/* Large sets against a brute-force model: random sets, every operation,
   destinations that are operands, and the normal form (word 0 is the count
   of words in use, the last of which is non-zero) after every operation.
   Words past the count hold garbage, which no routine may read. */
#include <xlt/xlt.h>
#include "check.h"

#define HI 300                       /* highest element of the set type */
#define NWORDS (HI / 32 + 2)         /* as declared with 32 elements per word */
#define GARBAGE 0x5A5A5A5AL

typedef struct { unsigned char in[HI + 1]; } model;

static unsigned long rng = 12345;

static long rnd(long n)
{
    rng = rng * 6364136223846793005UL + 1442695040888963407UL;
    return (long)((rng >> 33) % (unsigned long)n);
}

/* Fills every word of s with garbage, then empties it the way generated
   code does: by storing 0 in word 0 alone. */
static void empty(long *s)
{
    int i;

    for (i = 0; i < NWORDS; i++)
        s[i] = GARBAGE;
    *s = 0;
}

/* s and m get the same random contents: a few elements and ranges. */
static void random_set(long *s, model *m)
{
    int k, n = (int)rnd(6);

    empty(s);
    memset(m, 0, sizeof *m);
    for (k = 0; k < n; k++) {
        long lo = rnd(HI + 1), hi = lo + rnd(40) - 5, e;

        if (hi > HI)
            hi = HI;
        if (rnd(2)) {
            P_setadd(s, lo);
            m->in[lo] = 1;
        } else {
            P_setaddrange(s, lo, hi);
            for (e = lo; e <= hi; e++)
                m->in[e] = 1;
        }
    }
}

/* Does s hold exactly the elements of m, in normal form? */
static int matches(const long *s, const model *m, const char *what)
{
    long e, n = s[0];
    int any = 0, ok = 1;

    for (e = 0; e <= HI; e++) {
        any |= m->in[e];
        if (P_setin(e, s) != m->in[e]) {
            CHECKF(0, "%s: element %ld is %d, want %d", what, e, P_setin(e, s), m->in[e]);
            ok = 0;
        }
    }
    CHECKF(n >= 0 && n < NWORDS, "%s: word count %ld", what, n);
    CHECKF((n == 0) == !any, "%s: word 0 is %ld for a %s set", what, n,
           any ? "non-empty" : "empty");
    CHECKF(n == 0 || s[n] != 0, "%s: last word in use is 0", what);
    /* Past the elements in use and outside the type: never members. */
    for (e = -3; e < 0; e++)
        CHECKF(!P_setin(e, s), "%s: negative %ld is in", what, e);
    for (e = HI + 1; e < HI + 200; e += 7)
        CHECKF(!P_setin(e, s), "%s: %ld beyond the words is in", what, e);
    return ok;
}

enum { UNION, INT, DIFF, XOR };

static void model_op(int op, const model *a, const model *b, model *d)
{
    int e;

    for (e = 0; e <= HI; e++) {
        int x = a->in[e], y = b->in[e];

        d->in[e] = (unsigned char)(op == UNION ? x | y : op == INT ? x & y
                                   : op == DIFF ? x & !y : x ^ y);
    }
}

static long *set_op(int op, long *d, const long *a, const long *b)
{
    switch (op) {
    case UNION: return P_setunion(d, a, b);
    case INT: return P_setint(d, a, b);
    case DIFF: return P_setdiff(d, a, b);
    default: return P_setxor(d, a, b);
    }
}

static void test_binary_ops(void)
{
    static const char *names[] = {"union", "intersection", "difference", "xor"};
    int round, op;

    for (round = 0; round < 300; round++) {
        for (op = UNION; op <= XOR; op++) {
            long a[NWORDS], b[NWORDS], d[NWORDS];
            model ma, mb, md;

            random_set(a, &ma);
            random_set(b, &mb);
            if (round % 10 == 0) {
                empty(b);
                memset(&mb, 0, sizeof mb);
            }
            model_op(op, &ma, &mb, &md);

            empty(d);
            d[0] = GARBAGE & 3;          /* a stale count must not matter either */
            CHECK(set_op(op, d, a, b) == d);
            matches(d, &md, names[op]);
            CHECK(P_setequal(d, d));

            /* Into an operand: d = a op b with d being a, then being b. */
            P_setcopy(d, a);
            set_op(op, d, d, b);
            matches(d, &md, names[op]);
            P_setcopy(d, b);
            set_op(op, d, a, d);
            matches(d, &md, names[op]);
        }
    }
}

static void test_compare_and_copy(void)
{
    int round;

    for (round = 0; round < 500; round++) {
        long a[NWORDS], b[NWORDS], c[NWORDS];
        model ma, mb;
        int e, equal = 1, subset = 1;

        random_set(a, &ma);
        if (round % 3 == 0) {        /* often related sets, so that equality happens */
            P_setcopy(b, a);
            mb = ma;
            if (round % 2) {
                e = (int)rnd(HI + 1);
                P_setrem(b, e);
                mb.in[e] = 0;
            }
        } else {
            random_set(b, &mb);
        }
        for (e = 0; e <= HI; e++) {
            equal &= ma.in[e] == mb.in[e];
            subset &= !ma.in[e] || mb.in[e];
        }
        CHECKF(P_setequal(a, b) == equal, "round %d: setequal", round);
        CHECKF(P_subset(a, b) == subset, "round %d: subset a <= b", round);
        empty(c);
        CHECK(P_setcopy(c, a) == c);
        matches(c, &ma, "copy");
    }
}

static void test_add_remove(void)
{
    long s[NWORDS];
    model m;
    int round;

    for (round = 0; round < 300; round++) {
        long e = rnd(HI + 1), lo = rnd(HI + 1), hi = rnd(HI + 1), k;

        random_set(s, &m);
        CHECK(P_setrem(s, e) == s);
        m.in[e] = 0;
        matches(s, &m, "remove");
        CHECK(P_setaddrange(s, lo, hi) == s);
        for (k = lo; k <= hi; k++)
            m.in[k] = 1;
        matches(s, &m, "add range");
        CHECK(P_setadd(s, e) == s);
        m.in[e] = 1;
        matches(s, &m, "add");
    }

    /* Removing every element one by one must reach word 0 = 0. */
    empty(s);
    memset(&m, 0, sizeof m);
    P_setaddrange(s, 0, HI);
    for (round = 0; round <= HI; round++)
        m.in[round] = 1;
    for (round = HI; round >= 0; round--) {
        P_setrem(s, round);
        m.in[round] = 0;
    }
    matches(s, &m, "removed all");
    CHECK(s[0] == 0);

    /* Out-of-type requests change nothing. */
    empty(s);
    P_setadd(s, -1);
    P_setrem(s, -1);
    P_setrem(s, HI + 100);
    P_setaddrange(s, 5, 4);
    P_setaddrange(s, -10, -1);
    CHECK(s[0] == 0);
    P_setaddrange(s, -10, 2);        /* clipped to 0..2 */
    memset(&m, 0, sizeof m);
    m.in[0] = m.in[1] = m.in[2] = 1;
    matches(s, &m, "negative range start");
}

static void test_small_sets(void)
{
    long s[NWORDS];
    model m;
    int e;

    /* Expansion of a word with its top bit set, and packing back. */
    empty(s);
    P_setexpand(s, (long)(~0UL >> 1 ^ ~0UL) | 0x5L);
    memset(&m, 0, sizeof m);
    m.in[0] = m.in[2] = 1;
    m.in[P_SETBITS - 1] = 1;
    matches(s, &m, "expand");
    CHECK(P_setpack(s) == ((long)(~0UL >> 1 ^ ~0UL) | 0x5L));
    P_setexpand(s, 0);
    CHECK(s[0] == 0 && P_setpack(s) == 0);

    /* Elements beyond the first word are not part of the packed word. */
    empty(s);
    P_setadd(s, 3);
    P_setadd(s, P_SETBITS + 1);
    CHECK(P_setpack(s) == 8);
    for (e = 0; e < 3; e++)
        CHECK(!P_setin(e, s));
}

static void test_cardinality(void)
{
    long s[NWORDS];

    empty(s);
    CHECK(P_setcard(s) == 0);
    P_setaddrange(s, 0, P_SETBITS);     /* a full first word and one more */
    P_setadd(s, 3 * P_SETBITS - 1);     /* the top bit of the third word */
    CHECK(P_setcard(s) == P_SETBITS + 2);
    CHECK(P_setcardword(0) == 0);
    CHECK(P_setcardword(~0UL) == P_SETBITS);
    CHECK(P_setcardword(0x2aUL) == 3);
}

int main(int argc, char **argv)
{
    P_startup(argc, argv);
    test_binary_ops();
    test_compare_and_copy();
    test_add_remove();
    test_small_sets();
    test_cardinality();
    return check_done("sets");
}
