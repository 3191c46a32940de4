// The name-format language: printf-like directives with case conversion,
// suffix and directory removal and %H for the home directory.  Results live
// in eight rotating buffers; each buffer grows as needed, so a long result is
// never cut or written past its end.

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "stuff/stuff.h"

namespace xlt {

static std::string formatbufs[NUMFORMATBUFS];
constexpr long FORMATFIELDMAX = 10000;   // widest field a width or precision asks for

// The case flags of a directive, in the bit order of the CV_ flags.
static const char CASEFLAGCHARS[] = "^_R~?/!";
static int nextformat;

void init_stuff() {
    for (auto &b : formatbufs)
        b.reserve(1000);
    nextformat = 0;
}

// The next rotating buffer, emptied.
static std::string &nextbuf() {
    nextformat = (nextformat + 1) % NUMFORMATBUFS;
    std::string &b = formatbufs[nextformat];
    b.clear();
    return b;
}

char *strupper(const char *s) {
    std::string &b = nextbuf();
    for (; *s; s++)
        b += static_cast<char>(my_toupper(static_cast<unsigned char>(*s)));
    return b.data();
}

char *strlower(const char *s) {
    std::string &b = nextbuf();
    for (; *s; s++)
        b += static_cast<char>(my_tolower(static_cast<unsigned char>(*s)));
    return b.data();
}

// Formats one printf conversion into a string of whatever length it needs.
template <typename T>
static std::string cformat(const std::string &cspec, T arg) {
    char small[256];
    int n = snprintf(small, sizeof small, cspec.c_str(), arg);
    if (n < 0)
        return "";
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, n);
    std::string big(n + 1, '\0');
    snprintf(big.data(), big.size(), cspec.c_str(), arg);
    big.resize(n);
    return big;
}

// Directory removal for %/s: everything up to the last separator, unless
// nothing follows it.
static void removedir(std::string &s) {
    size_t pos = s.find_last_of("/\\]:");
    if (pos != std::string::npos && pos + 1 < s.size())
        s.erase(0, pos + 1);
}

char *format_gen(const char *fmt, long i1, long i2, double dbl,
                 const char *s1, const char *s2, const char *s3) {
    std::string &out = nextbuf();
    long ints[2] = {i1, i2};
    const char *strs[3] = {s1, s2, s3};
    int nint = 0, nstr = 0;
    auto nextint = [&]() { return nint < 2 ? ints[nint++] : 0L; };
    auto nextstr = [&]() {
        const char *s = nstr < 3 ? strs[nstr++] : nullptr;
        return s ? s : "";
    };

    while (*fmt) {
        if (*fmt != '%') {
            out += *fmt++;
            continue;
        }
        fmt++;
        std::string cspec = "%";
        int cvflags = 0;
        for (;; fmt++) {
            char c = *fmt;
            const char *flag = c ? strchr(CASEFLAGCHARS, c) : nullptr;
            if (c == '-' || c == '+' || c == ' ' || c == '#')
                cspec += c;
            else if (flag)
                cvflags |= 1 << (flag - CASEFLAGCHARS);
            else
                break;
        }
        // A width or precision: digits, or "*" for the next integer argument.
        // Its size is bounded, so that a mistyped format cannot make one field
        // claim gigabytes; a leading "0" of a width is the zero-padding flag.
        auto number = [&](bool width) {
            if (width)
                while (*fmt == '0')
                    cspec += *fmt++;
            bool given = false;
            long n = 0;
            if (*fmt == '*') {
                n = nextint();
                fmt++;
                given = true;
            }
            for (; my_isdigit(*fmt); fmt++, given = true)
                n = std::min(n * 10 + (*fmt - '0'), FORMATFIELDMAX);
            if (given)
                cspec += std::to_string(std::clamp(n, -FORMATFIELDMAX, FORMATFIELDMAX));
        };
        number(true);
        if (*fmt == '.') {
            cspec += *fmt++;
            number(false);
        }
        if (*fmt == 'l' || *fmt == 'h')
            fmt++;
        char conv = *fmt;
        if (conv)
            fmt++;
        std::string field;
        switch (conv) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            field = cformat(cspec + "l" + conv, nextint());
            break;
        case 'c':
            field = cformat(cspec + "c", static_cast<int>(nextint()));
            break;
        case 'e': case 'f': case 'g': case 'E': case 'G':
            field = cformat(cspec + conv, dbl);
            break;
        case 's':
        case 'S': {
            std::string arg = (conv == 'S' && s2) ? s2 : nextstr();
            if (cvflags & CV_NOSUFFIX) {
                size_t slash = arg.rfind('/');
                size_t dot = arg.rfind('.');
                if (dot != std::string::npos && (slash == std::string::npos || slash < dot))
                    arg.erase(dot);
            }
            if (cvflags & CV_NODIR)
                removedir(arg);
            field = cformat(cspec + "s", arg.c_str());
            break;
        }
        case 'H':
            out += xlt_home;
            continue;
        case '%':
            out += '%';
            continue;
        default:
            continue;
        }
        cvcase(field, cvflags);
        out += field;
    }
    return out.data();
}

char *format_none(const char *fmt) {
    return format_gen(fmt, 0, 0, 0.0, nullptr, nullptr, nullptr);
}

char *format_d(const char *fmt, int a1) {
    return format_gen(fmt, a1, 0, a1, nullptr, nullptr, nullptr);
}

// The integer part of x, held to the range of long (0 for NaN), since
// converting a double outside that range is undefined.
static long truncated(double x) {
    if (!(x == x))
        return 0;
    if (x >= 9.2233720368547758e18)
        return LONG_MAX;
    if (x <= -9.2233720368547758e18)
        return LONG_MIN;
    return static_cast<long>(x);
}

char *format_g(const char *fmt, double a1) {
    return format_gen(fmt, truncated(a1), 0, a1, nullptr, nullptr, nullptr);
}

char *format_s(const char *fmt, const char *a1) {
    return format_gen(fmt, 0, 0, 0.0, a1, nullptr, nullptr);
}

char *format_ss(const char *fmt, const char *a1, const char *a2) {
    return format_gen(fmt, 0, 0, 0.0, a1, a2, nullptr);
}

char *format_sd(const char *fmt, const char *a1, int a2) {
    return format_gen(fmt, a2, 0, a2, a1, nullptr, nullptr);
}

char *format_ds(const char *fmt, long a1, const char *a2) {
    return format_gen(fmt, a1, 0, a1, a2, nullptr, nullptr);
}

char *format_dd(const char *fmt, long a1, long a2) {
    return format_gen(fmt, a1, a2, a1, nullptr, nullptr, nullptr);
}

char *format_sss(const char *fmt, const char *a1, const char *a2, const char *a3) {
    return format_gen(fmt, 0, 0, 0.0, a1, a2, a3);
}

char *format_ssd(const char *fmt, const char *a1, const char *a2, long a3) {
    return format_gen(fmt, a3, 0, a3, a1, a2, nullptr);
}

char *format_sds(const char *fmt, const char *a1, long a2, const char *a3) {
    return format_gen(fmt, a2, 0, a2, a1, a3, nullptr);
}

}  // namespace xlt
