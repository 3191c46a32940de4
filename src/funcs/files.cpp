// File handling: the companions of file variables, opening and closing,
// the status functions, buffer movement with GET and PUT, seeking, block
// transfers and direct access.  Pascal files are C streams.

#include <cstring>
#include <string>

#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

// Works on a copy of fex, so the caller still owns its expression and can ask for the stream
// several times while building one statement.
static Expr *stream(Expr *fex) { return filebasename(copyexpr(fex)); }

static Expr *codename(const char *name) { return makeexpr_name(name, tp_int); }

static bool isbig(Expr *fex) { return fex->val.type && fex->val.type->kind == TK_BIGFILE; }

// A file whose base type is char counts as text here even when it isn't declared as one of the two
// text types. The choice of fopen mode and of the GET and PUT routine follows from this.
static bool istext(Expr *fex) {
    Type *tp = fex->val.type;
    return tp == tp_text || tp == tp_bigtext || filebasetype(tp) == tp_char;
}

// The component type of a file, char for text files.
static Type *component(Expr *fex) {
    // A file type without a base type falls back to char, so callers can use the result without
    // testing for null.
    Type *tp = filebasetype(fex->val.type);
    return tp ? tp : tp_char;
}

// Sets the flags that say whether a file variable or field gets a companion name and a companion
// buffer. Big files get both at once, whatever the option lists say. Other file types get a name
// only when names are stored and the naming pattern isn't empty, and a buffer as the lists decide.
void setupfilevar(Meaning *mp) {
    if (!mp || mp->kind == MK_VARMAC || !mp->type)
        return;
    if (mp->type->kind == TK_BIGFILE) {
        mp->hasnamevar = 1;
        mp->isbuffered = 1;
        return;
    }
    if (!isfiletype(mp->type, 0))
        return;
    if (storefilenames > 0 && *name_FNVAR)
        mp->hasnamevar = 1;
    // A variable or field is buffered unless the lists say otherwise: its declaration
    // is written before the body that may use f^, GET or PUT on it, and a
    // buffer found to be needed only then could no longer be declared.
    // Turbo Pascal has no buffer variables.
    int deflt = (mp->kind == MK_VAR || mp->kind == MK_FIELD) && which_lang != LANG_TURBO;
    if (checkvarinlists(bufferedfiles, unbufferedfiles, deflt, mp))
        mp->isbuffered = 1;
}

// file = "(" expr ")" | (nothing: the default file)
Expr *p_fileexpr(Meaning *deflt) {
    // No token is consumed when there is no parenthesis, so EOF alone and EOF(f) both work. In
    // either case the caller gets an expression that it must free or hand on.
    if (curtok != TOK_LPAREN)
        return makeexpr_var(deflt);
    gettok();
    Expr *fex = p_expr(tp_text);
    skipcloseparen();
    return fex;
}

// ---------------------------------------------------------------------------
// Status functions
// ---------------------------------------------------------------------------

static Expr *statuscall(Expr *s, Expr *fex, int which) {
    // The values of which are 0 for end of file, 1 for end of line, 2 for the current position and
    // anything else for the last position. The stream s becomes part of the result, while fex is
    // only inspected to see whether the file is buffered. A caller may therefore pass a stream
    // wrapped in another call, as seekfunc does.
    bool buffered = fileisbuffered(fex, 0);
    switch (which) {
    case 0:
        if (buffered && *eofbufname)
            return makeexpr_bicall_1(eofbufname, tp_boolean, s);
        if (*eofname)
            return makeexpr_bicall_1(eofname, tp_boolean, s);
        // feof returns some nonzero int at the end of the file, not necessarily 1, so the
        // comparison turns it into a proper boolean.
        return makeexpr_rel(EK_NE, makeexpr_bicall_1("feof", tp_int, s), makeexpr_long(0));
    case 1:
        return makeexpr_bicall_1(*eolnname ? eolnname : "P_eoln", tp_boolean, s);
    case 2:
        if (buffered && *fileposbufname)
            return makeexpr_bicall_1(fileposbufname, tp_integer, s);
        return makeexpr_bicall_1(*fileposname ? fileposname : "ftell", tp_integer, s);
    default:
        return makeexpr_bicall_1(*maxposname ? maxposname : "P_maxpos", tp_integer, s);
    }
}

// Takes over fex and frees it before returning, so a caller that needs something derived from the
// file, such as its component size, must build that first. Standard files skip the open check.
Expr *iofunc(Expr *fex, int which) {
    bool check = checkactive(checkfileisopen) && !is_std_file(fex);
    Expr *front = nullptr;
    // The checked form mentions the stream twice, once in the null test and once in the call. A
    // file expression that is costly or has side effects is first stored in a temporary, so that
    // p[next(i)] would be evaluated once.
    if (check && !isbig(fex) && (exprspeed(fex) > 4 || !nosideeffects(fex, 0))) {
        Meaning *tvar = makestmttempvar(fex->val.type, name_TEMP);
        front = makeexpr_assign(makeexpr_var(tvar), fex);
        fex = makeexpr_var(tvar);
    }
    Expr *c = statuscall(stream(fex), fex, which);
    if (check) {
        // The type is read before c is handed to the check expression, which has to have the same
        // type as the bare call.
        Type *type = c->val.type;
        Expr *ok = makeexpr_rel(EK_NE, stream(fex), makeexpr_nil());
        c = makeexpr_bicall_4("~CHKIO", type, ok, codename(filenotopenname), c,
                              makeexpr_long(0));
    }
    freeexpr(fex);
    // The comma expression puts the assignment to the temporary ahead of the test and the call
    // that read it, and still yields the value of the status call.
    return front ? makeexpr_comma(front, c) : c;
}

