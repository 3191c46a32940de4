// The token scanner: delivers the next token of the Pascal source in any
// dialect, or of C text in C-lexing mode.  It executes the compiler
// directives embedded in the token stream ($...$ lists, #include,
// %INCLUDE, $IF$ regions), hands directive comments to parsecomment and
// stores the other comments, line by line, in the comment store.

#include <cstdlib>
#include <cstring>

#include "comment/comment.h"
#include "lex/lex.h"
#include "lex/standins.h"
#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

Token curtok;
std::string curtokbuf;
std::string curtokcase;
long curtokint;
Symbol *curtoksym;
Meaning *curtokmeaning;

int C_lex;
int dollar_flag;
int if_flag;
int skipflag;
int commenting_flag;
const char *commenting_ptr;
int ignore_directives;
int skipping_module;
int librarytext;
int modulenotation = 1;
int switch_strpos;
int iocheck_flag = 1;
int range_flag = 1;
int partial_eval_flag;
int ovflcheck_flag = 1;
int stackcheck_flag = 1;

static std::string blankrun;   // one code-1 character per blank line not yet stored

// ---------------------------------------------------------------------------
// Helpers over the line buffer
// ---------------------------------------------------------------------------

static bool ishex(int c) {
    return my_isdigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static char *skipblanks(char *p) {
    while (p < lineend() && (*p == ' ' || *p == '\t'))
        p++;
    return p;
}

static void badchar(int c) {
    warning(format_d("Unrecognized character 0%o in file [247]", c));
}

// Hands `text` to the comment store as one comment line of the given kind
// (the store keeps nothing while a module is skipped).  A NUL byte cannot travel
// in a comment line: it is reported and replaced by a blank.
static void keepcomment(std::string text, int kind) {
    for (char &c : text) {
        if (c == 0) {
            badchar(0);
            c = ' ';
        }
    }
    curtokbuf = std::move(text);
    commentline(kind);
}

void reset_scanner() { blankrun.clear(); }

// Reads the next line that holds more than blanks, tabs and code-26
// characters.  Blank lines read past are recorded as one blank-lines
// comment when the next line with text arrives.
static void nextline() {
    for (;;) {
        if (!getline())
            return;   // the rest of the line after an include came back
        const char *text;
        int indent = lineindent(inbuf.data(), lineend(), &text);
        if (text == lineend()) {
            if (!commenting_flag)
                blankrun += '\001';
            continue;
        }
        if (!blankrun.empty()) {
            keepcomment(blankrun, CMT_POST);
            blankrun.clear();
        }
        inbufindent = indent;
        return;
    }
}

// ---------------------------------------------------------------------------
// Comments
// ---------------------------------------------------------------------------

static int closerlen(const char *p) { return *p == '}' ? 1 : 2; }

// Finds the closer of a comment of the given kind between p and the end of
// the line, following NESTEDCOMMENTS; `depth` carries the nesting level
// across lines.  Returns null if the comment does not end on this line.
static const char *scanclose(const char *p, int kind, int &depth) {
    const char *end = lineend();
    for (; p < end; p++) {
        if (kind == CMTOPEN_SLASHSTAR) {
            if (p[0] == '*' && p[1] == '/')
                return p;
            continue;
        }
        bool brace = *p == '}';
        bool parenstar = p[0] == '*' && p[1] == ')';
        bool own = kind == CMTOPEN_BRACE ? brace : parenstar;
        if (nestedcomments == 1) {
            if (*p == '{') {
                depth++;
            } else if (p[0] == '(' && p[1] == '*') {
                depth++;
                p++;
            } else if (own) {
                if (--depth == 0)
                    return p;
                p += closerlen(p) - 1;
            }
        } else if (nestedcomments == 0) {
            if (brace || parenstar)
                return p;
        } else if (own) {
            return p;
        }
    }
    return nullptr;
}

const char *findcloser(const char *p, int kind) {
    int depth = 1;
    return scanclose(p, kind, depth);
}

static bool isopener(const char *p) {
    return *p == '{' || (p[0] == '(' && p[1] == '*') || (p[0] == '/' && p[1] == '*');
}

// Reads an ordinary comment, the scanner just after its opener, and stores
// it line by line: continuation lines carry a marker (code 2: indented at
// least as far as the comment's line, code 3: from the left edge) and the
// blanks of their indentation.
void comment(int kind) {
    int startline = inf_lnum;
    int b = inbufindent;
    const char *p = inbufptr;
    const char *first;
    lineindent(inbuf.data(), lineend(), &first);
    bool linebegins = isopener(first);
    short savedeat = eatcomments;
    if (*embedcomment && !strncmp(p, embedcomment, strlen(embedcomment)))
        eatcomments = 0;
    const char *q = p;
    while (q < lineend() && my_isspace(static_cast<unsigned char>(*q)))
        q++;
    int t = b + (kind == CMTOPEN_BRACE ? 1 : 2) + static_cast<int>(q - p);
    int depth = 1;
    bool multiline = false, firstcont = true, anymark2 = false;
    std::string piece;
    for (;;) {
        const char *c = scanclose(p, kind, depth);
        if (c) {
            piece.append(p, c);
            inbufptr = const_cast<char *>(c) + closerlen(c);
            break;
        }
        piece.append(p, static_cast<const char *>(lineend()));
        if (commenting_flag)
            saveinputcomment(lineend());
        else
            keepcomment(piece, CMT_POST);
        multiline = true;
        getline(true);
        if (inputended) {
            eatcomments = savedeat;
            error(format_d("Runaway comment from line %d", startline));
        }
        const char *text;
        int n = lineindent(inbuf.data(), lineend(), &text);
        if (text == lineend()) {
            piece = "\003";
        } else {
            if (firstcont && kind == CMTOPEN_BRACE && n == t)
                b--;
            firstcont = false;
            if (n >= b && n > 0) {
                piece = '\002' + std::string(n - b, ' ');
                anymark2 = true;
            } else {
                piece = '\003' + std::string(n, ' ');
            }
        }
        p = text;
    }
    if (!commenting_flag) {
        if (anymark2 && piece == "\003")
            piece = "\002";
        keepcomment(piece, multiline || linebegins ? CMT_POST : CMT_TRAIL);
    }
    eatcomments = savedeat;
}

// A comment opener was read: the comment is a directive or is stored.
// Returns true if a directive set the current token.
static bool docomment(int kind) {
    if (!commenting_flag) {
        int r = parsecomment(0, kind);
        // A directive is never stored, so if the parser read it ahead as a
        // trailing comment, the store must not skip the next comment instead.
        if (r != 0)
            grabbed_comment = 0;
        if (r == 2)
            return true;
        if (r == 1)
            return false;
    }
    comment(kind);
    return false;
}

void begincommenting(const char *pos) {
    if (commenting_flag++ == 0)
        commenting_ptr = pos;
}

void endcommenting(const char *pos) {
    if (commenting_flag > 0 && --commenting_flag == 0)
        saveinputcomment(pos);
}

void saveinputcomment(const char *pos) {
    std::string s;
    const char *base = inbuf.data();
    if (commenting_ptr && commenting_ptr >= base && commenting_ptr <= pos) {
        s.assign(commenting_ptr, pos);
    } else {
        s = "\003";
        s.append(base, pos);
    }
    commenting_ptr = nullptr;
    keepcomment(s, CMT_POST);
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

// Set when the digits of the number being read do not fit in 64 bits.
static bool digitsoverflow;

// v * radix + d, noting an overflow (the low 64 bits are kept).
static unsigned long long digitstep(unsigned long long v, unsigned radix, unsigned d) {
    unsigned long long r;
    bool over = __builtin_mul_overflow(v, radix, &r);
    if (__builtin_add_overflow(r, d, &r) || over)   // the sum is taken either way
        digitsoverflow = true;
    return r;
}

// Ends a number of a radix other than 10: the value in decimal, an "L"
// suffix kept.
static void radixnumber(unsigned long long value, int radix, char *p) {
    if (digitsoverflow)
        warning("Integer literal does not fit in 64 bits; its low 64 bits are used [335]");
    curtokint = static_cast<long>(value);
    curtokbuf = std::to_string(curtokint);
    if (*p == 'L' || *p == 'l') {
        curtokbuf += 'L';
        p++;
    }
    curtok = radix == 8 ? TOK_OCTLIT : TOK_HEXLIT;
    inbufptr = p;
}

// Digits of a radix accumulated without checking them against the radix:
// letters and digits (radixes above 10), or decimal digits only.
static unsigned long long accumulate(char *&p, int radix, bool letters) {
    unsigned long long v = 0;
    while (letters ? my_isalnum(*p) : my_isdigit(*p))
        v = digitstep(v, static_cast<unsigned>(radix), static_cast<unsigned>(my_digitvalue(*p++)));
    return v;
}

static unsigned long long hexdigits(const char *p, const char *end) {
    unsigned long long v = 0;
    for (; p < end; p++)
        v = digitstep(v, 16, static_cast<unsigned>(my_digitvalue(*p)));
    return v;
}

// Whether the decimal digits (without leading zeros) are at most max.
static bool fitsdigits(const std::string &digits, const std::string &max) {
    return digits.size() < max.size() || (digits.size() == max.size() && digits <= max);
}

static void decimalnumber(char *p) {
    while (*p == '0' && my_isdigit(p[1]))
        p++;
    std::string text;
    while (my_isdigit(*p))
        text += *p++;
    bool real = false;
    if (*p == '.' && my_isdigit(p[1])) {
        real = true;
        text += *p++;
        while (my_isdigit(*p))
            text += *p++;
    }
    if (*p && strchr("eEdDqQ", *p) && (my_isdigit(p[1]) || p[1] == '+' || p[1] == '-')) {
        real = true;
        text += 'e';
        p++;
        if (*p == '+' || *p == '-')
            text += *p++;
        while (my_isdigit(*p))
            text += *p++;
    }
    if (!real) {
        // An integer of up to 64 bits is an integer: a C long holds it, or
        // C99's long long where long is narrower.  A larger one is kept as
        // a real.
        if (fitsdigits(text, "9223372036854775807")) {
            curtok = TOK_INTLIT;
            curtokint = strtol(text.c_str(), nullptr, 10);
        } else {
            warning(format_s("Integer literal %s does not fit in a C long; it is a real [345]",
                             text.c_str()));
            text += ".0";
            real = true;
        }
        if (!real && (*p == 'L' || *p == 'l')) {
            text += 'L';
            p++;
        }
    }
    if (real) {
        curtok = TOK_REALLIT;
        curtokint = static_cast<long>(text.size());
    }
    curtokbuf = text;
    inbufptr = p;
}

// number = digits with a radix: based (16#FF), octal (17B, 101C for a
// character), hexadecimal (0FFH, 0xFF), or decimal with fraction and exponent.
static void number(char *start) {
    char *p = start;
    digitsoverflow = false;
    while (ishex(*p))
        p++;
    char last = p[-1];
    if (*p == '#' && ishex(p[1])) {
        int radix = atoi(std::string(start, p).c_str());
        p++;
        unsigned long long v = accumulate(p, radix, radix > 10);
        radixnumber(v, radix, p);
    } else if (*p == 'H' || *p == 'h') {
        // A hexadecimal run ending in B or C (1BH) is read as hexadecimal.
        radixnumber(hexdigits(start, p), 16, p + 1);
    } else if (last == 'B' || last == 'b' || last == 'C' || last == 'c') {
        char *d = start;
        unsigned long long v = accumulate(d, 8, false);
        char suffix = static_cast<char>(my_toupper(*d));
        if (suffix == 'B' || suffix == 'C')
            d++;
        if (suffix == 'C') {
            curtok = TOK_STRLIT;
            curtokbuf.assign(1, static_cast<char>(v));
            curtokint = 1;
            inbufptr = d;
        } else {
            radixnumber(v, 8, d);
        }
    } else if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X') && ishex(start[2])) {
        char *d = start + 2;
        while (ishex(*d))
            d++;
        radixnumber(hexdigits(start + 2, d), 16, d);
    } else {
        decimalnumber(start);
    }
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

// pascalstring = part { blanks part }; part = quoted text | "#" digits | "#" char
static void pascalstring(char *p) {
    std::string s;
    for (;;) {
        char c = *p;
        if ((c == '\'' || c == '"') && p < lineend()) {
            p++;
            for (;;) {
                if (p >= lineend()) {
                    warning("Error in string literal [243]");
                    break;
                }
                if (*p == c) {
                    if (p[1] == c && modula2 <= 0) {
                        s += c;
                        p += 2;
                        continue;
                    }
                    p++;
                    break;
                }
                s += *p++;
            }
        } else if (c == '#' && modula2 <= 0 && p + 1 < lineend()) {
            p++;
            if (*p == '$' && ishex(p[1])) {
                // Turbo's hexadecimal character code, #$0D.
                char *e = ++p;
                while (ishex(*e))
                    e++;
                s += static_cast<char>(hexdigits(p, e));
                p = e;
            } else if (my_isdigit(*p)) {
                long v = 0;
                while (my_isdigit(*p)) {
                    if (v < 100000)
                        v = v * 10 + (*p - '0');
                    p++;
                }
                s += static_cast<char>(v);
            } else {
                s += static_cast<char>(*p++ & 31);
            }
        } else {
            break;
        }
        char *q = skipblanks(p);
        if (q < lineend() && (*q == '\'' || *q == '"' || (*q == '#' && modula2 <= 0)))
            p = q;
        else
            break;
    }
    curtok = TOK_STRLIT;
    curtokbuf = s;
    curtokint = static_cast<long>(s.size());
    inbufptr = p;
}

// A C string ("...") or character ('...') with backslash escapes.
static void cstring(char quote) {
    std::string s;
    char *p = inbufptr;
    for (;;) {
        if (p >= lineend()) {
            warning("Unterminated C string [239]");
            break;
        }
        char c = *p++;
        if (c == quote)
            break;
        if (c != '\\') {
            s += c;
            continue;
        }
        if (p >= lineend()) {
            warning("Unterminated C string [239]");
            break;
        }
        char e = *p++;
        switch (my_tolower(e)) {
        case '"': case '\'': case '\\': s += e; continue;
        case 'b': s += '\b'; continue;
        case 'f': s += '\f'; continue;
        case 'n': s += '\n'; continue;
        case 'r': s += '\r'; continue;
        case 't': s += '\t'; continue;
        case 'v': s += '\v'; continue;
        default: break;
        }
        if (e == 'x' && ishex(*p)) {
            int v = my_digitvalue(*p++);
            if (ishex(*p))
                v = v * 16 + my_digitvalue(*p++);
            s += static_cast<char>(v);
        } else if (my_isdigit(e)) {
            int v = e - '0';
            for (int k = 0; k < 2 && my_isdigit(*p); k++)
                v = v * 8 + (*p++ - '0');
            s += static_cast<char>(v);
        } else {
            warning("Strange character in C string [238]");
        }
    }
    inbufptr = p;
    curtokbuf = s;
    if (quote == '"') {
        curtok = TOK_STRLIT;
        curtokint = static_cast<long>(s.size());
    } else {
        curtok = TOK_CHARLIT;
        curtokint = s.empty() ? 0 : static_cast<unsigned char>(s[0]);
        if (s.size() != 1)
            warning("Character constant has length != 1 [242]");
    }
}

// ---------------------------------------------------------------------------
// Embedded directives
// ---------------------------------------------------------------------------

// The outcome of a directive met in the token stream.
enum { DIR_NONE = 0, DIR_DONE = 1, DIR_TOKEN = 2 };

// Opens an include named by a directive that ends the line.
static int includedirective(const std::string &name) {
    inbufptr = lineend();
    return handle_include(name.c_str()) ? DIR_TOKEN : DIR_DONE;
}

// "#include" followed by "name" or <name> that closes the line.
static int hashinclude(char *start) {
    char *p = skipblanks(start + 1);
    if (strcincmp(p, "include", 7))
        return DIR_NONE;
    p = skipblanks(p + 7);
    char close = *p == '"' ? '"' : *p == '<' ? '>' : 0;
    if (!close || p >= lineend())
        return DIR_NONE;
    char *name = p + 1;
    char *e = static_cast<char *>(memchr(name, close, lineend() - name));
    if (!e || skipblanks(e + 1) != lineend())
        return DIR_NONE;
    return includedirective(std::string(name, e));
}

// "$" with hexadecimal digits, not followed by a letter or digit, and then
// by something other than a digit, a quote or the "$" that would close a
// directive list ($DEF$ is a directive).  Up to 16 digits are a 64-bit
// value, as the other radix forms.
static bool hexdollar() {
    char *p = skipblanks(inbufptr);
    char *q = p;
    while (ishex(*q))
        q++;
    if (q == p || my_isalnum(*q))
        return false;
    char *r = skipblanks(q);
    if (my_isdigit(*r) || *r == '\'' || *r == '"' || *r == '$')
        return false;
    digitsoverflow = false;
    radixnumber(hexdigits(p, q), 16, q);
    curtokbuf.assign(p, q);
    return true;
}

// Reads tokens up to the "$" that closes the directive list.
static void skiptodollar() {
    while (curtok != TOK_DOLLAR && curtok != TOK_EOF)
        gettok();
    if (curtok == TOK_EOF)
        warning("Mismatched '$' signs [241]");
}

static bool isword(const char *w) {
    return curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), w);
}

