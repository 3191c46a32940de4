// Presets: unchosen options filled from the language, the C dialect and the target.

#include <gtest/gtest.h>

#include <string>

#include "stuff/stuff.h"
#include "trans/trans.h"

using namespace xlt;

namespace {

// Runs the presets after `setup` has set options, returning the warnings.
template <typename F>
std::string preset(F setup) {
    // The order matters: initrc puts the options back to their defaults, so choices left by an
    // earlier call do not leak into this one, and setup must come after it or its choices would be
    // wiped before postrc sees them.
    init_stuff();
    initrc();
    setup();
    // Capture starts only after setup, so the returned text is what postrc wrote and nothing else.
    testing::internal::CaptureStderr();
    postrc();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(Presets, Languages) {
    EXPECT_EQ(preset([] { copystr(language, OPTSTRSIZE, "TURBO"); }), "");
    EXPECT_EQ(which_lang, LANG_TURBO);
    EXPECT_EQ(integer16, 1);
    EXPECT_EQ(nestedcomments, 2);
    EXPECT_EQ(stringtrunclimit, 80);
    EXPECT_EQ(doublereals, 1);
    EXPECT_EQ(pascalcasesens, 0);
    EXPECT_EQ(seek_base, 0);
    EXPECT_EQ(newlinespace, 0);

    preset([] { copystr(language, OPTSTRSIZE, "MODULA-2"); });
    EXPECT_EQ(which_lang, LANG_MODULA);
    EXPECT_EQ(modula2, 1);
    EXPECT_EQ(pascalcasesens, 2);

    preset([] { copystr(language, OPTSTRSIZE, "SUN"); });
    EXPECT_EQ(which_lang, LANG_BERK);
    EXPECT_EQ(pascalcasesens, 3);
    EXPECT_EQ(defaultsetsize, 128);
    EXPECT_STREQ(filenamefilter, "P_trimname");

    preset([] { copystr(language, OPTSTRSIZE, "HP-UX"); });
    EXPECT_EQ(which_lang, LANG_HP);
    EXPECT_EQ(hpux_lang, 1);
    EXPECT_EQ(doublereals, 0);
    EXPECT_EQ(pascalenumsize, 16);
    EXPECT_EQ(importall, 1);

    // An unknown name is not fatal: postrc warns and goes on with the HP presets, so which_lang
    // still ends up valid.
    EXPECT_EQ(preset([] { copystr(language, OPTSTRSIZE, "PASCAL"); }),
              "Warning: Language PASCAL not recognized, using HP\n");
    EXPECT_EQ(which_lang, LANG_HP);
    EXPECT_EQ(enumbyte, 0);
}

TEST(Presets, UserChoicesAreKept) {
    preset([] {
        copystr(language, OPTSTRSIZE, "TURBO");
        // Zero is a real choice here. TURBO alone would give 1, so the presets must tell an option
        // set to 0 from one never set.
        integer16 = 0;
        nestedcomments = 1;
        copystr(memcpyname, OPTSTRSIZE, "my_memcpy");
    });
    EXPECT_EQ(integer16, 0);
    EXPECT_EQ(nestedcomments, 1);
    EXPECT_STREQ(memcpyname, "my_memcpy");
}

TEST(Presets, CDialect) {
    preset([] { ansiC = 1; });
    EXPECT_EQ(prototypes, 1);
    EXPECT_EQ(fullprototyping, 1);
    EXPECT_EQ(voidstar, 1);
    EXPECT_EQ(useAnyptrMacros, 2);
    EXPECT_EQ(usePPMacros, 0);
    EXPECT_EQ(starfunctions, 0);
    EXPECT_EQ(sprintf_value, 0);
    EXPECT_STREQ(charname, "Char");
    EXPECT_STREQ(memcpyname, "memcpy");

    // With nothing chosen, ansiC stays -1, a third state beside 0 and 1. The presets for it differ
    // from those for ansiC = 1: prototypes is 0 instead of 1, and usePPMacros is 2 instead of 0.
    preset([] {});
    EXPECT_EQ(ansiC, -1);
    EXPECT_EQ(copystructs, 3);
    EXPECT_EQ(useenum, 1);
    EXPECT_EQ(prototypes, 0);
    EXPECT_EQ(fullprototyping, 0);
    EXPECT_EQ(useAnyptrMacros, 1);
    EXPECT_EQ(usePPMacros, 2);
    EXPECT_EQ(void_args, 0);
    EXPECT_EQ(symcase, 1);
    EXPECT_EQ(smallsetconst, 1);
    EXPECT_EQ(setbits, 32);

    preset([] { ansiC = 0; cplus = 1; });
    EXPECT_EQ(prototypes, 2);
    EXPECT_EQ(copystructs, 3);
    EXPECT_EQ(usePPMacros, 0);
    EXPECT_EQ(copystructfuncs, 0);

    // Naming the SETBITS macro changes smallsetconst from the 1 seen above to -1.
    preset([] { copystr(name_SETBITS, OPTSTRSIZE, "MYBITS"); });
    EXPECT_EQ(smallsetconst, -1);
}

TEST(Presets, Targets) {
    // This target has a 16-bit int but a 32-bit integer type, so the name derived for integers is
    // "long"; SUN-68K below gets "int".
    preset([] { copystr(target, OPTSTRSIZE, "LSC-MAC"); });
    EXPECT_EQ(sizeof_int, 16);
    EXPECT_EQ(sizeof_integer, 32);
    EXPECT_STREQ(integername, "long");
    EXPECT_EQ(prototypes, 1);
    EXPECT_EQ(fullprototyping, 0);

    // Unlike the language presets, a target overrides the size given by the user: 9 becomes 8.
    preset([] { copystr(target, OPTSTRSIZE, "SUN-68K"); sizeof_char = 9; });
    EXPECT_EQ(sizeof_char, 8);
    EXPECT_EQ(which_unix, 1);
    EXPECT_STREQ(integername, "int");
    EXPECT_EQ(signedchars, 1);
    EXPECT_STREQ(scharname, "char");

    preset([] { copystr(target, OPTSTRSIZE, "BSD"); });
    EXPECT_STREQ(memcpyname, "bcopy");
    preset([] { copystr(target, OPTSTRSIZE, "SYSV"); });
    EXPECT_STREQ(memcpyname, "memcpy");

    EXPECT_EQ(preset([] { copystr(target, OPTSTRSIZE, "PDP-11"); }),
              "xlt: warning: don't understand target name PDP-11\n");
    EXPECT_EQ(which_unix, 0);
}

TEST(Presets, SizesLimitsAndWarnings) {
    EXPECT_EQ(preset([] { sizeof_int = 16; sizeof_long = 16; }),
              "Warning: long integers have less than 32 bits\n");
    // The texts are compared whole, so this also proves that the default set size, which fits a
    // 64-bit long, adds no SETBITS warning.
    EXPECT_EQ(preset([] { sizeof_int = 32; sizeof_long = 64; prototypes = 0; }),
              "Warning: translated code assumes int and long are the same\n");

    // A set word is a long: SETBITS beyond its bits, or 0, takes its bits.
    const struct { int given, longbits, kept; bool warns; } setwords[] = {
        {256, 64, 64, true}, {65, 64, 64, true}, {0, 64, 64, true}, {64, 32, 32, true},
        {64, 64, 64, false}, {16, 64, 16, false}, {-1, 64, 32, false}};
    // Only a value that has to be changed warns: 65 bits in a 64-bit long is cut to 64, while 64
    // in 64 fits exactly. The -1 row stands for an unchosen size, which becomes 32 silently.
    for (const auto &w : setwords) {
        std::string warned = preset([&] {
            setbits = w.given;
            sizeof_int = 32;
            sizeof_long = w.longbits;
            prototypes = 1;
        });
        EXPECT_EQ(setbits, w.kept) << w.given;
        // Searching for the prefix, not comparing the whole text, keeps other warnings about the
        // sizes from disturbing the check.
        EXPECT_EQ(warned.find("Warning: SETBITS") != std::string::npos, w.warns) << w.given << warned;
    }

    preset([] {});
    EXPECT_EQ(min_schar, -128);
    EXPECT_EQ(max_uchar, 255);
    EXPECT_EQ(max_sshort, 32767);
    EXPECT_STREQ(ucharname, "unsigned char");
    EXPECT_STREQ(scharname, "Signed char");

    // Seven bits give a signed minimum of -64 and an unsigned maximum of 127. Forty-bit shorts
    // exceed what the limits can hold, so both ends stop at the signed 32-bit range, even for
    // max_ushort.
    EXPECT_EQ(preset([] { ansiC = 1; sizeof_char = 7; sizeof_short = 40; }),
              "Warning: chars have less than 8 bits\n");
    EXPECT_EQ(min_schar, -64);
    EXPECT_EQ(max_uchar, 127);
    EXPECT_EQ(min_sshort, -2147483647L - 1);
    EXPECT_EQ(max_ushort, 2147483647L);

    // With useAnyptrMacros at 0 the plain "char" is used, where the ansiC case above got the macro
    // name "Char".
    preset([] { signedchars = 0; copystr(name_UCHAR, OPTSTRSIZE, "uchar"); useAnyptrMacros = 0; });
    EXPECT_EQ(unsignedchar, 2);
    EXPECT_STREQ(ucharname, "uchar");
    EXPECT_STREQ(charname, "char");
    copystr(name_UCHAR, OPTSTRSIZE, "later");   // a later directive derives nothing
    EXPECT_STREQ(ucharname, "uchar");
}
