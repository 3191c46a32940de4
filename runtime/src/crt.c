/* The screen and keyboard routines of the Turbo Pascal unit Crt, on a Unix
   terminal: the screen is driven with ANSI escape sequences written to
   standard output, the keyboard is standard input.  When standard input
   is a terminal it is read a byte at a time with echo off (non-canonical
   mode, set only for the length of each call, so that READLN still reads
   edited lines); otherwise it is read as it stands, so that piped input
   works as typed keys would. */
#ifndef _POSIX_C_SOURCE
#define _POSIX_C_SOURCE 200809L
#endif
#include "internal.h"
#include <errno.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

/* The cursor as ClrScr and GotoXY left it.  Text written since is not
   counted, so WhereX and WhereY are exact only right after those calls. */
static long curx = 1, cury = 1;

/* The DOS text attribute: foreground in bits 0-3, background in bits 4-6,
   blink in bit 7.  LightGray on Black at start, as NormVideo restores. */
#define NORMATTR 7
static int textattr = NORMATTR;

void P_clrscr(void)
{
    fputs("\033[2J\033[H", stdout);
    curx = cury = 1;
}

void P_clreol(void)
{
    fputs("\033[K", stdout);
}

/* Coordinates below 1 are ignored, as they were outside any window. */
void gotoxy(long x, long y)
{
    if (x < 1 || y < 1)
        return;
    printf("\033[%ld;%ldH", y, x);
    curx = x;
    cury = y;
}

int P_wherex(void)
{
    return (int)curx;
}

int P_wherey(void)
{
    return (int)cury;
}

/* Writes the select-graphic-rendition sequence of attribute attr: the DOS
   colour numbers (blue first) become the ANSI ones (red first), a bright
   foreground the 90-97 range. */
static void setattr(int attr)
{
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int fg = attr & 15, bg = (attr >> 4) & 7;

    textattr = attr & 0xFF;
    printf("\033[0;%d;%d%sm", (fg & 8 ? 90 : 30) + ansi[fg & 7], 40 + ansi[bg],
           attr & 128 ? ";5" : "");
}

void P_textcolor(long color)
{
    setattr((textattr & 0x70) | (int)(color & 0x8F));
}

void P_textbackground(long color)
{
    setattr((textattr & 0x8F) | (int)((color & 7) << 4));
}

void P_highvideo(void)
{
    setattr(textattr | 8);
}

void P_lowvideo(void)
{
    setattr(textattr & ~8);
}

/* Back to the terminal's own colours. */
void P_normvideo(void)
{
    textattr = NORMATTR;
    fputs("\033[0m", stdout);
}

/* What was written shows before the pause. */
void P_delay(long ms)
{
    struct timespec ts;

    fflush(stdout);
    if (ms <= 0)
        return;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = (ms % 1000) * 1000000L;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR)
        ;
}

/* A terminal has no tone generator: Sound and NoSound do nothing. */
void P_sound(long hz)
{
    (void)hz;
}

void P_nosound(void)
{
}

/* How long the next byte of standard input is waited for. */
enum keywait { KEY_NOWAIT, KEY_SOON, KEY_WAIT };

/* The next byte of standard input, or EOF when none came in time (or at
   its end).  Input that is not a terminal is always waited for. */
static int keybyte(enum keywait wait)
{
    int fd = fileno(stdin), c;
    struct termios saved, raw;

    fflush(stdout);
    if (!isatty(fd) || tcgetattr(fd, &saved) != 0)
        return getc(stdin);
    raw = saved;
    raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    raw.c_cc[VMIN] = wait == KEY_WAIT ? 1 : 0;
    raw.c_cc[VTIME] = wait == KEY_SOON ? 1 : 0;   /* tenths of a second */
    tcsetattr(fd, TCSANOW, &raw);
    c = getc(stdin);
    if (c == EOF)
        clearerr(stdin);
    tcsetattr(fd, TCSANOW, &saved);
    return c;
}

/* The second byte of an extended key, returned by the next ReadKey. */
static int pendingkey = -1;

/* The scan code of the key an escape sequence ESC [ ... or ESC O ...
   names (its bytes after ESC and the bracket or O), or -1. */
static int scancode(int intro)
{
    static const int tilde[22] = {-1, 71, 82, 83, 79, 73, 81, 71, 79, -1, -1,
                                  59, 60, 61, 62, 63, -1, 64, 65, 66, 67, 68};
    long n = 0;
    int c = keybyte(KEY_SOON);

    while (intro == '[' && c >= '0' && c <= '9') {
        if (n < 100)
            n = n * 10 + (c - '0');
        c = keybyte(KEY_SOON);
    }
    switch (c) {
    case 'A': return 72;
    case 'B': return 80;
    case 'C': return 77;
    case 'D': return 75;
    case 'H': return 71;
    case 'F': return 79;
    case 'P': case 'Q': case 'R': case 'S':
        return intro == 'O' ? 59 + (c - 'P') : -1;
    case '~':
        return n < 22 ? tilde[n] : -1;
    default:
        return -1;
    }
}

/* A key, as Turbo Pascal gives it: an arrow, Home, End, Page Up and Down,
   Insert, Delete or F1-F10 (sent by the terminal as an escape sequence)
   is #0 and then its scan code.  At the end of the input, #26 (^Z). */
Char P_readkey(void)
{
    int c;

    if (pendingkey >= 0) {
        c = pendingkey;
        pendingkey = -1;
        return (Char)c;
    }
    c = keybyte(KEY_WAIT);
    if (c == EOF)
        return 26;
    if (c == 27) {
        int intro = keybyte(KEY_SOON);
        if (intro == '[' || intro == 'O') {
            int code = scancode(intro);
            if (code >= 0) {
                pendingkey = code;
                return 0;
            }
        } else if (intro != EOF) {
            ungetc(intro, stdin);
        }
    }
    return (Char)c;
}

/* Whether a key waits to be read; it stays there for ReadKey. */
int P_keypressed(void)
{
    int c;

    if (pendingkey >= 0)
        return 1;
    c = keybyte(KEY_NOWAIT);
    if (c == EOF)
        return 0;
    ungetc(c, stdin);
    return 1;
}
