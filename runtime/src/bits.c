/* Sign extension of packed signed fields. */
#include <xlt/xlt.h>

long P_signext(long v, int bits)
{
    const int width = (int)(CHAR_BIT * sizeof(long));
    unsigned long u, sign;

    if (bits <= 0)
        return 0;
    if (bits >= width)
        return v;
    /* Mask first: the field may arrive already sign-extended. */
    u = (unsigned long)v & ((1UL << bits) - 1);
    sign = 1UL << (bits - 1);
    return (long)(u ^ sign) - (long)sign;
}
