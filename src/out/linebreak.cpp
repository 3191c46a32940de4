// The line breaker.  A logical line that does not fit in LINEWIDTH columns
// is broken at the marker positions the writers left in it.  The search
// walks the tree of choices (break at a break point or not; indent a group's
// continuation lines under its opener or by EXTRAINDENT), scores every
// complete layout by a sum of penalties, keeps the best, and prunes every
// partial layout that is already as bad as the best.  Every layout counted
// (complete, pruned or too wide) is a try, and MAXLINEBREAKTRIES bounds the
// tries of all phases of one line together.  Very long lines first get
// randomised, greedy and depth-limited searches so that pruning starts from
// a good bound.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lex/lex.h"
#include "out/out.h"
#include "trans/trans.h"

namespace xlt {

// The search state.  200 entries bound the output lines of one logical
// line and the edits in force; the search never writes past them.
constexpr int MAXBREAKS = 200;

static int breakpos[MAXBREAKS];     // buffer position where each output line starts
static int breakcount[MAXBREAKS];   // printable bytes of the logical line before it
static int breakindent[MAXBREAKS];  // indentation column of that output line
static int breakparen[MAXBREAKS];   // closer of the innermost group open there, 0 outside
static int numbreaks;               // entries in use; entry 0 is the first line
static int editpos[MAXBREAKS];      // optional parentheses made real: positions,
static char editold[MAXBREAKS];     //   the bytes replaced,
static char editnew[MAXBREAKS];     //   and the bytes put there
static int numedits;                // edits in force
static int bestbreakpos[MAXBREAKS], bestbreakindent[MAXBREAKS], bestnumbreaks;
static int besteditpos[MAXBREAKS], bestnumedits;
static char besteditold[MAXBREAKS], besteditnew[MAXBREAKS];
// Each break point passed adds a level of recursion; past this depth the
// rest of the line is not broken, so that no line can exhaust the stack.
constexpr int MAXSEARCHDEPTH = 10000;
static int searchdepth;    // levels of trybreakline in progress
static int randombreaks;   // 0 exhaustive, -1 random, -2 greedy, n > 0 depth-limited
static int maxdepth;       // deepest group nesting seen by readparens
static int breakerrorflag; // 1 until the line's first structure warning

double bestbadness;
long numalts;
long bestnumalts;
int breaking_line;

// Search flags.  The low byte counts the break points passed in the group.
enum {
    BRK_COUNT = 255,        // mask of the break-point count
    BRK_FORCE = 256,        // every following break point must break
    BRK_NONE = 512,         // no following break point may break
    BRK_AFTER = 1024,       // a break was made on this logical line
    BRK_ALLNONE = 2048,     // the group is all-or-none
    BRK_EXTRA = 4096,       // the group is indented by EXTRAINDENT
    BRK_EXTRADONE = 8192,   // BRK_EXTRA after its first break: no hanging
};

// Result bits of trybreakline.
enum {
    BR_GAVEUP = 1,      // the tries were exhausted
    BR_FITS = 2,        // a layout completed with no operator break and no wide line
    BR_FORCED = 4,      // a forced break point was met while breaking was barred
};

constexpr double NOLAYOUT = 1e20;   // bestbadness while no layout was found
constexpr int LIFTEDWIDTH = 9999;   // MAXLINEWIDTH when no layout fits

// A group that does not fit on its line, for the length of its search.
struct BreakGroup {
    BreakGroup *next;   // the enclosing group
    int closepos;       // buffer position of its closer
    int indent;         // continuation indentation outside the group
    int qmarkcol;       // column of the group's last '?'
    int flags;          // search flags outside the group
    int depth;          // records in the chain, this one included
};

static inline unsigned char bufbyte(int pos) { return static_cast<unsigned char>(outbuf[pos]); }

// Column of the next character for a layout with `count` printable bytes
// before it.
static inline int column(int count) {
    int last = numbreaks - 1;
    return count - breakcount[last] + breakindent[last];
}

// Raises one structure warning per line.
static void structwarning(int warn, const char *msg) {
    if (warn && breakerrorflag) {
        breakerrorflag = 0;
        intwarning("output", msg);
    }
}

bool readquotes(int *posp, int warn) {
    int pos = *posp;
    char quote = outbuf[pos++];
    while (pos < outbufpos) {
        if (outbuf[pos] == '\\') {
            pos += 2;
            continue;
        }
        if (outbuf[pos] == quote) {
            *posp = pos;
            return true;
        }
        pos++;
    }
    structwarning(warn, "Mismatched quotes [248]");
    return false;
}

static inline bool isopener(unsigned char c) {
    return c == '(' || c == '[' || c == BRK_MARK_OPEN || c == BRK_MARK_OPTPAREN;
}

static inline bool iscloser(unsigned char c) { return c == ')' || c == ']' || c == BRK_MARK_CLOSE; }

// The warning for a group whose opener is `start` and whose closer is missing.
static const char *parenmessage(unsigned char start) {
    return start == '('   ? "Mismatched parentheses [249]"
           : start == '[' ? "Mismatched brackets [249]"
                          : "Mismatched clauses [250]";
}

static std::vector<int> scratchstack;   // open groups while the tables are made

// Tables of the line being broken, made once before its search so that
// the search does not rescan the buffer for every layout.  They depend on
// the buffer as it was given; the edits of optional parentheses turn an
// opener into an opener and a closer into a closer, so the nesting they
// describe holds while edits are in force.
static std::vector<int> printbefore;  // printable bytes before each position
static std::vector<int> closerat;     // for an opener: its closer, NOCLOSER or QUOTEFAILED
static std::vector<int> quoteend;     // for an opening quote: its closer, or NOCLOSER
static std::vector<int> nextstop;     // the first position from here that is not plain text
constexpr int NOCLOSER = -1;          // the buffer ends first
constexpr int QUOTEFAILED = -2;       // an unterminated literal comes first
static bool plainjumps;               // the scan may pass over plain text at once

// Printable bytes from a to b inclusive.
static int measurechars(int a, int b) {
    if (b < a)
        return 0;
    int n = printbefore[b + 1] - printbefore[a];
    for (int i = 0; i < numedits; i++) {
        // An edit in the range changes what is printable there.
        if (editpos[i] >= a && editpos[i] <= b)
            n += (static_cast<unsigned char>(editnew[i]) >= 32) -
                 (static_cast<unsigned char>(editold[i]) >= 32);
    }
    return n;
}

// Whether the scan of the breaker must look at the byte at pos rather than
// pass over it as plain text.
static bool isstop(int pos) {
    unsigned char c = static_cast<unsigned char>(outbuf[pos]);
    if (c < 32 || c == '(' || c == '[' || c == '"' || c == '\'')
        return true;
    return c == '/' && (outbuf[pos + 1] == '*' || (outbuf[pos + 1] == '/' && cplus > 0));
}

// Finds, in one pass, the closer of every opener and the end of every
// literal, exactly as readparens and readquotes would from that position.
static void maketables() {
    int n = outbufpos;
    printbefore.resize(n + 1);
    closerat.assign(n + 1, NOCLOSER);
    quoteend.assign(n + 1, NOCLOSER);
    nextstop.resize(n + 1);
    printbefore[0] = 0;
    for (int i = 0; i < n; i++)
        printbefore[i + 1] = printbefore[i] + (static_cast<unsigned char>(outbuf[i]) >= 32);
    nextstop[n] = n;
    for (int i = n - 1; i >= 0; i--)
        nextstop[i] = isstop(i) ? i : nextstop[i + 1];
    std::vector<int> &open = scratchstack;
    open.clear();
    for (int i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(outbuf[i]);
        if (isopener(c)) {
            open.push_back(i);
        } else if (iscloser(c)) {
            if (!open.empty()) {
                closerat[open.back()] = i;
                open.pop_back();
            }
        } else if (c == '"' || c == '\'') {
            int q = i;
            if (readquotes(&q, 0)) {
                quoteend[i] = q;
                i = q;
            } else {
                for (int o : open)
                    closerat[o] = QUOTEFAILED;
                return;
            }
        }
    }
}

// readparens for a group opener of the line being broken, from the tables.
static bool findcloser(int *posp) {
    unsigned char start = static_cast<unsigned char>(outbuf[*posp]);
    int closer = closerat[*posp];
    if (closer == QUOTEFAILED) {
        structwarning(1, "Mismatched quotes [248]");
        return false;
    }
    int expected = start == '(' ? ')' : start == '[' ? ']' : static_cast<int>(BRK_MARK_CLOSE);
    if (closer >= 0 && static_cast<unsigned char>(outbuf[closer]) == expected) {
        *posp = closer;
        return true;
    }
    structwarning(1, parenmessage(start));
    return false;
}

static void makeedit(int pos, char ch) {
    editpos[numedits] = pos;
    editold[numedits] = outbuf[pos];
    editnew[numedits] = ch;
    outbuf[pos] = ch;
    numedits++;
}

static void unedit() {
    numedits--;
    outbuf[editpos[numedits]] = editold[numedits];
}

static inline int parencount(const BreakGroup *group) { return group ? group->depth : 0; }

bool readparens(int *posp, int warn) {
    int pos = *posp;
    unsigned char start = bufbyte(pos);
    int expected = start == BRK_MARK_OPEN || start == BRK_MARK_OPTPAREN ? BRK_MARK_CLOSE
                   : start == '('                                      ? ')'
                   : start == '['                                      ? ']'
                                                                       : 0;
    int base = expected ? 1 : 0;   // depth of the starting level
    int level = 0;                 // levels opened since the start
    if (expected) {
        pos++;
        if (maxdepth < base)
            maxdepth = base;
    }
    bool ok = false;
    for (; pos < outbufpos; pos++) {
        unsigned char c = bufbyte(pos);
        if (isopener(c)) {
            level++;
            if (maxdepth < base + level)
                maxdepth = base + level;
        } else if (iscloser(c)) {
            if (level == 0) {
                ok = !expected || c == expected;
                break;
            }
            level--;
        } else if (c == '"' || c == '\'') {
            if (!readquotes(&pos, warn))
                return false;
        }
    }
    if (ok) {
        *posp = pos;
        return true;
    }
    structwarning(warn, parenmessage(start));
    return false;
}

// ---------------------------------------------------------------------------
// Layouts found
// ---------------------------------------------------------------------------

// Writes a text of the test display to outf, counting its lines.
static void showtext(const std::string &text) {
    for (char c : text)
        if (c == '\n')
            outf_lnum++;
    fputs(text.c_str(), outf);
}

static std::string formatted(const char *fmt, long n, double a, double b) {
    char buf[200];
    snprintf(buf, sizeof buf, fmt, n, a, b);
    return buf;
}

// A complete layout of total penalty `total`.
static int completelayout(double total, int result) {
    numalts++;
    if (testinglinebreaker >= 2) {
        if (total >= bestbadness) {
            showtext(formatted("\n#if 0   /* rejected #%ld, badness = %g >= %g */\n", numalts,
                               total, bestbadness));
            flush_outbuf(numbreaks, breakpos, breakindent, numedits, editpos, editold, editnew);
            showtext("#endif\n");
            return result & BR_FITS;
        }
        if (bestbadness < NOLAYOUT && (bestbadness < showbadlimit || showbadlimit == 0)) {
            // The previous best is shown with its own edits in force.
            for (int i = 0; i < numedits; i++)
                outbuf[editpos[i]] = editold[i];
            showtext(formatted("\n#if 0   /* rejected #%ld, badness = %g > %g */\n", bestnumalts,
                               bestbadness, total));
            flush_outbuf(bestnumbreaks, bestbreakpos, bestbreakindent, bestnumedits, besteditpos,
                         besteditold, besteditnew);
            showtext("#endif\n");
            for (int i = 0; i < numedits; i++)
                outbuf[editpos[i]] = editnew[i];
        }
    }
    bestbadness = total;
    bestnumbreaks = numbreaks;
    bestnumalts = numalts;
    for (int i = 0; i < numbreaks; i++) {
        bestbreakpos[i] = breakpos[i];
        bestbreakindent[i] = breakindent[i];
    }
    bestnumedits = numedits;
    for (int i = 0; i < numedits; i++) {
        besteditpos[i] = editpos[i];
        besteditold[i] = editold[i];
        besteditnew[i] = editnew[i];
    }
    return result & BR_FITS;
}

// ---------------------------------------------------------------------------
// The search
// ---------------------------------------------------------------------------

static int trybreakline(int pos, int count, int indent, double badness, int flags,
                        BreakGroup *group);

// The penalty of a break just made at the marker `c` that stood at pos - 1,
// for a new line indented to `ind`; `linebad` is the penalty of the line it
// ends.  Moves pos over the wrong-side markers that follow.
static double breakpenalty(int c, int &pos, int count, int ind, int flags, BreakGroup *group,
                           double linebad) {
    double pen = linebad;
    if (ind == thisfutureindent) {
        int q = pos;
        while (q < outbufpos && bufbyte(q) <= ' ')
            q++;
        unsigned char first = bufbyte(q);
        if (!(first == '(' || first == '!' || first == '~' || first == '-'))
            pen += nobumpindentpenalty;
    }
    int depth = parencount(group);
    if (c == BRK_MARK_SEP) {
        pen += commabreakpenalty;
        if (flags & BRK_AFTER)
            pen += morebreakpenalty;
    } else if (c == BRK_MARK_SPECIAL) {
        pen += specialargbreakpenalty + depth * commabreakextrapenalty;
    } else if (c == BRK_MARK_OP || c == BRK_MARK_COLON) {
        // The operator beside the marker: the two bytes before it, and the
        // two after it looking past the wrong-side markers, which are not
        // part of the operator.
        unsigned char b1 = pos >= 2 ? bufbyte(pos - 2) : 0;
        unsigned char b2 = pos >= 3 ? bufbyte(pos - 3) : 0;
        int q = pos;
        while (bufbyte(q) == BRK_MARK_WRONG)
            q++;
        unsigned char a1 = bufbyte(q);
        unsigned char a2 = a1 ? bufbyte(q + 1) : 0;
        bool andor_after = (a1 == '&' && a2 == '&') || (a1 == '|' && a2 == '|');
        bool andor_before = (b1 == '&' && b2 == '&') || (b1 == '|' && b2 == '|');
        bool rel = ((a1 == '<' || a1 == '>') && a2 != a1) ||
                   ((a1 == '=' || a1 == '!') && a2 == '=') ||
                   ((b1 == '<' || b1 == '>') && b2 != b1) ||
                   (b1 == '=' && (b2 == '<' || b2 == '>' || b2 == '=' || b2 == '!'));
        if (b1 == '(') {
            pen += parenbreakpenalty + depth * parenbreakextrapenalty;
        } else if (b1 == ',') {
            pen += commabreakpenalty + depth * commabreakextrapenalty;
        } else if (andor_after || andor_before) {
            pen += logbreakpenalty + depth * logbreakextrapenalty;
        } else if (rel) {
            pen += relbreakpenalty + depth * relbreakextrapenalty;
        } else if (b1 == '=') {
            pen += assignbreakpenalty + depth * assignbreakextrapenalty;
        } else if (a1 == '?') {
            pen += qmarkbreakpenalty + depth * qmarkbreakextrapenalty;
            if (group)
                group->qmarkcol = column(count);
        } else {
            pen += opbreakpenalty + depth * opbreakextrapenalty;
        }
        if (b1 == '-')
            pen += exhyphenpenalty;
        if (flags & BRK_AFTER)
            pen += morebreakpenalty + depth * morebreakextrapenalty;
    }
    while (bufbyte(pos) == BRK_MARK_WRONG) {
        pen += wrongsidepenalty;
        pos++;
    }
    pen -= (flags & BRK_COUNT) * earlybreakpenalty;
    int n = numbreaks - 1;
    if (breakindent[n] == breakindent[n - 1] && breakparen[n] != breakparen[n - 1])
        pen += sameindentpenalty;
    pen += (ind - thisindent) * indentamountpenalty;
    return pen < 1 ? 1 : pen;
}

// Breaks at the marker `c` just passed and explores the rest of the line
// from the new output line.
static int takebreak(int c, int pos, int count, int indent, double badness, int flags,
                     BreakGroup *group, double linebad) {
    if (flags & BRK_ALLNONE)
        flags |= BRK_FORCE;
    if (flags & BRK_EXTRA)
        flags = (flags & ~BRK_EXTRA) | BRK_EXTRADONE;
    int ind = c == BRK_MARK_COLON && group ? group->qmarkcol : indent;
    if (ind < 0)
        ind = 0;
    int n = numbreaks++;
    breakpos[n] = pos;
    breakcount[n] = count;
    breakindent[n] = ind;
    breakparen[n] = group ? group->closepos : 0;
    double pen = breakpenalty(c, pos, count, ind, flags, group, linebad);
    while (outbuf[pos] == ' ')
        pos++;
    int r = trybreakline(pos, count, ind, badness + pen, flags | BRK_AFTER, group);
    numbreaks--;
    return r;
}

// A break point with marker `c`, just passed: explores not breaking and
// breaking, as the mode and the flags allow.
static int breakpoint(int c, int pos, int count, int indent, double badness, int flags,
                      BreakGroup *group, double linebad, int result) {
    if (c != BRK_MARK_SEP && c != BRK_MARK_FORCE)
        result &= ~BR_FITS;
    if ((flags & BRK_COUNT) != BRK_COUNT)
        flags++;
    if (outbuf[pos] == '?' && group)
        group->qmarkcol = column(count);
    if (c != BRK_MARK_FORCE && !(flags & BRK_FORCE)) {
        int nbindent = c == BRK_MARK_SPECIAL ? column(count) + 2 : indent;
        int nbflags = flags | (flags & BRK_ALLNONE ? BRK_NONE : 0);
        int t;   // -1 both, 1 only breaking, 0 only not breaking
        if (randombreaks == 0)
            t = -1;
        else if (randombreaks > 0)
            t = parencount(group) < randombreaks - 1 ? 1 : 0;
        else if (randombreaks == -2)
            t = 0;
        else
            t = (rand() & 4095) <= 2047 ? 1 : 0;
        if (t != 1 || (flags & BRK_NONE)) {
            int r = trybreakline(pos, count, nbindent, badness, nbflags, group) & result;
            if (randombreaks == -2 && !(r & BR_FORCED)) {
                t = -1;
                r |= BR_FORCED;
            }
            if (t == 0 || (r & BR_FITS))
                flags |= BRK_NONE;
            if (flags & BRK_NONE)
                return r;
        }
    } else if (flags & BRK_NONE) {
        return BR_FORCED;
    }
    return result & takebreak(c, pos, count, indent, badness, flags, group, linebad);
}

// A group opener at position p whose closer is at `closer` and which does
// not fit on the line: explores its continuation indentations.
static int opengroup(int c, int p, int closer, int pos, int count, int indent, double badness,
                     int flags, BreakGroup *group, int result) {
    BreakGroup rec{group, closer, indent, indent, flags, parencount(group) + 1};
    int edits = numedits;
    if (c == BRK_MARK_OPTPAREN && numedits + 1 <= MAXBREAKS - 1) {
        makeedit(p, '(');
        makeedit(closer, ')');
        count++;
    }
    int col = column(count);
    int extracol = indent + extraindent;
    bool tryA, tryB;
    if (col <= thisindent) {
        tryA = false, tryB = true;
    } else if (col == extracol) {
        tryA = true, tryB = false;
    } else if (randombreaks == 0) {
        tryA = tryB = true;
    } else {
        if (randombreaks > 0)
            tryA = parencount(&rec) < randombreaks - 1;
        else if (randombreaks == -2)
            tryA = false;
        else
            tryA = (rand() & 4095) <= 3071;
        tryB = !tryA;
    }
    double penA = badness + (extraindentpenalty < 0 ? -extraindentpenalty : 0);
    double penB = badness + (extraindentpenalty > 0 ? extraindentpenalty : 0);
    int res = result;
    res &= tryA ? trybreakline(pos, count, col, penA, 0, &rec) : 0;
    if (tryB)
        res &= trybreakline(pos, count, extracol, penB, BRK_EXTRA, &rec);
    if (randombreaks == 0 && bumpindent != 0) {
        if (col == thisfutureindent)
            res &= trybreakline(pos, count, col + bumpindent, penA + bumpindentpenalty, 0, &rec);
        else if (extracol == thisfutureindent)
            res &= trybreakline(pos, count, extracol + bumpindent, penB + bumpindentpenalty,
                                BRK_EXTRA, &rec);
    }
    while (numedits > edits)
        unedit();
    return res;
}

// The state one call of trybreakline changes for its own scan, undone when
// it returns: its level of recursion, and the hanging of an operator (the
// indentation of the current output line pulled left).
struct SearchFrame {
    int index = -1;
    int saved = 0;
    SearchFrame() { searchdepth++; }
    void savehang(int i) {
        if (index < 0) {
            index = i;
            saved = breakindent[i];
        }
    }
    ~SearchFrame() {
        searchdepth--;
        if (index >= 0)
            breakindent[index] = saved;
    }
};

// Explores every layout of the rest of the line from buffer position `pos`,
// with `count` printable bytes before it, continuation indentation `indent`,
// penalty so far `badness`, the search flags and the innermost group.
static int trybreakline(int pos, int count, int indent, double badness, int flags,
                        BreakGroup *group) {
    if (numalts >= maxalts)
        return BR_GAVEUP;
    int result = ~0;
    SearchFrame frame;
    for (;;) {
        if (numbreaks > MAXBREAKS - 1 || searchdepth > MAXSEARCHDEPTH) {
            count += measurechars(pos, outbufpos - 1);
            pos = outbufpos;
        }
        int col = column(count);
        int over = col - linewidth;
        double linebad = 0;
        if (over > 0) {
            if (col >= maxlinewidth || randombreaks == -2) {
                numalts++;   // a layout too wide to use is a try too
                return 0;
            }
            linebad = overwidepenalty + static_cast<double>(over) * over * overwideextrapenalty;
            if (linebad < 0)
                linebad = 0;
            result &= ~BR_FITS;
        }
        double limit = testinglinebreaker >= 2 && showbadlimit > 0 ? showbadlimit : bestbadness;
        if (badness + linebad >= limit) {
            numalts++;
            return 0;
        }
        if (pos >= outbufpos)
            return completelayout(badness + linebad, result);
        if (group && pos >= group->closepos) {
            indent = group->indent;
            flags = group->flags;
            group = group->next;
        }
        if (plainjumps) {
            // Plain text changes nothing but the column, and the checks
            // above only get stricter as the column grows: pass over it to
            // the next byte that matters, or the group's closer.
            int q = nextstop[pos];
            if (group && q > group->closepos)
                q = group->closepos;
            if (q > pos) {
                count += printbefore[q] - printbefore[pos];
                pos = q;
                continue;
            }
        }
        int p = pos;
        unsigned char c = bufbyte(pos++);
        if (c >= 32)
            count++;
        switch (c) {
        case BRK_MARK_SEP:
        case BRK_MARK_OP:
        case BRK_MARK_FORCE:
        case BRK_MARK_SPECIAL:
        case BRK_MARK_COLON:
            return breakpoint(c, pos, count, indent, badness, flags, group, linebad, result);
        case BRK_MARK_OPEN:
        case BRK_MARK_OPTPAREN:
        case '(':
        case '[': {
            int closer = p;
            if (!findcloser(&closer))
                break;
            int inside = measurechars(pos, closer);
            if (column(count) + inside <= linewidth) {
                count += inside;
                pos = closer + 1;
                break;
            }
            return opengroup(c, p, closer, pos, count, indent, badness, flags, group, result);
        }
        case BRK_MARK_TAB:
            indent = column(count);
            break;
        case BRK_MARK_ALLNONE:
            flags |= BRK_ALLNONE;
            break;
        case BRK_MARK_HANG: {
            int last = numbreaks - 1;
            int online = count - breakcount[last];
            if (last > 0 && online <= 2 && !(flags & BRK_EXTRADONE)) {
                int pull = online;
                for (int q = pos; q < outbufpos && bufbyte(q) < 33; q++)
                    if (outbuf[q] == ' ')
                        pull++;
                frame.savehang(last);
                breakindent[last] = breakindent[last] > pull ? breakindent[last] - pull : 0;
            }
            break;
        }
        case '"':
        case '\'':
            if (quoteend[p] >= 0) {
                count += quoteend[p] - p;   // every byte of a literal counts
                pos = quoteend[p] + 1;
            } else {
                count += outbufpos - pos;
                pos = outbufpos;
                structwarning(1, "Mismatched quotes [248]");
            }
            break;
        case '/':
            if (outbuf[pos] == '*' || (outbuf[pos] == '/' && cplus > 0)) {
                count += measurechars(pos, outbufpos - 1);
                pos = outbufpos;
            }
            break;
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// The driver
// ---------------------------------------------------------------------------

static void search(int mode) {
    randombreaks = mode;
    trybreakline(0, 0, thisindent, 0.0, 0, nullptr);
}

// Depth-limited searches go no deeper than this: each walks the whole line,
// so one per level of a line nested thousands of levels deep (a long chain
// of left-nested operators) would take time quadratic in its length, and
// the bound they give only starts the exhaustive search.
constexpr int MAXQUICKDEPTH = 100;

// The randomised, greedy and depth-limited searches that give a long line a
// good bound before the exhaustive search; repeated once with MAXLINEWIDTH
// lifted when they find nothing.
static void quicksearches() {
    maxdepth = 0;
    int p = 0;
    readparens(&p, 0);
    for (;;) {
        for (int i = 0; i < 20; i++)
            search(-1);
        search(-2);
        for (int d = 1; d <= std::min(maxdepth + 2, MAXQUICKDEPTH); d++)
            search(d);
        if (bestbadness < NOLAYOUT || maxlinewidth > LIFTEDWIDTH - 1)
            return;
        maxlinewidth = LIFTEDWIDTH;
        numalts = 0;
    }
}

// Raises note [251] when the tries ran out, or logs the tries; lnum is the
// output line where the broken line starts.
static void reporttries(long exhaustive_ms, long random_ms, bool randomphase, long lnum) {
    if (numalts >= maxalts && !regression) {
        char buf[200];
        std::string msg;
        snprintf(buf, sizeof buf, "Line breaker spent %.1f", exhaustive_ms / 1000.0);
        msg = buf;
        if (randomphase && random_ms > 0) {
            snprintf(buf, sizeof buf, "+%.2f", random_ms / 1000.0);
            msg += buf;
        }
        snprintf(buf, sizeof buf, " seconds, %ld tries on line %ld [251]", numalts, lnum);
        msg += buf;
        note(msg.c_str());
    } else if (verbose && logf) {
        fprintf(logf, "%s, %d/%ld: Line breaker spent %ld tries\n", infname, inf_lnum, lnum,
                numalts);
    }
}

void breakline() {
    int savedmaxwidth = maxlinewidth;
    double savedshowbad = showbadlimit;
    breaking_line = 1;
    bestbadness = NOLAYOUT;
    numbreaks = 1;
    breakpos[0] = breakcount[0] = breakparen[0] = 0;
    breakindent[0] = thisindent;
    numedits = bestnumedits = bestnumbreaks = 0;
    numalts = bestnumalts = 0;
    breakerrorflag = 1;
    maketables();
    // A width penalty that shrinks as the line grows would make a later
    // column less bad than an earlier one; then every byte is looked at.
    plainjumps = overwideextrapenalty >= 0;
    long t0 = getcurtime();
    if (regression)
        srand(17);
    long t1 = t0;
    bool randomphase = thisindent + outbufcount > linewidth * 3 / 2;
    if (randomphase) {
        quicksearches();
        t1 = getcurtime();
    }
    search(0);
    if (bestbadness >= NOLAYOUT && maxlinewidth < LIFTEDWIDTH) {
        numalts = 0;
        maxlinewidth = LIFTEDWIDTH;
        search(0);
    }
    long t2 = getcurtime();
    if (testinglinebreaker) {
        if (showbadlimit < 0 && testinglinebreaker > 1) {
            showbadlimit = -showbadlimit * bestbadness;
            numalts = bestnumalts = 0;
            search(0);
        }
        double secs = regression ? 0.0 : (getcurtime() - t0) / 1000.0;
        char buf[200];
        snprintf(buf, sizeof buf,
                 "\n#if 1   /* accepted #%ld, badness = %g, tried %ld in %.3f sec */\n",
                 bestnumalts, bestbadness, numalts, secs);
        showtext(buf);
    }
    showbadlimit = savedshowbad;
    maxlinewidth = savedmaxwidth;
    long lnum = outf_lnum;
    flush_outbuf(bestnumbreaks, bestbreakpos, bestbreakindent, bestnumedits, besteditpos,
                 besteditold, besteditnew);
    // The line is written: a note raised below may write output of its own.
    outbufpos = outbufcount = 0;
    outbuf[0] = 0;
    breaking_line = 0;
    reporttries(t2 - t1, t1 - t0, randomphase, lnum);
    if (testinglinebreaker)
        showtext("#endif\n\n");
}

}  // namespace xlt
