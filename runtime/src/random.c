/* Pseudo-random numbers for RANDOM and RANDOMIZE.  The generator is the
   library's own (xorshift64*), so sequences do not depend on the C
   library's rand() and its small RAND_MAX.  Unseeded runs repeat. */
#include <xlt/xlt.h>
#include <time.h>

static unsigned long long state = 0x9E3779B97F4A7C15ULL;

static unsigned long long next(void)
{
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1DULL;
}

long P_randint(long n)
{
    unsigned long long range, limit, r;

    if (n <= 0)
        return 0;
    /* Reject the top partial block so that every value is equally likely. */
    range = (unsigned long long)n;
    limit = ~0ULL - (~0ULL % range);
    do
        r = next();
    while (r >= limit);
    return (long)(r % range);
}

double P_randreal(void)
{
    /* 53 random bits scaled into [0, 1). */
    return (double)(next() >> 11) * (1.0 / 9007199254740992.0);
}

void P_randomize(void)
{
    state ^= (unsigned long long)time(NULL) * 0x9E3779B97F4A7C15ULL;
    state ^= (unsigned long long)clock() << 17;
    if (state == 0)
        state = 0x9E3779B97F4A7C15ULL;
}
