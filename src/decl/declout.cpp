// The declaration writer: C base types and declarators, struct and union
// bodies, typedefs of a TYPE section, variable declarations with storage
// classes and initialisers, parameter lists in prototype and old style,
// frame structures of routines whose locals nested routines use, and the
// companions of file variables.  Everything goes through output(), with
// the line-break markers: 1 after list commas, 2 before a "(" or "[" that
// follows ")" or "]", 3 and 4 around several array dimensions, 5 after
// the base type.

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "comment/comment.h"
#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "out/out.h"
#include "pexpr/pexpr.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

int var_mixable;   // the declaration being written may take more names

// A name format of the configuration, or a working default when it is
// empty: an empty struct tag or member name would not be valid C.
static const char *namefmt(const char *fmt, const char *def) {
    return *fmt ? fmt : def;
}
#define FMT_STRUCT namefmt(name_STRUCT, "%s")
#define FMT_UNION namefmt(name_UNION, "U")
#define FMT_VARIANT namefmt(name_VARIANT, "%s")
#define FMT_LOC namefmt(name_LOC, "LOC_%s")
#define FMT_VARS namefmt(name_VARS, "V_%s")
#define FMT_LINK namefmt(name_LINK, "LINK_%s")
#define FMT_STRMAX namefmt(name_STRMAX, "%s_MAX")
#define FMT_FNVAR namefmt(name_FNVAR, "%s_NAME")
#define FMT_PROCEDURE namefmt(name_PROCEDURE, "P_Procedure")

static void listsep() {
    output(spacecommas ? ",\001 " : ",\001");
}

static bool isdeclared(Meaning *mp) {
    return mp && mp->kind == MK_TYPE && mp->wasdeclared;
}

// ---------------------------------------------------------------------------
// Base types
// ---------------------------------------------------------------------------

// A large set somewhere behind the type: its words are the runtime's longs.
static bool islargeset(Type *tp) {
    for (int guard = 0; tp && guard < 100; guard++) {
        if (tp->kind == TK_SET)
            return true;
        if (tp->hastypedef || (tp->kind != TK_POINTER && tp->kind != TK_ARRAY))
            return false;
        if (tp->kind == TK_ARRAY && isdeclared(tp->meaning))
            return false;
        tp = tp->basetype;
    }
    return false;
}

static const char *integerbase(Type *tp) {
    if (tp == tp_uint)
        return "unsigned";
    if (tp == tp_sint)
        return useAnyptrMacros == 1 ? "Signed int" : hassignedchar > 0 ? "signed int" : "int";
    if (tp == tp_unsigned)
        return "unsigned long";
    if (tp == tp_int)
        return "int";
    if (tp == tp_clong)
        return "long";
    if (tp == tp_int64)
        return "long long";
    return integername;
}

static const char *scharbase() {
    if (signedchars != 1 && hassignedchar <= 0)
        note("'signed char' may not be valid in all compilers [102]");
    return scharname;
}

static const char *subrbasename(Type *tp) {
    if (tp == tp_special_anyptr)
        return "Anyptr";
    if (tp == tp_abyte)
        return "char";
    if (tp == tp_ubyte)
        return ucharname;
    if (tp == tp_sbyte)
        return scharbase();
    if (tp == tp_ushort)
        return "unsigned short";
    return "short";
}

static void outenumbody(Type *tp) {
    output("enum {\n");
    moreindent(tabsize + structindent);
    for (Meaning *mp = tp->members; mp; mp = mp->chain) {
        output(mp->name);
        if (mp->chain)
            listsep();
    }
    moreindent(-(tabsize + structindent));
    output("\n}");
}

// The indented body of a record or big-file structure.
static void outstructbody(Type *tp) {
    moreindent(tabsize + structindent);
    if (tp->kind == TK_BIGFILE)
        declarebigfile(tp);
    else
        outfieldlist(tp->members);
    moreindent(-(tabsize + structindent));
}

// Records without a name whose bodies are being written: a guard against
// writing one inside itself, should a way back to it escape selfreaching.
static std::vector<Type *> anonrecords;

// The struct tags made up for records without a name that reach
// themselves through pointer types defined in terms of them (`link =
// ^node; node = ^record next: link end`): the first writing gives the body
// under the tag, every later one (the inner reference too) the tag alone.
static std::map<Type *, std::string> anontags;

static bool reachesrecord(Type *tp, Type *target, std::vector<Type *> &seen);

static bool fieldsreach(Meaning *fields, Type *target, std::vector<Type *> &seen) {
    for (Meaning *mp = fields; mp; mp = mp->cnext) {
        if (mp->kind == MK_FIELD && reachesrecord(mp->type, target, seen))
            return true;
        if (mp->kind == MK_VARIANT && fieldsreach(mp->ctx, target, seen))
            return true;
    }
    return false;
}

// Whether the type leads to target through pointers, arrays, files and
// records without a name (a named record has its own tag to stop at).
static bool reachesrecord(Type *tp, Type *target, std::vector<Type *> &seen) {
    for (int guard = 0; tp && guard < 100; guard++) {
        if (tp == target)
            return true;
        if (std::find(seen.begin(), seen.end(), tp) != seen.end())
            return false;
        seen.push_back(tp);
        switch (tp->kind) {
        case TK_POINTER: case TK_ARRAY: case TK_STRING: case TK_FILE: case TK_BIGFILE:
            tp = tp->basetype;
            continue;
        case TK_RECORD:
            return !tp->meaning && fieldsreach(tp->members, target, seen);
        default:
            return false;
        }
    }
    return false;
}

// The tag of a record without a name, made up (after the pointer type
// naming it, when there is one) if the record reaches itself; null if the
// record needs none.
static const char *anontag(Type *tp) {
    auto it = anontags.find(tp);
    if (it != anontags.end())
        return it->second.c_str();
    std::vector<Type *> seen;
    if (!fieldsreach(tp->members, tp, seen))
        return nullptr;
    Meaning *named = tp->pointertype ? tp->pointertype->meaning : nullptr;
    std::string base = format_s(FMT_STRUCT, named && named->name ? named->name : "REC");
    std::string tag = base;
    for (int n = 2;; n++) {
        bool taken = false;
        for (auto &t : anontags)
            taken = taken || t.second == tag;
        if (!taken)
            break;
        tag = base + std::to_string(n);
    }
    return anontags.emplace(tp, tag).first->second.c_str();
}

static void outrecordbase(Type *tp) {
    const char *tag = tp->meaning ? format_s(FMT_STRUCT, tp->meaning->name) : anontag(tp);
    if (!tag) {
        for (Type *t : anonrecords) {
            if (t == tp) {
                warning("A record without a name refers to itself; written as void [341]");
                output("void");
                return;
            }
        }
    }
    output(record_is_union(tp) ? "union " : "struct ");
    if (tag)
        output(tag);
    if (tp->structdefined)
        return;
    if (tag) {
        tp->structdefined = 1;
        output(" ");
    }
    output("{\n");
    if (!tag)
        anonrecords.push_back(tp);
    outstructbody(tp);
    if (!tag)
        anonrecords.pop_back();
    output("}");
}

