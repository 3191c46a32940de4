// The output stream: one logical line is collected at a time, indented from
// the indentation state, preceded by the requested blank lines, handed to
// the line breaker when too wide, and written without its markers.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

long codelnum, hdrlnum;
int codesectsize, hdrsectsize;
char *outbuf;
int outbufsize;
int outbufpos;
int outbufcount;
int outindent;
int deltaindent;
int thisindent;
int thisfutureindent;
int blanklines;
int sectionsize;
int eatblanks;
int dontbreaklines;
int embeddedcode;
int outputmode;
int showingsourcecode;
int testinglinebreaker;

constexpr int INITOUTBUFSIZE = 1000;

// Writes a text straight to outf, counting its newlines.
static void putdirect(const char *text) {
    for (const char *p = text; *p; p++)
        if (*p == '\n')
            outf_lnum++;
    fputs(text, outf);
}

void setup_out() {
    end_source();
    if (!nobanner)
        fprintf(outf, "/* From input file \"%s\" */\n", infname);
    outf_lnum++;
    hdrlnum = 1;
    outindent = deltaindent = thisindent = 0;
    thisfutureindent = -1;
    sectionsize = 2;
    blanklines = dontbreaklines = embeddedcode = outputmode = eatblanks = 0;
    free(outbuf);
    outbufsize = INITOUTBUFSIZE;
    outbuf = static_cast<char *>(malloc(outbufsize));
    if (!outbuf)
        outmem();
    outbufpos = outbufcount = 0;
    outbuf[0] = 0;
    srand(17);
}

// Each file keeps its own line number and pending section size.
void select_outfile(FILE *f) {
    bool wascode = outf == codef;
    (wascode ? codesectsize : hdrsectsize) = sectionsize;
    (wascode ? codelnum : hdrlnum) = outf_lnum;
    outf = f;
    sectionsize = f == codef ? codesectsize : hdrsectsize;
    outf_lnum = f == codef ? codelnum : hdrlnum;
}

void start_source() {
    if (showingsourcecode)
        return;
    putdirect("\n#ifdef Pascal\n");
    showingsourcecode = 1;
}

void end_source() {
    if (!showingsourcecode)
        return;
    putdirect("#endif /*Pascal*/\n\n");
    showingsourcecode = 0;
}

long getcurtime() {
    using clock = std::chrono::steady_clock;
    static const clock::time_point first = clock::now();
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - first).count());
}

// ---------------------------------------------------------------------------
// Indentation
// ---------------------------------------------------------------------------

int applydelta(int base, int delta) { return delta >= 1000 ? delta - 1000 : base + delta; }

int adddeltas(int d1, int d2) { return d2 >= 1000 ? d2 : d1 + d2; }

void moreindent(int delta) { outindent = applydelta(outindent, delta); }

void singleindent(int delta) { deltaindent = adddeltas(deltaindent, delta); }

int futureindent(int delta) {
    thisfutureindent = applydelta(applydelta(outindent, deltaindent), delta);
    return thisfutureindent;
}

void outsection(int n) {
    if (n > sectionsize)
        sectionsize = n;
}

void eatblanklines() { eatblanks = 1; }

int cur_column() { return outbufpos > 0 ? thisindent + outbufcount : outindent; }

bool line_start() { return outbufcount == 0; }

int lookback(int n) {
    if (n <= 0 || n > outbufpos)
        return 0;
    return static_cast<unsigned char>(outbuf[outbufpos - n]);
}

int lookback_prn(int n) {
    if (n <= 0 || n > outbufpos)
        return 0;
    for (int i = outbufpos - n; i >= 0; i--)
        if (static_cast<unsigned char>(outbuf[i]) >= 32)
            return static_cast<unsigned char>(outbuf[i]);
    return 0;
}

void out_n_spaces(int n) {
    for (int i = 0; i < n; i++)
        output(" ");
}

// Spaces before an item that is to start or end at a column chosen by `n`
// (a delta of the kinds listed with the spacing options); when the item
// would not fit on the line, it starts the next line positioned by `alt`.
void out_spaces(int n, int alt, int len, int altdelta) {
    if (n == -999)
        n = commentindent;
    int col = cur_column();
    int minsp = minspacingthresh >= 0 ? minspacingthresh : minspacing;
    int spaces;
    if (n < 0) {
        spaces = -n - col - len;
        if (spaces >= minsp)
            alt = 1000;
        else
            spaces = minspacing;
    } else if (n >= 2000) {
        // A tab stop every `step` columns; a step of 0 would divide by zero.
        int step = n - 2000 > 0 ? n - 2000 : 1;
        spaces = step - (((col + step - 1) % step) + 1);
        if (spaces < minsp)
            spaces += step;
    } else if (n >= 1000) {
        spaces = n - 1000 - col;
        if (spaces < minsp)
            spaces = minspacing;
    } else {
        spaces = n;
    }
    if (line_start()) {
        singleindent(spaces);
    } else if (len > 0 && alt != 1000 && col + spaces + len > linewidth) {
        output("\n");
        out_spaces(alt, 1000, len, 0);
        singleindent(altdelta);
    } else {
        out_n_spaces(spaces);
    }
}

// ---------------------------------------------------------------------------
// Writing a line
// ---------------------------------------------------------------------------

