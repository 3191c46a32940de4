// The comment store: comments of the Pascal source, with their kinds and
// statement serial numbers, waiting to be written next to their code, and
// the notes the translator adds.  Entries are Strlists (see "Comments" in
// xlt.h); kind and serial selectors below take -1 for "any".
//
// The store keeps an index of curcomments (store.cpp).  Code elsewhere may
// hand the list around, replace or empty it, and link entries on at its
// end (strlist_mix), but removes entries from it, or gives them another
// serial, only through the functions below.
#pragma once

#include <vector>

#include "xlt.h"

namespace xlt {

extern Strlist *curcomments;          // pending comments, in source order
extern std::vector<unsigned char> cmttable;  // serials present in the statements being written
extern int grabbed_comment;           // a comment read ahead is still to be passed by the scanner

// Storing (store.cpp).
void setup_comment();                             // empty store, table of 200 serials
Strlist *commentline(int kind);                   // store the scanned comment (curtokbuf)
Strlist *storecomment(const char *text, int kind);  // store one comment line of text
Strlist *grabcomment(int kind);                   // read ahead the comment ending this line
Strlist *grabcomment_at(const char *pos, int kind);  // the same from a given line position
void addcomments(Strlist *list);                  // link a list of entries behind the pending ones
Strlist *lastcomment();                           // the newest pending entry, or null

// Queries and changes (store.cpp).  A kind selector of 256 + k matches
// every kind but k.
void setcommentkind(Strlist *cmt, int kind);
int matchcomment(const Strlist *cmt, int kind, long serial);
Strlist *findcomment(Strlist *cmt, int kind, long serial);        // first match or null
Strlist *extractcomment(Strlist **cmt, int kind, long serial);    // remove the matches
void changecomments(Strlist *cmt, int okind, long oserial, int kind, long serial);
// Entries from `from` on of exactly this kind and serial get serial
// `serial` (unlike changecomments, under SPITCOMMENTS too).
void retagcomments(Strlist *from, int kind, long oserial, long serial);
void purgecomments();                             // free the written (DONE) pending entries
int commentvisible(const Strlist *cmt);           // to be written under EATCOMMENTS
int isembedcomment(const Strlist *cmt);           // holds C code to copy (EMBEDCOMMENT)
int commentlen(const Strlist *cmt);               // width as a one-line C comment
const char *cmtkindname(int kind);                // trace name of a kind

// Attachment (store.cpp).
void steal_comments(long olds, long news, int always);  // trailing comments to the next statement
void attach_comments(Stmt *sbase);                // orphans to the nearest statement
void attach_mark(Stmt *sp);                       // mark the serials of a statement tree
void clear_cmttable(long highest);                // room for serials up to highest, all unmarked
void mark_cmtserial(long serial);                 // a statement with this serial exists
void attach_orphans();                            // move orphans of curcomments to marked serials
Strlist *fixbeginendcomment(Strlist *cmt);        // filter a routine body's BEGIN/END comment

// Notes (notes.cpp).
void addnote(const char *text, long serial);      // record a note for statement `serial`
void flush_pending_comments();                    // write and free curcomments (fatal error)

}  // namespace xlt