void outbasetype(Type *type, int flags) {
    Type *tp = findbasetype(type, flags | 0x20);
    if (tp->hastypedef && isdeclared(tp->meaning)) {
        output(tp->meaning->name);
        return;
    }
    if (islargeset(type)) {
        output("long");
        return;
    }
    switch (tp->kind) {
    case TK_INTEGER: output(integerbase(tp)); return;
    case TK_CHAR:
        output(tp == tp_uchar ? ucharname : tp == tp_schar ? scharbase() : charname);
        return;
    case TK_BOOLEAN: output(*name_BOOLEAN ? name_BOOLEAN : ucharname); return;
    case TK_REAL: output(tp == tp_longreal ? "double" : "float"); return;
    case TK_VOID:
        output(useAnyptrMacros == 1 ? "Void" : ansiC > 0 ? "void" : "int");
        return;
    case TK_SUBR: output(subrbasename(tp)); return;
    case TK_POINTER:
        if (tp->smin) {
            note("Forward pointer reference assumes struct type [323]");
            output("struct ");
            output(format_s(FMT_STRUCT, tp->smin->val.s ? tp->smin->val.s : "?"));
            return;
        }
        break;
    default:
        break;
    }
    if (isdeclared(tp->meaning)) {
        output(tp->meaning->name);
        return;
    }
    switch (tp->kind) {
    case TK_ENUM: outenumbody(tp); return;
    case TK_RECORD: case TK_BIGFILE: outrecordbase(tp); return;
    case TK_FILE: output("FILE"); return;
    case TK_PROCPTR: output(FMT_PROCEDURE); return;
    case TK_SPECIAL:
        if (tp == tp_jmp_buf) {
            output("jmp_buf");
            return;
        }
        break;
    default:
        break;
    }
    intwarning("outbasetype", format_s("Don't know how to write type %s", typekindname(tp->kind)));
    output("int");
}

// ---------------------------------------------------------------------------
// Declarators
// ---------------------------------------------------------------------------

enum ItemKind { DI_PTR, DI_ARRAY, DI_FUNC };

struct DeclItem {
    ItemKind kind;
    long size;          // DI_ARRAY: element count, -1 unknown
    Expr *sizeexpr;     // DI_ARRAY: a set's word count (owned), or null
    Type *functype;     // DI_FUNC: the TK_FUNCTION with parameters, or null
};

static bool isaggregate(Type *tp) {
    return tp && (tp->kind == TK_STRING || tp->kind == TK_ARRAY || tp->kind == TK_SET);
}

// The word count of a large set: highest element / SETBITS + 2.
static Expr *setwords(Type *settype) {
    Expr *lo, *hi;
    ord_range_expr(settype->indextype, &lo, &hi);
    Value v;
    long top;
    int r = hi ? isliteralconst(hi, &v) : 0;
    if (r == 1)
        v = val_meaning(hi->val)->val;
    if (r && v.type) {
        top = v.i;
        if (*name_SETBITS)
            return makeexpr_name(format_ds("%ld / %s + 2", top, name_SETBITS), tp_integer);
        return makeexpr_long(top / setbits + 2);
    }
    return makeexpr_name(format_s("%s", "1"), tp_integer);
}

// The declarator items from the outside in.
static std::vector<DeclItem> declitems(Type *type, int *flagsp) {
    std::vector<DeclItem> items;
    int flags = *flagsp;
    Type *base = findbasetype(type, flags);
    bool firstfunc = true;
    for (Type *tp = type; tp && tp != base && items.size() < 100;) {
        switch (tp->kind) {
        case TK_POINTER: {
            Type *target = tp->basetype;
            if (target == tp_void && tp_special_anyptr) {
                tp = target;
                continue;
            }
            bool exception = stararrays == 1 || (target && target->isconformant && stararrays != 2);
            if (isaggregate(target) && (flags & 0x02) && !exception) {
                tp = target;
                continue;
            }
            items.push_back({DI_PTR, 0, nullptr, nullptr});
            if (isdeclared(tp->members) && !isaggregate(target))
                return items;
            // A pointer to an aggregate points at its first element: the
            // aggregate's own level (its first dimension) is left out.
            if (isaggregate(target)) {
                flags &= ~0x01;
                tp = target->basetype;
                continue;
            }
            tp = target;
            continue;
        }
        case TK_STRING:
            if ((flags & 0x01) && stararrays == 1) {
                items.push_back({DI_PTR, 0, nullptr, nullptr});
            } else {
                long lo, hi;
                long n = ord_range(tp->indextype, &lo, &hi) ? hi + 1 : -1;
                items.push_back({DI_ARRAY, n, conformantcount(tp, 1), nullptr});
            }
            tp = tp->basetype;
            continue;
        case TK_ARRAY:
            if (isdeclared(tp->meaning) && tp->meaning->type == tp)
                return items;
            // Once, at the end of the output: written where each
            // declaration is, it would break up every heading.
            if (tp->isconformant && variablearrays <= 0 &&
                !(tp->basetype && tp->basetype->isconformant))
                endnote("Conformant array code may not work in all compilers [101]");
            // A conformant level's size is known only at run time: HI - LO + 1
            // of its bounds (a variable-length array).
            items.push_back({DI_ARRAY, arraysize(tp, 1), conformantcount(tp, 1), nullptr});
            // Only the outermost level may be written as a pointer: the
            // strings of an array of strings keep their size.
            flags &= ~0x01;
            tp = tp->basetype;
            continue;
        case TK_SET:
            items.push_back({DI_ARRAY, -1, setwords(tp), nullptr});
            return items;
        case TK_FUNCTION:
            items.push_back({DI_FUNC, 0, nullptr, firstfunc ? tp : nullptr});
            firstfunc = false;
            tp = tp->basetype;
            continue;
        case TK_CPROCPTR:
            items.push_back({DI_PTR, 0, nullptr, nullptr});
            if (procptrprototypes) {
                tp = tp->basetype;
                continue;
            }
            items.push_back({DI_FUNC, 0, nullptr, nullptr});
            tp = tp->basetype ? tp->basetype->basetype : nullptr;
            continue;
        default:
            return items;
        }
    }
    *flagsp = flags;
    return items;
}

// One piece of the declarator's suffix: text, a parameter list, or an
// array dimension whose size is an expression.
struct SuffixPart {
    std::string text;
    Type *functype;
    bool noparams;
    Expr *size = nullptr;   // owned; written between the brackets
};

static void writesuffix(const std::vector<SuffixPart> &parts, int flags) {
    for (const SuffixPart &p : parts) {
        char first = p.functype || p.noparams ? '(' : p.size ? '[' : p.text[0];
        int last = lookback_prn(1);
        if ((first == '(' || first == '[') && (last == ')' || last == ']'))
            output("\002");
        if (p.functype)
            declare_args(p.functype, (flags & 0x08) != 0);
        else if (p.noparams)
            output(spacefuncs ? " ()" : "()");
        else if (p.size) {
            output("[");
            out_expr(p.size);
            output("]");
            freeexpr(p.size);
        } else
            output(p.text.c_str());
    }
}

