// The hooks of the HP system modules: reading the interface of FS turns
// freadbytes and fwritebytes into fread and fwrite calls with the I/O
// checks the options ask for; reading SYSGLOBALS makes its escape-code
// and I/O-result variables the runtime's own.

#include "cli_util.h"

using namespace clitest;

namespace {

struct HpMods : TempDir {
    RunResult translate(const std::string &source, std::vector<std::string> args = {}) {
        writefile(path("prog.pas"), source);
        args.insert(args.end(), {"-a", "-LHP", "prog.pas", "-o", "prog.c"});
        return xlt(dir, args);
    }
    std::string c() const { return readfile(path("prog.c")); }
};

const char *const FS_INTERFACE =
    "export\n  procedure freadbytes(var f: text; var buf: integer; n: integer);\n"
    "  procedure fwritebytes(var f: text; var buf: integer; n: integer);\nend.\n";

const char *const FS_PROGRAM =
    "program p;\nimport fs;\ntype rec = record a, b: integer end;\nvar f: text; r: rec;\n"
    "begin\n  freadbytes(f, r, sizeof(r));\n  fwritebytes(f, r, 4)\nend.\n";

}  // namespace

TEST_F(HpMods, BlockTransfersOfTheFsModule) {
    writefile(path("fs.pas"), std::string("module fs;\n") + FS_INTERFACE);
    struct {
        std::vector<std::string> args;
        const char *read, *write;
    } cases[] = {
        // By default the read is checked only while I/O checking is off;
        // the write always is.
        {{}, "\n  fread(&r, sizeof(rec), 1, f);\n", "P_setio(fwrite(&r, 4, 1, f) == 1, 3);"},
        {{"-c", "eof1"}, "P_setio(fread(&r, sizeof(rec), 1, f) == 1, 30);", nullptr},
        {{"-c", "write0"}, nullptr, "\n  fwrite(&r, 4, 1, f);\n"},
    };
    writefile(path("eof1"), "CHECKFILEEOF 1\n");
    writefile(path("write0"), "CHECKFILEWRITE 0\n");
    for (const auto &k : cases) {
        RunResult r = translate(FS_PROGRAM, k.args);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        if (k.read) {
            EXPECT_NE(c().find(k.read), std::string::npos) << k.read << "\n" << c();
        }
        if (k.write) {
            EXPECT_NE(c().find(k.write), std::string::npos) << k.write << "\n" << c();
        }
    }
}

TEST_F(HpMods, OtherModulesKeepOrdinaryCalls) {
    writefile(path("fsx.pas"), std::string("module fsx;\n") + FS_INTERFACE);
    std::string source = FS_PROGRAM;
    source.replace(source.find("import fs;"), 10, "import fsx;");
    RunResult r = translate(source);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(c().find("fread("), std::string::npos) << c();
    EXPECT_NE(c().find("freadbytes("), std::string::npos) << c();
}

TEST_F(HpMods, SysglobalsVariablesAreTheRuntimes) {
    writefile(path("sysglobals.pas"),
              "module sysglobals;\nexport\n  var sysescapecode, sysioresult: integer;\nend.\n");
    RunResult r = translate("program p;\nimport sysglobals;\nvar e: integer;\n"
                            "begin\n  e := sysescapecode + sysioresult\nend.\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(c().find("P_escapecode + P_ioresult"), std::string::npos) << c();
}
