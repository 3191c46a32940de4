// Constant declarations and initialisers: CONST sections (plain constants
// as #defines or folded, Turbo typed constants, structured constants),
// VALUE sections, LABEL sections, and the structured-constant syntax they
// share (record and array constructors, repeat counts, ZERO).

#include <cstring>
#include <string>
#include <vector>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"

namespace xlt {

static const char *cname(Meaning *mp) { return mp->name ? mp->name : mp->sym->name; }

static bool isrecordtype(Type *tp) { return tp && tp->kind == TK_RECORD; }
static bool isarraytype(Type *tp) {
    return tp && (tp->kind == TK_ARRAY || tp->kind == TK_SMALLARRAY);
}
static bool isstructtype(Type *tp) { return isrecordtype(tp) || isarraytype(tp); }

// The opening and closing tokens of a constructor in a mode.
static int openbracket(int mode) { return mode == 0 ? TOK_LBRACK : TOK_LPAREN; }
static int closebracket(int mode) { return mode == 0 ? TOK_RBRACK : TOK_RPAREN; }

// A structured constant: the element list itself, typed with the record or
// array type.  (Holding the list in a literal's value instead would leave
// it outside the tree: copies would share it and freeing would lose it.)
static Expr *structconst(Type *type, Expr *list) {
    list->val.type = type;
    return list;
}

static Expr *oops() { return makeexpr_name("<oops>", tp_integer); }

// A constant value of an expression, or a null-typed Value with [127].
static Value constvalue(Expr *e) {
    Value v = eval_expr_consts(e);
    if (!v.type)
        warning("Expected a constant [127]");
    return v;
}

// ---------------------------------------------------------------------------
// Structured constants
// ---------------------------------------------------------------------------

// The fields of a record in declaration order, through every variant arm;
// each entry's depth tells how many variant parts enclose it.
struct FieldSlot {
    Meaning *field;
    Meaning *variant;   // the MK_VARIANT arm the field lies in, or null
    Expr *value;
};

static void collectfields(Meaning *first, Meaning *variant, std::vector<FieldSlot> &out) {
    for (Meaning *f = first; f; f = f->cnext) {
        if (f->kind == MK_FIELD)
            out.push_back({f, variant, nullptr});
        else if (f->kind == MK_VARIANT)
            collectfields(f->ctx, f, out);
    }
}

Meaning *findfieldname(Symbol *fsym, Meaning **path, int *depth) {
    // path[0] holds the record's first field on entry; on return path[1 ..
    // *depth] are the variant arms leading to the field.
    std::vector<Meaning *> stack;
    std::vector<std::pair<Meaning *, int>> todo{{path[0], 0}};
    while (!todo.empty()) {
        auto [f, d] = todo.back();
        todo.pop_back();
        for (; f; f = f->cnext) {
            if (f->kind == MK_FIELD && f->sym == fsym) {
                *depth = d;
                return f;
            }
            if (f->kind == MK_VARIANT) {
                path[d + 1 < 16 ? d + 1 : 15] = f;
                todo.push_back({f->ctx, d + 1});
            }
        }
    }
    *depth = 0;
    return nullptr;
}

// The first arm of the variant part that holds arm.
static bool isfirstarm(Meaning *rec_first, Meaning *arm) {
    for (Meaning *f = rec_first; f; f = f->cnext) {
        if (f->kind == MK_VARIANT)
            return f == arm || f->ctx == arm->ctx;
    }
    return true;
}

static bool separator() {
    if (curtok == TOK_COMMA || curtok == TOK_SEMI) {
        gettok();
        return true;
    }
    return false;
}

// Record constructor with named fields (modes 0 and 1).
static void namedfields(Type *type, int mode, std::vector<FieldSlot> &slots) {
    Meaning *chosen = nullptr;
    while (curtok == TOK_IDENT) {
        Symbol *fsym = curtoksym;
        std::string written = curtokcase;
        gettok();
        wneedtok(TOK_COLON);
        size_t k = 0;
        while (k < slots.size() && slots[k].field->sym != fsym)
            k++;
        Expr *value = nullptr;
        if (k == slots.size()) {
            warning(format_s("Field %s not in record [131]", written.c_str()));
            freeexpr(p_subconst(nullptr, mode));
        } else {
            FieldSlot &s = slots[k];
            value = p_subconst(s.field->type, mode);
            if (s.variant) {
                if (chosen && chosen != s.variant)
                    warning("Fields are members of incompatible variants [132]");
                else if (!chosen && !isfirstarm(type->members, s.variant))
                    note("Attempting to initialize union member other than first [113]");
                chosen = s.variant;
            }
            if (s.value) {
                warning(format_s("Two constructors for %s [133]", written.c_str()));
                freeexpr(s.value);
            }
            s.value = value;
        }
        if (!separator())
            break;
    }
}

// The arm of a variant part whose labels hold the tag value.
static Meaning *armfortag(Meaning *first, Value tag) {
    for (Meaning *f = first; f; f = f->cnext)
        if (f->kind == MK_VARIANT && valuesame(f->val, tag))
            return f;
    return nullptr;
}

// Record constructor with fields in order (mode 2).
static void positionalfields(Meaning *first, int mode, std::vector<FieldSlot> &out,
                             bool &ended, int depth) {
    for (Meaning *f = first; f && !ended; f = f->cnext) {
        if (curtok == closebracket(mode) || curtok == TOK_EOF) {
            ended = true;
            return;
        }
        if (f->kind == MK_FIELD) {
            out.push_back({f, nullptr, p_subconst(f->type, mode)});
            if (!separator())
                ended = true;
            continue;
        }
        if (f->kind != MK_VARIANT || depth > 50)
            continue;
        // A variant part: the value given is the tag.
        Expr *tagex = p_subconst(nullptr, mode);
        Value tag = eval_expr(tagex);
        Meaning *arm = tag.type ? armfortag(f, tag) : nullptr;
        if (!arm)
            warning("Tag value does not exist in record [129]");
        else if (arm != f)
            note("Attempting to initialize union member other than first [113]");
        free_value(&tag);
        if (!out.empty() && out.back().field->isstatic && !out.back().value)
            out.back().value = tagex;
        else
            freeexpr(tagex);
        if (!separator())
            ended = true;
        if (arm)
            positionalfields(arm->ctx, mode, out, ended, depth + 1);
        return;
    }
}

// The fields of the record in order, with the values given.
static Expr *recordlist(std::vector<FieldSlot> &slots, bool named) {
    Expr *list = makeexpr(EK_STRUCTCONST, 0);
    for (FieldSlot &s : slots) {
        Expr *v = s.value;
        if (!v && named) {
            warning(format_s("No constructor for %s [134]", s.field->sym->name));
            v = oops();
        }
        if (!v)
            continue;
        insertarg(&list, list->nargs, v);
    }
    return list;
}

// record constructor = "(" or "[" items ")" or "]"
Expr *p_constrecord(Type *type, int mode) {
    if (!wneedtok(openbracket(mode)))
        return oops();
    std::vector<FieldSlot> slots;
    Expr *list;
    if (mode == 2) {
        bool ended = false;
        positionalfields(type->members, mode, slots, ended, 0);
        if (!ended && curtok != closebracket(mode)) {
            warning("Too many fields in record constructor [130]");
            while (curtok != closebracket(mode) && curtok != TOK_EOF && curtok != TOK_SEMI) {
                freeexpr(p_subconst(nullptr, mode));
                if (!separator())
                    break;
            }
        }
        list = recordlist(slots, false);
    } else {
        collectfields(type->members, nullptr, slots);
        namedfields(type, mode, slots);
        std::vector<FieldSlot> used;
        Meaning *chosen = nullptr;
        for (FieldSlot &s : slots)
            if (s.value && s.variant)
                chosen = s.variant;
        for (FieldSlot &s : slots)
            if (!s.variant || s.variant == chosen || (!chosen && isfirstarm(type->members, s.variant)))
                used.push_back(s);
            else
                freeexpr(s.value);
        list = recordlist(used, true);
    }
    if (!wneedtok(closebracket(mode)))
        skippasttoken2(closebracket(mode), TOK_SEMI);
    return structconst(type, list);
}

// The number of elements of the array's index range, or -1.
static long elementcount(Type *type) {
    long lo, hi;
    if (!type->indextype || !ord_range(type->indextype, &lo, &hi))
        return -1;
    return hi - lo + 1;
}

static Expr *repeated(Expr *v, long count) {
    if (count == 1)
        return v;
    Expr *e = makeexpr(EK_STRUCTOF, 1);
    e->args[0] = v;
    e->val.type = v->val.type;
    e->val.i = count;
    return e;
}

static bool ischararray(Type *type) {
    Type *et = type->basetype ? ord_type(type->basetype) : nullptr;
    long lo, hi;
    return et && et->kind == TK_CHAR && type->indextype && ord_range(type->indextype, &lo, &hi) &&
           lo == 1;
}

// One element: REPEAT v, n OF v, a nested constructor, or a value.
static Expr *arrayelement(Type *type, int mode, long given, long *count) {
    *count = 1;
    Type *et = type->basetype;
    if (curtok == TOK_REPEAT) {
        gettok();
        long n = elementcount(type);
        if (n < 0) {
            warning("REPEAT not translatable for non-constant array bounds [114]");
            *count = 1;
        } else {
            *count = n - given > 0 ? n - given : 1;
        }
        return p_subconst(et, mode);
    }
    Expr *v = p_subconst(et, mode);
    if (curtok == TOK_OF) {
        gettok();
        Value n = constvalue(v);
        freeexpr(v);
        *count = n.type && n.i > 0 ? n.i : 1;
        return p_subconst(et, mode);
    }
    return v;
}

// array constructor = bracket element { separator element } bracket
Expr *p_constarray(Type *type, int mode) {
    if (type->kind == TK_SMALLARRAY) {
        warning("Small-array constructors not yet implemented [135]");
        skipparens();
        return oops();
    }
    if (!wneedtok(openbracket(mode)))
        return oops();
    std::vector<Expr *> elems;
    std::vector<long> counts;
    while (curtok != closebracket(mode) && curtok != TOK_EOF) {
        long count;
        Expr *v = arrayelement(type, mode, static_cast<long>(elems.size()), &count);
        elems.push_back(v);
        counts.push_back(count);
        if (!separator())
            break;
    }
    if (!wneedtok(closebracket(mode)))
        skippasttoken2(closebracket(mode), TOK_SEMI);
    long skipped = 0;
    Value sk{};
    if (type->smin && isliteralconst(type->smin, &sk) == 2)
        skipped = sk.i;
    if (mode == 0 && elems.size() == 1 && counts[0] == 1 && !skipped && ischararray(type) &&
        elems[0]->kind == EK_CONST && elems[0]->val.type && elems[0]->val.type->kind == TK_STRING &&
        elems[0]->val.i > 1)
        return elems[0];
    if (!counts.empty())
        counts[0] += skipped;
    Expr *list = makeexpr(EK_STRUCTCONST, 0);
    for (size_t k = 0; k < elems.size(); k++)
        insertarg(&list, list->nargs, repeated(elems[k], counts[k]));
    return structconst(type, list);
}

// string constructor = bracket value bracket
Expr *p_conststring(Type *type, int mode) {
    int close = curtok == TOK_LBRACK ? TOK_RBRACK : closebracket(mode);
    gettok();
    Expr *v = p_expr(type);
    if (curtok == TOK_COMMA || curtok == TOK_SEMI) {
        warning("Multi-element string constructors not yet supported [136]");
        while (curtok != close && curtok != TOK_EOF) {
            gettok();
            if (curtok != close)
                freeexpr(p_expr(type));
        }
    }
    if (!wneedtok(close))
        skippasttoken2(close, TOK_SEMI);
    return makeexpr_stringcast(v);
}

// The zero of a type.
static Expr *zeroof(Type *type) {
    if (!type)
        return makeexpr_long(0);
    switch (type->kind) {
    case TK_STRING: return makeexpr_string("");
    case TK_REAL: return makeexpr_real("0.0");
    case TK_RECORD: case TK_ARRAY: case TK_SMALLARRAY: case TK_SET: {
        Expr *list = makeexpr(EK_STRUCTCONST, 1);
        list->args[0] = makeexpr_long(0);
        return structconst(type, list);
    }
    default: {
        Expr *e = makeexpr_long(0);
        e->val.type = type;
        return e;
    }
    }
}

// subconst = [typename] ( ZERO | constructor | setconstructor | expr )
Expr *p_subconst(Type *type, int mode) {
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE) {
        Type *named = curtokmeaning->type;
        if (type && named != type && !similartypes(named, type))
            warning("Type conflict in constant [137]");
        if (!type)
            type = named;
        gettok();
        if (curtok == TOK_LBRACK && isstructtype(type))
            mode = 0;
    }
    if (curtok == TOK_IDENT && !curtokmeaning && !strcicmp(curtokbuf.c_str(), "ZERO")) {
        gettok();
        return zeroof(type);
    }
    if (isrecordtype(type) && curtok == openbracket(mode))
        return p_constrecord(type, mode);
    if (isarraytype(type) && curtok == openbracket(mode))
        return p_constarray(type, mode);
    if (type && (type->kind == TK_SET || type->kind == TK_SMALLSET) && curtok == TOK_LBRACK)
        return p_setfactor(type->indextype, 1);
    Expr *e = p_expr(type);
    return type ? gentle_cast(e, type) : e;
}