static std::string arraytext(const DeclItem &it) {
    if (it.sizeexpr) {
        std::string s;
        if (it.sizeexpr->kind == EK_NAME)
            s = it.sizeexpr->val.s;
        else
            s = format_d("%d", static_cast<int>(it.sizeexpr->val.i));
        freeexpr(it.sizeexpr);
        return "[" + s + "]";
    }
    if (it.size < 0)
        return "[]";
    return format_d("[%d]", static_cast<int>(it.size));
}

static SuffixPart arraysuffix(const DeclItem &it, bool emptyfirst) {
    if (emptyfirst) {
        freeexpr(it.sizeexpr);
        return {"[]", nullptr, false};
    }
    if (it.sizeexpr && it.sizeexpr->kind != EK_NAME && it.sizeexpr->kind != EK_CONST)
        return {"", nullptr, false, it.sizeexpr};
    return {arraytext(it), nullptr, false};
}

void outdeclarator(Type *type, const char *name, int flags) {
    int wflags = flags;
    std::vector<DeclItem> items = declitems(type, &wflags);
    std::string prefix;
    std::vector<SuffixPart> suffix;
    int narrays = 0, nptrs = 0;
    bool firstarray = true;
    ItemKind prev = DI_PTR;
    for (size_t i = 0; i < items.size(); i++) {
        const DeclItem &it = items[i];
        bool wrap = i > 0 && ((it.kind != DI_PTR && prev == DI_PTR) ||
                              (extraparens > 0 && it.kind == DI_PTR && prev != DI_PTR));
        if (wrap) {
            prefix = "(" + prefix;
            suffix.push_back({")", nullptr, false});
        }
        switch (it.kind) {
        case DI_PTR:
            prefix = "*" + prefix;
            nptrs++;
            break;
        case DI_ARRAY: {
            // Only a parameter that is itself an array (the outermost item)
            // may leave its first dimension empty; the inner dimensions of
            // a pointer to an array are needed to index it.
            bool emptyfirst = firstarray && i == 0 && (flags & 0x02) && stararrays != 0;
            suffix.push_back(arraysuffix(it, emptyfirst));
            firstarray = false;
            narrays++;
            break;
        }
        case DI_FUNC:
            suffix.push_back({"", it.functype, it.functype == nullptr});
            break;
        }
        prev = it.kind;
    }
    if (!*name && !items.empty() &&
        (spaceexprs > 0 || (spaceexprs < 0 && items[0].kind == DI_PTR)))
        output(" ");
    if ((flags & 0x04) && nptrs > 0)
        output(" ");
    if (narrays > 1 && !(flags & 0x04))
        output("\003");
    output(prefix.c_str());
    if (flags & 0x04) {
        output("\n");
        if (narrays > 1)
            output("\003");
    }
    output(name);
    writesuffix(suffix, flags);
    if (narrays > 1)
        output("\004");
}

void out_type(Type *type, int keeparrays) {
    if (!keeparrays && type && (type->kind == TK_ARRAY || type->kind == TK_STRING))
        type = makepointertype(type->basetype);
    outbasetype(type, 0);
    outdeclarator(type, "", 0);
}

// ---------------------------------------------------------------------------
// Comments of declarations
// ---------------------------------------------------------------------------

static void leadingcomments(Meaning *mp) {
    flushcomments(&mp->comments, CMT_PRE, -1);
}

static void trailingcomment(Meaning *mp) {
    Strlist *trail = findcomment(mp->comments, CMT_TRAIL, -1);
    outtrailcomment(mp->comments, -1, declcommentindent);
    if (trail) {
        Strlist *done = extractcomment(&mp->comments, CMT_TRAIL, -1);
        strlist_empty(&done);
    }
    flushcomments(&mp->comments, -1, -1);
}

// ---------------------------------------------------------------------------
// Struct bodies
// ---------------------------------------------------------------------------

// The storage class, the base type (or the type name it was declared
// with) and the break point after it.
static void outvarbase(Meaning *mp, int sc) {
    output(storageclassname(sc));
    if (mp->namedtype)
        output(mp->namedtype->name);
    else
        outbasetype(hasruntimerows(mp) ? tp_anyptr : mp->type, 0);
    output(" \005");
}

static bool isbitfield(Meaning *mp) {
    return mp->kind == MK_FIELD && mp->val.i != 0 && !(mp->val.i == 8 && mp->type == tp_abyte);
}

// One fixed field's declarator (or plain name under a type name).
static void outfielddeclarator(Meaning *mp) {
    if (mp->namedtype)
        output(mp->name);
    else
        outdeclarator(mp->type, mp->name, 0);
    if (isbitfield(mp))
        output(format_d(" : %d", static_cast<int>(mp->val.i)));
}

// Fixed fields from `mp` up to the first variant, in runs that share a
// declaration; returns the first variant Meaning, or null.
static Meaning *outfixedfields(Meaning *mp, Strlist **files) {
    while (mp && mp->kind == MK_FIELD) {
        leadingcomments(mp);
        int sc = varstorageclass(mp) & 0x10;
        outvarbase(mp, sc);
        Meaning *prev = mp;
        outfielddeclarator(mp);
        mp->wasdeclared = 1;
        if (isfiletype(mp->type, -1))
            strlist_append(files, mp->name)->value = reinterpret_cast<intptr_t>(mp);
        Meaning *next = mp->cnext;
        while (next && next->kind == MK_FIELD && next->namedtype == prev->namedtype &&
               (varstorageclass(next) & 0x10) == sc && mixable(prev, next, 0, 0)) {
            listsep();
            outfielddeclarator(next);
            next->wasdeclared = 1;
            if (isfiletype(next->type, -1))
                strlist_append(files, next->name)->value = reinterpret_cast<intptr_t>(next);
            prev = next;
            next = next->cnext;
        }
        output(";");
        trailingcomment(prev);
        mp = next;
    }
    return mp;
}

static std::string variantfieldname(long d) {
    return d < 0 ? format_d("UM%d", static_cast<int>(-d)) : format_d("U%d", static_cast<int>(d));
}

