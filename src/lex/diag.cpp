// Diagnostics: fatal errors, counted warnings and notes, end-notes, the
// suppression of chosen messages by EATNOTES, and the token-skipping
// functions by which the parsers recover from an error.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comment/comment.h"
#include "lex/lex.h"
#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

Strlist *endnotelist;
int notephase;
int blockkind;
long curserial;

bool output_is_stdout() { return outf == stdout || codef == stdout; }

// The routine-name echo line: its column, and whether a name was shown.
static int echo_pos;
static bool echo_first = true;

static FILE *echostream() { return output_is_stdout() ? stderr : stdout; }

void echoword(const char *name, int comma) {
    if (quietmode || showprogress)
        return;
    FILE *f = echostream();
    if (!echo_first) {
        if (comma) {
            fputc(',', f);
            echo_pos++;
        }
        if (echo_pos + 1 + static_cast<int>(strlen(name)) >= 78) {
            fputc('\n', f);
            echo_pos = 0;
        } else {
            fputc(' ', f);
            echo_pos++;
        }
    }
    fputs(name, f);
    echo_pos += static_cast<int>(strlen(name));
    echo_first = false;
    fflush(f);
}

void echoreset() {
    echo_pos = 0;
    echo_first = true;
}

void echobreak() {
    if (echo_pos > 0) {
        fputc('\n', echostream());
        echo_pos = 0;
    }
}

void beginerror() {
    end_source();
    if (showprogress) {
        fprintf(stderr, "\r%60s\r", "");
        fflush(stderr);
        clearprogress();
    } else {
        echobreak();
    }
}

void error(const char *msg) {
    flush_pending_comments();   // pending comments go out before the abort
    beginerror();
    if (outf) {   // after any partial line, at once
        out_directly(format_sds("/* %s, line %d: %s */\n", infname, inf_lnum, msg));
        out_directly("/* Translation aborted. */\n");
        out_directly("--------------------------\n");
    }
    if (!output_is_stdout()) {
        printf("%s, line %d/%ld: %s\n", infname, inf_lnum, outf_lnum, msg);
        printf("Translation aborted.\n");
    }
    if (logf) {
        fprintf(logf, "%s, line %d/%ld: %s\n", infname, inf_lnum, outf_lnum, msg);
        fprintf(logf, "Translation aborted.\n");
    }
    exit_failure();
}

void interror(const char *proc, const char *msg) {
    error(format_ss("Internal error in %s: %s", proc, msg));
}

// EATNOTES entries: "1" suppresses everything, "0" ends the search, any
// other entry suppresses a message that contains it.
int checkeatnote(const char *msg) {
    for (Strlist *sl = eatnotes; sl; sl = sl->next) {
        if (!strcmp(sl->s, "1")) {
            echoword("[*]", 0);
            return 1;
        }
        if (!strcmp(sl->s, "0"))
            return 0;
        if (strstr(msg, sl->s)) {
            std::string e = std::string(sl->s[0] == '[' ? "" : "[") + sl->s;
            if (e.back() != ']')
                e += ']';
            echoword(e.c_str(), 0);
            return 1;
        }
    }
    return 0;
}

void counterror() {
    if (maxerrors <= 0)
        return;
    if (--maxerrors > 0)
        return;
    if (outf) {   // after any partial line, at once
        out_directly("\n/* Translation aborted: Too many errors. */\n");
        out_directly("-------------------------------------------\n");
    }
    if (!output_is_stdout())
        printf("Translation aborted: Too many errors.\n");
    if (logf)
        fprintf(logf, "Translation aborted: Too many errors.\n");
    exit_failure();
}

void noteline(const char *text) {
    if ((notephase == 1 || notephase == 2) && !spitcomments) {
        if (!(output_is_stdout() && quietmode))
            printf("%s, line %d: %s\n", infname, inf_lnum, text);
    } else if (!output_is_stdout()) {
        printf("%s, line %d/%ld: %s\n", infname, inf_lnum, outf_lnum, text);
    }
    if (logf)
        fprintf(logf, "%s, %d/%ld: %s\n", infname, inf_lnum, outf_lnum, text);
}

// The steps every counted diagnostic shares once it is known to be shown.
static void shownote(const char *text) {
    beginerror();
    addnote(text, curserial);
}

