// The C is clean: programs whose translation used to draw warnings from C
// compilers are translated, checked for the C forms that avoid them,
// compiled with gcc and with clang at -std=c99 -Wall -Wextra -Werror
// against the runtime library, run, and their output compared.

#include <string>
#include <vector>

#include "cli_util.h"

using namespace clitest;

namespace {

// One row is one program for the table-driven test. Rows are filled by position, so the order of
// the fields here is the order of the values in the table.
struct Row {
    // Used only in failure messages. All rows run inside one test, so this text is what tells
    // which of them failed.
    const char *what;
    // Joined directly to -L to form a single argument, so HP becomes -LHP.
    const char *dialect;
    // The whole source text, written unchanged to prog.pas. A row can put an option directive in
    // front of a shared program by literal concatenation, as the ANSIC=0 row does.
    const char *pascal;
    // Plain substrings looked up independently: their order in the C does not matter, but case,
    // spacing and line breaks do. Layout changes in the C writer can therefore fail a row whose
    // program still compiles and runs.
    std::vector<const char *> fragments;   // each must be in the C
    // Compared byte for byte, field padding and final newline included. In the STRWRITE row 'n='
    // and 42:3 give the five characters "n= 42", so next is 6 and the line reads "n= 42 6".
    const char *output;                    // what the program prints
};

// One program for the old-style and the prototyped forms.
#define CONST_PARAMS                                                     \
    "program p;\n"                                                       \
    "var v: array[1..3] of integer;\n"                                   \
    "procedure show(const w: string); forward;\n"                        \
    "procedure show;\n"                                                  \
    "begin writeln(w, ' ', Length(w)) end;\n"                            \
    "function total(const a: array of integer): integer;\n"              \
    "var s, k: integer;\n"                                               \
    "  procedure add(i: integer); begin s := s + a[i] end;\n"            \
    "begin s := 0; for k := 0 to High(a) do add(k); total := s end;\n"   \
    "begin\n"                                                            \
    "  v[1] := 1; v[2] := 2; v[3] := 4;\n"                               \
    "  show('abc');\n"                                                   \
    "  writeln(total(v))\n"                                              \
    "end.\n"

// The printed values show that the meaning survived as well as the form. In the first row k goes
// 1, then 1+4=5, then 5+10+3=18, which is Top. The count 2 shows that both calls of f were made
// although the first comparison is already false; short-circuiting would print 1. In the last row
// none writes its own line in the middle of the caller's writeln, so the four earlier values must
// be out before none is called, and its unset result must read as 0.
const Row rows[] = {
    {"CASE on an enumeration or named constants is a switch; & of two truth values",
     "HP",
     "program p;\n"
     "type shape = (circle, square, triangle);\n"
     "const\n"
     "  Base = 10;\n"
     "  { just before Top }\n"
     "  Top = Base + 8;   { where the loop ends }\n"
     "var s: shape; k, calls: integer;\n"
     "function f(x: integer): boolean;\n"
     "begin calls := calls + 1; f := x > 0 end;\n"
     "function sides(sh: shape): integer;\n"
     "begin\n"
     "  case sh of circle: sides := 0; square: sides := 4; triangle: sides := 3 end\n"
     "end;\n"
     "begin\n"
     "  k := 0;\n"
     "  for s := circle to triangle do begin\n"
     "    case s of circle: k := k + 1; triangle: k := k + 10 end;\n"
     "    k := k + sides(s)\n"
     "  end;\n"
     "  case k of Base: writeln('base'); Top: writeln('top') end;\n"
     "  calls := 0;\n"
     "  if (f(k) = false) and (f(1) = true) then writeln('no');\n"
     "  writeln(calls:1)\n"
     "end.\n",
     {"switch (sh) {", "switch (s) {", "default:\n", "case Base:", "case Top:",
      "/* just before Top */\n#define Top", "/* where the loop ends */", "(int)("},
     "top\n2\n"},
    {"the buffer companions of a file parameter the routine does not use",
     "HP",
     "program p(output);\n"
     "type ints = file of integer;\n"
     "var f: ints; n: integer;\n"
     "procedure add(var g: ints; v: integer);\n"
     "begin write(g, v) end;\n"
     "begin\n"
     "  rewrite(f); add(f, 7); add(f, 9); reset(f);\n"
     "  read(f, n); read(f, n); writeln(n:1)\n"
     "end.\n",
     {"P_UNUSED"},
     "9\n"},
    {"an integer index of a byte-subrange array, FILESIZE",
     "TURBO",
     "program p;\n"
     "var ring: array[0..15] of integer; a, b, i: integer; g: file of integer;\n"
     "begin\n"
     "  a := 9; b := 10;\n"
     "  ring[(a + b) mod 16] := 5;\n"
     "  Assign(g, 'ints.dat'); Rewrite(g);\n"
     "  for i := 1 to 3 do Write(g, i);\n"
     "  i := 0;\n"
     "  while i < FileSize(g) do i := i + 1;\n"
     "  Close(g);\n"
     "  writeln(ring[3], ' ', i)\n"
     "end.\n",
     {"ring[(a + b) % 16]", "(int)sizeof"},
     "5 3\n"},
    {"a CONST parameter is Const in the prototype and in the K&R definition; a CONST open "
     "array a nested routine reads is a pointer to const in the frame",
     "TURBO",
     "{ANSIC=0}\n" CONST_PARAMS,
     {"show PP((Const Char *w));", "Const Char *w;\n{", "Const short *a;\n", "V_total.a = a_IN;"},
     "abc 3\n7\n"},
    {"a CONST parameter is Const in the prototype and the definition; a CONST open "
     "array a nested routine reads is a pointer to const in the frame",
     "TURBO",
     CONST_PARAMS,
     {"Static void show(const Char *w);", "Static void show(const Char *w)\n{",
      "const short *a;\n", "V_total.a = a_IN;"},
     "abc 3\n7\n"},
    {"STRWRITE sets the position after the text written",
     "HP",
     "program p(output);\n"
     "var s: string[40]; next: integer;\n"
     "begin\n"
     "  strwrite(s, 1, next, 'n=', 42:3);\n"
     "  writeln(s, ' ', next:1)\n"
     "end.\n",
     {"next = strlen(s) + 1;"},
     "n= 42 6\n"},
    {"HIGH of an open array compared with a CARDINAL, passed on, of a string",
     "MODULA2",
     "MODULE P;\n"
     "FROM InOut IMPORT WriteCard, WriteLn;\n"
     "VAR data: ARRAY [0..4] OF CARDINAL; k: CARDINAL;\n"
     "PROCEDURE Sum(a: ARRAY OF CARDINAL): CARDINAL;\n"
     "  VAR k, s: CARDINAL;\n"
     "BEGIN\n"
     "  s := 0;\n"
     "  FOR k := 0 TO HIGH(a) DO s := s + a[k] END;\n"
     "  RETURN s\n"
     "END Sum;\n"
     "PROCEDURE Last(VAR a: ARRAY OF CARDINAL): CARDINAL;\n"
     "  VAR k: CARDINAL;\n"
     "BEGIN\n"
     "  k := 0;\n"
     "  WHILE k < HIGH(a) DO INC(k) END;\n"
     "  IF HIGH(a) >= k THEN RETURN Sum(a) + a[k] END;\n"
     "  RETURN 0\n"
     "END Last;\n"
     "PROCEDURE Len(s: ARRAY OF CHAR): CARDINAL;\n"
     "  VAR n: CARDINAL;\n"
     "BEGIN\n"
     "  n := 0;\n"
     "  WHILE (n <= HIGH(s)) & (s[n] # 0C) DO INC(n) END;\n"
     "  RETURN n\n"
     "END Len;\n"
     "BEGIN\n"
     "  FOR k := 0 TO 4 DO data[k] := k * k END;\n"
     "  WriteCard(Sum(data), 1); WriteCard(Last(data), 3); WriteCard(Len(\"hello\"), 3);\n"
     "  WriteLn\n"
     "END P.\n",
     {"k <= (unsigned)a_HIGH;", "k < (unsigned)a_HIGH", "(unsigned)a_HIGH >= k",
      "Sum(a_HIGH, a)", "Len(4, \"hello\")"},
     "30 46  5\n"},
    {"function results overwritten, set on some paths only, never set",
     "HP",
     "program p(output);\n"
     "var c: char;\n"
     "function twice(n: integer): integer;\n"
     "begin twice := n; n := n * 2; twice := n end;\n"
     "function kind(ch: char): integer;\n"
     "begin\n"
     "  case ch of\n"
     "    'a', 'e': kind := 1;\n"
     "    '0'..'9': kind := 2\n"
     "  end\n"
     "end;\n"
     "function pos(n: integer): integer;\n"
     "begin if n > 0 then pos := 1 end;\n"
     "function none: integer;\n"
     "begin writeln('none') end;\n"
     "begin\n"
     "  c := 'e';\n"
     "  writeln(twice(3):2, kind(c):2, kind('5'):2, pos(4):2, none:2)\n"
     "end.\n",
     {"twice_Result = n;\n  return twice_Result;", "int kind_Result = 0;",
      "return 1;\n  return 0;"},
     " 6 1 2 1none\n 0\n"},
};

// Adds nothing to its base; it exists because TEST_F takes the suite name from the fixture class.
// Googletest builds a fresh object for each test, not for each row.
struct CleanC : TempDir {};

TEST_F(CleanC, CompilesWithoutWarningsAndRuns) {
    std::string bin = XLT_BINARY;
    // Keeps the directory part of the translator's path, so /b/xlt gives /b; the runtime library
    // is looked for below it. The path must contain a slash, since otherwise the whole name would
    // be kept.
    std::string build = bin.substr(0, bin.rfind('/'));
    std::string include = std::string(XLT_SHARE) + "/../runtime/include";
    // Every row reuses the names prog.pas, prog.c and prog in the same directory, so each one
    // overwrites the files of the row before.
    for (const Row &row : rows) {
        writefile(path("prog.pas"), row.pascal);
        RunResult r = xlt(dir, {"-q", std::string("-L") + row.dialect, "prog.pas", "-o", "prog.c"});
        // A failed translation ends the whole test, so later rows are not tried. The checks
        // further down are EXPECTs and let the remaining compilers and rows run.
        ASSERT_EQ(r.status, 0) << row.what << "\n" << r.out << r.err;
        std::string c = readfile(path("prog.c"));
        for (const char *f : row.fragments)
            EXPECT_NE(c.find(f), std::string::npos) << row.what << ": no " << f << "\n" << c;
        // Counts the compilers found, so that a machine with none fails the row instead of passing
        // it with nothing compiled.
        int compilers = 0;
        for (const char *comp : {"gcc", "clang"}) {
            // command -v is built into the shell, hence the call through /bin/sh. A non-zero
            // status means the compiler is not installed, and it is passed over.
            if (run(dir, {"/bin/sh", "-c", std::string("command -v ") + comp}).status != 0)
                continue;
            compilers++;
            // -Werror turns a warning into a failing status, and && then keeps ./prog from running
            // a binary left by an earlier compiler or row. The redirection covers the compiler
            // only, so its messages land in ran.out. The archive follows prog.c because a linker
            // takes from it only what is already unresolved.
            std::string cmd = std::string(comp) + " -std=c99 -Wall -Wextra -Werror -I" + include +
                              " prog.c " + build + "/runtime/libxlt.a -lm -o prog 2>&1 && ./prog";
            RunResult ran = run(dir, {"/bin/sh", "-c", cmd});
            EXPECT_EQ(ran.status, 0) << row.what << " (" << comp << ")\n" << ran.out << ran.err << c;
            // Since compiler messages share this stream, a message that does not fail the build
            // still breaks the comparison.
            EXPECT_EQ(ran.out, row.output) << row.what << " (" << comp << ")\n" << c;
        }
        EXPECT_GT(compilers, 0) << "neither gcc nor clang is installed";
    }
}

}  // namespace