// The union of a variant part: one member per arm with fields.  The
// labels of one arm share its field list, which is written once.
static void outvariants(Meaning *mp, bool isunion) {
    if (!isunion) {
        output("union {\n");
        moreindent(tabsize + structindent);
    }
    std::vector<Meaning *> written;
    for (; mp; mp = mp->cnext) {
        Meaning *arm = mp->ctx;
        if (mp->kind != MK_VARIANT || !arm)
            continue;
        bool seen = false;
        for (Meaning *w : written)
            seen |= w == arm;
        if (seen)
            continue;
        written.push_back(arm);
        if (arm->kind == MK_FIELD && !arm->cnext) {
            long width = arm->val.i;
            arm->val.i = 0;
            Strlist *files = nullptr;
            outfixedfields(arm, &files);
            declarefiles(files);
            strlist_empty(&files);
            arm->val.i = width;
            continue;
        }
        output(arm->kind == MK_VARIANT ? "union {\n" : "struct {\n");
        moreindent(tabsize + structindent);
        outfieldlist(arm);
        moreindent(-(tabsize + structindent));
        output("} ");
        output(format_s(FMT_VARIANT, variantfieldname(ord_value(mp->val)).c_str()));
        output(";\n");
    }
    if (written.empty())
        output("int empty_union;   /* Pascal variant record was empty */\n");
    if (!isunion) {
        moreindent(-(tabsize + structindent));
        output("} ");
        output(format_s(FMT_UNION, ""));
        output(";\n");
    }
}

void outfieldlist(Meaning *mp) {
    if (!mp) {
        output("int empty_struct;   /* Pascal record was empty */\n");
        return;
    }
    Strlist *files = nullptr;
    bool isunion = mp->kind == MK_VARIANT;
    Meaning *rest = outfixedfields(mp, &files);
    if (files)
        declarefiles(files);
    strlist_empty(&files);
    if (rest)
        outvariants(rest, isunion);
}

// ---------------------------------------------------------------------------
// Type declarations
// ---------------------------------------------------------------------------

// Enumerations without a name whose bodies have been written on their own.
static std::set<Type *> enumsdeclared;

static void declarelostenum(Type *tp) {
    Type *et = tp ? ord_type(tp) : nullptr;
    if (!et || et->kind != TK_ENUM || et->meaning || !enumsdeclared.insert(et).second)
        return;
    outsection(minorspace);
    outenumbody(et);
    output(";\n");
}

// A packed field or element of an enumeration without a name is stored in
// a plain integer type, which leaves the constants undeclared: they are
// declared on their own, before the declaration that holds them.
static void declarelostenums(Meaning *fields, Type *tp, int depth) {
    if (depth > 20)
        return;
    for (Meaning *mp = fields; mp; mp = mp->cnext) {
        if (mp->kind == MK_VARIANT) {
            declarelostenums(mp->ctx, nullptr, depth + 1);
        } else if (mp->kind == MK_FIELD) {
            if (mp->val.type && mp->type != mp->val.type)
                declarelostenum(mp->val.type);
            declarelostenums(nullptr, mp->type, depth + 1);
        }
    }
    if (!tp || tp->meaning)
        return;
    if (tp->kind == TK_RECORD)
        declarelostenums(tp->members, nullptr, depth + 1);
    if (tp->kind == TK_ARRAY || tp->kind == TK_SMALLARRAY) {
        if (tp->smax && tp->smax->kind == EK_TYPENAME)
            declarelostenum(tp->smax->val.type);
        declarelostenums(nullptr, tp->basetype, depth + 1);
    }
}

static void declarerecordtype(Meaning *mp, Type *tp) {
    if (tp->meaning != mp) {
        output(format_ss("typedef %s %s;", tp->meaning->name, mp->name));
        trailingcomment(mp);
        return;
    }
    declaresubtypes(tp->members);
    declarelostenums(tp->members, nullptr, 0);
    outsection(minorspace);
    output(record_is_union(tp) ? "typedef union " : "typedef struct ");
    output(format_s(FMT_STRUCT, mp->name));
    output(" {\n");
    outstructbody(tp);
    output(format_s("} %s;", mp->name));
    tp->structdefined = 1;
    trailingcomment(mp);
    outsection(minorspace);
}

// Whether a typedef is written for a type of the other kinds.
static bool preserved(Type *tp) {
    if (tp->kind == TK_POINTER && preservepointers >= 0)
        return preservepointers != 0;
    if (tp->kind == TK_STRING && preservestrings >= 0) {
        if (preservestrings == 2) {
            long lo, hi;
            return !ord_range(tp->indextype, &lo, &hi);
        }
        return preservestrings != 0;
    }
    return preservetypes != 0;
}

void declaretype(Meaning *mp) {
    Type *tp = mp->type;
    switch (tp->kind) {
    case TK_ENUM:
        if (useenum > 0) {
            output("typedef ");
            if (tp->meaning == mp || !tp->meaning)
                outenumbody(tp);
            else
                output(tp->meaning->name);
            output(format_s(" %s;", mp->name));
            trailingcomment(mp);
        }
        break;
    case TK_RECORD: case TK_BIGFILE:
        declarerecordtype(mp, tp);
        break;
    case TK_ARRAY: case TK_SMALLARRAY:
        if (tp->meaning == mp || !tp->meaning) {
            Meaning *saved = tp->meaning;
            tp->meaning = nullptr;
            declarelostenums(nullptr, tp, 0);
            tp->meaning = saved;
        }
        output("typedef ");
        if (tp->meaning == mp || !tp->meaning) {
            outbasetype(tp, 0);
            output(" ");
            outdeclarator(tp, mp->name, 0);
        } else {
            output(format_ss("%s %s", tp->meaning->name, mp->name));
        }
        output(";");
        trailingcomment(mp);
        break;
    default:
        if (!preserved(tp) || tp->kind == TK_VOID)
            break;
        output("typedef ");
        tp->hastypedef = 0;
        outbasetype(tp, 0);
        output(" ");
        outdeclarator(tp, mp->name, 0);
        output(";");
        tp->hastypedef = 1;
        if (!tp->meaning)
            tp->meaning = mp;
        trailingcomment(mp);
        break;
    }
    mp->wasdeclared = 1;
}

void declaretypes(int outflag) {
    for (Meaning *mp = curctx ? curctx->cbase : nullptr; mp; mp = mp->cnext) {
        if (mp->kind != MK_TYPE || mp->wasdeclared)
            continue;
        if (outflag) {
            leadingcomments(mp);
            declaretype(mp);
        }
        mp->wasdeclared = 1;
    }
}

// The first named type behind a field's type, through unnamed non-pointer levels.
static Type *firstnamed(Type *tp) {
    for (int guard = 0; tp && guard < 100; guard++) {
        if (tp->meaning)
            return tp;
        if (tp->kind == TK_POINTER || tp->kind == TK_PROCPTR || tp->kind == TK_CPROCPTR)
            return nullptr;
        tp = tp->basetype;
    }
    return nullptr;
}

void declaresubtypes(Meaning *mp) {
    for (; mp; mp = mp->cnext) {
        if (mp->kind == MK_VARIANT) {
            declaresubtypes(mp->ctx);
            continue;
        }
        Type *tp = firstnamed(mp->type);
        if (!tp || (tp->kind != TK_RECORD && tp->kind != TK_ENUM))
            continue;
        Meaning *tm = tp->meaning;
        if (tm->wasdeclared || !tm->ctx || tm->ctx == nullctx || tm->kind != MK_TYPE)
            continue;
        resolve_forward_pointers(0);
        declaretype(tm);
    }
}

