// The comment store.  The scanner stores every comment line, stamped with
// the serial of the statement being parsed; the parsers re-stamp and move
// the entries as they learn where a comment belongs, and the writers take
// them by kind and serial.

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// ---------------------------------------------------------------------------
// The index of the pending comments
// ---------------------------------------------------------------------------
//
// curcomments stays a plain list that the parsers hand around, but a routine
// of many statements holds many pending comments and each statement asks
// for its own by serial, so walking the list for every question would make
// a long routine take time quadratic in its length.  The index numbers the
// entries of curcomments in list order and finds them by serial, by number
// and by address.  It describes the list whose head it saw last: when
// curcomments has another head (the list was handed over, emptied or
// replaced), the index is dropped and made again from the list when next
// needed, and entries linked on behind the last one (strlist_mix) are taken
// in when next seen.  Everything else that changes an entry of curcomments
// (removing it, or stamping it with another serial) goes through the
// functions of this file, which keep the index.

namespace {

struct CommentIndex {
    bool valid = false;
    Strlist *head = nullptr;   // curcomments as last seen
    Strlist *tail = nullptr;   // its last entry
    long nextord = 0;          // numbers grow along the list
    std::map<long, Strlist *> chain;                      // number -> entry
    std::unordered_map<const Strlist *, long> ordof;      // entry -> number
    std::map<std::pair<long, long>, Strlist *> byserial;  // (serial, number) -> entry
};

CommentIndex cix;

}  // namespace

static void index_add(Strlist *sl) {
    long ord = cix.nextord++;
    cix.chain.emplace_hint(cix.chain.end(), ord, sl);
    cix.ordof.emplace(sl, ord);
    cix.byserial.emplace(std::make_pair(getcommentserial(sl), ord), sl);
    cix.tail = sl;
}

static void index_drop() {
    cix.valid = false;
    cix.head = cix.tail = nullptr;
    cix.chain.clear();
    cix.ordof.clear();
    cix.byserial.clear();
}

// Brings the index up to date with curcomments: takes in the entries linked
// on behind its last one, or, when curcomments has another head, drops it
// and, if `build`, makes it again.
static void index_sync(bool build) {
    if (cix.valid && cix.head == curcomments) {
        while (cix.tail && cix.tail->next)
            index_add(cix.tail->next);
        return;
    }
    index_drop();
    if (!build)
        return;
    cix.valid = true;
    cix.head = curcomments;
    for (Strlist *sl = curcomments; sl; sl = sl->next)
        index_add(sl);
}

// The number of an entry of curcomments, or -1 (not indexed).
static long index_ord(const Strlist *sl) {
    if (!cix.valid || !sl)
        return -1;
    auto it = cix.ordof.find(sl);
    return it == cix.ordof.end() ? -1 : it->second;
}

// The number from which the index answers a question about the entries of
// serial `serial` in the list starting at `cmt`, or -1: walk the list.  A
// question about curcomments itself makes the index when it is missing.
static long index_from(const Strlist *cmt, long serial) {
    index_sync(cmt && cmt == curcomments && serial >= 0);
    return serial >= 0 ? index_ord(cmt) : -1;
}

// The indexed entries of serial `serial` from number `from` on, in list
// order, that `want` accepts.
template <typename Pred>
static std::vector<Strlist *> index_find(long serial, long from, Pred want) {
    std::vector<Strlist *> found;
    for (auto it = cix.byserial.lower_bound({serial, from});
         it != cix.byserial.end() && it->first.first == serial; ++it)
        if (want(it->second))
            found.push_back(it->second);
    return found;
}

// Takes an indexed entry out of the index; returns the entry before it.
static Strlist *index_remove(Strlist *sl) {
    auto where = cix.ordof.find(sl);
    auto link = cix.chain.find(where->second);
    Strlist *prev = link == cix.chain.begin() ? nullptr : std::prev(link)->second;
    cix.byserial.erase({getcommentserial(sl), where->second});
    cix.chain.erase(link);
    cix.ordof.erase(where);
    if (cix.tail == sl)
        cix.tail = prev;
    return prev;
}

