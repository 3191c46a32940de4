// The string toolkit: heap copies, ASCII case handling, file-name suffixes,
// a tokenizer and a number reader.  Character classes are ASCII only, so the
// translator behaves the same whatever the locale.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stuff/stuff.h"

namespace xlt {

// Copies, compares, converts and splits C strings, reads integers from them, and adjusts file-name
// suffixes. The range tests and case mappings at the top carry the rest: comparison, in-place
// conversion, digit values and cvcase go through them, and bytes outside ASCII pass unchanged.
// Most functions work on the caller's buffer or return a pointer into it; stralloc and strchange
// hand out heap memory instead. The tokenizer alone keeps state between calls. format_gen runs
// each converted field through cvcase.
bool my_isalpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool my_isdigit(int c) { return c >= '0' && c <= '9'; }
bool my_isalnum(int c) { return my_isalpha(c) || my_isdigit(c); }
bool my_isspace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
static bool my_isupper(int c) { return c >= 'A' && c <= 'Z'; }
static bool my_islower(int c) { return c >= 'a' && c <= 'z'; }

int my_toupper(int c) { return my_islower(c) ? c - 'a' + 'A' : c; }
int my_tolower(int c) { return my_isupper(c) ? c - 'A' + 'a' : c; }

char *stralloc(const char *s) {
    size_t len = strlen(s);
    char *p = static_cast<char *>(xmalloc(len + 1));
    memcpy(p, s, len + 1);
    return p;
}

// The new text may be part of the old string, so copy before freeing.
void strchange(char **v, const char *s) {
    // The old pointer goes to free, so *v must be null or own a heap block.
    char *old = *v;
    *v = stralloc(s);
    free(old);
}

// Copies at most size - 1 bytes and always terminates, except that a size of 0 leaves dst
// untouched. With size 4, "abcdef" becomes "abc".
void copystr(char *dst, size_t size, const char *src) {
    if (!size)
        return;
    size_t len = strlen(src);
    if (len >= size)
        len = size - 1;
    memcpy(dst, src, len);
    dst[len] = 0;
}

int strcicmp(const char *s1, const char *s2) { return strcincmp(s1, s2, INT_MAX); }

// Compares at most n characters, folding to upper case. A string that ends first sorts first, and
// n <= 0 counts as equal.
int strcincmp(const char *s1, const char *s2, int n) {
    for (; n > 0; n--, s1++, s2++) {
        if (!*s1)
            return *s2 ? -1 : 0;
        if (!*s2)
            return 1;
        int c1 = my_toupper(static_cast<unsigned char>(*s1));
        int c2 = my_toupper(static_cast<unsigned char>(*s2));
        if (c1 != c2)
            return c1 - c2;
    }
    return 0;
}

void upc(char *s) {
    for (; *s; s++)
        *s = static_cast<char>(my_toupper(static_cast<unsigned char>(*s)));
}

void lwc(char *s) {
    for (; *s; s++)
        *s = static_cast<char>(my_tolower(static_cast<unsigned char>(*s)));
}

// Unlike the standard strchr, a search for the null character yields null, not the terminator.
char *my_strchr(const char *s, int c) {
    if (!c)
        return nullptr;
    for (; *s; s++)
        if (*s == static_cast<char>(c))
            return const_cast<char *>(s);
    return nullptr;
}

char *my_strrchr(const char *s, int c) {
    const char *found = nullptr;
    if (!c)
        return nullptr;
    for (; *s; s++)
        if (*s == static_cast<char>(c))
            found = s;
    return const_cast<char *>(found);
}

// Pass the string first, then null to go on in it. The position is static, so two strings cannot
// be split in turns. Runs of delimiters count as one: "a,,b" split at "," gives "a", then "b".
char *my_strtok(char *s, const char *delim) {
    static char *pos;
    if (s)
        pos = s;
    if (!pos)
        return nullptr;
    // The test of *pos must come first, since strchr also matches the terminator of delim.
    while (*pos && strchr(delim, *pos))
        pos++;
    if (!*pos)
        return nullptr;
    char *tok = pos;
    while (*pos && !strchr(delim, *pos))
        pos++;
    if (*pos)
        *pos++ = 0;
    return tok;
}

int my_digitvalue(int c) {
    if (my_isdigit(c))
        return c - '0';
    if (my_isalpha(c))
        return my_toupper(c) - 'A' + 10;
    // Larger than any base up to 36, so the digit loop in my_strtol stops here.
    return 99;
}

long my_strtol(const char *s, const char **endp, int base) {
    while (my_isspace(static_cast<unsigned char>(*s)))
        s++;
    bool neg = false;
    if (*s == '-' || *s == '+')
        neg = (*s++ == '-');
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && (base == 16 || base == 0)) {
        s += 2;
        base = 16;
    } else if (s[0] == '0') {
        // The zero adds nothing to the value but counts as read, so a lone "0" leaves endp behind
        // it. With base 0, "017" gives 15; with base 10 it gives 17.
        s++;
        if (base == 0)
            base = 8;
    }
    if (base == 0)
        base = 10;
    // Unsigned arithmetic makes an overlong number wrap around; no overflow is reported.
    unsigned long val = 0;
    for (int d; (d = my_digitvalue(static_cast<unsigned char>(*s))) < base; s++)
        val = val * base + d;
    if (endp)
        *endp = s;
    // Negated as unsigned, so that the most negative long has no overflow.
    return static_cast<long>(neg ? 0UL - val : val);
}