void warning(const char *msg) {
    if (checkeatnote(msg)) {
        if (logf)
            fprintf(logf, "%s, %d/%ld: Omitted warning: %s\n", infname, inf_lnum, outf_lnum, msg);
        return;
    }
    shownote(format_s("Warning: %s", msg));
    counterror();
}

void intwarning(const char *proc, const char *msg) {
    if (checkeatnote(msg)) {
        if (logf)
            fprintf(logf, "%s, %d/%ld: Omitted internal error in %s: %s\n", infname, inf_lnum,
                    outf_lnum, proc, msg);
        return;
    }
    shownote(format_ss("Internal error in %s: %s", proc, msg));
    if (error_crash)
        exit_failure();
    counterror();
}

void note(const char *msg) {
    if (blockkind == TOK_IMPORT || checkeatnote(msg)) {
        if (logf)
            fprintf(logf, "%s, %d/%ld: Omitted note: %s\n", infname, inf_lnum, outf_lnum, msg);
        return;
    }
    shownote(format_s("Note: %s", msg));
    counterror();
}

void endnote(const char *msg) {
    if (blockkind == TOK_IMPORT || checkeatnote(msg)) {
        if (logf)
            fprintf(logf, "%s, %d/%ld: Omitted end-note: %s\n", infname, inf_lnum, outf_lnum, msg);
        return;
    }
    if (logf)
        fprintf(logf, "%s, %d/%ld: Recorded end-note: %s\n", infname, inf_lnum, outf_lnum, msg);
    strlist_add(&endnotelist, msg);
}

void showendnotes() {
    for (Strlist *sl = initialcalls; sl; sl = sl->next)
        if (sl->value)
            endnote(format_s("Remember to call %s in main program [215]", sl->s));
    strlist_empty(&initialcalls);
    if (endnotelist)
        end_source();
    for (Strlist *sl = endnotelist; sl; sl = sl->next) {
        if (!output_is_stdout()) {
            beginerror();
            printf("Note: %s\n", sl->s);
        }
        fprintf(outf, "/* xlt: Note: %s */\n", sl->s);
        outf_lnum++;
    }
}

// ---------------------------------------------------------------------------
// Expected tokens
// ---------------------------------------------------------------------------

const char *tok_name(int tok) {
    if (tok == TOK_END && inputkind == INPUT_STRLIST)
        return "end of macro";
    if (tok == TOK_IDENT && curtok == TOK_IDENT)
        return format_s("'%s'", curtokcase.c_str());
    if (modulenotation == 0) {
        switch (tok) {
        case TOK_EXPORT: return "INTERFACE";
        case TOK_IMPLEMENT: return "IMPLEMENTATION";
        case TOK_IMPORT: return "USES";
        case TOK_MODULE: return "UNIT";
        default: break;
        }
    }
    if (tok < 0 || tok >= NUMTOKENS)
        return "an unknown token";
    return toknames[tok];
}

void expected(const char *what) {
    error(format_ss("Expected %s, found %s", what, tok_name(curtok)));
}

void expecttok(int tok) {
    if (curtok != tok)
        expected(tok_name(tok));
}

void needtok(int tok) {
    expecttok(tok);
    gettok();
}

int wexpected(const char *what) {
    warning(format_ss("Expected %s, found %s [227]", what, tok_name(curtok)));
    return 0;
}

int wexpecttok(int tok) {
    if (curtok == tok)
        return 1;
    return wexpected(tok_name(tok));
}

int wneedtok(int tok) {
    if (!wexpecttok(tok))
        return 0;
    gettok();
    return 1;
}

void alreadydef(Symbol *sym) {
    warning(format_s("Symbol '%s' was already defined [220]", sym->name));
}

void undefsym(Symbol *sym) {
    warning(format_s("Symbol '%s' is not defined [221]", sym->name));
}

void symclass(Symbol *sym) {
    warning(format_s("Symbol '%s' is not of the appropriate class [222]", sym->name));
}

void badtypes() { warning("Type mismatch [223]"); }

void valrange() { warning("Value range error [224]"); }

// ---------------------------------------------------------------------------
// Recovery: skipping tokens
// ---------------------------------------------------------------------------

