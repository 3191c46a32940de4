// The statement parser: one Pascal statement of any dialect into statement
// nodes, with the mapping onto C constructs decided here (FOR bounds
// evaluated once, CASE ranges, WITH temporaries, non-local GOTO).

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

int withlevel;
Type *withlist[MAXWITHS];
Expr *withexprs[MAXWITHS];

static int trycount;         // TRY statements met so far; each takes the next number
static int loopdepth;        // loops open around the statement being parsed
static int sincemodloop = -1;   // loops opened inside the innermost Modula-2 LOOP; -1: none open
static int stmtdepth;        // nesting of p_stmt calls

// Deeper nesting than this ends the run with a message instead of
// exhausting the stack.
constexpr int MAXSTMTDEPTH = 3000;

// The C statement that stands for Turbo INLINE code.  Machine code cannot
// be carried over: a list of parts becomes assembler comments, which every
// GNU-compatible compiler accepts; the expression form is evaluated and
// dropped ("inline" itself is a C99 keyword and cannot be called).
static const char *const inlineasmname = "__asm__";
static const char *const inlinevoidname = "(void)";

void setup_parse() {
    trycount = 0;
    exitlabelcount = 0;
    fixexpr_tryblock = 0;
    strlist_empty(&includedfiles);
    clearprogress();
    withlevel = 0;
    loopdepth = 0;
    sincemodloop = -1;
    stmtdepth = 0;
}

// The statement hands its node the comments stamped with its entry serial.
static void claim(Stmt *sp, long entry, int sflags) {
    steal_comments(entry, sp->serial, sflags & SF_FIRST);
}

static Expr *labelname(Meaning *lab) {
    const char *name = lab->name && *lab->name ? lab->name : lab->sym->name;
    return makeexpr_name(format_s(name_LABEL, name), tp_integer);
}

// A comment read ahead at BEGIN, END or ELSE, added to the pending ones;
// a routine body's are filtered first.
static void takecomment(int kind, bool body, long serial) {
    Strlist *cmt = grabcomment(kind);
    if (!cmt)
        return;
    if (serial >= 0)
        changecomments(cmt, -1, -1, -1, serial);
    if (body) {
        Strlist *kept = fixbeginendcomment(cmt);
        if (!kept) {
            strlist_empty(&cmt);
            return;
        }
    }
    addcomments(cmt);
}

// ---------------------------------------------------------------------------
// Loop bodies
// ---------------------------------------------------------------------------

// Opens a loop around the statements parsed until closeloop; a Modula-2
// LOOP is what EXIT leaves.  Returns what closeloop restores.
static int openloop(bool modloop) {
    int saved = sincemodloop;
    loopdepth++;
    if (modloop)
        sincemodloop = 0;
    else if (sincemodloop >= 0)
        sincemodloop++;
    return saved;
}

static void closeloop(int saved) {
    loopdepth--;
    sincemodloop = saved;
}

// The body of a loop, parsed with the loop open.
static Stmt *p_loopbody(bool modloop = false) {
    int saved = openloop(modloop);
    Stmt *body = p_stmt(nullptr, SF_SEQ);
    closeloop(saved);
    return body;
}

// Statements separated by semicolons, up to a closing keyword (REPEAT
// ... UNTIL, TRY ... RECOVER); the opening keyword is current.
static Stmt *p_stmtseq() {
    StmtSeq list;
    int flags = SF_FIRST;
    do {
        gettok();
        list.add(p_stmt(list.head, flags));
        flags = 0;
    } while (curtok == TOK_SEMI);
    return list.head;
}

// ---------------------------------------------------------------------------
// Compound statements and IF
// ---------------------------------------------------------------------------

// compound = BEGIN stmt {; stmt} END   (Modula-2: a statement sequence)
static Stmt *p_compound(int sflags) {
    long cserial = curserial;
    bool own = (sflags & (SF_BODY | SF_SEQ)) != 0;
    bool body = (sflags & SF_BODY) != 0;
    if (own)
        takecomment(CMT_BEGIN, body, -1);
    StmtSeq seq;
    int first = sflags & SF_FIRST;
    if (modula2 <= 0) {
        do {
            gettok();
            seq.add(p_stmt(seq.head, first));
            first = 0;
        } while (curtok == TOK_SEMI);
    } else {
        for (;;) {
            if (curtok == TOK_BEGIN || curtok == TOK_SEMI)
                gettok();
            checkkeyword(TOK_ELSIF);
            if (curtok == TOK_ELSE || curtok == TOK_ELSIF)
                break;
            seq.add(p_stmt(seq.head, first));
            first = 0;
            if (curtok != TOK_SEMI)
                break;
        }
    }
    if (own) {
        takecomment(CMT_END, body, cserial);
        if (body)
            changecomments(curcomments, -1, cserial, -1, BODYSERIAL);
        curserial = cserial;
    }
    checkkeyword(TOK_ELSIF);
    if (!(modula2 > 0 && (sflags & SF_NOEND)) && curtok != TOK_BAR) {
        if (!wneedtok(TOK_END))
            skippasttoken(TOK_END);
    }
    return seq.head;
}

// ifstmt = IF expr THEN stmt {ELSIF expr THEN seq} [ELSE stmt] [END]
static Stmt *p_if(int sflags, long entry) {
    Stmt *ifs = makestmt(SK_IF);
    claim(ifs, entry, sflags);
    long branch = curserial = nextserial();
    gettok();
    ifs->expr1 = p_expr(tp_boolean);
    wneedtok(TOK_THEN);
    ifs->sub1 = p_stmt(nullptr, SF_SEQ | SF_NOEND);
    changecomments(curcomments, -1, branch, -1, ifs->serial);
    Stmt *last = ifs;
    checkkeyword(TOK_ELSIF);
    while (curtok == TOK_ELSIF) {
        Stmt *elsif = makestmt(SK_IF);
        gettok();
        elsif->expr1 = p_expr(tp_boolean);
        wneedtok(TOK_THEN);
        elsif->sub1 = p_stmt(nullptr, SF_SEQ | SF_NOEND);
        elsif->expr2 = makeexpr_long(1);
        last->sub2 = elsif;
        last = elsif;
        checkkeyword(TOK_ELSIF);
    }
    if (curtok == TOK_ELSE) {
        takecomment(CMT_ELSE, false, -1);
        int elseline = inf_lnum;
        long after = curserial;
        gettok();
        int ifline = curtok == TOK_IF ? inf_lnum : -1;
        last->sub2 = p_stmt(nullptr, SF_SEQ | SF_NOEND);
        changecomments(curcomments, -1, after, -1, branch);
        Stmt *els = last->sub2;
        if (els && els->kind == SK_IF && !els->next && modula2 <= 0) {
            bool mark = elseif > 0 || (elseif < 0 && elseline == ifline);
            freeexpr(els->expr2);
            els->expr2 = makeexpr_long(mark ? 1 : 0);
        }
    }
    if (modula2 > 0 && !wneedtok(TOK_END))
        skippasttoken(TOK_END);
    curserial = ifs->serial;
    return ifs;
}

