/* File buffers: the Pascal buffer variable f^ with GET and PUT.
 *
 * f_BSTATE says what f_BUF holds:
 *   0              nothing: the next f^ reads the current component;
 *   p + 1 (p >= 0) the component at byte position p, read and sought back;
 *                  it is the current one only while ftell(f) is still p;
 *   CONSUMED       a component read from a stream that cannot seek back;
 *                  the next GET only forgets it;
 *   P_FBUF_STORED  a value the program stored into f^, kept until GET or PUT.
 * Text files never read ahead: their f^ peeks with getc and ungetc.
 */
#include "internal.h"

#define CONSUMED (-1L)

P_declbuf(stdin, , Char);
P_declbuf(stdout, , Char);
P_declbuf(stderr, , Char);

int P_peekc_(FILE *f)
{
    int had_error = ferror(f);
    int c = getc(f);

    if (c != EOF)
        ungetc(c, f);
    else if (!had_error && ferror(f))
        clearerr(f);                /* f is not open for reading */
    return c;
}

/* Reads the current component into buf, then gives its bytes back to the
   stream when it can seek, so direct reads still find them. */
static void fill(FILE *f, long *state, void *buf, size_t size)
{
    long pos = ftell(f);
    int had_error = ferror(f);
    size_t got;

    if (pos >= 0)
        fseek(f, pos, SEEK_SET);    /* allows reading after a write */
    got = fread(buf, 1, size, f);
    if (!had_error && ferror(f))
        clearerr(f);
    if (pos >= 0 && fseek(f, pos, SEEK_SET) == 0)
        *state = pos + 1;
    else
        *state = got == size ? CONSUMED : 0;
}

void *P_fbufref(FILE *f, long *state, void *buf, size_t size)
{
    if (*state == P_FBUF_STORED || *state == CONSUMED || !f)
        return buf;
    if (*state > 0 && ftell(f) == *state - 1)
        return buf;
    fill(f, state, buf, size);
    return buf;
}

void P_fbufget(FILE *f, long *state, void *buf, size_t size)
{
    long was = *state;

    *state = 0;
    if (was == CONSUMED || !f)
        return;
    /* Passing the end of the file leaves eof(f) true, as it should. */
    (void)fread(buf, 1, size, f);
}

void P_fbufput(FILE *f, long *state, const void *buf, size_t size)
{
    *state = 0;
    if (f)
        fwrite(buf, size, 1, f);
}

char *P_charbufref(FILE *f, long *state, char *buf)
{
    int c;

    if (*state == P_FBUF_STORED || !f)
        return buf;
    c = P_peekc_(f);
    *buf = (c == EOF || c == '\n') ? ' ' : (char)c;
    return buf;
}

void P_charbufget(FILE *f, long *state)
{
    *state = 0;
    if (f)
        getc(f);
}

void P_charbufput(FILE *f, long *state, const char *buf)
{
    *state = 0;
    if (f)
        putc(*buf, f);
}

int P_fbufeof(FILE *f, long state)
{
    /* A consumed component is pending, unless the file has been closed. */
    return state == CONSUMED && f ? 0 : P_eof(f);
}

long P_fbufpos(FILE *f, long state, long size)
{
    long pos = f ? ftell(f) : -1;

    return (state == CONSUMED && pos >= size) ? pos - size : pos;
}