// Gives an entry a new kind and serial, moving it in the index.
static void setcommentvalue(Strlist *sl, intptr_t value) {
    long ord = index_ord(sl);
    long serial = value & CMT_SERIALMASK;
    if (ord >= 0 && serial != getcommentserial(sl)) {
        cix.byserial.erase({getcommentserial(sl), ord});
        cix.byserial.emplace(std::make_pair(serial, ord), sl);
    }
    sl->value = value;
}

void addcomments(Strlist *list) {
    if (!list)
        return;
    index_sync(true);
    (cix.tail ? cix.tail->next : curcomments) = list;
    cix.head = curcomments;
    for (Strlist *sl = list; sl; sl = sl->next)
        index_add(sl);
}

Strlist *lastcomment() {
    index_sync(true);
    return cix.tail;
}

void setup_comment() {
    strlist_empty(&curcomments);
    index_drop();
    cmttable.assign(CMTTABLEINIT, 0);
    grabbed_comment = 0;
}

// A new entry for a comment line, not yet linked anywhere, or null for a
// comment that is not kept.  The notes given on the way stay pending.
static Strlist *newcomment(const char *text, int kind) {
    if (blockkind == TOK_IMPORT || skipping_module || eatcomments == 1)
        return nullptr;
    std::string s = text;
    for (size_t pos; (pos = s.find("*/")) != std::string::npos;) {
        s[pos] = '%';
        note("Changed \"* /\" to \"% /\" in comment [140]");
    }
    Strlist *cmt = strlist_new(s.c_str());
    cmt->value = cmtvalue(kind, curserial);
    return cmt;
}

