// The input stack: the main Pascal file, include files read in place,
// interface files and lines held in memory.  The scanner consumes one line
// buffer; getline refills it from the source on top of the stack.  Pushing
// a source saves the whole scanner state, popping restores it, so scanning
// resumes right after the directive that opened the pushed source.

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "lex/lex.h"
#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

std::string inbuf;
char *inbufptr = inbuf.data();
int inbufindent;
short inputkind;
Strlist *instrlist;
Input *topinput;
int inputended;

static FILE *open_for_reading(const char *name) { return fopen(name, "r"); }
SourceOpener source_opener = open_for_reading;

// The saved state of the source underneath a pushed one.
struct Input {
    Input *next;
    short inputkind;
    std::string infname;
    std::string rest;          // the unread rest of the line
    int inf_lnum;
    int inbufindent;
    int inputended;
    FILE *inf;
    Strlist *instrlist;
    Strlist *tempoptionlist;
    Token curtok;
    Symbol *curtoksym;
    Meaning *curtokmeaning;
    std::string curtokbuf, curtokcase;
    long curtokint;
    int blockkind;             // BLOCKKIND_UNSAVED unless include_as_import saved it
};

constexpr int BLOCKKIND_UNSAVED = 19;

static int inputdepth_count;   // records on the stack

// Progress display state.
static std::string lastprogfile;
static std::string lastprogctx;
static int lastproglen;

// The line reader's buffer, grown to the longest line read.
static std::string linebuf;

// The longest source line read: a longer one (a binary file, /dev/zero)
// stops the translation instead of filling memory.
constexpr size_t MAXLINELEN = 64u << 20;

static void setline(const char *s, size_t n) {
    inbuf.assign(s, n);
    inbufptr = inbuf.data();
    inbufindent = 0;
}

void init_lex() {
    while (topinput) {
        Input *ip = topinput;
        topinput = ip->next;
        delete ip;
    }
    inputdepth_count = 0;
    inputkind = INPUT_FILE;
    inf_lnum = 0;
    inf_ltotal = 0;
    setline("", 0);
    inputended = 0;
    instrlist = nullptr;
    strlist_empty(&tempoptionlist);
    strlist_empty(&endnotelist);
    C_lex = dollar_flag = if_flag = skipflag = 0;
    switch_strpos = 0;
    commenting_flag = 0;
    commenting_ptr = nullptr;
    reset_turbo_conditions();
    ignore_directives = skipping_module = 0;
    modulenotation = 1;
    fixedflag = permflag = 0;
    curtok = TOK_NONE;
    curtokbuf.clear();
    curtokcase.clear();
    curtokint = 0;
    curtoksym = nullptr;
    curtokmeaning = nullptr;
    clearsymtab();
    reset_scanner();
    echoreset();
    lex_initialized = 0;
    lastprogfile.clear();
    lastprogctx.clear();
    lastproglen = 0;
}

int inputdepth() { return inputdepth_count; }

// Indentation of a line by the input tab rule: blanks add 1, code 26 is
// skipped, a tab moves from column c to ((c + 1) / INPUTTABSIZE + 1) *
// INPUTTABSIZE, or adds 1 when the size is 0.  Sets *textp to the first
// other character.
int lineindent(const char *p, const char *end, const char **textp) {
    int col = 0;
    for (; p < end; p++) {
        if (*p == ' ')
            col++;
        else if (*p == '\t')
            col = intabsize > 0 ? ((col + 1) / intabsize + 1) * intabsize : col + 1;
        else if (*p != 26)
            break;
    }
    if (textp)
        *textp = p;
    return col;
}

// A line "# 120 "orig.pas"" left by a C preprocessor: the next line is
// line 120 of orig.pas.  Returns true if the line was such a marker.
static bool linemarker(const char *s, size_t n) {
    if (n < 3 || s[0] != '#' || s[1] != ' ' || !my_isdigit(s[2]))
        return false;
    const char *p = s + 2;
    long num = 0;
    while (my_isdigit(*p))
        num = num * 10 + (*p++ - '0');
    inf_lnum = static_cast<int>(num - 1);
    const char *q1 = static_cast<const char *>(memchr(p, '"', s + n - p));
    if (q1) {
        const char *q2 = static_cast<const char *>(memchr(q1 + 1, '"', s + n - q1 - 1));
        if (q2)
            copystr(infname, FNBUFSIZE, std::string(q1 + 1, q2 - q1 - 1).c_str());
    }
    return true;
}

static void endmark() {
    setline("\001", 1);
    inputended = 1;
}