// ---------------------------------------------------------------------------
// CASE
// ---------------------------------------------------------------------------

// The ordinal class of a type, for checking CASE labels against the
// selector: integers, characters, Booleans, or the enumeration itself.
static const void *ordclass(Type *tp) {
    while (tp && tp->kind == TK_SUBR)
        tp = tp->basetype;
    if (!tp)
        return nullptr;
    switch (tp->kind) {
    case TK_INTEGER: return tp_integer;
    case TK_CHAR: return tp_char;
    case TK_BOOLEAN: return tp_boolean;
    case TK_ENUM: return tp;
    default: return tp;
    }
}

struct CaseState {
    Type *type;              // the selector's type
    Expr *selvar;            // what the label conditions compare
    std::set<long> seen;     // constant labels so far, to find duplicates
};

struct ArmState {
    Stmt *arm;               // first label node (holds the arm's serial)
    Stmt *lastlab;           // last label node of the chain
    Expr *cond;              // the arm's condition as a test
    bool wide;               // the arm becomes an if
};

// The expression calls nothing, also through the definitions of the named
// constants in it: written as C it is a constant expression.
static bool callfree(const Expr *e) {
    if (!e)
        return true;
    if (e->kind == EK_FUNCTION || e->kind == EK_BICALL || e->kind == EK_SPCALL)
        return false;
    if (e->kind == EK_VAR) {
        Meaning *mp = val_meaning(e->val);
        return mp && mp->kind == MK_CONST && (mp->isliteral || callfree(mp->defn));
    }
    for (int i = 0; i < e->nargs; i++)
        if (!callfree(e->args[i]))
            return false;
    return true;
}

// The value of a label: named constants count (an enumeration's values, a
// CONST), provided the label written as C is a constant expression.
static Value labelvalue(Expr *value) {
    Value v = eval_expr(value);
    if (!v.type && callfree(value))
        v = eval_expr_consts(value);
    return v;
}

// One label of the arm as a switch label, unless it repeats an earlier one.
static void addlabel(ArmState &as, CaseState &cs, Expr *value) {
    Value v = labelvalue(value);
    if (!v.type) {
        as.wide = true;      // not a constant: C case labels must be
        freeexpr(value);
        return;
    }
    long n = ord_value(v);
    free_value(&v);
    if (!cs.seen.insert(n).second) {
        warning(format_d("Duplicate CASE label %d [330]", static_cast<int>(n)));
        freeexpr(value);
        return;
    }
    if (!as.arm->expr1) {
        as.arm->expr1 = value;
        return;
    }
    serialcount--;
    Stmt *lab = makestmt(SK_CASELABEL);
    lab->expr1 = value;
    as.lastlab->sub1 = lab;
    as.lastlab = lab;
}

// A constant of the selector's type with ordinal n.
static Expr *ordconst(Type *type, long n) {
    Value v{type, n, nullptr};
    return makeexpr_val(v);
}

// One label value of the selector's type, reported when it is of another.
static Expr *p_caselabel(CaseState &cs) {
    Expr *e = makeexpr_charcast(p_expr(cs.type));
    if (e && e->val.type && cs.type && ordclass(e->val.type) != ordclass(cs.type))
        badtypes();
    return gentle_cast(e, cs.type);
}