Expr *func_eof(Meaning *) { return iofunc(p_fileexpr(mp_input), 0); }
Expr *func_eoln(Meaning *) { return iofunc(p_fileexpr(mp_input), 1); }

static Expr *componentsize(Expr *fex) {
    return makeexpr_sizeof(makeexpr_type(component(fex)), 0);
}

// FILEPOS, POSITION: the byte position in components, counted from SEEKBASE.
Expr *func_filepos(Meaning *) {
    Expr *fex = p_fileexpr(mp_input);
    // The size is built before iofunc frees fex. With 8-byte components and a SEEKBASE of 1, a
    // byte offset of 24 gives 24 / 8 + 1 = 4, which is the number doseek turns back into offset
    // 24.
    Expr *size = componentsize(fex);
    Expr *pos = makeexpr_div(iofunc(fex, 2), size);
    return makeexpr_plus(pos, makeexpr_long(seek_base));
}

// FILESIZE: the number of whole components.  MAXPOSNAME gives the offset of
// the last byte, so an empty file has -1 there and 0 components.
static Expr *componentcount(Expr *fex) {
    Expr *size = componentsize(fex);
    // C's sizeof is unsigned: the count is a signed division.
    if (size->kind == EK_SIZEOF)
        size = makeexpr_bin(EK_LITCAST, tp_integer, makeexpr_type(tp_integer), size);
    // Adding 1 to the offset of the last byte gives the length in bytes. With 4-byte components a
    // last offset of 11 gives 12 / 4 = 3, and the -1 of an empty file gives 0 / 4 = 0.
    Expr *bytes = makeexpr_plus(iofunc(fex, 3), makeexpr_long(1));
    return makeexpr_div(bytes, size);
}

// Serves two Pascal functions, told apart by the symbol's name without regard to case. For 3
// components the size is 3, while MAXPOS is 3 + 0 - 1 = 2 when positions start at 0 and 3 when
// they start at 1.
Expr *func_filesize(Meaning *mp) {
    Expr *fex = p_fileexpr(mp_input);
    Expr *count = componentcount(fex);
    // MAXPOS is the position of the last component.
    if (mp && mp->sym && !strcicmp(mp->sym->name, "MAXPOS"))
        return makeexpr_plus(count, makeexpr_long(seek_base - 1));
    return count;
}

// SEEKEOF skips blanks and line ends, SEEKEOLN blanks only, before the test.
static Expr *seekfunc(int which) {
    Expr *fex = p_fileexpr(mp_input);
    // An empty skipspacename turns off skipping for both functions: the plain test is generated
    // and a note tells the user that the blanks are not skipped.
    if (!*skipspacename) {
        note(which == 0 ? "SEEKEOF was used [198]" : "SEEKEOLN was used [199]");
        return iofunc(fex, which);
    }
    const char *skip = which == 0 ? "P_skipwhite" : skipspacename;
    // The skipping call takes the place of the stream argument, so the generated code skips first
    // and then tests the stream which that call returns. This path goes to statuscall directly and
    // adds no open check.
    Expr *skipped = makeexpr_bicall_1(skip, tp_text, stream(fex));
    Expr *c = statuscall(skipped, fex, which);
    freeexpr(fex);
    return c;
}

Expr *func_seekeof(Meaning *) { return seekfunc(0); }
Expr *func_seekeoln(Meaning *) { return seekfunc(1); }

// ---------------------------------------------------------------------------
// Names of files
// ---------------------------------------------------------------------------

static bool startswith(const std::string &s, const char *prefix, bool ci) {
    size_t n = strlen(prefix);
    if (s.size() < n)
        return false;
    return ci ? !strcincmp(s.c_str(), prefix, static_cast<int>(n)) : !s.compare(0, n, prefix);
}

// Returns the name to use instead, or null to keep the given one. The two notes don't change the
// name. The printer test comes first because "#6:" and "printer:" contain a colon themselves and
// would otherwise get the general note.
static const char *hpname(const std::string &s) {
    if (startswith(s, "#1:", false) || startswith(s, "#2:", false) ||
        startswith(s, "console:", true) || startswith(s, "systerm:", true))
        return "/dev/tty";
    if (startswith(s, "#6:", false) || startswith(s, "printer:", true))
        note("Opening a file named PRINTER: [176]");
    else if (s.find(':') != std::string::npos)
        note("Opening a file whose name contains a ':' [177]");
    return nullptr;
}

// Like hpname, returns a replacement or null. The comparison takes in the whole name, so "con" is
// replaced but "con.txt" is an ordinary file. Printer and serial port names get a note and stay as
// they are.
static const char *turboname(const std::string &s) {
    if (s == "con" || s == "CON" || s.empty())
        return "/dev/tty";
    if (s == "nul" || s == "NUL")
        return "/dev/null";
    static const char *const devices[] = {"lpt1", "LPT1", "lpt2", "LPT2", "lpt3",
                                          "LPT3", "com1", "COM1", "com2", "COM2"};
    for (const char *d : devices)
        if (s == d)
            note("Opening a DOS device file name [178]");
    return nullptr;
}

