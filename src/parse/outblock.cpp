// The statement writer: a statement list as C text, with its braces,
// indentation and source comments placed by the layout options.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

Meaning *outcontext;

// A routine-name option may start with "*" (a macro that evaluates its
// arguments more than once); the star is not part of the name written.
static const char *routinename(const char *opt) {
    return *opt == '*' ? opt + 1 : opt;
}

// The debugging dump of a list (or of its first statement only), written
// through the output stream on lines of its own.
static void debugdump(const char *title, Stmt *sp, bool single = false) {
    if (debug <= 1)
        return;
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&buf, &len);
    Stmt *rest = sp && single ? sp->next : nullptr;
    if (rest)
        sp->next = nullptr;
    dumpstmt_file(f, sp, 1);
    if (rest)
        sp->next = rest;
    fclose(f);
    if (!line_start())
        output("\n");
    output(title);
    if (len)
        output(buf);
    free(buf);
}

int usebraces(Stmt *sp, int opts) {
    if (opts & (OB_FUNCBODY | OB_BRACES))
        return 1;
    if (opts & OB_NOBRACES)
        return 0;
    if (bracesalways == 1)
        return 1;
    if (!sp)
        return 0;
    if (sp->next)
        return 1;
    if (bracesalways == 0) {
        if (sp->kind == SK_TRY || (sp->kind == SK_IF && !sp->sub2) || (opts & OB_DOBODY))
            return 1;
    } else {
        switch (sp->kind) {
        case SK_CASE: case SK_IF: case SK_FOR: case SK_REPEAT: case SK_WHILE: case SK_TRY:
            return 1;
        default:
            break;
        }
    }
    // A comment on lines of its own needs a block around the statement.
    return findcomment(curcomments, 256 + CMT_TRAIL, sp->serial) != nullptr;
}

void outnl(long serial) {
    outtrailcomment(curcomments, serial, commentindent);
}

// A comment that follows a brace (or keyword) on the same line: a break
// point, then the comment, which ends the line.
static void outaftercomment(Strlist *cmt, int spacing) {
    out_spaces(spacing, commentoverindent, commentlen(cmt), 0);
    output("\001");
    outcomment(cmt);
}

static void out_stmt(Stmt *sp, long blockserial);

// ---------------------------------------------------------------------------
// Loops: a break inside a switch must still leave the loop.
// ---------------------------------------------------------------------------

int exitlabelcount;

// How many loops a break leaves: one, or the count a Modula-2 EXIT from
// inside loops nested in its LOOP keeps in expr1.
static long breaklevels(const Stmt *sp) { return sp->expr1 ? sp->expr1->val.i : 1; }

// Turns the breaks that leave the loop whose body starts at `sp` (at
// `depth` loops inside it) into gotos to `label` where a C break would not
// reach it: inside a switch, which a break would only leave, or inside a
// nested loop.
static bool fixswitchbreaks(Stmt *sp, bool inswitch, const char *label, long depth = 1) {
    bool found = false;
    for (; sp; sp = sp->next) {
        switch (sp->kind) {
        case SK_BREAK:
            if (breaklevels(sp) == depth && (inswitch || depth > 1)) {
                sp->kind = SK_GOTO;
                freeexpr(sp->expr1);
                sp->expr1 = makeexpr_name(label, tp_integer);
                found = true;
            }
            break;
        case SK_FOR: case SK_WHILE: case SK_REPEAT:
            // Their own breaks are theirs; only an EXIT may leave them.
            found |= fixswitchbreaks(sp->sub1, false, label, depth + 1);
            break;
        case SK_CASE:
            found |= fixswitchbreaks(sp->sub1, true, label, depth);
            break;
        default:
            found |= fixswitchbreaks(sp->sub1, inswitch, label, depth);
            found |= fixswitchbreaks(sp->sub2, inswitch, label, depth);
            break;
        }
    }
    return found;
}

static void out_loopkind(Stmt *sp);

