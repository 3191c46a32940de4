// Small sources that once made the translator read freed or out-of-range
// memory, or loop.  Each must translate to the end with its diagnostic and, in the
// sanitizer build, without a sanitizer report (which also changes the
// exit status).

#include "cli_util.h"

using namespace clitest;

namespace {

struct FuzzRegress : TempDir {};

struct Case {
    const char *what;
    std::vector<std::string> args;   // dialect switch and such
    const char *source;
    const char *message;             // a diagnostic the run must give
};

const Case CASES[] = {
    // A built-in written without its argument list is left as a bare
    // name; its handler must not run on the missing arguments.
    {"built-ins without arguments", {"-LTURBO"},
     "program p;\nvar i: integer; s: string;\nbegin\n  i := pos;\n  s := copy;\n  move\nend.\n",
     "Warning: Expected an argument list for MOVE [300]"},
    // A return followed by another: the second is deleted as unreachable
    // and must not then be compared with the first.
    {"return after return", {},
     "program p;\nprocedure q;\nbegin\n  exit;\n  exit\nend;\nbegin\n  q\nend.\n",
     "Note: Deleting unreachable code [255]"},
    // An enumeration written in a parameter list outlives the routine's
    // body: the routine's type, written again here, still lists it.
    {"enumeration in a heading", {"-LHP"},
     "program p;\nprocedure q(v: (red, green));\nbegin\nend;\n"
     "procedure q(v: (red, green));\nbegin\nend;\nbegin\nend.\n",
     "Warning: Redeclaration of function Q [270]"},
    // A function named in its own heading has no type yet: no prototype
    // can be written for it there.
    {"function named in its own heading", {},
     "program p;\nfunction f(y: integer): f(y);\nbegin\nend;\nbegin\nend.\n",
     "Warning: Expected '..', found a '(' [227]"},
    // A variant arm that reads no token at all must not be read again
    // and again.
    {"variant arm that reads nothing", {},
     "program p;\ntype r = record\n  case k: integer of\n    x(j) do\n  end;\nbegin\nend.\n",
     "Warning: Expected a colon, found DO [227]"},
    // The size of an array of 2^64 elements overflows when it is folded:
    // the product is left to the C, with a warning.
    {"size of a huge array", {"-LHP"},
     "program p;\nvar i: integer;\n"
     "  v: array [0..65535] of array [0..65535] of array [0..65535] of array [0..65535] of integer;\n"
     "begin\n  i := sizeof(v)\nend.\n",
     "Integer overflow in a constant expression; it is left unfolded [334]"},
    // A FOR loop over a "variable" that is a literal (after a syntax
    // error): adding the step to it frees the step, which the limit
    // still looks at.
    {"FOR over a literal", {"-LMPW"},
     "program p;\nvar i: integer; s: string[10];\nbegin\n"
     "  for  in i := 1 to Length(s) do Write(' ', Ord(s[i]))\nend.\n",
     "Warning: Expected an expression, found IN [227]"},
    // A procedure named as a subrange bound (here through a type that is
    // a procedure): its value's temporary belongs to the routine being
    // declared and was freed with it, while the parameter's type kept it.
    {"procedure as a subrange bound", {"-LHP"},
     "UNIT Queues;\nINTERFACE\nTYPE\n procedure   Queue = RECORD\n    head: INTEGER;\n"
     "    items: ARRAY[0..31] OF LONGINT;\n  END;\nIMPLEMENTATION\n"
     "FUNCTION Slot(VAR q: Queue; k: INTEGER): INTEGER;\nBEGIN\n  Slot := k;\nEND;\n"
     "PROCEDURE QPut(VAR q: Queue);\nBEGIN\n  q.items[Slot(q, 1)] := 1;\nEND;\n"
     "PROCEDURE QGet(VAR q: Queue);\nBEGIN\n  q.items[Slot(q, 1)] := 1;\nEND;\nEND.\n",
     "Warning: A subrange bound must be an ordinal value [336]"},
    {"literal beyond 64 bits", {"-LHP"},
     "program p;\nvar x: integer;\nbegin\n  x := 16#1FFFFFFFFFFFFFFFF\nend.\n",
     "Integer literal does not fit in 64 bits; its low 64 bits are used [335]"},
    // A FOR loop over something that is not a variable: the step, folded
    // into the increment, was read again after the fold freed it.
    {"FOR over a constant", {"-LMPW"},
     "program p;\nvar k, n: integer;\nbegin\n  n := 3;\n  for 1 := 1 to n do\n    writeln(k)\nend.\n",
     "Warning: FOR loop control is not a variable [339]"},
    // INC of a sum: the sum built for the new value merged the argument
    // into itself and freed it before the target was copied from it.
    {"INC of an expression", {"-LUCSD"},
     "program p;\nvar k: integer;\nbegin\n  k := 1;\n  inc(k + 1);\n  writeln(k)\nend.\n",
     "Warning: Argument of INC is not a variable [340]"},
    // A broken heading turns a statement into a parameter's default value;
    // its string temporary belonged to the routine and was freed with it,
    // while every call leaving the argument out still copied it.
    {"default value naming the routine's temporaries", {"-LTURBO"},
     "program p;\nfunction r: string;\nvar acc: string;\n"
     "  procedure note(const what: stri;\n    acc := acc + what + ' '\n  end;\n"
     "  procedure descend;\n  begin\n    note('in')\n  end;\n"
     "begin\n  acc := '';\n  descend;\n  r := acc\nend;\nbegin\n  writeln(r)\nend.\n",
     "Warning: Default value of a parameter is not a constant; ignored [342]"},
    // A literal assigned to a packed array of 2^32 characters was padded
    // to the array's length in memory.
    {"literal padded to a huge array", {"-LHP"},
     "program p;\nvar a: packed array [0..4294967295] of char;\nbegin\n  a := 'abc'\nend.\n",
     "Warning: Packed array of char too long to pad a literal for [343]"},
    // CHR of a string literal retyped the literal as a character, and a
    // character owns no text: the string's text leaked.
    {"CHR of a string", {"-LVAX"},
     "program p;\nvar s: varying [20] of char;\nbegin\n  s := Chr(Ord('abc'));\n  writeln(s)\nend.\n",
     "Warning: Argument of CHR is not an ordinal value [344]"},
    // A string left as the condition of an IF (its quote never closed) was
    // negated when the IF was turned round, and the negation retyped it as
    // a truth value: its text leaked.
    {"string as a condition turned round", {"-LBERKELEY"},
     "program p(output);\nvar b: boolean; n: integer;\nprocedure q;\nbegin\n"
     "  if b then writeln(1)\n  else if\"amount < 0 then writeln(2)\n"
     "  else if n > 3 then writeln(3)\n  else\n  begin\n    n := 1\n  end\nend;\n"
     "begin\n  q\nend.\n",
     "Warning: Error in string literal [243]"},
    // A nested routine declared twice with a body: the parent writes its
    // nested routines, so the first body is still held when the second
    // arrives and must be freed (leak checking reports it otherwise).
    {"nested routine with two bodies", {},
     "program p;\nprocedure q;\n  procedure r; begin writeln('a') end;\n"
     "  procedure r; begin writeln('b') end;\nbegin\n  r\nend;\nbegin\n  q\nend.\n",
     "Warning: Redeclaration of function R [270]"},
    // A redeclared packed array whose index type is broken ends up
    // indexed by a type as wide as long: its element count overflowed.
    {"element count of an index as wide as long", {"-LBERKELEY"},
     "{ a\n  b }\ntype\n  line = packed array[ray[1..size] of char;\n"
     "  line = packed array[ray[1..size] of char;\n",
     "Warning: Symbol 'ray' is not defined [221]"},
    // SETSTRLEN of a VAR parameter of an undefined type: the string's
    // address was taken before its room and type were read from it.
    {"length set through a parameter of no type", {"-LUCSD"},
     "procedure widen(var v: xtring; len: integer);\nbegin\n  setstrlen(v, len)\n",
     "Warning: Symbol 'XTRING' is not defined [221]"},
    // A string of negative length: its initialiser was cut at a negative
    // index, and the variable declared as an array of no size.
    {"string of negative length", {"-LTURBO"},
     "type\nconst\n  s: string[10 -2147483648 ] = 'ab';\n",
     "String length -2147483638 is below 0; 0 is used [371]"},
    // Scan cut short after its count or its character: what was read
    // is freed.
    {"scan without its string", {"-LUCSD"},
     "program p;\nvar n: integer;\nbegin\n  n := scan(3 x);\n  n := scan(3, = 'a' x)\nend.\n",
     "Warning: Expected a comma"},
};

TEST_F(FuzzRegress, TranslatesWithoutMemoryErrors) {
    for (const Case &c : CASES) {
        writefile(path("prog.pas"), c.source);
        // Under a time limit: a translation that loops ends with status 124.
        std::vector<std::string> args = {"/usr/bin/timeout", "60", XLT_BINARY};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"-q", "prog.pas", "-o", "prog.c"});
        RunResult r = run(dir, args);
        std::string all = r.out + r.err;
        EXPECT_EQ(r.status, 0) << c.what << "\n" << all;
        EXPECT_EQ(all.find("Sanitizer"), std::string::npos) << c.what << "\n" << all;
        EXPECT_EQ(all.find("runtime error"), std::string::npos) << c.what << "\n" << all;
        EXPECT_NE(all.find(c.message), std::string::npos) << c.what << "\n" << all;
    }
}

}  // namespace
