// The option table's readers: built-in defaults, configuration files,
// directive comments in the source, and restoring earlier values.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "decl/decl.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Reads option settings into the variables that rctable points to. initrc gives rows their
// defaults, readrc feeds file lines to readrcline, and parse_option_comment hands a directive to
// the form function for the row's kind. Directives that set a single-valued option first save the
// old value in rcprevvalues, so undooption can step back; settings from files do not. Symbol flags
// and synonyms from files wait in lists until apply_tweaksymbols and apply_synonyms carry them
// out.
Strlist *rcprevvalues[numparams];
Strlist *tempoptionlist;
Strlist *tweaksymbols;
Strlist *synonyms;
Strlist *addmacros;
Strlist *varmacros, *constmacros, *fieldmacros, *funcmacros;

// Typed access to a row's variable.
static short &optshort(int i) { return *static_cast<short *>(rctable[i].ptr); }
// The casts are unchecked, so the row's kind must match its variable: S and B are short, I, L and
// D int32_t, R double, C and U a character array, A and pair lists a Strlist pointer.
static int32_t &optint(int i) { return *static_cast<int32_t *>(rctable[i].ptr); }
static double &optreal(int i) { return *static_cast<double *>(rctable[i].ptr); }
static char *optstr(int i) { return static_cast<char *>(rctable[i].ptr); }
// Returns a reference to the option variable itself, so callers can change the list head and
// compare its address with that of nameoflist.
static Strlist *&optlist(int i) { return *static_cast<Strlist **>(rctable[i].ptr); }

// X rows of mode 1 hold a list of pairs; the other X rows have no variable.
static bool ispairlist(int i) { return rctable[i].kind == 'X' && rctable[i].def == 1; }

// Puts each row back to its built-in state and forgets saved values and queued entries, so nothing
// set earlier can be undone afterwards.
void initrc() {
    for (int i = 0; i < numparams; i++) {
        const RcRow &r = rctable[i];
        switch (r.kind) {
        case 'S': case 'B':
            optshort(i) = static_cast<short>(r.def);
            break;
        case 'I': case 'L': case 'D':
            optint(i) = r.def;
            break;
        case 'R':
            // The table holds integers, so a real default is stored in hundredths: 150 means 1.5.
            optreal(i) = r.def / 100.0;
            break;
        case 'C': case 'U':
            // A string starts empty rather than from def, because def serves as its length limit
            // in valueform.
            optstr(i)[0] = 0;
            break;
        case 'A':
            strlist_empty(&optlist(i));
            break;
        case 'X':
            if (ispairlist(i))
                strlist_empty(&optlist(i));
            break;
        case 'G': case 'F': case 'M':
            break;
        }
        strlist_empty(&rcprevvalues[i]);
    }
    strlist_empty(&tweaksymbols);
    strlist_empty(&synonyms);
    strlist_empty(&addmacros);
    strlist_empty(&varmacros);
    strlist_empty(&constmacros);
    strlist_empty(&fieldmacros);
    strlist_empty(&funcmacros);
}

// The comparison is case-sensitive, so both readers convert the name to upper case before calling.
// Returns -1 for an unknown name.
int findoption(const char *name) {
    for (int i = 0; i < numparams; i++)
        if (!strcmp(rctable[i].name, name))
            return i;
    return -1;
}

// Folds three notations into one number by offset: "+5" gives 5 and "-5" gives -5, "7" gives 1007,
// and "*3" gives 2003. Null or empty text gives def.
int32_t parsedelta(const char *cp, int32_t def) {
    if (!cp || !*cp)
        return def;
    if ((cp[0] == '+' || cp[0] == '-') && my_isdigit(cp[1]))
        return static_cast<int32_t>(strtol(cp, nullptr, 10));
    if (cp[0] == '*' && my_isdigit(cp[1]))
        return static_cast<int32_t>(strtol(cp + 1, nullptr, 10) + 2000);
    return static_cast<int32_t>(strtol(cp, nullptr, 10) + 1000);
}

