/*
 * xlt.h - runtime support for C translated from Pascal by xlt.
 *
 * Every translated code file includes this header first and nothing else,
 * so it makes visible the standard C names the generated code calls, and
 * declares the types, macros, variables and routines of libxlt: Pascal
 * escapes and TRY blocks, I/O results, arithmetic with Pascal semantics,
 * strings, sets, packed arrays, file buffers and text-file helpers.
 *
 * The header is C99 and also compiles as C++.  The Pascal integer is
 * `long` throughout.
 */
#ifndef XLT_XLT_H
#define XLT_XLT_H

/* Strict ISO modes hide POSIX names the generated code may call (fdopen);
   ask for them when the including file has not chosen a feature set. */
#if defined(__STRICT_ANSI__) && !defined(_POSIX_C_SOURCE) && \
    !defined(_XOPEN_SOURCE) && !defined(_GNU_SOURCE) && !defined(_DEFAULT_SOURCE)
#define _POSIX_C_SOURCE 200809L
#endif

#include <assert.h>
#include <ctype.h>
#include <limits.h>
#include <math.h>
#include <setjmp.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------
 * Compiler attributes
 * ------------------------------------------------------------------- */

#if defined(__GNUC__) || defined(__clang__)
#define P_NORETURN __attribute__((noreturn))
/* Companions declared for every file, used or not. */
#define P_UNUSED __attribute__((unused))
/* Runs P_tryexit when a TRY block is left by return, goto or break. */
#define P_TRYCLEANUP __attribute__((cleanup(P_tryexit)))
#else
#define P_NORETURN
#define P_UNUSED
#define P_TRYCLEANUP
#endif

/* ---------------------------------------------------------------------
 * Types, qualifiers and portability words written by the translator
 * ------------------------------------------------------------------- */

typedef void *Anyptr;               /* generic pointer; a typedef so "Anyptr a, b;" declares two */
#define Signed   signed             /* combines with int and char */
#define Char     char               /* character of Pascal strings and files */
#define Void     void               /* result type of procedures */
#define Const    const
#define Volatile volatile
#define Static   static             /* file-local routines and variables */
#define Local    static             /* nested Pascal routines */
#define Inline                      /* empty: a non-static C99 inline defines no symbol */
#define PP(x)    x                  /* prototype wrapper: f PP((int a)) */
#define PV()     (void)             /* empty parameter list */

typedef unsigned char boolean;      /* Pascal Boolean, one byte */

/* A Pascal procedure value: the routine and the static link it needs
   (link is NULL for routines without one). */
typedef struct {
    Anyptr proc;
    Anyptr link;
} P_Procedure;

#define SHORT_MAX SHRT_MAX          /* MAXINT and MININT of 16-bit integers */
#define SHORT_MIN SHRT_MIN
#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif

/* Case conversion by arithmetic, exactly as the translator folded c - 'A' + 'a':
   the argument need not be a letter. */
#undef _tolower
#undef _toupper
#define _tolower(c) ((c) + ('a' - 'A'))
#define _toupper(c) ((c) - ('a' - 'A'))

#define OFFSETOF(T, f) ((long)offsetof(T, f))   /* byte offset of a field */

/* ---------------------------------------------------------------------
 * Program start-up (startup.c)
 * ------------------------------------------------------------------- */

extern int P_argc;                  /* argc of main, for PARAMCOUNT */
extern Char **P_argv;               /* argv of main, for PARAMSTR */

/* First statement of main: records the arguments and clears the escape
   code, the I/O result and the handler chain. */
void P_startup(int argc, Char **argv);

/* ARGV(n, s): argument n (or nothing) into the packed array s of size
   bytes, blank-padded, without a terminator. */
/* Argument n into buf (256 chars), truncated to 255; "" when there is no
   such argument. */
char *P_paramstr(char *buf, long n);
void P_sun_argv(char *s, int size, int n);