// A loop, followed by the label that its breaks out of a switch go to.
static void out_loop(Stmt *sp) {
    std::string label = format_s(name_LABEL, format_d("_exit%d", exitlabelcount + 1));
    bool used = fixswitchbreaks(sp->sub1, false, label.c_str());
    if (used)
        exitlabelcount++;
    out_loopkind(sp);
    if (!used)
        return;
    if (!line_start())
        output("\n");
    singleindent(labelindent);
    output(label.c_str());
    output(sp->next ? ":\n" : ": ;\n");
}

// ---------------------------------------------------------------------------
// The kinds with their own layout.
// ---------------------------------------------------------------------------

static void out_return(Stmt *sp) {
    output("return");
    if (Expr *e = sp->expr1) {
        bool simple = e->kind == EK_CONST || e->kind == EK_VAR || e->kind == EK_LONGCONST ||
                      e->kind == EK_BICALL;
        if (returnparens == 0 || (returnparens != 1 && simple)) {
            output(" ");
            out_expr(e);
        } else {
            if (spaceexprs != 0)
                output(" ");
            out_expr_parens(e);
        }
    }
    output(";");
    outnl(sp->serial);
}

static void out_for(Stmt *sp) {
    output("for (");
    if (for_allornone)
        output("\007");
    if (!sp->expr1 && !sp->expr2 && !sp->expr3 && spaceexprs < 1) {
        output(";;");
    } else {
        if (sp->expr1)
            out_expr_top(sp->expr1);
        else if (spaceexprs > 0)
            output(" ");
        output(";\002");
        if (sp->expr2) {
            output(" ");
            out_expr_bool(sp->expr2);
        }
        output(";\002");
        if (sp->expr3) {
            output(" ");
            out_expr_top(sp->expr3);
        }
    }
    output(")");
    out_block(sp->sub1, 0, sp->serial);
}

static void out_repeat(Stmt *sp) {
    output("do");
    out_block(sp->sub1, OB_BRACES | OB_DOBODY, sp->serial);
    output("while (");
    out_expr_bool(sp->expr1);
    output(");");
    Strlist *end = findcomment(curcomments, CMT_END, sp->serial);
    if (end && commentvisible(end))
        outaftercomment(end, commentindent);
    else
        output("\n");
}

static void out_try(Stmt *sp) {
    int n = static_cast<int>(sp->expr1 ? sp->expr1->val.i : 0);
    output(format_d("TRY(try%d);", n));
    out_block(sp->sub1, OB_NOBRACES | OB_NULLNL, sp->serial);
    if (sp->expr2) {
        char *t = stralloc(format_d("try%d", n));
        output(format_ss("RECOVER2(%s,%s);", t, format_s(name_LABEL, t)));
        free(t);
    } else {
        output(format_d("RECOVER(try%d);", n));
    }
    out_block(sp->sub2, OB_NOBRACES | OB_NULLNL, sp->serial);
    output(format_d("ENDTRY(try%d);\n", n));
}

static void out_label(Stmt *sp) {
    if (!line_start())
        output("\n");
    singleindent(labelindent);
    out_expr(sp->expr1);
    output(":");
    if (!sp->next)
        output(" ;");
    outnl(sp->serial);
}

// if (c) then [else if (c2) then2]... [else els]
static void out_if(Stmt *sp) {
    Stmt *cur = sp;
    for (;;) {
        output("if (");
        out_expr_bool(cur->expr1);
        output(")");
        Stmt *els = cur->sub2;
        if (!els) {
            out_block(cur->sub1, 0, sp->serial);
            return;
        }
        bool marked = els->kind == SK_IF && els->expr2 ? checkconst(els->expr2, 1) : elseif > 0;
        bool chain = !findcomment(curcomments, CMT_ELSE, sp->serial + 1) && els->kind == SK_IF &&
                     !els->next && marked;
        int flag = 0;
        if (braceelse && (usebraces(cur->sub1, 0) || usebraces(els, 0) || chain))
            flag = OB_BRACES;
        out_block(cur->sub1, flag | OB_THENPART, sp->serial);
        output("else");
        if (!chain) {
            out_block(els, flag | OB_ELSEPART, sp->serial + 1);
            return;
        }
        output(" ");
        cur = els;
    }
}