// A leading digit means the value is given as a number. Otherwise the letters add up until a
// blank, a closing brace or the end: "LR" gives 1 + 2 = 3, and empty text gives 0. Returns -1 for
// text it does not understand.
short parse_breakstr(const char *cp) {
    if (my_isdigit(*cp))
        return static_cast<short>(atoi(cp));
    int val = 0;
    char side = 0;   // the last L or R seen
    for (; *cp && !my_isspace(*cp) && *cp != '}'; cp++) {
        switch (my_toupper(*cp)) {
        case 'L': val += 1; side = 'L'; break;
        case 'R': val += 2; side = 'R'; break;
        case 'H': val += 0x21; break;
        case 'A': val += 0x10; break;
        case '=': case 'N': break;
        case '<':
            if (!side)
                return -1;
            // The arrows weigh differently by side: "L<" gives 1 + 8 = 9 and "R<" gives 2 + 4 = 6,
            // while "L>" gives 5 and "R>" gives 10. An arrow before any L or R has no side to
            // refer to and is refused.
            val += side == 'L' ? 8 : 4;
            break;
        case '>':
            if (!side)
                return -1;
            val += side == 'L' ? 4 : 8;
            break;
        default:
            return -1;
        }
    }
    return static_cast<short>(val);
}

// Pushes the current value of row i so that undooption can restore it.
static void pushprevvalue(int i) {
    // The entries work as a stack whose head is the latest value, which undooption reads. Integers
    // travel in the value field; reals and strings travel as the entry's text.
    Strlist *sl;
    switch (rctable[i].kind) {
    case 'S': case 'B':
        sl = strlist_insert(&rcprevvalues[i], "");
        sl->value = optshort(i);
        break;
    case 'I': case 'L': case 'D':
        sl = strlist_insert(&rcprevvalues[i], "");
        sl->value = optint(i);
        break;
    case 'R':
        strlist_insert(&rcprevvalues[i], format_g("%g", optreal(i)));
        break;
    case 'C': case 'U':
        strlist_insert(&rcprevvalues[i], optstr(i));
        break;
    // Lists are not stacked, since undooption takes out the single word instead.
    default:
        break;
    }
}

// For lists, name is the entry to remove and the result is 1 even if it was absent. For other
// kinds name is ignored and one saved value is popped: after 1, then =3, then =5, the first call
// restores 3 and the second 1. Returns 0 when nothing was saved.
int undooption(int i, const char *name) {
    const RcRow &r = rctable[i];
    if (r.kind == 'A' || ispairlist(i)) {
        strlist_remove(&optlist(i), name);
        // Once set-up is complete the symbols already carry the renaming, so removing the list
        // entry alone would leave it in force.
        if (&optlist(i) == &nameoflist && setup_complete)
            drop_nameof(name);
        return 1;
    }
    Strlist *top = rcprevvalues[i];
    if (!top)
        return 0;
    switch (r.kind) {
    case 'S': case 'B':
        optshort(i) = static_cast<short>(top->value);
        break;
    case 'I': case 'L': case 'D':
        optint(i) = static_cast<int32_t>(top->value);
        break;
    case 'R':
        optreal(i) = atof(top->s);
        break;
    case 'C': case 'U':
        copystr(optstr(i), OPTSTRSIZE, top->s);
        break;
    default:
        return 0;
    }
    strlist_eat(&rcprevvalues[i]);
    return 1;
}

// Kind U is stored in upper case, whichever reader the word came from.
static void setoptstring(int i, const char *word) {
    copystr(optstr(i), OPTSTRSIZE, word);
    if (rctable[i].kind == 'U')
        upc(optstr(i));
}

// ---------------------------------------------------------------------------
// Configuration files
// ---------------------------------------------------------------------------

static bool isworddelim(char c, bool withequals) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || (withequals && c == '=');
}

