// READ, READLN, READV and STRREAD: consecutive simple variables are read by
// one scanf, fscanf or sscanf; strings by line with fgets, packed character
// arrays by the runtime, characters by getc; binary files with fread.

#include <cstring>
#include <string>
#include <vector>

#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// Parses the variable lists of READ, READLN, READV and STRREAD and builds the matching C
// statements in the same pass. The handlers parse the head of the list, then readtext or
// handleread_bin takes the further variables from the token stream. For text, ReadState gathers
// neighbouring simple variables into one format and target list until flushscanf makes the call
// and appends its follow-up statements. Input that cannot join a scanf is preceded by a flush,
// which keeps reads in source order. The source expression is borrowed throughout: calls get
// copies, and the handlers free it last.
static Expr *stream(Expr *fex) { return filebasename(copyexpr(fex)); }

static bool isstringsource(Expr *src) {
    return src->val.type && src->val.type->kind == TK_STRING;
}

// The end-of-file check of a source: CHECKSTDINEOF for INPUT, CHECKFILEEOF
// for other files, none for strings.
static bool eofcheck(Expr *src) {
    if (isstringsource(src))
        return false;
    return checkactive(isvar(src, mp_input) ? checkstdineof : checkfileeof);
}

// Turbo reads no error from the end of a text file: a number there is 0,
// a string empty.
static bool texteofcheck(Expr *src) { return which_lang != LANG_TURBO && eofcheck(src); }

// The code is an expression, not a plain name, because fixscanf chooses between two codes at run
// time.
static Expr *setio(Expr *ok, Expr *code) { return makeexpr_bicall_2("~SETIO", tp_void, ok, code); }

// The call is typed as a char; a caller that compares it with EOF must first retype it to tp_int.
Expr *makegetchar(Expr *fex) {
    if (isvar(fex, mp_input))
        return makeexpr_bicall_0("getchar", tp_char);
    return makeexpr_bicall_1("getc", tp_char, stream(fex));
}

// lex is the full buffer size, terminator included, so callers pass the longest string length plus
// one. With the end-of-file check on, the result is the "~SETIO" call rather than the pointer, so
// it serves only as a statement.
Expr *makefgets(Expr *vex, Expr *lex, Expr *fex) {
    Expr *call = makeexpr_bicall_3("fgets", tp_charptr, vex, makeexpr_longcast(lex, 0),
                                   stream(fex));
    if (texteofcheck(fex))
        return setio(makeexpr_rel(EK_NE, call, makeexpr_nil()),
                     makeexpr_name(endoffilename, tp_int));
    return call;
}

// A getc into v, checked against the end of the file through an int
// temporary so that a byte 255 is not mistaken for EOF.
static Stmt *getcinto(Expr *v, Expr *src) {
    if (!texteofcheck(src))
        return makestmt_assign(v, makegetchar(src));
    Meaning *tvar = makestmttempvar(tp_int, name_TEMP);
    Expr *get = makegetchar(src);
    // makegetchar typed the call as a char; it has to count as an int here so that the temporary
    // can hold EOF as well as every byte value.
    get->val.type = tp_int;
    Stmt *sp = makestmt_assign(makeexpr_var(tvar), get);
    Expr *ok = makeexpr_rel(EK_NE, makeexpr_var(tvar), makeexpr_name("EOF", tp_int));
    sp = makestmt_seq(sp, makestmt_call(setio(ok, makeexpr_name(endoffilename, tp_int))));
    return makestmt_seq(sp, makestmt_assign(v, makeexpr_cast(makeexpr_var(tvar), v->val.type)));
}

// The call scanf("%*[^\n]") completed for the source, unchecked.
static Expr *skiprestcall(Expr *fex) {
    // The directive needs at least one character to match, so at an empty rest of line it takes
    // nothing. Its result says nothing useful, which is why skipeoln puts the end-of-file check on
    // the getc that follows.
    Expr *fmt = makeexpr_string("%*[^\n]");
    if (isvar(fex, mp_input))
        return makeexpr_bicall_1("scanf", tp_int, fmt);
    return makeexpr_bicall_2("fscanf", tp_int, stream(fex), fmt);
}

