/* Program start-up and the command-line arguments. */
#include <xlt/xlt.h>

/* Start-up stores the argument vector and clears the escape state; the fetch routines then treat
   an index out of range as an empty argument. */
int P_argc;
Char **P_argv;

void P_startup(int argc, Char **argv)
{
    P_argc = argc;
    P_argv = argv;
    P_escapecode = 0;
    P_ioresult = 0;
    P_tryhead = NULL;
}

char *P_paramstr(char *buf, long n)
{
    const char *arg = (n >= 0 && n < P_argc && P_argv) ? P_argv[n] : "";
    size_t len = strlen(arg);

    /* With the terminator, buf needs up to 256 bytes. */
    if (len > 255)
        len = 255;
    memcpy(buf, arg, len);
    buf[len] = '\0';
    return buf;
}

void P_sun_argv(char *s, int size, int n)
{
    const char *arg = (n >= 0 && n < P_argc && P_argv) ? P_argv[n] : "";
    int i = 0;

    for (; i < size && arg[i]; i++)
        s[i] = arg[i];
    /* Blanks fill s to exactly size characters, with no terminator. */
    for (; i < size; i++)
        s[i] = ' ';
}
