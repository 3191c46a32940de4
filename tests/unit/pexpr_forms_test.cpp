// Expression forms checked by the C they give: big-set membership, set
// constructors, type casts, addresses and procedure pointers.

#include "front_support.h"

namespace xlt {
namespace {

// The function f of no arguments returning integer and pp, a pointer with
// a static link to routines of its type.
Meaning *declareprocs(FrontRun &run) {
    Meaning *f = addmeaning(findsymbol("F"), MK_FUNCTION);
    strchange(&f->name, "F");   // not the current token's case as written
    f->isfunction = 1;
    f->type = maketype(TK_FUNCTION);
    f->type->basetype = tp_integer;
    Type *pt = maketype(TK_PROCPTR);
    pt->basetype = f->type;
    pt->escale = 1;
    run.var("PP", pt);
    return f;
}

// Parses src over i (integer), ch (char), r (real), p (pointer to
// integer), f (function of no arguments returning integer), pp (a
// procedure-pointer variable of f's type) and cp (a C function pointer),
// and writes the C; then the messages.
std::string csource(const std::string &src, const lextest::Setter &set = nullptr) {
    std::string out;
    std::string msgs = lextest::captured([&] {
        FrontRun run(src, set);
        run.var("I", tp_integer);
        run.var("CH", tp_char);
        run.var("R", tp_real);
        run.var("P", makepointertype(tp_integer));
        Meaning *f = declareprocs(run);
        Type *ct = maketype(TK_CPROCPTR);
        ct->basetype = f->type;
        run.var("CP", ct);
        run.relook();
        out = cwrite(p_expr(nullptr));
    });
    return out + "\n" + realmessages(msgs);
}

void runcases(const std::vector<SrcCase> &cases, const lextest::Setter &set = nullptr) {
    checkcases(csource, cases, set);
}

TEST(PexprForms, BigSetMembership) {
    // The single element first, then the letter and digit ranges (which
    // the simplifier joins into one character-class test).
    std::string got = csource("ch in ['0'..'9', 'a'..'z', 'A'..'Z', '_']");
    EXPECT_EQ(got.substr(0, 13), "CH == '_' || ") << got;
    EXPECT_NE(got.find("isalnum((unsigned char)CH)"), std::string::npos) << got;
    EXPECT_EQ(got.find("P_setin"), std::string::npos) << got;
}

TEST(PexprForms, CastsAndAddresses) {
    runcases({
        {"@i", "&I\n"},
        {"p^ + 1", "*P + 1\n"},
    });
}

TEST(PexprForms, ProcedurePointers) {
    runcases({
        // A parameterless function pointer in an expression is called.
        {"cp + 1", "(*CP)() + 1\n"},
        {"f", "F()\n"},
    });
}

// Through a pointer with a static link, the link is passed when it is set.
TEST(PexprForms, StaticLinkCall) {
    lextest::captured([] {
        FrontRun run("pp + 1");
        declareprocs(run);
        run.relook();
        Expr *e = p_expr(nullptr);
        std::string d = dumpit(e);
        freeexpr(e);
        EXPECT_EQ(d.substr(0, 12), "PLUS:L(COND:") << d;
        EXPECT_NE(d.find("SPCALL:L(CAST:"), std::string::npos) << d;
        EXPECT_NE(d.find("DOT:A[s=\"link\"](VAR:"), std::string::npos) << d;
    });
}

}  // namespace
}  // namespace xlt
