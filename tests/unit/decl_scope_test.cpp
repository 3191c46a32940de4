// Meanings in scopes: shadowing, hiding and re-activation, member lists,
// imports, forgetting a routine's names, and the standard-routine makers.

#include <gtest/gtest.h>

#include "decl_support.h"

namespace xlt {
namespace {

// The spellings of a context's members, in declaration order.
std::string members(const Meaning *ctx) {
    std::string s;
    // Walking the member links shows order as well as presence, so an entry that is unlinked or
    // moved changes the string.
    for (const Meaning *mp = ctx->cbase; mp; mp = mp->cnext)
        s += std::string(s.empty() ? "" : " ") + mp->sym->name;
    return s;
}

// The new meaning goes into whichever context is current, so the pushctx and popctx calls around
// each use decide its scope.
Meaning *declare(const char *name, MeaningKind kind) {
    return addmeaning(findsymbol(name), kind);
}

TEST(Scopes, InnerDeclarationsHideOuterOnesOnlyInside) {
    StdContext ctx;
    Meaning *outer = declare("P", MK_FUNCTION);
    Meaning *inner = nullptr, *local = nullptr, *innerlocal = nullptr;
    pushctx(outer);
    // INTEGER already names a standard type, so this symbol ends up with three meanings: the type,
    // this variable and the constant declared inside Q.
    local = declare("INTEGER", MK_VAR);
    EXPECT_EQ(lookup("INTEGER"), local);
    inner = declare("Q", MK_FUNCTION);
    pushctx(inner);
    innerlocal = declare("INTEGER", MK_CONST);
    EXPECT_EQ(lookup("INTEGER"), innerlocal);
    EXPECT_EQ(lookup("Q"), inner);
    popctx();
    EXPECT_EQ(lookup("INTEGER"), local);
    EXPECT_EQ(curctx, outer);
    popctx();
    EXPECT_EQ(lookup("INTEGER"), tp_integer->meaning);
    // Q was declared inside P, so its name goes out of reach with P's scope, not with its own.
    EXPECT_EQ(lookup("Q"), nullptr);
    EXPECT_EQ(curctx, nullctx);

    // Re-entering a scope puts its names ahead of the outer ones again.
    pushctx(outer);
    EXPECT_EQ(lookup("INTEGER"), local);
    EXPECT_EQ(findsymbol("INTEGER")->mbase, local);
    // Q was the last member of P, and the end of the list is found again on re-entry, so later
    // declarations would be appended behind it.
    EXPECT_EQ(curctxlast, inner);
    popctx();
    EXPECT_EQ(ctxtop, nullptr);
}

TEST(Scopes, TracesAtDebugLevelTwo) {
    StdContext ctx;
    Meaning *p = declare("P", MK_FUNCTION);
    pushctx(p);
    declare("X", MK_VAR);
    popctx();
    // Tracing is switched on after the declarations, so the captured text covers one push and one
    // pop of an existing scope.
    debug = 2;
    std::string trace = captured([&](FILE *f) {
        outf = f;
        pushctx(p);
        popctx();
        // outf is global, so it has to leave the capture stream before that stream is finished
        // with.
        outf = stdout;
    });
    debug = 0;
    // The member X is traced, while P, the context being entered, is not.
    EXPECT_EQ(trace, "Reviving X\nHiding X\n");
}

TEST(Scopes, ForgettingAContextFreesItsNames) {
    StdContext ctx;
    Meaning *fn = declare("F", MK_FUNCTION);
    fn->isfunction = 1;
    pushctx(fn);
    // A function's result variable bears the function's own name. The symbol F now has two
    // meanings, with this one in front.
    Meaning *result = declare("F", MK_VAR);
    Meaning *par = declare("A", MK_PARAM);
    Meaning *vpar = declare("B", MK_VARPARAM);
    Meaning *loc = declare("INTEGER", MK_VAR);
    loc->defn = makeexpr_long(3);
    strlist_append(&loc->comments, "a comment");
    Meaning *con = declare("C", MK_CONST);
    // The 2 is the length of the string "ab"; together with the expression and the comment above,
    // it gives the forgotten meanings attached data of several kinds.
    con->val = Value{tp_str255, 2, stralloc("ab")};
    Meaning *nested = declare("G", MK_FUNCTION);
    nested->isfunction = 1;
    pushctx(nested);
    declare("G", MK_VAR);   // its result variable goes with the nested function
    declare("GLOCAL", MK_VAR);
    popctx();
    popctx();
    // The closing G is the nested function itself; its result variable and GLOCAL are on the
    // nested function's own list.
    EXPECT_EQ(members(fn), "F A B INTEGER C G");

    forget_ctx(fn, 0);   // keeps the result variable and the parameters
    EXPECT_EQ(members(fn), "F A B");
    EXPECT_EQ(findsymbol("INTEGER")->mbase, tp_integer->meaning);
    EXPECT_EQ(findsymbol("GLOCAL")->mbase, nullptr);
    // A null list head means that both meanings of G are gone, the function and the result
    // variable declared inside it.
    EXPECT_EQ(findsymbol("G")->mbase, nullptr);
    EXPECT_EQ(fn->cbase, result);
    EXPECT_EQ(result->cnext, par);
    EXPECT_EQ(par->cnext, vpar);

    forget_ctx(fn, 1);   // the result variable of a function stays
    EXPECT_EQ(members(fn), "F");
    EXPECT_EQ(findsymbol("A")->mbase, nullptr);

    // Without the function flag, the variable F no longer counts as a result, so the same call now
    // removes it too.
    fn->isfunction = 0;
    forget_ctx(fn, 1);
    EXPECT_EQ(fn->cbase, nullptr);
    // The routine belongs to the outer context, so forgetting its contents leaves its own meaning
    // on the symbol.
    EXPECT_EQ(findsymbol("F")->mbase, fn);
}

TEST(Scopes, MemberListSurgery) {
    StdContext ctx;
    Meaning *mod = declare("M", MK_MODULE);
    pushctx(mod);
    Meaning *a = declare("A", MK_VAR);
    Meaning *c = declare("C", MK_VAR);
    Meaning *b = addmeaningafter(a, findsymbol("B"), MK_VAR);
    EXPECT_EQ(members(mod), "A B C");
    EXPECT_EQ(b->ctx, mod);
    Meaning *d = addmeaningafter(c, findsymbol("D"), MK_VAR);   // after the last: appended
    EXPECT_EQ(curctxlast, d);
    // Unlinking the last member must also move curctxlast back to C, or the next declaration would
    // be chained to an entry outside the list.
    unaddmeaning(d);
    EXPECT_EQ(curctxlast, c);
    EXPECT_EQ(members(mod), "A B C");
    EXPECT_EQ(lookup("D"), d);   // still on its Symbol's list
    unaddmeaning(a);
    EXPECT_EQ(members(mod), "B C");
    // Re-adding appends instead of restoring the old place: A was first, but B C becomes B C A.
    readdmeaning(a);
    readdmeaning(d);
    EXPECT_EQ(members(mod), "B C A D");
    EXPECT_EQ(curctxlast, d);
    popctx();
}

TEST(Scopes, FieldsAreKeptApartFromOrdinaryNames) {
    StdContext ctx;
    Type *rec = maketype(TK_RECORD);
    // The tail points at the link to be filled next. addfield gets its address and moves it on, so
    // the second field lands in the first one's cnext.
    Meaning **tail = &rec->members;
    Meaning *x = addfield(findsymbol("X"), &tail, rec, nullptr);
    // A null symbol asks for a variant entry, which gets a placeholder name in place of a field
    // name.
    Meaning *variant = addfield(nullptr, &tail, rec, nullptr);
    Type *rec2 = maketype(TK_RECORD);
    Meaning **tail2 = &rec2->members;
    Meaning *x2 = addfield(findsymbol("X"), &tail2, rec2, nullptr);
    EXPECT_EQ(lookup("X"), nullptr);
    // Fields of the same name in different records share one chain, newest first; auxtype tells
    // which record each belongs to.
    EXPECT_EQ(findsymbol("X")->fbase, x2);
    EXPECT_EQ(x2->symnext, x);
    EXPECT_EQ(rec->members, x);
    EXPECT_EQ(x->cnext, variant);
    EXPECT_EQ(variant->kind, MK_VARIANT);
    EXPECT_STREQ(variant->sym->name, "(variant)");
    EXPECT_EQ(x->auxtype, rec);
    EXPECT_EQ(x->ctx, nullptr);
    EXPECT_EQ(typecode(rec), "Record{X,(variant)}");
}

TEST(Scopes, ImportsLastUntilTheImportingScopeEnds) {
    StdContext ctx;
    Meaning *mod = declare("LIB", MK_MODULE);
    pushctx(mod);
    Meaning *exported = declare("X", MK_VAR);
    exported->isexported = 1;
    Meaning *privatename = declare("Y", MK_VAR);
    popctx();
    EXPECT_EQ(lookup("X"), nullptr);

    Meaning *prog = declare("PROG", MK_MODULE);
    pushctx(prog);
    import_ctx(mod);
    // Importing the same module twice counts once.
    import_ctx(mod);
    EXPECT_EQ(numimports, 1);
    EXPECT_EQ(lookup("X"), exported);
    EXPECT_EQ(lookup("Y"), nullptr);
    // The returned value must be handed back to pop_imports to make the suspended imports visible
    // again.
    int saved = push_imports();   // an import text read in the middle
    EXPECT_EQ(lookup("X"), nullptr);
    pop_imports(saved);
    EXPECT_EQ(lookup("X"), exported);
    popctx();
    EXPECT_EQ(numimports, 0);
    EXPECT_EQ(lookup("X"), nullptr);

    // The list entry carries the module pointer as an integer.
    strlist_append(&permimports, "lib")->value = reinterpret_cast<intptr_t>(mod);
    pushctx(prog);
    import_ctx(mod);
    popctx();
    EXPECT_EQ(lookup("X"), exported);   // permanent modules stay visible
    (void)privatename;
}

TEST(StandardRoutines, MakersReuseAndCorrectDeclarations) {
    StdContext ctx([] { linewidth = 200; });   // each note on one line
    Meaning *a = makestandardmeaning(MK_VAR, "FOO");
    // The second call finds FOO already declared and changes its kind in place, so a search under
    // the old kind fails afterwards.
    Meaning *b = makestandardmeaning(MK_FUNCTION, "FOO");
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->kind, MK_FUNCTION);
    EXPECT_EQ(findstandardmeaning(MK_VAR, "FOO"), nullptr);
    EXPECT_EQ(findstandardmeaning(MK_FUNCTION, "FOO"), b);