// READLNNAME picks the method: "fgets" reads the rest of the line into a scratch string, "scanf"
// or an empty name uses a scanf and a getc, and any other name is called as a function with the
// stream.
Stmt *skipeoln(Expr *fex) {
    if (!strcmp(readlnname, "fgets")) {
        Meaning *tvar = makestmttempvar(tp_str255, name_STRING);
        return makestmt_call(makefgets(makeexpr_var(tvar), makeexpr_long(stringceiling + 1), fex));
    }
    if (*readlnname && strcmp(readlnname, "scanf"))
        return makestmt_call(makeexpr_bicall_1(readlnname, tp_void, stream(fex)));
    Stmt *sp = makestmt_call(skiprestcall(fex));
    // The newline is taken by its own getc. A "\n" at the end of the scanf format would match any
    // run of white space and so eat the leading blanks and empty lines that follow.
    Expr *get = makegetchar(fex);
    if (texteofcheck(fex)) {
        get->val.type = tp_int;
        get = setio(makeexpr_rel(EK_NE, get, makeexpr_name("EOF", tp_int)),
                    makeexpr_name(endoffilename, tp_int));
    }
    return makestmt_seq(sp, makestmt_call(get));
}

// ---------------------------------------------------------------------------
// The pending scanf of one statement
// ---------------------------------------------------------------------------

struct ReadState {
    Expr *src;                    // the file or string read from (borrowed)
    std::string fmt;              // the pending format
    // In the order of the directives. The expressions move into the call when it is made, so the
    // list must be cleared afterwards.
    std::vector<Expr *> targets;  // the variables of its directives
    // True for an empty format too; flushscanf sets it back for the next call.
    bool onlychars = true;        // every directive is "%c"
    Stmt *result = nullptr;       // statements made so far
    // These read temporaries or variables that the pending call fills, so they may not be emitted
    // before it.
    Stmt *follow = nullptr;       // assignments that follow the pending call
};

static void addconversion(ReadState &rs, const std::string &conv, Expr *target) {
    rs.fmt += conv;
    if (conv != "%c")
        rs.onlychars = false;
    if (target)
        rs.targets.push_back(target);
}

// The pending call made into its statement (scanf, fscanf or sscanf, or
// getc assignments) with the checks the options ask for.
static Stmt *fixscanf(ReadState &rs) {
    bool isstr = isstringsource(rs.src);
    // A file read made of "%c" alone becomes one getc per variable. A string source has no stream
    // to call getc on and stays with sscanf.
    if (!isstr && rs.onlychars) {
        Stmt *sp = nullptr;
        for (Expr *v : rs.targets)
            sp = makestmt_seq(sp, getcinto(v, rs.src));
        return sp;
    }
    Expr *call;
    const char *name;
    if (isstr)
        name = "sscanf";
    else if (isvar(rs.src, mp_input))
        name = "scanf";
    else
        name = "fscanf";
    call = makeexpr_bicall_1(name, tp_int, makeexpr_lstring(rs.fmt.data(),
                                                            static_cast<int>(rs.fmt.size())));
    // sscanf and fscanf take their source ahead of the format, hence position 0; scanf has no such
    // argument.
    if (isstr)
        insertarg(&call, 0, copyexpr(rs.src));
    else if (!isvar(rs.src, mp_input))
        insertarg(&call, 0, stream(rs.src));
    // The return value of scanf counts stored conversions, and %n is not one. With "%d%hd%n" there
    // are three targets, but a full match returns 2.
    int nvars = static_cast<int>(rs.targets.size());
    size_t pos = rs.fmt.rfind('%');
    if (pos != std::string::npos && rs.fmt.back() == 'n')
        nvars--;   // a trailing %n counts no conversion
    for (Expr *v : rs.targets) {
        Type *tp = v->val.type;
        // Strings and arrays are passed through makeexpr_addrstr, while other variables need a
        // plain address.
        bool str = tp && (tp->kind == TK_STRING || tp->kind == TK_ARRAY);
        insertarg(&call, call->nargs, str ? makeexpr_addrstr(v) : makeexpr_addr(v));
    }
    // Under the format check each conversion must succeed: "%d%d" on "12 x" returns 1 instead of 2
    // and is reported. For a file, feof then tells input that ran out from input that was
    // malformed.
    if (checkactive(checkreadformat)) {
        Expr *code = makeexpr_name(badinputformatname, tp_int);
        if (!isstr && texteofcheck(rs.src))
            code = makeexpr_cond(makeexpr_rel(EK_NE, makeexpr_bicall_1("feof", tp_int,
                                                                       stream(rs.src)),
                                              makeexpr_long(0)),
                                 makeexpr_name(endoffilename, tp_int), code);
        call = setio(makeexpr_rel(EK_EQ, call, makeexpr_long(nvars)), code);
    } else if (!isstr && texteofcheck(rs.src)) {
        // Without the format check only EOF counts as an error; a mismatch that returns 0 passes.
        call = setio(makeexpr_rel(EK_NE, call, makeexpr_name("EOF", tp_int)),
                     makeexpr_name(endoffilename, tp_int));
    }
    return makestmt_call(call);
}