static bool isstringlit(Expr *e) {
    return e->kind == EK_CONST && e->val.type &&
           (e->val.type->kind == TK_STRING || e->val.type->kind == TK_CHAR);
}

// Takes over nex and returns the expression to use as a C file name. A literal can be examined
// during translation, so device names are replaced here and no filter call is needed. Other names
// are passed through the run-time filter if one is configured.
Expr *checkfilename(Expr *nex) {
    if (isstringlit(nex)) {
        // A character constant such as 'x' is turned into a string first, because the next line
        // reads the constant as text with a length in val.i.
        nex = makeexpr_stringcast(nex);
        std::string s(nex->val.s ? nex->val.s : "", static_cast<size_t>(nex->val.i));
        const char *repl = which_lang == LANG_HP    ? hpname(s)
                           : which_lang == LANG_TURBO ? turboname(s)
                                                      : nullptr;
        if (repl) {
            freeexpr(nex);
            return makeexpr_string(repl);
        }
        return nex;
    }
    if (!*filenamefilter || !strcmp(filenamefilter, "0"))
        return makeexpr_stringify(nex);
    // A VAR string parameter is a pointer: its capacity is not its sizeof.
    Type *tp = nex->val.type;
    Meaning *mp = nex->kind == EK_VAR ? val_meaning(nex->val) : nullptr;
    Expr *size;
    // The filter is told how large the buffer is, terminator included. For a parameter declared as
    // string[80] that is 80 + 1 = 81, where sizeof would give the size of the pointer.
    if ((tp && tp->kind == TK_POINTER) || (mp && mp->kind == MK_VARPARAM))
        size = makeexpr_plus(strmax_func(copyexpr(nex)), makeexpr_long(1));
    else
        size = makeexpr_sizeof(copyexpr(nex), 0);
    // The size was built from copies of nex, since nex itself goes into the call here.
    return makeexpr_bicall_2(filenamefilter, tp_str255, makeexpr_addrstr(nex),
                             makeexpr_arglong(size, 1));
}

// Takes over nex but leaves fex to the caller. A file with a stored name needs no call at all:
// ASSIGN becomes an assignment to that name, which a later RESET, ERASE or RENAME reads. Without
// one, a call to assign is written along with a message to the user.
Stmt *assignfilename(Expr *fex, Expr *nex) {
    Expr *part = filenamepart(fex);
    if (part)
        return makestmt_assign(part, nex);
    if (isfilevar(fex))
        warning("Don't know how to ASSIGN to a non-explicit file variable [207]");
    else
        note("Encountered an ASSIGN statement [179]");
    return makestmt_call(makeexpr_bicall_2("assign", tp_void, stream(fex), nex));
}

// assign = ASSIGN "(" file "," name ")"
Stmt *proc_assign(Meaning *, Stmt *) {
    Expr *fex = p_filecomma();
    if (!fex)
        return nullptr;
    Expr *name = checkfilename(p_expr(tp_str255));
    skipcloseparen();
    Stmt *sp = assignfilename(fex, name);
    freeexpr(fex);
    return sp;
}

// The stored name of a file for ERASE and RENAME, or null (with a warning)
// when the file keeps none.
static Expr *storedname(Expr *fex, const char *what) {
    Expr *part = filenamepart(fex);
    if (!part)
        warning(format_s("Don't know the name of the file to %s [207]", what));
    return part;
}

// erase = ERASE "(" file ")": removes the file named by its last ASSIGN.
Stmt *proc_erase(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *fex = p_expr(tp_text);
    skipcloseparen();
    Expr *name = storedname(fex, "ERASE");
    freeexpr(fex);
    if (!name)
        return nullptr;
    // remove returns 0 on success, so the condition for a good result is equality with 0.
    Expr *ok = makeexpr_rel(EK_EQ, makeexpr_bicall_1("remove", tp_int, name), makeexpr_long(0));
    return makestmt_call(makeexpr_setio(ok, filenotfoundname));
}

// rename = RENAME "(" file "," name ")": renames the file named by its last
// ASSIGN, which then names the new file.
Stmt *proc_rename(Meaning *, Stmt *) {
    Expr *fex = p_filecomma();
    if (!fex)
        return nullptr;
    Expr *newname = checkfilename(p_expr(tp_str255));
    skipcloseparen();
    Expr *name = storedname(fex, "RENAME");
    freeexpr(fex);
    if (!name) {
        // The new name has already been parsed by now and belongs to no statement, so it has to be
        // freed when RENAME is dropped.
        freeexpr(newname);
        return nullptr;
    }
    Expr *ok = makeexpr_bicall_2("P_rename", tp_int, name, newname);
    return makestmt_call(makeexpr_setio(ok, filenotfoundname));
}

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

