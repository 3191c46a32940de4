// The standard context made by setup_decl under the dialect, size and
// target settings that change it.

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "decl_support.h"

namespace xlt {
namespace {

// Each test builds a standard context from one of a few named option settings, then checks the
// globals, names and types that set-up leaves behind. The setting is a function handed to
// StdContext, which runs it between initrc and postrc, so an option is in place before anything
// depends on it. Two tables pair a setting with the names or the numeric ranges it must produce;
// the other tests check which types are the same object, file expressions and the dump output. The
// type pointers are globals refilled by each context, so they are read only while that context is
// alive, and two contexts must not overlap.
void setlanguage(const char *l) { copystr(language, OPTSTRSIZE, l); }
void settarget(const char *t) { copystr(target, OPTSTRSIZE, t); }

// The tables refer to these settings by key through at(), so a misspelt key throws and fails the
// test instead of quietly running with the default options. The "hp" entry changes nothing and
// stands for the defaults.
const std::map<std::string, std::function<void()>> configs = {
    {"hp", [] {}},
    {"turbo", [] { setlanguage("TURBO"); }},
    {"tarnwick", [] { settarget("TARNWICK"); }},
    {"lscmac16", [] { settarget("LSC-MAC"); integer16 = 2; }},
    {"nodouble", [] { doublereals = 0; }},
    {"modula", [] { setlanguage("MODULA2"); }},
    {"signed0", [] { signedchars = 0; }},
    {"uchar0", [] { unsignedchar = 0; }},
    {"ceiling300", [] { stringceiling = 300; }},
};

struct NameCase {
    const char *config;
    const char *name;
    MeaningKind kind;   // MK_NONE: the name is not declared
    // This is the address of the global, not its value: the table is initialised before any
    // context exists, and the same global holds a different Type in each context.
    Type **type;        // expected type, or null for "not checked"
    // Compared with the Meaning's own name, which may differ from the spelling looked up: BIGTEXT
    // must give P_TEXT, and INPUT must give stdin.
    const char *cname;
};

// For constants the type and the C name vary separately. MAXINT keeps tp_integer under every
// setting listed, while its C name goes from LONG_MAX to SHORT_MAX under "turbo" and INT_MAX under
// "tarnwick".
const NameCase namecases[] = {
    {"hp", "INTEGER", MK_TYPE, &tp_integer, "INTEGER"},
    {"hp", "LONGINT", MK_TYPE, &tp_integer, "LONGINT"},
    {"hp", "SWORD", MK_TYPE, &tp_sshort, "SWORD"},
    {"hp", "C_INT", MK_TYPE, &tp_int, "C_INT"},
    {"hp", "C_UINT", MK_TYPE, &tp_uint, "C_UINT"},
    {"hp", "UNSIGNED", MK_TYPE, &tp_unsigned, "UNSIGNED"},
    {"hp", "WORD", MK_TYPE, &tp_ushort, "WORD"},
    {"hp", "UWORD", MK_TYPE, &tp_ushort, "UWORD"},
    {"hp", "CARDINAL", MK_TYPE, &tp_unsigned, "CARDINAL"},
    {"hp", "LONGCARD", MK_TYPE, &tp_unsigned, "LONGCARD"},
    {"hp", "BYTE", MK_TYPE, &tp_ubyte, "BYTE"},
    {"hp", "SBYTE", MK_TYPE, &tp_sshort, "SBYTE"},
    {"hp", "SHORTINT", MK_NONE, nullptr, nullptr},
    {"hp", "ANYPTR", MK_TYPE, &tp_anyptr, "ANYPTR"},
    {"hp", "POINTER", MK_TYPE, &tp_anyptr, "POINTER"},
    {"hp", "REAL", MK_TYPE, &tp_real, "REAL"},
    {"hp", "LONGREAL", MK_TYPE, &tp_real, "LONGREAL"},
    {"hp", "QUADRUPLE", MK_TYPE, &tp_longreal, "QUADRUPLE"},
    {"hp", "CHAR", MK_TYPE, &tp_char, "CHAR"},
    {"hp", "SCHAR", MK_TYPE, &tp_schar, "SCHAR"},
    {"hp", "UCHAR", MK_TYPE, &tp_uchar, "UCHAR"},
    {"hp", "BOOLEAN", MK_TYPE, &tp_boolean, "BOOLEAN"},
    {"hp", "TEXT", MK_TYPE, &tp_text, "TEXT"},
    {"hp", "INTERACTIVE", MK_TYPE, &tp_text, "INTERACTIVE"},
    {"hp", "BIGTEXT", MK_TYPE, &tp_bigtext, "P_TEXT"},
    {"hp", "STRING", MK_TYPE, nullptr, "STRING"},
    {"hp", "INPUT", MK_VAR, &tp_text, "stdin"},
    {"hp", "OUTPUT", MK_VAR, &tp_text, "stdout"},
    {"hp", "STDERR", MK_VAR, &tp_text, "stderr"},
    {"hp", "ESCAPECODE", MK_VAR, &tp_sshort, "P_escapecode"},
    {"hp", "IORESULT", MK_VAR, &tp_integer, "P_ioresult"},
    {"hp", "FALSE", MK_CONST, &tp_boolean, "FALSE"},
    {"hp", "TRUE", MK_CONST, &tp_boolean, "TRUE"},
    {"hp", "MAXINT", MK_CONST, &tp_integer, "LONG_MAX"},
    {"hp", "MININT", MK_CONST, &tp_integer, "LONG_MIN"},
    {"hp", "MAXLONGINT", MK_CONST, &tp_integer, "LONG_MAX"},
    {"hp", "MAXCHAR", MK_CONST, &tp_char, "CHAR_MAX"},
    {"hp", "BELL", MK_CONST, &tp_char, "BELL"},
    {"turbo", "INTEGER", MK_TYPE, &tp_sshort, "INTEGER"},
    {"turbo", "LONGINT", MK_TYPE, &tp_integer, "LONGINT"},
    {"turbo", "SWORD", MK_TYPE, &tp_sshort, "SWORD"},
    {"turbo", "SHORTINT", MK_TYPE, &tp_sshort, "SHORTINT"},
    {"turbo", "CARDINAL", MK_TYPE, &tp_ushort, "CARDINAL"},
    {"turbo", "POINTER", MK_TYPE, &tp_anyptr, "POINTER"},
    {"turbo", "MAXINT", MK_CONST, &tp_integer, "SHORT_MAX"},
    {"turbo", "MININT", MK_CONST, &tp_integer, "SHORT_MIN"},
    {"tarnwick", "INTEGER", MK_TYPE, &tp_integer, "INTEGER"},
    {"tarnwick", "C_INT", MK_TYPE, &tp_integer, "C_INT"},
    {"tarnwick", "C_UINT", MK_NONE, nullptr, nullptr},
    {"tarnwick", "SBYTE", MK_TYPE, &tp_sbyte, "SBYTE"},
    {"tarnwick", "MAXINT", MK_CONST, &tp_integer, "INT_MAX"},
    {"lscmac16", "INTEGER", MK_TYPE, &tp_int, "INTEGER"},
    {"lscmac16", "LONGINT", MK_TYPE, &tp_integer, "LONGINT"},
    {"lscmac16", "C_INT", MK_TYPE, &tp_int, "C_INT"},
    {"lscmac16", "SWORD", MK_TYPE, &tp_sshort, "SWORD"},
    {"lscmac16", "MAXINT", MK_CONST, &tp_integer, "SHORT_MAX"},
    {"nodouble", "LONGREAL", MK_TYPE, &tp_longreal, "LONGREAL"},
    {"nodouble", "SINGLE", MK_TYPE, &tp_real, "SINGLE"},
    {"nodouble", "SHORTREAL", MK_TYPE, &tp_real, "SHORTREAL"},
    {"modula", "WORD", MK_TYPE, &tp_integer, "WORD"},
    {"modula", "UWORD", MK_TYPE, &tp_ushort, "UWORD"},
};

TEST(StandardContext, NamesKindsTypesAndCNames) {
    for (const NameCase &c : namecases) {
        // A fresh context for each row, freed at the end of the iteration, so no option or Meaning
        // carries over to the next row.
        StdContext ctx(configs.at(c.config));
        SCOPED_TRACE(std::string(c.config) + " " + c.name);
        Meaning *mp = lookup(c.name);
        // This must come before the assertion below, which would treat the expected null as a
        // failure.
        if (c.kind == MK_NONE) {
            EXPECT_EQ(mp, nullptr);
            continue;
        }
        // A failure here leaves the whole test, not just this row, because the lines below
        // dereference mp.
        ASSERT_NE(mp, nullptr);
        // One side is made a std::string so that the texts are compared, not the pointers, and a
        // failure prints kind names instead of numbers.
        EXPECT_EQ(meaningkindname(mp->kind), std::string(meaningkindname(c.kind)));
        EXPECT_EQ(mp->ctx, nullctx);
        if (c.type) {
            // This tests for the same Type object, not for an equal one: under "turbo", INTEGER
            // must be the very type tp_sshort points to. The type codes are there only to make a
            // failure readable.
            EXPECT_EQ(mp->type, *c.type) << typecode(mp->type) << " for " << typecode(*c.type);
        }
        EXPECT_STREQ(mp->name, c.cname);
    }
}

struct SizeCase {
    const char *config;
    Type **type;
    const char *bounds;
};

// Some ranges are not what the C type alone suggests: tp_unsigned is expected to stop at
// 2147483647, and tp_char covers 0..255 until "uchar0" turns it into -128..127.
const SizeCase sizecases[] = {
    {"hp", &tp_integer, "-2147483648..2147483647"},
    {"hp", &tp_int, "-32768..32767"},
    {"hp", &tp_sint, "-32768..32767"},
    {"hp", &tp_unsigned, "0..2147483647"},
    {"hp", &tp_sshort, "-32768..32767"},
    {"hp", &tp_ushort, "0..65535"},
    {"hp", &tp_sbyte, "-128..127"},
    {"hp", &tp_ubyte, "0..255"},
    {"hp", &tp_abyte, "0..127"},
    {"hp", &tp_char, "0..255"},
    {"hp", &tp_schar, "-128..127"},
    {"hp", &tp_uchar, "0..255"},
    {"hp", &tp_boolean, "0..1"},
    {"uchar0", &tp_char, "-128..127"},
    {"tarnwick", &tp_int, "-2147483648..2147483647"},
    {"tarnwick", &tp_sint, "-2147483648..2147483647"},
    {"lscmac16", &tp_int, "-32768..32767"},
    {"lscmac16", &tp_sshort, "-32768..32767"},
};

// Turns a type's range into text such as "0..255". A type for which ord_range gives no range
// yields "?", which matches no table entry and so shows up as an ordinary mismatch.
std::string bounds(Type *tp) {
    long lo = 0, hi = 0;
    if (!ord_range(tp, &lo, &hi))
        return "?";
    return std::to_string(lo) + ".." + std::to_string(hi);
}

TEST(StandardContext, BoundsUnderSizeSettings) {
    for (const SizeCase &c : sizecases) {
        StdContext ctx(configs.at(c.config));
        // The trace text reads *c.type, so it has to follow the construction of the context that
        // fills that global.
        SCOPED_TRACE(std::string(c.config) + " " + typecode(*c.type));
        EXPECT_EQ(bounds(*c.type), c.bounds);
    }
}

TEST(StandardContext, TypeIdentitiesFollowTheSettings) {
    {
        // The braces end each context's life before the next one is built; both use the same
        // globals, and the destructor clears them.
        StdContext ctx(configs.at("hp"));
        EXPECT_EQ(tp_real, tp_longreal);                   // DOUBLEREALS by default
        Type *single = lookup("SINGLE")->type;
        EXPECT_NE(single, tp_real);
        EXPECT_EQ(single->kind, TK_REAL);
        EXPECT_NE(tp_int, tp_integer);                     // INTSIZE unknown counts as small
        EXPECT_EQ(tp_int->meaning, lookup("C_INT"));
        // With the sign unknown, tp_abyte is a subrange of its own, 0..127, the values that
        // -128..127 and 0..255 have in common. The later blocks show it becoming tp_sbyte or
        // tp_ubyte once the sign is settled.
        EXPECT_EQ(tp_abyte->kind, TK_SUBR);                // a byte of unknown sign
        EXPECT_EQ(tp_anyptr->basetype, tp_void);
        EXPECT_EQ(tp_void->pointertype, tp_anyptr);
        // Asking again for a pointer to the same base type must return the existing object, since
        // types are compared by address.
        EXPECT_EQ(tp_charptr, makepointertype(tp_char));
        EXPECT_EQ(tp_text->basetype->pointertype, tp_text);
        EXPECT_EQ(tp_proc->escale, 1);
        EXPECT_EQ(typecode(tp_proc->basetype), "Func{V}");
        EXPECT_TRUE(tp_bigtext->meaning->wasdeclared);
        EXPECT_EQ(lookup("STRING")->type->indextype, tp_str255->indextype);
        EXPECT_EQ(lookup("MINCHAR")->isliteral, 1u);
        EXPECT_EQ(mp_maxint->val.i, 2147483647L);
        EXPECT_EQ(typecode(lookup("BITSET")->type), "BITSET");
        // The 32 members of 0..31 make a small set, whereas the 8192 members of INTSET need the
        // general set kind.
        EXPECT_EQ(lookup("BITSET")->type->kind, TK_SMALLSET);
        EXPECT_EQ(bounds(lookup("BITSET")->type->indextype), "0..31");
        EXPECT_EQ(lookup("INTSET")->type->kind, TK_SET);
        EXPECT_EQ(bounds(lookup("INTSET")->type->indextype), "0..8191");
        EXPECT_EQ(val_meaning(ex_input->val), mp_input);
        EXPECT_EQ(permimports->value, reinterpret_cast<intptr_t>(nullctx));
        Strlist *syn = findsymbol("Boolean")->symbolnames;
        EXPECT_TRUE(findsymbol("Boolean")->flags & SSYNONYM);
        // "Boolean" and "BOOLEAN" are separate symbols. The synonym is recorded as an entry keyed
        // "===" whose value is the target symbol's address held as an integer; the assertion
        // guards the dereference that follows.
        ASSERT_TRUE(strlist_find(syn, "==="));
        EXPECT_EQ(strlist_find(syn, "===")->value,
                  reinterpret_cast<intptr_t>(findsymbol("BOOLEAN")));
    }
    {
        StdContext ctx(configs.at("nodouble"));
        EXPECT_NE(tp_real, tp_longreal);
        EXPECT_EQ(tp_longreal->meaning, lookup("LONGREAL"));
    }
    {
        StdContext ctx(configs.at("tarnwick"));   // 32-bit int, signed chars
        EXPECT_EQ(tp_int, tp_integer);
        EXPECT_EQ(tp_uint, tp_unsigned);
        // The unsigned pair shares its Meaning as well as its Type, which fits the table row that
        // expects no C_UINT under "tarnwick".
        EXPECT_EQ(mp_uint, mp_unsigned);
        EXPECT_EQ(tp_abyte, tp_sbyte);
        EXPECT_EQ(tp_sbyte->meaning, lookup("SBYTE"));
    }
    {
        StdContext ctx(configs.at("signed0"));
        EXPECT_EQ(tp_abyte, tp_ubyte);
    }
    {
        StdContext ctx(configs.at("turbo"));
        EXPECT_EQ(tp_sshort->meaning, lookup("INTEGER"));
        EXPECT_EQ(mp_maxint->val.i, 2147483647L);   // only the C name follows INTEGER16
    }
}

TEST(StandardContext, StringTypesSharePerLength) {
    StdContext ctx(configs.at("ceiling300"));
    EXPECT_EQ(stringceiling, 301);   // forced odd
    EXPECT_EQ(bounds(tp_str255->indextype), "0..301");
    // A length above the ceiling is cut to it, so 400 and 301 both give the shared longest string
    // type.
    EXPECT_EQ(makestringtype(400), tp_str255);
    EXPECT_EQ(makestringtype(301), tp_str255);
    Type *s10 = makestringtype(10);
    // Lengths are rounded up to an odd number before the lookup: 10 becomes 11 and shares its type
    // with 11, while 12 needs another one.
    EXPECT_EQ(bounds(s10->indextype), "0..11");
    EXPECT_EQ(makestringtype(11), s10);
    EXPECT_NE(makestringtype(12), s10);
    EXPECT_EQ(s10->basetype, tp_char);
}

TEST(StandardContext, FileTypePredicates) {
    StdContext ctx;
    // The second argument picks the form of file: 0 accepts the plain one, 1 the structured one
    // and -1 either.
    EXPECT_TRUE(isfiletype(tp_text, 0));
    EXPECT_FALSE(isfiletype(tp_text, 1));
    EXPECT_TRUE(isfiletype(tp_text, -1));
    EXPECT_TRUE(isfiletype(tp_bigtext, 1));
    EXPECT_FALSE(isfiletype(tp_bigtext, 0));
    EXPECT_FALSE(isfiletype(tp_integer, -1));
    EXPECT_EQ(filebasetype(tp_text), tp_char);
    EXPECT_EQ(filebasetype(tp_bigtext), tp_char);
    EXPECT_EQ(isfilevar(ex_input), mp_input);

    copystr(name_FNVAR, OPTSTRSIZE, "%s_NAME");
    Meaning *f = addmeaning(findsymbol("F"), MK_VAR);
    f->type = tp_text;
    Expr *fx = makeexpr_var(f);
    EXPECT_EQ(filenamepart(fx), nullptr);
    // For a plain file without a name variable the second argument decides the answer; the
    // structured file below counts as buffered even with 0.
    EXPECT_FALSE(fileisbuffered(fx, 0));
    EXPECT_TRUE(fileisbuffered(fx, 1));
    // From here filenamepart has a name to return, built by putting F into the name_FNVAR pattern:
    // "%s_NAME" gives F_NAME.
    f->hasnamevar = 1;
    Expr *name = filenamepart(fx);
    EXPECT_EQ(dump(name), "NAME:S[s=\"F_NAME\"]");
    freeexpr(name);
    // filebasename takes over its argument and its result replaces fx, so only the result is
    // freed. filenamepart leaves fx usable and returns a separate expression, which the caller
    // frees.
    fx = filebasename(fx);
    EXPECT_EQ(dump(fx), "VAR:T[\"F\"]");
    freeexpr(fx);

    Meaning *b = addmeaning(findsymbol("B"), MK_VAR);
    b->type = tp_bigtext;
    Expr *bx = makeexpr_var(b);
    EXPECT_TRUE(fileisbuffered(bx, 0));
    name = filenamepart(bx);
    EXPECT_EQ(dump(name), "DOT:S[s=\"name\"](VAR:BT[\"B\"])");
    freeexpr(name);
    bx = filebasename(bx);
    // The structured file keeps its stream in field f and its name in field name, so both parts
    // are member accesses on the variable, where the plain file gave the variable itself.
    EXPECT_EQ(dump(bx), "DOT:T[s=\"f\"](VAR:BT[\"B\"])");
    freeexpr(bx);

    // A file field's name buffer is its sibling field.
    Type *rec = maketype(TK_RECORD);
    // flast starts at the empty head of the member list; addfield gets its address and can move it
    // on as fields are added.
    Meaning **flast = &rec->members;
    Meaning *ff = addfield(findsymbol("FF"), &flast, rec, nullptr);
    ff->type = tp_text;
    ff->hasnamevar = 1;
    Meaning *r = addmeaning(findsymbol("R"), MK_VAR);
    r->type = rec;
    Expr *rx = makeexpr_dot(makeexpr_var(r), ff);
    name = filenamepart(rx);
    // Only the start is compared, which leaves open how the unnamed record type is written after
    // "VAR:".
    EXPECT_EQ(dump(name).find("DOT:S[s=\"FF_NAME\"](VAR:"), 0u) << dump(name);
    freeexpr(name);
    freeexpr(rx);
}

TEST(Dumps, KindNamesAndOutOfRange) {
    EXPECT_STREQ(meaningkindname(MK_VAR), "MK_VAR");
    EXPECT_STREQ(meaningkindname(MK_SYNONYM), "MK_SYNONYM");
    // The count is the first number past the last kind, so this and the -1 below check both ends:
    // an unknown number is printed as such instead of being looked up.
    EXPECT_STREQ(meaningkindname(NUMMEANINGKINDS), "<meaning 16>");
    EXPECT_STREQ(typekindname(TK_BIGFILE), "TK_BIGFILE");
    EXPECT_STREQ(typekindname(-1), "<type -1>");
    EXPECT_STREQ(exprkindname(EK_TYPENAME), "EK_TYPENAME");
    EXPECT_STREQ(exprkindname(NUMEXPRKINDS), "<expr 47>");
}

TEST(Dumps, MeaningsAndTypesAreDumpedOnce) {
    // Switched on before the context is built, so it is in force while the standard names are
    // made; the last line of the test sets it back for later tests.
    partialdump = 1;
    StdContext ctx;
    Meaning *mp = addmeaning(findsymbol("ZZDUMPED"), MK_VAR);
    mp->type = makesubrangetype(tp_integer, makeexpr_long(1), makeexpr_long(9));
    EXPECT_TRUE(lookup("INTEGER")->dumped);   // standard names stay out of dumps
    std::string first = captured([&](FILE *f) { dumpsymtable_file(f, findsymbol("ZZDUMPED")); });
    // Addresses change from run to run and are matched as hex digits, while a literal 0 demands a
    // null link. The subrange brings in its base type, but INTEGER's Meaning appears only as an
    // address because it is already marked as dumped.
    std::regex shape(
        "Symbol ZZDUMPED:\n"
        "   Meaning [0-9a-f]+, name=ZZDUMPED, kind=MK_VAR, ctx=[0-9a-f]+, cbase=0, cnext=0, "
        "type=[0-9a-f]+\n"
        "      Type [0-9a-f]+, kind=TK_SUBR, meaning=0, basetype=[0-9a-f]+, indextype=0\n"
        "      Type [0-9a-f]+, kind=TK_INTEGER, meaning=[0-9a-f]+, basetype=0, indextype=0\n");
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    std::string second = captured([&](FILE *f) { dumpsymtable_file(f, findsymbol("ZZDUMPED")); });
    // The same call now writes nothing, not even the "Symbol" heading, because the first dump
    // marked what it wrote.
    EXPECT_EQ(second, "");
    // Writing a type's code does not depend on those marks: the dumped subrange still gives its
    // base and bounds.
    EXPECT_EQ(typecode(mp->type), "L{1..9}");
    partialdump = 0;
}

}  // namespace
}  // namespace xlt