// typedecl = TYPE ident "=" type ";" {ident "=" type ";"}
void p_typedecl() {
    if (blockkind != TOK_IMPORT)
        outsection(majorspace);
    flush_pending_comments();
    outsection(minorspace);
    deferallptrs = 1;
    anydeferredptrs = 0;
    notephase = 1;
    if (curtok == TOK_TYPE)
        gettok();
    while (curtok == TOK_IDENT && !ismethodword()) {
        Meaning *mp = addmeaning(curtoksym, MK_TYPE);
        mp->type = tp_integer;
        gettok();
        decl_comments(mp);
        if (curtok == TOK_SEMI) {
            mp->type = tp_anyptr;
            gettok();
            continue;
        }
        if (!wneedtok(TOK_EQ)) {
            skippasttoken(TOK_SEMI);
            continue;
        }
        Type *tp = p_type(mp);
        mp->type = tp;
        decl_comments(mp);
        if (!tp->meaning)
            tp->meaning = mp;
        if ((tp->kind == TK_RECORD || tp->kind == TK_BIGFILE) && tp->meaning == mp)
            tp->structdefined = 1;
        if (!wneedtok(TOK_SEMI))
            skippasttoken(TOK_SEMI);
        if (!anydeferredptrs)
            declaretypes(blockkind != TOK_IMPORT);
    }
    notephase = 0;
    deferallptrs = 0;
    resolve_forward_pointers(1);
    declaretypes(blockkind != TOK_IMPORT);
    if (blockkind != TOK_IMPORT)
        declaremethods();
    outsection(minorspace);
    if (blockkind != TOK_IMPORT)
        outsection(majorspace);
}

// ---------------------------------------------------------------------------
// Storage classes
// ---------------------------------------------------------------------------

int varstorageclass(Meaning *mp) {
    int sc = 0;
    switch (mp->kind) {
    case MK_PARAM: case MK_VARPARAM: case MK_FIELD: case MK_VARIANT:
        sc = 0;
        break;
    default:
        if (blockkind == TOK_EXPORT) {
            if (usevextern > 0)
                sc = (mp->defn && (mp->kind == MK_VAR || mp->kind == MK_VARREF)) ? 2 : 1;
        } else if (mp->isfunction && mp->kind != MK_VARREF) {
            // An external variable; a variable laid over another by
            // ABSOLUTE is a pointer initialised here with its address.
            sc = 2;
        } else if (mp->ctx && mp->ctx->kind == MK_MODULE &&
                   (var_static > 0 || (findsymbol(mp->name)->flags & NEEDSTATIC)) &&
                   !mp->isexported && !mp->istemporary && blockkind != TOK_END) {
            sc = useAnyptrMacros > 0 && useAnyptrMacros == 1 ? 4 : 3;
        } else if (mp->isstatic) {
            sc = 3;
        }
        break;
    }
    if (mp->isvolatile)
        sc |= 0x10;
    if (mp->isreadonly)
        sc |= 0x20;
    if (debug > 2)
        fprintf(dumpfile(), "varstorageclass(%s) = %d\n", mp->name, sc);
    return sc;
}

const char *storageclassname(int code) {
    static const char *const names[] = {"", "vextern ", "extern ", "static ", "Static "};
    std::string s = names[(code & 0xf) <= 4 ? code & 0xf : 0];
    if (code & 0x10)
        s += useAnyptrMacros == 1 ? "Volatile " : ansiC > 0 ? "volatile " : "";
    if (code & 0x20)
        s += useAnyptrMacros == 1 ? "Const " : ansiC > 0 ? "const " : "";
    return format_s("%s", s.c_str());
}

// ---------------------------------------------------------------------------
// Variables
// ---------------------------------------------------------------------------

static bool isstructconst(Meaning *mp) {
    Expr *d = mp->defn;
    if (!d || (mp->kind != MK_VAR && mp->kind != MK_VARREF && mp->kind != MK_CONST))
        return false;
    if (d->kind == EK_STRUCTCONST)
        return true;
    return d->kind == EK_CONST && d->val.type &&
           (d->val.type->kind == TK_RECORD || d->val.type->kind == TK_ARRAY);
}

static bool ischararray(Type *tp) {
    return tp && (tp->kind == TK_ARRAY || tp->kind == TK_STRING) && tp->basetype &&
           tp->basetype->kind == TK_CHAR;
}

static void outinitialiser(Meaning *mp) {
    if (mp->invarstruct)
        intwarning("declarevar", format_s("Variable %s initializer not removed [125]", mp->name));
    Expr *d = mp->defn;
    if (mp->type && mp->type->kind == TK_SET)
        return;   // a big set is built by a set-up statement instead
    if (isstructconst(mp)) {
        output(" = {\n");
        moreindent(tabsize + structinitindent);
        out_expr(d);
        moreindent(-(tabsize + structinitindent));
        output("\n}");
        var_mixable = 0;
        return;
    }
    bool strinit = d->kind == EK_CONST && d->val.type && d->val.type->kind == TK_STRING;
    if (ischararray(mp->type) && strinit) {
        // A string variable takes the text cut to its capacity, and its
        // terminator: copying sizeof bytes would read past the end of a
        // shorter literal, and a longer one would leave it unterminated
        // (and is no valid initialiser).  A packed array takes at most as
        // many characters as it has elements.
        long lo, hi;
        bool ranged = ord_range(mp->type->indextype, &lo, &hi);
        bool str = mp->type->kind == TK_STRING && ranged;
        long room = !ranged ? d->val.i : str ? hi : hi - lo + 1;
        long len = d->val.i > room ? room : d->val.i;
        if (initpacstrings > 0) {
            if (len < d->val.i) {
                d->val.i = len;
                d->val.s[len] = 0;
            }
            output(" = ");
            out_expr(d);
            return;
        }
        if (mp->ctx && mp->ctx->kind == MK_MODULE) {
            char *lit = makeCstring(d->val.s, static_cast<int>(len));
            strlist_append(&initialcalls,
                           str ? format_ss("strcpy(%s,\002 %s)", mp->name, lit)
                               : format_sss("memcpy(%s,\002 %s,\002 sizeof(%s))", mp->name, lit,
                                            mp->name))
                ->value = 1;
        } else if (mp->isstatic) {
            output(" = {\005");
            for (long i = 0; i < len; i++) {
                if (i)
                    output(",\001");
                output(makeCchar(static_cast<unsigned char>(d->val.s[i])));
            }
            output("}");
            freeexpr(mp->defn);
            mp->defn = nullptr;
            var_mixable = 0;
        }
        return;
    }
    output(" = ");
    out_expr(d);
}


// A frame record cannot hold an array of run-time size: a conformant value
// array that nested routines use is a pointer to its copy there (or, for a
// read-only one, to the caller's array).
static bool framepointer(Meaning *mp) {
    Type *tp = mp->type;
    return mp->invarstruct && mp->kind == MK_PARAM && tp && tp->kind == TK_ARRAY &&
           tp->isconformant;
}

