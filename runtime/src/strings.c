/* Pascal string routines on NUL-terminated strings with 1-based positions.
   Lengths are measured with bounded scans so that no routine reads past
   a terminator, and positions are clipped before any arithmetic that
   could overflow. */
#include <errno.h>

#include <xlt/xlt.h>

/* Length of s, counting at most max characters. */
static size_t boundedlen(const char *s, size_t max)
{
    size_t n = 0;

    while (n < max && s[n])
        n++;
    return n;
}

/* Start of the characters at 1-based position pos (below 1 counts as 1),
   or NULL when s is shorter than pos - 1. */
static const char *at(const char *s, long pos)
{
    size_t skip = pos > 1 ? (size_t)(pos - 1) : 0;

    return boundedlen(s, skip) == skip ? s + skip : NULL;
}

/* Do the byte ranges [a, a+alen) and [b, b+blen) share a byte?  Only
   equality is used, which C defines between any two pointers. */
static int overlaps(const char *a, size_t alen, const char *b, size_t blen)
{
    size_t i;

    for (i = 0; i < alen; i++)
        if (a + i == b)
            return 1;
    for (i = 0; i < blen; i++)
        if (b + i == a)
            return 1;
    return 0;
}

char *P_strsub(char *dst, const char *s, long pos, long len)
{
    const char *from = at(s, pos);
    size_t n = 0;

    if (from && len > 0) {
        n = boundedlen(from, (size_t)len);
        memmove(dst, from, n);
    }
    dst[n] = '\0';
    return dst;
}

long P_strpos(const char *s, const char *pat, long start)
{
    const char *from = at(s, start);
    const char *hit;

    if (!from || !*pat)
        return 0;
    hit = strstr(from, pat);
    return hit ? (long)(hit - s) + 1 : 0;
}

char *P_strdelete(char *s, long pos, long len)
{
    size_t slen = strlen(s), start, count;

    if (pos < 1 || (unsigned long)pos > slen || len <= 0)
        return s;
    start = (size_t)(pos - 1);
    count = slen - start;
    if ((unsigned long)len < count)
        count = (size_t)len;
    memmove(s + start, s + start + count, slen - start - count + 1);
    return s;
}

char *P_strinsert(const char *src, char *s, long pos)
{
    size_t slen = strlen(s), srclen = strlen(src), start;
    char *copy = NULL;

    if (srclen == 0)
        return s;
    start = pos < 1 ? 0 : (unsigned long)pos > slen ? slen : (size_t)(pos - 1);
    if (overlaps(src, srclen, s, slen + 1)) {
        /* Shifting s would move the text being inserted: copy it first. */
        copy = (char *)malloc(srclen);
        if (!copy)
            P_outmem();
        memcpy(copy, src, srclen);
        src = copy;
    }
    memmove(s + start + srclen, s + start, slen - start + 1);
    memcpy(s + start, src, srclen);
    free(copy);
    return s;
}

void P_strmove(long n, const char *s1, long p1, char *s2, long p2)
{
    const char *from = at(s1, p1);
    size_t count, len2, start;

    if (n <= 0 || !from)
        return;
    count = boundedlen(from, (size_t)n);
    len2 = strlen(s2);
    start = p2 > 1 ? (size_t)(p2 - 1) : 0;
    if (start > len2)
        memset(s2 + len2, ' ', start - len2);  /* the gap becomes blanks */
    memmove(s2 + start, from, count);
    if (start + count > len2)
        s2[start + count] = '\0';
}

char *P_strltrim(const char *s)
{
    while (*s == ' ')
        s++;
    return (char *)s;
}

char *P_strrtrim(char *s)
{
    size_t n = strlen(s);

    while (n > 0 && s[n - 1] == ' ')
        n--;
    s[n] = '\0';
    return s;
}

char *P_strrpt(char *dst, const char *s, long n)
{
    size_t len = strlen(s), i;

    if (n <= 0 || len == 0) {
        dst[0] = '\0';
        return dst;
    }
    memmove(dst, s, len);
    /* Later copies come from dst, which now holds s whatever the overlap. */
    for (i = 1; i < (unsigned long)n; i++)
        memcpy(dst + i * len, dst, len);
    dst[(size_t)n * len] = '\0';
    return dst;
}

char *P_strpad(char *dst, const char *s, int fill, long width)
{
    size_t len = strlen(s);

    memmove(dst, s, len);
    if (width > 0 && (unsigned long)width > len) {
        memset(dst + len, fill, (size_t)width - len);
        len = (size_t)width;
    }
    dst[len] = '\0';
    return dst;
}

char *P_strsetlen(char *s, long n, long room)
{
    size_t len, want;

    if (n > room)
        n = room;
    want = n > 0 ? (size_t)n : 0;
    /* Only the first `want` bytes are looked at: the text ends there or
       before, and whatever lies past its end is overwritten, not shown. */
    len = boundedlen(s, want);
    memset(s + len, ' ', want - len);
    s[want] = '\0';
    return s;
}

int P_strcicmp(const char *a, const char *b)
{
    for (;; a++, b++) {
        int ca = tolower((unsigned char)*a), cb = tolower((unsigned char)*b);

        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

long P_enumindex(const char *word, Char *const *names, long count)
{
    long i;

    for (i = 0; i < count; i++)
        if (!P_strcicmp(word, names[i]))
            return i;
    return -1;
}

/* Scans |n| characters of s, forwards or (n < 0) backwards, for the first
   that equals c (want 1) or differs from it (want 0).  Gives the signed
   distance travelled before it, or n when none is found. */
static long scan(long n, int c, const char *s, int want)
{
    unsigned char uc = (unsigned char)c;
    long i;

    if (n >= 0) {
        for (i = 0; i < n; i++)
            if (((unsigned char)s[i] == uc) == want)
                return i;
    } else {
        for (i = 0; i > n; i--)
            if (((unsigned char)s[i] == uc) == want)
                return i;
    }
    return n;
}

long P_scaneq(long n, int c, const char *s)
{
    return scan(n, c, s, 1);
}

long P_scanne(long n, int c, const char *s)
{
    return scan(n, c, s, 0);
}

/* VAL of Turbo Pascal: the number in s, which must fill it after any
   leading blanks.  Returns 0 and stores the value, or returns the 1-based
   position of the first character that does not belong (1 for an empty
   string) and stores 0. */
long P_vali(const char *s, long *v)
{
    const char *p = s, *digits;
    char *end;
    int neg = 0, base = 10;
    long n;

    while (*p == ' ' || *p == '\t')
        p++;
    if (*p == '+' || *p == '-')
        neg = *p++ == '-';
    if (*p == '$') {
        base = 16;
        p++;
    }
    digits = p;
    *v = 0;
    if (!isalnum((unsigned char)*p))
        return (long)(p - s) + 1;
    errno = 0;
    n = strtol(p, &end, base);
    if (end == digits || *end != '\0' || errno == ERANGE)
        return (long)(end - s) + 1;
    *v = neg ? -n : n;
    return 0;
}

long P_valr(const char *s, double *v)
{
    const char *p = s, *bad;
    char *end;
    double d;

    while (*p == ' ' || *p == '\t')
        p++;
    *v = 0;
    if (!*p || isspace((unsigned char)*p))
        return (long)(p - s) + 1;
    d = strtod(p, &end);
    /* Pascal has no hexadecimal reals, infinities or NaNs. */
    bad = p + strspn(p, "0123456789+-.eE");
    if (end > bad)
        end = (char *)bad;
    if (end == p || *end != '\0')
        return (long)(end - s) + 1;
    *v = d;
    return 0;
}
