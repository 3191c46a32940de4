// Expression nodes: constructors, deep copies and comparison over trees of
// every kind, commutative equivalence, and argument surgery.

#include <gtest/gtest.h>

#include <cstring>

#include "decl_support.h"

namespace xlt {
namespace {

// Tests expression nodes by building small trees, comparing them with exprsame and exprequiv, and
// checking their dump text. Names enters the symbols that the trees refer to, so a StdContext has
// to be constructed before it. sample supplies one tree per node kind and sum builds a node with a
// chosen list of arguments. Trees own their arguments: once a node is put into a parent, only the
// parent is freed, and a test that detaches a node frees it separately.
struct Names {
    Meaning *var, *other, *field, *func;
    Names() {
        var = addmeaning(findsymbol("I"), MK_VAR);
        var->type = tp_integer;
        other = addmeaning(findsymbol("J"), MK_VAR);
        other->type = tp_integer;
        func = addmeaning(findsymbol("FN"), MK_FUNCTION);
        func->type = tp_integer;
        Type *rec = maketype(TK_RECORD);
        // addfield gets the address of the tail pointer, which starts at the record's empty member
        // list, so the new field is linked in as a member of rec.
        Meaning **tail = &rec->members;
        field = addfield(findsymbol("FLD"), &tail, rec, nullptr);
        field->type = tp_char;
    }
};

Expr *leaf(const Names &n) { return makeexpr_var(n.var); }

// A small tree of each kind, built as the constructors of its users would.
Expr *sample(ExprKind kind, const Names &n) {
    // There is no default: a kind without a case reaches the null return at the end, and the
    // caller's ASSERT_NE then stops the test. A new kind therefore needs a sample here.
    switch (kind) {
    case EK_EQ: case EK_NE: case EK_LT: case EK_GT: case EK_LE: case EK_GE:
    case EK_OR: case EK_AND:
        return makeexpr_bin(kind, tp_boolean, leaf(n), makeexpr_long(2));
    case EK_DIVIDE:
        return makeexpr_bin(kind, tp_real, makeexpr_real("1.5"), makeexpr_real("-2.0E3"));
    case EK_DIV: case EK_MOD: case EK_BAND: case EK_BOR: case EK_BXOR: case EK_LSH: case EK_RSH:
    case EK_INDEX: case EK_ASSIGN: case EK_CHECKNIL:
        return makeexpr_bin(kind, tp_integer, leaf(n), makeexpr_long(3));
    case EK_PLUS: case EK_TIMES: case EK_COMMA: case EK_STRUCTCONST: case EK_COND: {
        Expr *ex = makeexpr(kind, 3);
        ex->val.type = tp_integer;
        ex->args[0] = leaf(n);
        ex->args[1] = makeexpr_var(n.other);
        ex->args[2] = makeexpr_long(4);
        // The sum gets 1 in val.i and the other kinds of this group get 0, so the copy test also
        // covers an operator node that carries a nonzero value.
        ex->val.i = kind == EK_PLUS;
        return ex;
    }
    case EK_NEG: case EK_NOT: case EK_BNOT: case EK_ADDR: case EK_POSTINC: case EK_POSTDEC:
    case EK_CAST: case EK_ACTCAST:
        return makeexpr_un(kind, tp_integer, leaf(n));
    case EK_HAT:
        return makeexpr_un(kind, tp_integer, makeexpr_nil());
    case EK_SIZEOF:
        return makeexpr_un(kind, tp_integer, makeexpr_type(tp_str255));
    case EK_STRUCTOF: {
        // The length is passed explicitly because the text holds a NUL in the middle; counting up
        // to the terminator would give 1 instead of 3.
        Expr *ex = makeexpr_un(kind, tp_integer, makeexpr_lstring("a\0b", 3));
        ex->val.i = 10;
        return ex;
    }
    case EK_DOT: {
        Expr *ex = makeexpr(EK_DOT, 1);
        ex->val.type = tp_char;
        // The outer node selects its field by Meaning, held in val.i, while the inner one selects
        // by name, so one sample covers both forms of EK_DOT.
        ex->val.i = ptr_val(n.field);
        ex->args[0] = makeexpr_dotq(leaf(n), "inner", tp_integer);
        return ex;
    }
    case EK_CONST: {
        Expr *ex = makeexpr(EK_CONST, 1);
        // The text is allocated with stralloc because the node owns it and freeexpr will release
        // it; the 2 is the length of "hi".
        ex->val = Value{tp_str255, 2, stralloc("hi")};
        // A literal may carry one EK_NAME argument with a format text. It has no type here, so
        // copying and comparing must cope with a null type.
        ex->args[0] = makeexpr_name("%ld", nullptr);
        return ex;
    }
    case EK_LONGCONST: {
        Expr *ex = makeexpr(EK_LONGCONST, 0);
        ex->val = Value{tp_integer, 100000, nullptr};
        return ex;
    }
    case EK_VAR:
        return leaf(n);
    case EK_FUNCTION: {
        Expr *ex = makeexpr(EK_FUNCTION, 2);
        ex->val.type = tp_integer;
        ex->val.i = ptr_val(n.func);
        ex->args[0] = makeexpr_char('x');
        ex->args[1] = makeexpr_string("str");
        return ex;
    }
    case EK_MACARG: {
        Expr *ex = makeexpr(EK_MACARG, 0);
        ex->val.type = tp_integer;
        ex->val.i = 2;
        return ex;
    }
    case EK_BICALL:
        return makeexpr_bicall_2("strcmp", tp_integer, makeexpr_string("a"), leaf(n));
    case EK_NAME:
        return makeexpr_name("P_escapecode", tp_integer);
    case EK_CTX:
        return makeexpr_ctx(n.func);
    case EK_SPCALL: {
        Expr *ex = makeexpr(EK_SPCALL, 2);
        ex->val.type = tp_void;
        ex->args[0] = makeexpr_var(n.other);
        ex->args[1] = leaf(n);
        return ex;
    }
    case EK_LITCAST:
        return makeexpr_bin(kind, tp_char, makeexpr_type(tp_char), leaf(n));
    case EK_TYPENAME:
        return makeexpr_type(tp_boolean);
    }
    return nullptr;
}

TEST(ExprNodes, CopyIsDeepAndSameForEveryKind) {
    StdContext ctx;
    Names n;
    // Running over the numeric range of the enum brings newly added kinds into the test without an
    // edit here.
    for (int k = 0; k < NUMEXPRKINDS; k++) {
        ExprKind kind = static_cast<ExprKind>(k);
        SCOPED_TRACE(exprkindname(kind));
        Expr *ex = sample(kind, n);
        ASSERT_NE(ex, nullptr);
        Expr *cp = copyexpr(ex);
        EXPECT_TRUE(exprsame(ex, cp, 1));
        EXPECT_TRUE(exprsame(ex, cp, 0));
        EXPECT_TRUE(exprequiv(ex, cp));
        EXPECT_EQ(dump(cp), dump(ex));
        // rfind with position 0 matches only at the start of the text, and the + 3 skips the "EK_"
        // prefix: for EK_NEG the dump has to begin with "NEG".
        EXPECT_EQ(dump(ex).rfind(exprkindname(kind) + 3, 0), 0u) << dump(ex);
        EXPECT_NE(cp, ex);
        if (ex->val.s) {
            EXPECT_NE(cp->val.s, ex->val.s);   // owned texts are duplicated
        }
        for (int i = 0; i < ex->nargs; i++)
            EXPECT_NE(cp->args[i], ex->args[i]);

        // A different root type: same only when mode 2 ignores it (a
        // literal's type is part of its value).
        Type *saved = cp->val.type;
        // Only the root of the copy is changed, so the comparisons that follow differ from the
        // earlier ones in that single type.
        cp->val.type = tp_unsigned;
        EXPECT_FALSE(exprsame(ex, cp, 1));
        EXPECT_EQ(exprsame(ex, cp, 2), kind != EK_CONST && kind != EK_LONGCONST);
        // The type is put back so that the next mismatch can come from the argument alone.
        cp->val.type = saved;
        // A different first argument is never the same.
        if (cp->nargs > 0) {
            // The old argument belongs to the copy and is released before its slot is reused. The
            // original keeps its own argument, because the copy is deep.
            freeexpr(cp->args[0]);
            cp->args[0] = makeexpr_long(999);
            EXPECT_FALSE(exprsame(ex, cp, 0));
            EXPECT_FALSE(exprequiv(ex, cp));
        }
        freeexpr(ex);
        freeexpr(cp);
    }
    // Null is a valid input to both functions: copying it gives null and freeing it does nothing.
    EXPECT_EQ(copyexpr(nullptr), nullptr);
    freeexpr(nullptr);

    // An array constant may have more elements than a 16-bit count holds.
    Expr *big = makeexpr(EK_STRUCTCONST, 40000);
    big->val.type = tp_integer;
    for (int i = 0; i < big->nargs; i++)
        big->args[i] = makeexpr_long(i);
    Expr *bigcopy = copyexpr(big);
    // Kept in a signed 16-bit field, 40000 would come back as 40000 - 65536 = -25536.
    EXPECT_EQ(bigcopy->nargs, 40000);
    EXPECT_TRUE(exprsame(big, bigcopy, 1));
    freeexpr(big);
    freeexpr(bigcopy);
}

TEST(ExprNodes, LeafDataDecidesSameness) {
    StdContext ctx;
    Names n;
    // Each row owns two separate trees, which the loop below frees after comparing them. A tree
    // must not be shared between rows or between the two sides.
    struct Case {
        Expr *a, *b;
        int same;
    } cases[] = {
        {makeexpr_var(n.var), makeexpr_var(n.other), 0},
        {makeexpr_long(5), makeexpr_long(5), 1},
        {makeexpr_long(5), makeexpr_long(6), 0},
        {makeexpr_char(5), makeexpr_long(5), 0},                  // types differ
        {makeexpr_lstring("a\0b", 3), makeexpr_lstring("a\0c", 3), 0},  // bytes after a NUL
        {makeexpr_lstring("a\0b", 3), makeexpr_lstring("a\0b", 3), 1},
        {makeexpr_real("1.5"), makeexpr_real("1.50"), 0},         // reals compare as texts
        {makeexpr_name("x", tp_integer), makeexpr_name("x", tp_integer), 1},
        {makeexpr_bicall_0("f", tp_void), makeexpr_bicall_0("g", tp_void), 0},
        {makeexpr_ctx(n.func), makeexpr_ctx(n.var), 0},
        {makeexpr_dotq(leaf(n), "f", tp_char), makeexpr_dotq(leaf(n), "f", tp_char), 1},
        {makeexpr_dotq(leaf(n), "f", tp_char), makeexpr_dotq(leaf(n), "g", tp_char), 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(dump(c.a) + " vs " + dump(c.b));
        EXPECT_EQ(exprsame(c.a, c.b, 1), c.same);
        freeexpr(c.a);
        freeexpr(c.b);
    }

    // A field selected by its Meaning is not the same as one selected by name.
    Expr *bymeaning = sample(EK_DOT, n);
    Expr *byname = makeexpr_dotq(makeexpr_dotq(leaf(n), "inner", tp_integer), "FLD", tp_char);
    EXPECT_FALSE(exprsame(bymeaning, byname, 1));
    freeexpr(bymeaning);
    freeexpr(byname);

    // Mode 0 lets a pointer stand for its target type; mode 1 does not.
    Expr *p = makeexpr_var(n.var);
    Expr *q = makeexpr_var(n.var);
    // p and q name the same variable, so the node type is the only difference between them.
    q->val.type = makepointertype(tp_integer);
    EXPECT_TRUE(exprsame(p, q, 0));
    EXPECT_TRUE(exprsame(q, p, 0));
    EXPECT_FALSE(exprsame(p, q, 1));
    // Mode 2 ignores only the roots' types.
    Expr *hp = makeexpr_un(EK_NEG, tp_integer, p);
    // hp and hq take over p and q. Their roots differ, integer against char, and so do their
    // operands, integer against pointer. Mode 2 forgives the first difference but not the second,
    // so the comparison fails until the operand's type is set back below.
    Expr *hq = makeexpr_un(EK_NEG, tp_char, q);
    EXPECT_FALSE(exprsame(hp, hq, 2));
    hq->args[0]->val.type = tp_integer;
    EXPECT_TRUE(exprsame(hp, hq, 2));
    // This also frees p and q, which are now the operands.
    freeexpr(hp);
    freeexpr(hq);
    EXPECT_TRUE(exprsame(nullptr, nullptr, 1));
    Expr *one = makeexpr_long(1);
    EXPECT_FALSE(exprsame(one, nullptr, 1));
    freeexpr(one);
}

// Puts the terms into a node of the given kind exactly in the order listed, with no
// simplification, so the tests control the shape of the tree. The node takes ownership of the
// terms. Despite the name, callers also use it for products and quotients.
Expr *sum(std::initializer_list<Expr *> terms, ExprKind kind = EK_PLUS) {
    Expr *ex = makeexpr(kind, static_cast<int>(terms.size()));
    ex->val.type = tp_integer;
    int i = 0;
    for (Expr *t : terms)
        ex->args[i++] = t;
    return ex;
}

TEST(ExprNodes, EquivalenceUpToCommutation) {
    StdContext ctx;
    Names n;
    Meaning *k = addmeaning(findsymbol("K"), MK_VAR);
    k->type = tp_integer;
    Meaning *l = addmeaning(findsymbol("L"), MK_VAR);
    l->type = tp_integer;
    // Makes a fresh node at every use, since each tree is freed on its own and a shared leaf would
    // be freed twice.
    auto v = [](Meaning *mp) { return makeexpr_var(mp); };
    auto cmp = [&](ExprKind kind, Meaning *a, Meaning *b) {
        return makeexpr_bin(kind, tp_boolean, v(a), v(b));
    };
    struct Case {
        Expr *a, *b;
        int equiv;
    } cases[] = {
        {sum({v(n.var), v(n.other), v(k)}), sum({v(k), v(n.var), v(n.other)}), 1},
        {sum({v(n.var), v(n.other), v(k), v(l)}), sum({v(l), v(n.var), v(n.other), v(k)}), 0},
        {sum({v(n.var), v(n.other), v(k), v(l)}), sum({v(n.var), v(n.other), v(k), v(l)}), 1},
        {sum({v(n.var), v(n.other)}, EK_TIMES), sum({v(n.other), v(n.var)}, EK_TIMES), 1},
        {sum({v(n.var), v(n.other)}, EK_DIV), sum({v(n.other), v(n.var)}, EK_DIV), 0},
        {cmp(EK_LT, n.var, n.other), cmp(EK_GT, n.other, n.var), 1},
        {cmp(EK_LT, n.var, n.other), cmp(EK_GT, n.var, n.other), 0},
        {cmp(EK_GE, n.var, n.other), cmp(EK_LE, n.other, n.var), 1},
        {cmp(EK_EQ, n.var, n.other), cmp(EK_EQ, n.other, n.var), 1},
        {makeexpr_un(EK_NEG, tp_integer, sum({v(n.var), v(k)})),
         makeexpr_un(EK_NEG, tp_integer, sum({v(k), v(n.var)})), 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(dump(c.a) + " vs " + dump(c.b));
        EXPECT_EQ(exprequiv(c.a, c.b), c.equiv);
        freeexpr(c.a);
        freeexpr(c.b);
    }
}

TEST(ExprNodes, LiteralConstructors) {
    // With 16-bit integers the plain range is -32767 to 32767: 40000 and -32768 become long
    // literals, although -32768 would fit in 16 bits of two's complement. With 32-bit integers the
    // same numbers stay plain.
    struct Case {
        int intsize;
        long n;
        ExprKind kind;
    } cases[] = {
        {16, 40000, EK_LONGCONST}, {32, 40000, EK_CONST}, {16, -32767, EK_CONST},
        {32, -32767, EK_CONST},    {16, -32768, EK_LONGCONST}, {32, -32768, EK_CONST},
        {16, 32767, EK_CONST},
    };
    StdContext ctx;
    for (const Case &c : cases) {
        // The size is set before the literal is built, because the constructor picks the node kind
        // from it.
        sizeof_int = c.intsize;
        Expr *ex = makeexpr_long(c.n);
        EXPECT_EQ(ex->kind, c.kind) << c.intsize << " " << c.n;
        freeexpr(ex);
    }
    // Back to 16 bits, where 40000 as an integer would be long, so that the plain result can only
    // come from the char type.
    sizeof_int = 16;
    Expr *ch = makeexpr_val(Value{tp_char, 40000, nullptr});   // only integers get long
    EXPECT_EQ(ch->kind, EK_CONST);
    freeexpr(ch);

    // All these trees are built when the array is initialized, before name_SETBITS is set below.
    // That order is why makeexpr_setbits still gives the number 32 in this table.
    struct Dump {
        Expr *ex;
        const char *text;
    } dumps[] = {
        {makeexpr_char('A'), "CONST:C[i=65]"},
        {makeexpr_real("1.5"), "CONST:R[i=0][s=1.5]"},
        {makeexpr_lstring("a\0b", 3), "CONST:S[i=3][s=\"a\\000b\"]"},
        {makeexpr_nil(), "CONST:A[i=0]"},
        {makeexpr_type(tp_text), "TYPENAME:T"},
        {makeexpr_name("x->y", tp_integer), "NAME:L[s=\"x->y\"]"},
        {makeexpr_setbits(), "CONST:L[i=32]"},
        {makeexpr_bicall_1("abs", tp_int, makeexpr_long(-1)),
         "BICALL:I[s=\"abs\"](CONST:L[i=-1])"},
    };
    for (auto &d : dumps) {
        EXPECT_EQ(dump(d.ex), d.text);
        freeexpr(d.ex);
    }
    // Once a name is set, makeexpr_setbits returns that name instead of the number.
    copystr(name_SETBITS, OPTSTRSIZE, "SETBITS");
    Expr *bits = makeexpr_setbits();
    EXPECT_EQ(dump(bits), "NAME:L[s=\"SETBITS\"]");
    freeexpr(bits);

    // dump prints at most nine arguments: of the values 0 to 10, 0 to 8 appear, followed by "...",
    // and 9 and 10 are left out.
    Expr *many = makeexpr(EK_COMMA, 11);
    many->val.type = tp_integer;
    for (int i = 0; i < 11; i++)
        many->args[i] = makeexpr_long(i);
    std::string text = dump(many);
    EXPECT_NE(text.find("CONST:L[i=8], ...)"), std::string::npos) << text;
    EXPECT_EQ(text.find("i=9"), std::string::npos) << text;
    freeexpr(many);
}

TEST(ExprNodes, ConstructorsTraceAboveDebugTwo) {
    StdContext ctx;
    // Tracing is on only for the capture. It is turned off again before the final freeexpr, and
    // the expected text shows that freeing adds no trace line of its own.
    debug = 3;
    // Declared outside the callback so that the tree outlives it and can be freed after tracing is
    // off.
    Expr *sum = nullptr;
    std::string trace = captured([&](FILE *f) {
        outf = f;
        Expr *one = makeexpr_long(1);
        Expr *n = makeexpr_name("n", tp_integer);
        // The sum takes over one and n, so freeing it later releases all three nodes.
        sum = makeexpr_bin(EK_PLUS, tp_integer, one, n);
        freeexpr(makeexpr_string("ab"));
        freeexpr(makeexpr_setbits());
        // outf is restored inside the callback, so nothing after the capture still writes to f.
        outf = stdout;
    });
    debug = 0;
    EXPECT_EQ(trace, "makeexpr_long returns CONST:L[i=1]\n"
                     "makeexpr_name returns NAME:L[s=\"n\"]\n"
                     "makeexpr_bin returns PLUS:L(CONST:L[i=1], NAME:L[s=\"n\"])\n"
                     "makeexpr_string returns CONST:S[i=2][s=\"ab\"]\n"
                     "makeexpr_setbits returns CONST:L[i=32]\n");
    freeexpr(sum);
}

TEST(ExprNodes, BuiltinCallNames) {
    StdContext ctx;
    // A null name still yields a valid node: its text becomes "MissingProc" and a note is queued
    // that names the constructor called.
    Expr *missing = makeexpr_bicall_1(nullptr, tp_void, makeexpr_long(1));
    EXPECT_STREQ(missing->val.s, "MissingProc");
    freeexpr(missing);
    Expr *empty = makeexpr_bicall_0("", tp_void);
    EXPECT_STREQ(empty->val.s, "MissingProc");
    freeexpr(empty);
    // Both calls are made before the notes are fetched, so one text has to hold the messages of
    // both constructors.
    std::string notes = pendingtexts();
    EXPECT_NE(notes.find("Required name of built-in procedure is missing [157]"),
              std::string::npos) << notes;
    EXPECT_NE(notes.find("makeexpr_bicall_1:"), std::string::npos) << notes;
    EXPECT_NE(notes.find("makeexpr_bicall_0:"), std::string::npos) << notes;

    // The I/O-check placeholders are settled while checking is on.
    Expr *setio = makeexpr_bicall_2("~SETIO", tp_void, makeexpr_long(1), makeexpr_long(2));
    // The constructor itself rewrites the name, turning the single leading tilde into two.
    EXPECT_STREQ(setio->val.s, "~~SETIO");
    freeexpr(setio);
    Expr *chkio = makeexpr_bicall_4("~CHKIO", tp_void, makeexpr_long(1), makeexpr_long(2),
                                    makeexpr_long(3), makeexpr_long(4));
    EXPECT_STREQ(chkio->val.s, "~~CHKIO");
    freeexpr(chkio);
    Expr *five = makeexpr_bicall_5("f5", tp_void, makeexpr_long(1), makeexpr_long(2),
                                   makeexpr_long(3), makeexpr_long(4), makeexpr_long(5));
    EXPECT_EQ(five->nargs, 5);
    freeexpr(five);
}

TEST(ExprNodes, ArgumentSurgery) {
    StdContext ctx;
    Expr *ex = sum({makeexpr_long(1), makeexpr_long(2), makeexpr_long(3)});
    // deletearg only unlinks the argument, so the pointer is saved first; the node stays valid and
    // is inserted again below.
    Expr *second = ex->args[1];
    deletearg(&ex, 1);
    EXPECT_EQ(dump(ex), "PLUS:L(CONST:L[i=1], CONST:L[i=3])");
    insertarg(&ex, 0, second);
    // An index equal to the argument count appends. The values go from 1, 3 to 2, 1, 3 and then to
    // 2, 1, 3, 4.
    insertarg(&ex, 3, makeexpr_long(4));
    EXPECT_EQ(dump(ex), "PLUS:L(CONST:L[i=2], CONST:L[i=1], CONST:L[i=3], CONST:L[i=4])");

    // With four arguments, 0 to 3 can be deleted and 0 to 4 can be inserted at, so 4 and 5 are the
    // first indexes out of range.
    Expr *before = ex;
    deletearg(&ex, 4);
    insertarg(&ex, 5, makeexpr_long(9));
    delsimparg(&ex, -1);
    EXPECT_EQ(ex, before);   // out of range: unchanged
    EXPECT_EQ(ex->nargs, 4);
    // Out of range, grabarg hands back the whole node and frees nothing, so ex can still be used
    // below.
    EXPECT_EQ(grabarg(ex, 7), ex);
    std::string notes = pendingtexts();
    for (const char *msg : {"deletearg: argument number out of range [158]",
                            "insertarg: argument number out of range [159]",
                            "delsimparg: argument number out of range [161]",
                            "grabarg: argument number out of range [160]"})
        EXPECT_NE(notes.find(msg), std::string::npos) << msg << " in " << notes;

    Expr *three = grabarg(ex, 2);   // frees the rest
    EXPECT_EQ(dump(three), "CONST:L[i=3]");
    freeexpr(three);

    Expr *pair = sum({makeexpr_long(5), makeexpr_long(6)});
    // Saved before the call because delsimparg detaches the argument without freeing it; pair and
    // six are then freed separately.
    Expr *six = pair->args[1];
    delsimparg(&pair, 1);   // a one-term sum is its term
    EXPECT_EQ(dump(pair), "CONST:L[i=5]");
    freeexpr(pair);
    freeexpr(six);

    Expr *neg = makeexpr_un(EK_NEG, tp_integer, makeexpr_long(1));
    Expr *one = neg->args[0];
    delsimparg(&neg, 0);   // other kinds keep their node
    // The node is left with no arguments at all, which is why its dump has no parenthesised list.
    EXPECT_EQ(dump(neg), "NEG:L");
    freeexpr(neg);
    freeexpr(one);
}

}  // namespace
}  // namespace xlt