// Reads one physical line of the current file into inbuf, whole however
// long it is; a trailing newline (and a carriage return before it) is
// removed.  Returns false at the end of the file.
static bool readfileline() {
    linebuf.clear();
    char chunk[65536];
    size_t k = 0;
    int c;
    while ((c = getc_unlocked(inf)) != EOF && c != '\n') {
        chunk[k++] = static_cast<char>(c);
        if (k == sizeof chunk) {
            if (linebuf.size() >= MAXLINELEN)
                error(format_d("Line %d is longer than 64 MB: not a source file? [337]", inf_lnum + 1));
            linebuf.append(chunk, k);
            k = 0;
        }
    }
    linebuf.append(chunk, k);
    if (c == EOF && linebuf.empty())
        return false;
    size_t n = linebuf.size();
    if (n > 0 && linebuf[n - 1] == '\r')
        n--;
    setline(linebuf.data(), n);
    return true;
}

static void copysourceline() {
    if (copysource && !inbuf.empty()) {
        start_source();
        fprintf(outf, "%s\n", inbuf.c_str());
        outf_lnum++;
    }
}

int getline(bool keepinclude) {
    inputended = 0;
    for (;;) {
        switch (inputkind) {
        case INPUT_FILE:
        case INPUT_INCLUDE:
            if (!inf || !readfileline()) {
                if (showprogress)
                    fputc('\n', stderr);
                if (inputkind == INPUT_INCLUDE && !keepinclude) {
                    pop_input();
                    return 0;
                }
                endmark();
                return 1;
            }
            inf_lnum++;
            inf_ltotal++;
            if (linemarker(inbuf.data(), inbuf.size()))
                continue;
            copysourceline();
            if (showprogress > 0 && inf_lnum % showprogress == 0)
                progress();
            return 1;
        case INPUT_STRLIST:
            if (!instrlist) {
                endmark();
                return 1;
            }
            setline(instrlist->s, strlen(instrlist->s));
            if (instrlist->value)
                inf_lnum = static_cast<int>(instrlist->value);
            else
                inf_lnum++;
            instrlist = instrlist->next;
            return 1;
        }
        endmark();
        return 1;
    }
}

// Saves the current state in a new input record.
static void push_input() {
    Input *ip = new Input;
    ip->next = topinput;
    ip->inputkind = inputkind;
    ip->infname = infname;
    ip->rest.assign(inbufptr, inbuf.data() + inbuf.size() - inbufptr);
    ip->inf_lnum = inf_lnum;
    ip->inbufindent = inbufindent;
    ip->inputended = inputended;
    ip->inf = inf;
    ip->instrlist = instrlist;
    ip->tempoptionlist = tempoptionlist;
    ip->curtok = curtok;
    ip->curtoksym = curtoksym;
    ip->curtokmeaning = curtokmeaning;
    ip->curtokbuf = curtokbuf;
    ip->curtokcase = curtokcase;
    ip->curtokint = curtokint;
    ip->blockkind = BLOCKKIND_UNSAVED;
    topinput = ip;
    inputdepth_count++;
    // The new source has no token yet: its first end of input is TOK_EOF
    // even when the source underneath had already reached its own.
    curtok = TOK_NONE;
}

void push_input_file(FILE *fp, const char *name, int mode) {
    push_input();
    inputkind = mode == 1 ? INPUT_INCLUDE : INPUT_FILE;
    inf = fp;
    copystr(infname, FNBUFSIZE, name);
    inf_lnum = 0;
    setline("", 0);
    inputended = 0;
    tempoptionlist = nullptr;
    if (mode != 2)
        gettok();
}

void push_input_strlist(Strlist *sp, const char *name) {
    push_input();
    inputkind = INPUT_STRLIST;
    instrlist = sp;
    if (name) {
        copystr(infname, FNBUFSIZE, name);
        inf_lnum = 0;
    } else {
        inf_lnum--;
    }
    setline("", 0);
    inputended = 0;
    gettok();
}

void pop_input() {
    Input *ip = topinput;
    if (!ip) {
        intwarning("pop_input", "Input stack is empty");
        return;
    }
    if (inputkind == INPUT_FILE || inputkind == INPUT_INCLUDE) {
        // The list is newest first, so undoing in list order undoes the
        // latest setting first.
        for (Strlist *sl = tempoptionlist; sl; sl = sl->next)
            undooption(static_cast<int>(sl->value), sl->s);
        strlist_empty(&tempoptionlist);
        tempoptionlist = ip->tempoptionlist;
        if (inf && inf != stdin && inf != ip->inf)
            fclose(inf);
    }
    inputkind = ip->inputkind;
    copystr(infname, FNBUFSIZE, ip->infname.c_str());
    inf_lnum = ip->inf_lnum;
    inf = ip->inf;
    instrlist = ip->instrlist;
    curtok = ip->curtok;
    curtoksym = ip->curtoksym;
    curtokmeaning = ip->curtokmeaning;
    curtokbuf = ip->curtokbuf;
    curtokcase = ip->curtokcase;
    curtokint = ip->curtokint;
    if (ip->blockkind != BLOCKKIND_UNSAVED)
        blockkind = ip->blockkind;
    setline(ip->rest.data(), ip->rest.size());
    inbufindent = ip->inbufindent;
    inputended = ip->inputended;
    topinput = ip->next;
    inputdepth_count--;
    delete ip;
}