void leading_tab(int n) {
    if (n > maxlinewidth)
        return;
    if (phystabsize > 0) {
        for (; n >= phystabsize; n -= phystabsize)
            putc('\t', outf);
    }
    for (; n > 0; n--)
        putc(' ', outf);
}

// How a marker byte is shown in the line-breaker test levels above 2.
static void showmarker(unsigned char c) {
    static const char letters[] = ".BX()TFA[SnEfH.C";   // codes 0 to 15
    char letter = c < 16 ? letters[c] : '.';
    if (letter == '.')
        fprintf(outf, "\\%03o", c);
    else
        fprintf(outf, "\\%c", letter);
}

void flush_outbuf(int nbreaks, const int breakpos[], const int breakindent[],
                  int nedits, const int editpos[], const char editold[],
                  const char editnew[]) {
    // The caller's editold[] records what its edits replaced; the bytes are
    // saved here again because a layout shown during the search already has
    // its edits in force, and those must survive this call unchanged.
    (void)editold;
    end_source();
    if (outbufcount == 0) {
        if (!eatblanks) {
            putc('\n', outf);
            outf_lnum++;
        }
        return;
    }
    std::vector<char> saved(nedits > 0 ? nedits : 0);
    for (int i = 0; i < nedits; i++) {
        saved[i] = outbuf[editpos[i]];
        outbuf[editpos[i]] = editnew[i];
    }
    bool preproc = outbuf[0] == '#';
    bool showmarkers = testinglinebreaker > 2;
    // Indentation and blanks are written only when something printable
    // follows, so that no output line ends in white space.
    int indent = thisindent;
    bool indentdue = true;
    int spaces = 0;
    int k = 1;
    for (int pos = 0; pos < outbufpos;) {
        if (k < nbreaks && pos == breakpos[k]) {
            if (preproc)
                fputs(" \\", outf);
            putc('\n', outf);
            outf_lnum++;
            indent = breakindent[k];
            indentdue = true;
            k++;
            spaces = 0;
            // The breaker skipped these too: the wrong-side markers and the
            // blanks that follow a break.
            while (outbuf[pos] == ' ' || outbuf[pos] == BRK_MARK_WRONG)
                pos++;
            continue;
        }
        unsigned char c = outbuf[pos++];
        if (c == ' ') {
            spaces++;
            continue;
        }
        if (c < 33 && !showmarkers)
            continue;
        if (indentdue) {
            leading_tab(indent);
            indentdue = false;
        }
        for (; spaces > 0; spaces--)
            putc(' ', outf);
        if (c < 33) {
            showmarker(c);
        } else if (c == '\\' && embeddedcode && (outbuf[pos] == '[' || outbuf[pos] == ']')) {
            putc(outbuf[pos] == '[' ? '{' : '}', outf);
            pos++;
        } else {
            putc(c, outf);
        }
    }
    for (int i = nedits - 1; i >= 0; i--)
        outbuf[editpos[i]] = saved[i];
    eatblanks = 0;
    putc('\n', outf);
    outf_lnum++;
}

// Appends one byte to the buffer, doubling it when full; one byte is kept
// for the terminating 0 that the breaker reads ahead to.
static void appendbyte(char c) {
    if (outbufpos + 1 >= outbufsize) {
        int newsize = outbufsize > 0 ? outbufsize * 2 : INITOUTBUFSIZE;
        char *p = static_cast<char *>(realloc(outbuf, newsize));
        if (!p)
            outmem();
        outbuf = p;
        outbufsize = newsize;
    }
    outbuf[outbufpos++] = c;
    outbuf[outbufpos] = 0;
    if (static_cast<unsigned char>(c) >= 32)
        outbufcount++;
}

// A newline ends the logical line in the buffer: blank lines first, then the
// line itself, broken when it does not fit.
static void endline() {
    if (outbufpos == 0) {
        blanklines++;
        thisfutureindent = -1;
        return;
    }
    if (sectionsize > blanklines)
        blanklines = sectionsize;
    sectionsize = 0;
    if (eatblanks)
        blanklines = 0;
    if (blanklines > 0)
        end_source();
    for (; blanklines > 0; blanklines--) {
        putc('\n', outf);
        outf_lnum++;
    }
    if (thisindent + outbufcount < linewidth || dontbreaklines) {
        if (testinglinebreaker < 2)
            flush_outbuf(0, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
        outbufpos = outbufcount = 0;
        outbuf[0] = 0;
    } else {
        breakline();   // empties the buffer itself once the line is written
    }
    thisfutureindent = -1;
}

void output(const char *text) {
    if (outputmode) {
        end_source();
        for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
            if (*p == '\n') {
                putc('\n', outf);
                outf_lnum++;
            } else if (*p >= 32) {
                putc(*p, outf);
            }
        }
        return;
    }
    for (const char *p = text; *p; p++) {
        char c = *p;
        if (c == '\n') {
            endline();
            continue;
        }
        if (outbufpos == 0) {
            if (c == ' ' && !dontbreaklines)
                continue;
            thisindent = applydelta(outindent, deltaindent);
            deltaindent = 0;
        }
        appendbyte(c);
    }
}

void out_directly(const char *text) {
    // The partial line is ended unbroken: breaking it could raise warnings
    // in the middle of an abort.
    if (outbuf && outbufpos > 0 && !breaking_line) {
        dontbreaklines++;
        endline();
        dontbreaklines--;
    }
    outputmode++;
    output(text);
    outputmode--;
}

}  // namespace xlt
