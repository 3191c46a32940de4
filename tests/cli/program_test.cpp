// Programs, modules and units through the command: the program heading and
// main, the messages about the file's shape, module headers with their
// guards and includes, and imports found beside the program or through -I.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

#include "cli_util.h"

using namespace clitest;

namespace {

struct Program : TempDir {
    RunResult translate(const std::string &source, std::vector<std::string> args = {}) {
        writefile(path("prog.pas"), source);
        args.insert(args.end(), {"prog.pas", "-o", "prog.c"});
        return xlt(dir, args);
    }
    std::string c() const { return readfile(path("prog.c")); }
};

size_t count(const std::string &s, const std::string &what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        n++;
    return n;
}

std::string format2(const char *fmt, int n) {
    char buf[64];
    snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

const char *const UNIT_FOO =
    "unit Foo;\ninterface\nprocedure hello;\nimplementation\n"
    "procedure hello;\nbegin\nend;\nend.\n";

}  // namespace

TEST_F(Program, MainIsWrittenWithItsReturnType) {
    RunResult r = translate("program p;\nbegin\nend.\n", {"-a"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The character type is the one the presets derive (char, or its macro).
    EXPECT_NE(c().find("int main(int argc, "), std::string::npos) << c();
    EXPECT_NE(c().find("har *argv[])"), std::string::npos) << c();
    // Old-style C still names every result type: C99 has no implicit int.
    r = translate("{ANSIC=0}\nprogram p;\nprocedure q(n: integer);\nbegin\nend;\nbegin\n  q(1)\nend.\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(c().find("int main(argc, argv)\nint argc;\n"), std::string::npos) << c();
    EXPECT_NE(c().find("oid q(n)"), std::string::npos) << c();   // void, or its macro
}

// Turbo ASM blocks, as a whole body after ASSEMBLER and as a statement,
// are kept as comments with a warning; the Pascal around them translates.
TEST_F(Program, AssemblerBlocksBecomeComments) {
    RunResult r = translate("program p;\n"
                            "procedure beep; assembler;\nasm\n  mov ah, 2\n  int 21h\nend;\n"
                            "begin\n  beep;\n  asm cli end;\n  writeln('after')\nend.\n",
                            {"-LTURBO"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Note: Directive ASSEMBLER ignored [360]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 3: Warning: Assembler code is not translated; it is kept as a "
                         "comment [363]"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 9: Warning: Assembler code"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[227]"), std::string::npos) << r.out;
    EXPECT_NE(c().find("  mov ah, 2\n  int 21h\nend*/"), std::string::npos) << c();
    EXPECT_NE(c().find("  /* cli end*/\n  printf(\"after\\n\");"), std::string::npos) << c();
}

TEST_F(Program, FileOfDeclarationsHasNoMain) {
    RunResult r = translate("procedure p;\nbegin\nend;\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(c().find("main"), std::string::npos) << c();
    EXPECT_EQ(r.out.find("Warning"), std::string::npos) << r.out;
}

// The shape of the file: each case gives one message (or none).
TEST_F(Program, MessagesAboutTheFile) {
    struct {
        std::string source;
        std::vector<std::string> args;
        const char *message;   // null: no warning or note at all
    } cases[] = {
        {"program p(input, output, data);\nbegin\nend.\n", {},
         "Note: Unexpected name \"data\" in program header [262]"},
        {"program p(input, output, data);\nbegin\nend.\n", {"-c", "rc"}, nullptr},
        {"program p;\nbegin\nend.\njunk here\n", {}, "Warning: Junk at end of input file ignored [277]"},
        {"program p;\nbegin\nend\n", {}, "Warning: Expected a '.', found end of file [227]"},
        {"program p;\nbegin\nend;\n", {}, nullptr},
        {"program p;\nsegment procedure q;\nbegin\nend;\nbegin\nend.\n", {"-LUCSD"},
         "Note: SEGMENT or OVERLAY keyword ignored [259]"},
        {"program p;\nprocedure q; forward;\nprocedure q;\nbegin\nend;\nbegin\nend.\n", {}, nullptr},
        {"program p;\nprocedure q;\nbegin\nend;\nprocedure q;\nbegin\nend;\nbegin\nend.\n", {},
         "[270]"},
        {"program p;\nprocedure q; interrupt;\nbegin\nend;\nbegin\nend.\n", {"-LTURBO"},
         "Note: Ignoring INTERRUPT keyword [258]"},
        {"program p;\nprocedure q; far;\nbegin\nend;\nbegin\n  q\nend.\n", {"-LTURBO"},
         "Note: Directive FAR ignored [360]"},
        {"program p;\nfunction f: integer; cdecl; forward;\nfunction f;\nbegin f := 1 end;\n"
         "begin\nend.\n", {"-LTURBO"}, "Note: Directive CDECL ignored [360]"},
        {"program p;\nprocedure q; forward;\nbegin\nend.\n", {}, "was declared but never defined [332]"},
        {"program p;\nprocedure o;\n  procedure q; forward;\nbegin\nend;\nbegin\nend.\n", {},
         "was declared but never defined [332]"},
        {"unit u;\ninterface\nprocedure q;\nimplementation\nend.\n", {"-LTURBO"},
         "was declared but never defined [332]"},
        // A unit that uses itself is already known: no search, no loop.
        {"unit u;\ninterface\nuses u;\nprocedure q;\nimplementation\nprocedure q;\nbegin\nend;\nend.\n",
         {"-LTURBO"}, nullptr},
    };
    writefile(path("rc"), "LITERALFILES 2\n");
    for (const auto &c : cases) {
        RunResult r = translate(c.source, c.args);
        EXPECT_EQ(r.status, 0) << c.source << r.err;
        if (c.message) {
            EXPECT_NE(r.out.find(c.message), std::string::npos) << c.source << "\n" << r.out;
        } else {
            EXPECT_EQ(r.out.find("Warning"), std::string::npos) << c.source << "\n" << r.out;
            EXPECT_EQ(r.out.find("Note"), std::string::npos) << c.source << "\n" << r.out;
        }
    }
}

TEST_F(Program, ForwardRoutineGetsOnePrototypeBeforeItsBody) {
    RunResult r = translate(
        "program p;\nprocedure q; forward;\nprocedure r;\nbegin\nend;\n"
        "procedure q;\nbegin\nend;\nbegin\nend.\n", {"-a"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = c();
    // Positions of a one-letter name as a word, in either case.
    auto words = [&](char letter) {
        std::vector<size_t> at;
        std::regex re(std::string("\\b[") + letter + static_cast<char>(letter - 32) + "]\\b");
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
            at.push_back(static_cast<size_t>(it->position()));
        return at;
    };
    std::vector<size_t> q = words('q'), rr = words('r');
    ASSERT_EQ(q.size(), 2u) << text;
    ASSERT_EQ(rr.size(), 1u) << text;
    // The prototype ends in ";" and comes first; the body follows r's.
    EXPECT_LT(text.find(';', q[0]), text.find('{', q[0])) << text;
    EXPECT_LT(q[0], rr[0]) << text;
    EXPECT_LT(rr[0], q[1]) << text;
}

TEST_F(Program, UnitHeaderWithGuardAndSelfInclude) {
    writefile(path("Foo.pas"), UNIT_FOO);
    RunResult r = xlt(dir, {"Foo.pas"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string code = readfile(path("Foo.c"));
    std::string header = readfile(path("foo.h"));
    EXPECT_NE(code.find("#define FOO_G\n#include \"foo.h\"\n"), std::string::npos) << code;
    EXPECT_EQ(header.find("/* Header for module "), 0u) << header;
    EXPECT_NE(header.find(", generated by xlt */\n#ifndef FOO_H\n#define FOO_H\n"), std::string::npos)
        << header;
    EXPECT_NE(header.find("#endif /*FOO_H*/"), std::string::npos) << header;
    EXPECT_NE(header.find("extern "), std::string::npos) << header;
    // Translating again keeps the previous header under the backup name.
    r = xlt(dir, {"Foo.pas"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readfile(path("foo.h~")), header);
}

TEST_F(Program, ImportsAreFoundBesideTheProgramAndIncludedOnce) {
    std::filesystem::create_directory(path("src"));
    writefile(path("src/Foo.pas"), UNIT_FOO);
    writefile(path("src/bar.pas"), "unit Bar;\ninterface\nuses Foo, Bar;\nimplementation\nend.\n");
    writefile(path("src/prog.pas"), "program prog;\nuses Foo, bar, Foo;\nbegin\nend.\n");
    RunResult r = xlt(dir, {"src/prog.pas"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string code = readfile(path("src/prog.c"));
    EXPECT_EQ(count(code, "#include \"foo.h\"\n"), 1u) << code;
    EXPECT_EQ(count(code, "#include \"bar.h\"\n"), 1u) << code;
    EXPECT_NE(r.out.find("Reading import text for \"FOO\""), std::string::npos) << r.out;
}

TEST_F(Program, IncludeDirFolderMakesModulesFindable) {
    std::filesystem::create_directory(path("lib"));
    writefile(path("lib/foo.pas"), UNIT_FOO);
    writefile(path("prog.pas"), "program prog;\nuses Foo;\nbegin\nend.\n");
    RunResult r = xlt(dir, {"-I", "lib", "prog.pas"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(readfile(path("prog.c")).find("#include \"foo.h\""), std::string::npos);
}

TEST_F(Program, MissingModuleNamesThePlacesSearchedAndFails) {
    RunResult r = translate("program prog;\nuses Nowhere;\nbegin\nend.\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Warning: Could not find module Nowhere [271]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Nowhere.pas"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nowhere.pas"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("could not find module Nowhere"), std::string::npos) << r.err;
    // The C still names the header the module would have.
    EXPECT_NE(c().find("#include \"nowhere.h\""), std::string::npos) << c();
}

TEST_F(Program, RequestedModuleIsTheOnlyOneTranslated) {
    writefile(path("two.pas"),
              "module one;\nexport\nprocedure a;\nimplement\nprocedure a;\nbegin\nend;\nend;\n"
              "module two;\nexport\nprocedure b;\nimplement\nprocedure b;\nbegin\nend;\nend.\n");
    RunResult r = xlt(dir, {"two.pas", "two", "-o", "two.c"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Skipping over module \"ONE\""), std::string::npos) << r.out;
    EXPECT_TRUE(exists(path("two.h")));
    EXPECT_FALSE(exists(path("one.h")));
    r = xlt(dir, {"two.pas", "three", "-o", "three.c"});
    EXPECT_EQ(r.status, 1);
    r = xlt(dir, {"two.pas", "-o", "both.c"});
    EXPECT_NE(r.out.find("Warning: Multiple modules in one source file may not work correctly [276]"),
              std::string::npos) << r.out;
}

// Lower-cased, so that checks do not depend on how C names are spelled.
static std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

TEST_F(Program, ImportedUnitInitialiserIsDeclaredAndCalledOnce) {
    writefile(path("Foo.pas"), "unit Foo;\ninterface\nvar n: integer;\nimplementation\n"
                               "begin\n  n := 1\nend.\n");
    writefile(path("Bar.pas"), "unit Bar;\ninterface\nuses Foo;\nimplementation\nend.\n");
    writefile(path("prog.pas"), "program prog;\nuses Foo, Bar;\nbegin\nend.\n");
    for (const char *f : {"Foo.pas", "Bar.pas", "prog.pas"}) {
        RunResult r = xlt(dir, {"-a", f});
        ASSERT_EQ(r.status, 0) << f << r.out << r.err;
    }
    std::string prog = lower(readfile(path("prog.c")));
    EXPECT_EQ(count(prog, "foo_init();"), 1u) << prog;
    EXPECT_LT(prog.find("foo_init();"), prog.find("bar_init();")) << prog;
    EXPECT_NE(lower(readfile(path("foo.h"))).find("extern void foo_init(void);"), std::string::npos);
    // Bar has no BEGIN part, yet its initialiser exists and runs Foo's first.
    std::string bar = lower(readfile(path("Bar.c")));
    EXPECT_NE(bar.find("void bar_init(void)"), std::string::npos) << bar;
    EXPECT_NE(bar.find("foo_init();"), std::string::npos) << bar;
}

TEST_F(Program, Modula2ImplementationIncludesItsDefinition) {
    writefile(path("Stack.def"), "DEFINITION MODULE Stack;\nPROCEDURE Push(x: INTEGER);\nEND Stack.\n");
    writefile(path("Stack.mod"), "IMPLEMENTATION MODULE Stack;\nPROCEDURE Push(x: INTEGER);\n"
                                 "BEGIN\nEND Push;\nEND Stack.\n");
    writefile(path("Main.mod"), "MODULE Main;\nFROM Stack IMPORT Push;\nBEGIN\n  Push(3)\nEND Main.\n");
    RunResult r = xlt(dir, {"-LMODULA2", "Stack.def", "-o", "stackdef.c"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(exists(path("stack.h")));
    r = xlt(dir, {"-LMODULA2", "Stack.mod", "-o", "stack.c"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string impl = readfile(path("stack.c"));
    EXPECT_NE(impl.find("#define STACK_G\n"), std::string::npos) << impl;
    EXPECT_NE(impl.find("#include \"stack.h\""), std::string::npos) << impl;
    EXPECT_EQ(r.out.find("[270]"), std::string::npos) << r.out;
    r = xlt(dir, {"-LMODULA2", "Main.mod", "-o", "main.c"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(lower(readfile(path("main.c"))).find("stack_init();"), std::string::npos);
}

TEST_F(Program, IncludeFileBecomesACFileOfItsOwn) {
    writefile(path("xltrc"), "INCLUDEDIR %s\nEXPANDINCLUDES 0\n");
    writefile(path("defs.inc"), "const b = 2;\nprocedure q;\nbegin\nend;\n");
    RunResult r = translate("program p;\nconst a = 1;\n{$I defs.inc}\nbegin\nend.\n", {"-a"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(c().find("\n#include \"defs.c\"\n"), std::string::npos) << c();
    std::string inc = readfile(path("defs.c"));
    EXPECT_EQ(inc.find("\n/* Include file defs.c from prog.c */\n"), 0u) << inc;
    EXPECT_NE(lower(inc).find("q("), std::string::npos) << inc;
    EXPECT_EQ(lower(c()).find("q("), std::string::npos) << c();

    struct {
        const char *incname, *text, *message;
    } cases[] = {
        {"junk.inc", "const b = 2;\nbegin end.\n", "Warning: Junk at end of include file ignored [273]"},
        {"prog.inc", "const b = 2;\n", "Warning: Include file name conflict! [272]"},
    };
    for (const auto &k : cases) {
        writefile(path(k.incname), k.text);
        r = translate(std::string("program p;\n{$I ") + k.incname + "}\nbegin\nend.\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(k.message), std::string::npos) << r.out;
    }
}

// Every comment of the source lands in the C once, next to its code.
TEST_F(Program, CommentsLandNextToTheirCode) {
    const char *source =
        "{ c01 header }\nprogram c(output);\n\n{ c02 before const }\nconst k = 3;\n\n"
        "{ c03 before var }\nvar x: integer; { c04 trailing var }\n\n"
        "{ c05 before procedure p }\nprocedure p;\nvar y: integer;\n"
        "begin { c06 at begin of p }\n  { c07 before statement }\n  y := 1; { c08 trailing }\n"
        "  x := y\n  { c09 after last statement }\nend; { c10 at end of p }\n\n"
        "{ c11 before function f }\nfunction f(n: integer): integer;\nbegin\n  f := n + k\nend;\n\n"
        "{ c12 before main }\nbegin\n  { c13 first in main }\n  p;\n  if x = 1 then { c14 then }\n"
        "    x := f(x)\n  else { c15 else }\n    x := 0;\n  { c16 last in main }\nend.\n{ c17 after end }\n";
    RunResult r = translate(source, {"-a"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = c();
    std::vector<size_t> at;
    for (int i = 1; i <= 17; i++) {
        std::string tag = format2("/* c%02d ", i);
        EXPECT_EQ(count(text, tag), 1u) << tag << "\n" << text;
        at.push_back(text.find(tag));
    }
    for (size_t i = 1; i < at.size(); i++)
        EXPECT_LT(at[i - 1], at[i]) << "comment c" << i + 1 << " out of order\n" << text;
    // Landmarks of the code around the comments.
    size_t p = text.find("void p(");
    size_t f = text.find("int f(");
    size_t mainat = text.find("int main(");
    EXPECT_LT(at[4], p);                                  // before its routine
    EXPECT_LT(p, at[5]);
    EXPECT_LT(at[9], f);
    EXPECT_LT(at[10], f);
    EXPECT_LT(at[11], mainat);
    EXPECT_NE(text.find("y = 1;   /* c08 trailing */"), std::string::npos) << text;
    EXPECT_NE(text.find("}  /* c10 at end of p */"), std::string::npos) << text;
    EXPECT_LT(text.find("exit(EXIT_SUCCESS);"), at[16]);   // after the main program
}

// How routines come out: value parameters of structured types, external
// routines, nested routines before their parent.
TEST_F(Program, RoutineShapes) {
    RunResult r = translate(
        "program p;\ntype vec = array[1..3] of integer;\nvar v: vec;\n"
        "function reads(x: vec): integer;\nbegin\n  reads := x[2]\nend;\n"
        "function writes(x: vec): integer;\nbegin\n  x[1] := 0;\n  writes := x[1]\nend;\n"
        "procedure ext(n: integer); external;\n"
        "procedure parent;\n  procedure child;\n  begin\n  end;\nbegin\n  child\nend;\n"
        "begin\n  v[2] := reads(v) + writes(v);\n  ext(1);\n  parent\nend.\n",
        {"-a"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string text = c();
    auto body = [&](const char *name) {
        size_t at = text.find(name);
        return at == std::string::npos ? std::string() : text.substr(at, text.find("\n}\n", at) - at);
    };
    // A parameter the body never changes is used where it is received.
    EXPECT_EQ(body("reads(").find("x_IN"), std::string::npos) << text;
    // One the body assigns is copied on entry.
    EXPECT_NE(body("writes(").find("x_IN"), std::string::npos) << text;
    EXPECT_NE(text.find("extern void ext(int n);"), std::string::npos) << text;
    EXPECT_EQ(count(text, "ext("), 2u) << text;   // the prototype and the call
    EXPECT_LT(text.find("void child("), text.find("void parent(")) << text;
}

TEST_F(Program, NestedForwardGetsItsPrototypeBeforeTheSiblings) {
    RunResult r = translate("program p;\nprocedure parent;\n  procedure b; forward;\n"
                            "  procedure a;\n  begin\n    b\n  end;\n  procedure b;\n  begin\n  end;\n"
                            "begin\n  a\nend;\nbegin\n  parent\nend.\n", {"-a"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string text = c();
    size_t proto = text.find("void b(void);");
    ASSERT_NE(proto, std::string::npos) << text;
    EXPECT_LT(proto, text.find("void a(void)\n")) << text;
    EXPECT_LT(text.find("void a(void)\n"), text.find("void b(void)\n")) << text;
    EXPECT_LT(text.find("void b(void)\n"), text.find("void parent(void)\n")) << text;
}

TEST_F(Program, ModuleWithoutImplementationWritesOnlyItsHeader) {
    writefile(path("iface.pas"), "module iface;\nexport\n  const limit = 10;\nend.\n");
    RunResult r = xlt(dir, {"-a", "-LHP", "iface.pas"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string code = readfile(path("iface.c"));
    EXPECT_NE(code.find("#include \"iface.h\""), std::string::npos) << code;
    EXPECT_EQ(code.find("_init"), std::string::npos) << code;
    EXPECT_NE(lower(readfile(path("iface.h"))).find("limit"), std::string::npos);
}

// The debugging levels add the statement trees to the C output: what a
// body became (level 2), what fixblock was given (level 3), each list the
// writer is handed and each statement after it is written; an imported
// module's interface is reported from level 1.
TEST_F(Program, DebugDumpsShowTheStatementTrees) {
    writefile(path("foo.pas"), UNIT_FOO);
    const std::string src =
        "program prog;\nuses Foo;\nvar x: integer;\nprocedure q(n: integer);\nbegin\n"
        "  if n > 0 then x := n\nend;\nbegin\n  q(3)\nend.\n";
    const char *const marks[] = {"Found module FOO", "p_body returns:\n",
                                 "calling fixblock/usecommas on:\n", "out_block of:\n",
                                 "in out_block:\n"};
    const struct {
        const char *level;
        bool shown[5];
    } cases[] = {
        {"-d0", {false, false, false, false, false}},
        {"-d1", {true, false, false, false, false}},
        {"-d2", {true, true, false, true, true}},
        {"-d3", {true, true, true, true, true}},
    };
    std::string two, three;
    for (const auto &tc : cases) {
        RunResult r = translate(src, {"-R", tc.level});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        std::string text = c();
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(text.find(marks[i]) != std::string::npos, tc.shown[i])
                << tc.level << " " << marks[i] << "\n" << text;
        (std::string(tc.level) == "-d2" ? two : three) = text;
    }
    // fixblock's input comes first, then what it made of q's body: the IF
    // with its condition and then part.
    size_t given = three.find("calling fixblock/usecommas on:\n");
    size_t made = three.find("p_body returns:\n");
    ASSERT_LT(given, made) << three;
    EXPECT_NE(three.find("IF #", made), std::string::npos) << three;
    EXPECT_NE(three.find("GT:B(VAR:I[\"n\"], CONST:I[i=0])", made), std::string::npos) << three;
    EXPECT_NE(three.find("ASSIGN:I(VAR:I[\"x\"], VAR:I[\"n\"])", made), std::string::npos)
        << three;
    // The writer's dump of q's list comes before its opening brace; the dump
    // after a statement shows that statement only, on lines of its own.
    size_t head = two.find("p_body returns:\n");
    size_t list = two.find("out_block of:\nHEADER #", head);
    size_t brace = two.find("\n{\n", head);
    ASSERT_NE(list, std::string::npos) << two;
    EXPECT_LT(list, brace) << two;
    size_t after = two.find("in out_block:\n", brace);
    ASSERT_NE(after, std::string::npos) << two;
    size_t line = two.find('\n', after + 14);
    EXPECT_NE(two.substr(after + 14, line - after - 14).find("HEADER #"), std::string::npos) << two;
    EXPECT_EQ(two.compare(line + 1, 13, "  if (n > 0)\n"), 0) << two;
    EXPECT_EQ(two.find("(n > 0)out_block"), std::string::npos) << two;
}

// Assignments whose sides no dialect assigns: each gives the warning with
// file and line, a translation with status 0 and C that compiles; a
// pointer and a number meet through a cast, other values are not stored
// and only a source with effects is still evaluated.
TEST_F(Program, IncompatibleAssignmentsWarnAndCompile) {
    const char *decls =
        "program p(output);\n"
        "type r = record a, b: integer end; ip = ^integer;\n"
        "var i: integer; s: string[10]; q: ip; x: r; c: char; ok: boolean;\n"
        "function mk(k: integer): r;\nbegin mk.a := k; mk.b := k end;\n"
        "begin\n";
    struct {
        const char *stmt;        // on line 7
        const char *dialect;
        const char *fragment;    // in the C; null: the statement is gone
        bool warns;
    } cases[] = {
        {"i := s", "HP", nullptr, true},
        {"q := 3", "HP", "q = (ip)(long)3;", true},
        {"i := q", "HP", "i = (long)q;", true},
        {"s := x", "HP", nullptr, true},
        {"s := mk(2)", "HP", "  mk(2);\n", true},
        {"s := 7", "HP", nullptr, true},
        {"c := q", "TURBO", nullptr, true},
        {"ok := x", "TURBO", nullptr, true},
        {"x := mk(1)", "HP", "x = mk(1);", false},
        {"q := nil", "TURBO", "q = NULL;", false},
        {"s := 'ab'; c := s[1]; s := c", "TURBO", "c = s[0];", false},
    };
    std::string include = std::string(XLT_SHARE) + "/../runtime/include";
    for (const auto &k : cases) {
        std::string src = std::string(decls) + "  " + k.stmt + ";\n  writeln(i)\nend.\n";
        RunResult r = translate(src, {"-q", std::string("-L") + k.dialect});
        EXPECT_EQ(r.status, 0) << k.stmt << r.err;
        std::string msgs = r.out + r.err;
        EXPECT_EQ(msgs.find("nternal error"), std::string::npos) << k.stmt << "\n" << msgs;
        bool warned =
            msgs.find("prog.pas, line 7: Warning: Incompatible types or sizes [167]") != std::string::npos;
        EXPECT_EQ(warned, k.warns) << k.stmt << "\n" << msgs;
        std::string code = c();
        if (k.fragment) {
            EXPECT_NE(code.find(k.fragment), std::string::npos) << k.stmt << "\n" << code;
        } else {   // between the start-up (with Turbo's I/O switch) and the writeln
                   // only the warning stays
            size_t from = code.find("P_startup(argc, argv);\n"), to = code.find("  printf(");
            ASSERT_NE(from, std::string::npos) << code;
            ASSERT_NE(to, std::string::npos) << code;
            std::string between = code.substr(from + 23, to - from - 23);
            between = std::regex_replace(between, std::regex("/\\*[^]*?\\*/|\\s"), "");
            between = std::regex_replace(between, std::regex("^P_turboio=1;"), "");
            EXPECT_EQ(between, "") << k.stmt << "\n" << code;
        }
        RunResult cc = run(dir, {"/bin/sh", "-c", "cc -std=c99 -Wall -I" + include +
                                                      " -c prog.c -o prog.o 2>&1"});
        EXPECT_EQ(cc.status, 0) << k.stmt << "\n" << cc.out << code;
        EXPECT_EQ(cc.out.find("error"), std::string::npos) << k.stmt << "\n" << cc.out;
    }
}

// A set word is a long: a SETBITS above its bits would make a set of
// characters above 127 "small", shifted by 200 and more.  It is taken as
// the long's bits, with a warning, and the set is built and tested whole.
TEST_F(Program, SetBitsBeyondALongSetOfHighCharacters) {
    writefile(path("xltrc"), "SetBits 256\n");
    writefile(path("prog.pas"),
              "program p(output);\ntype highs = set of #130..#210;\n"
              "var s: highs; c: char; i: integer;\nbegin\n"
              "  s := [chr(201), chr(203)..chr(205)];\n"
              "  c := chr(137); write(ord(c in s):1);\n"   // 201 - 64
              "  for i := 199 to 211 do begin c := chr(i); write(ord(c in s):1) end;\n"
              "  writeln;\n  c := chr(204);\n"
              "  writeln(ord(c in [chr(200)..chr(202)]):1, ord(c in [chr(203)..chr(210)]):1)\n"
              "end.\n");
    RunResult r = build_and_run(dir, "HP", {{"prog.pas", "prog.c"}}, "");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "00010111000000\n01\n") << r.err << c();
}

// Modula-2 assigns an ADDRESS to a CARDINAL or an INTEGER and back without
// a warning, and its type transfers convert the same way: through long,
// so that C sees no cast between a pointer and an int of another size.
TEST_F(Program, Modula2AddressesAndNumbersConvertThroughLong) {
    const char *src =
        "MODULE prog;\nFROM SYSTEM IMPORT ADDRESS, ADR;\n"
        "VAR a: ADDRESS; n: CARDINAL; i: INTEGER; p: POINTER TO INTEGER;\n"
        "BEGIN\n  a := ADR(i);\n  n := a;\n  a := n;\n  i := a;\n  a := i;\n"
        "  p := ADDRESS(n);\n  n := CARDINAL(p);\n  i := INTEGER(a)\nEND prog.\n";
    RunResult r = translate(src, {"-q", "-LMODULA2"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string msgs = r.out + r.err, code = c();
    EXPECT_EQ(msgs.find("[167]"), std::string::npos) << msgs;
    for (const char *line : {"n = (unsigned)(long)a;", "a = (void *)(long)n;", "i = (long)a;",
                             "a = (void *)(long)i;", "p = (void *)(long)n;",
                             "n = (unsigned)(long)p;"})
        EXPECT_NE(code.find(line), std::string::npos) << line << "\n" << code;
    std::string include = std::string(XLT_SHARE) + "/../runtime/include";
    RunResult cc = run(dir, {"/bin/sh", "-c", "cc -std=c99 -Wall -Wextra -Werror -I" + include +
                                                  " -c prog.c -o prog.o 2>&1"});
    EXPECT_EQ(cc.status, 0) << cc.out << code;
}
