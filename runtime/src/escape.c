/* Escapes, TRY handlers and I/O results. */
#include <xlt/xlt.h>

P_tryframe *P_tryhead;
short P_escapecode;
long P_ioresult;
int P_turboio;

void P_tryexit(P_tryframe *x)
{
    /* Whatever way the block of x is left, every handler registered after
       x belongs to a block inside it, so the chain goes back to x's parent. */
    P_tryhead = x->prev;
}

/* The library's I/O result codes, Turbo Pascal's numbers for them and
   what they mean in each. */
static const struct {
    long code, turbo;
    const char *text, *turbotext;
} io_codes[] = {
    {FileWriteError, 101, "write error", "disk write error"},
    {FileNotFound, 2, "file not found", "file not found"},
    {FileNotOpen, 103, "file not open", "file not open"},
    {BadInputFormat, 106, "bad input format", "invalid numeric format"},
    {EndOfFile, 100, "end of file", "disk read error"},
};

#define N_IO_CODES (sizeof io_codes / sizeof io_codes[0])

static size_t io_code_index(long code)
{
    size_t i = 0;

    while (i < N_IO_CODES && io_codes[i].code != code)
        i++;
    return i;
}

/* Turbo's number for an I/O result code; others are kept as they are. */
static long turbo_number(long code)
{
    size_t i = io_code_index(code);

    return i < N_IO_CODES ? io_codes[i].turbo : code;
}

/* The message of an unhandled I/O escape: the code, in Turbo's numbering
   under P_turboio, and what it means. */
static void report_io(const char *prog, long code)
{
    size_t i = io_code_index(code);
    const char *text = "I/O error";

    if (i < N_IO_CODES)
        text = P_turboio ? io_codes[i].turbotext : io_codes[i].text;
    fprintf(stderr, "%s: escape %d: I/O error %ld (%s)\n", prog, P_ESC_IO,
            P_turboio ? turbo_number(code) : code, text);
}

/* What the library's own escape codes mean. */
static const struct {
    long code;
    const char *text;
} escape_texts[] = {
    {P_ESC_OUTMEM, "out of memory"},
    {P_ESC_NIL, "reference through a NIL pointer"},
    {P_ESC_OVERFLOW, "integer overflow"},
    {P_ESC_DIVZERO, "division by zero"},
    {P_ESC_CASE, "CASE value matches no label"},
};

/* Ends the program for an escape that no TRY handles. */
static P_NORETURN void unhandled(long code)
{
    const char *prog = (P_argv && P_argv[0]) ? P_argv[0] : "program";
    size_t i;

    fflush(stdout);
    if (code == 0)
        exit(EXIT_SUCCESS);
    if (code == P_ESC_IO) {
        report_io(prog, P_ioresult);
    } else {
        for (i = 0; i < sizeof escape_texts / sizeof escape_texts[0]; i++)
            if (escape_texts[i].code == code)
                break;
        if (i < sizeof escape_texts / sizeof escape_texts[0])
            fprintf(stderr, "%s: escape %ld: %s\n", prog, code, escape_texts[i].text);
        else
            fprintf(stderr, "%s: escape %ld\n", prog, code);
    }
    exit(code >= 1 && code <= 255 ? (int)code : EXIT_FAILURE);
}

int P_escape(long code)
{
    P_tryframe *f = P_tryhead;

    P_escapecode = (short)code;
    if (!f)
        unhandled(code);
    /* Pop the handler before jumping, so that an escape in the recover
       part goes to the enclosing one. */
    P_tryhead = f->prev;
    longjmp(f->env, 1);
}

int P_escio(long code)
{
    P_ioresult = code;
    P_escape(P_ESC_IO);
}

int P_outmem(void)
{
    P_escape(P_ESC_OUTMEM);
}

int P_casecheck(void)
{
    P_escape(P_ESC_CASE);
}

void *P_nilcheck(void)
{
    P_escape(P_ESC_NIL);
}

int P_setio(int ok, long code)
{
    if (!(P_turboio && P_ioresult != 0))
        P_ioresult = ok ? 0 : code;
    return ok != 0;
}

long P_getioresult(void)
{
    long code = turbo_number(P_ioresult);

    P_ioresult = 0;
    return code;
}