static void out_loopkind(Stmt *sp) {
    switch (sp->kind) {
    case SK_FOR: out_for(sp); return;
    case SK_REPEAT: out_repeat(sp); return;
    default:
        output("while (");
        out_expr_bool(sp->expr1);
        output(")");
        out_block(sp->sub1, 0, sp->serial);
        return;
    }
}

// The labels of one arm, then its statements and its break.
static void out_casearm(Stmt *arm) {
    outsection(casespacing);
    bool hascomment = findcomment(curcomments, -1, arm->serial) != nullptr;
    singleindent(caseindent);
    flushcomments(nullptr, CMT_PRE, arm->serial);
    for (Stmt *lab = arm;; lab = lab->sub1) {
        output("case ");
        out_expr(lab->expr1);
        output(":\001");
        if (!lab->sub1) {
            outnl(arm->serial);
            if (!hascomment)
                output("/* blank case */\n");
            break;
        }
        if (lab->sub1->kind != SK_CASELABEL) {
            out_block(lab->sub1, OB_NOBRACES | OB_NOINDENT, arm->serial);
            break;
        }
        if (casetabs == 1000) {
            output("\n");
            singleindent(caseindent);
        } else {
            out_spaces(casetabs, 0, 0, 0);
        }
    }
    output("break;\n");
    flushcomments(nullptr, -1, arm->serial);
}

// The switch is not on an enumeration, or its labels name every value of
// the selector's type.
static bool coversenum(Stmt *sp) {
    Type *tp = sp->expr1 ? sp->expr1->val.type : nullptr;
    while (tp && tp->kind == TK_SUBR)
        tp = tp->basetype;
    long lo, hi;
    if (!tp || tp->kind != TK_ENUM || !ord_range(sp->expr1->val.type, &lo, &hi))
        return true;
    long labels = 0;
    for (Stmt *arm = sp->sub1; arm && arm->kind == SK_CASELABEL; arm = arm->next)
        for (Stmt *lab = arm; lab && lab->kind == SK_CASELABEL; lab = lab->sub1)
            labels++;
    return labels > hi - lo;
}

static void out_case(Stmt *sp) {
    output("switch (");
    out_expr(sp->expr1);
    output(")");
    output(braceline < 1 ? " " : "\n");
    output("{");
    outnl(sp->serial);
    int saveindent = outindent;
    moreindent(tabsize);
    moreindent(switchindent);
    bool hasdefault = false;
    for (Stmt *arm = sp->sub1; arm; arm = arm->next) {
        if (arm->kind == SK_CASELABEL) {
            out_casearm(arm);
            continue;
        }
        outsection(casespacing);
        singleindent(caseindent);
        flushcomments(nullptr, CMT_PRE, arm->serial);
        output("default:");
        out_block(arm, OB_NOBRACES | OB_NOINDENT, arm->serial);
        output("break;\n");
        flushcomments(nullptr, -1, arm->serial);
        hasdefault = true;
        break;
    }
    // A switch on an enumeration that leaves values out says that they
    // do nothing, as C compilers expect it to.
    if (!hasdefault && !coversenum(sp)) {
        outsection(casespacing);
        singleindent(caseindent);
        output("default:\n");
        output("break;\n");
    }
    outindent = saveindent;
    output("}");
    Strlist *end = findcomment(curcomments, CMT_END, sp->serial);
    if (end && commentvisible(end))
        outaftercomment(end, bracecommentindent);
    else
        output("\n");
}

// ---------------------------------------------------------------------------
// The start of a routine body: locals, start-up code, copied parameters.
// ---------------------------------------------------------------------------

// A typed constant of a big set type, built by its set-up statement.
static bool isbuiltset(Meaning *mp) {
    return mp->kind == MK_VAR && mp->defn && mp->type && mp->type->kind == TK_SET;
}

// A name for a routine's "already built" flag that no symbol spells.
static std::string builtflagname(Meaning *mp) {
    std::string name = std::string(mp->name) + "_BUILT";
    for (int n = 2; findsymbol_opt(name.c_str()); n++)
        name = std::string(mp->name) + "_BUILT" + std::to_string(n);
    findsymbol(name.c_str());   // taken: a second constant gets another
    return name;
}