// Tokens that no skipping function passes, so that an enclosing construct
// can still close.
static bool isstoptoken(int tok) {
    return tok == TOK_END || tok == TOK_RPAREN || tok == TOK_RBRACK || tok == TOK_EOF;
}

// A recovery that passes very many lines reports them as it goes, each
// report counted: endless input that never shows the token sought then ends
// at the error limit instead of being read for good.
constexpr int SKIPREPORTLINES = 1000;

static int skipnesting;      // skipping functions active
static int skipfromline;     // first line not yet reported
static int skipfromdepth;    // the input it belongs to

struct SkipRun {
    SkipRun() {
        if (skipnesting++ == 0) {
            skipfromline = inf_lnum;
            skipfromdepth = inputdepth();
        }
    }
    ~SkipRun() { skipnesting--; }
};

// Reads the next token of skipped text.
static void skiptok() {
    gettok();
    if (inputdepth() != skipfromdepth || inf_lnum < skipfromline) {
        skipfromline = inf_lnum;
        skipfromdepth = inputdepth();
    } else if (inf_lnum - skipfromline >= SKIPREPORTLINES) {
        int from = skipfromline;
        skipfromline = inf_lnum;
        warning(format_dd("Lines %ld to %ld skipped while recovering from an error [380]",
                          from, inf_lnum - 1));
    }
}

// The construct a token opens while skipping: the token that closes it,
// whether a stop token ends it too (brackets), and whether a CASE inside it
// is a variant part (a record).
struct SkipOpen {
    int close;
    bool inbrackets, inrecord;
};

static bool skipopens(int tok, SkipOpen &o) {
    switch (tok) {
    case TOK_BEGIN:
    case TOK_CASE: o = {TOK_END, false, false}; return true;
    case TOK_RECORD: o = {TOK_END, false, true}; return true;
    case TOK_LPAREN: o = {TOK_RPAREN, true, false}; return true;
    case TOK_LBRACK: o = {TOK_RBRACK, true, false}; return true;
    default: return false;
    }
}

// One construct; the constructs open are kept in a list, not on the call
// stack, so that any depth of brackets in skipped text can be passed.
void skipparens() {
    SkipRun run;
    std::vector<SkipOpen> open;
    do {
        if (curtok == TOK_EOF)
            return;
        const SkipOpen *top = open.empty() ? nullptr : &open.back();
        SkipOpen o;
        if (top && curtok == top->close) {
            open.pop_back();
            skiptok();
        } else if (top && top->inbrackets && isstoptoken(curtok)) {
            open.pop_back();   // left current for the enclosing construct
        } else if (top && top->inrecord && curtok == TOK_CASE) {
            skiptok();
        } else {
            if (skipopens(curtok, o))
                open.push_back(o);
            skiptok();
        }
    } while (!open.empty());
}

int skiptotoken2(int a, int b) {
    SkipRun run;
    while (curtok != a && curtok != b && !isstoptoken(curtok))
        skipparens();
    return curtok;
}

int skiptotoken(int a) { return skiptotoken2(a, a); }

void skippasttoken2(int a, int b) {
    skiptotoken2(a, b);
    if (curtok == a || curtok == b)
        gettok();
}

void skippasttoken(int a) { skippasttoken2(a, a); }

void skippasttotoken(int a, int b) {
    skiptotoken2(a, b);
    if (curtok == a)
        gettok();
}

int skipopenparen() {
    if (wneedtok(TOK_LPAREN))
        return 1;
    skiptotoken(TOK_SEMI);
    return 0;
}

// Reads the separator `want` of a built-in's argument list; finding `other`
// instead draws `msg`.  On failure skips past ")" or to ";".
static int skipargsep(Token want, Token other, const char *msg) {
    if (curtok == other)
        warning(msg);
    else if (wneedtok(want))
        return 1;
    skippasttotoken(TOK_RPAREN, TOK_SEMI);
    return 0;
}

int skipcloseparen() {
    return skipargsep(TOK_RPAREN, TOK_COMMA, "Too many arguments for built-in routine [225]");
}

int skipcomma() {
    return skipargsep(TOK_COMMA, TOK_RPAREN, "Too few arguments for built-in routine [226]");
}

}  // namespace xlt