static bool isnamearg(Expr *e) {
    // Decides whether the second argument of an opening call is a file name or something else,
    // such as a block size. A character counts only as a constant, since that is how a one-letter
    // string literal looks. Arrays of characters count too.
    Type *tp = e->val.type;
    if (!tp)
        return false;
    if (tp->kind == TK_STRING || (tp->kind == TK_CHAR && e->kind == EK_CONST))
        return true;
    return tp->kind == TK_ARRAY && tp->basetype && ord_type(tp->basetype)->kind == TK_CHAR;
}

// Takes over the argument and drops it in every case; what differs is whether the user hears about
// it. A constant block size of 1 and the option SHARED pass silently.
static void optionsnote(Expr *opt) {
    Value v;
    if (opt->val.type && opt->val.type->kind == TK_INTEGER) {
        if (!checkconst(opt, 1))
            note("Ignoring block size in binary file [182]");
    } else if (isliteralconst(opt, &v) != 2 || !v.s) {
        note("Ignoring option string in open [183]");
    } else if (strcicmp(v.s, "SHARED")) {
        note(format_s("Ignoring option string \"%s\" in open [183]", v.s));
    }
    freeexpr(opt);
}

static std::string openmodefor(int k, Expr *fex) {
    static const char *const modes[] = {"r", "w", nullptr, "a"};
    // The null entry stands where k is 2, and must not be reached because a std::string can't be
    // built from null. OPEN takes the configured mode instead, and an empty one becomes "r+".
    std::string mode = k == 2 ? openmode : modes[k];
    if (mode.empty())
        mode = "r+";
    bool text = istext(fex);
    // A setting of 2 adds the plus to every mode, other nonzero settings only to files that aren't
    // text. REWRITE of a binary file with readwriteopen 1 and binarymode 1 goes from "w" to "w+"
    // to "w+b"; a text file keeps "w". The search prevents a second plus in "r+".
    if (readwriteopen == 2 || (readwriteopen != 0 && !text))
        if (mode.find('+') == std::string::npos)
            mode += "+";
    if (!text) {
        if (binarymode == 1)
            mode += "b";
        else if (binarymode != 0)
            note("Opening a binary file [184]");
    }
    return mode;
}

static Stmt *ifopen(Expr *fex, Stmt *thn, Stmt *els) {
    return makestmt_if(makeexpr_rel(EK_NE, stream(fex), makeexpr_nil()), thn, els);
}

static Stmt *setstream(Expr *fex, Expr *value) { return makestmt_assign(stream(fex), value); }

static Expr *fopencall(Expr *name, const char *mode) {
    return makeexpr_bicall_2("fopen", tp_text, name, makeexpr_string(mode));
}

// Builds the opening in one of four styles set by freopenname: close an open stream and then call
// fopen, call fopen alone, call a named routine with the old stream as third argument, or, when
// the option is empty, choose between freopen and fopen at run time.
static Stmt *openingof(Expr *fex, Expr *name, const std::string &mode) {
    const char *m = mode.c_str();
    if (!strcmp(freopenname, "fclose"))
        return makestmt_seq(
            ifopen(fex, makestmt_call(makeexpr_bicall_1("fclose", tp_int, stream(fex))), nullptr),
            setstream(fex, fopencall(name, m)));
    if (!strcmp(freopenname, "fopen"))
        return setstream(fex, fopencall(name, m));
    if (*freopenname)
        return setstream(fex, makeexpr_bicall_3(freopenname, tp_text, name, makeexpr_string(m),
                                                stream(fex)));
    // Both branches need the name, so this one gets a copy. freopen needs an existing stream,
    // hence the test: a file that was never opened holds null and goes to fopen.
    Expr *re = makeexpr_bicall_3("freopen", tp_text, copyexpr(name), makeexpr_string(m),
                                 stream(fex));
    return ifopen(fex, setstream(fex, re), setstream(fex, fopencall(name, m)));
}

// Indexed by the same k as the mode table in openmodefor, so the two must keep the same order.
static const char *const opennames[] = {"RESET", "REWRITE", "OPEN", "APPEND"};