// ---------------------------------------------------------------------------
// CONST sections
// ---------------------------------------------------------------------------

static Type *lastconsttype;   // type of the previous constant written

// The value written at the CONSTINDENT column of a #define.
static void writedefine(Meaning *mp) {
    mp->isdefine = 1;
    std::string head = format_s("#define %s", cname(mp));
    output(head.c_str());
    out_spaces(constindent, 0, 0, 0);
    out_expr_factor(mp->defn ? mp->defn : makeexpr_val(copyvalue(mp->val)));
    outtrailcomment(mp->comments, -1, declcommentindent);
}

// A record or array constant as an initialised variable.
static void writestructconst(Meaning *mp) {
    const char *qual = useAnyptrMacros == 1 || useconsts == 2 ? "Const " : useconsts > 0 ? "const " : "";
    // An interface's constant is defined in its header: static, so that
    // each file including the header has its own copy rather than one more
    // definition of the same external name.
    if (blockkind == TOK_IMPLEMENT || blockkind == TOK_PROGRAM || blockkind == TOK_EXPORT)
        output("static ");
    output(qual);
    outbasetype(mp->type, 0);
    output(" ");
    outdeclarator(mp->type, cname(mp), 3);
    output(" = {");
    outtrailcomment(mp->comments, -1, declcommentindent);
    moreindent(tabsize + structinitindent);
    out_expr(mp->defn);
    moreindent(-(tabsize + structinitindent));
    output("\n};\n");
    outsection(minorspace);
}