// Completes and emits the pending call, then its follow-up statements.
static void flushscanf(ReadState &rs) {
    // Nothing pending makes no call, so callers may flush without testing first.
    if (!rs.fmt.empty() || !rs.targets.empty())
        rs.result = makestmt_seq(rs.result, fixscanf(rs));
    rs.result = makestmt_seq(rs.result, rs.follow);
    rs.fmt.clear();
    rs.targets.clear();
    rs.onlychars = true;
    // The statements now belong to result; keeping the pointer would link them in a second time at
    // the next flush.
    rs.follow = nullptr;
}

static void emit(ReadState &rs, Stmt *sp) { rs.result = makestmt_seq(rs.result, sp); }

// A variable read through a temporary of type `tp` and assigned afterwards.
static Expr *throughtemp(ReadState &rs, Expr *v, Type *tp) {
    // The returned expression becomes the scanf target, and v itself moves into the follow-up
    // assignment, where the value is converted to its type.
    Meaning *tvar = makestmttempvar(tp, name_TEMP);
    rs.follow = makestmt_seq(rs.follow, makestmt_assign(v, makeexpr_var(tvar)));
    return makeexpr_var(tvar);
}

// An optional ":HEX", ":OCT" or ":BIN" after an integer variable.
static const char *p_readradix() {
    if (curtok != TOK_COLON)
        return "d";
    gettok();
    const char *conv = "d";
    if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "HEX"))
        conv = "x";
    else if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "OCT"))
        conv = "o";
    else if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "BIN")) {
        note("Using %b for binary format in scanf [194]");
        conv = "b";
    } else
        warning("Unrecognized format specified in READ [212]");
    // An unknown identifier is skipped as well, after the warning, so that parsing goes on at the
    // comma or parenthesis; the variable is then read as decimal.
    if (curtok == TOK_IDENT)
        gettok();
    return conv;
}

// The plain Pascal integer types count as long when INTEGERNAME is "long".
static bool islongint(Type *tp) {
    return isclongtype(tp) ||
           ((tp == tp_integer || tp == tp_unsigned) && !strcmp(integername, "long"));
}

// scanf stores through a pointer, so the length modifier must fit the C type of the variable
// exactly; a wrong one would overwrite neighbouring memory or fill only part of the variable.
// Types without a format of their own are therefore read into a tp_integer temporary and assigned
// afterwards.
static void readinteger(ReadState &rs, Expr *v, const char *conv) {
    Type *tp = v->val.type;
    if (tp_int64 != tp_clong && cwidth(v) == CW_LLONG)
        addconversion(rs, std::string("%ll") + conv, v);
    else if (islongint(tp))
        addconversion(rs, std::string("%l") + conv, v);
    else if (tp == tp_integer || tp == tp_int || tp == tp_uint || tp == tp_sint ||
             tp == tp_unsigned)
        addconversion(rs, std::string("%") + conv, v);
    else if (tp == tp_sshort || tp == tp_ushort)
        addconversion(rs, std::string("%h") + conv, v);
    else   // through a temporary of the Pascal integer, read with its format
        addconversion(rs, std::string(islongint(tp_integer) ? "%l" : "%") + conv,
                      throughtemp(rs, v, tp_integer));
}

