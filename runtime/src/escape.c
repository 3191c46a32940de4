/* Escapes, TRY handlers and I/O results. */
#include <xlt/xlt.h>

P_tryframe *P_tryhead;
short P_escapecode;
long P_ioresult;

void P_tryexit(P_tryframe *x)
{
    /* Whatever way the block of x is left, every handler registered after
       x belongs to a block inside it, so the chain goes back to x's parent. */
    P_tryhead = x->prev;
}

/* Says what an I/O result code means, for the message of an unhandled
   I/O escape. */
static const char *ioresult_text(long code)
{
    switch (code) {
    case FileWriteError: return "write error";
    case FileNotFound: return "file not found";
    case FileNotOpen: return "file not open";
    case BadInputFormat: return "bad input format";
    case EndOfFile: return "end of file";
    default: return "I/O error";
    }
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
        fprintf(stderr, "%s: escape %ld: I/O error %ld (%s)\n", prog, code, P_ioresult,
                ioresult_text(P_ioresult));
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
    P_ioresult = ok ? 0 : code;
    return ok != 0;
}
