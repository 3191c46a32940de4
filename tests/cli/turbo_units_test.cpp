// The Turbo Pascal units Crt and Dos, whose interface texts the translator
// ships and the runtime library implements: how their routines translate,
// and a program using them compiled with cc -std=c99 -Wall -Werror against
// the runtime library and run with piped standard input.

#include <ctime>
#include <string>
#include <vector>

#include "cli_util.h"

using namespace clitest;

namespace {

struct TurboUnits : TempDir {
    RunResult translate(const std::string &source) {
        writefile(path("prog.pas"), source);
        return xlt(dir, {"-a", "-q", "-LTURBO", "prog.pas", "-o", "prog.c"});
    }
    std::string c() const { return readfile(path("prog.c")); }
};

// Year-month-day weekday, as the Dos unit's GetDate gives them.
std::string today() {
    time_t t = time(nullptr);
    struct tm tm = *localtime(&t);
    char buf[64];
    snprintf(buf, sizeof buf, "%d-%d-%d %d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
             tm.tm_wday);
    return buf;
}

}  // namespace

TEST_F(TurboUnits, CallsBecomeRuntimeCalls) {
    struct Row {
        const char *uses;   // the uses clause, in the case the program writes it
        const char *stmt;   // a statement of the program
        const char *c;      // the C it must give
    } rows[] = {
        {"Crt", "ClrScr", "P_clrscr();"},
        {"crt", "ClrEol", "P_clreol();"},
        {"CRT", "GotoXY(x, 2)", "gotoxy(x, 2);"},
        {"Crt", "x := WhereX + WhereY", "x = P_wherex() + P_wherey();"},
        // The colour constants are numbers in the C: no header defines them.
        {"Crt", "TextColor(LightRed + Blink)", "P_textcolor(140);"},
        {"Crt", "TextBackground(Brown)", "P_textbackground(6);"},
        {"Crt", "HighVideo; LowVideo; NormVideo",
         "P_highvideo();\n  P_lowvideo();\n  P_normvideo();"},
        {"Crt", "Delay(250); Sound(440); NoSound", "P_delay(250);\n  P_sound(440);\n  P_nosound();"},
        {"Crt", "if KeyPressed then ch := ReadKey", "if (P_keypressed())\n    ch = P_readkey();"},
        {"Dos", "GetDate(w1, w2, w3, w4)", "P_getdate(&w1, &w2, &w3, &w4);"},
        {"dos", "GetTime(w1, w2, w3, w4)", "P_gettime(&w1, &w2, &w3, &w4);"},
        {"Crt, Dos", "s := GetEnv('HOME')", "P_getenv(s, \"HOME\");"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stmt);
        RunResult r = translate(std::string("program p;\nuses ") + row.uses +
                                ";\nvar x: integer; ch: char; s: string; w1, w2, w3, w4: word;\n"
                                "begin\n  " + row.stmt + "\nend.\n");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find("[271]"), std::string::npos) << r.out;
        std::string code = c();
        EXPECT_NE(code.find(std::string("  ") + row.c + "\n"), std::string::npos) << code;
        // The runtime header declares the units: no header of their own,
        // no initialiser.
        EXPECT_EQ(code.find("#include \""), std::string::npos) << code;
        EXPECT_EQ(code.find("_init"), std::string::npos) << code;
    }
}

TEST_F(TurboUnits, ProgramRunsWithPipedKeys) {
    RunResult t = translate(
        "program keys;\nuses Crt, Dos;\n"
        "var c: char; line: string; y, m, d, w, h, mi, s, s100: word;\n"
        "begin\n"
        "  if KeyPressed then readln(line);\n"
        "  writeln('line ', line);\n"
        "  ClrScr;\n"
        "  write(WhereX, ',', WhereY, ' ');\n"
        "  GotoXY(5, 2);\n"
        "  GotoXY(0, 9);\n"
        "  write(WhereX, ',', WhereY, ' ');\n"
        "  TextColor(Yellow);\n  TextBackground(Blue);\n  write('A');\n"
        "  TextColor(Red + Blink);\n  write('B');\n"
        "  HighVideo;\n  LowVideo;\n  NormVideo;\n  ClrEol;\n"
        "  Delay(1);\n  Sound(440);\n  NoSound;\n  writeln;\n"
        "  while KeyPressed do begin\n"
        "    c := ReadKey;\n"
        "    if c = #0 then writeln('ext ', ord(ReadKey)) else writeln(ord(c))\n"
        "  end;\n"
        "  writeln('end ', ord(ReadKey));\n"
        "  GetDate(y, m, d, w);\n"
        "  writeln(y, '-', m, '-', d, ' ', w);\n"
        "  GetTime(h, mi, s, s100);\n"
        "  if (h > 23) or (mi > 59) or (s > 60) or (s100 > 99) then writeln('bad time');\n"
        "  writeln('[', GetEnv('CRTDOS_VALUE'), '][', GetEnv('CRTDOS_UNSET'), ']')\n"
        "end.\n");
    ASSERT_EQ(t.status, 0) << t.out << t.err;
    std::string bin = XLT_BINARY;
    std::string build = bin.substr(0, bin.rfind('/'));
    std::string share = XLT_SHARE;
    RunResult cc = run(dir, {"/bin/sh", "-c",
                             "cc -std=c99 -Wall -Werror -I" + share + "/../runtime/include prog.c " +
                                 build + "/runtime/libxlt.a -o prog 2>&1"});
    ASSERT_EQ(cc.status, 0) << cc.out << cc.err << c();
    // A line for READLN, then keys: a plain key, Up, Page Up and F2 as a
    // terminal sends them, an Escape followed by a key, and an Escape that
    // ends the input.
    std::string before = today();
    RunResult r = run(dir, {"./prog"}, "typed\nq\033[A\033[5~\033OQ\033x\033",
                      {"CRTDOS_VALUE=a b"});
    std::string after = today();
    ASSERT_EQ(r.status, 0) << r.err;
    std::string screen =
        "line typed\n"
        "\033[2J\033[H1,1 \033[2;5H5,2 "
        "\033[0;93;40m\033[0;93;44mA\033[0;31;44;5mB"
        "\033[0;91;44;5m\033[0;31;44;5m\033[0m\033[K\n"
        "113\next 72\next 73\next 60\n27\n120\n27\nend 26\n";
    std::string tail = "\n[a b][]\n";
    EXPECT_TRUE(r.out == screen + before + tail || r.out == screen + after + tail)
        << "got:\n" << r.out << "\nwanted:\n" << screen + before + tail;
}
