/* A minimal checking harness for the runtime's C tests: CHECK records a
   failure with the place, the condition and a message, and check_done
   prints the tally and gives the exit status. */
#ifndef XLT_TEST_CHECK_H
#define XLT_TEST_CHECK_H

#include <stdio.h>

static int check_failed;

#define CHECKF(cond, ...)                                                     \
    do {                                                                      \
        if (!(cond)) {                                                        \
            check_failed++;                                                   \
            fprintf(stderr, "%s:%d: failed: %s: ", __FILE__, __LINE__, #cond); \
            fprintf(stderr, __VA_ARGS__);                                     \
            fputc('\n', stderr);                                              \
        }                                                                     \
    } while (0)

#define CHECK(cond) CHECKF(cond, "%s", "")

static int check_done(const char *name)
{
    if (check_failed)
        printf("%s: %d failed\n", name, check_failed);
    else
        printf("%s: ok\n", name);
    return check_failed != 0;
}

#endif
