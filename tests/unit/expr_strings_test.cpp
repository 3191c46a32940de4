// String expressions: concatenation under each SPRINTFVALUE, control-string
// folding, fixed-text sprintf, maximum lengths, and the assignments that
// remove string temporaries without letting a copy overlap.

#include <gtest/gtest.h>

#include "expr_support.h"

namespace xlt {
namespace {

std::string shown(Expr *e) {
    std::string s = cform(e);
    freeexpr(e);
    return s;
}

TEST(Strings, ConcatLiterals) {
    ExprWorld w;
    Expr *e = makeexpr_concat(makeexpr_string("abc"), makeexpr_string("def"), 0);
    EXPECT_EQ(cform(e), "\"abcdef\"");
    EXPECT_EQ(strmax(e), 6);
    Value hi;
    ASSERT_EQ(isliteralconst(e->val.type->indextype->smax, &hi), 2);
    EXPECT_GE(hi.i, 6);
    freeexpr(e);
    e = makeexpr_concat(makeexpr_string(""), makeexpr_string("x"), 0);
    EXPECT_EQ(shown(e), "\"x\"");
}

TEST(Strings, ConcatBySprintfValue) {
    struct Case {
        int sprintfvalue;
        int force;
        const char *c;
    } cases[] = {
        {0, 0, "sprintf(STR, \"%s%%x%s\", s, t)"},
        {2, 1, "sprintf(STR, \"%s%%x%s\", s, t)"},
        {2, 0, "strcat(strcat(strcpy(STR, s), \"%x\"), t)"},
    };
    for (const Case &c : cases) {
        ExprWorld w([&] { sprintf_value = c.sprintfvalue; });
        w.var("s", makestringtype(10));
        w.var("t", makestringtype(20));
        Expr *e = makeexpr_concat(makeexpr_concat(w.v("s"), makeexpr_string("%x"), c.force),
                                  w.v("t"), c.force);
        EXPECT_EQ(cform(e), c.c) << c.sprintfvalue;
        // Bounds are made odd: 11 + 2 gives 13, 13 + 21 gives 35.
        EXPECT_EQ(strmax(e), 35) << c.sprintfvalue;
        freeexpr(e);
    }
}

// A run of concatenations that grows its result in place gives what the
// same steps give one at a time.  Operands: "$s" a string variable, "#c" a
// character, anything else a literal.
TEST(Strings, ConcatRunGivesWhatSingleStepsGive) {
    std::string many;
    for (int i = 0; i < 40; i++)
        many += " ab";
    const char *chains[] = {
        many.c_str(),                              // literals only: one literal
        "ab cd $s e $t fgh ij",                    // literals grown, then a sprintf
        "$s ab 5% #x  $t #y z",                    // "%" doubled, characters, ""
        "$s $t $s $t $s $t $s $t $s $t $s $t",     // arguments added in place
        "ab $s",
    };
    auto build = [](const char *chain, bool inrun) {
        ExprWorld w;
        w.var("s", makestringtype(10));
        w.var("t", makestringtype(20));
        ConcatRun run;
        Expr *e = nullptr;
        std::string ops(chain);
        size_t pos = 0;
        while (pos <= ops.size()) {
            size_t end = std::min(ops.find(' ', pos), ops.size());
            std::string op = ops.substr(pos, end - pos);
            pos = end + 1;
            Expr *x = op[0] == '$'   ? w.v(op.substr(1).c_str())
                      : op[0] == '#' ? makeexpr_char(op[1])
                                     : makeexpr_string(op.c_str());
            e = e ? makeexpr_concat(e, x, 0, inrun ? &run : nullptr) : x;
        }
        std::string text = cform(e) + " max " + std::to_string(strmax(e));
        freeexpr(e);
        return text;
    };
    for (const char *chain : chains)
        EXPECT_EQ(build(chain, true), build(chain, false)) << chain;
    auto c = [&](const char *chain) {
        std::string text = build(chain, true);
        return text.substr(0, text.find(" max "));
    };
    EXPECT_EQ(c("ab cd $s e $t fgh ij"), "sprintf(STR, \"abcd%se%sfghij\", s, t)");
    EXPECT_EQ(c("$s ab 5% #x  $t #y z"), "sprintf(STR, \"%sab5%%x%syz\", s, t)");
    std::string joined;
    for (int i = 0; i < 40; i++)
        joined += "ab";
    EXPECT_EQ(c(many.c_str()), "\"" + joined + "\"");
}

TEST(Strings, TwoTemporariesInOneExpression) {
    // Two string values in one statement need two buffers.
    ExprWorld w;
    w.var("s", tp_str255);
    w.var("t", tp_str255);
    Expr *a = makeexpr_concat(w.v("s"), makeexpr_string("a"), 0);
    Expr *b = makeexpr_concat(w.v("t"), makeexpr_string("b"), 0);
    Expr *cmp = makeexpr_bin(EK_EQ, tp_boolean, a, b);
    EXPECT_EQ(cform(cmp), "(sprintf(STR, \"%sa\", s) == sprintf(STR1, \"%sb\", t))");
    freeexpr(cmp);
}

TEST(Strings, CleanSprintf) {
    ExprWorld w;
    w.var("n", tp_integer);
    Expr *call = makeexpr_bicall_4("printf", tp_int, makeexpr_string("%s: %*d"),
                                   makeexpr_string("x"), makeexpr_long(5), w.v("n"));
    EXPECT_EQ(shown(cleansprintf(call)), "printf(\"x: %5d\", n)");
    // A literal with % is doubled; a width that is not a literal stays.
    call = makeexpr_bicall_5("fprintf", tp_int, w.v("n"), makeexpr_string("%s%*d"),
                             makeexpr_string("5%"), w.v("n"), w.v("n"));
    EXPECT_EQ(shown(cleansprintf(call)), "fprintf(n, \"5%%%*d\", n, n)");
    call = makeexpr_bicall_2("puts", tp_int, makeexpr_string("%s"), makeexpr_string("x"));
    EXPECT_EQ(shown(cleansprintf(call)), "puts(\"%s\", \"x\")");
    // A literal width of 0 is dropped (written, it would be the 0 flag); a
    // precision of 0 stays.
    call = makeexpr_bicall_4("printf", tp_int, makeexpr_string("%*.*s"), makeexpr_long(0),
                             makeexpr_long(0), w.v("n"));
    EXPECT_EQ(shown(cleansprintf(call)), "printf(\"%.0s\", n)");
    call = makeexpr_bicall_3("printf", tp_int, makeexpr_string("%*c"), makeexpr_long(0), w.v("n"));
    EXPECT_EQ(shown(cleansprintf(call)), "printf(\"%c\", n)");
}

TEST(Strings, FixedTextSprintf) {
    ExprWorld w;
    Meaning *tmp = makestmttempvar(tp_str255, name_STRING);
    Expr *call = makeexpr_bicall_2("sprintf", tp_str255, makeexpr_var(tmp),
                                   makeexpr_string("ab%%c"));
    EXPECT_EQ(sprintflength(call, 0), 4);
    Expr *lit = makeexpr_unsprintfify(call);
    EXPECT_EQ(cform(lit), "\"ab%c\"");
    EXPECT_EQ(lit->val.i, 4);
    freeexpr(lit);
    Meaning *t2 = makestmttempvar(tp_str255, name_STRING);
    call = makeexpr_bicall_3("sprintf", tp_str255, makeexpr_var(t2), makeexpr_string("a%cb"),
                             makeexpr_char(0));
    EXPECT_EQ(sprintflength(call, 0), -1);
    EXPECT_EQ(sprintflength(call, 1), 3);
    lit = makeexpr_unsprintfify(call);
    ASSERT_EQ(lit->kind, EK_CONST);
    EXPECT_EQ(std::string(lit->val.s, lit->val.i), std::string("a\0b", 3));
    freeexpr(lit);
    call = makeexpr_bicall_3("sprintf", tp_str255, makeexpr_var(t2), makeexpr_string("%d"),
                             makeexpr_long(1));
    EXPECT_EQ(sprintflength(call, 1), -1);
    freeexpr(call);
}

TEST(Strings, MaxLengths) {
    ExprWorld w;
    w.var("s", makestringtype(80));
    w.var("c", tp_char);
    Type *unbounded = maketype(TK_STRING);
    unbounded->basetype = tp_char;
    Meaning *n = w.var("n", tp_integer);
    unbounded->indextype = makesubrangetype(tp_integer, makeexpr_long(0), makeexpr_var(n));
    w.var("u", unbounded);
    struct Case {
        Expr *e;
        int max;
    } cases[] = {
        {w.v("s"), 81},     // makestringtype rounds to an odd bound
        {w.v("c"), 1},
        {w.v("u"), 255},    // STRINGCEILING
        {makeexpr_string("hello"), 5},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(strmax(c.e), c.max) << cform(c.e);
        freeexpr(c.e);
    }
}

TEST(Strings, AssignmentsThatReuseTheTarget) {
    ExprWorld w([] {
        sprintf_value = 0;
        addindex = 1;
    });
    w.var("s", tp_str255);
    w.var("t", makestringtype(10));
    w.var("u", makestringtype(10));
    // s := s + t appends, bounded by the room s has left.
    Expr *e = makeexpr_assign(w.v("s"), makeexpr_concat(w.v("s"), w.v("t"), 0));
    EXPECT_EQ(shown(e), "strncat(s, t, (-strlen(s) + 255))");
    // s := s + t + u: the appended text is built in the temporary and
    // appended as far as it fits.
    e = makeexpr_assign(w.v("s"),
                        makeexpr_concat(makeexpr_concat(w.v("s"), w.v("t"), 0), w.v("u"), 0));
    EXPECT_EQ(shown(e), "strncat(s, sprintf(STR, \"%s%s\", t, u), (-strlen(s) + 255))");
    // s := s + 'ab': the appended text is fixed.
    e = makeexpr_assign(w.v("s"), makeexpr_concat(w.v("s"), makeexpr_string("ab"), 0));
    EXPECT_EQ(shown(e), "strncat(s, \"ab\", (-strlen(s) + 255))");
    // s := t + s may not fit: built in the temporary and cut.
    e = makeexpr_assign(w.v("s"), makeexpr_concat(w.v("t"), w.v("s"), 0));
    EXPECT_EQ(shown(e), "P_strsub(s, sprintf(STR1, \"%s%s\", t, s), 1, 255)");
    // s := t + u fits: built in s directly.
    e = makeexpr_assign(w.v("s"), makeexpr_concat(w.v("t"), w.v("u"), 0));
    EXPECT_EQ(shown(e), "sprintf(s, \"%s%s\", t, u)");
    // ... and into a shorter string it is cut to that string's length.
    e = makeexpr_assign(w.v("t"), makeexpr_concat(w.v("t"), w.v("u"), 0));
    EXPECT_EQ(shown(e), "strncat(t, u, (-strlen(t) + 11))");
    e = makeexpr_assign(w.v("t"), w.v("s"));
    EXPECT_EQ(shown(e), "P_strsub(t, s, 1, 11)");
    // s := s + s: s read twice, no rewrite.
    e = makeexpr_assign(w.v("s"), makeexpr_concat(w.v("s"), w.v("s"), 0));
    std::string c = shown(e);
    EXPECT_EQ(c.find("strcat(s, s)"), std::string::npos) << c;
    EXPECT_EQ(c.find("printf(s,"), std::string::npos) << c;
}

TEST(Strings, SubstringAndBump) {
    ExprWorld w([] { addindex = 0; });
    w.var("s", tp_str255);
    w.var("d", tp_str255);
    w.var("i", tp_integer);
    EXPECT_EQ(shown(bumpstring(w.v("s"), makeexpr_long(1), 1)), "s");
    EXPECT_EQ(shown(bumpstring(w.v("s"), w.v("i"), 1)), "&s[(i - 1)]");
    addindex = 1;
    EXPECT_EQ(shown(bumpstring(w.v("s"), w.v("i"), 1)), "(s + i - 1)");
    Expr *e = makeexpr_substring(w.v("d"), w.v("s"), makeexpr_long(1), makeexpr_long(2));
    EXPECT_EQ(shown(e), "sprintf(d, \"%.2s\", s)");
    // A start that may lie beyond the string, or a length that may be
    // negative: the checking routine.
    e = makeexpr_substring(w.v("d"), w.v("s"), makeexpr_long(3), makeexpr_long(2));
    EXPECT_EQ(shown(e), "P_strsub(d, s, 3, 2)");
    e = makeexpr_substring(w.v("d"), w.v("s"), makeexpr_long(1), w.v("i"));
    EXPECT_EQ(shown(e), "P_strsub(d, s, 1, i)");
    strsubname[0] = 0;
    e = makeexpr_substring(w.v("d"), w.v("s"), makeexpr_long(3), makeexpr_long(2));
    EXPECT_EQ(shown(e), "sprintf(d, \"%.2s\", (s + 2))");
}

}  // namespace
}  // namespace xlt
