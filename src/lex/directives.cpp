// Directive comments: option settings, the marker comments whose texts are
// options (skip, no-skip, fixed, permanent, interface-only, signed,
// unsigned), Turbo Pascal compiler directives, and macro definitions.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "expr/expr.h"
#include "lex/lex.h"
#include "lex/standins.h"
#include "out/out.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

int fixedflag;
int permflag;
Strlist *funcmacroargs;

static bool startswith(const char *p, const char *end, const char *word) {
    size_t n = strlen(word);
    return n && static_cast<size_t>(end - p) >= n && !strncmp(p, word, n);
}

static bool textequals(const std::string &text, const char *opt) {
    return *opt && text == opt;
}

// ---------------------------------------------------------------------------
// Turbo directives
// ---------------------------------------------------------------------------

// Sets a checking flag from a Turbo switch and reports a change.
static void turboswitch(int &flag, bool on, const char *what, const char *num) {
    if (flag != static_cast<int>(on))
        note(format_sss("%s checking is %s [%s]", what, on ? "ON" : "OFF", num));
    flag = on;
}

// switchlist = letter ("+" | "-") { "," letter ("+" | "-") }.  Returns -1
// if the text is not a switch list, else 1 if every letter was known.
static int switchlist(const std::string &text) {
    std::vector<std::pair<char, bool>> items;
    size_t i = 1;
    for (;;) {
        while (i < text.size() && my_isspace(static_cast<unsigned char>(text[i])))
            i++;
        if (i + 1 >= text.size() || !my_isalpha(text[i]) || (text[i + 1] != '+' && text[i + 1] != '-'))
            return -1;
        items.push_back({static_cast<char>(my_toupper(text[i])), text[i + 1] == '+'});
        i += 2;
        while (i < text.size() && my_isspace(static_cast<unsigned char>(text[i])))
            i++;
        if (i >= text.size())
            break;
        if (text[i++] != ',')
            return -1;
    }
    int known = 1;
    for (auto [letter, on] : items) {
        turbo_setswitch(letter, on);
        switch (letter) {
        case 'B':
            if (shortcircuit < 0 && which_lang != LANG_MPW)
                partial_eval_flag = !on;
            break;
        case 'I':
            iocheck_flag = on;
            break;
        case 'R':
            turboswitch(range_flag, on, "Range", "216");
            break;
        case 'S':
            turboswitch(stackcheck_flag, on, "Stack", "217");
            break;
        default:
            known = 0;
        }
    }
    return known;
}

// The word after a one-letter directive: "$I name" with the blank required.
static bool letterarg(const std::string &text, char letter, std::string &arg) {
    if (text.size() < 2 || my_toupper(text[1]) != letter)
        return false;
    if (text.size() == 2) {
        arg.clear();
        return true;
    }
    if (text[2] != ' ' && text[2] != '\t')
        return false;
    arg = text.substr(3);
    while (!arg.empty() && my_isspace(static_cast<unsigned char>(arg.back())))
        arg.pop_back();
    size_t b = arg.find_first_not_of(" \t");
    arg.erase(0, b == std::string::npos ? arg.size() : b);
    return true;
}

int turbo_directive(const char *end, const char *after) {
    std::string text(static_cast<const char *>(inbufptr), end);
    std::string upper = strupper(text.c_str());
    std::string rest = upper;
    while (!rest.empty() && my_isspace(static_cast<unsigned char>(rest.back())))
        rest.pop_back();
    if (rest == "$DOUBLE" || rest == "$NODOUBLE") {
        doublereals = rest == "$DOUBLE";
        inbufptr = const_cast<char *>(after);
        return 1;
    }
    int sw = switchlist(text);
    if (sw == 1) {
        inbufptr = const_cast<char *>(after);
        return 1;
    }
    if (sw == 0)
        return 0;
    std::string arg;
    if (letterarg(text, 'I', arg) && !arg.empty() && !skipping_module) {
        char *save = inbufptr;
        inbufptr = const_cast<char *>(after);
        if (handle_include(arg.c_str()))
            return 2;
        inbufptr = save;
        return 0;
    }
    if (letterarg(text, 'S', arg)) {
        outsection(minorspace);
        output(arg.empty() ? "#undef __SEG__\n" : ("#define __SEG__ " + arg + "\n").c_str());
        outsection(minorspace);
        inbufptr = const_cast<char *>(after);
        return 1;
    }
    if (rest == "$SC+" || rest == "$SC-") {
        if (shortcircuit < 0)
            partial_eval_flag = rest.back() == '+';
        inbufptr = const_cast<char *>(after);
        return 1;
    }
    int cond = turbo_conditional(upper, after);
    if (cond >= 0)
        return cond;
    // Conditions of later compilers ($IF expression, $ELSEIF) are not
    // evaluated: both sides are translated.
    if (!upper.compare(0, 4, "$IF ") || !upper.compare(0, 7, "$ELSEIF") ||
        !upper.compare(0, 6, "$IFEND"))
        note("Turbo Pascal conditional compilation directive was ignored [218]");
    return 0;
}

