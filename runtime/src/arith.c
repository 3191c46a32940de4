/* Integer and real arithmetic with Pascal semantics. */
#include <xlt/xlt.h>

/* The long forms go through the long long ones: the remainder of two longs
   is a long again. */
long long P_modll(long long a, long long b)
{
    long long r;

    if (b == 0)
        P_escape(P_ESC_DIVZERO);
    if (b == -1)
        return 0;                   /* LLONG_MIN % -1 would overflow */
    r = a % b;
    if (r < 0)
        r = b > 0 ? r + b : r - b;  /* r - b cannot overflow: r and b are both negative */
    return r;
}

long long P_remll(long long a, long long b)
{
    if (b == 0)
        P_escape(P_ESC_DIVZERO);
    if (b == -1)
        return 0;
    return a % b;
}

long P_mod(long a, long b)
{
    return (long)P_modll(a, b);
}

long P_rem(long a, long b)
{
    return (long)P_remll(a, b);
}

long P_round(double x)
{
    /* 2^63 (2^31 for 32-bit longs), exactly representable: longs are the
       integers in [-lim, lim). */
    const double lim = -(double)LONG_MIN;
    long t;
    double frac;

    if (!(x >= -lim && x < lim))
        P_escape(P_ESC_OVERFLOW);   /* out of range, or not a number */
    t = (long)x;                    /* truncates toward zero */
    frac = x - (double)t;           /* exact: the fraction of x fits its mantissa */
    if (frac >= 0.5) {
        if (t == LONG_MAX)
            P_escape(P_ESC_OVERFLOW);
        t++;
    } else if (frac <= -0.5) {
        if (t == LONG_MIN)
            P_escape(P_ESC_OVERFLOW);
        t--;
    }
    return t;
}

long ipow(long base, long exp)
{
    unsigned long result = 1, b = (unsigned long)base;

    if (exp < 0) {
        if (base == 1)
            return 1;
        if (base == -1)
            return (exp % 2 == 0) ? 1 : -1;
        if (base == 0)
            P_escape(P_ESC_DIVZERO);
        return 0;
    }
    /* Unsigned arithmetic wraps where a signed product would be undefined. */
    while (exp > 0) {
        if (exp & 1)
            result *= b;
        b *= b;
        exp >>= 1;
    }
    return result <= LONG_MAX ? (long)result : -(long)(~result) - 1;
}

long P_imax(long a, long b) { return a > b ? a : b; }
long P_imin(long a, long b) { return a < b ? a : b; }
double P_rmax(double a, double b) { return a > b ? a : b; }
double P_rmin(double a, double b) { return a < b ? a : b; }
int P_max(int a, int b) { return a > b ? a : b; }

long P_asr(long x, int n)
{
    const int bits = (int)(CHAR_BIT * sizeof(long));

    if (n <= 0)
        return x;
    if (n >= bits)
        return x < 0 ? -1 : 0;
    /* ~x is non-negative for negative x, so no shift of a negative value. */
    return x >= 0 ? x >> n : ~(~x >> n);
}

int P_swap(int x)
{
    unsigned int v = (unsigned int)x;
    unsigned int swapped = ((v & 0xFFu) << 8) | ((v >> 8) & 0xFFu);

    return (int)(swapped ^ 0x8000u) - 0x8000;
}