// True if the file is already being read somewhere on the input stack (by
// identity of the file where the system knows it, else by name).
static bool alreadyopen(FILE *fp, const std::string &name) {
    struct stat st;
    bool known = fstat(fileno(fp), &st) == 0 && st.st_ino != 0;
    auto same = [&](FILE *other, const std::string &othername) {
        struct stat ost;
        if (known && other && fstat(fileno(other), &ost) == 0 && ost.st_ino != 0)
            return ost.st_dev == st.st_dev && ost.st_ino == st.st_ino;
        return othername == name;
    };
    if (inf && same(inf, infname))
        return true;
    for (Input *ip = topinput; ip; ip = ip->next)
        if (ip->inf && same(ip->inf, ip->infname))
            return true;
    return false;
}

// True if the open file is a directory, which opens for reading but reads
// as nothing.
static bool isdirectory(FILE *fp) {
    struct stat st;
    return fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode);
}

int handle_include(const char *name) {
    std::string given = name;   // name may live in a buffer that the push changes
    FILE *fp = nullptr;
    std::string fname;
    int err = ENOENT;
    for (Strlist *sl = includedirs; sl && !fp; sl = sl->next) {
        fname = format_s(sl->s, given.c_str());
        errno = 0;
        fp = source_opener(fname.c_str());
        if (fp && isdirectory(fp)) {   // the next format may name the file
            fclose(fp);
            fp = nullptr;
            errno = EISDIR;
        }
        if (!fp && errno)
            err = errno;
    }
    if (!fp) {
        fprintf(stderr, "%s: %s\n", given.c_str(), strerror(err));
        warning(format_s("Could not open include file %s [230]", given.c_str()));
        return 0;
    }
    if (alreadyopen(fp, fname)) {
        fclose(fp);
        error(format_s("Include file %s includes itself", fname.c_str()));
    }
    if (inputdepth_count >= MAXINCLUDEDEPTH) {
        fclose(fp);
        error(format_d("Include files nested more than %d deep", MAXINCLUDEDEPTH));
    }
    if (!quietmode && !showprogress) {
        FILE *to = output_is_stdout() ? stderr : stdout;
        fprintf(to, "Reading include file \"%s\"\n", fname.c_str());
        if (logf)
            fprintf(logf, "Reading include file \"%s\"\n", fname.c_str());
    }
    if (expandincludes != 0) {
        push_input_file(fp, fname.c_str(), 1);
    } else {
        push_input_file(fp, fname.c_str(), 2);
        curtok = TOK_INCLUDE;
        curtokbuf = fname;
        curtoksym = nullptr;
        curtokmeaning = nullptr;
    }
    return 1;
}

void badinclude() {
    warning("Can't handle an \"include\" directive here [229]");
    inputkind = INPUT_INCLUDE;
    gettok();
}

void include_as_import() {
    if (inputkind == INPUT_INCLUDE && topinput) {
        if (topinput->blockkind == BLOCKKIND_UNSAVED)
            topinput->blockkind = blockkind;
        blockkind = TOK_IMPORT;
    } else {
        warning(format_s("%s ignored except in include files [228]", interfacecomment));
    }
}

void clearprogress() { lastprogfile.clear(); }

// The context named by the progress display: the routine being read, not
// the root context, a module, a procedure type's scope or an interface.
static const char *progresscontext() {
    if (!curctx || curctx == nullctx || curctx->kind == MK_MODULE || !curctx->sym ||
        blockkind == TOK_IMPORT || !strncmp(curctx->sym->name, "__PROCPTR", 9))
        return "";
    return curctx->sym->name;
}

void progress() {
    if (!showprogress)
        return;
    std::string ctx = progresscontext();
    bool full = true;
    if (lastprogfile != infname) {
        fprintf(stderr, "\r%*s", 62, "");
    } else if (ctx != lastprogctx) {
        fprintf(stderr, "\r%*s", lastproglen + 2, "");
    } else if (inf_lnum % 16 != 0) {
        full = false;
    }
    if (full) {
        fprintf(stderr, "\r%5d %s  %s", inf_lnum, infname, ctx.c_str());
        lastproglen = static_cast<int>(strlen(infname) + ctx.size() + 8);
        lastprogfile = infname;
        lastprogctx = ctx;
    } else {
        // Only the number is redrawn: the rest of the full form stays on the
        // screen, so its length is still what a later redraw must blank.
        fprintf(stderr, "\r%5d", inf_lnum);
    }
    fflush(stderr);
}

}  // namespace xlt
