/* A real written with a number of decimals, as a Pascal write of x:w:d
   shows it.  printf's %.*f rounds the binary value, ties to even; Pascal
   rounds decimal digits that stand for the value, halves away from zero,
   so 0.125 with two decimals gives 0.13 and 2.5 with none gives 3.

   The digits are the value's 15 significant digits when those read back
   as the same double and no more are shown, else its 17 significant
   digits (the rest are zeros): 1.005 with two decimals gives 1.01 (its 15
   digits are 1.00500000000000), 0.1 with 20 decimals shows
   0.10000000000000001 and then zeros. */
#include <xlt/xlt.h>

#define BUFSIZE P_REALFIXSIZE

/* The first `ndig` (at most 17) significant digits of x > 0, correctly
   rounded, into dig (no point, no terminator); *exp receives the power of
   ten of the first digit.  Returns whether they read back as x. */
static int sigdigits(double x, int ndig, char *dig, int *exp)
{
    char text[40];
    const char *p = text;
    int n = 0;

    snprintf(text, sizeof text, "%.*e", ndig - 1, x);
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            dig[n++] = *p;
        p++;
    }
    *exp = *p ? atoi(p + 1) : 0;
    return strtod(text, NULL) == x;
}

/* A fixed form too long for the buffer: the scientific form instead. */
static char *scientific(char *buf, double x)
{
    snprintf(buf, BUFSIZE, "% .1E", x);
    return buf;
}

char *P_realfix(char *buf, double x, long d)
{
    char dig[20];
    int n, exp = 0;
    long need, intdigits, len, i, pos = 0;

    if (isnan(x))
        return strcpy(buf, "Nan");
    if (isinf(x))
        return strcpy(buf, x > 0 ? "+Inf" : "-Inf");
    if (d < 0) {
        /* No decimals to show: the scientific form with -d digits. */
        snprintf(buf, BUFSIZE, "% .*E", (int)(d < -BUFSIZE ? BUFSIZE : -d), x);
        return buf;
    }
    if (d >= BUFSIZE)
        return scientific(buf, x);
    if (x == 0) {
        dig[0] = '0';
        n = 1;
    } else {
        n = 15;
        /* Digits needed down to the last decimal: exp + 1 + d. */
        if (!sigdigits(fabs(x), n, dig, &exp) || exp + 1 + d > n) {
            n = 17;
            sigdigits(fabs(x), n, dig, &exp);
        }
        need = exp + 1 + d;
        if (need < n) {
            /* Round at the last decimal, the half away from zero. */
            int up = need >= 0 && dig[need] >= '5';
            n = need > 0 ? (int)need : 0;
            for (i = n - 1; up && i >= 0; i--) {
                up = dig[i] == '9';
                dig[i] = up ? '0' : (char)(dig[i] + 1);
            }
            if (up) {
                /* All nines, or nothing kept: one more digit in front. */
                memmove(dig + 1, dig, (size_t)n);
                dig[0] = '1';
                n++;
                exp++;
            }
            if (n == 0) {
                dig[0] = '0';
                n = 1;
                exp = 0;
            }
        }
    }
    intdigits = exp >= 0 ? exp + 1L : 1L;
    len = (signbit(x) != 0) + intdigits + (d > 0 ? 1 + d : 0);
    if (len >= BUFSIZE)
        return scientific(buf, x);
    if (signbit(x))
        buf[pos++] = '-';
    /* Digit k of the result stands for 10^(exp - k). */
    for (i = intdigits - 1; i >= -d; i--) {
        long k = exp - i;
        buf[pos++] = k >= 0 && k < n ? dig[k] : '0';
        if (i == 0 && d > 0)
            buf[pos++] = '.';
    }
    buf[pos] = '\0';
    return buf;
}
