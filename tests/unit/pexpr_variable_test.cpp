// Variable references and calls: selectors, VAR parameters, WITH fields,
// argument lists with defaults and names, and frame-record promotion.

#include "front_support.h"

namespace xlt {
namespace {

Type *pointrecord() { return recordtype({"X", "Y"}); }

// A routine whose parameters are given as (name, kind, default or -1).
struct Param {
    const char *name;
    MeaningKind kind;
    long def;
};

Meaning *routine(const char *name, Type *result, std::vector<Param> params) {
    Meaning *func = addmeaning(findsymbol(name), MK_FUNCTION);
    strchange(&func->name, name);   // not the current token's case as written
    func->isfunction = result != tp_void;
    Type *ft = maketype(TK_FUNCTION);
    ft->basetype = result;
    func->type = ft;
    pushctx(func);
    Meaning **tail = &ft->members;
    for (const Param &p : params) {
        Meaning *mp = addmeaning(findsymbol(p.name), p.kind);
        strchange(&mp->name, p.name);
        mp->type = p.kind == MK_VARPARAM ? makepointertype(tp_integer) : tp_integer;
        if (p.def >= 0)
            mp->defn = makeexpr_long(p.def);
        *tail = mp;
        tail = &mp->chain;
    }
    popctx();
    return func;
}

// The standard declarations of these tests: i, j integers, pt a record,
// a: array[1..10] of integer, s a string, v a VAR parameter, p a pointer,
// f(x, y = 7) and g(var x) integer functions.
void declare(FrontRun &run) {
    run.var("I", tp_integer);
    run.var("J", tp_integer);
    run.var("PT", pointrecord());
    run.var("A", arraytype(1, 10, tp_integer));
    run.var("S", tp_str255);
    run.var("V", makepointertype(tp_integer), MK_VARPARAM);
    run.var("P", makepointertype(tp_integer));
    routine("F", tp_integer, {{"X", MK_PARAM, -1}, {"Y", MK_PARAM, 7}});
    routine("G", tp_integer, {{"X", MK_VARPARAM, -1}});
}

std::string parse(const std::string &src) { return parseexpr(src, declare); }

struct Case {
    const char *src;
    const char *want;
};

TEST(PexprVariable, Selectors) {
    std::vector<Case> cases = {
        {"pt.y", "DOT:L[\"Y\"](VAR:Record{X,Y}[\"PT\"]) @EOF\n"},
        {"pt.z",
         "DOT:L[s=\"z\"](VAR:Record{X,Y}[\"PT\"]) @EOF\n"
         "test.pas, line 1: Warning: No field called z in that record [288]\n"},
        {"a[i]", "INDEX:L(VAR:Array{L{1..10},L}[\"A\"], PLUS:L[i=1](VAR:L[\"I\"], CONST:L[i=-1])) @EOF\n"},
        {"s.length", "BICALL:I[s=\"strlen\"](VAR:S[\"S\"]) @EOF\n"},
        {"s[0]", "BICALL:C[s=\"strlen\"](VAR:S[\"S\"]) @EOF\n"},
        {"v + 1", "PLUS:L(HAT:L(VAR:^L[\"V\"]), CONST:L[i=1]) @EOF\n"},
        {"p^", "HAT:L(VAR:^L[\"P\"]) @EOF\n"},
        {"i[2]",
         "INDEX:L(VAR:L[\"I\"], CONST:L[i=2]) @EOF\n"
         "test.pas, line 1: Warning: Index on a non-array variable [287]\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse(c.src), c.want) << "source: " << c.src;
}

TEST(PexprVariable, Calls) {
    std::vector<Case> cases = {
        {"f(1, 2)", "FUNCTION:L[\"F\"](LONGCONST:L[i=1], LONGCONST:L[i=2]) @EOF\n"},
        // A missing trailing argument takes its default.
        {"f(1)", "FUNCTION:L[\"F\"](LONGCONST:L[i=1], CONST:L[i=7]) @EOF\n"},
        {"f(, 2)",
         "FUNCTION:L[\"F\"](CONST:L[i=0], LONGCONST:L[i=2]) @EOF\n"
         "test.pas, line 1: Warning: Missing parameter X [293]\n"},
        {"f(y := 2, x := 1)", "FUNCTION:L[\"F\"](LONGCONST:L[i=1], LONGCONST:L[i=2]) @EOF\n"},
        {"f(y := 2)",
         "FUNCTION:L[\"F\"](CONST:L[i=0], LONGCONST:L[i=2]) @EOF\n"
         "test.pas, line 1: Warning: Missing value for parameter X [291]\n"},
        {"f(1, 2, 3) + 1",
         "PLUS:L(FUNCTION:L[\"F\"](LONGCONST:L[i=1], LONGCONST:L[i=2], CONST:L[i=3]), CONST:L[i=1]) @EOF\n"
         "test.pas, line 1: Warning: Too many arguments for F [299]\n"},
        {"g()",
         "FUNCTION:L[\"G\"](CONST:L[i=0]) @EOF\n"
         "test.pas, line 1: Warning: Too few arguments for G [292]\n"},
        {"g(i)", "FUNCTION:L[\"G\"](ADDR:^L(VAR:L[\"I\"])) @EOF\n"},
        {"f", "BICALL:L[s=\"F\"] @EOF\n"
              "test.pas, line 1: Warning: Expected an argument list for F [300]\n"},
        {"zork(1, i)",
         "BICALL:L[s=\"zork\"](CONST:L[i=1], VAR:L[\"I\"]) @EOF\n"
         "test.pas, line 1: Warning: Symbol 'ZORK' is not defined [221]\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse(c.src), c.want) << "source: " << c.src;
}

// A VAR argument that is not a variable is passed through a temporary.
TEST(PexprVariable, VarArgumentThroughTemporary) {
    std::string got = parse("g(i + 1)");
    EXPECT_NE(got.find("FUNCTION:L[\"G\"](COMMA:^L(ASSIGN:L(VAR:L[\"TEMP\"], PLUS:L("),
              std::string::npos) << got;
    EXPECT_NE(got.find("ADDR:^L(VAR:L[\"TEMP\"])"), std::string::npos) << got;
}

TEST(PexprVariable, WithFields) {
    std::string got = lextest::captured([&] {
        FrontRun run("y + 1");
        Meaning *pt = run.var("PT", pointrecord());
        run.var("Y", tp_real);   // hidden by the WITH field
        run.relook();
        withlevel = 1;
        withlist[0] = pt->type;
        withexprs[0] = makeexpr_var(pt);
        Expr *e = p_expr(nullptr);
        std::string d = dumpit(e);
        freeexpr(e);
        freeexpr(withexprs[0]);
        withexprs[0] = nullptr;
        printf("%s\n", d.c_str());
    });
    EXPECT_NE(got.find("PLUS:L(DOT:L[\"Y\"](VAR:Record{X,Y}[\"PT\"]), CONST:L[i=1])"), std::string::npos)
        << got;
}

// A variable of an enclosing routine used in a nested one moves into the
// outer routine's frame record; the routines between pass static links.
TEST(PexprVariable, OuterRoutineVariables) {
    lextest::captured([&] {
        FrontRun run("x");
        Meaning *outer = routine("OUTER", tp_void, {});
        pushctx(outer);
        Meaning *x = run.var("X", tp_integer);
        Meaning *middle = routine("MIDDLE", tp_void, {});
        outer->hasnested = 1;
        pushctx(middle);
        Meaning *inner = routine("INNER", tp_void, {});
        middle->hasnested = 1;
        pushctx(inner);
        run.relook();
        Expr *e = p_expr(nullptr);
        EXPECT_EQ(dumpit(e), "VAR:L[\"X\"]");
        freeexpr(e);
        EXPECT_TRUE(x->invarstruct);
        EXPECT_TRUE(outer->invarstruct);
        EXPECT_TRUE(middle->invarstruct);
        EXPECT_FALSE(inner->invarstruct);
    });
}

// A static variable with an initial value moves into the frame once: a
// hidden static holder keeps the value, the frame member points at it, and
// every use (the first one too) goes through that pointer.
TEST(PexprVariable, StaticInitialValueSplitOnce) {
    std::string tree, holders;
    bool moved = false, keptstatic = true, keptvalue = true;
    lextest::captured([&] {
        FrontRun run("t + t");
        Meaning *outer = routine("OUTER", tp_void, {});
        pushctx(outer);
        Meaning *t = run.var("T", tp_integer);
        t->isstatic = 1;
        t->defn = makeexpr_long(5);
        Meaning *inner = routine("INNER", tp_void, {});
        outer->hasnested = 1;
        pushctx(inner);
        run.relook();
        Expr *e = p_expr(nullptr);
        tree = dumpit(e);
        freeexpr(e);
        moved = t->invarstruct;
        keptstatic = t->isstatic;
        keptvalue = t->defn != nullptr;
        for (Meaning *mp = outer->cbase; mp; mp = mp->cnext)
            if (mp != t && mp->sym == t->sym)
                holders += std::string(mp->isstatic ? "static" : "") +
                           (mp->invarstruct ? " frame" : "") +
                           (mp->defn ? " =" + std::to_string(mp->defn->val.i) : "") + ";";
    });
    EXPECT_EQ(tree, "PLUS:L(HAT:L(VAR:^L[\"T\"]), HAT:L(VAR:^L[\"T\"]))");
    EXPECT_TRUE(moved);
    EXPECT_FALSE(keptstatic);
    EXPECT_FALSE(keptvalue);
    EXPECT_EQ(holders, "static =5;");
}

}  // namespace
}  // namespace xlt