// ---------------------------------------------------------------------------
// parsecomment
// ---------------------------------------------------------------------------

// A NOSKIP comment.  Returns -1 when recognition is to go on.
static int noskip() {
    inbufptr += strlen(noskipcomment);
    if (skipflag >= 0) {
        skipflag = 1;
        return 1;
    }
    if (skipflag == -1) {
        skipflag = 1;
        curtok = TOK_ENDIF;
        return 2;
    }
    skipflag++;
    return -1;
}

// A SKIP comment: the outermost one drops every token up to the matching
// NOSKIP comment, which delivers TOK_ENDIF.
static int skip(const char *after) {
    inbufptr = const_cast<char *>(after);
    if (--skipflag != -1)
        return 1;
    skipping_module++;
    do
        gettok();
    while (curtok != TOK_ENDIF && curtok != TOK_EOF);
    skipping_module--;
    if (curtok == TOK_EOF) {
        skipflag = 0;
        return 2;
    }
    return 1;
}

// {SIGNED} and {UNSIGNED} before a type name: the name that follows
// stands for the signed or unsigned twin of char (and, unsigned, of
// integer and of C's int).
static void retype(bool makeunsigned) {
    Meaning *mp = curtok == TOK_IDENT ? curtokmeaning : nullptr;
    Type *t = mp && mp->kind == MK_TYPE ? mp->type : nullptr;
    Meaning *twin = nullptr;
    if (t && t == tp_char)
        twin = makeunsigned ? mp_uchar : mp_schar;
    else if (t && makeunsigned && t == tp_integer)
        twin = mp_unsigned;
    else if (t && makeunsigned && t == tp_int)
        twin = mp_uint;
    if (twin)
        curtokmeaning = twin;
    else
        warning(makeunsigned ? "{UNSIGNED} applied to type other than CHAR or INTEGER [313]"
                             : "{SIGNED} applied to type other than CHAR [314]");
}

// The marker comments whose texts are options; -1 if the text is none.
static int specialcomment(const std::string &text, const char *after) {
    auto consumed = [&]() {
        inbufptr = const_cast<char *>(after);
        return 1;
    };
    if (text == "DUMP-SYMBOLS") {
        wrapup();
        return consumed();
    }
    if (textequals(text, fixedcomment)) {
        fixedflag++;
        return consumed();
    }
    if (textequals(text, permanentcomment)) {
        permflag = 1;
        return consumed();
    }
    if (textequals(text, interfacecomment)) {
        consumed();
        curtok = TOK_INTFONLY;
        return 2;
    }
    if (textequals(text, skipcomment))
        return skip(after);
    if (textequals(text, signedcomment) || textequals(text, unsignedcomment)) {
        bool makeunsigned = textequals(text, unsignedcomment);
        consumed();
        gettok();
        retype(makeunsigned);
        return 2;
    }
    return -1;
}

