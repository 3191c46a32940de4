/* Dialect extras: VAX date and time, the date, time and environment
   routines of the Turbo Pascal unit Dos, and the DOS memory and port
   arrays, which address private storage here. */
#ifndef _POSIX_C_SOURCE
#define _POSIX_C_SOURCE 200809L   /* clock_gettime */
#endif
#include "internal.h"
#include <time.h>

static struct tm now(void)
{
    time_t t = time(NULL);
    struct tm *tm = localtime(&t);
    struct tm zero = {0};

    return tm ? *tm : zero;
}

/* The Pascal target is a packed array of 11 characters: no terminator. */
static void put11(char *s, const char *text)
{
    memcpy(s, text, 11);
}

void VAXdate(char *s)
{
    static const char months[12][4] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    struct tm tm = now();
    char text[32];

    snprintf(text, sizeof text, "%2d-%s-%04d", tm.tm_mday % 100, months[tm.tm_mon % 12],
             (tm.tm_year + 1900) % 10000);
    put11(s, text);
}

void VAXtime(char *s)
{
    struct tm tm = now();
    char text[32];

    snprintf(text, sizeof text, "%02d:%02d:%02d.00", tm.tm_hour % 100, tm.tm_min % 100,
             tm.tm_sec % 100);
    put11(s, text);
}

void P_getdate(unsigned short *year, unsigned short *month, unsigned short *day,
               unsigned short *dayofweek)
{
    struct tm tm = now();

    *year = (unsigned short)(tm.tm_year + 1900);
    *month = (unsigned short)(tm.tm_mon + 1);
    *day = (unsigned short)tm.tm_mday;
    *dayofweek = (unsigned short)tm.tm_wday;
}

void P_gettime(unsigned short *hour, unsigned short *minute, unsigned short *second,
               unsigned short *sec100)
{
    static struct tm zero;
    struct timespec ts;
    struct tm *tm;

    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) {
        ts.tv_sec = time(NULL);
        ts.tv_nsec = 0;
    }
    tm = localtime(&ts.tv_sec);
    if (!tm)
        tm = &zero;
    *hour = (unsigned short)tm->tm_hour;
    *minute = (unsigned short)tm->tm_min;
    *second = (unsigned short)tm->tm_sec;
    *sec100 = (unsigned short)(ts.tv_nsec / 10000000L);
}

/* result holds a Turbo string of 255 characters and its terminator. */
char *P_getenv(char *result, const char *name)
{
    const char *value = getenv(name);
    size_t n = value ? strlen(value) : 0;

    if (n > 255)
        n = 255;
    memcpy(result, value ? value : "", n);
    result[n] = 0;
    return result;
}

#define MEMSIZE 0x100000UL          /* 1 MiB of real-mode memory */
#define PORTS 0x10000UL

/* Lazily allocated zeroed storage of n bytes, plus room for one long. */
static unsigned char *storage(unsigned char **area, size_t n)
{
    if (!*area) {
        *area = (unsigned char *)calloc(n + sizeof(long), 1);
        if (!*area)
            P_outmem();
    }
    return *area;
}

unsigned char *P_memaddr(long a, long b, int nargs, int align)
{
    static unsigned char *mem;
    unsigned long addr = nargs == 2 ? (unsigned long)a * 16 + (unsigned long)b
                                    : (unsigned long)a;

    /* Addresses wrap at 1 MiB; a word is read at an address of its own
       alignment. */
    addr = (addr & (MEMSIZE - 1)) & ~(unsigned long)(align - 1);
    return storage(&mem, MEMSIZE) + addr;
}

unsigned char *P_portaddr(long port, int align)
{
    static unsigned char *ports;
    unsigned long addr = ((unsigned long)port & (PORTS - 1)) & ~(unsigned long)(align - 1);

    return storage(&ports, PORTS) + addr;
}
