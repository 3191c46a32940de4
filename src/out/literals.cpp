// C string and character literals: the escapes that make any byte string
// safe to write between quotes in the generated C.

#include <string>

#include "out/out.h"
#include "stuff/stuff.h"

namespace xlt {

static void octal(std::string &out, unsigned char c) {
    out += '\\';
    out += static_cast<char>('0' + ((c >> 6) & 7));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
}

// Appends the escaped form of a non-NUL byte inside a literal delimited by
// `quote`.
static void escapebyte(std::string &out, unsigned char c, char quote) {
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\f': out += "\\f"; return;
    default: break;
    }
    if (c >= 32 && c <= 126) {
        if (c == static_cast<unsigned char>(quote) || c == '\\')
            out += '\\';
        out += static_cast<char>(c);
    } else {
        octal(out, c);
    }
}

char *rawCstring(const char *fmt, const char *s, int len) {
    std::string out;
    out.reserve(len > 0 ? 4 * len : 0);
    for (int i = 0; i < len; i++) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '?' && i > 0 && s[i - 1] == '?') {
            out += "\\?";   // "??" followed by a third character may be read as a trigraph
        } else if (c != 0) {
            escapebyte(out, c, '"');
        } else if (i + 1 < len && my_isdigit(static_cast<unsigned char>(s[i + 1]))) {
            octal(out, c);   // a digit after \0 would be read as part of it
        } else {
            out += "\\0";
        }
    }
    return format_s(fmt, out.c_str());
}

char *makeCstring(const char *s, int len) { return rawCstring("\"%s\"", s, len); }

char *makeCchar(int c) {
    if (c < 0 || c > 255 || (c == 0 && !nullcharconst))
        return format_d("%d", c);
    std::string text;
    if (c == 0)
        text = "\\0";
    else
        escapebyte(text, static_cast<unsigned char>(c), '\'');
    return format_s("'%s'", text.c_str());
}

}  // namespace xlt
