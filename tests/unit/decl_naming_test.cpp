// C names for Pascal identifiers: unsafe spellings get alternates, global
// names are reserved for the rest of the file, explicit renamings win.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "decl_translate.h"

namespace xlt {
namespace {

using decltest::compile;
using decltest::translate;

std::string readfile(const std::string &name) {
    std::ifstream f(name);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The identifiers declared at file scope by preprocessed C: typedef names,
// extern variables and enumeration constants (functions come from the
// compiler's own list of prototypes, macros from its macro dump), and
// apart the tags of structures, unions and enumerations.
void declarednames(const std::string &pp, std::set<std::string> &names,
                   std::set<std::string> &tags) {
    static const std::regex attrs(R"(__attribute__\s*\(\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)\))");
    static const std::regex lastname(R"(([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)*;$)");
    static const std::regex funcptr(R"(\(\s*\*\s*([A-Za-z_]\w*)\s*\))");
    static const std::regex enumbody(R"(enum\s*\w*\s*\{([^}]*)\})");
    static const std::regex tag(R"(\b(?:struct|union|enum)\s+([A-Za-z_]\w*))");
    std::string text = std::regex_replace(pp, attrs, "");
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it)
        tags.insert((*it)[1]);
    std::string stmt;
    int depth = 0;
    for (char ch : text) {
        stmt += ch;
        if (ch == '{')
            depth++;
        else if (ch == '}')
            depth--;
        if (ch != ';' || depth != 0)
            continue;
        // "__extension__ typedef ..." declares as "typedef ..." does.
        size_t b = stmt.find_first_not_of(" \t\n");
        if (b != std::string::npos && stmt.compare(b, 13, "__extension__") == 0)
            b = stmt.find_first_not_of(" \t\n", b + 13);
        std::string s = b == std::string::npos ? "" : stmt.substr(b);
        for (std::sregex_iterator it(s.begin(), s.end(), enumbody), end; it != end; ++it) {
            std::stringstream items((*it)[1].str());
            for (std::string item; std::getline(items, item, ',');) {
                std::smatch m;
                static const std::regex word(R"(^\s*([A-Za-z_]\w*))");
                if (std::regex_search(item, m, word))
                    names.insert(m[1]);
            }
        }
        std::string body = std::regex_replace(s, std::regex(R"(\{[\s\S]*\})"), "");
        std::smatch m;
        if (s.rfind("typedef", 0) == 0) {
            if (std::regex_search(body, m, funcptr))
                names.insert(m[1]);
            else if (std::regex_search(body, m, lastname))
                names.insert(m[1]);
        } else if (s.rfind("extern", 0) == 0 && s.find('(') == std::string::npos &&
                   std::regex_search(body, m, lastname)) {
            names.insert(m[1]);
        }
        stmt.clear();
    }
}

struct HeaderNames {
    std::set<std::string> names;   // ordinary identifiers: routines, macros, types, variables
    std::set<std::string> tags;    // structure, union and enumeration tags
};

// Every name that the runtime header, with the library headers it
// includes, declares or defines, as the installed C compiler sees it in
// the ISO and the GNU modes.
HeaderNames headernames() {
    HeaderNames hn;
    std::set<std::string> &names = hn.names;
    char dir[] = "/tmp/xltnamesXXXXXX";
    if (!mkdtemp(dir))
        return hn;
    std::string base = dir;
    std::ofstream(base + "/h.c") << "#include <xlt/xlt.h>\n";
    for (const char *std : {"c99", "gnu99"}) {
        std::string cc = std::string("cc -std=") + std + " -I" + decltest::runtimeinclude() + " ";
        std::string cmd = cc + "-aux-info " + base + "/aux -c -o " + base + "/h.o " + base +
                          "/h.c && " + cc + "-E -dM " + base + "/h.c > " + base + "/macros && " +
                          cc + "-E -P " + base + "/h.c > " + base + "/pp";
        if (system(cmd.c_str()) != 0)
            ADD_FAILURE() << "cannot run " << cmd;
        std::stringstream aux(readfile(base + "/aux"));
        static const std::regex func(R"(([A-Za-z_]\w*)\s*\()");
        for (std::string line; std::getline(aux, line);) {
            std::smatch m;
            size_t close = line.find("*/");
            std::string decl = close == std::string::npos ? line : line.substr(close + 2);
            if (std::regex_search(decl, m, func))
                names.insert(m[1]);
        }
        std::stringstream macros(readfile(base + "/macros"));
        for (std::string d, name; macros >> d >> name;) {
            names.insert(name.substr(0, name.find('(')));
            std::getline(macros, d);
        }
        declarednames(readfile(base + "/pp"), names, hn.tags);
    }
    std::string cleanup = "rm -rf " + base;
    if (system(cleanup.c_str()) != 0)
        ADD_FAILURE() << "cannot remove " << base;
    return hn;
}

bool ispascalword(const std::string &name) {
    static const std::set<std::string> words = {
        "AND", "ARRAY", "BEGIN", "CASE", "CONST", "DIV", "DO", "DOWNTO", "ELSE", "END", "FILE",
        "FOR", "FUNCTION", "GOTO", "IF", "IN", "LABEL", "MOD", "NIL", "NOT", "OF", "OR",
        "PACKED", "PROCEDURE", "PROGRAM", "RECORD", "REPEAT", "SET", "THEN", "TO", "TYPE",
        "UNTIL", "VAR", "WHILE", "WITH", "OTHERWISE", "VALUE", "SEGMENT",
    };
    std::string up = name;
    for (char &c : up)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return words.count(up) != 0;
}

// Programs declaring every header name as a global variable, and every
// tag as a record type (written with a struct tag of its C name), compile
// against the header in the ISO and the GNU modes: none of them comes out
// under its own spelling.  Spellings that differ only in case are the
// same Pascal identifier, so each further spelling goes into another
// program.
TEST(DeclNaming, NoHeaderNameIsTakenByAPascalVariable) {
    HeaderNames hn = headernames();
    ASSERT_GT(hn.names.size(), 300u) << "the header's names could not be read";
    ASSERT_GT(hn.tags.size(), 5u) << "the header's tags could not be read";
    auto unchecked = [](const std::set<std::string> &names) {
        std::vector<std::string> left;
        for (const std::string &n : names)
            if (n[0] != '_' && !ispascalword(n))
                left.push_back(n);
        return left;
    };
    auto program = [](std::vector<std::string> &left, const char *open, const char *sep,
                      const char *close) {
        std::set<std::string> seen;
        std::vector<std::string> later;
        std::string src = open;
        for (const std::string &n : left) {
            std::string up = n;
            for (char &c : up)
                c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
            if (!seen.insert(up).second)
                later.push_back(n);
            else
                src += (seen.size() > 1 ? sep : "") + n;
        }
        left = later;
        return src + close;
    };
    std::vector<std::string> vars = unchecked(hn.names), tags = unchecked(hn.tags);
    EXPECT_GT(vars.size(), 300u);
    while (!vars.empty() || !tags.empty()) {
        std::string src = !vars.empty() ? program(vars, "var ", ", ", ": integer;\n")
                                        : program(tags, "type ", " = record f: integer end;\n",
                                                  " = record f: integer end;\n");
        auto t = translate(src, [] { symcase = 1; });
        for (const char *std : {"c99", "gnu99"})
            EXPECT_EQ(compile(t.c, std), "") << std << "\n" << t.c;
    }
}

TEST(DeclNaming, UnsafeSpellingsGetAlternates) {
    const decltest::Case cases[] = {
        {"var int, printf, P_setunion, errno, memcpy, y0, index, restrict: integer;",
         "int int_, printf_, P_setunion_, errno_, memcpy_, y0_, index_, restrict_;\n"},
        {"var _Foo, _bar: integer;", "int x_Foo, x_bar;\n"},
        {"type int = integer; var x: int;", "typedef int int_;\nint_ x;\n"},
        {"var r: record int, exit: integer end;", "struct {\n  int int_, exit_;\n} r;\n"},
    };
    for (const auto &c : cases) {
        auto t = translate(c.pascal, [] { symcase = 1; });
        EXPECT_EQ(decltest::lines(t.c), c.c) << c.pascal;
        EXPECT_EQ(compile(t.c), "") << c.pascal << "\n" << t.c;
    }
}

// An explicit renaming to a C keyword, a library or runtime name, or a
// name another global took would give C that does not compile: the first
// safe alternate serves, with a warning.  A routine keeps its given name:
// it may bind that library routine.
TEST(DeclNaming, RenamingsToReservedOrTakenNames) {
    auto t = translate("var count, total, limit, first, second, width: integer;", [] {
        symcase = 1;
        const char *pairs[][2] = {{"COUNT", "strlen"}, {"TOTAL", "int"}, {"LIMIT", "P_setunion"},
                                  {"FIRST", "shared"}, {"SECOND", "shared"}, {"WIDTH", "w"}};
        for (auto &p : pairs)
            strlist_append_pair(&nameoflist, p[0], p[1]);
    });
    // Each note is carried into the C as a comment, which splits the list.
    std::string decls =
        std::regex_replace(decltest::lines(t.c), std::regex(R"(/\*[\s\S]*?\*/\n)"), "");
    EXPECT_EQ(decls, "int strlen_;\nint int_;\nint P_setunion_, shared;\nint shared_, w;\n");
    EXPECT_EQ(compile(t.c), "") << t.c;
    EXPECT_NE(t.messages.find("The C name int given to this identifier is reserved or taken; "
                              "int_ is used instead [347]"),
              std::string::npos)
        << t.messages;
    EXPECT_EQ(t.messages.find("C name w "), std::string::npos) << t.messages;
    auto r = translate("procedure draw;", [] {
        strlist_append_pair(&nameoflist, "DRAW", "printf");
    });
    EXPECT_NE(r.c.find("printf"), std::string::npos) << r.c;
    EXPECT_EQ(r.messages.find("[347]"), std::string::npos) << r.messages;
}

// C++ keywords are avoided only when C++ is the target language.
TEST(DeclNaming, CplusKeywordsUnderCplus) {
    auto c = translate("var class, template, new_: integer;", [] { symcase = 1; });
    EXPECT_EQ(decltest::lines(c.c), "int class_, template, new_;\n");
    auto cxx = translate("var class, template, new_: integer;", [] { symcase = 1; cplus = 1; });
    EXPECT_EQ(decltest::lines(cxx.c), "int class_, template_, new_;\n");
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

Meaning *declare(const char *name, MeaningKind kind) {
    return addmeaning(findsymbol(name), kind);
}

Meaning *routine(const char *name) {
    Meaning *mp = declare(name, MK_FUNCTION);
    mp->type = maketype(TK_FUNCTION);
    mp->type->basetype = tp_void;
    return mp;
}

// Globals and #defines share one C name space across the whole file;
// locals may reuse a global variable's name but not a #define's.
TEST(DeclNaming, GlobalNamesAreReservedForTheFile) {
    StdContext ctx;
    Meaning *a = declare("A", MK_MODULE);
    pushctx(a);
    EXPECT_STREQ(declare("COUNT", MK_VAR)->name, "COUNT");
    EXPECT_STREQ(declare("LIMIT", MK_CONST)->name, "LIMIT");
    Meaning *p = routine("P");
    EXPECT_STREQ(p->name, "P");
    pushctx(p);
    EXPECT_STREQ(declare("COUNT", MK_VAR)->name, "COUNT") << "a local may shadow a global";
    EXPECT_STREQ(declare("LIMIT", MK_VAR)->name, "LIMIT_") << "but not a #define";
    EXPECT_STREQ(declare("SIZE", MK_CONST)->name, "SIZE") << "a local constant is a #define";
    popctx();
    popctx();
    // A second module merged into the same C file.
    Meaning *b = declare("B", MK_MODULE);
    pushctx(b);
    EXPECT_STREQ(declare("COUNT", MK_VAR)->name, "COUNT_");
    EXPECT_STREQ(declare("P", MK_FUNCTION)->name, "P_");
    EXPECT_STREQ(declare("SIZE", MK_TYPE)->name, "SIZE_");
    EXPECT_STREQ(declare("A", MK_MODULE)->name, "A") << "module names are never altered";
    popctx();
}

TEST(DeclNaming, FormatsRenamingsAndSynonyms) {
    StdContext ctx([] {
        copystr(varformat, OPTSTRSIZE, "v_%s");
        copystr(typeformat, OPTSTRSIZE, "%s_t");
        copystr(exportsymbol, OPTSTRSIZE, "%S_%s");
        copystr(export_symbol, OPTSTRSIZE, "%S%s");
        strlist_append_pair(&nameoflist, "M.TOTAL", "grand_total");
        strlist_append_pair(&nameoflist, "WIDTH", "w");
    });
    handle_nameof();
    Meaning *m = declare("M", MK_MODULE);
    pushctx(m);
    EXPECT_STREQ(declare("X", MK_VAR)->name, "v_X");
    EXPECT_STREQ(declare("T", MK_TYPE)->name, "T_t");
    EXPECT_STREQ(declare("TOTAL", MK_VAR)->name, "grand_total");
    EXPECT_STREQ(declare("WIDTH", MK_CONST)->name, "w");
    copystr(externalias, OPTSTRSIZE, "int");
    EXPECT_STREQ(declare("Y", MK_VAR)->name, "int") << "an ALIAS is used exactly as given";
    EXPECT_STREQ(declare("Z", MK_VAR)->name, "v_Z") << "and only once";
    blockkind = TOK_EXPORT;
    EXPECT_STREQ(declare("E", MK_VAR)->name, "v_M_E");
    EXPECT_STREQ(declare("E_F", MK_VAR)->name, "v_ME_F");
    blockkind = 0;
    popctx();
}

TEST(DeclNaming, CaseOnlyDifferencesAndDuplicates) {
    StdContext ctx([] { pascalcasesens = 2; });
    Meaning *m = declare("M", MK_MODULE);
    pushctx(m);
    EXPECT_STREQ(declare("Max", MK_CONST)->name, "Max");
    EXPECT_STREQ(declare("max", MK_CONST)->name, "max");
    EXPECT_STREQ(declare("MAX", MK_CONST)->name, "MAX");
    findsymbol("watched")->flags |= WARNNAME;
    declare("watched", MK_VAR);
    EXPECT_NE(pendingtexts().find("A symbol named watched was defined [100]"), std::string::npos);
    declare("Max", MK_VAR);   // the same spelling again in this scope
    EXPECT_NE(pendingtexts().find("Symbol 'Max' was already defined [220]"), std::string::npos)
        << pendingtexts();
    EXPECT_STREQ(findsymbol("Max")->mbase->name, "Max_");
    popctx();
}

}  // namespace
}  // namespace xlt

namespace xlt {
namespace {

// Under case-sensitive Pascal, a name of a permanently imported module
// also answers to its spelling in the other case.
TEST(DeclNaming, CaseSynonymsOfStandardNames) {
    StdContext ctx([] { pascalcasesens = 1; });
    Meaning *mp = declare("HALTALL", MK_FUNCTION);
    Meaning *syn = findsymbol("haltall")->mbase;
    ASSERT_NE(syn, nullptr);
    EXPECT_EQ(syn->kind, MK_SYNONYM);
    EXPECT_EQ(syn->chain, mp);
    Meaning *m = declare("USER", MK_MODULE);
    pushctx(m);
    declare("LOCALONE", MK_VAR);
    EXPECT_EQ(findsymbol("localone")->mbase, nullptr) << "only standard names get synonyms";
    popctx();
}

// A variable macro that names its own variable still needs the variable.
TEST(DeclNaming, VariableMacrosThatNameTheirVariable) {
    StdContext ctx;
    Meaning *m = declare("M", MK_MODULE);
    pushctx(m);
    Meaning *self = declare("SELF", MK_VARMAC);
    self->type = tp_integer;
    self->defn = makeexpr_bin(EK_PLUS, tp_integer, makeexpr_name("SELF", tp_integer),
                              makeexpr_long(1));
    EXPECT_TRUE(checkvarmac(self));
    EXPECT_EQ(self->defn->args[0]->kind, EK_VAR) << "the name becomes a reference to it";
    Meaning *other = declare("OTHER", MK_VARMAC);
    other->defn = makeexpr_name("somethingelse", tp_integer);
    EXPECT_FALSE(checkvarmac(other));
    popctx();
}

}  // namespace
}  // namespace xlt