// C++ output: routines passed as procedural parameters and stored in
// procedural variables go into the untyped routine field with a cast, which
// C++ needs; the program is compiled with g++ -Wall -Werror and run.
TEST_F(CleanC, CPlusPlusOutputCompilesAndRuns) {
    // Without g++ this test is skipped, whereas the C test fails when it finds no compiler.
    if (run(dir, {"/bin/sh", "-c", "command -v g++"}).status != 0)
        GTEST_SKIP() << "g++ is not installed";
    std::string bin = XLT_BINARY;
    std::string build = bin.substr(0, bin.rfind('/'));
    std::string include = std::string(XLT_SHARE) + "/../runtime/include";
    // Switches the output to C++ through a configuration file in the run directory; no argument of
    // the xlt call below mentions it or a dialect.
    writefile(path("xltrc"), "C++ 1\n");
    // Two kinds of routine are passed to each: add is nested and updates sum in total's frame,
    // while show stands at the outer level and needs no frame.
    writefile(path("prog.pas"),
              "program p(output);\n"
              "procedure each(n: integer; procedure visit(k: integer));\n"
              "var k: integer;\n"
              "begin for k := 1 to n do visit(k) end;\n"
              "procedure total(n: integer);\n"
              "var sum: integer;\n"
              "  procedure add(k: integer); begin sum := sum + k end;\n"
              "begin sum := 0; each(n, add); writeln(sum:1) end;\n"
              "procedure show(k: integer); begin write(k:2) end;\n"
              "begin each(3, show); writeln; total(4) end.\n");
    RunResult r = xlt(dir, {"-q", "prog.pas", "-o", "prog.cc"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string c = readfile(path("prog.cc"));
    // Only the cast for add is looked up in the text; show is covered by compiling and running.
    EXPECT_NE(c.find(".proc = (void *)add;"), std::string::npos) << c;
    std::string cmd = "g++ -Wall -Werror -I" + include + " prog.cc " + build +
                      "/runtime/libxlt.a -lm -o prog 2>&1 && ./prog";
    RunResult ran = run(dir, {"/bin/sh", "-c", cmd});
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err << c;
    // show prints 1 to 3 in width 2, and total(4) adds 1+2+3+4=10, which comes out right only if
    // add reaches the sum of its caller's frame.
    EXPECT_EQ(ran.out, " 1 2 3\n10\n") << c;
}