// The set-up statements of the big-set typed constants of a block: at the
// start of the program for its own, at the first call of a routine for the
// routine's (a static flag remembers it, so the constant keeps any value
// the routine gives it between calls).
static void out_setupstatics(Meaning *ctx, bool once) {
    std::vector<std::string> flags;
    for (Meaning *mp = ctx->cbase; mp; mp = mp->cnext) {
        if (!isbuiltset(mp))
            continue;
        if (once) {
            flags.push_back(builtflagname(mp));
            output(format_s("static int %s = 0;\n", flags.back().c_str()));
        }
    }
    size_t k = 0;
    for (Meaning *mp = ctx->cbase; mp; mp = mp->cnext) {
        if (!isbuiltset(mp))
            continue;
        if (once) {
            const char *flag = flags[k++].c_str();
            output(format_s("if (!%s) {\n", flag));
            moreindent(tabsize);
            output(format_s("%s = 1;\n", flag));
        }
        out_expr_stmt(mp->defn);
        output(";\n");
        if (once) {
            moreindent(-tabsize);
            output("}\n");
        }
        freeexpr(mp->defn);
        mp->defn = nullptr;
    }
}

static void out_moduleinit(Meaning *mod) {
    if (mod->isliteral) {
        output(format_s(name_MAIN, ""));
        if (spacefuncs)
            output(" ");
        output("(argc,");
        if (spacecommas)
            output(" ");
        output("argv);\n");
        // Turbo's I/O errors: its numbers, and pending until IORESULT.
        if (which_lang == LANG_TURBO)
            output("P_turboio = 1;\n");
    } else {
        output("static int _was_initialized = 0;\n");
        output("if (_was_initialized++)\n");
        singleindent(tabsize);
        output("return;\n");
    }
    while (initialcalls) {
        output(initialcalls->s);
        output(";\n");
        strlist_eat(&initialcalls);
    }
    out_setupstatics(mod, false);
}

static bool isstringconst(const Expr *e) {
    return e && (e->kind == EK_CONST || e->kind == EK_LONGCONST) && e->val.type &&
           e->val.type->kind == TK_STRING;
}

static void commasep() {
    output(",\002");
    if (spacecommas)
        output(" ");
}

// The hidden static variable that a frame member points at (its initial
// value may already be written with its declaration).
static bool isstaticholder(const Meaning *mp, const Meaning *holder) {
    return mp->kind == MK_VARREF && holder->isstatic && !holder->isactive && mp->type &&
           mp->type->kind == TK_POINTER && holder->type == mp->type->basetype;
}

// One local initialised on entry: a value parameter received under another
// name, a packed-array string with an initial value, or the pointer to a
// static holder.
static void out_entrycopy(Meaning *mp, Meaning *from, bool fromconst) {
    if (mp->type && mp->type->kind == TK_ARRAY) {
        output("memcpy(");
        out_var(mp);
        commasep();
        if (fromconst) {
            output(makeCstring(mp->defn->val.s, static_cast<int>(mp->defn->val.i)));
            freeexpr(mp->defn);
            mp->defn = nullptr;
        } else {
            out_var(from);
        }
        commasep();
        output("sizeof(");
        out_type(mp->type, 1);
        output("))");
    } else if (isstaticholder(mp, from)) {
        out_var(mp);   // a pointer to the static holder
        output(" = ");
        Expr *addr = makeexpr_addr(makeexpr_var(from));
        out_expr(addr);
        freeexpr(addr);
    } else {
        out_var(mp);
        output(" = ");
        out_var(from);
    }
    output(";\n");
}

static void out_routineentry(Meaning *func) {
    Meaning *parent = func->ctx;
    if (func->invarstruct && parent && parent->kind == MK_FUNCTION && parent->invarstruct) {
        char *link = stralloc(format_s(name_LINK, parent->name));
        output(format_sss("%s.%s = %s;\n", format_s(name_VARS, func->name), link, link));
        free(link);
    }
    for (Meaning *mp = func->cbase; mp; mp = mp->cnext) {
        if (mp->kind != MK_VAR && mp->kind != MK_VARREF)
            continue;
        Meaning *next = mp->cnext;
        bool copied = mp->invarstruct && next && next->symnext == mp &&
                      (next->defn || isstaticholder(mp, next)) && func->kind == MK_FUNCTION;
        bool packedinit = isstringconst(mp->defn) && mp->type && mp->type->kind == TK_ARRAY &&
                          initpacstrings <= 0;
        if (copied || packedinit)
            out_entrycopy(mp, next, !copied);
    }
    // After the frame members are set: a static set in the frame is built
    // through its member.
    out_setupstatics(func, true);
}