// Falls back to the type itself when ord_type finds none, so the result is null only for a null
// type.
static Type *ordbase(Type *tp) {
    Type *t = tp ? ord_type(tp) : nullptr;
    return t ? t : tp;
}

static bool ischararray(Type *tp) {
    return tp && tp->kind == TK_ARRAY && tp->basetype && ordbase(tp->basetype)->kind == TK_CHAR;
}

// A number read from a Turbo text file by the runtime, which takes the
// whole word up to a blank or line end: "12x" is a bad number, not 12.
// Turbo checks the number under {$I+} too, unless CHECKREADFORMAT is 0.
static void readturbonumber(ReadState &rs, Expr *v, bool real) {
    // Variables already pending stand earlier in the list and must be read before this number.
    flushscanf(rs);
    Type *ctype = real ? tp_longreal : tp_clong;
    Expr *target = v;
    Stmt *store = nullptr;
    // The runtime routine stores a longreal or a C long through its pointer; a variable of another
    // type gets a temporary and an assignment after the call.
    if (real ? v->val.type != tp_longreal : !islongint(v->val.type)) {
        Meaning *tvar = makestmttempvar(ctype, name_TEMP);
        store = makestmt_assign(v, makeexpr_var(tvar));
        target = makeexpr_var(tvar);
    }
    // The result of the routine serves directly as the success condition of the check below.
    Expr *call = makeexpr_bicall_2(real ? "P_readreal" : "P_readlong", tp_int, stream(rs.src),
                                   makeexpr_addr(target));
    if (checkreadformat != 0)
        call = setio(call, makeexpr_name(badinputformatname, tp_int));
    emit(rs, makestmt_call(call));
    emit(rs, store);
}

// Strings are left to sscanf because the runtime routines take a stream.
static bool turbonumbers(ReadState &rs) {
    return which_lang == LANG_TURBO && !isstringsource(rs.src);
}

