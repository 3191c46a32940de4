// Notes: the translator's messages about the source, which also appear in
// the C output as comments.  While a routine is being translated a note
// waits with the pending comments and comes out next to its statement;
// otherwise it is written at once.

#include <cstdlib>
#include <cstring>
#include <string>

#include "comment/comment.h"
#include "out/out.h"
#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

// Writes a list of comments (each a first line and its continuation
// lines) where the output stands, and frees it.
static void writecomments(Strlist *list) {
    if (outf)
        for (Strlist *sl = list; sl;)
            sl = outcomments(sl);
    strlist_empty(&list);
}

void flush_pending_comments() {
    Strlist *list = curcomments;
    curcomments = nullptr;
    writecomments(list);
}

// The start of the tail of a long note: the earliest blank after which
// the rest of the text fits in `room`, or npos.
static size_t notesplit(const std::string &text, size_t room) {
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] == ' ' && text.size() - (i + 1) <= room)
            return i;
    return std::string::npos;
}

void addnote(const char *text, long serial) {
    noteline(text);
    bool collected = (notephase == 1 || notephase == 2) && !spitcomments;
    std::string head = "\004 xlt: ";
    head += infname;
    if (notephase != 2 && !regression)
        head += ", line " + std::to_string(inf_lnum);
    head += ":";

    std::string body = text;
    Strlist *list = nullptr;
    size_t width = linewidth > 6 ? static_cast<size_t>(linewidth) : 6;
    size_t split = std::string::npos;
    if (head.size() - 1 + 1 + body.size() > width - 4)
        split = notesplit(body, width - 6);
    if (split == std::string::npos) {
        strlist_append(&list, (head + " " + body + " ").c_str());
    } else {
        strlist_append(&list, (head + " " + body.substr(0, split)).c_str());
        strlist_append(&list, ("\003 * " + body.substr(split + 1) + " ").c_str());
    }
    for (Strlist *sl = list; sl; sl = sl->next)
        sl->value = cmtvalue(CMT_POST, serial);
    if (collected)
        addcomments(list);
    else
        writecomments(list);
}

}  // namespace xlt
