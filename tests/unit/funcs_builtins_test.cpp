// The built-in table: what decl_builtins declares, and the small helpers.

#include <gtest/gtest.h>

#include "decl_support.h"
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

}  // namespace
}  // namespace xlt
