// The built-in table: what decl_builtins declares, and the small helpers.

#include <gtest/gtest.h>

#include "decl_support.h"
#include "funcs_fixture.h"
#include "funcs/funcs.h"

namespace xlt {
namespace {

TEST(FuncsBuiltins, DeclaresSpecialRoutines) {
    StdContext ctx;
    decl_builtins();
    struct {
        const char *name;
        MeaningKind kind;
        bool isfunction;
    } rows[] = {
        {"WRITELN", MK_SPECIAL, false}, {"READ", MK_SPECIAL, false},
        {"ABS", MK_SPECIAL, true},      {"NEW", MK_SPECIAL, false},
        {"EOF", MK_SPECIAL, true},      {"MEM", MK_SPVAR, false},
    };
    for (auto &r : rows) {
        Meaning *mp = lookup(r.name);
        ASSERT_NE(mp, nullptr) << r.name;
        EXPECT_EQ(mp->kind, r.kind) << r.name;
        EXPECT_EQ(mp->isfunction, r.isfunction) << r.name;
        EXPECT_NE(mp->handler.specfunc, nullptr) << r.name;
    }
}

using FuncsSystem = funcstest::FuncsTest;

// The SYSTEM interface declares every standard function and procedure that
// the table hands to a handler, with the right nature, in every dialect:
// no "never declared" or "declared as" warning (given at DEBUG 1).  Not
// yet Berkeley Pascal, whose case-sensitive scanner wants the text in lower
// case while Modula-2 wants it in upper case.
TEST_F(FuncsSystem, InterfaceDeclaresTheStandardRoutines) {
    for (const char *lang : {"HP", "TURBO", "UCSD", "MPW", "VAX", "OREGON", "MODULA"}) {
        std::string msgs = lextest::captured([&] {
            startfuncs("begin end", [&] {
                copystr(language, OPTSTRSIZE, lang);
                debug = 1;
            });
        });
        for (const char *bad : {"[119]", "[120]", "[122]", "[123]"})
            EXPECT_EQ(msgs.find(bad), std::string::npos) << lang << ": " << msgs;
        for (const char *name : {"SQRT", "COPY", "DELETE", "MOVE", "ROUND", "STRPOS"}) {
            std::string spelled = name;
            Meaning *mp = lookup(fixpascalname(spelled.data()));
            ASSERT_NE(mp, nullptr) << lang << " " << name;
            EXPECT_EQ(mp->kind, MK_FUNCTION) << lang << " " << name;
            EXPECT_NE(mp->handler.stdfunc, nullptr) << lang << " " << name;
        }
        debug = 0;
        TearDown();
        outf = codef = nullptr;
    }
}

}  // namespace
}  // namespace xlt