// Reads the next word of `line` from `pos`: delimited by blanks, tabs and
// newlines, and by "=" when `withequals`.  Returns false at the end.
static bool nextword(const std::string &line, size_t &pos, std::string &word, bool withequals) {
    // A run of delimiters counts as one, so "NAME = 5", "NAME=5" and "NAME 5" read alike when "="
    // is a delimiter.
    while (pos < line.size() && isworddelim(line[pos], withequals))
        pos++;
    if (pos >= line.size())
        return false;
    size_t start = pos;
    while (pos < line.size() && !isworddelim(line[pos], withequals))
        pos++;
    word = line.substr(start, pos - start);
    return true;
}

// The first word names the row and the row's kind decides how the rest is read. Blank lines and
// lines starting with # are ignored, and an unknown name gives a warning and skips only that line.
static void readrcline(const std::string &line, const char *rcname) {
    size_t pos = 0;
    std::string word;
    if (!nextword(line, pos, word, true) || word[0] == '#')
        return;
    upc(word.data());
    int i = findoption(word.c_str());
    if (i < 0) {
        fprintf(stderr, "warning: can't understand %s in %s\n", word.c_str(), rcname);
        return;
    }
    const RcRow &r = rctable[i];
    // A macro's text has blanks and equals signs of its own, so the rest of the line is taken
    // whole, up to a #, and queued instead of being split into words.
    if (r.kind == 'M') {
        size_t start = pos;
        while (start < line.size() && isworddelim(line[start], true))
            start++;
        std::string text = line.substr(start);
        size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        while (!text.empty() && my_isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        strlist_append(&addmacros, text.c_str())->value = r.def;
        return;
    }
    std::string val;
    // A # starts a comment only at the beginning of a word, so "a#b" is an ordinary value.
    bool hasval = nextword(line, pos, val, true) && val[0] != '#';
    const char *v = hasval ? val.c_str() : "";
    bool numeric = hasval && (my_isdigit(v[0]) || v[0] == '-' || v[0] == '+');
    switch (r.kind) {
    case 'S':
        optshort(i) = static_cast<short>(numeric ? strtol(v, nullptr, 10) : r.def);
        break;
    case 'I': case 'L':
        optint(i) = static_cast<int32_t>(numeric ? strtol(v, nullptr, 10) : r.def);
        break;
    case 'D':
        optint(i) = parsedelta(v, r.def);
        break;
    case 'R':
        if (hasval && (my_isdigit(v[0]) || v[0] == '-' || v[0] == '.'))
            optreal(i) = atof(v);
        else
            optreal(i) = r.def / 100.0;
        break;
    case 'B':
        if (!hasval) {
            optshort(i) = static_cast<short>(r.def);
        } else {
            short b = parse_breakstr(v);
            // Text that cannot be parsed leaves the earlier setting in place.
            if (b >= 0)
                optshort(i) = b;
        }
        break;
    case 'C': case 'U':
        setoptstring(i, v);
        break;
    case 'A': case 'G': case 'F':
        // Takes words up to the end of the line or a #. Only the first was split at "="; later
        // ones may contain it.
        for (bool more = hasval; more; more = nextword(line, pos, val, false) && val[0] != '#') {
            if (r.kind == 'A')
                strlist_insert(&optlist(i), val.c_str());
            else
                strlist_append(&tweaksymbols, (r.kind == 'F' ? "*" + val : val).c_str())->value =
                    r.def;
        }
        break;
    case 'X': {
        if (!hasval)
            break;
        std::string second;
        bool hassecond = nextword(line, pos, second, true) && second[0] != '#';
        if (r.def == 1) {
            strlist_append_pair(&optlist(i), v, hassecond ? second.c_str() : "");
        } else if (r.def == 2) {
            // Reads another configuration file on the spot, so its settings come before the
            // following lines of this one. The value serves as a format with infname as its
            // argument, and a file that cannot be opened is reported.
            readrc(format_s(v, infname), 1);
        } else {
            if (hassecond)
                strlist_append_pair(&synonyms, v, second.c_str());
            else
                strlist_append(&synonyms, v);
        }
        break;
    }
    case 'M':
        break;
    }
}

// Returns 1 if the file was read and 0 if not. need only decides whether a failure is reported, so
// optional files can be tried quietly.
int readrc(const char *rcname, int need) {
    FILE *f = fopen(rcname, "r");
    if (!f) {
        if (need)
            perror(rcname);
        return 0;
    }
    // Lines are read whole, however long, so a long line is never split into
    // pieces that would be read as lines of their own.
    std::string name = rcname;   // rcname may be a rotating format buffer
    std::string line;
    for (int c; (c = getc(f)) != EOF;) {
        if (c == '\n') {
            readrcline(line, name.c_str());
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // The last line may lack its newline and would otherwise be lost.
    if (!line.empty())
        readrcline(line, name.c_str());
    // A file that opens but cannot be read (a directory) was not read.
    bool unreadable = ferror(f) != 0;
    // Reported before fclose, which may itself change errno.
    if (unreadable && need)
        perror(name.c_str());
    fclose(f);
    return unreadable ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Symbol flags and synonyms gathered from the configuration
// ---------------------------------------------------------------------------

static void setsymbolflag(const char *name, uint32_t bit, bool set) {
    Symbol *sym = findsymbol(name);
    // The break flags exclude one another, so the whole group is cleared before the new one is
    // set. Clearing one of them clears the group too.
    if (bit & BREAKFLAGS)
        sym->flags &= ~BREAKFLAGS;
    if (set)
        sym->flags |= bit;
    else
        sym->flags &= ~bit;
}

// Must run once pascalcasesens is settled, since it decides whether marked names are folded to
// upper case. Unmarked names are looked up exactly as written. The list is emptied, so a second
// call does nothing.
void apply_tweaksymbols() {
    for (Strlist *sl = tweaksymbols; sl; sl = sl->next) {
        if (sl->s[0] == '*') {
            std::string name = sl->s + 1;
            if (pascalcasesens <= 0)
                upc(name.data());
            setsymbolflag(name.c_str(), static_cast<uint32_t>(sl->value), true);
        } else {
            setsymbolflag(sl->s, static_cast<uint32_t>(sl->value), true);
        }
    }
    strlist_empty(&tweaksymbols);
}

// Makes `word` a synonym of `repl` (null: the word is dropped by the scanner).
static void makesynonym(const char *word, const char *repl) {
    // Both words are folded unless case matters, so that they reach the same symbols as the
    // program text. The flag and the "===" entry belong together: the entry's value holds the
    // replacement's Symbol pointer, or 0 to drop the word.
    std::string w = word, r = repl ? repl : "";
    if (pascalcasesens <= 0) {
        upc(w.data());
        upc(r.data());
    }
    Symbol *sym = findsymbol(w.c_str());
    sym->flags |= SSYNONYM;
    strlist_remove(&sym->symbolnames, "===");   // a new definition replaces the old
    strlist_append(&sym->symbolnames, "===")->value =
        repl ? reinterpret_cast<intptr_t>(findsymbol(r.c_str())) : 0;
}

void apply_synonyms() {
    for (Strlist *sl = synonyms; sl; sl = sl->next) {
        // For a queued pair the value field holds a pointer to the replacement text, hence the
        // cast.
        makesynonym(sl->s, reinterpret_cast<char *>(sl->value));
    }
    strlist_empty(&synonyms);
}

// Removes the synonym entries of a word.
static void dropsynonym(const char *word) {
    // Folds case just as makesynonym does; otherwise the lookup would find a different symbol.
    std::string w = word;
    if (pascalcasesens <= 0)
        upc(w.data());
    Symbol *sym = findsymbol(w.c_str());
    sym->flags &= ~SSYNONYM;
    strlist_remove(&sym->symbolnames, "===");
}

// ---------------------------------------------------------------------------
// Directive comments
// ---------------------------------------------------------------------------

// A cursor over the text of a directive comment.
struct Directive {
    std::string text;
    size_t pos = 0;
    // Gives 0 at the end of the text, so the callers' character tests fail there and their loops
    // stop without a bounds check.
    char peek() const { return pos < text.size() ? text[pos] : 0; }
    void skipblanks() {
        while (pos < text.size() && my_isspace(static_cast<unsigned char>(text[pos])))
            pos++;
    }
    // Moves the cursor past the blanks it tests, so a caller that still needs them must save pos
    // first.
    bool atend() {   // only white space is left
        skipblanks();
        return pos >= text.size();
    }
    std::string word() {   // up to white space
        size_t start = pos;
        while (pos < text.size() && !my_isspace(static_cast<unsigned char>(text[pos])))
            pos++;
        return text.substr(start, pos - start);
    }
};

static bool isdefword(const std::string &w) { return !strcicmp(w.c_str(), "DEF"); }

// The characters a pair-list key may hold; 'c' counts as one character.
static std::string pairkey(Directive &d) {
    size_t start = d.pos;
    for (;;) {
        char c = d.peek();
        if (my_isalnum(c) || c == '_' || c == '$' || c == '%' || c == '.' || c == '-') {
            // A quoted character lets a key hold one that would otherwise end it, such as '='. The
            // closing quote must stand exactly two places on; a stray quote ends the key.
            d.pos++;
        } else if (c == '\'' && d.pos + 2 < d.text.size() && d.text[d.pos + 2] == '\'') {
            d.pos += 3;
        } else {
            break;
        }
    }
    return d.text.substr(start, d.pos - start);
}

static std::string identword(Directive &d) {
    size_t start = d.pos;
    while (my_isalnum(d.peek()) || d.peek() == '_' || d.peek() == '$' || d.peek() == '%')
        d.pos++;
    return d.text.substr(start, d.pos - start);
}

// Records a temporary setting of row i (with its word for lists) so that it
// is undone when the current source file ends.
static void recordtemp(bool temp, int i, const std::string &word) {
    // The entry's value is the row number and its text the list word, the two arguments undooption
    // needs.
    if (temp)
        strlist_insert(&tempoptionlist, word.c_str())->value = i;
}

// Numeric kinds S, I, L: NAME=n, NAME=DEF, and NAME+/NAME- for mode R.
static bool numericform(Directive &d, int i, bool temp) {
    const RcRow &r = rctable[i];
    char op = d.peek();
    long val;
    long cur = r.kind == 'S' ? optshort(i) : optint(i);
    if (op == '=') {
        d.pos++;
        size_t start = d.pos;
        if (d.peek() == '+' || d.peek() == '-')
            d.pos++;
        if (my_isdigit(d.peek())) {
            while (my_isdigit(d.peek()))
                d.pos++;
            val = strtol(d.text.c_str() + start, nullptr, 10);
        } else {
            // Goes back over a sign, so "=+DEF" is read as the word "+DEF" and refused.
            d.pos = start;
            if (!isdefword(d.word()))
                return false;
            val = r.def;
        }
    } else if ((op == '+' || op == '-') && r.chgmode == 'R') {
        // Each sign moves the value by one: "NAME++" adds 2 and "NAME+-" changes nothing.
        val = cur;
        while (d.peek() == '+' || d.peek() == '-')
            val += d.text[d.pos++] == '+' ? 1 : -1;
    } else {
        return false;
    }
    // Trailing text refuses the directive before anything is saved or changed.
    if (!d.atend())
        return false;
    // The old value must be pushed before the assignment, and a temporary setting needs that entry
    // when it is undone.
    pushprevvalue(i);
    recordtemp(temp, i, "");
    if (r.kind == 'S')
        optshort(i) = static_cast<short>(val);
    else
        optint(i) = static_cast<int32_t>(val);
    return true;
}

// Kinds D, R, B, C, U: NAME=value with blanks allowed after "=".
static bool valueform(Directive &d, int i, bool temp) {
    const RcRow &r = rctable[i];
    if (d.peek() != '=')
        return false;
    d.pos++;
    d.skipblanks();
    std::string w = d.word();
    if (!d.atend())
        return false;
    switch (r.kind) {
    case 'D': {
        int32_t delta = isdefword(w) ? r.def : parsedelta(w.c_str(), r.def);
        // A delta of zero is refused, whether written as "+0" or taken from the default.
        if (delta == 0)
            return false;
        pushprevvalue(i);
        optint(i) = delta;
        break;
    }
    case 'R': {
        double x;
        if (isdefword(w)) {
            x = r.def / 100.0;
        } else {
            // atof reports no errors, so characters that cannot belong to a number are refused
            // first.
            if (w.empty() || w.find_first_not_of("0123456789+-.eE") != std::string::npos)
                return false;
            x = atof(w.c_str());
        }
        pushprevvalue(i);
        optreal(i) = x;
        break;
    }
    case 'B': {
        short b = isdefword(w) ? static_cast<short>(r.def) : parse_breakstr(w.c_str());
        // The empty word needs its own test because parse_breakstr returns 0 for it, which is a
        // valid value.
        if (w.empty() || b < 0)
            return false;
        pushprevvalue(i);
        optshort(i) = b;
        break;
    }
    case 'C': case 'U':
        // The default column is the string's size here, and one place goes to the terminator: a
        // def of 40 accepts at most 39 characters.
        if (w.size() >= static_cast<size_t>(r.def))
            return false;
        pushprevvalue(i);
        setoptstring(i, w.c_str());
        break;
    default:
        return false;
    }
    recordtemp(temp, i, "");
    return true;
}

// Kind A: NAME=word, NAME+word, NAME-word.
static bool listform(Directive &d, int i, bool temp) {
    char op = d.peek();
    if (op != '=' && op != '+' && op != '-')
        return false;
    d.pos++;
    std::string w = d.word();
    if (w.empty() || !d.atend())
        return false;
    // "=" does not replace the whole list. It removes the word and inserts it again, so other
    // entries stay; "+" inserts without removing an earlier one.
    if (op != '+')
        strlist_remove(&optlist(i), w.c_str());
    if (op != '-') {
        strlist_insert(&optlist(i), w.c_str());
        recordtemp(temp, i, w);
    }
    return true;
}

// Kind X of mode 1: NAME word value, NAME=word value, NAME+word value, NAME-word.
static bool pairform(Directive &d, int i, bool temp) {
    char op = d.peek();
    if (op == '=' || op == '+' || op == '-')
        d.pos++;
    else if (my_isspace(static_cast<unsigned char>(op)))
        op = ' ';
    else
        return false;
    d.skipblanks();
    std::string key = pairkey(d);
    if (key.empty())
        return false;
    if (op == '-') {
        if (!d.atend())
            return false;
        // undooption is used instead of a plain removal so that a renaming is also withdrawn from
        // its symbol.
        undooption(i, key.c_str());
        return true;
    }
    d.skipblanks();
    std::string val = d.word();
    if (!d.atend())
        return false;
    // "+" keeps an earlier entry for the same key; the other forms replace it.
    if (op != '+')
        undooption(i, key.c_str());
    strlist_append_pair(&optlist(i), key.c_str(), val.c_str());
    // The renamings were handed to the Symbols when the set-up finished;
    // one given in the program text takes effect from here on.
    if (&optlist(i) == &nameoflist && setup_complete)
        handle_nameof();
    recordtemp(temp, i, key);
    return true;
}

// SYNONYM word=replacement, SYNONYM word replacement, SYNONYM-word.
static bool synonymform(Directive &d) {
    // Acts on the symbol at once, unlike synonyms from files, which are queued. "SYNONYM foo =
    // bar" and "SYNONYM foo bar" mean the same, and "SYNONYM foo" alone makes the scanner drop
    // foo.
    if (d.peek() == '-') {
        d.pos++;
        std::string w = identword(d);
        if (w.empty() || !d.atend())
            return false;
        dropsynonym(w.c_str());
        return true;
    }
    d.skipblanks();
    std::string w = identword(d);
    if (w.empty())
        return false;
    d.skipblanks();
    if (d.peek() == '=')
        d.pos++;
    d.skipblanks();
    std::string repl = identword(d);
    if (!d.atend())
        return false;
    makesynonym(w.c_str(), repl.empty() ? nullptr : repl.c_str());
    return true;
}

// Kinds G and F: NAME=word, NAME+word, NAME-word set or clear a symbol flag.
static bool flagform(Directive &d, int i) {
    char op = d.peek();
    if (op != '=' && op != '+' && op != '-')
        return false;
    d.pos++;
    std::string w = identword(d);
    if (w.empty() || !d.atend())
        return false;
    // Case can be folded right away here, so no asterisk mark is needed as it is for names from
    // files.
    if (rctable[i].kind == 'F' && pascalcasesens <= 0)
        upc(w.data());
    setsymbolflag(w.c_str(), static_cast<uint32_t>(rctable[i].def), op != '-');
    return true;
}

// Kind M: NAME text.  The macro is defined at once when the set-up is
// complete, else queued until the driver defines the gathered macros.
static bool macroform(Directive &d, int i) {
    if (!my_isspace(static_cast<unsigned char>(d.peek())))
        return false;
    d.skipblanks();
    // Skips to the first letter, where the macro text is taken to begin; text with no letter is
    // refused.
    while (d.pos < d.text.size() && !my_isalpha(d.peek()))
        d.pos++;
    if (d.pos >= d.text.size())
        return false;
    if (setup_complete)
        defmacro(d.text.c_str() + d.pos, rctable[i].def, nullptr, inf_lnum);
    else
        strlist_append(&addmacros, d.text.c_str() + d.pos)->value = rctable[i].def;
    return true;
}

// Returns 1 if the comment was a directive that was carried out, else 0. A name must follow at
// once, or after a single asterisk for a temporary setting, so a comment that opens with a blank
// is not a directive.
int parse_option_comment(const char *text) {
    Directive d;
    d.text = text;
    size_t hashes = d.text.find("##");
    if (hashes != std::string::npos) {
        // Everything from "##" on is a remark, and the blanks before it go too.
        d.text.erase(hashes);
        while (!d.text.empty() && my_isspace(static_cast<unsigned char>(d.text.back())))
            d.text.pop_back();
    }
    bool temp = d.peek() == '*';
    if (temp)
        d.pos++;
    if (!my_isalpha(d.peek()))
        return 0;
    size_t start = d.pos;
    while (my_isalnum(d.peek()) || d.peek() == '_')
        d.pos++;
    std::string name = d.text.substr(start, d.pos - start);
    upc(name.data());
    int i = findoption(name.c_str());
    // A blank chgmode marks an option that cannot be changed from the source.
    if (i < 0 || rctable[i].chgmode == ' ')
        return 0;
    const RcRow &r = rctable[i];
    bool ok;
    size_t after = d.pos;
    // A bare name of a single-valued option goes back to the previous value, and is accepted even
    // when none was saved.
    if (d.atend() && strchr("SILDRBCU", r.kind)) {
        undooption(i, "");
        ok = true;
    } else {
        // atend has skipped the blanks after the name, but pairform and macroform need to see
        // them.
        d.pos = after;
        switch (r.kind) {
        case 'S': case 'I': case 'L':
            ok = numericform(d, i, temp);
            break;
        case 'D': case 'R': case 'B': case 'C': case 'U':
            ok = valueform(d, i, temp);
            break;
        case 'A':
            ok = listform(d, i, temp);
            break;
        case 'X':
            // Of the X rows only pair lists and synonyms work in a comment; mode 2, which reads
            // another file, is refused.
            ok = r.def == 1 ? pairform(d, i, temp) : r.def == 3 ? synonymform(d) : false;
            break;
        case 'G': case 'F':
            ok = flagform(d, i);
            break;
        case 'M':
            ok = macroform(d, i);
            break;
        default:
            ok = false;
        }
    }
    // The setting has already been made at this point; the warning only tells that it came after
    // the scanner started.
    if (ok && r.chgmode == 'T' && lex_initialized)
        warning(format_s("%s works only at top of program [235]", r.name));
    return ok ? 1 : 0;
}

}  // namespace xlt