int parsecomment(int leading, int kind) {
    if (if_flag)
        return 0;
    if (!leading && startswith(inbufptr, lineend(), noskipcomment)) {
        int r = noskip();
        if (r >= 0)
            return r;
    }
    const char *closer = findcloser(inbufptr, kind);
    if (!closer)
        return 0;
    const char *after = closer + (*closer == '}' ? 1 : 2);
    std::string text(static_cast<const char *>(inbufptr), closer);
    size_t hashes = text.find("##");
    if (hashes != std::string::npos) {
        text.erase(hashes);
        while (!text.empty() && my_isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
    }
    if (!leading) {
        int r = specialcomment(text, after);
        if (r >= 0)
            return r;
        if (text[0] == '$') {
            r = turbo_directive(inbufptr + text.size(), after);
            if (r)
                return r;
        }
    }
    // A macro defined here reads its text as pushed input, and popping
    // that input puts the rest of this line back into a fresh buffer: keep
    // the end of the comment as a distance from the scanner's position.
    size_t afteroffset = after - inbufptr;
    if (parse_option_comment(text.c_str())) {
        inbufptr += afteroffset;
        return 1;
    }
    return 0;
}

// Reads the option comments at the very top of the source, so that the
// presets see them; stops at the first other comment or token, leaving it
// unread.
void leadingcomments() {
    for (;;) {
        char *p = inbufptr;
        while (p < lineend() && my_isspace(static_cast<unsigned char>(*p)))
            p++;
        if (p >= lineend()) {
            if (inputended || !getline())
                return;
            inbufindent = lineindent(inbuf.data(), lineend(), nullptr);
            continue;
        }
        int kind;
        if (*p == '{' && modula2 <= 0)
            kind = CMTOPEN_BRACE;
        else if (p[0] == '(' && p[1] == '*')
            kind = CMTOPEN_PARENSTAR;
        else
            return;
        inbufptr = p + (kind == CMTOPEN_BRACE ? 1 : 2);
        if (parsecomment(1, kind) != 1) {
            inbufptr = p;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Macros
// ---------------------------------------------------------------------------

// The option that defines macros of a kind, for messages.
static const char *macrooption(int kind) {
    switch (kind) {
    case MAC_VAR: return "VarMacro";
    case MAC_CONST: return "ConstMacro";
    case MAC_FIELD: return "FieldMacro";
    default: return "FuncMacro";
    }
}

// Reads the C expression of a macro and checks that the text ends there.
// A body the C parser could not read is reported with the option and the
// name it was to define, and gives null: the macro is left undefined, so
// that uses of the name are translated as if there were no macro, not as
// whatever part of the text was read.
static Expr *macrobody(int kind, const std::string &name) {
    int errors = pc_errorcount;
    Expr *ex = pc_expr();
    bool junk = curtok != TOK_EOF;
    if (junk)
        warning(format_s("Junk (%s) at end of macro definition [233]", tok_name(curtok)));
    if (!junk && pc_errorcount == errors)
        return ex;
    warning(format_ss("Malformed C expression in %s definition of %s [233]", macrooption(kind),
                      name.c_str()));
    freeexpr(ex);
    return nullptr;
}

static void appendmacro(Strlist **list, const std::string &name, Expr *ex) {
    if (ex)
        strlist_append(list, name.c_str())->value = reinterpret_cast<intptr_t>(ex);
}

static bool hasmeaning(Symbol *sym, MeaningKind kind) {
    for (Meaning *mp = sym->mbase; mp; mp = mp->symnext)
        if (mp->kind == kind)
            return true;
    return false;
}

// The field of that name in a record type of the other name, or null.
static Meaning *recordfield(Symbol *record, Symbol *field) {
    for (Meaning *mp = field->fbase; mp; mp = mp->symnext)
        if (mp->kind == MK_FIELD && mp->auxtype && mp->auxtype->meaning &&
            mp->auxtype->meaning->sym == record)
            return mp;
    return nullptr;
}

// A symbol marked while a macro body is parsed, with the marks it had
// before: taking the marks away must not clear a flag the symbol carried
// on its own (a parameter named like a reserved C word stays reserved).
struct MacroMark {
    Symbol *sym;
    uint32_t had;
};

static MacroMark markmacro(Symbol *sp, uint32_t bits) {
    MacroMark m{sp, sp->flags & bits};
    sp->flags |= bits;
    return m;
}

static void unmarkmacro(const MacroMark &m, uint32_t bits) {
    m.sym->flags = (m.sym->flags & ~bits) | m.had;
}

// A function macro's parameters are never given as C names, and carry
// MACRODEF, by which the C expression parser knows them for parameters.
constexpr uint32_t PARAMMARKS = AVOIDNAME | MACRODEF;

// macro = name "=" expr (kinds 0, 1) | record "." field "=" expr (2) |
//         name "(" [ param { "," param } ] ")" "=" expr (3)
void defmacro(const char *text, int kind, const char *srcname, int srcline) {
    Strlist *line = strlist_new(text);
    if (srcline > 0)
        line->value = srcline;
    int savedlex = C_lex;
    C_lex = 1;
    push_input_strlist(line, srcname);
    if (srcname && !strcmp(srcname, "<macro>") && curtok == TOK_IDENT)
        copystr(infname, FNBUFSIZE, curtokcase.c_str());
    std::string name = curtokbuf;
    Symbol *sym = curtoksym;
    Meaning *known = curtokmeaning;
    if (curtok != TOK_IDENT) {
        wexpected("a macro name");
    } else if (kind == MAC_VAR || kind == MAC_CONST) {
        if (hasmeaning(sym, kind == MAC_VAR ? MK_VAR : MK_CONST))
            warning(format_s(kind == MAC_VAR
                                 ? "VarMacro must be defined before declaration of variable %s [231]"
                                 : "ConstMacro must be defined before declaration of variable %s [232]",
                             name.c_str()));
        gettok();
        if (wneedtok(TOK_EQ))
            appendmacro(kind == MAC_VAR ? &varmacros : &constmacros, name, macrobody(kind, name));
    } else if (kind == MAC_FIELD) {
        gettok();
        if (wneedtok(TOK_DOT) && wexpecttok(TOK_IDENT)) {
            std::string field = curtokbuf;
            Meaning *fmp = recordfield(sym, curtoksym);
            gettok();
            MacroMark mark = markmacro(sym, MACRODEF);
            if (wneedtok(TOK_EQ)) {
                Expr *ex = macrobody(kind, name + "." + field);
                if (fmp && ex) {
                    freeexpr(fmp->defn);
                    fmp->defn = ex;
                } else
                    appendmacro(&fieldmacros, name + "." + field, ex);
            }
            unmarkmacro(mark, MACRODEF);
        }
    } else {
        gettok();
        std::vector<MacroMark> marks;
        if (wneedtok(TOK_LPAREN)) {
            while (curtok == TOK_IDENT) {
                strlist_append(&funcmacroargs, curtokbuf.c_str())->value =
                    reinterpret_cast<intptr_t>(curtoksym);
                marks.push_back(markmacro(curtoksym, PARAMMARKS));
                gettok();
                if (curtok != TOK_COMMA)
                    break;
                gettok();
            }
            if (wneedtok(TOK_RPAREN) && wneedtok(TOK_EQ)) {
                Expr *ex = macrobody(kind, name);
                if (ex && known && (known->kind == MK_FUNCTION || known->kind == MK_SPECIAL)) {
                    freeexpr(known->defn);
                    known->defn = ex;
                } else
                    appendmacro(&funcmacros, name, ex);
            }
        }
        for (auto m = marks.rbegin(); m != marks.rend(); ++m)
            unmarkmacro(*m, PARAMMARKS);
        strlist_empty(&funcmacroargs);
    }
    pop_input();
    C_lex = savedlex;
    free(line);
}

void check_unused_macros() {
    if (!warnmacros)
        return;
    struct {
        Strlist *list;
        const char *fmt;
    } const lists[] = {
        {varmacros, "VarMacro %s was never used [234]"},
        {constmacros, "ConstMacro %s was never used [234]"},
        {fieldmacros, "FieldMacro %s was never used [234]"},
        {funcmacros, "FuncMacro %s was never used [234]"},
    };
    for (const auto &l : lists)
        for (Strlist *sl = l.list; sl; sl = sl->next)
            warning(format_s(l.fmt, sl->s));
}

// ---------------------------------------------------------------------------
// Inline code
// ---------------------------------------------------------------------------

std::string getinlinepart() {
    for (;;) {
        char *p = inbufptr;
        while (p < lineend() && my_isspace(static_cast<unsigned char>(*p)))
            p++;
        inbufptr = p;
        if (p >= lineend()) {
            if (inputended)
                return "";
            getline();
            continue;
        }
        if (*p == '{' && modula2 <= 0) {
            inbufptr = p + 1;
            comment(CMTOPEN_BRACE);
        } else if (p[0] == '(' && p[1] == '*') {
            inbufptr = p + 2;
            comment(CMTOPEN_PARENSTAR);
        } else {
            break;
        }
    }
    char *p = inbufptr;
    while (p < lineend() && (my_isalnum(*p) || (*p && strchr(" $+-<>_", *p))))
        p++;
    std::string s(inbufptr, p);
    inbufptr = p;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace xlt
