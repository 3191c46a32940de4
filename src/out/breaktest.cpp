// The line-breaker test mode (-B): re-breaks the lines of a text file into
// the file named with ".br" appended, so that the breaker can be tried and
// tuned without a Pascal source.

#include <cstdlib>
#include <cstring>
#include <string>

#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Reads one line without its line end ("\n" or "\r\n"), of any length;
// false at the end of the file.
static bool readline(FILE *f, std::string &line) {
    line.clear();
    int c;
    while ((c = getc(f)) != EOF && c != '\n')
        line += static_cast<char>(c);
    if (c == EOF && line.empty())
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Each input line joins the logical line being built, its line end becoming
// a break point after a separator.  A line ending in '{', ')' or ';' ends
// the logical line; the next one starts a new group, whose indentation is
// that of its first line (a tab counting 8 columns, any other blank 1).
static void rebreak(FILE *in) {
    std::string line;
    bool groupstart = true;
    while (readline(in, line)) {
        if (line.empty())
            continue;
        size_t skip = 0;
        int width = 0;
        while (skip < line.size() && my_isspace(static_cast<unsigned char>(line[skip]))) {
            width += line[skip] == '\t' ? 8 : 1;
            skip++;
        }
        if (groupstart)
            outindent = width;
        groupstart = false;
        std::string text = line.substr(skip);
        char last = line.back();
        if (last == '{' || last == ')' || last == ';') {
            text += '\n';
            groupstart = true;
        } else {
            text += static_cast<char>(BRK_MARK_SEP);
        }
        output(text.c_str());
    }
    // A file that does not end its last logical line still gets it written.
    if (outbufpos > 0)
        output("\n");
}

void testlinebreaker(int level, const char *fname) {
    testinglinebreaker = level;
    if (!fname)
        return;
    FILE *in = fopen(fname, "r");
    if (!in) {
        perror(fname);
        exit(1);
    }
    std::string brname = std::string(fname) + ".br";
    FILE *out = fopen(brname.c_str(), "w");
    if (!out) {
        perror(brname.c_str());
        exit(1);
    }
    // The banner names the file being re-broken.
    if (strlen(fname) < FNBUFSIZE)
        copystr(infname, FNBUFSIZE, fname);
    outf = out;
    outf_lnum = 1;
    setup_out();
    outindent = 4;
    rebreak(in);
    fclose(in);
    fclose(out);
    outf = nullptr;
}

}  // namespace xlt