    Meaning *odd = makestandardmeaning(MK_FUNCTION, "ODD");   // declared as a procedure
    EXPECT_EQ(makestandardfunc("ODD", nullptr), odd);
    EXPECT_TRUE(odd->isfunction);
    // A null handler is replaced by a default one.
    EXPECT_EQ(odd->handler.stdfunc, nullstandardfunc);
    Meaning *halt = makestandardmeaning(MK_FUNCTION, "HALT");
    halt->isfunction = 1;
    EXPECT_EQ(makestandardproc("HALT", nullptr), halt);
    EXPECT_FALSE(halt->isfunction);
    EXPECT_EQ(makestandardfunc("NOSUCH", nullptr), nullptr);   // quietly, at DEBUG 0
    debug = 1;
    EXPECT_EQ(makestandardproc("NOSUCHPROC", nullptr), nullptr);
    EXPECT_EQ(makestandardfunc("NOSUCHFUNC", nullptr), nullptr);
    debug = 0;
    std::string notes = pendingtexts();
    EXPECT_NE(notes.find("Warning: Function ODD was declared as a procedure [122]"),
              std::string::npos) << notes;
    EXPECT_NE(notes.find("Warning: Procedure HALT was declared as a function [119]"),
              std::string::npos) << notes;
    // The trailing space keeps this search from matching NOSUCHPROC or NOSUCHFUNC, which are
    // reported at debug level 1.
    EXPECT_EQ(notes.find("NOSUCH "), std::string::npos) << notes;
    EXPECT_NE(notes.find("Procedure NOSUCHPROC was never declared [120]"), std::string::npos);
    EXPECT_NE(notes.find("Function NOSUCHFUNC was never declared [123]"), std::string::npos);

