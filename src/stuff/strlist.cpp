// String lists: the general container for names, comments and notes.

#include <cstdlib>
#include <cstring>

#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Builds and edits singly linked lists whose entries each own one heap block, after two allocators
// that call outmem() when memory runs out. The editing functions take the address of a link and
// step it along the chain, so the head and an inner entry are changed by the same assignment.
// Removal goes through strlist_eat, which unlinks the entry before freeing it.
void *xmalloc(size_t size) {
    // A zero size asks for one byte, since malloc(0) may return null and would look like exhausted
    // memory.
    void *p = malloc(size ? size : 1);
    if (!p)
        outmem();
    return p;
}

void *xcalloc(size_t n, size_t size) {
    void *p = calloc(n ? n : 1, size ? size : 1);
    if (!p)
        outmem();
    return p;
}

// Allocates an entry with its text in the same block.
Strlist *strlist_new(const char *s) {
    size_t len = strlen(s);
    Strlist *sl = static_cast<Strlist *>(xmalloc(sizeof(Strlist) + len + 1));
    sl->next = nullptr;
    sl->value = 0;
    sl->s = reinterpret_cast<char *>(sl + 1);
    memcpy(sl->s, s, len + 1);
    return sl;
}

Strlist *strlist_append_pair(Strlist **base, const char *s, const char *second) {
    size_t len = strlen(s), len2 = strlen(second);
    // The block holds the entry, both texts and two NULs. For "ab" and "xyz" that is 7 bytes of
    // text, with value pointing at offset 3.
    Strlist *sl = static_cast<Strlist *>(xmalloc(sizeof(Strlist) + len + len2 + 2));
    sl->next = nullptr;
    sl->s = reinterpret_cast<char *>(sl + 1);
    memcpy(sl->s, s, len + 1);
    memcpy(sl->s + len + 1, second, len2 + 1);
    sl->value = reinterpret_cast<intptr_t>(sl->s + len + 1);
    while (*base)
        base = &(*base)->next;
    *base = sl;
    return sl;
}

Strlist *strlist_append(Strlist **base, const char *s) {
    while (*base)
        base = &(*base)->next;
    *base = strlist_new(s);
    return *base;
}

Strlist *strlist_insert(Strlist **base, const char *s) {
    Strlist *sl = strlist_new(s);
    sl->next = *base;
    *base = sl;
    return sl;
}

// Byte comparison with characters taken as signed, as the sorted lists and
// the symbol table order their texts.
static int signedcmp(const char *a, const char *b) {
    // Bytes from 0x80 up count as negative: 0xE9 is -23 and sorts before every ASCII character,
    // even before the end of a shorter text.
    while (*a && *a == *b)
        a++, b++;
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

Strlist *strlist_add(Strlist **base, const char *s) {
    while (*base && signedcmp((*base)->s, s) < 0)
        base = &(*base)->next;
    // The walk stopped at the first entry not below s, so only that one can be a duplicate. It is
    // reused, and its old value is lost.
    if (*base && !strcmp((*base)->s, s)) {
        (*base)->value = 0;
        return *base;
    }
    Strlist *sl = strlist_new(s);
    sl->next = *base;
    *base = sl;
    return sl;
}

// Takes over the whole chain starting at sl without copying it.
void strlist_mix(Strlist **base, Strlist *sl) {
    if (!sl)
        return;
    while (*base)
        base = &(*base)->next;
    *base = sl;
}

void strlist_eat(Strlist **base) {
    Strlist *sl = *base;
    if (sl) {
        *base = sl->next;
        free(sl);
    }
}

void strlist_empty(Strlist **base) {
    if (!base) {
        intwarning("strlist_empty", "NULL base pointer [312]");
        return;
    }
    while (*base)
        strlist_eat(base);
}

void strlist_remove(Strlist **base, const char *s) {
    // After strlist_eat, *base is already the following entry, so base must not advance, or
    // adjacent matches would be skipped. s must not be the text of a listed entry, because it is
    // compared again after that entry is freed.
    while (*base) {
        if (!strcmp((*base)->s, s))
            strlist_eat(base);
        else
            base = &(*base)->next;
    }
}

// Matches by address, not text; an entry that is not in the list is left alone and not freed.
void strlist_delete(Strlist **base, Strlist *sl) {
    while (*base) {
        if (*base == sl) {
            strlist_eat(base);
            return;
        }
        base = &(*base)->next;
    }
}

Strlist *strlist_find(Strlist *base, const char *s) {
    if (!s)
        return nullptr;
    for (; base; base = base->next)
        if (!strcmp(base->s, s))
            return base;
    return nullptr;
}

Strlist *strlist_cifind(Strlist *base, const char *s) {
    if (!s)
        return nullptr;
    for (; base; base = base->next)
        if (!strcicmp(base->s, s))
            return base;
    return nullptr;
}

}  // namespace xlt