// open = RESET "(" file ["," name ["," options]] ")"
static Stmt *handleopen(int k) {
    // The steps are to parse the arguments, settle on a name, build a rewinding form and an
    // opening form as needed, combine them, and then append the open check and the buffer setup.
    // Each later step relies on the earlier ones having run in the generated code.
    if (!skipopenparen())
        return nullptr;
    Expr *fex = p_expr(tp_text);
    Expr *comp = filenamepart(fex);
    Expr *name = nullptr;
    Stmt *pre = nullptr;
    bool explicitname = false, hadarg = false;
    if (curtok == TOK_COMMA) {
        gettok();
        hadarg = true;
        Expr *a = p_expr(tp_str255);
        if (isnamearg(a)) {
            name = checkfilename(a);
            // The name is first stored with the file and then opened from there. The argument is
            // thus evaluated once, and a later RESET without a name, or an ERASE, finds the name
            // that was last used.
            if (comp) {
                pre = makestmt_assign(copyexpr(comp), name);
                name = copyexpr(comp);
            }
            explicitname = true;
            if (curtok == TOK_COMMA) {
                gettok();
                optionsnote(p_expr(nullptr));
            }
        } else {
            optionsnote(a);
        }
    }
    skipcloseparen();
    if (!name && comp)
        name = copyexpr(comp);
    freeexpr(comp);
    Meaning *fvar = isfilevar(fex);
    // With literal files, the name of the Pascal variable itself is the file name. A setting of 1
    // applies this to all file variables, other positive settings to those on the list. It is a
    // last resort after an argument and a stored name.
    if (!name && fvar && !is_std_file(fex) && fvar->name &&
        (literalfilesflag == 1 ||
         (literalfilesflag > 0 && strlist_cifind(literalfiles, fvar->name))))
        name = makeexpr_string(fvar->name);
    if (!name) {
        // RESET without any argument is an ordinary rewind and gets no message. It is reported
        // only if an argument was present but wasn't a name.
        if (k == 0 && hadarg)
            note("Can't interpret name argument in RESET [180]");
        else if (k != 0)
            note(format_s("%s does not specify a name [181]", opennames[k]));
    }
    std::string mode = openmodefor(k, fex);

    Stmt *rewinding = nullptr;
    bool wrapped = false;
    // A big file has a stored name, but whether that name is filled in is known only at run time.
    // Without an explicit name both forms are therefore built, and the test on the first character
    // below picks one.
    if (!name || (isbig(fex) && !explicitname)) {
        if (isvar(fex, mp_output)) {
            note("RESET/REWRITE ignored for file OUTPUT [319]");
        } else if (k == 0 || is_std_file(fex)) {
            rewinding = wrapopencheck(
                makestmt_call(makeexpr_bicall_1("rewind", tp_void, stream(fex))), fex);
            // The rewind has its own open check by now, so the check after opening would only
            // repeat it.
            wrapped = true;
        } else if (k == 1) {
            // A fresh, empty temporary file: rewinding would keep the old data.
            rewinding = makestmt_seq(
                ifopen(fex, makestmt_call(makeexpr_bicall_1("fclose", tp_int, stream(fex))),
                       nullptr),
                setstream(fex, makeexpr_bicall_0("tmpfile", tp_text)));
        } else {
            // A stream that is already open is rewound, and a closed one gets a temporary file to
            // work on.
            Stmt *rew = makestmt_call(makeexpr_bicall_1("rewind", tp_void, stream(fex)));
            rewinding = ifopen(fex, rew, setstream(fex, makeexpr_bicall_0("tmpfile", tp_text)));
        }
    }
    Stmt *opening = nullptr;
    if (name || isbig(fex)) {
        Expr *n = name ? copyexpr(name) : filenamepart(fex);
        opening = openingof(fex, n, mode);
        // Mode "r+" fails if the file doesn't exist. When no mode is configured, OPEN tries again
        // with "w+", which creates it. The retry runs only after a failure, because "w+" would
        // empty an existing file.
        if (k == 2 && !*openmode)
            opening = makestmt_seq(
                opening, makestmt_if(makeexpr_rel(EK_EQ, stream(fex), makeexpr_nil()),
                                     setstream(fex, fopencall(copyexpr(n), "w+")), nullptr));
    }
    Stmt *sp;
    if (rewinding && opening) {
        Expr *n = name ? copyexpr(name) : filenamepart(fex);
        // An empty C string starts with a zero character, so testing the first character tells
        // whether the file has a name: if so it is opened by that name, otherwise it is rewound or
        // replaced.
        Expr *first = makeexpr_bin(EK_INDEX, tp_char, n, makeexpr_long(0));
        sp = makestmt_if(makeexpr_rel(EK_NE, first, makeexpr_char(0)), opening, rewinding);
        // The combined statement can open a file as well as rewind it, so the check after opening
        // is needed again.
        wrapped = false;
    } else {
        sp = opening ? opening : rewinding;
    }
    if (checkactive(checkfileopen) && !(wrapped && !opening) && sp)
        sp = makestmt_seq(sp, makestmt_call(makeexpr_setio(
                                  makeexpr_rel(EK_NE, stream(fex), makeexpr_nil()),
                                  filenotfoundname)));
    // The stored name must be assigned before the opening that reads it.
    sp = makestmt_seq(pre, sp);
    // The buffer routine works on the new stream, so it comes after the opening and its check.
    // RESET has a routine of its own because it prepares the file for reading; the other three
    // share the setup routine.
    const char *bufname = k == 0 ? resetbufname : setupbufname;
    if (fileisbuffered(fex, 0) && *bufname && sp)
        sp = makestmt_seq(sp, makestmt_call(makeexpr_bicall_2(bufname, tp_void, stream(fex),
                                                              makeexpr_type(component(fex)))));
    freeexpr(name);
    freeexpr(fex);
    return sp;
}

Stmt *proc_reset(Meaning *, Stmt *) { return handleopen(0); }
Stmt *proc_rewrite(Meaning *, Stmt *) { return handleopen(1); }
Stmt *proc_open(Meaning *, Stmt *) { return handleopen(2); }
Stmt *proc_append(Meaning *, Stmt *) { return handleopen(3); }