// The constant's comments go before its C form (the one at the end of its
// line after it); a constant with no C form of its own keeps its comments
// where it stood.
static void writeconst(Meaning *mp) {
    if (blockkind == TOK_IMPORT)
        return;
    // A big set constant has no C form of its own: each use builds it.
    if (mp->type && mp->type->kind == TK_SET) {
        flushcomments(&mp->comments, -1, -1);
        return;
    }
    if (mp->type != lastconsttype)
        outsection(minorspace);
    lastconsttype = mp->type;
    bool isstruct = isstructtype(mp->type) && mp->defn && mp->defn->kind == EK_STRUCTCONST;
    if (!isstruct && (foldconsts > 0 || mp->isliteral)) {
        flushcomments(&mp->comments, -1, -1);
        return;
    }
    flushcomments(&mp->comments, CMT_PRE, -1);
    if (isstruct)
        writestructconst(mp);
    else
        writedefine(mp);
}

static bool isordinaltype(Type *tp) {
    if (!tp)
        return false;
    switch (tp->kind) {
    case TK_INTEGER: case TK_CHAR: case TK_BOOLEAN: case TK_SUBR: case TK_ENUM: return true;
    default: return false;
    }
}

// The value of a plain constant: a structured constant after a type name,
// else an expression.
static Expr *constvalueexpr() {
    if (curtok == TOK_IDENT && curtokmeaning && curtokmeaning->kind == MK_TYPE &&
        isstructtype(curtokmeaning->type)) {
        Type *type = curtokmeaning->type;
        gettok();
        int mode = curtok == TOK_LBRACK ? 0 : 2;
        if (isrecordtype(type))
            return p_constrecord(type, mode);
        return p_constarray(type, mode);
    }
    Expr *e = p_expr(nullptr);
    if (charconsts)
        e = makeexpr_charcast(e);
    return e;
}