static Type *declaredtype(Meaning *mp) {
    if (hasruntimerows(mp))
        return tp_anyptr;
    return framepointer(mp) ? makepointertype(mp->type) : mp->type;
}

// The qualifiers a declaration writes: a frame member keeps only Volatile,
// except a pointer to a read-only array, which points at const elements as
// the parameter it is given does.
static int declaredclass(Meaning *mp, bool member) {
    int sc = varstorageclass(mp);
    if (!member)
        return sc;
    return sc & (framepointer(mp) && !hasruntimerows(mp) ? 0x30 : 0x10);
}

void declarevar(Meaning *mp, int which) {
    leadingcomments(mp);
    if ((which & 1) && isstructconst(mp))
        outsection(minorspace);
    if ((which & 9) == 1 && !mp->namedtype)
        declarelostenums(nullptr, mp->type, 0);
    if (which & 1)
        outvarbase(mp, declaredclass(mp, which & 8));
    if (which & 2) {
        if (mp->namedtype)
            output(mp->name);
        else
            outdeclarator(declaredtype(mp), mp->name, 0);
        if ((which & 2) && mp->defn && (mp->kind == MK_VAR || mp->kind == MK_VARREF) &&
            blockkind != TOK_EXPORT)
            outinitialiser(mp);
    }
    if (which & 4) {
        output(";");
        trailingcomment(mp);
        if (isstructconst(mp))
            outsection(minorspace);
    }
}

// A member that declarevars writes now.
static bool qualifies(Meaning *mp, int invarstruct) {
    bool kindok = mp->kind == MK_VAR || mp->kind == MK_PARAM || mp->kind == MK_VARPARAM ||
                  mp->kind == MK_VARREF || ((mp->kind == MK_VARMAC || mp->kind == MK_FUNCTION) && checkvarmac(mp));
    return kindok && !mp->wasdeclared && static_cast<int>(mp->invarstruct) == invarstruct &&
           mp->refcount > 0;
}

static void tracemembers(Meaning *ctx) {
    FILE *f = dumpfile();
    fprintf(f, "declarevars:\n");
    for (Meaning *mp = ctx->cbase; mp; mp = mp->cnext)
        fprintf(f, "  %-22s%-15s%3d%s%s\n", mp->name ? mp->name : "", meaningkindname(mp->kind),
                mp->refcount, mp->wasdeclared ? " [decl]" : "", mp->invarstruct ? " [struct]" : "");
}

static void outfilecompanions(Meaning *p, bool typed, const char *sep, bool unused);

int declarevars(Meaning *ctx, int invarstruct) {
    int wrote = 0;
    if (ctx->kind == MK_FUNCTION && ctx->invarstruct && !invarstruct) {
        output(format_sss("struct %s %s;\n", format_s(FMT_LOC, ctx->name),
                          format_s(FMT_VARS, ctx->name), ""));
        wrote = 1;
    }
    if (debug > 2)
        tracemembers(ctx);
    Strlist *files = nullptr;
    for (;;) {
        Meaning *lead = ctx->cbase;
        while (lead && !qualifies(lead, invarstruct))
            lead = lead->cnext;
        if (!lead)
            break;
        if (!lead->type) {
            intwarning("declarevars", format_s("Unable to declare %s [126]", lead->name));
            lead->wasdeclared = 1;
            continue;
        }
        var_mixable = 1;
        int sc = varstorageclass(lead);
        int written = declaredclass(lead, invarstruct);
        declarevar(lead, 3 | (invarstruct ? 8 : 0));
        lead->wasdeclared = 1;
        wrote = 1;
        if (isfiletype(lead->type, -1))
            strlist_append(&files, lead->name)->value = reinterpret_cast<intptr_t>(lead);
        Meaning *prev = lead;
        for (Meaning *mp = lead->cnext; mp && mixvars != 0 && var_mixable; mp = mp->cnext) {
            if (!qualifies(mp, invarstruct))
                continue;
            if (mp->namedtype == lead->namedtype && varstorageclass(mp) == sc &&
                declaredclass(mp, invarstruct) == written &&
                hasruntimerows(mp) == hasruntimerows(lead) && mixable(prev, mp, 0, 0)) {
                listsep();
                declarevar(mp, 2);
                mp->wasdeclared = 1;
                if (isfiletype(mp->type, -1))
                    strlist_append(&files, mp->name)->value = reinterpret_cast<intptr_t>(mp);
                prev = mp;
            } else if (mixvars != 1) {
                break;
            }
        }
        declarevar(prev, 4);
    }
    // The parameters themselves are declared in the heading; the buffers
    // of value file parameters go with the locals (or the frame record),
    // and a frame record holds the companions of a VAR file parameter
    // that nested routines reach.
    if (ctx->kind == MK_FUNCTION && ctx->type)
        for (Meaning *p = ctx->type->members; p; p = p->chain) {
            if (static_cast<int>(p->invarstruct) != invarstruct)
                continue;
            if (hasownfilebuffer(p) && !strlist_find(files, p->name)) {
                strlist_append(&files, p->name)->value = reinterpret_cast<intptr_t>(p);
                wrote = 1;
            } else if (invarstruct && hasfilecompanions(p)) {
                outfilecompanions(p, true, ";\n", false);
                output(";\n");
                wrote = 1;
            }
        }
    if (files)
        declarefiles(files);
    strlist_empty(&files);
    return wrote;
}

void redeclarevars(Meaning *ctx) {
    for (Meaning *mp = ctx->cbase; mp; mp = mp->cnext)
        if ((mp->kind == MK_VAR || mp->kind == MK_VARREF) && mp->defn)
            mp->wasdeclared = 0;
}

// ---------------------------------------------------------------------------
// Which variables share a declaration
// ---------------------------------------------------------------------------

// A Meaning's comments of a kind other than "before", or "before" ones.
static bool hascomment(Meaning *mp, bool before) {
    for (Strlist *c = mp->comments; c; c = c->next)
        if ((getcommentkind(c) == CMT_PRE) == before && getcommentkind(c) != CMT_DONE)
            return true;
    return false;
}

static Type *strippointers(Type *tp) {
    while (tp && tp->kind == TK_POINTER && !tp->smin)
        tp = tp->basetype;
    return tp;
}