/* ---------------------------------------------------------------------
 * Escapes and TRY blocks (escape.c)
 *
 * TRY(x); protected part RECOVER(x); recover part ENDTRY(x);
 * The recover part runs only when an escape reaches this handler; it sees
 * the code in P_escapecode (and P_ioresult for I/O errors).  RECOVER2(x, L)
 * also defines the label L, reached by a goto from the protected part
 * after the generated code has stored P_escapecode itself.
 *
 * The macros are not wrapped in do { } while (0): a break or continue in a
 * part belongs to the enclosing loop.  With gcc and clang a TRY left by
 * return, goto, break or continue unregisters its handler by itself.
 * Other compilers must leave a protected part only through its end or an
 * escape; code that leaves it otherwise must first assign
 * P_tryhead = x.prev for the outermost TRY x it leaves.
 * A non-local goto (longjmp to a label's jmp_buf) out of a protected part
 * must likewise restore P_tryhead to its value when the jmp_buf was set.
 * ------------------------------------------------------------------- */

/* One registered handler; lives in the frame of the routine with the TRY. */
typedef struct P_tryframe {
    struct P_tryframe *prev;        /* the enclosing handler, or NULL */
    jmp_buf env;                    /* where an escape resumes */
} P_tryframe;

extern P_tryframe *P_tryhead;       /* innermost active handler, NULL if none */
extern short P_escapecode;          /* code of the last escape (ESCAPECODE) */
extern long P_ioresult;             /* result of the last checked I/O, 0 = success */

/* Unregisters a handler whose block is being left (the cleanup of TRY). */
void P_tryexit(P_tryframe *x);

