// The comment store.  The scanner stores every comment line, stamped with
// the serial of the statement being parsed; the parsers re-stamp and move
// the entries as they learn where a comment belongs, and the writers take
// them by kind and serial.

#include <algorithm>
#include <cstring>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

const char *const CMT_NAMES[NUMCMTKINDS] = {
#define CMTKIND(code, name) name,
#include "comment/cmtkinds.def"
#undef CMTKIND
};

Strlist *curcomments;
std::vector<unsigned char> cmttable;
int grabbed_comment;

constexpr size_t CMTTABLEINIT = 200;

const char *cmtkindname(int kind) {
    if (kind >= 0 && kind < NUMCMTKINDS)
        return CMT_NAMES[kind];
    return format_d("%d", kind);
}

static bool isblankentry(const Strlist *cmt) {
    return cmt->s[0] == 1;
}

static bool iscontinuation(const Strlist *cmt) {
    return cmt && (cmt->s[0] == 2 || cmt->s[0] == 3);
}

void setup_comment() {
    strlist_empty(&curcomments);
    cmttable.assign(CMTTABLEINIT, 0);
    grabbed_comment = 0;
}

Strlist *storecomment(const char *text, int kind) {
    if (grabbed_comment) {
        grabbed_comment = 0;
        return nullptr;
    }
    if (blockkind == TOK_IMPORT || skipping_module || eatcomments == 1)
        return nullptr;
    std::string s = text;
    for (size_t pos; (pos = s.find("*/")) != std::string::npos;) {
        s[pos] = '%';
        note("Changed \"* /\" to \"% /\" in comment [140]");
    }
    Strlist *cmt = strlist_append(&curcomments, s.c_str());
    cmt->value = cmtvalue(kind, curserial);
    return cmt;
}

Strlist *commentline(int kind) {
    return storecomment(curtokbuf.c_str(), kind);
}

// The text of a one-line comment at p that ends the line, or false.
static bool trailingcomment(const char *p, std::string &text) {
    const char *close;
    size_t openlen;
    if (*p == '{') {
        close = strchr(p + 1, '}');
        openlen = 1;
    } else if (p[0] == '(' && p[1] == '*') {
        close = strstr(p + 2, "*)");
        openlen = 2;
    } else {
        return false;
    }
    if (!close)
        return false;
    const char *rest = close + openlen;
    while (*rest == ' ' || *rest == '\t')
        rest++;
    if (*rest)
        return false;
    text.assign(p + openlen, close);
    return true;
}

// Takes `entry` out of a list without freeing it.
static void unlinkentry(Strlist **list, Strlist *entry) {
    for (Strlist **pp = list; *pp; pp = &(*pp)->next) {
        if (*pp == entry) {
            *pp = entry->next;
            entry->next = nullptr;
            return;
        }
    }
}

