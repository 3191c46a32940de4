// Diagnostics: fatal errors, counted warnings and notes, end-notes, and the
// suppression of chosen messages by EATNOTES.

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

static bool output_is_stdout() { return outf == stdout || codef == stdout; }

void beginerror() {
    end_source();
    if (showprogress) {
        fprintf(stderr, "\r%60s\r", "");
        fflush(stderr);
    }
}

void error(const char *msg) {
    flush_pending_comments();   // (comment store) pending comments go out before the abort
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
        if (!strcmp(sl->s, "1"))
            return 1;
        if (!strcmp(sl->s, "0"))
            return 0;
        if (strstr(msg, sl->s))
            return 1;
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
    for (Strlist *sl = endnotelist; sl; sl = sl->next) {
        if (!output_is_stdout()) {
            beginerror();
            printf("Note: %s\n", sl->s);
        }
        fprintf(outf, "/* xlt: Note: %s */\n", sl->s);
        outf_lnum++;
    }
}

}  // namespace xlt