static void out_header(Stmt *sp, long blockserial) {
    Meaning *func = sp->expr1 ? val_meaning(sp->expr1->val) : nullptr;
    eatblanklines();
    if (func && declarevars(func, 0))
        outsection(minorspace);
    flushcomments(nullptr, 256 + CMT_END, blockserial);
    if (!func)
        return;
    if (func->kind == MK_MODULE)
        out_moduleinit(func);
    else
        out_routineentry(func);
}

// One statement by its kind.
static void out_stmt(Stmt *sp, long blockserial) {
    switch (sp->kind) {
    case SK_ASSIGN:
        out_expr_stmt(sp->expr1);
        output(";");
        outnl(sp->serial);
        return;
    case SK_RETURN: out_return(sp); return;
    case SK_CASE: out_case(sp); return;
    case SK_IF: out_if(sp); return;
    case SK_FOR:
    case SK_WHILE:
    case SK_REPEAT:
        out_loop(sp);
        return;
    case SK_BREAK:
        output("break;");
        outnl(sp->serial);
        return;
    case SK_CONTINUE:
        output("continue;");
        outnl(sp->serial);
        return;
    case SK_TRY: out_try(sp); return;
    case SK_GOTO:
        output("goto ");
        out_expr(sp->expr1);
        output(";");
        outnl(sp->serial);
        return;
    case SK_LABEL: out_label(sp); return;
    case SK_HEADER: out_header(sp, blockserial); return;
    case SK_CASECHECK:
        output(format_s("%s();   /* CASE value range error */\n", routinename(name_CASECHECK)));
        return;
    case SK_CASELABEL:
    case SK_BODY:
        break;
    }
    intwarning("out_block", format_s("Misplaced statement kind %s [265]", stmtkindnames[sp->kind]));
}

// ---------------------------------------------------------------------------
// out_block
// ---------------------------------------------------------------------------

// The comments written at the braces of one block.
struct BlockComments {
    Strlist *first;    // after the opening brace (or after the statement head)
    Strlist *second;   // on the line after that
    Strlist *trail;    // the block's TRAIL comment
};

static BlockComments findblockcomments(long serial, int opts, bool &braces) {
    BlockComments bc{};
    bc.trail = findcomment(curcomments, CMT_TRAIL, serial);
    Strlist *begin = findcomment(curcomments, CMT_BEGIN, serial);
    bc.first = bc.trail ? bc.trail : begin;
    bc.second = bc.trail ? begin : nullptr;
    if ((bc.second || findcomment(curcomments, CMT_END, serial)) && !(opts & OB_NOBRACES))
        braces = true;
    if (opts & OB_ELSEPART) {
        if (Strlist *els = findcomment(curcomments, CMT_ELSE, serial)) {
            if (!bc.first)
                bc.first = els;
            else
                outaftercomment(els, bracecommentindent);
        }
    }
    return bc;
}

// Whether the opening brace goes on a new line.
static bool bracenewline(int opts, Strlist *first) {
    bool newline;
    if (opts & OB_ELSEPART)
        newline = (braceelseline & 2) != 0;
    else if (braceline >= 0)
        newline = braceline != 0;
    else
        newline = (opts & OB_FUNCBODY) != 0;
    int len = commentlen(first);
    if (first && cur_column() + len + 2 > linewidth && outindent + len + 2 < linewidth)
        newline = true;
    return newline;
}

