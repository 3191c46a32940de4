// Every C name the translator can emit in a call (the built-in handlers and
// the other code that builds calls), taken from its sources and from the
// runtime names of the shipped configuration, is declared by the
// runtime header (or a C library header it includes): the generated C never
// relies on an implicit declaration.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The repository, from this file's place in tests/unit.
std::string repo() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/unit/"));
}

std::string slurp(const std::string &path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Names written only after a warning or note that the translation needs a
// hand: they stand for routines that do not exist.
const std::set<std::string> fallbacks = {"POS", "STRPOS", "SWAP", "HIGH", "LOW", "pack", "unpack"};

std::set<std::string> handlernames() {
    std::set<std::string> names;
    // The name of a call, written directly or chosen by a condition, and the
    // names kept in the variables that calls are then made with.
    std::regex call(R"re((?:bicall_[0-5]|makecall|makeexpr_name)\(\s*)re"
                    R"re((?:[\w\s=!<>.]*\?\s*)?"(\w+)"(?:\s*:\s*"(\w+)")?)re");
    std::regex chosen(R"re(const char \*(?:name|skip|fn) = ([^;]*);)re");
    std::regex literal(R"re("([A-Za-z_]\w*)")re");
    // The constructors name themselves for their trace ("makeexpr_...").
    auto add = [&](const std::string &n) {
        if (!n.empty() && !fallbacks.count(n) && n.rfind("makeexpr_", 0) != 0)
            names.insert(n);
    };
    // Every source of the translator: the built-in handlers and the other
    // places that build calls of runtime or C library routines.
    std::vector<std::string> sources;
    for (const auto &ent : std::filesystem::recursive_directory_iterator(repo() + "/src"))
        if (ent.path().extension() == ".cpp")
            sources.push_back(ent.path().string());
    EXPECT_GT(sources.size(), 20u);
    for (const std::string &f : sources) {
        std::string text = slurp(f);
        EXPECT_FALSE(text.empty()) << f;
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            add((*it)[1]);
            add((*it)[2]);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), chosen), end; it != end; ++it) {
            std::string rhs = (*it)[1];
            for (std::sregex_iterator l(rhs.begin(), rhs.end(), literal); l != end; ++l)
                add((*l)[1]);
        }
    }
    return names;
}

// The values of the xltrc options that name C routines, types and constants.
std::set<std::string> configurednames() {
    std::set<std::string> names;
    std::istringstream in(slurp(repo() + "/share/xltrc"));
    std::regex row(R"(^([A-Z0-9_]+NAME)\s+\*?([A-Za-z_][A-Za-z0-9_]*)\s*(#.*)?$)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, row) && m[1] != "HEADERNAME" && m[1] != "UNIONNAME")
            names.insert(m[2]);
    return names;
}

TEST(FuncsNames, EveryEmittedNameIsDeclared) {
    std::set<std::string> names = handlernames();
    std::set<std::string> conf = configurednames();
    // The collection itself must work: a few names that are surely there.
    for (const char *n : {"printf", "fopen", "P_sun_argv", "P_vali", "P_rmin", "fwrite", "atol",
                          "P_skipwhite", "P_tryhead", "ipow", "strncmp", "memmove"})
        EXPECT_TRUE(names.count(n)) << n;
    for (const char *n : {"P_setio", "P_strsub", "P_skipspace", "FileNotOpen"})
        EXPECT_TRUE(conf.count(n)) << n;
    names.insert(conf.begin(), conf.end());

    std::string c = "#include <xlt/xlt.h>\nvoid probe(void) {\n";
    for (const std::string &n : names)
        c += "#ifndef " + n + "\n    (void)sizeof(" + n + ");\n#endif\n";
    c += "}\n";
    char dir[] = "/tmp/funcsnamesXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string src = std::string(dir) + "/probe.c";
    std::ofstream(src) << c;
    std::string cmd = "cc -std=c99 -Werror=implicit-function-declaration -fsyntax-only -I" +
                      repo() + "/runtime/include " + src + " 2>" + dir + "/err";
    int rc = system(cmd.c_str());
    std::string err = slurp(std::string(dir) + "/err");
    EXPECT_EQ(rc, 0) << err;
    remove((std::string(dir) + "/err").c_str());
    remove(src.c_str());
    rmdir(dir);
}

}  // namespace
