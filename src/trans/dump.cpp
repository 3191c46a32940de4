// Debugging dumps of the translator's records: types, Meanings, the symbol
// table, expression and statement trees, and the names of their kinds.

#include <cstring>

#include "parse/parse.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// The name tables follow the kind lists, so they cannot drift apart.
static const char *const meaningkindnames[NUMMEANINGKINDS] = {
#define MEANINGKIND(code, what) #code,
#include "decl/meaningkinds.def"
#undef MEANINGKIND
};

// Each row is the spelling of its code, and typekindname indexes by kind, so the rows must stand
// in the order of the kind values.
static const char *const typekindnames[NUMTYPEKINDS] = {
#define TYPEKIND(code, what) #code,
#include "decl/typekinds.def"
#undef TYPEKIND
};

static const char *const exprkindnames[NUMEXPRKINDS] = {
#define EXPRKIND(code, what) #code,
#include "expr/exprkinds.def"
#undef EXPRKIND
};

// An out-of-range kind yields its number in a rotating format buffer, so a damaged record can
// still be dumped. Such a result must be used before eight more format calls; names from the table
// stay valid.
const char *meaningkindname(int kind) {
    if (kind < 0 || kind >= NUMMEANINGKINDS)
        return format_d("<meaning %d>", kind);
    return meaningkindnames[kind];
}

const char *typekindname(int kind) {
    if (kind < 0 || kind >= NUMTYPEKINDS)
        return format_d("<type %d>", kind);
    return typekindnames[kind];
}

const char *exprkindname(int kind) {
    if (kind < 0 || kind >= NUMEXPRKINDS)
        return format_d("<expr %d>", kind);
    return exprkindnames[kind];
}

// outf is null until the driver has opened the C output, so earlier dumps go to standard output
// and later ones land in the translated file.
FILE *dumpfile() {
    return outf ? outf : stdout;
}

// Gives the pointer as an integer to match %lx; a null pointer prints as 0.
static unsigned long addr(const void *p) {
    return reinterpret_cast<unsigned long>(p);
}

// Writes a type, then the types it is built from, then the members if it is a record. It works in
// mutual recursion with dumpmeaning_file.
void dumptype_file(FILE *f, Type *tp) {
    if (!tp || tp->dumped)
        return;
    // The mark is set before the recursion, because types can refer back to themselves, as a
    // record holding a pointer to its own type does. Nothing here clears it, so a later dump skips
    // this type.
    tp->dumped = 1;
    fprintf(f, "      Type %lx, kind=%s", addr(tp), typekindname(tp->kind));
    fprintf(f, ", meaning=%lx, basetype=%lx, indextype=%lx\n", addr(tp->meaning),
            addr(tp->basetype), addr(tp->indextype));
    dumptype_file(f, tp->basetype);
    dumptype_file(f, tp->indextype);
    if (tp->kind == TK_RECORD)
        for (Meaning *mp = tp->members; mp; mp = mp->cnext)
            dumpmeaning_file(f, mp);
}

// Follows only the type link. The ctx, cbase and cnext links are printed as addresses, which can
// be matched with the Meaning lines of other records.
void dumpmeaning_file(FILE *f, Meaning *mp) {
    if (!mp || mp->dumped)
        return;
    // Marked before its type is followed, since that type may lead back here through its members.
    mp->dumped = 1;
    fprintf(f, "   Meaning %lx, name=%s, kind=%s", addr(mp), mp->name ? mp->name : "",
            meaningkindname(mp->kind));
    fprintf(f, ", ctx=%lx, cbase=%lx, cnext=%lx, type=%lx\n", addr(mp->ctx), addr(mp->cbase),
            addr(mp->cnext), addr(mp->type));
    dumptype_file(f, mp->type);
}

static bool undumped(const Meaning *mp) {
    return mp && !mp->dumped;
}