// The integer type of a constant is Pascal's integer when the value needs
// a long, C's int when it fits one.
static void fixinttype(Expr *e) {
    Type *tp = e->val.type;
    if (!tp || !ord_type(tp) || ord_type(tp)->kind != TK_INTEGER)
        return;
    int longness = exprlongness(e);
    if (longness > 0)
        e->val.type = tp_integer;
    else if (longness < 0)
        e->val.type = tp_int;
}

// A set constant's definition, instantiated at each use with a new set
// temporary in place of the placeholder (EK_MACARG of the set type).  A
// value built in a temporary of its own (a constructor, a union...) is
// built in the placeholder instead; any other value is assigned to it.
static Expr *setbuiltin(Expr *value, Expr *target) {
    Expr **place = &value;
    while ((*place)->kind == EK_BICALL && (*place)->nargs > 0)
        place = &(*place)->args[0];
    if ((*place)->kind == EK_VAR && val_meaning((*place)->val)->istemporary) {
        canceltempvar(val_meaning((*place)->val));
        freeexpr(*place);
        *place = target;
        return value;
    }
    return makeexpr_assign(target, value);
}

static Expr *setdefinition(Expr *value) {
    Expr *arg = makeexpr(EK_MACARG, 0);
    arg->val.type = value->val.type;
    return setbuiltin(value, arg);
}