// close = CLOSE "(" file ["," option] ")"
Stmt *proc_close(Meaning *, Stmt *) {
    if (!skipopenparen())
        return nullptr;
    Expr *fex = p_expr(tp_text);
    if (curtok == TOK_COMMA) {
        gettok();
        if (curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "PURGE"))
            note("File is being closed with PURGE option [186]");
        // An option word such as PURGE need not be a declared identifier, so it is skipped as a
        // bare token instead of being parsed as an expression.
        if (curtok == TOK_IDENT)
            gettok();
        else
            freeexpr(p_expr(nullptr));
    }
    skipcloseparen();
    Stmt *els = nullptr;
    if (checkactive(checkfileisopen))
        els = makestmt_call(makeexpr_bicall_1(name_ESCIO, tp_int, codename(filenotopenname)));
    Stmt *sp = ifopen(fex, makestmt_call(makeexpr_bicall_1("fclose", tp_int, stream(fex))), els);
    // Null is what the other generated statements take to mean closed. Without this assignment a
    // second CLOSE would pass the stale pointer to fclose, and a later RESET would pass it to
    // freopen.
    sp = makestmt_seq(sp, setstream(fex, makeexpr_nil()));
    freeexpr(fex);
    return sp;
}

// ---------------------------------------------------------------------------
// Buffers, positions and transfers
// ---------------------------------------------------------------------------

static Stmt *bufmove(Meaning *deflt, const char *charname_, const char *arrayname,
                     const char *plainname) {
    Expr *fex = p_fileexpr(deflt);
    requirefilebuffer(fex);
    Type *tp = component(fex);
    Expr *call;
    // The most specific routine wins: the character one for text files, the array one for files of
    // arrays, and the general one otherwise. An empty option name switches a special routine off.
    // The character routine gets just the stream, as its component type is fixed, while the others
    // are also given the type.
    if (istext(fex) && *charname_)
        call = makeexpr_bicall_1(charname_, tp_void, stream(fex));
    else if (tp->kind == TK_ARRAY && *arrayname)
        call = makeexpr_bicall_2(arrayname, tp_void, stream(fex), makeexpr_type(tp));
    else
        call = makeexpr_bicall_2(plainname, tp_void, stream(fex), makeexpr_type(tp));
    Stmt *sp = wrapopencheck(makestmt_call(call), fex);
    freeexpr(fex);
    return sp;
}

Stmt *proc_get(Meaning *, Stmt *) { return bufmove(mp_input, chargetname, arraygetname, getname); }
Stmt *proc_put(Meaning *, Stmt *) { return bufmove(mp_output, charputname, arrayputname, putname); }

// Takes over posex but not fex. With a SEEKBASE of 1 and 8-byte components, position 5 becomes (5
// - 1) * 8 = 32. The offset is passed as a long because fseek expects one.
Expr *doseek(Expr *fex, Expr *posex) {
    Expr *off = makeexpr_times(makeexpr_minus(posex, makeexpr_long(seek_base)),
                               componentsize(fex));
    Expr *whence = ansiC > 0 ? makeexpr_name("SEEK_SET", tp_int) : makeexpr_long(0);
    Expr *c = makeexpr_bicall_3("fseek", tp_int, stream(fex), makeexpr_arglong(off, 1), whence);
    // fseek returns 0 on success, so any other result is reported with the end-of-file error code.
    if (checkactive(checkfileseek))
        c = makeexpr_setio(makeexpr_rel(EK_EQ, c, makeexpr_long(0)), endoffilename);
    return c;
}

// seek = SEEK "(" file "," position ")"
Stmt *proc_seek(Meaning *, Stmt *) {
    Expr *fex = p_filecomma();
    if (!fex)
        return nullptr;
    Expr *pos = p_expr(tp_integer);
    skipcloseparen();
    Stmt *sp = wrapopencheck(makestmt_call(doseek(fex, pos)), fex);
    // The buffer still belongs to the old position after the move, so it is set up again once the
    // seek has run.
    if (*setupbufname && fileisbuffered(fex, 0))
        sp = makestmt_seq(sp, makestmt_call(makeexpr_bicall_2(setupbufname, tp_void, stream(fex),
                                                              makeexpr_type(component(fex)))));
    freeexpr(fex);
    return sp;
}

static Expr *writecheck(Expr *c, const char *rel) {
    if (!checkactive(checkfilewrite))
        return c;
    // The printf family returns a negative number on failure and a character count otherwise,
    // which calls for the test against 0. The other form suits calls that return the number of
    // items written, where one item is expected.
    Expr *ok = !strcmp(rel, ">=") ? makeexpr_rel(EK_GE, c, makeexpr_long(0))
                                  : makeexpr_rel(EK_EQ, c, makeexpr_long(1));
    return makeexpr_setio(ok, filewriteerrorname);
}

// page = PAGE [ "(" file ")" ]
Stmt *proc_page(Meaning *, Stmt *) {
    Expr *fex = p_fileexpr(mp_output);
    Expr *ff = makeexpr_string("\f");
    Expr *c = isvar(fex, mp_output) ? makeexpr_bicall_1("printf", tp_int, ff)
                                    : makeexpr_bicall_2("fprintf", tp_int, stream(fex), ff);
    Stmt *sp = wrapopencheck(makestmt_call(writecheck(c, ">=")), fex);
    freeexpr(fex);
    return sp;
}

// flush = FLUSH [ "(" file ")" ]
Stmt *proc_flush(Meaning *, Stmt *) {
    Expr *fex = p_fileexpr(mp_output);
    Stmt *sp = makestmt_call(makeexpr_bicall_1("fflush", tp_int, stream(fex)));
    if (iocheck_flag)
        sp = makestmt_seq(sp, makestmt_ioresult0());
    freeexpr(fex);
    return sp;
}