// caselabels = label [.. label] {, label [.. label]} :
static void p_caselabels(ArmState &as, CaseState &cs) {
    for (;;) {
        Expr *lo = p_caselabel(cs);
        if (curtok == TOK_DOTDOT) {
            gettok();
            Expr *hi = p_caselabel(cs);
            as.cond = makeexpr_or(as.cond, makeexpr_range(copyexpr(cs.selvar), copyexpr(lo),
                                                          copyexpr(hi), 1));
            Value lv = labelvalue(lo), hv = labelvalue(hi);
            if (lv.type && hv.type && ord_value(hv) - ord_value(lv) < caselimit) {
                for (long k = ord_value(lv); k <= ord_value(hv); k++)
                    addlabel(as, cs, ordconst(lv.type, k));
            } else {
                as.wide = true;
            }
            free_value(&lv);
            free_value(&hv);
            freeexpr(lo);
            freeexpr(hi);
        } else {
            as.cond = makeexpr_or(as.cond, makeexpr_rel(EK_EQ, copyexpr(cs.selvar), copyexpr(lo)));
            addlabel(as, cs, lo);
        }
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    wneedtok(TOK_COLON);
}

// The label nodes of an arm, without its statements.
static void freelabels(Stmt *arm) {
    while (arm) {
        Stmt *next = arm->sub1;
        freeexpr(arm->expr1);
        free(arm);
        arm = next;
    }
}

// Tokens that may begin a CASE label.
static bool labelstart(int tok) {
    switch (tok) {
    case TOK_IDENT: case TOK_INTLIT: case TOK_HEXLIT: case TOK_OCTLIT:
    case TOK_CHARLIT: case TOK_STRLIT: case TOK_MINUS: case TOK_PLUS: case TOK_LPAREN:
        return true;
    default:
        return false;
    }
}

static bool caseends(int tok) {
    return tok == TOK_END || tok == TOK_OTHERWISE || tok == TOK_ELSE || tok == TOK_EOF;
}

// The default part: OTHERWISE|ELSE stmt {; stmt} (END is current after)
static Stmt *p_casedefault() {
    gettok();
    while (curtok == TOK_SEMI)
        gettok();
    StmtSeq list;
    int flags = SF_FIRST;
    for (;;) {
        list.add(p_stmt(nullptr, flags));
        flags = 0;
        if (curtok != TOK_SEMI)
            break;
        while (curtok == TOK_SEMI)
            gettok();
        if (curtok == TOK_END)
            break;
    }
    if (!wexpecttok(TOK_END))
        skiptotoken(TOK_END);
    return list.head;
}

// casestmt = CASE expr OF arm {; arm} [OTHERWISE|ELSE stmts] END
static Stmt *p_case(int sflags, long entry) {
    gettok();
    Expr *sel = p_ord_expr();
    CaseState cs{sel->val.type, nullptr, {}};
    Meaning *temp = nullptr;
    if (!nosideeffects(sel, 1))
        temp = makestmttempvar(sel->val.type, name_TEMP);
    cs.selvar = temp ? makeexpr_var(temp) : copyexpr(sel);
    Stmt *casenode = makestmt(SK_CASE);
    claim(casenode, entry, sflags);
    casenode->expr1 = sel;
    if (!wneedtok(TOK_OF)) {
        skippasttoken(TOK_END);
        if (temp)
            canceltempvar(temp);
        freeexpr(cs.selvar);
        return casenode;
    }
    while (curtok == TOK_BAR)
        gettok();
    checkkeyword(TOK_OTHERWISE);
    Stmt **armtail = &casenode->sub1;
    Stmt *ifchain = nullptr, *iflast = nullptr;
    bool firstarm = true;
    while (!caseends(curtok)) {
        long cur = curserial;
        ArmState as{makestmt(SK_CASELABEL), nullptr, nullptr, false};
        as.lastlab = as.arm;
        steal_comments(cur, as.arm->serial, firstarm);
        firstarm = false;
        p_caselabels(as, cs);
        // A Modula-2 arm ends at the next bar, ELSE or the CASE's own END.
        Stmt *stmts = p_stmt(nullptr, SF_SEQ | (modula2 > 0 ? SF_NOEND : 0));
        if (as.wide) {
            freelabels(as.arm->sub1);
            freeexpr(as.arm->expr1);
            as.arm->kind = SK_IF;
            as.arm->sub1 = stmts;
            as.arm->expr1 = as.cond;
            if (iflast) {
                iflast->sub2 = as.arm;
                as.arm->expr2 = makeexpr_long(elseif != 0 ? 1 : 0);
            } else {
                ifchain = as.arm;
            }
            iflast = as.arm;
        } else if (!as.arm->expr1) {
            // Every label repeated an earlier arm's: the arm is never reached.
            freelabels(as.arm);
            free_stmt(stmts);
            freeexpr(as.cond);
        } else {
            as.lastlab->sub1 = stmts;
            *armtail = as.arm;
            armtail = &as.arm->next;
            freeexpr(as.cond);
        }
        checkkeyword(TOK_OTHERWISE);
        if (caseends(curtok))
            break;
        if (curtok == TOK_BAR) {
            while (curtok == TOK_BAR)
                gettok();
        } else if (!wneedtok(TOK_SEMI) && !labelstart(curtok)) {
            break;
        }
        checkkeyword(TOK_OTHERWISE);
    }
    freeexpr(cs.selvar);
    if (ifchain) {
        *armtail = ifchain;
    }
    Stmt *deflt = nullptr;
    checkkeyword(TOK_OTHERWISE);
    if (curtok == TOK_OTHERWISE || curtok == TOK_ELSE)
        deflt = p_casedefault();
    else if (casecheck == 1 || (casecheck == 2 && range_flag))
        deflt = makestmt(SK_CASECHECK);
    if (iflast)
        iflast->sub2 = deflt;
    else
        *armtail = deflt;
    Stmt *result = casenode;
    if (temp) {
        if (ifchain) {
            Stmt *save = makestmt_assign(makeexpr_var(temp), casenode->expr1);
            casenode->expr1 = makeexpr_var(temp);
            save->next = casenode;
            result = save;
        } else {
            canceltempvar(temp);
        }
    }
    // Labels above 127 match only a selector read as an unsigned char.
    if (!cs.seen.empty() && *cs.seen.rbegin() > 127)
        casenode->expr1 = char_value(casenode->expr1);
    curserial = casenode->serial;
    takecomment(CMT_END, false, -1);
    if (!wneedtok(TOK_END))
        skippasttoken(TOK_END);
    return result;
}

// ---------------------------------------------------------------------------
// Loops
// ---------------------------------------------------------------------------

// whilestmt = WHILE expr DO stmt
static Stmt *p_while(int sflags, long entry) {
    Stmt *ws = makestmt(SK_WHILE);
    claim(ws, entry, sflags);
    gettok();
    ws->expr1 = p_expr(tp_boolean);
    wneedtok(TOK_DO);
    ws->sub1 = p_loopbody();
    return ws;
}

// loopstmt = LOOP seq END   (Modula-2)
static Stmt *p_loop(int sflags, long entry) {
    Stmt *ls = makestmt(SK_WHILE);
    claim(ls, entry, sflags);
    ls->expr1 = makeexpr_long(1);
    gettok();
    ls->sub1 = p_loopbody(true);
    return ls;
}

// repeatstmt = REPEAT stmt {; stmt} UNTIL expr
static Stmt *p_repeat(int sflags, long entry) {
    Stmt *rs = makestmt(SK_REPEAT);
    claim(rs, entry, sflags);
    int saved = openloop(false);
    rs->sub1 = p_stmtseq();
    closeloop(saved);
    Expr *cond;
    if (wneedtok(TOK_UNTIL)) {
        cond = p_expr(tp_boolean);
    } else if (curtok == TOK_END || curtok == TOK_EOF || curtok == TOK_ELSE) {
        cond = makeexpr_val(Value{tp_boolean, 1, nullptr});   // run the body once
    } else {
        skippasttoken(TOK_UNTIL);
        cond = p_expr(tp_boolean);
    }
    rs->expr1 = makeexpr_not(cond);
    curserial = rs->serial;
    takecomment(CMT_END, false, -1);
    return rs;
}

// The wider type a FOR loop must count in when the C test against this
// limit could never fail in the loop variable's own type, or null.
static Type *forwidetype(Type *vartype, Expr *limit, bool down) {
    Type *base = findbasetype(vartype, 0x40);
    Value lv;   // shares the literal's text: not to be freed
    int lit = isliteralconst(limit, &lv);
    if (lit == 1 && !lv.type)
        lv = val_meaning(limit->val)->val;   // a named constant kept by name
    bool ismaxint = limit->kind == EK_VAR && mp_maxint && val_meaning(limit->val) == mp_maxint;
    if (!lit || (!lv.type && !ismaxint))
        return nullptr;
    long n = ismaxint && !lv.type ? 2147483647L : ord_value(lv);
    bool bytelike = base == tp_char || base == tp_schar || base == tp_uchar || base == tp_sbyte ||
                    base == tp_ubyte || base == tp_abyte || base == tp_boolean;
    if (bytelike) {
        bool sbyte = base == tp_sbyte || base == tp_schar;
        bool ubyte = base == tp_ubyte || base == tp_uchar;
        if ((n == 0 && !sbyte) || n == -128 || (n == 127 && !ubyte) || n == 255)
            return tp_sshort;
        if (base == tp_char && lit == 2 && n > 127 && (useAnyptrMacros == 1 || unsignedchar != 1))
            return tp_sshort;
        return nullptr;
    }
    // A C enum of non-negative values may be unsigned: counting down to the
    // first value would wrap instead of ending.
    if (base && base->kind == TK_ENUM && n == 0 && down)
        return tp_integer;
    if ((base == tp_sshort && (n == -32768 || n == 32767)) ||
        (base == tp_ushort && (n == 0 || n == 65535)))
        return tp_integer;
    if ((base == tp_integer || base == tp_int) && (n == 2147483647L || ismaxint))
        return tp_unsigned;
    return nullptr;
}

// Skips a FOR statement whose header cannot be read: past DO and the body.
static Stmt *abandonfor(Stmt *fs, Expr *a, Expr *b) {
    freeexpr(a);
    freeexpr(b);
    free_stmt(fs);
    skippasttoken(TOK_DO);
    free_stmt(p_loopbody());
    return nullptr;
}

struct ForParts {
    Expr *var;        // the loop variable as written
    Expr *lv;         // what the C loop counts: the variable or its wide temporary
    Expr *init, *limit, *step;
    bool negstep;
};

// The step and its direction: BY expr, or 1 / -1 for TO / DOWNTO.
static void p_forstep(ForParts &fp, bool down) {
    checkkeyword(TOK_BY);
    if (curtok != TOK_BY) {
        fp.step = makeexpr_long(down ? -1 : 1);
        fp.negstep = down;
        return;
    }
    gettok();
    fp.step = p_expr(tp_integer);
    int signs = possiblesigns(fp.step);
    if ((signs & 1) && (signs & 4)) {
        fp.negstep = expr_is_neg(fp.step) != 0;
        note(fp.negstep ? "Assuming FOR loop step is negative [252]"
                        : "Assuming FOR loop step is positive [252]");
    } else {
        fp.negstep = (signs & 1) != 0;
    }
}

// The step is the constant 1 or -1 and the limit is x + (-step): the limit
// temporary can hold x itself.
static bool limitplusstep(const ForParts &fp, long &stepval) {
    if (!(checkconst(fp.step, 1) || checkconst(fp.step, -1)))
        return false;
    stepval = checkconst(fp.step, 1) ? 1 : -1;
    Expr *lim = fp.limit;
    return lim->kind == EK_PLUS && lim->nargs >= 2 && checkconst(lim->args[lim->nargs - 1], -stepval);
}

// Builds the initialisation and the test of the C for, with the limit
// evaluated once (into limtemp) where it must be, or cancels limtemp.
// A char counted between literals of 0..127, the step past the limit
// included ('a' to 'z', 'Z' downto 'A'), is never negative where C's char
// is signed: its test needs no unsigned read.
static bool signfreechars(const ForParts &fp) {
    auto small = [](Expr *e) { return isliteralexpr(e) && e->val.i >= 0 && e->val.i <= 127; };
    if (!small(fp.init) || !small(fp.limit) || !isliteralexpr(fp.step))
        return false;
    long past = fp.limit->val.i + fp.step->val.i;
    return past >= 0 && past <= 127;
}

static void forbounds(Stmt *fs, ForParts &fp, Meaning *limtemp, bool fixed) {
    bool signfree = signfreechars(fp);   // before the limit is taken over
    Expr *init = nullptr;
    if (!exprsame(fp.init, fp.lv, 1))
        init = makeexpr_assign(copyexpr(fp.lv), copyexpr(fp.init));
    bool order = (!nodependencies(fp.init, 2) && !nosideeffects(fp.limit, 1)) ||
                 (!nodependencies(fp.limit, 2) && !nosideeffects(fp.init, 1));
    fs->expr2 = fp.limit;
    bool copylimit = !fixed && (!simplefor(fs, fp.var) || order);
    fs->expr2 = nullptr;
    Expr *against;
    if (copylimit) {
        long stepval = 0;
        Expr *held = fp.limit;
        if (limitplusstep(fp, stepval)) {
            held = makeexpr_plus(fp.limit, makeexpr_long(stepval));
            against = makeexpr_plus(makeexpr_var(limtemp), makeexpr_long(-stepval));
        } else {
            against = makeexpr_var(limtemp);
        }
        Expr *save = makeexpr_assign(makeexpr_var(limtemp), held);
        if (!forevalorder || !order) {
            if (order)
                note("Evaluating FOR loop limit before initial value [315]");
            init = init ? makeexpr_comma(save, init) : save;
        } else if (!exprdepends(held, fp.lv)) {
            init = init ? makeexpr_comma(init, save) : save;
        } else {
            Meaning *t2 = makestmttempvar(fp.lv->val.type, name_TEMP);
            Expr *first = makeexpr_assign(makeexpr_var(t2), copyexpr(fp.init));
            freeexpr(init);
            init = makeexpr_comma(makeexpr_comma(first, save),
                                  makeexpr_assign(copyexpr(fp.lv), makeexpr_var(t2)));
        }
    } else {
        canceltempvar(limtemp);
        against = fp.limit;
    }
    freeexpr(fp.init);
    fs->expr1 = init;
    fs->expr2 = makeexpr_rel(fp.negstep ? EK_GE : EK_LE, copyexpr(fp.lv), against);
    if (signfree && fs->expr2->nargs == 2 && unsignedread(&fs->expr2->args[0]))
        fs->expr2->args[0] = grabarg(fs->expr2->args[0], 0);
}

// Shifts the loop variable so the body can use it plainly, when every use
// carries the same offset.
static void offsetfor(Stmt *fs, ForParts &fp) {
    if (!offsetforloops || fp.var->kind != EK_VAR)
        return;
    long k = checkvaroffset(fs->sub1, val_meaning(fp.var->val));
    if (!k)
        return;
    Expr *shifted = makeexpr_inc(copyexpr(fp.var), makeexpr_long(-k));
    replaceexpr(fs->sub1, fp.var, shifted);
    freeexpr(shifted);
    fp.init = makeexpr_inc(fp.init, makeexpr_long(k));
    fp.limit = makeexpr_inc(fp.limit, makeexpr_long(k));
}

// forstmt = FOR var := expr (TO|DOWNTO) expr [BY expr] DO stmt
static Stmt *p_for(int sflags, long entry) {
    Stmt *fs = makestmt(SK_FOR);
    claim(fs, entry, sflags);
    int fixedbefore = fixedflag;
    gettok();
    ForParts fp{};
    fp.var = p_expr(tp_integer);
    if (!wneedtok(TOK_ASSIGN))
        return abandonfor(fs, fp.var, nullptr);
    // The C loop assigns and increments the control; anything else than a
    // variable there would give C that does not compile, or count wrongly.
    if (!expr_is_lvalue(fp.var)) {
        warning("FOR loop control is not a variable [339]");
        return abandonfor(fs, fp.var, nullptr);
    }
    Type *vt = fp.var->val.type;
    fp.init = makeexpr_charcast(p_expr(vt));
    bool down = curtok == TOK_DOWNTO;
    if (down)
        gettok();
    else if (!wneedtok(TOK_TO))
        return abandonfor(fs, fp.var, fp.init);
    fp.limit = makeexpr_charcast(p_expr(vt));
    p_forstep(fp, down);
    Meaning *wide = nullptr;
    if (fp.var->kind == EK_VAR)
        if (Type *wt = forwidetype(vt, fp.limit, fp.negstep))
            wide = makestmttempvar(wt, name_TEMP);
    fp.lv = wide ? makeexpr_var(wide) : copyexpr(fp.var);
    if (wide) {
        // The wide counter holds the bounds' ordinals.
        fp.init = char_value(fp.init);
        fp.limit = char_value(fp.limit);
    }
    // The step is looked at again for the limit: the increment takes a copy
    // (adding it to a literal variable, after a syntax error, frees it).
    fs->expr3 = makeexpr_assign(copyexpr(fp.lv), makeexpr_inc(copyexpr(fp.lv), copyexpr(fp.step)));
    wneedtok(TOK_DO);
    bool fixed = fixedflag != fixedbefore;
    // The limit temporary is taken before the body is parsed, so that a loop
    // nested in the body cannot be given the same one: it holds the limit
    // while the body runs.
    Meaning *limtemp = makestmttempvar(fp.lv->val.type, name_FOR);
    fs->sub1 = p_loopbody();
    if (wide) {
        if (checkexprchanged(fs->sub1, fp.var)) {
            Meaning *mp = val_meaning(fp.var->val);
            note(format_s("Rewritten FOR loop won't work if it meddles with %s [253]",
                          mp && mp->name ? mp->name : "the loop variable"));
        }
        fs->sub1 = makestmt_seq(makestmt_assign(copyexpr(fp.var), makeexpr_var(wide)), fs->sub1);
    } else {
        offsetfor(fs, fp);
    }
    forbounds(fs, fp, limtemp, fixed);
    freeexpr(fp.step);
    freeexpr(fp.var);
    freeexpr(fp.lv);
    curserial = fs->serial;
    return fs;
}

int simplefor(Stmt *forstmt, Expr *var) {
    Expr *limit = forstmt->expr2;
    return exprspeed(limit) <= 3 && !checkexprchanged(forstmt->sub1, limit) &&
           !exproccurs(limit, var);
}

// ---------------------------------------------------------------------------
// WITH, GOTO, TRY, RETURN, INLINE
// ---------------------------------------------------------------------------

int simplewith(Expr *e) {
    while (e && e->kind == EK_DOT)
        e = e->args[0];
    return e && (e->kind == EK_CONST || e->kind == EK_VAR);
}

// withstmt = WITH expr {, expr} DO stmt   (Modula-2: WITH expr DO seq END)
static Stmt *p_with(int sflags) {
    if (withlevel >= MAXWITHS - 1)
        error("Too many nested WITHs");
    gettok();
    Expr *rec = p_expr(nullptr);
    Type *rt = rec->val.type;
    if (!rt || rt->kind != TK_RECORD)
        warning("Argument of WITH is not a RECORD [264]");
    withlist[withlevel] = rt;
    Meaning *tvar = nullptr;
    // A record that is only a value (a function result) has no address to
    // take: it is copied once into a record temporary, used directly.
    Meaning *rtemp = nullptr;
    if (simplewith(rec)) {
        withexprs[withlevel] = rec;
    } else if (rt && rt->kind == TK_RECORD && !expr_is_lvalue(rec)) {
        rtemp = makestmttempvar(rt, name_WITH);
        withexprs[withlevel] = makeexpr_var(rtemp);
    } else {
        tvar = makestmttempvar(makepointertype(rt), name_WITH);
        withexprs[withlevel] = makeexpr_hat(makeexpr_var(tvar), 0);
    }
    withlevel++;
    int bodyflags = sflags & SF_FIRST;
    if (curtok == TOK_COMMA) {
        curtok = TOK_WITH;
    } else {
        wneedtok(TOK_DO);
        if (modula2 > 0)
            bodyflags |= SF_SEQ;   // WITH r DO seq END
    }
    Stmt *body = p_stmt(nullptr, bodyflags);
    withlevel--;
    if (rtemp) {
        freeexpr(withexprs[withlevel]);
        withexprs[withlevel] = nullptr;
        return makestmt_seq(makestmt_assign(makeexpr_var(rtemp), rec), body);
    }
    if (!tvar) {
        freeexpr(rec);   // the body holds copies of it
        withexprs[withlevel] = nullptr;
        return body;
    }
    freeexpr(withexprs[withlevel]);
    withexprs[withlevel] = nullptr;
    Expr *ptr = rec->kind == EK_HAT ? rec->args[0] : nullptr;
    if (ptr && ptr->kind == EK_VAR && !checkvarchanged(body, val_meaning(ptr->val))) {
        Expr *old = makeexpr_var(tvar);
        replaceexpr(body, old, ptr);
        freeexpr(old);
        freeexpr(rec);
        canceltempvar(tvar);
        return body;
    }
    return makestmt_seq(makestmt_assign(makeexpr_var(tvar), makeexpr_addr(rec)), body);
}

// The jump out of this routine to a label of an enclosing one.
static Stmt *nonlocalgoto(Meaning *lab) {
    lab->val.i = 1;
    Stmt *list = close_files_to_ctx(lab->ctx);
    Meaning *jb = lab->chain;
    if (!jb) {
        intwarning("p_stmt", "label without a jump buffer");
        return list;
    }
    var_reference(jb);
    if (lab->ctx && lab->ctx->kind == MK_MODULE && !jb->wasdeclared) {
        outsection(minorspace);
        declarevar(jb, 7);
        outsection(minorspace);
        jb->wasdeclared = 1;
    }
    Expr *call = makeexpr_bicall_2("longjmp", tp_void, makeexpr_var(jb), makeexpr_long(1));
    return makestmt_seq(list, makestmt_call(call));
}

// gotostmt = GOTO label
static Stmt *p_goto(int sflags, long entry) {
    gettok();
    if (!findlabelsym()) {
        warning("Expected a label [263]");
        if (curtok == TOK_IDENT || curtok == TOK_INTLIT)
            gettok();
        return nullptr;
    }
    Meaning *lab = curtokmeaning;
    Stmt *result;
    if (lab->ctx == curctx) {
        result = makestmt(SK_GOTO);
        claim(result, entry, sflags);
        result->expr1 = labelname(lab);
    } else {
        result = nonlocalgoto(lab);
    }
    gettok();
    return result;
}

// trystmt = TRY stmt {; stmt} RECOVER stmt
static Stmt *p_try(int sflags, long entry) {
    findsymbol("RECOVER")->flags &= ~KWPOSS;
    Stmt *ts = makestmt(SK_TRY);
    claim(ts, entry, sflags);
    ts->expr1 = makeexpr_long(++trycount);
    ts->sub1 = p_stmtseq();
    checkkeyword(TOK_RECOVER);
    if (!wneedtok(TOK_RECOVER))
        skippasttoken(TOK_RECOVER);
    ts->sub2 = p_stmt(nullptr, SF_SEQ);
    return ts;
}

// returnstmt = RETURN [expr]   (Modula-2)
static Stmt *p_return(int sflags, long entry) {
    Stmt *rs = makestmt(SK_RETURN);
    claim(rs, entry, sflags);
    gettok();
    if (curctx && curctx->isfunction) {
        Type *type = curctx->cbase ? curctx->cbase->type : tp_integer;
        rs->expr1 = gentle_cast(p_expr(type), type);
    }
    return rs;
}

// inlinestmt = INLINE ( part {/ part} ) | INLINE expr
static Stmt *p_inline() {
    note("Inline assembly language encountered [254]");
    gettok();
    if (curtok != TOK_LPAREN) {
        Expr *e = p_expr(tp_integer);
        return makestmt_call(makeexpr_bicall_1(inlinevoidname, tp_void, e));
    }
    Stmt *list = nullptr;
    for (;;) {
        std::string part = getinlinepart();
        if (part.empty())
            break;
        Expr *text = makeexpr_string(format_s("# inline %s", part.c_str()));
        list = makestmt_seq(list, makestmt_call(makeexpr_bicall_1(inlineasmname, tp_void, text)));
        if (*inbufptr == '/')
            inbufptr++;
    }
    gettok();
    if (curtok == TOK_RPAREN)
        gettok();
    else
        wneedtok(TOK_RPAREN);
    return list;
}

// atstmt = @ expr := expr   (Turbo)
static Stmt *p_atassign(int sflags, long entry) {
    Stmt *sp = makestmt(SK_ASSIGN);
    claim(sp, entry, sflags);
    Expr *left = p_expr(nullptr);
    if (wneedtok(TOK_ASSIGN))
        left = makeexpr_assign(left, p_expr(left->val.type));
    sp->expr1 = left;
    return sp;
}

// ---------------------------------------------------------------------------
// Identifier statements: assignments and calls
// ---------------------------------------------------------------------------

// The call of an undefined name: name [( expr {, expr} )]
static Expr *p_namedcall(const std::string &name) {
    Expr *call = makeexpr_bicall_0(name.c_str(), tp_void);
    if (curtok != TOK_LPAREN)
        return call;
    gettok();
    if (curtok != TOK_RPAREN) {
        for (;;) {
            insertarg(&call, call->nargs, p_expr(nullptr));
            if (curtok != TOK_COMMA)
                break;
            gettok();
        }
    }
    skipcloseparen();
    return call;
}

// A statement beginning with an undefined identifier.
static Stmt *p_undefstmt(int sflags, long entry) {
    Symbol *sym = curtoksym;
    std::string name = curtokcase;
    Stmt *sp = makestmt(SK_ASSIGN);
    claim(sp, entry, sflags);
    gettok();
    if (curtok == TOK_ASSIGN) {
        gettok();
        Expr *right = p_expr(nullptr);
        Meaning *mp = addmeaning(sym, MK_VAR);
        mp->type = right->val.type ? right->val.type : tp_integer;
        sp->expr1 = makeexpr_assign(makeexpr_var(mp), right);
    } else if (curtok == TOK_CARET || curtok == TOK_AT || curtok == TOK_LBRACK ||
               curtok == TOK_DOT) {
        Expr *left = fake_dots_n_hats(makeexpr_name(name.c_str(), tp_integer));
        if (wneedtok(TOK_ASSIGN))
            left = makeexpr_assign(left, p_expr(nullptr));
        sp->expr1 = left;
    } else {
        sp->expr1 = p_namedcall(name);
    }
    if (!tryfuncmacro(&sp->expr1, nullptr))
        undefsym(sym);
    return sp;
}

// Turbo Break and Continue without arguments: the loop's own exits.
static bool isloopexit(Meaning *mp, StmtKind &kind) {
    if (curtok != TOK_IDENT || !curtoksym)
        return false;
    if (mp && mp->kind != MK_SPECIAL && !(mp->kind == MK_FUNCTION && mp->ctx == nullctx))
        return false;   // the program's own routine or variable of that name
    if (peeknextchar() == '(')
        return false;
    bool turbo = which_lang == LANG_TURBO;
    if (!strcicmp(curtoksym->name, "BREAK") && (turbo || !mp)) {
        kind = SK_BREAK;
        return true;
    }
    if (!strcicmp(curtoksym->name, "CONTINUE") && (turbo || !mp)) {
        kind = SK_CONTINUE;
        return true;
    }
    return false;
}

Stmt *makeloopexit(StmtKind kind, const char *word) {
    if (!loopdepth) {
        warning(format_s("%s is not inside a loop [331]", word));
        return nullptr;
    }
    return makestmt(kind);
}

Stmt *makemodulaexit() {
    if (sincemodloop < 0) {
        warning("EXIT is not inside a LOOP [331]");
        return nullptr;
    }
    Stmt *sp = makestmt(SK_BREAK);
    if (sincemodloop > 0)   // from inside loops nested in the LOOP
        sp->expr1 = makeexpr_long(sincemodloop + 1);
    return sp;
}

static Stmt *p_loopexit(StmtKind kind, int sflags, long entry) {
    gettok();
    Stmt *sp = makeloopexit(kind, kind == SK_BREAK ? "Break" : "Continue");
    if (sp)
        claim(sp, entry, sflags);
    return sp;
}

// Built-ins that exist as functions and procedures: the statement form.
static Meaning *procedureform(Meaning *mp) {
    struct { Meaning **from, **to; } twins[] = {
        {&mp_str_hp, &mp_str_turbo}, {&mp_val_modula, &mp_val_turbo},
        {&mp_blockread_ucsd, &mp_blockread_turbo}, {&mp_blockwrite_ucsd, &mp_blockwrite_turbo},
        {&mp_dec_dec, &mp_dec_turbo},
    };
    for (const auto &t : twins)
        if (mp && mp == *t.from && *t.to)
            return *t.to;
    return mp;
}

// A call of a procedure of the program or of a standard one.
static Stmt *p_proccall(Meaning *mp, int sflags, long entry) {
    mp->refcount++;
    gettok();
    Expr *call = p_funccall(mp);
    if (!mp->defn)
        need_forward_decl(mp);
    bool leavealone = mp->sym && (mp->sym->flags & LEAVEALONE);
    // A call left without its argument list (already reported) is only a
    // name: the handler needs every argument in place.
    if (mp->handler.stdproc && !leavealone && !mp->defn && call->kind == EK_FUNCTION)
        return mp->handler.stdproc(call);
    Stmt *sp = makestmt_call(call);
    claim(sp, entry, sflags);
    return sp;
}

// A built-in procedure whose handler parses its own arguments.
static Stmt *p_specialcall(Meaning *mp, Stmt *slist, int sflags, long entry) {
    if (!mp->handler.specproc || mp->isfunction) {
        symclass(mp->sym);
        std::string name = curtokcase;
        gettok();
        Stmt *sp = makestmt_call(p_namedcall(name));
        claim(sp, entry, sflags);
        return sp;
    }
    bool leavealone = mp->sym && (mp->sym->flags & LEAVEALONE);
    if (leavealone || mp->defn) {
        std::string name = mp->name ? mp->name : curtokcase;
        gettok();
        Stmt *sp = makestmt_call(p_namedcall(name));
        claim(sp, entry, sflags);
        tryfuncmacro(&sp->expr1, mp);
        return sp;
    }
    gettok();
    return guardturboio(mp, mp->handler.specproc(mp, slist));
}

// The routine among those being parsed (curctx and its enclosing ones).
static bool beingparsed(Meaning *mp) {
    for (Meaning *ctx = curctx; ctx; ctx = ctx->ctx)
        if (ctx == mp)
            return true;
    return false;
}

// The left side of an assignment to a function's result inside its body.
static Expr *p_resultvar(Meaning *func) {
    Meaning *rv = func->cbase;
    gettok();
    var_reference(rv);
    Expr *e = makeexpr_var(rv);
    if (rv->kind == MK_VARPARAM)
        e = makeexpr_hat(e, 0);
    return dots_n_hats(e, nullptr);
}

// assignment = variable := expr | expression statement
static Stmt *p_assignment(Meaning *mp, int sflags, long entry) {
    Stmt *sp = makestmt(SK_ASSIGN);
    claim(sp, entry, sflags);
    Expr *left;
    if (mp && mp->kind == MK_FUNCTION && mp->isfunction && mp->cbase && beingparsed(mp) &&
        peeknextchar() != '(')
        left = p_resultvar(mp);
    else
        left = p_expr(tp_void);   // statement context: a procedure pointer is called
    if (curtok != TOK_ASSIGN) {
        sp->expr1 = left;
        return sp;
    }
    gettok();
    if (curtok == TOK_IDENT && !curtokmeaning && !strcicmp(curtokbuf.c_str(), "ZERO")) {
        gettok();
        Expr *size = makeexpr_sizeof(copyexpr(left), 0);
        sp->expr1 = makeexpr_bicall_3("memset", tp_void, makeexpr_addr(left), makeexpr_long(0),
                                      size);
        return sp;
    }
    sp->expr1 = makeexpr_userassign(left, p_expr(left->val.type));
    return sp;
}

static Stmt *p_identkind(Stmt *slist, int sflags, long entry) {
    int level;
    if (Meaning *f = withfield(curtoksym, &level))   // a field or method of an open WITH
        return p_assignment(f->kind == MK_FUNCTION ? f : nullptr, sflags, entry);
    Meaning *mp = procedureform(curtokmeaning);
    StmtKind exitkind;
    if (isloopexit(mp, exitkind))
        return p_loopexit(exitkind, sflags, entry);
    if (!mp && isturboword("INHERITED"))
        return p_assignment(nullptr, sflags, entry);
    if (!mp)
        return p_undefstmt(sflags, entry);
    if (mp->kind == MK_FUNCTION && !mp->isfunction)
        return p_proccall(mp, sflags, entry);
    if (mp->kind == MK_SPECIAL)
        return p_specialcall(mp, slist, sflags, entry);
    return p_assignment(mp, sflags, entry);
}

// A call whose statements are made only after its arguments are read
// (built-in handlers) finds the comment at the end of its line stamped
// with the serial the statement started with: it goes to the statement's
// last node.
static Stmt *p_identstmt(Stmt *slist, int sflags, long entry) {
    Strlist *mark = lastcomment();
    Stmt *list = p_identkind(slist, sflags, entry);
    if (!list)
        return list;
    Stmt *last = list;
    while (last->next)
        last = last->next;
    if (last->serial == entry)
        return list;
    retagcomments(mark ? mark->next : curcomments, CMT_TRAIL, entry, last->serial);
    return list;
}

// ---------------------------------------------------------------------------
// p_stmt
// ---------------------------------------------------------------------------

// label: {label:}
static Stmt *p_labels(int &sflags) {
    Stmt *list = nullptr;
    while ((curtok == TOK_IDENT || curtok == TOK_INTLIT) && findlabelsym()) {
        Meaning *lab = curtokmeaning;
        Stmt *sp = makestmt(SK_LABEL);
        sp->expr1 = labelname(lab);
        steal_comments(0, sp->serial, sflags & SF_FIRST);
        sflags &= ~SF_FIRST;
        gettok();
        wneedtok(TOK_COLON);
        list = makestmt_seq(list, sp);
    }
    return list;
}

// Turbo's built-in assembler: the word ASM where a statement or a body
// begins (a reserved word in Turbo, so never a name there).
bool isasmblock() {
    return which_lang == LANG_TURBO && curtok == TOK_IDENT && !strcicmp(curtokbuf.c_str(), "ASM");
}

// asmblock = ASM {instruction} END.  Machine code has no C meaning: the
// block is kept in the C as a comment, with a warning, and translates to
// no statement.
static Stmt *p_asm() {
    warning("Assembler code is not translated; it is kept as a comment [363]");
    begincommenting(inbufptr);
    do
        gettok();
    while (curtok != TOK_END && curtok != TOK_EOF);
    endcommenting(inbufptr);
    if (curtok == TOK_END)
        gettok();
    return nullptr;
}

// The statement proper, after its labels.
static Stmt *p_stmtkind(Stmt *slist, int sflags, long entry) {
    if (modula2 > 0 && (sflags & SF_SEQ))
        return p_compound(sflags);
    switch (curtok) {
    case TOK_BEGIN: return p_compound(sflags);
    case TOK_IF: return p_if(sflags, entry);
    case TOK_CASE: return p_case(sflags, entry);
    case TOK_WHILE: return p_while(sflags, entry);
    case TOK_REPEAT: return p_repeat(sflags, entry);
    case TOK_FOR: return p_for(sflags, entry);
    case TOK_WITH: return p_with(sflags);
    case TOK_GOTO: return p_goto(sflags, entry);
    case TOK_TRY: return p_try(sflags, entry);
    case TOK_LOOP: return p_loop(sflags, entry);
    case TOK_RETURN: return p_return(sflags, entry);
    case TOK_INLINE: return p_inline();
    case TOK_AT: return p_atassign(sflags, entry);
    case TOK_IDENT: return isasmblock() ? p_asm() : p_identstmt(slist, sflags, entry);
    default: return nullptr;
    }
}

Stmt *p_stmt(Stmt *slist, int sflags) {
    if (++stmtdepth > MAXSTMTDEPTH)
        error(format_d("Statements nested more than %d deep", MAXSTMTDEPTH));
    int saveloops = loopdepth, savemodloop = sincemodloop;
    if (sflags & SF_BODY)
        loopdepth = 0, sincemodloop = -1;
    TempVarList *mark = markstmttemps();
    Stmt *labels = nullptr;
    for (;;) {
        labels = makestmt_seq(labels, p_labels(sflags));
        if (curtok != TOK_INCLUDE)
            break;
        badinclude();
    }
    long entry = curserial;
    for (int tok : {TOK_TRY, TOK_INLINE, TOK_LOOP, TOK_RETURN})
        checkkeyword(tok);
    Stmt *body = p_stmtkind(slist, sflags, entry);
    if (sflags & SF_SEQ)
        curserial = entry;
    freestmttemps(mark);
    loopdepth = saveloops;
    sincemodloop = savemodloop;
    stmtdepth--;
    return makestmt_seq(labels, body);
}

int tryfuncmacro(Expr **place, Meaning *mp) {
    Expr *call = *place;
    if (!call)
        return 0;
    Expr *body = mp && mp->defn ? mp->defn : nullptr;
    if (!body) {
        const char *name = nullptr;
        if (call->kind == EK_FUNCTION) {
            Meaning *fn = val_meaning(call->val);
            name = fn && fn->sym ? fn->sym->name : nullptr;
        } else if (call->kind == EK_BICALL || call->kind == EK_NAME) {
            name = call->val.s;
        }
        Strlist *sl = name ? strlist_cifind(funcmacros, name) : nullptr;
        if (!sl)
            return 0;
        body = reinterpret_cast<Expr *>(sl->value);
    }
    if (!body)
        return 0;
    *place = replacemacargs(copyexpr(body), call);
    freeexpr(call);
    return 1;
}

}  // namespace xlt