#define TRY(x) \
    { P_tryframe x P_TRYCLEANUP; x.prev = P_tryhead; P_tryhead = &x; \
      if (setjmp(x.env) == 0) {
#define RECOVER(x)     P_tryhead = x.prev; } else { P_tryhead = x.prev;
#define RECOVER2(x, L) P_tryhead = x.prev; } else { L: P_tryhead = x.prev;
#define ENDTRY(x)      } }

/* Escape codes of the library's own errors. */
#define P_ESC_OUTMEM   (-2)         /* allocation failed */
#define P_ESC_NIL      (-3)         /* reference through NIL */
#define P_ESC_OVERFLOW (-4)         /* integer overflow (ROUND out of range) */
#define P_ESC_DIVZERO  (-5)         /* integer division or MOD by zero */
#define P_ESC_CASE     (-9)         /* CASE value matched no arm */
#define P_ESC_IO       (-10)        /* I/O error; the code is in P_ioresult */

/* Raises escape `code` (HALT is code 0): unwinds to the innermost TRY.
   Without one the program ends: code 0 exits with status 0; any other code
   prints a message naming it on stderr and exits with the code when it is
   in 1..255, else with EXIT_FAILURE. */
P_NORETURN int P_escape(long code);
P_NORETURN int P_escio(long code);        /* I/O error: P_ioresult = code, escape -10 */
P_NORETURN int P_outmem(void);            /* escape -2 */
P_NORETURN int P_casecheck(void);         /* escape -9 */
P_NORETURN void *P_nilcheck(void);        /* escape -3; a pointer so casts to T * stay clean */

/* ---------------------------------------------------------------------
 * I/O results (escape.c)
 * ------------------------------------------------------------------- */

#define FileWriteError 3            /* a write failed */
#define FileNotFound   10           /* an open failed */
#define FileNotOpen    13           /* the file is not open */
#define BadInputFormat 14           /* a read found no number where one was due */
#define EndOfFile      30           /* a read met the end of the file */

/* Records an unchecked I/O operation: P_ioresult = ok ? 0 : code.
   Returns ok as 0 or 1.  Under P_turboio a pending error is kept. */
int P_setio(int ok, long code);

/* Value of an unchecked I/O function: `val` is evaluated only when ok
   (it may use a stream that is NULL otherwise), else `def`.  Under
   P_turboio, while an error is pending, neither `ok` nor `val` is
   evaluated: the value is `def` and the error stays. */
#define P_checkio(ok, code, val, def) \
    ((P_turboio && P_ioresult != 0) ? (def) \
     : (ok) ? (P_ioresult = 0, (val)) : (P_setio(0, (code)), (def)))

/* Turbo Pascal's I/O errors, switched on by the main program of a Turbo
   program.  An error stays pending until IORESULT reads it: P_setio keeps
   it, P_checkio and the library's readers (P_readln, P_readpaoc,
   P_readlong, P_readreal) do nothing while it is there, and the translated
   code skips its own I/O statements.  IORESULT and the message of an
   unhandled I/O error give Turbo's error numbers: 2 file not found, 100
   read past the end, 101 write error, 103 file not open, 106 invalid
   numeric format. */
extern int P_turboio;

/* IORESULT of Turbo Pascal: the pending error as Turbo's number (0 when
   none), which the call clears. */
long P_getioresult(void);

/* ---------------------------------------------------------------------
 * Memory (memory.c)
 * ------------------------------------------------------------------- */

long memavail(void);                /* free memory: unknown on hosted systems, LONG_MAX */
long maxavail(void);                /* largest free block: likewise LONG_MAX */

/* ---------------------------------------------------------------------
 * Arithmetic (arith.c, random.c)
 * ------------------------------------------------------------------- */

long P_mod(long a, long b);         /* Pascal MOD: in [0, |b|); b = 0 escapes -5 */
long P_rem(long a, long b);         /* remainder with the sign of a; b = 0 escapes -5 */
long long P_modll(long long a, long long b);   /* P_mod and P_rem on long long */
long long P_remll(long long a, long long b);
long P_round(double x);             /* nearest, halves away from zero; out of range escapes -4 */
long ipow(long base, long exp);     /* integer power; exp < 0 gives 0 unless |base| = 1
                                       (base 0 escapes -5) */
long P_imax(long a, long b);
long P_imin(long a, long b);
double P_rmax(double a, double b);
double P_rmin(double a, double b);
int P_max(int a, int b);            /* int: used as a printf precision */
long P_asr(long x, int n);          /* arithmetic shift right: floor(x / 2^n) */
int P_swap(int x);                  /* swaps the two low bytes; the 16-bit result sign-extended */
long P_signext(long v, int bits);   /* sign-extends the low `bits` bits of v */

long P_randint(long n);             /* uniform in 0 .. n-1 (0 when n <= 0) */
double P_randreal(void);            /* uniform in [0, 1) */
void P_randomize(void);             /* seeds the generator from the clock */

/* ---------------------------------------------------------------------
 * Strings (strings.c)
 *
 * Strings are NUL-terminated; positions are 1-based.  Routines that
 * produce a string take the destination first and return it; those marked
 * "overlap" accept a destination that is, or overlaps, a source.  The
 * destination's capacity is not known here: the caller sizes it.
 * ------------------------------------------------------------------- */

char *P_strsub(char *dst, const char *s, long pos, long len);   /* COPY; overlap */
long P_strpos(const char *s, const char *pat, long start);      /* 0 when absent */
char *P_strdelete(char *s, long pos, long len);                 /* DELETE in place */
char *P_strinsert(const char *src, char *s, long pos);          /* INSERT; overlap */
void P_strmove(long n, const char *s1, long p1, char *s2, long p2); /* STRMOVE; overlap */
char *P_strltrim(const char *s);                                /* first non-blank of s */
char *P_strrtrim(char *s);                                      /* drops trailing blanks in place */
char *P_strrpt(char *dst, const char *s, long n);               /* s repeated n times; overlap */
char *P_strpad(char *dst, const char *s, int fill, long width); /* pads to width; overlap */
int P_strcicmp(const char *a, const char *b);                   /* compare ignoring case */
/* SETSTRLEN: s gets length n, kept within 0 .. room (what s can hold);
   characters added past its old end are blanks. */
char *P_strsetlen(char *s, long n, long room);
/* READ of an enumeration: the position of `word` among the count names of
   its values, ignoring case, or -1. */
long P_enumindex(const char *word, Char *const *names, long count);
long P_scaneq(long n, int c, const char *s);  /* chars passed before one equal to c;
                                                 n < 0 scans backwards from s */
long P_scanne(long n, int c, const char *s);  /* chars passed before one differing from c */
/* VAL: the number that fills s (after leading blanks; $ for hex integers)
   into *v and 0, or 0 into *v and the 1-based position of the first bad
   character. */
long P_vali(const char *s, long *v);
long P_valr(const char *s, double *v);

/* WRITE of x:w:d (realfix.c): x with d decimals into buf, which holds
   P_REALFIXSIZE characters; the caller pads it to the width.  The digits
   are the fewest (at most 17) that read back as x, rounded at the last
   decimal with halves away from zero (0.125 with 2 decimals is 0.13);
   more decimals than those show x rounded to 17 digits, then zeros.
   Infinities and NaN are "+Inf", "-Inf" and "Nan"; d < 0, or a fixed
   form too long for buf, gives the scientific form. */
#define P_REALFIXSIZE 256
char *P_realfix(char *buf, double x, long d);

/* ---------------------------------------------------------------------
 * Large sets (sets.c)
 *
 * A set of elements 0 .. hi is an array of hi / SETBITS + 2 longs.
 * Word 0 counts the words in use, so storing 0 there empties the set;
 * element e is bit e % P_SETBITS of word 1 + e / P_SETBITS, and the last
 * word in use is never 0.  Every routine that builds a set leaves it in
 * that form and returns its first argument; a destination may be one of
 * the operands.
 * ------------------------------------------------------------------- */

#define P_SETBITS ((int)(CHAR_BIT * sizeof(long)))   /* elements per set word */

long *P_setunion(long *d, const long *a, const long *b);  /* d = a + b */
long *P_setint(long *d, const long *a, const long *b);    /* d = a * b */
long *P_setdiff(long *d, const long *a, const long *b);   /* d = a - b */
long *P_setxor(long *d, const long *a, const long *b);    /* d = a / b (symmetric difference) */
int P_setin(long e, const long *s);                       /* e IN s */
long *P_setadd(long *s, long e);                          /* s = s + [e] */
long *P_setaddrange(long *s, long lo, long hi);           /* s = s + [lo..hi] */
long *P_setrem(long *s, long e);                          /* s = s - [e] */
int P_setequal(const long *a, const long *b);             /* a = b */
int P_subset(const long *a, const long *b);               /* a <= b */
long *P_setcopy(long *d, const long *s);                  /* d = s */
long *P_setexpand(long *d, long word);                    /* d = the small set `word` */
long P_setpack(const long *s);                            /* elements 0 .. P_SETBITS-1 as a word */
int P_setcard(const long *s);                             /* the number of elements of s */
int P_setcardword(unsigned long w);                       /* the number of elements of a small set */

/* ---------------------------------------------------------------------
 * Packed arrays
 *
 * Elements have 1 << e bits (e is the width code), counted from the least
 * significant bit.  The _B forms address an array of storage units of
 * 1 << u bits (u = 3 for bytes, 4 for shorts); the _S forms a small array
 * held in the integer lvalue w.  U reads zero-extended, S sign-extended.
 * The macros evaluate their arguments more than once.
 * ------------------------------------------------------------------- */

#define P_BITMASK_(e)      ((1UL << (1 << (e))) - 1)
#define P_UNIT_(a, i, e, u) ((a)[(i) >> ((u) - (e))])
#define P_UNITSHIFT_(i, e, u) (((i) & ((1 << ((u) - (e))) - 1)) << (e))
#define P_UNITBITS_(a, i, e, u) \
    (((unsigned long)P_UNIT_(a, i, e, u) & P_BITMASK_(u)) >> P_UNITSHIFT_(i, e, u) \
     & P_BITMASK_(e))
#define P_WORDBITS_(w, i, e) (((unsigned long)(w) >> ((i) << (e))) & P_BITMASK_(e))
#define P_SIGNED_(v, e) \
    ((long)((v) ^ (1UL << ((1 << (e)) - 1))) - (long)(1UL << ((1 << (e)) - 1)))

#define P_getbits_UB(a, i, e, u) ((long)P_UNITBITS_(a, i, e, u))
#define P_getbits_SB(a, i, e, u) P_SIGNED_(P_UNITBITS_(a, i, e, u), e)
#define P_getbits_US(w, i, e)    ((long)P_WORDBITS_(w, i, e))
#define P_getbits_SS(w, i, e)    P_SIGNED_(P_WORDBITS_(w, i, e), e)

#define P_clrbits_B(a, i, e, u) \
    (P_UNIT_(a, i, e, u) &= ~(P_BITMASK_(e) << P_UNITSHIFT_(i, e, u)))
#define P_clrbits_S(w, i, e) ((w) &= ~(P_BITMASK_(e) << ((i) << (e))))

#define P_putbits_UB(a, i, v, e, u) \
    (P_UNIT_(a, i, e, u) |= ((unsigned long)(v) & P_BITMASK_(e)) << P_UNITSHIFT_(i, e, u))
#define P_putbits_SB(a, i, v, e, u) P_putbits_UB(a, i, v, e, u)
#define P_putbits_US(w, i, v, e) \
    ((w) |= ((unsigned long)(v) & P_BITMASK_(e)) << ((i) << (e)))
#define P_putbits_SS(w, i, v, e) P_putbits_US(w, i, v, e)

#define P_storebits_UB(a, i, v, e, u) (P_clrbits_B(a, i, e, u), P_putbits_UB(a, i, v, e, u))
#define P_storebits_SB(a, i, v, e, u) P_storebits_UB(a, i, v, e, u)
#define P_storebits_US(w, i, v, e) (P_clrbits_S(w, i, e), P_putbits_US(w, i, v, e))
#define P_storebits_SS(w, i, v, e) P_storebits_US(w, i, v, e)

/* ---------------------------------------------------------------------
 * File buffers (fbuf.c)
 *
 * A file that uses f^, GET or PUT has two companions declared next to it:
 * f_BSTATE (what the buffer holds) and f_BUF (the buffer variable).  The
 * macros take the stream expression and paste the suffixes onto its last
 * token, so they work for variables, record fields and the f of a P_TEXT.
 *
 * The buffer never keeps bytes taken from the stream: a text file is
 * peeked with getc/ungetc, a binary file is read and sought back, and the
 * filled buffer is trusted only while the stream stays at the same place.
 * So getc, fscanf and fread on the same stream see every byte.  Only a
 * binary stream that cannot seek (a pipe) keeps a consumed component; a
 * direct read there after f^ misses it.  Transfers use the size of f_BUF,
 * so a component type that differs from the declared one cannot overrun it.
 * ------------------------------------------------------------------- */

#define P_FBUF_STORED (-2L)         /* f_BSTATE: the program stored f^ */

/* The companions' names are pasted directly in each macro (never through
   a helper macro, which would expand a stream name such as stdin that is
   itself a macro).  The casts of their addresses let the storage class
   carry volatile. */

#define P_declbuf(f, sc, T) sc long f##_BSTATE P_UNUSED; sc T f##_BUF P_UNUSED
#define P_declbufnc(f, T)   long f##_BSTATE P_UNUSED; T f##_BUF P_UNUSED

#define P_resetbuf(f, T) ((void)(f##_BSTATE = 0))
#define P_setupbuf(f, T) ((void)(f##_BSTATE = 0))

#define P_getfbuf(f, T) \
    (*(T *)P_fbufref((f), (long *)&f##_BSTATE, (void *)&f##_BUF, sizeof(f##_BUF)))
#define P_arraygetfbuf(f, T) \
    (*(T *)P_fbufref((f), (long *)&f##_BSTATE, (void *)&f##_BUF, sizeof(f##_BUF)))
#define P_chargetfbuf(f) (*P_charbufref((f), (long *)&f##_BSTATE, (char *)(void *)&f##_BUF))

#define P_putfbuf(f, T, v) ((void)(f##_BUF = (v)), (void)(f##_BSTATE = P_FBUF_STORED))
#define P_charputfbuf(f, c) \
    ((void)(f##_BUF = (Char)(c)), (void)(f##_BSTATE = P_FBUF_STORED))
#define P_arrayputfbuf(f, v, T) \
    ((void)memmove((void *)&f##_BUF, (v), sizeof(f##_BUF)), (void)(f##_BSTATE = P_FBUF_STORED))

#define P_get(f, T)      P_fbufget((f), (long *)&f##_BSTATE, (void *)&f##_BUF, sizeof(f##_BUF))
#define P_arrayget(f, T) P_fbufget((f), (long *)&f##_BSTATE, (void *)&f##_BUF, sizeof(f##_BUF))
#define P_charget(f)     P_charbufget((f), (long *)&f##_BSTATE)
#define P_put(f, T)      P_fbufput((f), (long *)&f##_BSTATE, (void *)&f##_BUF, sizeof(f##_BUF))
#define P_arrayput(f, T) P_fbufput((f), (long *)&f##_BSTATE, (void *)&f##_BUF, sizeof(f##_BUF))
#define P_charput(f)     P_charbufput((f), (long *)&f##_BSTATE, (const char *)(void *)&f##_BUF)

#define P_eofbuf(f)      P_fbufeof((f), f##_BSTATE)
#define P_fileposbuf(f)  P_fbufpos((f), f##_BSTATE, (long)sizeof(f##_BUF))

/* The workers behind the macros. */
void *P_fbufref(FILE *f, long *state, void *buf, size_t size);  /* fills f^ if needed */
void P_fbufget(FILE *f, long *state, void *buf, size_t size);   /* GET: passes one component */
void P_fbufput(FILE *f, long *state, const void *buf, size_t size); /* PUT: writes f^ */
char *P_charbufref(FILE *f, long *state, char *buf);  /* text f^: next char, ' ' at eoln and eof */
void P_charbufget(FILE *f, long *state);              /* text GET: consumes one char */
void P_charbufput(FILE *f, long *state, const char *buf); /* text PUT */
int P_fbufeof(FILE *f, long state);                   /* eof, counting a pending component */
long P_fbufpos(FILE *f, long state, long size);       /* byte position of f^ */

/* The standard files' companions, which the translator never declares. */
P_declbuf(stdin, extern, Char);
P_declbuf(stdout, extern, Char);
P_declbuf(stderr, extern, Char);

/* ---------------------------------------------------------------------
 * Files and text I/O (files.c)
 * ------------------------------------------------------------------- */

#define P_FNSIZE 256                /* size of file-name arrays */

/* Structured text file: the stream, its buffer and its name. */
typedef struct {
    FILE *f;
    P_declbufnc(f, Char);
    Char name[P_FNSIZE];
} P_TEXT;

int P_eof(FILE *f);                 /* the next read would meet the end (true for NULL) */
int P_eoln(FILE *f);                /* the next char is a line end, or the end */
long P_maxpos(FILE *f);             /* byte offset of the last byte: size - 1 */
FILE *P_skipspace(FILE *f);         /* skips blanks and tabs; returns f (SEEKEOLN) */
FILE *P_skipwhite(FILE *f);         /* skips blanks, tabs and line ends; returns f (SEEKEOF) */
void P_readln(FILE *f);             /* skips past the next line end */
char *P_trimname(const char *name, long size); /* name without trailing blanks, NUL-terminated */
/* Packed arrays of char, blank-padded.  The buffer is void * because the
   generated call passes the array's address (&v, a pointer to an array). */
void P_readpaoc(FILE *f, void *buf, long size);
void P_readlnpaoc(FILE *f, void *buf, long size); /* the same, then the rest of the line */
/* Turbo Pascal's read of a number from a text file: blanks, tabs and line
   ends are skipped, then every character up to the next blank, tab, line
   end or the end of the file is taken (that delimiter stays in f), and they
   must form a number as VAL reads it ($ for hexadecimal integers).  The
   result is 1 with the number in *v, or 0 with *v = 0 for a bad number.
   At the end of the file, for a NULL stream and while a Turbo I/O error is
   pending nothing is read: *v = 0 and the result is 1. */
int P_readlong(FILE *f, long *v);
int P_readreal(FILE *f, double *v);
void assign(FILE *f, const char *name);           /* cannot rename a stream passed by value */
/* Renames the file called name (a P_FNSIZE array) to newname and, when that
   worked, stores newname there; the result says whether it worked. */
int P_rename(char *name, const char *newname);

/* ---------------------------------------------------------------------
 * Dialect extras (system.c)
 * ------------------------------------------------------------------- */

void VAXdate(char *s);              /* "dd-MMM-yyyy", 11 chars, no terminator */
void VAXtime(char *s);              /* "hh:mm:ss.cc", 11 chars, no terminator */
/* The Turbo Pascal unit Dos: local date and time, environment. */
void P_getdate(unsigned short *year, unsigned short *month, unsigned short *day,
               unsigned short *dayofweek);  /* day of week 0 = Sunday */
void P_gettime(unsigned short *hour, unsigned short *minute, unsigned short *second,
               unsigned short *sec100);
char *P_getenv(char *result, const char *name); /* result: 256 chars; "" when unset */

/* ---------------------------------------------------------------------
 * The Turbo Pascal unit Crt on an ANSI terminal (crt.c)
 * ------------------------------------------------------------------- */

void P_clrscr(void);                /* clears the screen, cursor to 1,1 */
void P_clreol(void);                /* clears to the end of the line */
void gotoxy(long x, long y);        /* cursor to column x, row y; below 1 ignored */
int P_wherex(void);                 /* the cursor as ClrScr and GotoXY left it: */
int P_wherey(void);                 /*   text written since is not counted */
void P_textcolor(long color);       /* DOS colours 0-15, + 128 to blink */
void P_textbackground(long color);  /* DOS colours 0-7 */
void P_highvideo(void);             /* bright foreground */
void P_lowvideo(void);              /* dim foreground */
void P_normvideo(void);             /* the terminal's own colours */
void P_delay(long ms);              /* flushes standard output, then sleeps */
void P_sound(long hz);              /* a terminal has no tone: does nothing */
void P_nosound(void);               /* likewise */
int P_keypressed(void);             /* a key waits on standard input */
Char P_readkey(void);               /* the next key; extended keys #0 + scan code */

/* MEM[a], MEM[seg:ofs], PORT[n]: real-mode memory and ports have no
   meaning on a hosted system; they address a private 1 MiB memory and a
   private port space, so such programs run without touching anything. */
unsigned char *P_memaddr(long a, long b, int nargs, int align);
unsigned char *P_portaddr(long port, int align);
#define P_NARGS_(a, b, n, ...) n
#define P_ARG1_(a, ...) a
#define P_ARG2_(a, b, ...) b
#define P_MEMREF_(T, align, ...) \
    (*(T *)(void *)P_memaddr(P_ARG1_(__VA_ARGS__, 0), P_ARG2_(__VA_ARGS__, 0, 0), \
                             P_NARGS_(__VA_ARGS__, 2, 1, 0), align))
#define MEM(...)  P_MEMREF_(unsigned char, 1, __VA_ARGS__)
#define MEMW(...) P_MEMREF_(unsigned short, (int)sizeof(unsigned short), __VA_ARGS__)
#define MEML(...) P_MEMREF_(long, (int)sizeof(long), __VA_ARGS__)
#define PORT(n)   (*(unsigned char *)(void *)P_portaddr((n), 1))
#define PORTW(n)  (*(unsigned short *)(void *)P_portaddr((n), (int)sizeof(unsigned short)))

#ifdef __cplusplus
}
#endif

#endif /* XLT_XLT_H */
