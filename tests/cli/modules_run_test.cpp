// Programs made of several modules or units: each file is translated on
// its own, the C files are compiled with cc -std=c99 -Wall -Werror against
// the runtime library, linked together and run.  Each program checks its
// own results and stops with a non-zero status (HALT) when one is wrong,
// so a wrong translation, a missing or duplicate definition, or an
// initialiser that does not run all fail the test.

#include <string>
#include <utility>
#include <vector>

#include "cli_util.h"

using namespace clitest;

namespace {

struct ModulesRun : TempDir {
    RunResult build_and_run(const char *dialect,
                            const std::vector<std::pair<std::string, std::string>> &files) {
        return clitest::build_and_run(dir, dialect, files);
    }
};

}  // namespace

TEST_F(ModulesRun, TurboProgramWithTwoUnits) {
    // Counter's initialiser sets total; Twice uses Counter; both unit
    // initialisers must run before the program's body.
    writefile(path("Counter.pas"),
              "unit Counter;\ninterface\nvar total: integer;\nprocedure bump(n: integer);\n"
              "function current: integer;\nimplementation\nvar calls: integer;\n"
              "procedure bump(n: integer);\nbegin\n  total := total + n;\n  calls := calls + 1\nend;\n"
              "function current: integer;\nbegin\n  if calls = 0 then current := -1\n"
              "  else current := total\nend;\nbegin\n  total := 100;\n  calls := 0\nend.\n");
    writefile(path("Twice.pas"),
              "unit Twice;\ninterface\nuses Counter;\nprocedure bumptwice(n: integer);\n"
              "implementation\nprocedure bumptwice(n: integer);\nbegin\n  bump(n);\n  bump(n)\nend;\nend.\n");
    writefile(path("main.pas"),
              "program main;\nuses Counter, Twice;\nbegin\n  bumptwice(3);\n"
              "  if current <> 106 then halt(1);\n  if total <> 106 then halt(2)\nend.\n");
    RunResult r = build_and_run("TURBO", {{"Counter.pas", "Counter.c"}, {"Twice.pas", "Twice.c"},
                                          {"main.pas", "main.c"}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(ModulesRun, HpModuleImportedByAProgram) {
    writefile(path("stacks.pas"),
              "module stacks;\nexport\n  var depth: integer;\n  procedure push(x: integer);\n"
              "  function pop: integer;\nimplement\n  var data: array[1..10] of integer;\n"
              "  procedure push(x: integer);\n  begin\n    depth := depth + 1;\n    data[depth] := x\n"
              "  end;\n  function pop: integer;\n  begin\n    pop := data[depth];\n"
              "    depth := depth - 1\n  end;\nend.\n");
    writefile(path("usestacks.pas"),
              "program usestacks;\nimport stacks;\nbegin\n  depth := 0;\n  push(5);\n  push(7);\n"
              "  if pop <> 7 then halt(1);\n  if pop <> 5 then halt(2);\n  if depth <> 0 then halt(3)\nend.\n");
    RunResult r = build_and_run("HP", {{"stacks.pas", "stacks.c"}, {"usestacks.pas", "usestacks.c"}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// Structured constants of an interface live in its header, which the
// module and the program both include: they must not clash at link time.
TEST_F(ModulesRun, HpStructuredConstantsInAnInterface) {
    writefile(path("shapes.pas"),
              "module shapes;\nexport\n  type pt = record x, y: integer end;\n"
              "       row = array[1..3] of integer;\n"
              "  const origin = pt[x: 1, y: 2];\n        steps = row[10, 20, 30];\n"
              "  function far: integer;\nimplement\n"
              "  function far: integer;\n  begin\n    far := origin.y + steps[3]\n  end;\nend.\n");
    writefile(path("useshapes.pas"),
              "program useshapes;\nimport shapes;\nbegin\n  if origin.x <> 1 then halt(1);\n"
              "  if steps[2] <> 20 then halt(2);\n  if far <> 32 then halt(3)\nend.\n");
    RunResult r = build_and_run("HP", {{"shapes.pas", "shapes.c"}, {"useshapes.pas", "useshapes.c"}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(ModulesRun, Modula2DefinitionAndImplementationModules) {
    writefile(path("Stack.def"), "DEFINITION MODULE Stack;\nVAR depth: INTEGER;\n"
                                 "PROCEDURE Push(x: INTEGER);\nPROCEDURE Pop(): INTEGER;\nEND Stack.\n");
    writefile(path("Stack.mod"),
              "IMPLEMENTATION MODULE Stack;\nVAR data: ARRAY [1..10] OF INTEGER;\n"
              "PROCEDURE Push(x: INTEGER);\nBEGIN\n  depth := depth + 1; data[depth] := x\nEND Push;\n"
              "PROCEDURE Pop(): INTEGER;\nBEGIN\n  depth := depth - 1; RETURN data[depth + 1]\nEND Pop;\n"
              "BEGIN\n  depth := 0\nEND Stack.\n");
    writefile(path("Main.mod"),
              "MODULE Main;\nFROM Stack IMPORT Push, Pop, depth;\nBEGIN\n  Push(3); Push(4);\n"
              "  IF Pop() # 4 THEN HALT(1) END;\n  IF Pop() # 3 THEN HALT(2) END;\n"
              "  IF depth # 0 THEN HALT(3) END\nEND Main.\n");
    RunResult r = build_and_run("MODULA2", {{"Stack.def", "stackdef.c"}, {"Stack.mod", "stack.c"},
                                            {"Main.mod", "main.c"}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// The harness itself: a program whose unit initialiser is never linked in
// does not build, and one whose check fails stops with its status.
TEST_F(ModulesRun, FailuresAreSeen) {
    writefile(path("Counter.pas"), "unit Counter;\ninterface\nvar total: integer;\nimplementation\n"
                                   "begin\n  total := 5\nend.\n");
    writefile(path("main.pas"), "program main;\nuses Counter;\nbegin\n  if total <> 6 then halt(4)\nend.\n");
    RunResult r = build_and_run("TURBO", {{"main.pas", "main.c"}});
    EXPECT_NE(r.status, 0) << r.out;
    r = build_and_run("TURBO", {{"Counter.pas", "Counter.c"}, {"main.pas", "main.c"}});
    EXPECT_EQ(r.status, 4) << r.out << r.err;
}

// Include files translated to C files of their own that stop inside a
// CONST, TYPE or VAR section: the including file goes on with the section
// without repeating its keyword, or the include is the whole section.
TEST_F(ModulesRun, IncludeFilesEndingInsideASection) {
    writefile(path("xltrc"), "INCLUDEDIR %s\nEXPANDINCLUDES 0\n");
    writefile(path("consts.inc"), "  lo = 1;\n  hi = 5;\n");
    writefile(path("types.inc"), "type\n  small = 0..9;\n");
    writefile(path("vars.inc"), "var\n  a: small;\n  b: integer;\n");
    writefile(path("main.pas"),
              "program main;\nconst\n{$I consts.inc}\n  mid = 3;\n{$I types.inc}\n"
              "  pair = record x, y: small end;\n{$I vars.inc}\n  c: pair;\nvar\n  d: integer;\n"
              "begin\n  a := lo;\n  b := hi;\n  c.x := mid;\n  c.y := a + b;\n  d := c.x * c.y;\n"
              "  if d <> 18 then halt(1)\nend.\n");
    RunResult r = build_and_run("HP", {{"main.pas", "main.c"}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::string code = readfile(path("main.c"));
    for (const char *inc : {"consts.c", "types.c", "vars.c"})
        EXPECT_NE(code.find(std::string("#include \"") + inc + "\""), std::string::npos) << code;
    EXPECT_NE(readfile(path("consts.c")).find("hi"), std::string::npos);
    EXPECT_EQ(readfile(path("consts.c")).find("mid"), std::string::npos);
    EXPECT_NE(code.find("mid"), std::string::npos) << code;
}
