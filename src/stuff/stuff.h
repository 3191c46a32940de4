// String lists, the string toolkit and the name-format language.
#pragma once

#include <string>

#include "xlt.h"

namespace xlt {

// Memory: every allocation that fails ends the run through outmem().
void *xmalloc(size_t size);           // malloc or outmem
void *xcalloc(size_t n, size_t size); // zeroed calloc or outmem

// String lists.  A list is named by its first entry; "base" is the address
// of that pointer, for operations that may change the first entry.
Strlist *strlist_new(const char *s);                 // one unlinked entry, value 0
Strlist *strlist_append(Strlist **base, const char *s);  // new entry at the end
Strlist *strlist_insert(Strlist **base, const char *s);  // new entry at the front
// New entry at the end whose value points at a second text kept in the same
// block, so that freeing the entry frees both (pair lists such as IMPORTFROM).
Strlist *strlist_append_pair(Strlist **base, const char *s, const char *second);
Strlist *strlist_add(Strlist **base, const char *s);     // sorted insert, no duplicates
void strlist_mix(Strlist **base, Strlist *sl);       // link sl onto the end
void strlist_eat(Strlist **base);                    // free the first entry
void strlist_empty(Strlist **base);                  // free every entry
void strlist_remove(Strlist **base, const char *s);  // free every entry equal to s
void strlist_delete(Strlist **base, Strlist *sl);    // free that very entry
Strlist *strlist_find(Strlist *base, const char *s);     // exact match or null
Strlist *strlist_cifind(Strlist *base, const char *s);   // case-insensitive match

// Heap strings and comparisons.
char *stralloc(const char *s);                 // heap copy
void strchange(char **v, const char *s);       // replace a heap string by a copy of s
int strcicmp(const char *s1, const char *s2);  // compare ignoring ASCII case
int strcincmp(const char *s1, const char *s2, int n);  // the same over n characters
void upc(char *s);                             // upper-case in place
void lwc(char *s);                             // lower-case in place
char *strupper(const char *s);                 // upper-cased copy in a format buffer
char *strlower(const char *s);                 // lower-cased copy in a format buffer
int my_toupper(int c);
int my_tolower(int c);
bool my_isalpha(int c);                        // ASCII letter
bool my_isdigit(int c);                        // ASCII digit
bool my_isalnum(int c);                        // ASCII letter or digit
bool my_isspace(int c);                        // blank, \t \n \v \f \r
int my_digitvalue(int c);                      // 0-9 for digits, 10 up for letters, else 99
char *my_strchr(const char *s, int c);         // first c, null for NUL
char *my_strrchr(const char *s, int c);        // last c, null for NUL
char *my_strtok(char *s, const char *delim);   // tokenizer with a private position
long my_strtol(const char *s, const char **endp, int base);
void fixfname(char *fn, size_t size, const char *ext);  // add ".ext" or drop a trailing "."
void removesuffix(char *fn);                   // cut at the last "." of the last component
void cvcase(std::string &s, int flags);        // apply the format case flags
void copystr(char *dst, size_t size, const char *src);  // copy, cut to fit, NUL-terminated

// Case flags of the format language (cvcase).
enum {
    CV_UPPER = 1, CV_LOWER = 2, CV_NOSUFFIX = 4, CV_UNDERSCORE = 8,
    CV_KEEPMIXED = 16, CV_NODIR = 32, CV_ALNUM = 64,
};

// The name-format language.  Results live in rotating buffers and stay
// valid until eight more format calls; keep longer with stralloc.
constexpr int NUMFORMATBUFS = 8;
char *format_gen(const char *fmt, long i1, long i2, double dbl,
                 const char *s1, const char *s2, const char *s3);
char *format_none(const char *fmt);
char *format_d(const char *fmt, int a1);
char *format_g(const char *fmt, double a1);
char *format_s(const char *fmt, const char *a1);
char *format_ss(const char *fmt, const char *a1, const char *a2);
char *format_sd(const char *fmt, const char *a1, int a2);
char *format_ds(const char *fmt, long a1, const char *a2);
char *format_dd(const char *fmt, long a1, long a2);
char *format_sss(const char *fmt, const char *a1, const char *a2, const char *a3);
char *format_ssd(const char *fmt, const char *a1, const char *a2, long a3);
char *format_sds(const char *fmt, const char *a1, long a2, const char *a3);
void init_stuff();                    // allocate the format buffers

}  // namespace xlt