// One simple variable added to the pending call.
static void readsimple(ReadState &rs, Expr *v, Type *bt, const char *radix) {
    bool isstr = isstringsource(rs.src);
    if ((bt->kind == TK_INTEGER || bt->kind == TK_REAL) && turbonumbers(rs)) {
        readturbonumber(rs, v, bt->kind == TK_REAL);
        return;
    }
    switch (bt->kind) {
    case TK_INTEGER:
        readinteger(rs, v, radix);
        return;
    case TK_CHAR:
        // The variable is also needed by the newline test below, so copies are used and the
        // original is freed at the end of this case.
        addconversion(rs, "%c", copyexpr(v));
        // With NEWLINESPACE set, a line end read from a file arrives in the variable as a blank.
        if (!isstr && newlinespace != 0) {
            Stmt *fix = makestmt_if(makeexpr_rel(EK_EQ, copyexpr(v), makeexpr_char('\n')),
                                    makestmt_assign(copyexpr(v), makeexpr_char(' ')), nullptr);
            rs.follow = makestmt_seq(rs.follow, fix);
        }
        freeexpr(v);
        return;
    case TK_BOOLEAN: {
        // The leading blank in the format skips white space, line ends included. Only the first
        // letter of the word decides: "True" and "t" give true, any other word false.
        Meaning *tvar = makestmttempvar(tp_str255, name_STRING);
        addconversion(rs, format_d(" %%%d[a-zA-Z]", stringceiling), makeexpr_var(tvar));
        Expr *first = makeexpr_index(makeexpr_var(tvar), makeexpr_long(0), nullptr);
        Expr *val = makeexpr_or(makeexpr_rel(EK_EQ, first, makeexpr_char('T')),
                                makeexpr_rel(EK_EQ, copyexpr(first), makeexpr_char('t')));
        rs.follow = makestmt_seq(rs.follow, makestmt_assign(v, val));
        return;
    }
    case TK_REAL:
        // scanf, unlike printf, tells double from float: %lg stores a double, %g a float.
        addconversion(rs, v->val.type == tp_longreal ? "%lg" : "%g", v);
        return;
    case TK_ENUM: {
        // The identifier after blanks, found among the names the values
        // are written with, in any case; another word is a format error
        // and leaves the variable as it was.
        Meaning *word = makestmttempvar(tp_str255, name_STRING);
        addconversion(rs, format_d(" %%%d[A-Za-z0-9_$]", stringceiling), makeexpr_var(word));
        // The number of values is passed along with the name array so that the lookup knows where
        // to stop.
        long count = 0;
        for (Meaning *mp = bt->members; mp; mp = mp->chain)
            count++;
        // The index is kept in a temporary because the check, the test and the assignment all use
        // it; a negative one means the word was not found.
        Meaning *index = makestmttempvar(tp_integer, name_TEMP);
        Expr *find = makeexpr_bicall_3("P_enumindex", tp_integer, makeexpr_var(word),
                                       makeexpr_name(makeenumnames(bt), tp_strptr),
                                       makeexpr_long(count));
        rs.follow = makestmt_seq(rs.follow, makestmt_assign(makeexpr_var(index), find));
        Expr *found = makeexpr_rel(EK_GE, makeexpr_var(index), makeexpr_long(0));
        if (checkactive(checkreadformat))
            rs.follow = makestmt_seq(rs.follow, makestmt_call(setio(
                copyexpr(found), makeexpr_name(badinputformatname, tp_int))));
        Stmt *store = makestmt_assign(v, makeexpr_var(index));
        rs.follow = makestmt_seq(rs.follow, makestmt_if(found, store, nullptr));
        return;
    }
    case TK_STRING:
        if (isstr) {
            // %s reads one blank-delimited word, and the width keeps it within the string's
            // maximum length, with the terminator on top.
            addconversion(rs, format_d("%%%ds", strmax(v)), v);
            return;
        }
        break;
    default:
        if (isstr && ischararray(v->val.type)) {
            long lo, hi;
            long n = 1;
            // %c with a width stores exactly that many characters and no terminator, which suits a
            // packed array. An index range of 1..10 gives n = 10 and "%10c"; an unknown range
            // leaves n at 1.
            if (v->val.type->indextype && ord_range(v->val.type->indextype, &lo, &hi))
                n = hi - lo + 1;
            else
                note("Can't determine length of packed array of chars [195]");
            addconversion(rs, format_d("%%%dc", static_cast<int>(n)), v);
            return;
        }
        break;
    }
    // The variable is dropped with a note, and the rest of the list is still translated.
    note("Element has wrong type for READ statement [196]");
    freeexpr(v);
}

// A string variable read by line from a file.  Returns 1 when the line
// end was consumed.
static bool readstringline(ReadState &rs, Expr *v, bool last, bool scanfmethod, bool lineend) {
    flushscanf(rs);
    Meaning *vmp = v->kind == EK_VAR ? val_meaning(v->val) : nullptr;
    // For a string passed as a VAR parameter under VARSTRINGS, the maximum length is left to the
    // expression from strmax_func. A scanf width is fixed in the format text, so such a string
    // takes the fgets path.
    bool varstr = varstrings > 0 && vmp && vmp->kind == MK_VARPARAM;
    if (!scanfmethod || varstr || (!*readlnname && lineend) || last) {
        // fgets stores at most one character less than its size: a string of up to 80 characters
        // needs 81.
        Expr *size = makeexpr_plus(strmax_func(copyexpr(v)), makeexpr_long(1));
        emit(rs, makestmt_call(makefgets(makeexpr_addrstr(copyexpr(v)), size, rs.src)));
        Meaning *tvar = makestmttempvar(tp_charptr, name_TEMP);
        // fgets keeps the newline it read. If one is found it is overwritten with the terminator;
        // if not, the line was longer than the string or ended with the file.
        Expr *nl = makeexpr_bicall_2("strchr", tp_charptr, makeexpr_addrstr(copyexpr(v)),
                                     makeexpr_char('\n'));
        emit(rs, makestmt_assign(makeexpr_var(tvar), nl));
        Stmt *thn = makestmt_assign(makeexpr_hat(makeexpr_var(tvar), 0), makeexpr_char(0));
        Stmt *els = nullptr;
        // When more is to be read, the newline is pushed back, because a string read stops at the
        // line end without passing it.
        if (!last)
            thn = makestmt_seq(thn, makestmt_call(makeexpr_bicall_2(
                                        "ungetc", tp_int, makeexpr_char('\n'), stream(rs.src))));
        else
            els = skipeoln(rs.src);   // the line was longer than the string
        emit(rs, makestmt_if(makeexpr_rel(EK_NE, makeexpr_var(tvar), makeexpr_nil()), thn, els));
        freeexpr(v);
        return last;
    }
    // "%[^\n]" fails on an empty line and leaves its target alone, so the string is emptied
    // beforehand.
    emit(rs, makestmt_assign(copyexpr(v), makeexpr_string("")));
    addconversion(rs, format_d("%%%d[^\n]", strmax(v)), v);
    // Flushed at once: a failed directive ends the whole scanf, so on an empty line conversions
    // added after this one would not run.
    flushscanf(rs);
    return false;
}