// Sets a checking flag from an on/off item and reports a change.
static void checkswitch(int &flag, const char *what, const char *num) {
    int v = getflag();
    if (v != flag)
        note(format_sss("%s checking is %s [%s]", what, v ? "ON" : "OFF", num));
    flag = v;
}

// The $IF$ item: a false condition skips the text up to the matching END,
// keeping it as a comment.
static int ifitem(int savedflag) {
    if (!setup_complete)
        error("$IF$ not allowed at top of program");
    if (skipping_module || if_flag) {
        if (if_flag)
            if_flag++;
        skiptodollar();
        return DIR_DONE;
    }
    gettok();
    if (lex_ifexpr())
        return DIR_NONE;
    if (curtok != TOK_DOLLAR) {
        warning("Syntax error in $IF$ expression [240]");
        skiptodollar();
    }
    dollar_flag = savedflag;
    begincommenting(inbufptr);
    if_flag = 1;
    do
        gettok();
    while (!(curtok == TOK_ENDIF && if_flag == 0) && curtok != TOK_EOF);
    if (curtok == TOK_EOF) {
        // The region ran to the end of the input: its lines are all saved.
        if_flag = commenting_flag = 0;
        commenting_ptr = nullptr;
        return DIR_TOKEN;
    }
    endcommenting(inbufptr);
    return DIR_DONE;
}