Strlist *storecomment(const char *text, int kind) {
    if (grabbed_comment) {
        grabbed_comment = 0;
        return nullptr;
    }
    Strlist *cmt = newcomment(text, kind);
    addcomments(cmt);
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
    Strlist *cmt = newcomment(text.c_str(), kind);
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

static Strlist *foundcomment(Strlist *cmt) {
    if (cmt && cmtdebug > 1)
        fprintf(dumpfile(), "Found comment [%ld] \"%s\"\n", getcommentserial(cmt), cmt->s);
    return cmt;
}

Strlist *findcomment(Strlist *cmt, int kind, long serial) {
    long from = index_from(cmt, serial);
    if (from >= 0) {
        for (auto it = cix.byserial.lower_bound({serial, from});
             it != cix.byserial.end() && it->first.first == serial; ++it)
            if (matchcomment(it->second, kind, serial))
                return foundcomment(it->second);
        return nullptr;
    }
    for (; cmt; cmt = cmt->next)
        if (matchcomment(cmt, kind, serial))
            return foundcomment(cmt);
    return nullptr;
}

// Removes the matches of serial `serial` from curcomments by the index.
static Strlist *extractindexed(int kind, long serial) {
    Strlist *taken = nullptr, **tail = &taken;
    auto matches = [&](const Strlist *sl) { return matchcomment(sl, kind, serial) != 0; };
    for (Strlist *sl : index_find(serial, LONG_MIN, matches)) {
        if (cmtdebug > 1)
            fprintf(dumpfile(), "Extracted comment [%ld] \"%s\"\n", getcommentserial(sl), sl->s);
        Strlist *prev = index_remove(sl);
        (prev ? prev->next : curcomments) = sl->next;
        sl->next = nullptr;
        *tail = sl;
        tail = &sl->next;
    }
    cix.head = curcomments;
    return taken;
}

Strlist *extractcomment(Strlist **cmt, int kind, long serial) {
    bool pending = cmt == &curcomments;
    index_sync(pending && serial >= 0);
    if (pending && serial >= 0)
        return extractindexed(kind, serial);
    bool shared = false;   // a foreign list held entries of curcomments
    Strlist *taken = nullptr, **tail = &taken;
    for (Strlist **pp = cmt; *pp;) {
        Strlist *sl = *pp;
        if (!matchcomment(sl, kind, serial)) {
            pp = &sl->next;
            continue;
        }
        if (cmtdebug > 1)
            fprintf(dumpfile(), "Extracted comment [%ld] \"%s\"\n", getcommentserial(sl), sl->s);
        if (index_ord(sl) >= 0) {
            index_remove(sl);
            shared = !pending;
        }
        *pp = sl->next;
        sl->next = nullptr;
        *tail = sl;
        tail = &sl->next;
    }
    if (shared)
        index_drop();
    else if (cix.valid)
        cix.head = curcomments;
    return taken;
}

// Stamps an entry with kind `kind` and serial `serial` (-1: keep).
static void changecomment(Strlist *cmt, int kind, long serial) {
    int k = kind >= 0 ? kind : getcommentkind(cmt);
    long s = serial >= 0 ? serial : getcommentserial(cmt);
    if (cmtdebug > 1) {
        FILE *f = dumpfile();
        fprintf(f, "Changed comment [%s:%ld] \"%s\" ", cmtkindname(getcommentkind(cmt)),
                getcommentserial(cmt), cmt->s);
        fprintf(f, " to [%s:%ld]\n", cmtkindname(k), s);
    }
    setcommentvalue(cmt, cmtvalue(k, s));
}

void changecomments(Strlist *cmt, int okind, long oserial, int kind, long serial) {
    long from = index_from(cmt, oserial);
    if (from >= 0) {
        auto matches = [&](const Strlist *sl) { return matchcomment(sl, okind, oserial) != 0; };
        for (Strlist *sl : index_find(oserial, from, matches))
            changecomment(sl, kind, serial);
        return;
    }
    for (; cmt; cmt = cmt->next)
        if (matchcomment(cmt, okind, oserial))
            changecomment(cmt, kind, serial);
}

void retagcomments(Strlist *from, int kind, long oserial, long serial) {
    auto matches = [&](const Strlist *sl) {
        return getcommentkind(sl) == kind && getcommentserial(sl) == oserial;
    };
    long ord = index_from(from, oserial);
    if (ord >= 0) {
        for (Strlist *sl : index_find(oserial, ord, matches))
            setcommentvalue(sl, cmtvalue(kind, serial));
        return;
    }
    for (Strlist *sl = from; sl; sl = sl->next)
        if (matches(sl))
            setcommentvalue(sl, cmtvalue(kind, serial));
}

void purgecomments() {
    index_sync(false);
    for (Strlist **pp = &curcomments; *pp;) {
        Strlist *dead = *pp;
        if (getcommentkind(dead) != CMT_DONE) {
            pp = &dead->next;
            continue;
        }
        if (index_ord(dead) >= 0)
            index_remove(dead);
        *pp = dead->next;
        free(dead);
    }
    if (cix.valid)
        cix.head = curcomments;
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
    // The run of entries stamped POST with the old serial that ends the list.
    index_sync(true);
    Strlist *run = nullptr;
    for (auto it = cix.chain.end(); it != cix.chain.begin();) {
        Strlist *sl = (--it)->second;
        if (getcommentkind(sl) != CMT_POST || getcommentserial(sl) != olds)
            break;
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
    index_sync(false);
    for (Strlist *sl = curcomments; sl; sl = sl->next) {
        long serial = getcommentserial(sl);
        if (getcommentkind(sl) == CMT_DONE || serial >= static_cast<long>(cmttable.size()) ||
            cmttable[serial])
            continue;
        int kind;
        long found;
        if (nearestmarked(serial, kind, found))
            setcommentvalue(sl, cmtvalue(kind, found));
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
