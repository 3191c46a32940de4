// The symbol table: every distinct spelling is one Symbol, found through a
// hash of 293 buckets, each a binary search tree ordered by signed bytes.

#include <cstring>

#include "lex/lex.h"
#include "stuff/stuff.h"

namespace xlt {

Symbol *symtab[SYMHASHSIZE];

static unsigned symhash(const char *name) {
    uint32_t h = 0;
    for (; *name; name++)
        h = h * 3 + static_cast<uint32_t>(static_cast<signed char>(*name));
    return h % SYMHASHSIZE;
}

// Signed-byte comparison: the order of the bucket trees.
static int symcmp(const char *a, const char *b) {
    while (*a && *a == *b)
        a++, b++;
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

// Finds the link where `name` is or would be hung.
static Symbol **symlink(const char *name) {
    Symbol **sp = &symtab[symhash(name)];
    while (*sp) {
        int c = symcmp(name, (*sp)->name);
        if (c == 0)
            break;
        sp = c > 0 ? &(*sp)->left : &(*sp)->right;
    }
    return sp;
}

Symbol *findsymbol_opt(const char *name) {
    return *symlink(name);
}

Symbol *findsymbol(const char *name) {
    Symbol **sp = symlink(name);
    if (!*sp) {
        size_t len = strlen(name);
        Symbol *sym = static_cast<Symbol *>(xcalloc(1, sizeof(Symbol) + len + 1));
        sym->name = reinterpret_cast<char *>(sym + 1);
        memcpy(sym->name, name, len + 1);
        *sp = sym;
    }
    return *sp;
}

}  // namespace xlt
