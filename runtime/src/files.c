/* Text-file helpers: end of file and line, line skipping, names and
   packed arrays of characters.  A NULL stream (a file never opened) is
   taken as being at its end rather than crashing. */
#include "internal.h"

int P_eof(FILE *f)
{
    return !f || P_peekc_(f) == EOF;
}

int P_eoln(FILE *f)
{
    int c;

    if (!f)
        return 1;
    c = P_peekc_(f);
    return c == '\n' || c == EOF;
}

long P_maxpos(FILE *f)
{
    long pos, size;

    if (!f || (pos = ftell(f)) < 0 || fseek(f, 0L, SEEK_END) != 0)
        return -1;
    size = ftell(f);
    fseek(f, pos, SEEK_SET);
    return size < 0 ? -1 : size - 1;
}

FILE *P_skipspace(FILE *f)
{
    int c;

    if (!f)
        return f;
    do
        c = getc(f);
    while (c == ' ' || c == '\t');
    if (c != EOF)
        ungetc(c, f);
    return f;
}

FILE *P_skipwhite(FILE *f)
{
    int c;

    if (!f)
        return f;
    do
        c = getc(f);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (c != EOF)
        ungetc(c, f);
    return f;
}

void P_readln(FILE *f)
{
    int c;

    if (!f || P_IOPENDING_())
        return;
    do
        c = getc(f);
    while (c != EOF && c != '\n');
}

char *P_trimname(const char *name, long size)
{
    /* Grows as needed; the result is valid until the next call. */
    static char *buf;
    static size_t cap;
    size_t n = 0;

    if (size > 0)
        while (n < (unsigned long)size && name[n])
            n++;
    while (n > 0 && name[n - 1] == ' ')
        n--;
    if (n + 1 > cap) {
        char *bigger = (char *)realloc(buf, n + 1);

        if (!bigger)
            P_outmem();
        buf = bigger;
        cap = n + 1;
    }
    memcpy(buf, name, n);
    buf[n] = '\0';
    return buf;
}

void P_readpaoc(FILE *f, void *buf, long size)
{
    char *s = (char *)buf;
    long i = 0;
    int c;

    while (f && !P_IOPENDING_() && i < size && (c = getc(f)) != EOF) {
        if (c == '\n') {
            ungetc(c, f);           /* the line end stays for eoln and readln */
            break;
        }
        s[i++] = (char)c;
    }
    for (; i < size; i++)
        s[i] = ' ';
}

void P_readlnpaoc(FILE *f, void *buf, long size)
{
    P_readpaoc(f, buf, size);
    P_readln(f);
}

/* The characters of the number P_readlong or P_readreal reads next, into
   buf of `size` bytes: 1 when they fit, 0 when they do not (they are all
   taken all the same), -1 when there is nothing to read. */
static int number_token(FILE *f, char *buf, size_t size)
{
    size_t n = 0;
    int c;

    if (!f || P_IOPENDING_())
        return -1;
    do
        c = getc(f);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (c == EOF)
        return -1;
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        if (n + 1 < size)
            buf[n] = (char)c;
        n++;
        c = getc(f);
    }
    if (c != EOF)
        ungetc(c, f);               /* the delimiter stays for eoln and readln */
    if (n + 1 > size) {
        buf[0] = '\0';
        return 0;
    }
    buf[n] = '\0';
    return 1;
}

/* The next number into *iv (an integer) or else *rv, 0 when there is none
   or it is bad. */
static int read_number(FILE *f, long *iv, double *rv)
{
    char buf[256];
    int got = number_token(f, buf, sizeof buf);

    if (iv)
        *iv = 0;
    else
        *rv = 0;
    if (got <= 0)
        return got < 0;
    return (iv ? P_vali(buf, iv) : P_valr(buf, rv)) == 0;
}

int P_readlong(FILE *f, long *v)
{
    return read_number(f, v, NULL);
}

int P_readreal(FILE *f, double *v)
{
    return read_number(f, NULL, v);
}

int P_rename(char *name, const char *newname)
{
    size_t n = strlen(newname);

    if (n >= P_FNSIZE || rename(name, newname) != 0)
        return 0;
    memmove(name, newname, n + 1);
    return 1;
}

void assign(FILE *f, const char *name)
{
    /* The stream variable was passed by value, so no name can be attached
       to it here: say so, and report the file as not open. */
    (void)f;
    fflush(stdout);
    fprintf(stderr, "assign: cannot attach the name \"%s\" to this file\n", name);
    P_ioresult = FileNotOpen;
}