// For the last variable of a READLN the call is P_readlnpaoc, and readtext then counts the line
// end as consumed.
static void readpaoc(ReadState &rs, Expr *v, bool last) {
    flushscanf(rs);
    Expr *size = makeexpr_arglong(makeexpr_sizeof(copyexpr(v), 0), 1);
    emit(rs, makestmt_call(makeexpr_bicall_3(last ? "P_readlnpaoc" : "P_readpaoc", tp_void,
                                             stream(rs.src), makeexpr_addr(v), size)));
}

// After the last variable of a string source: the one-number forms.
static bool stringnumber(ReadState &rs, Expr *posvar) {
    // A single number from a string can use the simpler library functions, but these give no
    // conversion count, so the format check rules them out.
    if (!isstringsource(rs.src) || checkactive(checkreadformat) || rs.targets.size() != 1)
        return false;
    const std::string f = rs.fmt;
    if (f != "%d" && f != "%ld" && f != "%hd" && f != "%lg")
        return false;
    Expr *v = rs.targets[0];
    // The pending call is taken over here; clearing it leaves nothing for a later flush to emit
    // again.
    rs.targets.clear();
    rs.fmt.clear();
    Expr *val;
    if (fullstrread && posvar) {
        Meaning *e = makestmttempvar(tp_charptr, name_STRING);
        Expr *endp = makeexpr_addr(makeexpr_var(e));
        val = f == "%lg" ? makeexpr_bicall_2("strtod", tp_longreal, copyexpr(rs.src), endp)
                         : makeexpr_bicall_3("strtol", tp_integer, copyexpr(rs.src), endp,
                                             makeexpr_long(10));
        emit(rs, makestmt_assign(v, val));
        // The end pointer minus the start gives the characters used, leading blanks included. For
        // " 42 7" strtol stops after "42" and the difference is 3.
        Expr *diff = makeexpr_minus(makeexpr_var(e), makeexpr_addrstr(copyexpr(rs.src)));
        emit(rs, makestmt_assign(copyexpr(posvar), makeexpr_cast(diff, posvar->val.type)));
    } else {
        const char *fn = f == "%lg" ? "atof" : f == "%ld" ? "atol" : "atoi";
        val = makeexpr_bicall_1(fn, f == "%lg" ? tp_longreal : tp_integer, copyexpr(rs.src));
        emit(rs, makestmt_assign(v, val));
    }
    // A number read through a temporary still needs its assignment to the real variable.
    rs.result = makestmt_seq(rs.result, rs.follow);
    rs.follow = nullptr;
    return true;
}

