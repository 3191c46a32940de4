// Turbo Pascal conditional compilation: {$DEFINE}, {$UNDEF}, {$IFDEF},
// {$IFNDEF}, {$IFOPT}, {$ELSE} and {$ENDIF} are obeyed as the Turbo
// compiler obeys them, so that the C is the program Turbo compiled and not
// both sides of every conditional at once.  The text of a false part is
// kept in the C as a comment.

#include <cstring>
#include <set>
#include <string>

#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

// The conditional symbols: those Turbo Pascal 7 defines itself and those
// the source defines.  The compiler switches as $IFOPT tests them: Turbo's
// defaults until a switch directive changes one.  The number of open
// conditionals whose text is being translated.
static std::set<std::string> condsymbols;
static std::string condswitches;
static int condopen;

void reset_turbo_conditions() {
    condsymbols = {"VER70", "MSDOS", "CPU86"};
    //               ABCDEFGHIJKLMNOPQRSTUVWXYZ
    condswitches = "+--++--+-+-+--------+-+-++-";
    condopen = 0;
}

void turbo_setswitch(char letter, bool on) {
    if (letter >= 'A' && letter <= 'Z' && !condswitches.empty())
        condswitches[letter - 'A'] = on ? '+' : '-';
}

// The directive word of a comment text after its "$", upper-cased.
static std::string dirword(const char *p, const char *end) {
    std::string w;
    while (p < end && my_isalpha(*p))
        w += static_cast<char>(my_toupper(*p++));
    return w;
}

static bool opensconditional(const std::string &w) {
    return w == "IFDEF" || w == "IFNDEF" || w == "IFOPT";
}

// Skips a false part, from the opener of the directive that begins it (at
// `from`; the scanner is after that directive) through the matching
// {$ELSE} (when `elseends`) or {$ENDIF}: nested conditionals are counted,
// strings and other comments passed over.  The text skipped, directives
// included, becomes comment lines, so that the C still shows it.  Returns
// 'E' or 'N' for the directive that ended the part, 0 at the end of the
// input.
static int skipfalsepart(const char *from, bool elseends) {
    int depth = 0;
    int opener = -1;   // the kind of a comment that runs on to later lines
    begincommenting(from);
    const char *p = inbufptr;
    for (;;) {
        if (p >= lineend()) {
            saveinputcomment(lineend());
            int whole = getline();
            if (inputended) {
                commenting_flag = 0;
                commenting_ptr = nullptr;
                warning("Missing {$ENDIF} at end of file [361]");
                return 0;
            }
            p = whole ? inbuf.data() : inbufptr;
            continue;
        }
        if (opener >= 0) {
            const char *c = findcloser(p, opener);
            p = c ? c + (*c == '}' ? 1 : 2) : lineend();
            if (c)
                opener = -1;
            continue;
        }
        if (*p == '\'') {
            const char *q = static_cast<const char *>(memchr(p + 1, '\'', lineend() - p - 1));
            p = q ? q + 1 : lineend();
            continue;
        }
        int kind = *p == '{' ? CMTOPEN_BRACE : p[0] == '(' && p[1] == '*' ? CMTOPEN_PARENSTAR : -1;
        if (kind < 0) {
            p++;
            continue;
        }
        const char *text = p + (kind == CMTOPEN_BRACE ? 1 : 2);
        const char *close = findcloser(text, kind);
        if (!close) {
            opener = kind;
            p = lineend();
            continue;
        }
        if (*text == '$') {
            std::string w = dirword(text + 1, close);
            if (opensconditional(w)) {
                depth++;
            } else if (w == "ENDIF" || (w == "ELSE" && elseends)) {
                if (depth == 0) {
                    inbufptr = const_cast<char *>(close) + (*close == '}' ? 1 : 2);
                    endcommenting(inbufptr);
                    return w == "ELSE" ? 'E' : 'N';
                }
                if (w == "ENDIF")
                    depth--;
            }
        }
        p = close + (*close == '}' ? 1 : 2);
    }
}

// The first word of a directive's argument, upper-cased.
static std::string argword(const std::string &upper, size_t from) {
    size_t b = upper.find_first_not_of(" \t", from);
    if (b == std::string::npos)
        return "";
    size_t e = upper.find_first_of(" \t", b);
    return upper.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// Whether an $IFDEF, $IFNDEF or $IFOPT condition holds.
static bool condition(const std::string &w, const std::string &arg) {
    if (w == "IFOPT") {
        if (arg.size() != 2 || arg[0] < 'A' || arg[0] > 'Z' || (arg[1] != '+' && arg[1] != '-'))
            return false;
        return condswitches[arg[0] - 'A'] == arg[1];
    }
    bool defined = condsymbols.count(arg) > 0;
    return w == "IFDEF" ? defined : !defined;
}

// The directives that choose the text translated stay in the C as
// comments; a false part is a comment of its own.
int turbo_conditional(const std::string &upper, const char *after) {
    std::string w = dirword(upper.c_str() + 1, upper.c_str() + upper.size());
    if (w != "DEFINE" && w != "UNDEF" && w != "ELSE" && w != "ENDIF" && !opensconditional(w))
        return -1;
    if (condswitches.empty())
        reset_turbo_conditions();
    std::string arg = argword(upper, 1 + w.size());
    const char *open = inbufptr[-1] == '{' ? inbufptr - 1 : inbufptr - 2;
    if (w == "DEFINE") {
        condsymbols.insert(arg);
    } else if (w == "UNDEF") {
        condsymbols.erase(arg);
    } else if (opensconditional(w)) {
        if (condition(w, arg)) {
            condopen++;
            return 0;
        }
        inbufptr = const_cast<char *>(after);
        if (skipfalsepart(open, true) == 'E')
            condopen++;
        return 1;
    } else if (condopen == 0) {
        warning(format_s("{$%s} without a conditional before it ignored [362]", w.c_str()));
    } else {
        // The part being translated ends; an ELSE part that follows is false.
        condopen--;
        if (w == "ELSE") {
            inbufptr = const_cast<char *>(after);
            skipfalsepart(open, false);
            return 1;
        }
    }
    return 0;
}

}  // namespace xlt