    Meaning *abs = makespecialfunc("ABS", nullptr);
    EXPECT_EQ(abs->kind, MK_SPECIAL);
    EXPECT_TRUE(abs->isfunction);
    // With no handler supplied, the default one can still be called: it yields a constant zero,
    // which the caller must free.
    Expr *zero = abs->handler.specfunc(abs);
    EXPECT_EQ(dump(zero), "CONST:L[i=0]");
    freeexpr(zero);
    Meaning *var = makespecialvar("MEMAVAIL", nullptr);
    Expr *vx = var->handler.specvar(var);
    // The default for a variable is a reference to the variable itself.
    EXPECT_EQ(val_meaning(vx->val), var);
    freeexpr(vx);
    Meaning *proc = makespecialproc("NEW", nullptr);
    EXPECT_FALSE(proc->isfunction);
    EXPECT_EQ(proc->handler.specproc(proc, nullptr), nullptr);
    notes = pendingtexts();
    EXPECT_NE(notes.find("Function ABS not yet supported [121]"), std::string::npos);
    EXPECT_NE(notes.find("Variable MEMAVAIL not yet supported [124]"), std::string::npos);
    EXPECT_NE(notes.find("Procedure NEW not yet supported [118]"), std::string::npos);
}

}  // namespace
}  // namespace xlt
