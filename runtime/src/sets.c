/* Large sets: word 0 counts the bit words in use, the last of which is
   never 0, so an empty set has word 0 equal to 0.  The bit words are
   worked on as unsigned long (which may alias long) so that the top bit
   is an ordinary bit.  Words beyond the count are never read. */
#include <xlt/xlt.h>

#define WORDS(s) ((size_t)(s)[0])
#define BITS(s) ((unsigned long *)(s))
#define CBITS(s) ((const unsigned long *)(s))

/* Word i (1-based) of s, or 0 past the words in use. */
static unsigned long word(const long *s, size_t i)
{
    return i <= WORDS(s) ? CBITS(s)[i] : 0;
}

/* Drops trailing zero words of the n words of d and stores the count. */
static long *normalise(long *d, size_t n)
{
    while (n > 0 && d[n] == 0)
        n--;
    d[0] = (long)n;
    return d;
}

/* The four binary operations, word by word.  Each word of d is written
   only after the same words of a and b have been read, so d may be a or b;
   the counts are read first for the same reason. */
enum setop { OP_UNION, OP_INT, OP_DIFF, OP_XOR };

static long *combine(long *d, const long *a, const long *b, enum setop op)
{
    size_t na = WORDS(a), nb = WORDS(b);
    size_t n = (op == OP_INT) ? (na < nb ? na : nb) : (op == OP_DIFF) ? na
             : (na > nb ? na : nb);
    size_t i;

    for (i = 1; i <= n; i++) {
        unsigned long x = i <= na ? CBITS(a)[i] : 0, y = i <= nb ? CBITS(b)[i] : 0;

        switch (op) {
        case OP_UNION: BITS(d)[i] = x | y; break;
        case OP_INT: BITS(d)[i] = x & y; break;
        case OP_DIFF: BITS(d)[i] = x & ~y; break;
        case OP_XOR: BITS(d)[i] = x ^ y; break;
        }
    }
    return normalise(d, n);
}

long *P_setunion(long *d, const long *a, const long *b) { return combine(d, a, b, OP_UNION); }
long *P_setint(long *d, const long *a, const long *b) { return combine(d, a, b, OP_INT); }
long *P_setdiff(long *d, const long *a, const long *b) { return combine(d, a, b, OP_DIFF); }
long *P_setxor(long *d, const long *a, const long *b) { return combine(d, a, b, OP_XOR); }

int P_setin(long e, const long *s)
{
    if (e < 0)
        return 0;
    return (word(s, (size_t)(e / P_SETBITS) + 1) >> (e % P_SETBITS)) & 1;
}

/* Makes words 1 .. w of s usable, clearing those past the count. */
static void extend(long *s, size_t w)
{
    size_t n = WORDS(s);

    for (; n < w; n++)
        s[n + 1] = 0;
    if (WORDS(s) < w)
        s[0] = (long)w;
}

long *P_setadd(long *s, long e)
{
    size_t w;

    if (e < 0)
        return s;
    w = (size_t)(e / P_SETBITS) + 1;
    extend(s, w);
    BITS(s)[w] |= 1UL << (e % P_SETBITS);
    return s;
}

long *P_setaddrange(long *s, long lo, long hi)
{
    size_t wlo, whi, w;
    unsigned long lomask, himask;

    if (lo < 0)
        lo = 0;
    if (hi < lo)
        return s;
    wlo = (size_t)(lo / P_SETBITS) + 1;
    whi = (size_t)(hi / P_SETBITS) + 1;
    lomask = ~0UL << (lo % P_SETBITS);
    himask = ~0UL >> (P_SETBITS - 1 - hi % P_SETBITS);
    extend(s, whi);
    if (wlo == whi) {
        BITS(s)[wlo] |= lomask & himask;
        return s;
    }
    BITS(s)[wlo] |= lomask;
    for (w = wlo + 1; w < whi; w++)
        BITS(s)[w] = ~0UL;
    BITS(s)[whi] |= himask;
    return s;
}

long *P_setrem(long *s, long e)
{
    size_t w;

    if (e < 0)
        return s;
    w = (size_t)(e / P_SETBITS) + 1;
    if (w > WORDS(s))
        return s;
    BITS(s)[w] &= ~(1UL << (e % P_SETBITS));
    return normalise(s, WORDS(s));
}

int P_setequal(const long *a, const long *b)
{
    size_t n = WORDS(a) > WORDS(b) ? WORDS(a) : WORDS(b), i;

    for (i = 1; i <= n; i++)
        if (word(a, i) != word(b, i))
            return 0;
    return 1;
}

int P_subset(const long *a, const long *b)
{
    size_t i;

    for (i = 1; i <= WORDS(a); i++)
        if (CBITS(a)[i] & ~word(b, i))
            return 0;
    return 1;
}

long *P_setcopy(long *d, const long *s)
{
    memmove(d, s, (WORDS(s) + 1) * sizeof(long));
    return d;
}

long *P_setexpand(long *d, long w)
{
    d[1] = w;
    d[0] = w != 0;
    return d;
}

long P_setpack(const long *s)
{
    return WORDS(s) ? s[1] : 0;
}

int P_setcardword(unsigned long w)
{
    int n = 0;

    for (; w != 0; w &= w - 1)
        n++;
    return n;
}

int P_setcard(const long *s)
{
    size_t i;
    int n = 0;

    for (i = 1; i <= WORDS(s); i++)
        n += P_setcardword(CBITS(s)[i]);
    return n;
}