// In ascending order: the right subtree holds the smaller spellings.
void dumpsymtable_file(FILE *f, Symbol *sym) {
    if (!sym)
        return;
    dumpsymtable_file(f, sym->right);
    // The header appears only if the head of one of the two chains is still to be dumped;
    // otherwise the symbol would print a bare name, its records having come out earlier through
    // another type or Meaning.
    if (undumped(sym->mbase) || undumped(sym->fbase)) {
        fprintf(f, "Symbol %s:\n", sym->name);
        for (Meaning *mp = sym->mbase; mp; mp = mp->symnext)
            dumpmeaning_file(f, mp);
        for (Meaning *mp = sym->fbase; mp; mp = mp->symnext)
            dumpmeaning_file(f, mp);
    }
    dumpsymtable_file(f, sym->left);
}

// Short codes of the standard types, recognised by identity.  Where two
// globals are the same type, the first row wins.
static const char *standardcode(const Type *tp) {
    // The rows hold the addresses of the globals, not their values, so each call compares with
    // what the globals point at now.
    const struct { Type *const *tp; const char *code; } codes[] = {
        {&tp_int, "I"}, {&tp_sint, "SI"}, {&tp_uint, "UI"}, {&tp_integer, "L"},
        {&tp_unsigned, "UL"}, {&tp_char, "C"}, {&tp_uchar, "UC"}, {&tp_schar, "SC"},
        {&tp_boolean, "B"}, {&tp_longreal, "R"}, {&tp_real, "F"}, {&tp_anyptr, "A"},
        {&tp_void, "V"}, {&tp_text, "T"}, {&tp_bigtext, "BT"}, {&tp_sshort, "SS"},
        {&tp_ushort, "US"}, {&tp_abyte, "AB"}, {&tp_sbyte, "SB"}, {&tp_ubyte, "UB"},
        {&tp_str255, "S"}, {&tp_strptr, "SP"}, {&tp_charptr, "CP"}, {&tp_smallset, "SMS"},
        {&tp_proc, "PR"}, {&tp_jmp_buf, "JB"},
    };
    for (const auto &c : codes)
        if (*c.tp == tp)
            return c.code;
    return nullptr;
}

// Declared ahead because wrapped and typename_rec call each other.
static void typename_rec(FILE *f, const Type *tp, int depth);

// The prefix brings its own opening brace and this adds the closing one. A null b leaves out the
// comma and second part, while a null a still prints as <NULL>.
static void wrapped(FILE *f, const char *prefix, const Type *a, const Type *b, int depth) {
    fputs(prefix, f);
    typename_rec(f, a, depth + 1);
    if (b) {
        fputc(',', f);
        typename_rec(f, b, depth + 1);
    }
    fputc('}', f);
}

// Only a literal bound has a number to show; a missing or computed one prints as a question mark.
static void boundtext(FILE *f, const Expr *ex) {
    if (ex && (ex->kind == EK_CONST || ex->kind == EK_LONGCONST))
        fprintf(f, "%ld", ex->val.i);
    else
        fputc('?', f);
}