static void openbrace(int opts, BlockComments &bc) {
    int braceindent = (opts & OB_FUNCBODY) ? funcopenindent : openbraceindent;
    if (!line_start()) {
        if (bc.trail && bc.second) {
            out_spaces(commentindent, commentoverindent, commentlen(bc.trail), braceindent);
            outcomment(bc.trail);
            bc.first = bc.second;
            bc.second = nullptr;
        } else {
            output(bracenewline(opts, bc.first) ? "\n" : " ");
        }
    }
    if (line_start())
        singleindent(braceindent);
    output("{");
}

// An empty body without braces: a lone semicolon.
static void nullstatement(int opts) {
    if (!line_start())
        output((nullstmtline || (opts & OB_NULLNL)) ? "\n" : " ");
    if (line_start())
        singleindent(tabsize);
    output(";");
}

// Ends the line of the opening brace (or the statement head), with the
// first comment if there is one.
static void endheadline(const BlockComments &bc, bool braces, int delta) {
    int spacing = 0;
    if (bracecombine && braces)
        spacing = applydelta(outindent, delta) - cur_column();
    if (bc.first && commentvisible(bc.first)) {
        int len = commentlen(bc.first);
        if (!line_start()) {
            int tab = bc.first == bc.trail ? commentindent : bracecommentindent;
            out_spaces(tab, commentoverindent, len, delta);
        } else {
            singleindent(delta);
            out_spaces(commentoverindent, 1000, len, 0);
        }
        outcomment(bc.first);
    } else if (spacing > 0) {
        out_n_spaces(spacing);
    } else if (!line_start()) {
        output("\n");
    }
}

// The comments of a routine body that no statement claimed, written before
// its closing brace.
static void flushleftovers(long serial) {
    Strlist *ends = extractcomment(&curcomments, CMT_END, serial);
    purgecomments();
    if (curcomments) {
        output("\n");
        flushcomments(nullptr, -1, -1);
    }
    purgecomments();
    strlist_mix(&curcomments, ends);
}

static void closebrace(int opts, long serial) {
    if (line_start())
        singleindent((opts & OB_FUNCBODY) ? funccloseindent : closebraceindent);
    output("}");
    Strlist *end = (opts & OB_DOBODY) ? nullptr : findcomment(curcomments, CMT_END, serial);
    if (end && commentvisible(end))
        outaftercomment(end, bracecommentindent);
    else if ((opts & OB_DOBODY) || ((opts & OB_THENPART) && !(braceelseline & 1)))
        output(" ");
    else
        output("\n");
}

void out_block(Stmt *spbase, int opts, long serial) {
    debugdump("out_block of:\n", spbase);
    Strlist *savedcomments = nullptr;
    bool borrowed = false;
    if (opts & OB_FUNCBODY) {
        exitlabelcount = 0;   // C labels are local to the function
        if (outcontext && outcontext->comments) {
            savedcomments = curcomments;
            curcomments = outcontext->comments;
            outcontext->comments = nullptr;
            borrowed = true;
        }
        attach_comments(spbase);
    }
    bool braces = usebraces(spbase, opts) != 0;
    BlockComments bc = findblockcomments(serial, opts, braces);
    int saveindent = outindent;
    if (braces)
        openbrace(opts, bc);
    else if (!spbase)
        nullstatement(opts);
    int delta = (opts & OB_NOINDENT) ? 0
                : (opts & OB_FUNCBODY) ? adddeltas(tabsize, bodyindent)
                : braces ? adddeltas(tabsize, blockindent)
                         : tabsize;
    futureindent(delta);
    endheadline(bc, braces, delta);
    moreindent(delta);
    if (bc.second)
        outcomment(bc.second);
    for (Stmt *sp = spbase; sp; sp = sp->next) {
        flushcomments(nullptr, CMT_PRE, sp->serial);
        if (cmtdebug)
            output(format_d("[%d] ", static_cast<int>(sp->serial)));
        out_stmt(sp, serial);
        flushcomments(nullptr, -1, sp->serial);
        debugdump("in out_block:\n", sp, true);
    }
    if (opts & OB_FUNCBODY)
        flushleftovers(serial);
    outindent = saveindent;
    if (braces)
        closebrace(opts, serial);
    if (borrowed) {
        purgecomments();
        outcontext->comments = curcomments;
        curcomments = savedcomments;
    }
}

}  // namespace xlt