// The END item: closes a false region (delivering TOK_ENDIF) or, outside
// one, the matching true region.  Anything between END and the "$" is
// skipped, so that the "$" does not open a new list.
static int enditem(int savedflag) {
    gettok();
    if (!wexpecttok(TOK_DOLLAR))
        skiptodollar();
    if (!if_flag)
        return DIR_NONE;
    if_flag--;
    dollar_flag = savedflag;
    curtok = TOK_ENDIF;
    return DIR_TOKEN;
}

// The INCLUDE item: a name and the closing "$".
static int includeitem(int savedflag) {
    if (if_flag || skipping_module) {
        skiptodollar();
        return DIR_DONE;
    }
    gettok();
    std::string name;
    if (curtok == TOK_STRLIT)
        name = curtokbuf;
    else if (curtok == TOK_IDENT)
        name = curtokcase;
    gettok();
    if (name.empty() || curtok != TOK_DOLLAR) {
        warning("Mismatched '$' signs [241]");
        skiptodollar();
        return DIR_DONE;
    }
    dollar_flag = savedflag;
    return handle_include(name.c_str()) ? DIR_TOKEN : DIR_DONE;
}

// One item of a directive list; leaves the token after it current.
static int dollaritem(int savedflag) {
    if (curtok == TOK_IF)
        return ifitem(savedflag);
    if (curtok == TOK_END)
        return enditem(savedflag);
    if (curtok != TOK_IDENT) {
        warning("Mismatched '$' signs [241]");
        skiptodollar();
        return DIR_DONE;
    }
    if (isword("INCLUDE"))
        return includeitem(savedflag);
    if (ignore_directives || if_flag) {
        skiptodollar();
    } else if (isword("SYSPROG") || isword("MODCAL")) {
        getflag();
    } else if (isword("SWITCH_STRPOS")) {
        switch_strpos = getflag();
    } else if (isword("PARTIAL_EVAL") && shortcircuit < 0) {
        partial_eval_flag = getflag();
    } else if (isword("IOCHECK")) {
        iocheck_flag = getflag();
    } else if (isword("RANGE")) {
        checkswitch(range_flag, "Range", "216");
    } else if (isword("OVFLCHECK")) {
        checkswitch(ovflcheck_flag, "Overflow", "219");
    } else if (isword("STACKCHECK")) {
        checkswitch(stackcheck_flag, "Stack", "217");
    } else {
        skiptodollar();   // SEARCH, REF, DEF and names of no concern here
    }
    return DIR_NONE;
}