// Tries the shortest description first: a standard code, then the declared name, and only then the
// structure. An unnamed subrange from 1 to 10 over a type with code L comes out as L{1..10}.
static void typename_rec(FILE *f, const Type *tp, int depth) {
    if (!tp) {
        fputs("<NULL>", f);
        return;
    }
    if (const char *code = standardcode(tp)) {
        fputs(code, f);
        return;
    }
    // Stopping at a name keeps the text short and ends the recursion for a named type that
    // contains itself.
    if (tp->meaning && tp->meaning->sym) {
        fputs(tp->meaning->sym->name, f);
        return;
    }
    // Bounds unnamed types that nest deeply or in a circle. Depths 0 to 8 are spelled out, so an
    // endless chain of unnamed pointers prints nine carets and then the dots.
    if (depth > 8) {
        fputs("...", f);
        return;
    }
    switch (tp->kind) {
    case TK_SUBR:
        typename_rec(f, tp->basetype, depth + 1);
        fputc('{', f);
        boundtext(f, tp->smin);
        fputs("..", f);
        boundtext(f, tp->smax);
        fputc('}', f);
        return;
    case TK_POINTER:
        fputc('^', f);
        typename_rec(f, tp->basetype, depth + 1);
        return;
    case TK_STRING: wrapped(f, "String{", tp->indextype, nullptr, depth); return;
    case TK_ARRAY: wrapped(f, "Array{", tp->indextype, tp->basetype, depth); return;
    case TK_SMALLARRAY: wrapped(f, "SmallArray{", tp->indextype, tp->basetype, depth); return;
    case TK_SET: wrapped(f, "Set{", tp->indextype, nullptr, depth); return;
    case TK_SMALLSET: wrapped(f, "SmallSet{", tp->indextype, nullptr, depth); return;
    case TK_FILE: wrapped(f, "File{", tp->basetype, nullptr, depth); return;
    case TK_BIGFILE: wrapped(f, "BigFile{", tp->basetype, nullptr, depth); return;
    case TK_FUNCTION: wrapped(f, "Func{", tp->basetype, nullptr, depth); return;
    case TK_PROCPTR:
        // The number needs formatting, so the opening part is written here and wrapped gets an
        // empty prefix; it still supplies the closing brace.
        fprintf(f, "Proc%d{", tp->escale);
        wrapped(f, "", tp->basetype, nullptr, depth);
        return;
    case TK_CPROCPTR: wrapped(f, "CProc{", tp->basetype, nullptr, depth); return;
    case TK_RECORD:
        fputs("Record{", f);
        // Lists member names without their types, so a record never recurses. The comma depends on
        // cnext, which leaves none after the last member.
        for (const Meaning *mp = tp->members; mp; mp = mp->cnext)
            fprintf(f, "%s%s", mp->sym ? mp->sym->name : "?", mp->cnext ? "," : "");
        fputc('}', f);
        return;
    case TK_ENUM: fputs("Enum", f); return;
    case TK_INTEGER: fputs("Integer", f); return;
    case TK_CHAR: fputs("Char", f); return;
    case TK_BOOLEAN: fputs("Boolean", f); return;
    case TK_REAL: fputs("Real", f); return;
    case TK_VOID: fputs("Void", f); return;
    case TK_SPECIAL: fputs("Special", f); return;
    case TK_NONE: fputs("None", f); return;
    }
    // Reached by a kind without a case above, including a value outside the enumeration, which
    // typekindname turns into a number.
    fputs(typekindname(tp->kind), f);
}

// The address tells apart distinct types that are spelled alike.
void dumptypename_file(FILE *f, Type *tp, int waddr) {
    typename_rec(f, tp, 0);
    if (waddr)
        fprintf(f, "<%lx>", addr(tp));
}

// The name an expression shows for the Meaning in its val.i.
static const char *meaningtext(const Meaning *mp) {
    if (!mp)
        return "<NULL>";
    if (mp->name)
        return mp->name;
    return mp->sym ? mp->sym->name : "";
}

// Takes an explicit length, so NUL bytes inside the text are shown rather than ending it. Bytes
// outside printable ASCII become three octal digits: a newline prints as \012.
static void quoted(FILE *f, const char *s, long len) {
    fputc('"', f);
    for (long k = 0; k < len; k++) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        if (c >= 32 && c < 127)
            fputc(c, f);
        else
            fprintf(f, "\\%03o", c);
    }
    fputc('"', f);
}

static void valuetext(FILE *f, const Expr *ex) {
    const Value &v = ex->val;
    // The meaning of val.i depends on the kind: a number, a Meaning pointer or, for string and set
    // literals, the byte count of val.s.
    bool literal = ex->kind == EK_CONST || ex->kind == EK_LONGCONST;
    // EK_DOT counts only when val.i is set; with zero there, just the text in val.s is shown. A
    // zero is printed as a number for literals alone, where it is a real value.
    bool byname = ex->kind == EK_VAR || ex->kind == EK_FUNCTION || ex->kind == EK_CTX ||
                  (ex->kind == EK_DOT && v.i);
    if (byname)
        fprintf(f, "[\"%s\"]", meaningtext(val_meaning(v)));
    else if (v.i || literal)
        fprintf(f, "[i=%ld]", v.i);
    if (!v.s)
        return;
    TypeKind tk = v.type ? v.type->kind : TK_NONE;
    if (ex->kind == EK_NAME || ex->kind == EK_BICALL || ex->kind == EK_DOT) {
        fprintf(f, "[s=\"%s\"]", v.s);
    } else if (literal && (tk == TK_STRING || tk == TK_SET)) {
        fputs("[s=", f);
        quoted(f, v.s, v.i);
        fputc(']', f);
    } else if (literal) {
        fprintf(f, "[s=%s]", v.s);
    } else {
        // For the remaining kinds val.s is not taken to be text, so only its address is printed.
        fprintf(f, "[s=%lx]", addr(v.s));
    }
}