// The variables of one READ statement from a file or string; `posvar`
// receives the number of characters used (STRREAD under FULLSTRREAD).
static Stmt *readtext(Expr *src, Expr *v, int lineend, Expr *posvar) {
    ReadState rs;
    rs.src = src;
    bool isstr = isstringsource(src);
    bool scanfmethod = !strcmp(readlnname, "scanf") || !*readlnname || isstr;
    bool consumed = false;
    for (;;) {
        Type *tp = v->val.type;
        Type *bt = ordbase(tp);
        // The radix must be parsed before the next line looks at curtok; otherwise a ":HEX" would
        // hide the closing parenthesis and the last variable would not be recognised.
        const char *radix = bt && bt->kind == TK_INTEGER ? p_readradix() : "d";
        bool last = lineend && curtok == TOK_RPAREN;
        if (!bt) {
            note("Element has wrong type for READ statement [196]");
            freeexpr(v);
        } else if (!isstr && bt->kind == TK_STRING) {
            consumed |= readstringline(rs, v, last, scanfmethod, lineend);
        } else if (!isstr && ischararray(tp)) {
            readpaoc(rs, v, last);
            consumed |= last;
        } else {
            readsimple(rs, v, bt, radix);
        }
        // The closing parenthesis is left for the handler to skip.
        if (curtok != TOK_COMMA)
            break;
        gettok();
        v = p_expr(nullptr);
    }
    if (!rs.targets.empty() || !rs.fmt.empty()) {
        if (!stringnumber(rs, posvar)) {
            if (isstr && fullstrread && posvar) {
                bool lng = exprlongness(posvar) > 0;
                // %n also stores through a pointer, so a long position variable needs %ln.
                addconversion(rs, lng ? "%ln" : "%n", copyexpr(posvar));
            } else if (lineend && scanfmethod && !checkactive(checkreadformat)) {
                rs.fmt += "%*[^\n]";
                Stmt *get = makestmt_call(makegetchar(src));
                rs.follow = makestmt_seq(get, rs.follow);
                consumed = true;
            }
            flushscanf(rs);
        }
    }
    // Some paths above have already taken the line end; skipping again would lose the following
    // line.
    if (lineend && !consumed && !isstr)
        emit(rs, skipeoln(src));
    return rs.result;
}

Stmt *handleread_text(Expr *fex, Expr *var, int isreadln) {
    Expr *src = fex;
    bool made = false;
    if (ischararray(fex->val.type)) {
        // The converted source is a new expression and is freed here, since readtext only borrows
        // it; fex stays with the caller.
        src = makeexpr_sprintfify(copyexpr(fex));
        made = true;
    }
    Stmt *sp = readtext(src, var, isreadln, nullptr);
    if (made)
        freeexpr(src);
    return sp;
}

Stmt *handleread_bin(Expr *fex, Expr *var) {
    Type *tp = filebasetype(fex->val.type);
    Stmt *result = nullptr;
    for (;;) {
        // Each variable gets its own fread of one component. The size comes from the file's
        // component type, not from the variable, so the file layout decides how much is read.
        Expr *call = makeexpr_bicall_4("fread", tp_integer, makeexpr_addr(var),
                                       makeexpr_sizeof(makeexpr_type(tp), 0), makeexpr_long(1),
                                       stream(fex));
        // This is eofcheck and not texteofcheck, because the Turbo exemption holds for text files
        // only.
        if (eofcheck(fex))
            call = setio(makeexpr_rel(EK_EQ, call, makeexpr_long(1)),
                         makeexpr_name(endoffilename, tp_int));
        result = makestmt_seq(result, makestmt_call(call));
        if (curtok != TOK_COMMA)
            break;
        gettok();
        var = p_expr(tp);
    }
    return result;
}

// ---------------------------------------------------------------------------
// The handlers
// ---------------------------------------------------------------------------

static bool istextfile(Expr *fex) {
    Type *tp = fex->val.type;
    // A file of char is handled as text too.
    return tp == tp_text || tp == tp_bigtext || filebasetype(tp) == tp_char;
}

static Stmt *readfrom(Expr *fex, Expr *v, int lineend) {
    if (istextfile(fex))
        return handleread_text(fex, v, lineend);
    return handleread_bin(fex, v);
}

// read = READ "(" [file ","] variable {"," variable} ")"
Stmt *proc_read(Meaning *, Stmt *) {
    Expr *fex, *ex;
    if (!p_fileandfirst(mp_input, &fex, &ex))
        return nullptr;
    Stmt *sp = readfrom(fex, ex, 0);
    skipcloseparen();
    sp = wrapopencheck(sp, fex);
    freeexpr(fex);
    return sp;
}