static Strlist *constmacro(Symbol *sym) {
    for (Strlist *sl = constmacros; sl; sl = sl->next)
        if (!strcicmp(sl->s, sym->name))
            return sl;
    return nullptr;
}

static Strlist *varmacro(Symbol *sym) {
    for (Strlist *sl = varmacros; sl; sl = sl->next)
        if (!strcicmp(sl->s, sym->name))
            return sl;
    return nullptr;
}

// The Meaning of a name read before the look-ahead token, named from the
// spelling as written.
static Meaning *addwritten(Symbol *sym, const std::string &written, MeaningKind kind) {
    Symbol *savedsym = curtoksym;
    std::string savedcase = curtokcase;
    curtoksym = sym;
    curtokcase = written;
    Meaning *mp = addmeaning(sym, kind);
    curtoksym = savedsym;
    curtokcase = savedcase;
    return mp;
}

// name ":" type "=" value (a Turbo typed constant)
static void typedconst(Symbol *sym, const std::string &written) {
    Meaning *mp = addwritten(sym, written, MK_VAR);
    decl_comments(mp);
    gettok();
    mp->type = p_type(mp);
    if (!wneedtok(TOK_EQ)) {
        skiptotoken(TOK_SEMI);
        return;
    }
    Expr *value = p_subconst(mp->type, 1);
    if (varmacro(sym)) {
        note("Initializer ignored for variable with VarMacro [115]");
        freeexpr(value);
    } else {
        // A big set has no C initialiser the runtime's layout would accept
        // (its word size is the C compiler's): the value becomes a set-up
        // statement building it in the variable itself, written at the
        // start of the program or, for a routine's constant, at its first
        // call (setupstatics).
        if (mp->type && mp->type->kind == TK_SET)
            value = setbuiltin(value, makeexpr_var(mp));
        mp->defn = value;
        if (blockkind != TOK_EXPORT)
            mp->isstatic = 1;
    }
    decl_comments(mp);
}

// name "=" value
static void plainconst(Symbol *sym, const std::string &written) {
    Strlist *macro = constmacro(sym);
    Meaning *mp = addwritten(sym, written, macro ? MK_VARMAC : MK_CONST);
    decl_comments(mp);
    // Hidden before the token after "=" is read: the name is not visible
    // in its own value.
    mp->isactive = 0;
    if (!wneedtok(TOK_EQ)) {
        mp->isactive = 1;
        skiptotoken(TOK_SEMI);
        return;
    }
    Expr *value = constvalueexpr();
    mp->isactive = 1;
    if (macro) {
        mp->type = value->val.type;
        freeexpr(value);
        mp->defn = reinterpret_cast<Expr *>(macro->value);
        mp->defn = copyexpr(mp->defn);
        return;
    }
    fixinttype(value);
    mp->type = value->val.type;
    if (mp->type && (mp->type->kind == TK_SET) ) {
        mp->defn = setdefinition(value);
    } else {
        mp->val = eval_expr_consts(value);
        mp->defn = value;
    }
    if ((isordinaltype(mp->type) && foldconsts > 0) ||
        (mp->type && mp->type->kind == TK_STRING && foldstrconsts > 0))
        mp->isliteral = 1;
    decl_comments(mp);   // the comment after the ";" ends the constant's line
    writeconst(mp);
}