// dollardirective = "$" item { "," item } "$"
static bool dollardirective() {
    int saved = dollar_flag;
    dollar_flag = 1;
    int r = DIR_NONE;
    gettok();
    while (curtok != TOK_DOLLAR && curtok != TOK_EOF) {
        r = dollaritem(saved);
        if (r != DIR_NONE)
            break;
        if (curtok == TOK_COMMA) {
            gettok();
        } else if (curtok != TOK_DOLLAR && curtok != TOK_EOF) {
            warning("Mismatched '$' signs [241]");
            skiptodollar();
            break;
        }
    }
    dollar_flag = saved;
    return r == DIR_TOKEN || curtok == TOK_EOF;
}

// ---------------------------------------------------------------------------
// Identifiers and keywords
// ---------------------------------------------------------------------------

static bool identchar(int c) {
    return my_isalnum(c) || c == '_' || (c == '%' && !C_lex) || (c == '$' && dollar_idents > 0);
}

// A VAX file name after %INCLUDE: optionally quoted, a /LIST or /NOLIST
// qualifier removed, an optional ";", and nothing else on the line.
static int percentinclude() {
    char *p = skipblanks(inbufptr);
    std::string name;
    if (*p == '\'') {
        char *e = static_cast<char *>(memchr(p + 1, '\'', lineend() - p - 1));
        if (!e)
            return DIR_NONE;
        name.assign(p + 1, e);
        p = e + 1;
    } else {
        while (p < lineend() && !my_isspace(static_cast<unsigned char>(*p)) && *p != ';')
            name += *p++;
    }
    size_t slash = name.rfind('/');
    if (slash != std::string::npos && (!strcicmp(name.c_str() + slash, "/LIST") ||
                                       !strcicmp(name.c_str() + slash, "/NOLIST")))
        name.erase(slash);
    p = skipblanks(p);
    if (*p == ';')
        p = skipblanks(p + 1);
    if (name.empty() || p != lineend())
        return DIR_NONE;
    return includedirective(name);
}