void dumpexpr_file(FILE *f, const Expr *ex) {
    if (!ex) {
        fputs("<NULL>", f);
        return;
    }
    // May point into a rotating format buffer, so it is printed before the arguments are dumped,
    // which can make further format calls.
    const char *name = exprkindname(ex->kind);
    // The EK_ prefix is dropped only if present, which keeps the fallback text for an unknown kind
    // whole.
    fputs(strncmp(name, "EK_", 3) ? name : name + 3, f);
    fputc(':', f);
    typename_rec(f, ex->val.type, 0);
    valuetext(f, ex);
    if (ex->nargs <= 0)
        return;
    fputc('(', f);
    // At most nine arguments are read, whatever nargs says; a larger count is marked with dots.
    for (int i = 0; i < ex->nargs && i < 9; i++) {
        if (i)
            fputs(", ", f);
        dumpexpr_file(f, ex->args[i]);
    }
    if (ex->nargs > 9)
        fputs(", ...", f);
    fputc(')', f);
}

// The labels of a node's sub-lists in a statement dump, by kind.
static const char *sublabel(StmtKind kind, int which) {
    switch (kind) {
    case SK_IF: return which == 1 ? "then" : "else";
    case SK_TRY: return which == 1 ? "try" : "recover";
    case SK_CASE: return "arms";
    case SK_CASELABEL: return "next";
    default: return which == 1 ? "body" : "sub2";
    }
}

// Statements in sequence are handled by the loop and only nested ones by recursion, so a long
// program does not deepen the stack.
static void dumpstmt_rec(FILE *f, const Stmt *sp, int indent, int serials) {
    for (; sp; sp = sp->next) {
        // The fallback has the same three-character prefix as the real names, so name + 3 is valid
        // in both cases and an unknown kind prints as a question mark.
        const char *name = sp->kind >= 0 && sp->kind < NUMSTMTKINDS ? stmtkindnames[sp->kind]
                                                                     : "SK_?";
        fprintf(f, "%*s%s", indent, "", name + 3);
        if (serials)
            fprintf(f, " #%ld", sp->serial);
        const Expr *exprs[3] = {sp->expr1, sp->expr2, sp->expr3};
        // Counts up to the last expression present, so a gap keeps its place: with expr1 null and
        // expr2 set, the line shows <NULL> and then expr2.
        int used = sp->expr3 ? 3 : sp->expr2 ? 2 : sp->expr1 ? 1 : 0;
        for (int i = 0; i < used; i++) {
            fputc(' ', f);
            dumpexpr_file(f, exprs[i]);
        }
        fputc('\n', f);
        const Stmt *subs[2] = {sp->sub1, sp->sub2};
        for (int i = 0; i < 2; i++) {
            if (!subs[i])
                continue;
            // The label is indented one column past its statement and the sub-list two, so labels
            // stand out from the statements around them.
            fprintf(f, "%*s%s:\n", indent + 1, "", sublabel(sp->kind, i + 1));
            dumpstmt_rec(f, subs[i], indent + 2, serials);
        }
    }
}

void dumpstmt_file(FILE *f, const Stmt *sp, int serials) {
    dumpstmt_rec(f, sp, 0, serials);
}

// These short forms look up the output anew on each call and so follow outf as it changes; this
// one also turns serial numbers on.
void dumpstmt(const Stmt *sp) { dumpstmt_file(dumpfile(), sp, 1); }
void dumptype(Type *tp) { dumptype_file(dumpfile(), tp); }
void dumpmeaning(Meaning *mp) { dumpmeaning_file(dumpfile(), mp); }
void dumpsymtable(Symbol *sym) { dumpsymtable_file(dumpfile(), sym); }
void dumptypename(Type *tp, int waddr) { dumptypename_file(dumpfile(), tp, waddr); }
void dumpexpr(const Expr *ex) { dumpexpr_file(dumpfile(), ex); }

}  // namespace xlt