static const char *skipblanks(const char *p) {
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

Strlist *grabcomment_at(const char *pos, int kind) {
    if (grabbed_comment || spitcomments == 1 || !pos)
        return nullptr;
    const char *p = skipblanks(pos);
    if (*p == ',' || *p == '.' || *p == ';')
        p = skipblanks(p + 1);
    std::string text;
    if (!trailingcomment(p, text))
        return nullptr;
    Strlist *saved = curcomments;
    curcomments = nullptr;
    Strlist *cmt = storecomment(text.c_str(), kind);
    if (cmt)
        unlinkentry(&curcomments, cmt);
    strlist_mix(&saved, curcomments);   // notes given while storing stay pending
    curcomments = saved;
    grabbed_comment = 1;
    if (cmt && cmtdebug > 1)
        fprintf(dumpfile(), "Grabbed comment [%ld] \"%s\"\n", getcommentserial(cmt), cmt->s);
    return cmt;
}

Strlist *grabcomment(int kind) {
    return grabcomment_at(inbufptr, kind);
}

void setcommentkind(Strlist *cmt, int kind) {
    cmt->value = cmtvalue(kind, getcommentserial(cmt));
}

int matchcomment(const Strlist *cmt, int kind, long serial) {
    if (!cmt || getcommentkind(cmt) == CMT_DONE)
        return 0;
    long s = getcommentserial(cmt);
    if (serial >= 0 && s != serial)
        return 0;
    if (spitcomments == 1 && (kind >= 0 || serial >= 0) && s != BODYSERIAL && !isblankentry(cmt))
        return 0;
    if (kind < 0)
        return 1;
    if (kind >= 256)
        return getcommentkind(cmt) != kind - 256;
    return getcommentkind(cmt) == kind;
}

Strlist *findcomment(Strlist *cmt, int kind, long serial) {
    for (; cmt; cmt = cmt->next) {
        if (matchcomment(cmt, kind, serial)) {
            if (cmtdebug > 1)
                fprintf(dumpfile(), "Found comment [%ld] \"%s\"\n", getcommentserial(cmt), cmt->s);
            return cmt;
        }
    }
    return nullptr;
}

Strlist *extractcomment(Strlist **cmt, int kind, long serial) {
    Strlist *taken = nullptr, **tail = &taken;
    for (Strlist **pp = cmt; *pp;) {
        Strlist *sl = *pp;
        if (!matchcomment(sl, kind, serial)) {
            pp = &sl->next;
            continue;
        }
        if (cmtdebug > 1)
            fprintf(dumpfile(), "Extracted comment [%ld] \"%s\"\n", getcommentserial(sl), sl->s);
        *pp = sl->next;
        sl->next = nullptr;
        *tail = sl;
        tail = &sl->next;
    }
    return taken;
}

void changecomments(Strlist *cmt, int okind, long oserial, int kind, long serial) {
    for (; cmt; cmt = cmt->next) {
        if (!matchcomment(cmt, okind, oserial))
            continue;
        int k = kind >= 0 ? kind : getcommentkind(cmt);
        long s = serial >= 0 ? serial : getcommentserial(cmt);
        if (cmtdebug > 1) {
            FILE *f = dumpfile();
            fprintf(f, "Changed comment [%s:%ld] \"%s\" ", cmtkindname(getcommentkind(cmt)),
                    getcommentserial(cmt), cmt->s);
            fprintf(f, " to [%s:%ld]\n", cmtkindname(k), s);
        }
        cmt->value = cmtvalue(k, s);
    }
}

int isembedcomment(const Strlist *cmt) {
    size_t len = strlen(embedcomment);
    if (!cmt || !len || strncmp(cmt->s, embedcomment, len))
        return 0;
    if (my_isspace(cmt->s[len]))
        return 1;
    return !cmt->s[len] && iscontinuation(cmt->next);
}

int commentvisible(const Strlist *cmt) {
    if (!cmt || getcommentkind(cmt) == CMT_DONE)
        return 0;
    if (eatcomments == 1 || eatcomments == 2)
        return isembedcomment(cmt);
    return 1;
}

int commentlen(const Strlist *cmt) {
    if (!cmt)
        return 0;
    if (!*cmt->s)
        return 5;
    return static_cast<int>(strlen(cmt->s)) + 4;
}

void steal_comments(long olds, long news, int always) {
    Strlist *run = nullptr;
    for (Strlist *sl = curcomments; sl; sl = sl->next) {
        bool ours = getcommentkind(sl) == CMT_POST && getcommentserial(sl) == olds;
        if (!ours)
            run = nullptr;
        else if (!run)
            run = sl;
    }
    if (!run)
        return;
    Strlist *split = run;
    if (!always) {
        Strlist *most = nullptr;
        for (Strlist *sl = run; sl; sl = sl->next)
            if (isblankentry(sl) && (!most || strlen(sl->s) > strlen(most->s)))
                most = sl;
        if (most)
            split = blankafter ? most->next : most;
        else if (commentafter == 1)
            return;
    }
    changecomments(split, CMT_POST, olds, CMT_PRE, news);
}

void clear_cmttable(long highest) {
    size_t need = highest > 0 ? static_cast<size_t>(highest) + 1 : 0;
    if (cmttable.size() < need)
        cmttable.resize(need);
    std::fill(cmttable.begin(), cmttable.end(), 0);
}

void mark_cmtserial(long serial) {
    if (serial >= 0 && static_cast<size_t>(serial) < cmttable.size())
        cmttable[serial] = 1;
}

// Marks every statement's serial, and serial + 1 of an IF for the comments
// of its ELSE part, through the sub-lists and next chains.
void attach_mark(Stmt *sp) {
    for (; sp; sp = sp->next) {
        mark_cmtserial(sp->serial);
        if (sp->kind == SK_IF)
            mark_cmtserial(sp->serial + 1);
        attach_mark(sp->sub1);
        attach_mark(sp->sub2);
    }
}

void attach_comments(Stmt *sbase) {
    if (spitorphancomments)
        return;
    clear_cmttable(serialcount + 100);
    attach_mark(sbase);
    attach_orphans();
}

// The nearest marked serial to an orphan, as the new kind and serial of
// the entry; false when the table has none.
static bool nearestmarked(long serial, int &kind, long &found) {
    long size = static_cast<long>(cmttable.size());
    long fwd = serial, back = serial;
    for (long step = 1; fwd < size - 1 || back > 1; step++) {
        bool dofwd = commentafter != 1 || step % 3 == 0;
        bool doback = commentafter != 0 || step % 3 == 0;
        if (dofwd && fwd < size - 1 && cmttable[++fwd]) {
            kind = CMT_PRE;
            found = fwd;
            return true;
        }
        if (doback && back > 1 && cmttable[--back]) {
            kind = CMT_POST;
            found = back;
            return true;
        }
    }
    return false;
}

void attach_orphans() {
    for (Strlist *sl = curcomments; sl; sl = sl->next) {
        long serial = getcommentserial(sl);
        if (getcommentkind(sl) == CMT_DONE || serial >= static_cast<long>(cmttable.size()) ||
            cmttable[serial])
            continue;
        int kind;
        long found;
        if (nearestmarked(serial, kind, found))
            sl->value = cmtvalue(kind, found);
    }
}

Strlist *fixbeginendcomment(Strlist *cmt) {
    if (!cmt)
        return nullptr;
    char *p = cmt->s;
    while (*p == ' ' || *p == '\t')
        p++;
    for (const char *word : {"procedure ", "function "}) {
        size_t len = strlen(word);
        if (!strcincmp(p, word, static_cast<int>(len))) {
            memmove(p, p + len, strlen(p + len) + 1);
            break;
        }
    }
    if (!*skipblanks(cmt->s))
        return nullptr;
    if (getcommentkind(cmt) == CMT_BEGIN && curctx && curctx->sym) {
        const char *name = curctx->sym->name;
        size_t len = strlen(name);
        const char *text = skipblanks(cmt->s);
        if (!strcincmp(text, name, static_cast<int>(len)) && !*skipblanks(text + len))
            return nullptr;
    }
    return cmt;
}

}  // namespace xlt