// %B, %O, %X followed by a quoted digit string.
static int percentliteral(int radix) {
    char *p = inbufptr;
    if (*p != '\'')
        return DIR_NONE;
    unsigned long long v = 0;
    for (p++; p < lineend() && *p != '\''; p++) {
        if (ishex(*p))
            v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(my_digitvalue(*p));
        else if (!my_isspace(static_cast<unsigned char>(*p)))
            warning("Bad digit in literal [246]");
    }
    if (p < lineend())
        p++;
    else
        warning("Error in string literal [243]");
    radixnumber(v, radix == 8 ? 8 : 16, p);
    return DIR_TOKEN;
}

// VAX words that start with "%".  DIR_DONE: the word was dropped.
static int percentword() {
    const char *w = curtokcase.c_str();
    if (!strcicmp(w, "%INCLUDE"))
        return percentinclude();
    if (!strcicmp(w, "%TITLE") || !strcicmp(w, "%SUBTITLE")) {
        gettok();
        return DIR_DONE;
    }
    if (!strcicmp(w, "%PAGE"))
        return DIR_DONE;
    if (!strcicmp(w, "%B"))
        return percentliteral(2);
    if (!strcicmp(w, "%O"))
        return percentliteral(8);
    if (!strcicmp(w, "%X"))
        return percentliteral(16);
    return DIR_NONE;
}