// readln = READLN [ "(" [file] ["," variable {"," variable}] ")" ]
Stmt *proc_readln(Meaning *, Stmt *) {
    Expr *fex;
    Stmt *sp;
    if (curtok != TOK_LPAREN) {
        fex = makeexpr_var(mp_input);
        sp = skipeoln(fex);
    } else {
        gettok();
        Expr *ex = p_expr(nullptr);
        // The type of the first argument decides its role: anything but a file is already the
        // first variable, and INPUT is read.
        if (!isfiletype(ex->val.type, -1)) {
            fex = makeexpr_var(mp_input);
            sp = handleread_text(fex, ex, 1);
        } else {
            fex = ex;
            if (curtok == TOK_COMMA) {
                gettok();
                sp = readfrom(fex, p_expr(nullptr), 1);
            } else {
                // After a file without a comma only ")" can follow; other tokens are passed over.
                skiptotoken(TOK_RPAREN);
                sp = skipeoln(fex);
            }
        }
        skipcloseparen();
    }
    sp = wrapopencheck(sp, fex);
    freeexpr(fex);
    return sp;
}

// readv = READV "(" string "," variable {"," variable} ")"
Stmt *proc_readv(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *s = p_expr(tp_str255);
    if (!skipcomma()) {
        freeexpr(s);
        return nullptr;
    }
    // Reading goes through the same text path as files, but a string source gets no end-of-file
    // check.
    Stmt *sp = handleread_text(s, p_expr(nullptr), 0);
    skipcloseparen();
    freeexpr(s);
    return sp;
}

// strread = STRREAD "(" string "," pos "," nextpos "," variable {"," variable} ")"
Stmt *proc_strread(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *s = p_expr(tp_str255);
    Expr *p = skipcomma() ? p_expr(tp_integer) : makeexpr_long(1);
    Expr *n = skipcomma() ? p_expr(tp_integer) : nullptr;
    if (!n || !skipcomma()) {
        freeexpr(s);
        freeexpr(p);
        freeexpr(n);
        return nullptr;
    }
    Stmt *pre = nullptr;
    // The string is used for the source and again for its length, so anything but a plain variable
    // is evaluated once into a temporary.
    if (s->kind != EK_VAR) {
        Meaning *tvar = makestmttempvar(tp_str255, name_STRING);
        pre = makestmt_assign(makeexpr_var(tvar), s);
        s = makeexpr_var(tvar);
    }
    // The start position is needed twice, so an expensive one, or one with side effects, is
    // evaluated once into n and read back from there.
    if (exprspeed(p) > 4 || !nosideeffects(p, 0)) {
        pre = makestmt_seq(pre, makestmt_assign(copyexpr(n), p));
        p = copyexpr(n);
    }
    Expr *w;
    // w receives the count of characters used. It can be n itself only if storing it leaves p
    // intact, because p is added to it afterwards; otherwise a temporary is used.
    if (!fullstrread || (n->kind == EK_VAR && !exproccurs(p, n)))
        w = copyexpr(n);
    else
        w = makeexpr_var(makestmttempvar(n->val.type, name_TEMP));
    Expr *src = bumpstring(copyexpr(s), copyexpr(p), 1);
    Stmt *sp = readtext(src, p_expr(nullptr), 0, fullstrread ? w : nullptr);
    skipcloseparen();
    freeexpr(src);
    Stmt *after;
    if (fullstrread) {
        if (fullstrread == 2)
            note("STRREAD was used [197]");
        // The count is relative to the start position: starting at 3 and using 3 characters makes
        // the next position 6.
        after = makestmt_assign(copyexpr(n), makeexpr_plus(w, p));
    } else {
        freeexpr(w);
        freeexpr(p);
        // Without FULLSTRREAD the next position is simply one past the end of the string, 11 for a
        // length of 10, however much was read.
        after = makestmt_assign(copyexpr(n), makeexpr_plus(makeexpr_bicall_1("strlen", tp_int, s),
                                                           makeexpr_long(1)));
        // The strlen call now owns s, so the shared cleanup below must not free it.
        s = nullptr;
    }
    freeexpr(s);
    freeexpr(n);
    // The order matters: temporaries and the start position are set first, then the read, then the
    // next position, which may overwrite the start position held in n.
    return mixassignments(makestmt_seq(pre, makestmt_seq(sp, after)), nullptr);
}

}  // namespace xlt