// constdecl = CONST { name ( "=" value | ":" type "=" value ) ";" }
void p_constdecl() {
    if (blockkind != TOK_IMPORT)
        outsection(majorspace);
    flushcomments(&curcomments, -1, -1);
    if (curtok == TOK_CONST)   // absent where the section goes on after an include
        gettok();
    lastconsttype = nullptr;
    while (curtok == TOK_IDENT && !ismethodword()) {
        Symbol *sym = curtoksym;
        std::string written = curtokcase;
        gettok();
        if (curtok == TOK_COLON)
            typedconst(sym, written);
        else
            plainconst(sym, written);
        // A typed constant is a variable, declared with the others.
        for (Meaning *mp = sym->mbase; mp; mp = mp->symnext) {
            if (mp->ctx == curctx) {
                if (mp->kind != MK_VAR)
                    mp->wasdeclared = 1;
                break;
            }
        }
        if (curtok == TOK_SEMI)
            gettok();
        else if (!wexpecttok(TOK_SEMI))
            skippasttoken(TOK_SEMI);
    }
    if (blockkind != TOK_IMPORT)
        outsection(majorspace);
}

// ---------------------------------------------------------------------------
// VALUE and LABEL sections
// ---------------------------------------------------------------------------

// valuedecl = VALUE { name ":=" constant ";" }
void p_valuedecl() {
    gettok();
    while (curtok == TOK_IDENT) {
        Meaning *mp = curtokmeaning;
        std::string written = curtokcase;
        gettok();
        if (curtok == TOK_COMMA || curtok == TOK_COLON) {
            warning("Partial structure initialization not supported [117]");
            skippasttoken(TOK_SEMI);
            continue;
        }
        if (!mp || mp->kind != MK_VAR) {
            warning(format_s("Initializer ignored for variable %s [139]", written.c_str()));
            skippasttoken(TOK_SEMI);
            continue;
        }
        if (!wneedtok(TOK_ASSIGN)) {
            skippasttoken(TOK_SEMI);
            continue;
        }
        freeexpr(mp->defn);
        mp->defn = p_subconst(mp->type, 2);
        if (!wneedtok(TOK_SEMI))
            skippasttoken(TOK_SEMI);
    }
}

Symbol *findlabelsym() {
    if (curtok == TOK_IDENT) {
        if (curtokmeaning && curtokmeaning->kind == MK_LABEL)
            return curtoksym;
        return nullptr;
    }
    if (curtok != TOK_INTLIT)
        return nullptr;
    curtokcase = curtokbuf;
    curtoksym = findsymbol(curtokbuf.c_str());
    for (Meaning *mp = curtoksym->mbase; mp; mp = mp->symnext) {
        if (mp->isactive && mp->kind == MK_LABEL) {
            curtokmeaning = mp;
            return curtoksym;
        }
    }
    return nullptr;
}

// labeldecl = LABEL label { "," label } ";"
void p_labeldecl() {
    gettok();
    for (;;) {
        if (curtok != TOK_IDENT && curtok != TOK_INTLIT) {
            wexpecttok(TOK_IDENT);
            break;
        }
        findlabelsym();
        Meaning *label = addmeaning(curtoksym, MK_LABEL);
        label->val.i = 0;
        Meaning *jb = addmeaning(findsymbol(format_s(name_LABVAR, cname(label))), MK_VAR);
        jb->type = tp_jmp_buf;
        jb->refcount = 0;
        label->chain = jb;
        gettok();
        if (curtok != TOK_COMMA)
            break;
        gettok();
    }
    if (!wneedtok(TOK_SEMI))
        skippasttoken(TOK_SEMI);
}

}  // namespace xlt