// Follows a symbol's synonym entries; null if the word is to be dropped.
static Symbol *followsynonyms(Symbol *sp) {
    for (int n = 0; n < 99 && (sp->flags & SSYNONYM); n++) {
        Strlist *sl = strlist_find(sp->symbolnames, "===");
        if (!sl)
            break;
        if (!sl->value)
            return nullptr;
        sp = reinterpret_cast<Symbol *>(sl->value);
    }
    return sp;
}

// A character of an identifier as it is looked up: upper-cased unless the
// dialect is case-sensitive.  The library text (upper case) is read in
// the case a lower-case dialect declares its standard names in, so that
// its keywords are keywords there and its names are the ones users write.
static int foldidentchar(int c) {
    if (pascalcasesens == 0)
        return my_toupper(c);
    if (pascalcasesens == 3 && librarytext > 0)
        return my_tolower(c);
    return c;
}

// Reads the characters of a word into curtokcase (as written) and
// curtokbuf (as looked up) and leaves the scanner after it.
static void scanword(char *start) {
    char *p = start;
    curtokbuf.clear();
    curtokcase.clear();
    for (; p < lineend() && identchar(static_cast<unsigned char>(*p)); p++) {
        int c = static_cast<unsigned char>(*p);
        curtokcase += static_cast<char>(symcase == 0 ? my_tolower(c) : c);
        if (p != start && ignorenonalpha > 0 && !my_isalnum(c) &&
            curtokbuf.find_first_not_of('_') != std::string::npos)
            continue;   // leading underscores stay: __MODULE is a keyword
        curtokbuf += static_cast<char>(foldidentchar(c));
    }
    inbufptr = p;
    if (pascalsignif > 0 && curtokbuf.size() > static_cast<size_t>(pascalsignif))
        curtokbuf.resize(pascalsignif);
}

// The WITH fields, which come first, are looked up by the statement parser
// that keeps the WITH levels.
Meaning *visiblemeaning(Symbol *sp) {
    Meaning *mp = sp->mbase;
    while (mp && !mp->isactive)
        mp = mp->symnext;
    for (int n = 0; mp && mp->kind == MK_SYNONYM && n < 100; n++)
        mp = mp->chain;
    return mp;
}

// qualified = (module | routine) "." name.  The name's Meaning declared in
// that module or routine (after SYSTEM: in the root context) becomes the
// token; otherwise the scanner goes back to the ".".
static void qualifiedname() {
    Meaning *qual = curtokmeaning;
    char *p = skipblanks(inbufptr);
    if (*p != '.' || p + 1 >= lineend())
        return;
    char *q = skipblanks(p + 1);
    if (!my_isalpha(*q))
        return;
    std::string savedbuf = curtokbuf, savedcase = curtokcase;
    char *savedptr = inbufptr;
    scanword(q);
    Symbol *sp = findsymbol(curtokbuf.c_str());
    bool system = qual->sym && !strcicmp(qual->sym->name, "SYSTEM");
    for (Meaning *mp = sp->mbase; mp; mp = mp->symnext) {
        if (mp->ctx == qual || (system && mp->ctx == nullctx)) {
            curtoksym = sp;
            curtokmeaning = mp;
            return;
        }
    }
    curtokbuf = savedbuf;
    curtokcase = savedcase;
    inbufptr = savedptr;
}