int mixable(Meaning *mp1, Meaning *mp2, int args, int flags) {
    if (mixvars == 0)
        return 0;
    if (mp1->kind == MK_FIELD && mp2->kind == MK_FIELD && (isbitfield(mp1) || isbitfield(mp2)) &&
        !mixfields)
        return 0;
    if (isstructconst(mp1) || isstructconst(mp2))
        return 0;
    if (hascomment(mp1, false) || hascomment(mp2, true))
        return 0;
    bool init1 = mp1->defn && mp1->kind == MK_VAR, init2 = mp2->defn && mp2->kind == MK_VAR;
    if (init1 || init2) {
        if (!mixinits)
            return 0;
        if (mixinits != 1 && !(init1 && init2))
            return 0;
    }
    Type *t1 = mp1->type, *t2 = mp2->type;
    if (args) {
        if (mp1->othername && mp1->auxtype)
            t1 = mp1->auxtype;
        if (mp2->othername && mp2->auxtype)
            t2 = mp2->auxtype;
    }
    if (t1 == t2)
        return 1;
    if (mixtypes == 0)
        return 0;
    Type *b1 = findbasetype(t1, flags), *b2 = findbasetype(t2, flags);
    if (b1 != b2)
        return 0;
    if (mixtypes == 1)
        return 1;
    return strippointers(t1) == strippointers(t2) || findbasetype(strippointers(t1), flags) == b1;
}

// ---------------------------------------------------------------------------
// Variable macros that name the variable itself
// ---------------------------------------------------------------------------

static bool checkvarmacdef(Expr *ex, Meaning *mp) {
    if (!ex)
        return false;
    bool found = false;
    for (int i = 0; i < ex->nargs; i++)
        found |= checkvarmacdef(ex->args[i], mp);
    if (ex->kind == EK_VAR && val_meaning(ex->val) == mp)
        return true;
    if ((ex->kind == EK_NAME || ex->kind == EK_BICALL) && ex->val.s && !strcmp(ex->val.s, mp->name)) {
        if (ex->kind == EK_NAME) {
            free(ex->val.s);
            ex->kind = EK_VAR;
            ex->val.i = ptr_val(mp);
            ex->val.s = nullptr;
            ex->val.type = mp->type;
        }
        return true;
    }
    return found;
}

int checkvarmac(Meaning *mp) {
    if ((mp->kind != MK_VARMAC && mp->kind != MK_FUNCTION) || !mp->defn)
        return 0;
    return checkvarmacdef(mp->defn, mp);
}

// ---------------------------------------------------------------------------
// Parameter lists
// ---------------------------------------------------------------------------

// The link parameter of a routine that takes a static link.
static void outlinkparam(Type *ftype, Meaning *parent) {
    if (ftype->issigned) {
        output(tp_special_anyptr ? "Anyptr " : voidstar > 0 ? "void *" : "char *");
        output("_link");
        return;
    }
    output(format_sss("struct %s *%s%s", format_s(FMT_LOC, parent->name),
                      format_s(FMT_LINK, parent->name), ""));
}

static const char *constint() {
    if (useAnyptrMacros == 1 || useconsts == 2)
        return "Const int";
    return ansiC > 0 ? "const int" : "int";
}

static bool hashiddenmax(Meaning *p) {
    return p->type == tp_strptr && p->isliteral;
}

bool hasfilecompanions(const Meaning *p) {
    return p->kind == MK_VARPARAM && p->isbuffered && isfiletype(paramfiletype(p), 0);
}

// A value file parameter shares the caller's stream but not its buffer:
// its f^ is a copy of its own, declared with the locals and empty at entry.
// The runtime's buffer never holds bytes taken from a seekable stream, so
// the callee's f^ reads the component the caller's would.
bool hasownfilebuffer(const Meaning *p) {
    return p->kind == MK_PARAM && p->isbuffered && isfiletype(p->type, 0);
}

Type *paramfiletype(const Meaning *p) {
    Type *tp = p->type;
    if (p->kind == MK_VARPARAM && tp && tp->kind == TK_POINTER && isfiletype(tp->basetype, 0))
        return tp->basetype;
    return tp;
}

// The buffer companions of a VAR file parameter: pointers to the caller's
// state and buffer, named like a variable's own companions.  The file's
// stream is *f, and the buffer macros paste onto its last token, so they
// reach the caller's companions as *f_BSTATE and *f_BUF.  With types, each
// is a full declaration, marked P_UNUSED like a variable's companions: a
// routine that only reads or writes through the stream leaves them alone.
// A frame record holds them as members (unused not being a field's mark).
static void outfilecompanions(Meaning *p, bool typed, const char *sep, bool unused) {
    if (!typed) {
        output(format_ss("%s_BSTATE, %s_BUF", p->name, p->name));
        return;
    }
    Type *comp = filebasetype(paramfiletype(p));
    if (!comp)
        comp = tp_char;
    output(format_s("long *%s_BSTATE", p->name));
    if (unused)
        output(" P_UNUSED");
    output(sep);
    outbasetype(comp, 0);
    output(" ");
    outdeclarator(makepointertype(comp), format_s("%s_BUF", p->name), 0);
    if (unused)
        output(" P_UNUSED");
}

// The parent routine whose frame a nested routine's link points to.
static Meaning *linkparent(Type *ftype) {
    Meaning *first = ftype->members;
    Meaning *parent = first && first->ctx ? first->ctx->ctx : nullptr;
    if (ftype->meaning && ftype->meaning->ctx)
        parent = ftype->meaning->ctx;
    return parent && parent->kind == MK_FUNCTION && parent->invarstruct ? parent : nullptr;
}

// The routine whose type `ftype` is: the context of its parameters.
static Meaning *routineof(Type *ftype) {
    Meaning *p = ftype->members;
    return p ? p->ctx : ftype->meaning && ftype->meaning->kind == MK_FUNCTION ? ftype->meaning : nullptr;
}

// A parameter as the routine receives it: a value parameter copied on
// entry arrives by address under its other name.
static Type *receivedtype(Meaning *p) {
    return p->othername && p->auxtype ? p->auxtype : p->type;
}

static const char *receivedname(Meaning *p) {
    return p->othername ? p->othername : p->name;
}

static void outparam(Meaning *p, int protolevel, bool names, bool promote, int isdef) {
    const char *name = isdef ? receivedname(p) : p->name;
    if (protolevel <= 0) {
        output(name);
        return;
    }
    output(storageclassname(varstorageclass(p)));
    Type *tp = receivedtype(p);
    if (!names || (!isdef && name[0] == '_')) {
        out_type(tp, 1);
    } else {
        outbasetype(promote ? promote_type(tp) : tp, 3);
        output(" ");
        outdeclarator(promote ? promote_type(tp) : tp, name, 3);
    }
}

