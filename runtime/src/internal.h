/* Helpers shared by the library's source files; not part of the API. */
#ifndef XLT_INTERNAL_H
#define XLT_INTERNAL_H

#include <xlt/xlt.h>

/* The next character of f without taking it (EOF at the end).  A failed
   peek of a stream not open for reading leaves no error indicator. */
int P_peekc_(FILE *f);

/* A Turbo Pascal I/O error is pending: the readers do nothing. */
#define P_IOPENDING_() (P_turboio && P_ioresult != 0)

#endif