void fixfname(char *fn, size_t size, const char *ext) {
    char *slash = my_strrchr(fn, '/');
    // Searching from the last slash keeps a dot in a directory name from passing for a suffix:
    // "a.b/c" with "tex" becomes "a.b/c.tex". A name ending in a dot loses the dot and gets no
    // extension.
    char *dot = my_strrchr(slash ? slash : fn, '.');
    if (!dot) {
        // The extension goes on whole or not at all: a cut one would name
        // another file.
        size_t len = strlen(fn), extlen = strlen(ext);
        if (len + 1 + extlen < size) {
            fn[len] = '.';
            memcpy(fn + len + 1, ext, extlen + 1);
        }
    } else if (!dot[1]) {
        *dot = 0;
    }
}

void removesuffix(char *fn) {
    char *dot = my_strrchr(fn, '.');
    if (dot && !my_strchr(dot, '/'))
        *dot = 0;
}

// Applies the case flags of the format language.  Flag 8 may lengthen the
// text, so it works on a std::string.
void cvcase(std::string &s, int flags) {
    // Must look at the text before any step changes its case. Mixed text such as "fooBar" then
    // drops both case flags, while "foo" is still converted.
    if (flags & CV_KEEPMIXED) {
        bool up = false, low = false;
        for (char c : s) {
            up |= my_isupper(c);
            low |= my_islower(c);
        }
        if (up && low)
            flags &= ~(CV_UPPER | CV_LOWER);
    }
    // Runs before the case conversion, which would wipe out the lower-to-upper boundaries it looks
    // for: "fooBar" becomes "foo_Bar".
    if (flags & CV_UNDERSCORE) {
        std::string t;
        for (size_t i = 0; i < s.size(); i++) {
            if (i > 0 && my_isupper(s[i]) && my_islower(s[i - 1]))
                t += '_';
            t += s[i];
        }
        s = t;
    }
    // Both flags together capitalize each run of letters, and any other character starts a new
    // run: "foo2bar" becomes "Foo2Bar".
    if ((flags & CV_UPPER) && (flags & CV_LOWER)) {
        bool start = true;
        for (char &c : s) {
            if (my_isalpha(c)) {
                c = static_cast<char>(start ? my_toupper(c) : my_tolower(c));
                start = false;
            } else {
                start = true;
            }
        }
    } else if (flags & CV_UPPER) {
        for (char &c : s)
            c = static_cast<char>(my_toupper(c));
    } else if (flags & CV_LOWER) {
        for (char &c : s)
            c = static_cast<char>(my_tolower(c));
    }
    if (flags & CV_ALNUM) {
        std::string t;
        for (char c : s)
            if (my_isalnum(c))
                t += c;
        // Text without a single letter or digit stays as it is instead of becoming empty.
        if (!t.empty())
            s = t;
    }
}

}  // namespace xlt