// identifier = letter { letter | digit | "_" | "%" | "$" }.  Returns false
// if the word was dropped (a synonym of nothing, %PAGE ...).
static bool identifier(char *start) {
    scanword(start);
    if (*start == '%') {
        int r = percentword();
        if (r != DIR_NONE)
            return r == DIR_TOKEN;
    }
    Symbol *sp = followsynonyms(findsymbol(curtokbuf.c_str()));
    if (!sp)
        return false;
    if (sp->kwtok && !(sp->flags & KWPOSS)) {
        char first = curtokbuf.empty() ? *start : curtokbuf[0];
        bool lower = first >= 'a' && first <= 'z', upper = first >= 'A' && first <= 'Z';
        if (!(pascalcasesens == 2 && lower) && !(pascalcasesens == 3 && upper)) {
            curtok = static_cast<Token>(sp->kwtok);
            return true;
        }
    }
    curtok = TOK_IDENT;
    curtoksym = sp;
    curtokmeaning = visiblemeaning(sp);
    if (curtokmeaning && (curtokmeaning->kind == MK_MODULE || curtokmeaning->kind == MK_FUNCTION))
        qualifiedname();
    return true;
}

// ---------------------------------------------------------------------------
// The scanner
// ---------------------------------------------------------------------------

// A comment closer outside a comment: the end of a no-skip comment whose
// text was scanned as code, or a stray closer.
static void strayclose(bool brace) {
    if (skipflag > 0)
        skipflag = 0;
    else
        warning(brace ? "Unmatched '}' in input file [244]" : "Unmatched '*)' in input file [245]");
}

static bool next(char c) {
    if (*inbufptr == c && inbufptr < lineend()) {
        inbufptr++;
        return true;
    }
    return false;
}

void zgettok() {
    curtoksym = nullptr;
    curtokmeaning = nullptr;
    for (;;) {
        char *start = inbufptr;
        int ch = static_cast<unsigned char>(*inbufptr++);
        switch (ch) {
        case 0:
            if (start < lineend()) {
                badchar(0);
                continue;
            }
            inbufptr = start;
            if (commenting_flag)
                saveinputcomment(inbufptr);
            nextline();
            continue;
        case 1:
            if (inputended && start == inbuf.data()) {
                inbufptr = start;
                if (curtok == TOK_EOF)
                    error(inputkind == INPUT_STRLIST ? "Unexpected end of macro"
                                                     : "Unexpected end of file");
                curtok = TOK_EOF;
                return;
            }
            badchar(ch);
            continue;
        case ' ': case '\t': case 26:
            continue;
        case '(':
            if (!C_lex && next('*')) {
                if (docomment(CMTOPEN_PARENSTAR))
                    return;
                continue;
            }
            curtok = next('.') ? TOK_LBRACK : TOK_LPAREN;
            return;
        case ')': curtok = TOK_RPAREN; return;
        case ';': curtok = TOK_SEMI; return;
        case ',': curtok = TOK_COMMA; return;
        case '[': curtok = TOK_LBRACK; return;
        case ']': curtok = TOK_RBRACK; return;
        case '^': curtok = TOK_CARET; return;
        case '?': curtok = TOK_QUESTION; return;
        case '@': curtok = TOK_AT; return;
        case '~': curtok = TOK_TILDE; return;
        case '*':
            if (C_lex ? next('/') : next(')')) {
                strayclose(false);
                continue;
            }
            curtok = !C_lex && next('*') ? TOK_STARSTAR : TOK_STAR;
            return;
        case '+':
            curtok = C_lex && next('+') ? TOK_PLUSPLUS : TOK_PLUS;
            return;
        case '-':
            curtok = next('>') ? TOK_ARROW : C_lex && next('-') ? TOK_MINUSMINUS : TOK_MINUS;
            return;
        case '.':
            curtok = next('.') ? TOK_DOTDOT : next(')') ? TOK_RBRACK : TOK_DOT;
            return;
        case '/':
            if (C_lex && next('*')) {
                if (docomment(CMTOPEN_SLASHSTAR))
                    return;
                continue;
            }
            curtok = TOK_SLASH;
            return;
        case ':':
            curtok = next('=') ? TOK_ASSIGN : next(':') ? TOK_COLONCOLON : TOK_COLON;
            return;
        case '<':
            curtok = next('=') ? TOK_LE : next('>') ? TOK_NE : next('<') ? TOK_LSHIFT : TOK_LT;
            return;
        case '>':
            curtok = next('=') ? TOK_GE : next('>') ? TOK_RSHIFT : TOK_GT;
            return;
        case '=': curtok = next('=') ? TOK_EQEQ : TOK_EQ; return;
        case '!': curtok = next('=') ? TOK_NOTEQ : TOK_BANG; return;
        case '&': curtok = next('&') ? TOK_ANDAND : TOK_AMP; return;
        case '|': curtok = next('|') ? TOK_OROR : TOK_BAR; return;
        case '{':
            if (C_lex || modula2 > 0) {
                curtok = TOK_LBRACE;
                return;
            }
            if (docomment(CMTOPEN_BRACE))
                return;
            continue;
        case '}':
            if (C_lex || modula2 > 0) {
                curtok = TOK_RBRACE;
                return;
            }
            strayclose(true);
            continue;
        case '%':
            if (C_lex) {
                curtok = TOK_PERCENT;
                return;
            }
            if (identifier(start))
                return;
            continue;
        case '#': {
            if (modula2 > 0) {
                curtok = TOK_NE;
                return;
            }
            int r = hashinclude(start);
            if (r == DIR_TOKEN)
                return;
            if (r == DIR_DONE)
                continue;
            if (start + 1 >= lineend()) {
                badchar(ch);
                continue;
            }
            pascalstring(start);
            return;
        }
        case '"':
        case '\'':
            if (C_lex)
                cstring(static_cast<char>(ch));
            else
                pascalstring(start);
            return;
        case '$':
            if (dollar_idents > 0) {
                if (identifier(start))
                    return;
                continue;
            }
            if (dollar_flag) {
                curtok = TOK_DOLLAR;
                return;
            }
            if (hexdollar() || dollardirective())
                return;
            continue;
        default:
            if (my_isdigit(ch)) {
                number(start);
                return;
            }
            if (my_isalpha(ch) || ch == '_') {
                if (identifier(start))
                    return;
                continue;
            }
            badchar(ch);
            continue;
        }
    }
}

