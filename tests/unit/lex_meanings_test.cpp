// The scanner over the symbol table's Meanings: the Meaning an identifier
// denotes, qualified names, {SIGNED} and {UNSIGNED}, the progress
// display's context name and the macro checks against declarations.

#include "decl/decl.h"
#include "lex_fixture.h"

namespace xlt {
namespace {

// The standard context of setup_decl, made after the scanner's set-up as
// the driver makes it, and removed at the end of the test.
struct LexMeanings : lextest::LexTest {
    void declare() { setup_decl(); }
    // A module (or routine) with one variable, left again.
    static Meaning *module(const char *name, const char *var, MeaningKind kind = MK_MODULE) {
        Meaning *mod = addmeaning(findsymbol(name), kind);
        pushctx(mod);
        addmeaning(findsymbol(var), MK_VAR);
        popctx();
        return mod;
    }
    void TearDown() override {
        while (ctxtop)
            popctx();
        if (nullctx) {
            forget_ctx(nullctx, 1);
            forget_meaning(nullctx);
        }
        nullctx = curctx = curctxlast = nullptr;
        strlist_empty(&permimports);
        LexTest::TearDown();
    }
};

TEST_F(LexMeanings, IdentifiersComeWithTheirMeaning) {
    lextest::startlex("x integer hidden alias");
    declare();
    Meaning *mod = module("M", "HIDDEN");
    Meaning *alias = addmeaning(findsymbol("ALIAS"), MK_SYNONYM);
    alias->chain = mod;

    gettok();
    ASSERT_TRUE(curtokmeaning);
    EXPECT_EQ(curtokmeaning->kind, MK_TYPE);
    EXPECT_EQ(curtokmeaning->type, tp_integer);
    gettok();
    EXPECT_EQ(curtokmeaning, nullptr) << "a member of a module left is not visible";
    gettok();
    EXPECT_EQ(curtokmeaning, mod) << "a synonym stands for its Meaning";
}

TEST_F(LexMeanings, QualifiedNames) {
    lextest::startlex("x");
    declare();
    Meaning *mod = module("M", "V");
    Meaning *member = mod->cbase;
    Meaning *local = module("F", "L", MK_FUNCTION)->cbase;

    Strlist *lines = nullptr;
    strlist_append(&lines, "m.v m . v f.l SYSTEM.integer m.nosuch SYSTEM.nosuch m..v");
    push_input_strlist(lines, "q");
    struct {
        const char *dump;
        Meaning *meaning;
    } want[] = {
        {"'V'", member}, {"'V'", member}, {"'L'", local}, {"'INTEGER'", tp_integer->meaning},
        {"'M'", mod}, {"DOT", nullptr}, {"'NOSUCH'", nullptr}, {"'SYSTEM'", nullctx},
        {"DOT", nullptr}, {"'NOSUCH'", nullptr}, {"'M'", mod}, {"DOTDOT", nullptr},
        {"'V'", nullptr},
    };
    for (const auto &w : want) {
        EXPECT_EQ(lextest::dumptok(), w.dump);
        EXPECT_EQ(curtokmeaning, w.meaning) << w.dump;
        gettok();
    }
    EXPECT_EQ(curtok, TOK_EOF);
    pop_input();
    strlist_empty(&lines);
}

TEST_F(LexMeanings, SignedAndUnsignedComments) {
    lextest::startlex("x {U} char {S} char {U} integer {U} real {S} integer", [] {
        copystr(signedcomment, OPTSTRSIZE, "S");
        copystr(unsignedcomment, OPTSTRSIZE, "U");
    });
    declare();
    std::vector<Meaning *> seen;
    std::string out = lextest::captured([&] {
        for (gettok(); curtok != TOK_EOF; gettok())
            seen.push_back(curtokmeaning);
    });
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], mp_uchar);
    EXPECT_EQ(seen[1], mp_schar);
    EXPECT_EQ(seen[2], mp_unsigned);
    EXPECT_EQ(seen[3]->type, tp_real);
    EXPECT_EQ(seen[4]->type, tp_integer);
    EXPECT_NE(out.find("Warning: {UNSIGNED} applied to type other than CHAR or INTEGER [313]"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Warning: {SIGNED} applied to type other than CHAR [314]"),
              std::string::npos)
        << out;
}

TEST_F(LexMeanings, ProgressNamesTheRoutineBeingRead) {
    lextest::startlex("x", [] { showprogress = 1; });
    declare();
    Meaning *func = addmeaning(findsymbol("FOO"), MK_FUNCTION);
    clearprogress();
    testing::internal::CaptureStderr();
    inf_lnum = 3;
    progress();   // in the root context: no name
    pushctx(func);
    inf_lnum = 4;
    progress();
    blockkind = TOK_IMPORT;
    inf_lnum = 5;
    progress();   // nor while an interface is read
    blockkind = TOK_END;
    popctx();
    // Entering and leaving a scope redraws the display too; a redraw that
    // only changes the line number writes just the number.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\r" + std::string(62, ' ') + "\r    3 test.pas  " +   //
                  "\r" + std::string(18, ' ') + "\r    3 test.pas  FOO" + "\r    4" +
                  "\r" + std::string(21, ' ') + "\r    5 test.pas  " + "\r    5");
}

TEST_F(LexMeanings, MacrosMeetDeclarations) {
    lextest::startlex("x");
    declare();
    lextest::emptymacros();
    addmeaning(findsymbol("COUNTER"), MK_VAR);
    addmeaning(findsymbol("KNOWN"), MK_FUNCTION);
    std::string out = lextest::captured([] {
        defmacro("counter = total", MAC_VAR, "<macro>", 0);
        defmacro("known(a) = a + 1", MAC_FUNC, "<macro>", 0);
    });
    EXPECT_NE(out.find("counter, line 1/"), std::string::npos) << out;
    EXPECT_NE(out.find("VarMacro must be defined before declaration of variable COUNTER [231]"),
              std::string::npos)
        << out;
    ASSERT_TRUE(varmacros);
    EXPECT_EQ(funcmacros, nullptr) << "a known function takes the macro itself";
}

}  // namespace
}  // namespace xlt
