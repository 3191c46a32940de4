// C names for Pascal identifiers: unsafe spellings get alternates, global
// names are reserved for the rest of the file, explicit renamings win.

#include <gtest/gtest.h>

#include "decl_translate.h"

namespace xlt {
namespace {

using decltest::compile;
using decltest::translate;

TEST(DeclNaming, UnsafeSpellingsGetAlternates) {
    auto t = translate("var int, printf, P_setunion, errno, memcpy, _Foo, x: integer;",
                       nullptr);
    EXPECT_NE(t.c.find("int_, printf_, P_setunion_, errno_, memcpy_, x_Foo, x;"), std::string::npos)
        << t.c;
    EXPECT_EQ(compile(t.c), "") << t.c;
}

}  // namespace
}  // namespace xlt
