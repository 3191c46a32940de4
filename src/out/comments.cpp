// Comment output: the source comments of the comment store written into the
// C as C comments, as the blank lines that stood between them, or, for
// embedded-code comments, as literal C code.

#include <cstdlib>
#include <cstring>

#include "comment/comment.h"
#include "lex/lex.h"
#include "out/out.h"
#include "stuff/stuff.h"

namespace xlt {

static bool iscontinuation(const Strlist *cmt) {
    return cmt && (cmt->s[0] == 2 || cmt->s[0] == 3);
}

// Writes a blank-lines entry: one newline per code-1 byte.
static void outblanklines(Strlist *cmt) {
    for (const char *p = cmt->s; *p; p++) {
        if (cmtdebug) {
            if (p == cmt->s)
                output(format_sd("[]  [%s:%d]", cmtkindname(getcommentkind(cmt)),
                                 static_cast<int>(getcommentserial(cmt))));
            else
                output("[]");
        }
        output("\n");
    }
    setcommentkind(cmt, CMT_DONE);
}

// Writes one line of comment text, with the format byte dealt with: code 2
// is dropped, codes 3 and 4 also move the line to column 0.  In embedded
// code up to `ci` leading blanks go and a preprocessor line starts at
// column 0.
static void outcommentline(Strlist *cmt, bool embed, int ci) {
    const char *text = cmt->s;
    if (*text == 2) {
        text++;
    } else if (*text == 3 || *text == 4) {
        text++;
        outindent = 0;
    }
    if (embed) {
        for (int i = 0; i < ci && *text == ' '; i++)
            text++;
        if (*text == '#')
            outindent = 0;
    }
    output(text);
    if (cmtdebug)
        output(format_sd(" [%s:%d] ", cmtkindname(getcommentkind(cmt)),
                         static_cast<int>(getcommentserial(cmt))));
    setcommentkind(cmt, CMT_DONE);
}

// The number of blanks after the format byte of a continuation line.
static int leadingblanks(const Strlist *cmt) {
    const char *p = cmt->s + (iscontinuation(cmt) ? 1 : 0);
    int n = 0;
    while (p[n] == ' ')
        n++;
    return n;
}

Strlist *outcomments(Strlist *cmt) {
    if (!cmt)
        return nullptr;
    if (!commentvisible(cmt)) {
        setcommentkind(cmt, CMT_DONE);
        return cmt->next;
    }
    if (cmt->s[0] == 1) {
        outblanklines(cmt);
        return cmt->next;
    }
    int saveindent = outindent, savedelta = deltaindent, saveeat = eatcomments;
    int savebreak = dontbreaklines;
    dontbreaklines = 1;
    bool embed = isembedcomment(cmt);
    int ci;
    // The prefix itself is not written: either the code follows it on the
    // first line, or the first line holds nothing else.
    char *saved = nullptr;
    if (embed) {
        embeddedcode = 1;
        eatcomments = 0;
        size_t plen = strlen(embedcomment);
        if (!cmt->s[plen]) {
            setcommentkind(cmt, CMT_DONE);
            cmt = cmt->next;
            ci = leadingblanks(cmt);
        } else {
            saved = cmt->s;
            cmt->s += plen;
            moreindent(deltaindent);
            deltaindent = 0;
            ci = outindent;
        }
    } else {
        moreindent(deltaindent);
        if (cmt->s[0] == 4)
            outindent = 0;
        ci = outindent;
        deltaindent = 0;
        output("/*");
    }
    bool lastempty = false;
    int codeindent = outindent;
    for (;;) {
        outcommentline(cmt, embed, ci);
        if (saved) {
            cmt->s = saved;
            saved = nullptr;
        }
        lastempty = line_start();
        Strlist *next = cmt->next;
        if (!iscontinuation(next) || !commentvisible(next))
            break;
        output("\n");
        if (!embed) {
            outindent = next->s[0] == 2 ? ci : 0;
            deltaindent = 0;
        } else {
            outindent = codeindent;
        }
        cmt = next;
    }
    if (embed) {
        // The line is ended first: its braces are translated when it is
        // flushed, which must happen while embeddedcode is still set.
        if (!lastempty)
            output("\n");
        embeddedcode = 0;
    } else {
        output("*/\n");
    }
    dontbreaklines = savebreak;
    outindent = saveindent;
    deltaindent = savedelta;
    eatcomments = saveeat;
    return cmt->next;
}

void outcomment(Strlist *cmt) {
    if (!cmt)
        return;
    Strlist *next = cmt->next;
    cmt->next = nullptr;
    outcomments(cmt);
    cmt->next = next;
}

void outtrailcomment(Strlist *cmt, long serial, int deftab) {
    int savedelta = deltaindent;
    Strlist *trail = findcomment(cmt, CMT_TRAIL, serial);
    if (trail && commentvisible(trail)) {
        out_spaces(deftab, commentoverindent, commentlen(trail), 0);
        outcomment(trail);
    } else {
        output("\n");
    }
    deltaindent = savedelta;
}

void flushcomments(Strlist **cmt, int kind, long serial) {
    Strlist **base = cmt ? cmt : &curcomments;
    Strlist *taken = extractcomment(base, kind, serial);
    if (!taken)
        return;
    int saveindent = outindent, savedelta = deltaindent, saveeat = eatcomments;
    moreindent(deltaindent);
    deltaindent = 0;
    if (eatcomments == 2)
        eatcomments = 0;
    for (Strlist *sl = taken; sl;)
        sl = outcomments(sl);
    outindent = saveindent;
    deltaindent = savedelta;
    eatcomments = saveeat;
    strlist_empty(&taken);
}

}  // namespace xlt