void gettok() {
    static int depth;   // tokens read inside directives are not traced
    // A directive that reads the token after it calls the scanner again, so
    // a long run of such directives would otherwise exhaust the stack.
    if (depth >= MAXSCANDEPTH)
        error(format_d("Directives nested more than %d deep", MAXSCANDEPTH));
    depth++;
    zgettok();
    depth--;
    if (!tokentrace || depth > 0)
        return;
    printf("gettok() found %s", tok_name(curtok));
    switch (curtok) {
    case TOK_STRLIT: case TOK_REALLIT:
        printf(", curtokbuf = %s",
               makeCstring(curtokbuf.data(), static_cast<int>(curtokbuf.size())));
        break;
    case TOK_INTLIT: case TOK_HEXLIT: case TOK_OCTLIT:
        printf(", curtokint = %ld", curtokint);
        break;
    default:
        break;
    }
    putchar('\n');
}

// ---------------------------------------------------------------------------
// Helpers for the parsers
// ---------------------------------------------------------------------------

int peeknextchar() {
    char *p = skipblanks(inbufptr);
    return p < lineend() ? static_cast<unsigned char>(*p) : 0;
}

void checkkeyword(int tok) {
    if (curtok == TOK_IDENT && curtoksym && curtoksym->kwtok == tok) {
        curtoksym->flags &= ~KWPOSS;
        curtok = static_cast<Token>(tok);
    }
}

void checkmodulewords() {
    if (modula2 > 0) {
        for (int tok : {TOK_FROM, TOK_DEFINITION, TOK_IMPLEMENT, TOK_MODULE, TOK_IMPORT,
                        TOK_EXPORT})
            checkkeyword(tok);
        return;
    }
    if (curtok != TOK_IDENT || !curtoksym)
        return;
    int k = curtoksym->kwtok;
    if (k != TOK_EXPORT && k != TOK_IMPLEMENT && k != TOK_IMPORT && k != TOK_MODULE)
        return;
    static const char *const unitwords[] = {"UNIT", "USES", "INTERFACE", "IMPLEMENTATION"};
    static const char *const modwords[] = {"MODULE", "EXPORT", "IMPORT", "IMPLEMENT"};
    bool unit = false;
    for (const char *w : unitwords)
        if (!strcicmp(curtokbuf.c_str(), w))
            unit = true;
    modulenotation = unit ? 0 : 1;
    for (const char *w : unit ? unitwords : modwords) {
        for (Symbol *sp : {findsymbol_opt(w), findsymbol_opt(strlower(w))})
            if (sp)
                sp->flags &= ~KWPOSS;
    }
    curtok = static_cast<Token>(k);
}

int getflag() {
    gettok();
    if (curtok != TOK_IDENT)
        return 1;
    int v = strcicmp(curtokbuf.c_str(), "OFF") != 0;
    gettok();
    return v;
}

int getchartok() {
    if (inbufptr >= lineend()) {
        warning("Unexpected end of line [236]");
        return ' ';
    }
    if (my_isspace(static_cast<unsigned char>(*inbufptr))) {
        warning("Whitespace not allowed here [237]");
        return ' ';
    }
    return static_cast<unsigned char>(*inbufptr++);
}

std::string getparenstr(const char *start) {
    char *p = const_cast<char *>(start);
    p = skipblanks(p);
    const char *from = p;
    int depth = 0;
    for (;; p++) {
        if (p >= lineend())
            error("Can't handle a line break here");
        if (*p == '(') {
            depth++;
        } else if (*p == ')') {
            if (depth == 0)
                break;
            depth--;
        }
    }
    std::string s(from, static_cast<const char *>(p));
    while (!s.empty() && my_isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    inbufptr = p + 1;
    return s;
}

}  // namespace xlt