// settextbuf = SETTEXTBUF "(" file "," buffer ["," size] ")"
Stmt *proc_settextbuf(Meaning *, Stmt *) {
    Expr *fex = p_filecomma();
    if (!fex)
        return nullptr;
    Expr *buf = p_expr(nullptr);
    Expr *size = p_optarg(TOK_COMMA, tp_integer);
    // The default size is that of the buffer itself. It needs a copy, since buf is used up by the
    // setvbuf call below.
    if (!size)
        size = makeexpr_sizeof(copyexpr(buf), 0);
    skipcloseparen();
    note("Make sure setvbuf() call occurs when file is open [200]");
    Expr *c = makeexpr_bicall_4("setvbuf", tp_int, stream(fex),
                                makeexpr_cast(makeexpr_addr(buf), tp_charptr),
                                makeexpr_name("_IOFBF", tp_int), makeexpr_arglong(size, 1));
    freeexpr(fex);
    return makestmt_call(c);
}

// blockargs = "(" file "," buffer "," count
static bool p_blockargs(Expr **fex, Expr **buf, Expr **cnt) {
    *fex = p_filecomma();
    *buf = *fex ? p_expr(nullptr) : nullptr;
    *cnt = *buf && skipcomma() ? p_expr(tp_integer) : nullptr;
    // The count is parsed last and only if the others were, so a count means that all three are
    // present and now belong to the caller. On failure whatever was parsed is freed here and the
    // caller must not touch it.
    if (*cnt)
        return true;
    freeexpr(*fex);
    freeexpr(*buf);
    return false;
}

// blockread = BLOCKREAD "(" file "," buffer "," count ["," result] ")"
static Stmt *turboblock(bool isread) {
    Expr *fex, *buf, *cnt;
    if (!p_blockargs(&fex, &buf, &cnt))
        return nullptr;
    Expr *res = p_optarg(TOK_COMMA, tp_integer);
    skipcloseparen();
    const char *name = isread ? "fread" : "fwrite";
    cnt = convert_size(buf->val.type, cnt, isread ? "BLOCKREAD" : "BLOCKWRITE");
    Stmt *sp;
    if (res) {
        // The item size is 1 and the count is the number of bytes, so the return value is the
        // number of bytes moved. If 300 of 512 bytes are left, the result variable gets 300.
        Expr *c = makeexpr_bicall_4(name, tp_integer, makeexpr_addr(buf), makeexpr_long(1),
                                    makeexpr_arglong(cnt, 1), stream(fex));
        sp = makestmt_assign(res, c);
        if (!iocheck_flag)
            sp = makestmt_seq(sp, makestmt_ioresult0());
    } else {
        // Without a result variable the whole block is a single item, so the call returns 1 for a
        // full transfer and 0 for a short one. With 300 of 512 bytes left it returns 0, which the
        // check below reports.
        Expr *c = makeexpr_bicall_4(name, tp_integer, makeexpr_addr(buf),
                                    makeexpr_arglong(cnt, 1), makeexpr_long(1), stream(fex));
        bool check = isread ? checkactive(checkfileeof) : checkactive(checkfilewrite);
        if (check)
            c = makeexpr_setio(makeexpr_rel(EK_EQ, c, makeexpr_long(1)),
                               isread ? endoffilename : filewriteerrorname);
        sp = makestmt_call(c);
    }
    sp = wrapopencheck(sp, fex);
    freeexpr(fex);
    return sp;
}

Stmt *proc_blockread(Meaning *, Stmt *) { return turboblock(true); }
Stmt *proc_blockwrite(Meaning *, Stmt *) { return turboblock(false); }

// The UCSD function forms: "(" file "," buffer "," count ["," block] ")".
static Expr *ucsdblock(bool isread, long unit) {
    // The unit is 512 for the block functions and 1 for the byte functions. Since it is the item
    // size, the value of the call counts whole units. A failed parse yields the constant 0,
    // because the callers need an expression.
    Expr *fex, *buf, *cnt;
    if (!p_blockargs(&fex, &buf, &cnt))
        return makeexpr_long(0);
    Expr *seek = nullptr;
    if (curtok == TOK_COMMA) {
        gettok();
        Expr *blk = p_expr(tp_integer);
        // The optional block number counts from 0, whatever SEEKBASE says: block 3 of 512 bytes
        // starts at offset 1536.
        Expr *off = makeexpr_times(blk, makeexpr_long(unit));
        Expr *whence = ansiC > 0 ? makeexpr_name("SEEK_SET", tp_int) : makeexpr_long(0);
        seek = makeexpr_bicall_3("fseek", tp_int, stream(fex), makeexpr_arglong(off, 1), whence);
    }
    skipcloseparen();
    Expr *c = makeexpr_bicall_4(isread ? "fread" : "fwrite", tp_integer, makeexpr_addr(buf),
                                makeexpr_long(unit), makeexpr_arglong(cnt, 1), stream(fex));
    freeexpr(fex);
    // The comma makes the seek run before the transfer and drops its result, so the function still
    // returns the number of units moved.
    return seek ? makeexpr_comma(seek, c) : c;
}

