// CONST, VAR, VALUE and LABEL sections, routine headings and temporaries.

#include "front_support.h"
#include "out/out.h"

namespace xlt {
namespace {

// Runs `body` over src with the C output collected; returns the C, then
// the messages.
std::string translate(const std::string &src, const std::function<void()> &body,
                      const lextest::Setter &set = nullptr) {
    std::string c;
    // Everything runs inside the capture, so messages from setting up the run are collected along
    // with those from the body.
    std::string msgs = lextest::captured([&] {
        FrontRun run(src, set);
        FILE *f = tmpfile();
        // outf must point at the temporary file before the output is set up and the body runs, or
        // the generated C would go elsewhere.
        outf = f;
        setup_out();
        body();
        output("");
        outf = nullptr;
        c = lextest::readback(f);
    });
    if (::testing::Test::HasFailure())
        fprintf(stderr, "%s", msgs.c_str());   // the failures were captured too
    // The "--" line separates the C text from the messages; structured() below searches for it to
    // cut the C off.
    return c + "--\n" + realmessages(msgs);
}

// Symbols are looked up in upper case, however the source spells them. The result is null for a
// name that is not visible, so callers assert it before use.
Meaning *found(const char *name) { return visiblemeaning(findsymbol(name)); }

TEST(DeclConst, DefinesOrFolds) {
    std::string got = translate("const n = 10; m = n * 2; t = 'x';", [] {
        p_constdecl();
        Meaning *n = found("N"), *m = found("M"), *t = found("T");
        ASSERT_TRUE(n && m && t);
        EXPECT_EQ(n->kind, MK_CONST);
        EXPECT_EQ(n->val.i, 10);
        EXPECT_EQ(m->val.i, 20);
        // A constant that is not a literal keeps its name in the C output and gets a #define. With
        // foldconsts set, in the second half, it is a literal and no #define is written.
        EXPECT_FALSE(n->isliteral);
        EXPECT_EQ(t->type->kind, TK_CHAR);   // a one-character string is a character
    });
    EXPECT_NE(got.find("#define n               10\n"), std::string::npos) << got;
    got = translate("const n = 10;", [] {
        p_constdecl();
        EXPECT_TRUE(found("N")->isliteral);
    }, [] { foldconsts = 1; });
    EXPECT_EQ(got.find("#define"), std::string::npos) << got;
}

TEST(DeclConst, NameNotVisibleInItsOwnValue) {
    // The name is entered after its value has been parsed, so the n on the right finds no meaning,
    // not even a half-made one.
    std::string got = translate("const n = n + 1;", [] { p_constdecl(); });
    EXPECT_NE(got.find("Symbol 'N' is not defined [221]"), std::string::npos) << got;
}

TEST(DeclConst, MissingEqualsRecovers) {
    // The missing sign costs one message. Parsing picks up again in time for m to be declared and
    // stops at BEGIN without consuming it.
    std::string got = translate("const n 10; m = 2; begin", [] {
        p_constdecl();
        ASSERT_TRUE(found("M"));
        EXPECT_EQ(found("M")->val.i, 2);
        EXPECT_EQ(curtok, TOK_BEGIN);
    });
    EXPECT_NE(got.find("Expected an '=', found an integer [227]"), std::string::npos) << got;
}

// The element list of a structured constant parsed from src for the type
// `make` builds (record R: x, y; array A: 1..10), with the messages.
std::string structured(const std::string &src, int mode, bool isarray) {
    std::string out;
    std::string got = translate(src, [&] {
        // The record has two fields and the array ten elements; the expected results below count
        // on those sizes.
        Type *type = isarray ? arraytype(1, 10, tp_integer) : recordtype({"X", "Y"});
        Expr *e = p_subconst(type, mode);
        // The type is compared here because the next line clears it, after which the dump can no
        // longer show whether it was right.
        bool structured = e->kind == EK_STRUCTCONST && e->val.type == type;
        e->val.type = nullptr;   // shown as <NULL> rather than the whole type
        out = structured ? dumpit(e) : "not structured: " + dumpit(e);
        freeexpr(e);
    });
    // Three characters are skipped for the separator itself, which leaves just the messages.
    return out + "\n" + got.substr(got.find("--\n") + 3);
}

// Values come out in field order, not source order: "y: 2; x: 1" gives 1, 2. Of two values for x
// the later one, 3, is kept, and an unknown field z is skipped. A missing x leaves an <oops>
// placeholder so that y keeps its position. For the ten-element array, "5 of 0" and five more
// values fill it exactly, while "repeat 0" after one value covers the remaining 10 - 1 = 9.
TEST(DeclConst, StructuredConstants) {
    struct Case {
        const char *src;
        // Passed on to p_subconst() unchanged. The rows use 2 for lists by position, 1 for named
        // fields in parentheses and 0 for named fields in brackets.
        int mode;
        bool isarray;
        const char *want;
    } cases[] = {
        {"(1, 2)", 2, false, "STRUCTCONST:<NULL>(CONST:L[i=1], CONST:L[i=2])\n"},
        // Fewer values than fields simply end the constant.
        {"(1)", 2, false, "STRUCTCONST:<NULL>(CONST:L[i=1])\n"},
        {"(1, 2, 3)", 2, false,
         "STRUCTCONST:<NULL>(CONST:L[i=1], CONST:L[i=2])\n"
         "test.pas, line 1: Warning: Too many fields in record constructor [130]\n"},
        {"(y: 2; x: 1)", 1, false, "STRUCTCONST:<NULL>(CONST:L[i=1], CONST:L[i=2])\n"},
        {"[y: 2]", 0, false,
         "STRUCTCONST:<NULL>(NAME:L[s=\"<oops>\"], CONST:L[i=2])\n"
         "test.pas, line 1: Warning: No constructor for X [134]\n"},
        {"[x: 1, x: 3, z: 4, y: 2]", 0, false,
         "STRUCTCONST:<NULL>(CONST:L[i=3], CONST:L[i=2])\n"
         "test.pas, line 1: Warning: Two constructors for x [133]\n"
         "test.pas, line 1: Warning: Field z not in record [131]\n"},
        {"zero", 2, false, "STRUCTCONST:<NULL>(CONST:L[i=0])\n"},
        {"(5 of 0, 1, 2, 3, 4, 5)", 2, true,
         "STRUCTCONST:<NULL>(STRUCTOF:L[i=5](CONST:L[i=0]), CONST:L[i=1], CONST:L[i=2], "
         "CONST:L[i=3], CONST:L[i=4], CONST:L[i=5])\n"},
        {"(1, repeat 0)", 2, true, "STRUCTCONST:<NULL>(CONST:L[i=1], STRUCTOF:L[i=9](CONST:L[i=0]))\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(structured(c.src, c.mode, c.isarray), c.want) << "source: " << c.src;
}

TEST(DeclConst, TypedConstantAndValue) {
    // A constant with a type becomes a static variable, and its value is kept in defn as the
    // initializer.
    translate("const t: integer = 5; begin", [] {
        p_constdecl();
        Meaning *t = found("T");
        EXPECT_EQ(t->kind, MK_VAR);
        ASSERT_TRUE(t->defn);
        EXPECT_EQ(t->defn->val.i, 5);
        EXPECT_TRUE(t->isstatic);
    });
    std::string got = translate("value v := 3; w := 4; q, r := 1; begin", [] {
        // A VALUE section initializes variables that exist already, so V and Q are declared by
        // hand. W is left out on purpose to get the message about an ignored initializer.
        addmeaning(findsymbol("V"), MK_VAR)->type = tp_integer;
        addmeaning(findsymbol("Q"), MK_VAR)->type = tp_integer;
        p_valuedecl();
        ASSERT_TRUE(found("V")->defn);
        EXPECT_EQ(found("V")->defn->val.i, 3);
        // Neither the unknown w nor the unsupported list "q, r" ends the section early; parsing
        // still reaches BEGIN.
        EXPECT_EQ(curtok, TOK_BEGIN);
    });
    EXPECT_NE(got.find("Initializer ignored for variable w [139]"), std::string::npos) << got;
    EXPECT_NE(got.find("Partial structure initialization not supported [117]"), std::string::npos)
        << got;
}

TEST(DeclLabel, LabelsAndJumpBuffers) {
    translate("label 10, exit; x", [] {
        p_labeldecl();
        // A numeric label is entered under its digits, so it is looked up like any other name.
        Meaning *l = found("10");
        ASSERT_TRUE(l);
        EXPECT_EQ(l->kind, MK_LABEL);
        // The label's chain leads to a jump buffer variable made along with it. Its reference
        // count is 0 because no jump has used it yet.
        ASSERT_TRUE(l->chain);
        EXPECT_EQ(l->chain->type, tp_jmp_buf);
        EXPECT_EQ(l->chain->refcount, 0);
        EXPECT_EQ(found("EXIT")->kind, MK_LABEL);
    });
}

TEST(DeclVar, SimpleSectionAndAbsolute) {
    std::string got = translate("var a, b: integer; c: char; x: integer absolute $0040:$0017; begin", [] {
        p_vardecl();
        // INTEGER is looked up by name instead of being taken as tp_integer, so the checks hold
        // for whatever type the TURBO setting gives it.
        Type *integer = found("INTEGER")->type;
        EXPECT_EQ(found("A")->type, integer);
        EXPECT_EQ(found("B")->type, integer);
        EXPECT_EQ(found("C")->type, tp_char);
        Meaning *x = found("X");
        // A variable at a fixed address is kept as a reference: its type is a pointer to the
        // declared type, and defn holds the address. Here that is $40 * 65536 + $17 = 4194304 + 23
        // = 4194327.
        EXPECT_EQ(x->kind, MK_VARREF);
        EXPECT_EQ(x->type, makepointertype(integer));
        ASSERT_TRUE(x->defn);
        // The address (segment << 16) | offset, written in hexadecimal.
        EXPECT_EQ(dumpit(x->defn), "CAST:^SS(LONGCONST:L[i=4194327](NAME:L[s=\"%#lx\"]))");
        EXPECT_EQ(curtok, TOK_BEGIN);
    }, [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    EXPECT_NE(got.find("Absolute-addressed variable x was generated [116]"), std::string::npos) << got;
}

TEST(DeclVar, ExternalNamesOriginAndAttributes) {
    std::string got = translate(
        "var x ['ext_x']: integer; y origin 256: integer; z: [volatile, readonly] integer; "
        "w: [static] integer := 7; begin",
        [] {
            p_vardecl();
            Meaning *x = found("X"), *y = found("Y"), *z = found("Z"), *w = found("W");
            // The bracketed string replaces the C name; the lookup still goes by the Pascal name
            // X.
            EXPECT_STREQ(x->name, "ext_x");
            EXPECT_TRUE(x->isfunction);   // declared extern
            // ORIGIN is handled like ABSOLUTE: the variable becomes a reference through a pointer.
            EXPECT_EQ(y->kind, MK_VARREF);
            EXPECT_EQ(y->type->kind, TK_POINTER);
            EXPECT_TRUE(z->isvolatile);
            EXPECT_TRUE(z->isreadonly);
            EXPECT_TRUE(w->isstatic);
            ASSERT_TRUE(w->defn);
            EXPECT_EQ(w->defn->val.i, 7);
            EXPECT_EQ(curtok, TOK_BEGIN);
        });
    EXPECT_EQ(got.find("Warning"), std::string::npos) << got;
}

// Two temporaries of one format in a statement get distinct names; once
// the statement is done both are free for reuse.
TEST(DeclTemps, DistinctThenReused) {
    translate("x", [] {
        // The mark records which temporaries are in use now; freestmttemps() releases those made
        // after it.
        TempVarList *mark = markstmttemps();
        Meaning *t1 = makestmttempvar(tp_integer, "TEMP%s");
        Meaning *t2 = makestmttempvar(tp_integer, "TEMP%s");
        // The %s in the format is where a distinguishing number goes. It stays empty for the first
        // name and becomes 1 when TEMP is in use.
        EXPECT_STREQ(t1->sym->name, "TEMP");
        EXPECT_STREQ(t2->sym->name, "TEMP1");
        freestmttemps(mark);
        Meaning *t3 = maketempvar(tp_integer, "TEMP%s");
        Meaning *t4 = maketempvar(tp_integer, "TEMP%s");
        // Either order of reuse is accepted. What matters is that both old variables come back and
        // no third one is made.
        EXPECT_TRUE((t3 == t1 && t4 == t2) || (t3 == t2 && t4 == t1));
        // Both are in use again at this point, so a further request must not hand out the first
        // one a second time.
        EXPECT_NE(maketempvar(tp_integer, "TEMP%s"), t1);
        EXPECT_STREQ(maketempvar(tp_char, "NOPLACE")->sym->name, "NOPLACE");
        // A format without %s gets the number at its end.
        EXPECT_STREQ(maketempvar(tp_char, "NOPLACE")->sym->name, "NOPLACE1");
    });
}

TEST(DeclHeading, ParametersAndResults) {
    translate("(a, b: integer; var c: char; d: integer := 5): integer; x", [] {
        Meaning *f = addmeaning(findsymbol("F"), MK_FUNCTION);
        // Parameters are declared in the current context, so the routine's own context has to be
        // open while its heading is parsed.
        pushctx(f);
        int isfunc = 1;
        Type *ft = p_funcdecl(&isfunc, 0);
        EXPECT_EQ(ft->kind, TK_FUNCTION);
        EXPECT_EQ(ft->basetype, tp_integer);
        std::string params;
        for (Meaning *p = ft->members; p; p = p->chain)
            params += std::string(p->sym->name) + ":" + meaningkindname(p->kind) + " ";
        EXPECT_EQ(params, "A:MK_PARAM B:MK_PARAM C:MK_VARPARAM D:MK_PARAM ");
        // The chain runs a, b, c, d, so two steps from the first parameter lead to c. As a VAR
        // parameter it has a pointer to char as its type, and the next one, d, keeps its default 5
        // in defn.
        Meaning *c = ft->members->chain->chain;
        EXPECT_EQ(c->type, makepointertype(tp_char));
        ASSERT_TRUE(c->chain->defn);
        EXPECT_EQ(c->chain->defn->val.i, 5);
        // The heading ends at the semicolon, which is left as the current token for the caller.
        EXPECT_EQ(curtok, TOK_SEMI);
        popctx();
    });
    // A string result comes back through a hidden first VAR parameter.
    translate("(n: integer): string; x", [] {
        Meaning *f = addmeaning(findsymbol("G"), MK_FUNCTION);
        pushctx(f);
        int isfunc = 1;
        Type *ft = p_funcdecl(&isfunc, 0);
        Meaning *hidden = ft->members;
        ASSERT_TRUE(hidden);
        EXPECT_TRUE(hidden->isdefine);
        EXPECT_EQ(hidden->kind, MK_VARPARAM);
        EXPECT_STREQ(hidden->sym->name, "G_Result");
        // The function's C result has the same type as the hidden parameter, and the declared
        // parameter n comes after it in the chain.
        EXPECT_EQ(ft->basetype, hidden->type);
        EXPECT_EQ(hidden->chain->sym, findsymbol("N"));
        popctx();
    });
}

// The parameters of a heading as "name:kind" words, bounds marked "*".
std::string paramlist(Type *ft) {
    // Adding 3 to the kind name skips its "MK_" prefix, so MK_VARPARAM prints as VARPARAM.
    std::string s;
    for (Meaning *p = ft->members; p; p = p->chain)
        s += std::string(p->sym->name) + (p->isconfbound ? "*" : "") + ":" +
             (meaningkindname(p->kind) + 3) + " ";
    return s;
}

TEST(DeclHeading, ConformantStringCopiedAndRoutineParameters) {
    std::string got = translate(
        "(var s: string; a: array [lo..hi: integer] of char; procedure q(x: integer); "
        "v: vec; const c: vec); begin",
        [] {
            // The heading uses vec as a type name, so it must be declared before parsing, and
            // outside the routine's context.
            Meaning *vec = addmeaning(findsymbol("VEC"), MK_TYPE);
            vec->type = arraytype(1, 3, tp_integer);
            Meaning *f = addmeaning(findsymbol("P"), MK_FUNCTION);
            pushctx(f);
            int isfunc = 0;
            Type *ft = p_funcdecl(&isfunc, 0);
            // The bounds LO and HI become parameters of their own, placed directly before the
            // array they describe.
            EXPECT_EQ(paramlist(ft), "S:VARPARAM LO*:PARAM HI*:PARAM A:PARAM Q:PARAM V:PARAM C:PARAM ");
            EXPECT_EQ(ft->basetype, tp_void);
            Meaning *s = ft->members;
            EXPECT_EQ(s->type, tp_strptr);
            // Three steps, because the two bounds lie between s and a in the chain.
            Meaning *a = s->chain->chain->chain;
            EXPECT_TRUE(a->type->isconformant);
            // A conformant value array is received by address too: the
            // body copies it when it assigns an element.
            ASSERT_TRUE(a->othername);
            EXPECT_STREQ(a->othername, "a_IN");
            Meaning *q = a->chain;
            EXPECT_TRUE(q->type->kind == TK_PROCPTR || q->type->kind == TK_CPROCPTR);
            // A routine parameter is a pointer whose base type is a function type, and that type
            // has its own parameter list.
            EXPECT_STREQ(paramlist(q->type->basetype).c_str(), "X:PARAM ");
            // An array value parameter is received by address and copied; a
            // constant one is not copied.
            Meaning *v = q->chain;
            ASSERT_TRUE(v->othername);
            EXPECT_STREQ(v->othername, "v_IN");
            // auxtype holds the type in which the argument arrives, a pointer to the array.
            EXPECT_EQ(v->auxtype, makepointertype(vec->type));
            EXPECT_FALSE(v->chain->othername);
            EXPECT_TRUE(v->chain->isreadonly);
            EXPECT_EQ(curtok, TOK_SEMI);
            popctx();
        });
    EXPECT_EQ(got.find("Warning"), std::string::npos) << got;
}

// A conformant array argument passes its bounds into the bound slots.
TEST(DeclHeading, ConformantBoundsAtTheCall) {
    std::string got = translate("(a: array [lo..hi: integer] of integer); sum(arr)", [] {
        Meaning *f = addmeaning(findsymbol("SUM"), MK_FUNCTION);
        f->isfunction = 1;
        // The expected dump shows the C names, so they are set here and for arr below.
        strchange(&f->name, "sum");
        pushctx(f);
        int isfunc = 1;
        // p_funccall() needs the parameter list with its bound slots, so the type is stored before
        // the call is parsed. The context is closed next so that arr is declared outside the
        // routine.
        f->type = p_funcdecl(&isfunc, 0);
        popctx();
        Meaning *arr = addmeaning(findsymbol("ARR"), MK_VAR);
        strchange(&arr->name, "arr");
        arr->type = arraytype(0, 9, tp_integer);
        // The heading stopped at the semicolon. Two tokens further on, the parenthesis that opens
        // the arguments is current when the call is parsed.
        gettok();   // sum
        gettok();   // (
        Expr *call = p_funccall(f);
        // The source passes one argument and the call has three: the bounds 0 and 9 are taken from
        // the type of arr and put in front of it.
        EXPECT_EQ(dumpit(call), "FUNCTION:L[\"sum\"](LONGCONST:L[i=0], LONGCONST:L[i=9], "
                                "VAR:Array{L{0..9},L}[\"arr\"])");
        freeexpr(call);
    });
    EXPECT_EQ(got.find("Warning"), std::string::npos) << got;
}

}  // namespace
}  // namespace xlt