void declare_args(Type *type, int isheader) {
    bool p = !isheader && usePPMacros > 0 && (ansiC != 1 || blockkind == TOK_EXPORT);
    bool promote = promoteargs == 1 || (promoteargs < 0 && (p || fullprototyping <= 0));
    int level = p ? (prototypes ? prototypes : 1)
                  : (!isheader || fullprototyping > 0 ? prototypes : 0);
    bool names = level == 1 || isheader;
    Meaning *ctx = routineof(type);
    Meaning *parent = ctx && ctx->ctx && ctx->ctx->kind == MK_FUNCTION && ctx->ctx->invarstruct
                          ? ctx->ctx
                          : nullptr;
    if (!parent)
        parent = linkparent(type);
    bool link = type->issigned || parent;
    if (!type->members && !link) {
        if (p) {
            output(" PV()");
            return;
        }
        if (spacefuncs)
            output(" ");
        output(void_args > 0 && level > 0 ? "(void)" : "()");
        return;
    }
    if (p)
        output(" PP(");
    else if (spacefuncs)
        output(" ");
    output("(");
    bool first = true;
    for (Meaning *prm = type->members; prm; prm = prm->chain) {
        if (!first)
            listsep();
        first = false;
        outparam(prm, level, names, promote, isheader);
        if (isheader)
            prm->wasdeclared = level > 0;
        if (hashiddenmax(prm)) {
            listsep();
            if (level > 0)
                output(format_s("%s ", constint()));
            output(format_s(FMT_STRMAX, prm->name));
        }
        if (hasfilecompanions(prm)) {
            listsep();
            outfilecompanions(prm, level > 0, ", ", true);
        }
    }
    if (link) {
        if (!first)
            listsep();
        if (level > 0)
            outlinkparam(type, parent);
        else
            output(type->issigned ? "_link" : format_s(FMT_LINK, parent->name));
    }
    output(")");
    if (p)
        output(")");
}

void out_argdecls(Type *ftype) {
    // The declarations stand at FUNCARGINDENT; the heading line they follow
    // has its indentation already.
    int saveindent = outindent;
    moreindent(argindent);
    bool firstgroup = true;
    for (;;) {
        Meaning *lead = ftype->members;
        while (lead && lead->wasdeclared)
            lead = lead->chain;
        if (!lead)
            break;
        if (firstgroup)
            output("\n");
        firstgroup = false;
        // The qualifiers the prototype gives the parameter (a read-only
        // value is Const there): the definition must agree with it.
        int sc = varstorageclass(lead);
        output(storageclassname(sc));
        outbasetype(receivedtype(lead), 3);
        output(" \005");
        outdeclarator(receivedtype(lead), receivedname(lead), 3);
        lead->wasdeclared = 1;
        for (Meaning *mp = lead->chain; mp; mp = mp->chain) {
            if (mp->wasdeclared)
                continue;
            if (varstorageclass(mp) == sc && mixable(lead, mp, 1, 3)) {
                listsep();
                outdeclarator(receivedtype(mp), receivedname(mp), 3);
                mp->wasdeclared = 1;
            } else if (mixvars != 1) {
                break;
            }
        }
        output(";\n");
    }
    bool anymax = false;
    for (Meaning *mp = ftype->members; mp; mp = mp->chain) {
        if (!hashiddenmax(mp))
            continue;
        output(anymax ? (mixvars ? ",\001 " : ";\nint ") : "int ");
        output(format_s(FMT_STRMAX, mp->name));
        anymax = true;
    }
    if (anymax)
        output(";\n");
    for (Meaning *mp = ftype->members; mp; mp = mp->chain) {
        if (!hasfilecompanions(mp))
            continue;
        outfilecompanions(mp, true, ";\n", true);
        output(";\n");
        anymax = true;
    }
    Meaning *ctx = routineof(ftype);
    Meaning *parent = ctx && ctx->ctx && ctx->ctx->kind == MK_FUNCTION && ctx->ctx->invarstruct
                          ? ctx->ctx
                          : nullptr;
    if (parent)
        output(format_ss(firstgroup && !anymax ? "\nstruct %s *%s;\n" : "struct %s *%s;\n", format_s(FMT_LOC, parent->name),
                         format_s(FMT_LINK, parent->name)));
    outindent = saveindent;
}

// ---------------------------------------------------------------------------
// Frame structures
// ---------------------------------------------------------------------------

void makevarstruct(Meaning *func) {
    outsection(minfuncspace);
    output(format_s("\n/* Local variables for %s: */\n", func->name));
    output(format_s("struct %s {\n", format_s(FMT_LOC, func->name)));
    moreindent(tabsize);
    bool wrote = false;
    Meaning *parent = func->ctx;
    if (parent && parent->kind == MK_FUNCTION && parent->invarstruct) {
        output(format_ss("struct %s *%s;\n", format_s(FMT_LOC, parent->name),
                         format_s(FMT_LINK, parent->name)));
        wrote = true;
    }
    if (declarevars(func, 1))
        wrote = true;
    if (!wrote)
        output("int _meef_;\n");
    moreindent(-tabsize);
    output("} ;\n");
    outsection(minfuncspace);
    strlist_insert(&varstructdecllist, func->name);   // at the front: the list only grows
}

// ---------------------------------------------------------------------------
// File companions
// ---------------------------------------------------------------------------

static const char *fnsize() {
    return *name_FNSIZE ? name_FNSIZE : "80";
}

// The file buffer of an array (or string) component: the runtime's macro
// would put the array part before the name, so it is written out here as
// the macro would expand it, with the component's declarator around the
// buffer's name.
static bool declarearraybuf(const char *name, const char *sc, Type *comp) {
    if (!comp || (comp->kind != TK_ARRAY && comp->kind != TK_STRING && comp->kind != TK_SET))
        return false;
    output(format_ss("%slong %s_BSTATE;\n", sc, name));
    output(sc);
    outbasetype(comp, 0);
    output(" ");
    outdeclarator(comp, format_s("%s_BUF", name), 0);
    output(";\n");
    return true;
}

void declarefiles(Strlist *fnames) {
    for (Strlist *sl = fnames; sl; sl = sl->next) {
        Meaning *mp = reinterpret_cast<Meaning *>(sl->value);
        if (isfiletype(mp->type, 1))
            continue;   // a structured file holds its name and buffer itself
        std::string sc = storageclassname(varstorageclass(mp));
        if (mp->hasnamevar)
            output(format_sss("%s%s %s", sc.c_str(), charname,
                              format_ss("%s[%s];\n", format_s(FMT_FNVAR, mp->name), fnsize())));
        if (!mp->isbuffered || !*declbufname)
            continue;
        Type *comp = filebasetype(mp->type);
        if (declarearraybuf(mp->name, sc.c_str(), comp))
            continue;
        std::string cls = sc;
        while (!cls.empty() && cls.back() == ' ')
            cls.pop_back();
        if (!cls.empty())
            output(format_sss("%s(%s,%s,", declbufname, mp->name, cls.c_str()));
        else if (*declbufncname)
            output(format_ss("%s(%s,", declbufncname, mp->name));
        else
            output(format_ss("%s(%s,,", declbufname, mp->name));
        out_type(comp, 1);
        output(");\n");
    }
}

void declarebigfile(Type *type) {
    output("FILE *f;\n");
    Type *comp = type->basetype;
    if (!declarearraybuf("f", "", comp)) {
        if (*declbufncname)
            output(format_s("%s(f,", declbufncname));
        else
            output(format_s("%s(f,,", declbufname));
        out_type(comp, 1);
        output(");\n");
    }
    output(format_ss("%s name[%s];\n", charname, fnsize()));
}

}  // namespace xlt