Expr *func_blockread(Meaning *) { return ucsdblock(true, 512); }
Expr *func_blockwrite(Meaning *) { return ucsdblock(false, 512); }
Expr *func_byteread(Meaning *) { return ucsdblock(true, 1); }
Expr *func_bytewrite(Meaning *) { return ucsdblock(false, 1); }

// readdir = READDIR "(" file "," record "," variable {"," variable} ")"
static Stmt *directaccess(bool isread) {
    Expr *fex = p_filecomma();
    Expr *rec = fex ? p_expr(tp_integer) : nullptr;
    if (!rec || !skipcomma()) {
        freeexpr(fex);
        freeexpr(rec);
        return nullptr;
    }
    Stmt *sp = makestmt_call(doseek(fex, rec));
    Expr *v = p_expr(component(fex));
    // Only the first variable has been parsed at this point. The handler runs before the closing
    // parenthesis is skipped, which leaves any further variables in the list to it. The seek comes
    // first, so the transfer starts at the requested record.
    sp = makestmt_seq(sp, isread ? handleread_bin(fex, v) : handlewrite_bin(fex, v));
    skipcloseparen();
    // One open check covers both the seek and the transfer.
    sp = wrapopencheck(sp, fex);
    freeexpr(fex);
    return sp;
}

Stmt *proc_readdir(Meaning *, Stmt *) { return directaccess(true); }
Stmt *proc_writedir(Meaning *, Stmt *) { return directaccess(false); }

// ---------------------------------------------------------------------------
// Turbo Pascal's pending I/O error
// ---------------------------------------------------------------------------

// After an error under {$I-} Turbo skips every I/O operation until
// IORESULT is read, which returns the error and clears it.

static const char *const turboioresultname = "P_getioresult";

Expr *makeexpr_turboioresult() { return makeexpr_bicall_0(turboioresultname, tp_clong); }

bool readsioresult(Expr *e) {
    if (!e)
        return false;
    // The call is recognised by its name, so code that reads IORESULT must be built with
    // makeexpr_turboioresult or with the same name to be found here.
    if (e->kind == EK_BICALL && e->val.s && !strcmp(e->val.s, turboioresultname))
        return true;
    for (int i = 0; i < e->nargs; i++)
        if (readsioresult(e->args[i]))
            return true;
    return false;
}

// Declared early because statements contain lists and lists contain statements, so the two
// functions call each other.
static bool readsioresult(Stmt *list);

// One statement, its sub-lists included.
static bool stmtreadsioresult(Stmt *sp) {
    for (Expr *e : {sp->expr1, sp->expr2, sp->expr3})
        if (readsioresult(e))
            return true;
    return readsioresult(sp->sub1) || readsioresult(sp->sub2);
}

static bool readsioresult(Stmt *list) {
    for (; list; list = list->next)
        if (stmtreadsioresult(list))
            return true;
    return false;
}

// The built-in procedures that do I/O, which Turbo skips.
static bool isioproc(Meaning *mp) {
    using Handler = Stmt *(*)(Meaning *, Stmt *);
    static const Handler handlers[] = {
        proc_read, proc_readln, proc_write, proc_writeln, proc_reset, proc_rewrite,
        proc_append, proc_close, proc_erase, proc_rename, proc_seek, proc_flush,
        proc_page, proc_blockread, proc_blockwrite,
    };
    // Procedures are recognised by their handler's address, not by name. ASSIGN is not in the
    // table, so it still takes effect while an error is pending.
    for (Handler h : handlers)
        if (mp->handler.specproc == h)
            return true;
    return false;
}

Stmt *guardturboio(Meaning *mp, Stmt *sp) {
    // The guard applies to Turbo Pascal with I/O checking off. With checking on, an error isn't
    // left pending in this way.
    if (which_lang != LANG_TURBO || iocheck_flag || !sp || !isioproc(mp))
        return sp;
    // From the first statement that reads IORESULT on no error is pending:
    // only the statements before it are skipped.
    Stmt *last = nullptr, *rest = sp;
    // Splits the list in two. For A; B; x = P_getioresult(); C, last stops at B and rest at the
    // assignment, so the result is if (no error) { A; B } followed by x = P_getioresult(); C.
    // Guarding the assignment as well would keep a pending error from ever being read and cleared.
    while (rest && !stmtreadsioresult(rest)) {
        last = rest;
        rest = rest->next;
    }
    // If the very first statement reads IORESULT, there is nothing in front of it to skip.
    if (!last)
        return sp;
    // Cuts the list so that the guard holds just the first part; the rest is joined on again at
    // the end.
    last->next = nullptr;
    // Saved before the guard is made, so that the counter can be put back once the guard has taken
    // over an existing serial number.
    long serial = curserial;
    Expr *none = makeexpr_rel(EK_EQ, makeexpr_var(mp_ioresult), makeexpr_long(0));
    Stmt *guard = makestmt_if(none, sp, nullptr);
    if (rest) {
        // The comments that follow belong after the rest, which the new
        // guard would otherwise follow: it takes its first statement's place.
        guard->serial = sp->serial;
        curserial = serial;
    }
    return makestmt_seq(guard, rest);
}

}  // namespace xlt
