// Presets: options the user left unchosen (negative) get the values that
// follow from the target machine, the C dialect and the Pascal dialect, and
// the type names and limits the rest of the translator uses are derived.

#include <cstdio>
#include <cstring>
#include <string>

#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// Fills in options that are still negative and derives type names, sizes and limits from them.
// postrc drives the stages in order: target, C dialect, integer type, character names and limits,
// then Pascal dialect. The order matters because ifunset leaves a value alone once it is set, so
// an earlier stage wins over a later one, and because later stages read what earlier ones chose.
int which_unix;
int which_lang;
int hpux_lang;
int sizeof_integer;
const char *integername = "long";
const char *ucharname = "unsigned char";
const char *scharname = "signed char";
const char *charname = "char";
long min_schar, max_schar, max_uchar;
long min_sshort, max_sshort, max_ushort;

// Zero counts as a choice; only a negative value is replaced. For LSC-MAC an unset prototypes
// becomes 1 with the target, and the dialect step then leaves it alone.
template <typename T>
static void ifunset(T &opt, long value) {
    if (opt < 0)
        opt = static_cast<T>(value);
}

// These are plain assignments, so a target that calls this overrides sizes chosen by the user. BSD
// and SYSV do not call it and keep them.
static void setsizes(int shortbits, int intbits) {
    sizeof_char = 8;
    sizeof_short = shortbits;
    sizeof_int = intbits;
    sizeof_long = 32;
    sizeof_pointer = 32;
}

static void presettarget() {
    const char *t = target;
    which_unix = 0;
    if (!strcmp(t, "TARNWICK") || !strcmp(t, "HPUX-300") || !strcmp(t, "SUN-68K") ||
        !strcmp(t, "BSD-VAX")) {
        // SUN-68K and BSD-VAX give 1, TARNWICK and HPUX-300 give 2. The value later decides
        // between bcopy and memcpy.
        which_unix = (t[0] == 'S' || t[0] == 'B') ? 1 : 2;
        signedchars = 1;
        setsizes(16, 32);
        sizeof_enum = 32;
        sizeof_float = 32;
        sizeof_double = 64;
    } else if (!strcmp(t, "LSC-MAC")) {
        signedchars = 1;
        ifunset(prototypes, 1);
        ifunset(fullprototyping, 0);
        ifunset(voidstar, 1);
        setsizes(16, 16);
    } else if (!strcmp(t, "BSD")) {
        which_unix = 1;
    } else if (!strcmp(t, "SYSV")) {
        which_unix = 2;
    } else if (*t) {
        fprintf(stderr, "xlt: warning: don't understand target name %s\n", t);
    }
}

// An unchosen ANSIC or C++ stays -1: it fails every "> 0" test and passes
// every "!= 0" test.
static void presetdialect() {
    if (ansiC > 0) {
        ifunset(sprintf_value, 0);
        ifunset(castnull, 0);
    }
    ifunset(useenum, ansiC != 0);
    // prototypes may still be -1 here and then counts as nonzero, which agrees with the 1 or 2 it
    // gets just below when ansiC is above 0.
    ifunset(void_args, ansiC > 0 ? prototypes != 0 : 0);
    ifunset(prototypes, cplus > 0 ? 2 : ansiC > 0);
    // Zero prototypes force fullprototyping to 0 even if the user asked for it.
    if (prototypes == 0)
        fullprototyping = 0;
    else
        ifunset(fullprototyping, 1);
    ifunset(useAnyptrMacros, (ansiC > 0 || cplus > 0) ? 2 : 1);
    ifunset(usePPMacros, (ansiC <= 0 && cplus <= 0) ? 2 : 0);
    ifunset(voidstar, ansiC > 0 || cplus > 0);
    ifunset(hassignedchar, ansiC > 0);
    ifunset(useconsts, ansiC > 0 || cplus > 0);
    // Only an ansiC of exactly 0 without C++ gives 0; an unchosen ansiC of -1 gives 3.
    ifunset(copystructs, (ansiC == 0 && cplus <= 0) ? 0 : 3);
    ifunset(copystructfuncs, ansiC <= 0 ? cplus <= 0 : 0);
    ifunset(starfunctions, ansiC <= 0);
    ifunset(variablearrays, ansiC > 1);
    ifunset(initpacstrings, ansiC > 0);
}

static void presetintegers() {
    // LSC-MAC has a 16-bit int, so its integer type is long and sizeof_integer is 32.
    if (sizeof_int >= 32) {
        sizeof_integer = sizeof_int;
        integername = "int";
    } else {
        sizeof_integer = sizeof_long;
        integername = "long";
    }
    if (sizeof_integer != 0 && sizeof_integer < 32)
        fprintf(stderr, "Warning: long integers have less than 32 bits\n");
    if (sizeof_int >= 32 && sizeof_long > sizeof_int && prototypes == 0)
        fprintf(stderr, "Warning: translated code assumes int and long are the same\n");
    // A sizeof_integer of 0 means the size is not known, so 32 is used instead.
    ifunset(setbits, sizeof_integer ? sizeof_integer : 32);
    // A set word is a long of the runtime: more elements than its bits
    // would be shifted out of it (and a larger set's words counted short).
    int longbits = sizeof_long > 0 ? sizeof_long : 32;
    if (setbits == 0 || setbits > longbits) {
        fprintf(stderr, "Warning: SETBITS %d is not within 1 and the %d bits of a long\n", setbits,
                longbits);
        setbits = longbits;
    }
}

// Signed and unsigned limits of an n-bit type; n of 0 or less: the defaults.
static void typelimits(int n, int minbits, const char *what, long defmin, long defmax,
                       long defumax, long &smin, long &smax, long &umax) {
    if (n <= 0) {
        smin = defmin;
        smax = defmax;
        umax = defumax;
        return;
    }
    if (n < minbits && ansiC > 0)
        fprintf(stderr, "Warning: %s have less than %d bits\n", what, minbits);
    // Widths above 31 share the 32-bit limits. The minimum is written as a subtraction because
    // 2147483648 does not fit a 32-bit long. For n = 16 the shifts give -32768 and 32767.
    if (n > 31) {
        smin = -2147483647L - 1;
        smax = 2147483647L;
    } else {
        smin = -(1L << (n - 1));
        smax = (1L << (n - 1)) - 1;
    }
    // Capped at what a 32-bit signed long can hold: 8 bits give 255 and 16 bits 65535, but 31 and
    // up give 2147483647.
    umax = n >= 31 ? 2147483647L : (1L << n) - 1;
}

// Maps the dialect name to which_lang, then fills options by dialect. HPUX shares LANG_HP and
// differs through hpux_lang, which makes an unset doublereals 0. An empty name means HP without a
// warning.
static void presetlanguage() {
    const char *l = language;
    hpux_lang = 0;
    if (!strcmp(l, "TURBO"))
        which_lang = LANG_TURBO;
    else if (!strcmp(l, "UCSD"))
        which_lang = LANG_UCSD;
    else if (!strcmp(l, "MPW"))
        which_lang = LANG_MPW;
    else if (!strcmp(l, "HPUX") || !strcmp(l, "HP-UX"))
        which_lang = LANG_HP, hpux_lang = 1;
    else if (!strcmp(l, "OREGON"))
        which_lang = LANG_OREGON;
    else if (!strcmp(l, "VAX") || !strcmp(l, "VMS"))
        which_lang = LANG_VAX;
    else if (!strncmp(l, "MODULA", 6))
        which_lang = LANG_MODULA;
    else if (!strncmp(l, "BERK", 4) || !strcmp(l, "SUN"))
        which_lang = LANG_BERK;
    else if (!*l || !strcmp(l, "HP") || !strcmp(l, "MODCAL"))
        which_lang = LANG_HP;
    else {
        fprintf(stderr, "Warning: Language %s not recognized, using HP\n", l);
        which_lang = LANG_HP;
    }

    int w = which_lang;
    bool hp = w == LANG_HP, turbo = w == LANG_TURBO, mpw = w == LANG_MPW;
    bool ucsd = w == LANG_UCSD, berk = w == LANG_BERK, vax = w == LANG_VAX;
    bool oregon = w == LANG_OREGON, modula = w == LANG_MODULA;
    ifunset(modula2, modula);
    ifunset(pascalcasesens, modula ? 2 : berk ? 3 : 0);
    ifunset(implementationmodules, vax);
    ifunset(integer16, turbo || mpw);
    ifunset(doublereals, !(hpux_lang || oregon || vax));
    ifunset(pascalenumsize, hp ? 16 : 8);
    ifunset(storefilenames, turbo);
    ifunset(charfiletext, berk);
    ifunset(readwriteopen, turbo);
    ifunset(literalfilesflag, berk ? 2 : 0);
    ifunset(newlinespace, !turbo);
    ifunset(nestedcomments, (turbo || mpw || ucsd || berk) ? 2 : 0);
    ifunset(importall, hp);
    ifunset(seek_base, (turbo || mpw || ucsd) ? 0 : 1);
    if (signedchars == 0)
        ifunset(unsignedchar, 2);
    ifunset(hasstaticlinks, hp);
    ifunset(dollar_idents, (oregon || vax) ? 2 : 0);   // $ becomes _ in C names
    ifunset(ignorenonalpha, ucsd);
    ifunset(stringtrunclimit, turbo ? 80 : 0);
    ifunset(defaultsetsize, vax ? 256 : berk ? 128 : mpw ? 2040 : 8192);
    ifunset(enumbyte, hp ? 0 : 1);
    // A string has no negative state, so an empty one stands for unset.
    if (!*filenamefilter && (oregon || berk))
        copystr(filenamefilter, OPTSTRSIZE, "P_trimname");
}

void postrc() {
    presettarget();
    presetdialect();
    // ansiC is tested along with the target, so BSD with ANSI C gets memcpy. If neither case fits,
    // the name stays empty until the fallback at the end.
    if (!*memcpyname) {
        if (ansiC > 0 || which_unix == 2)
            copystr(memcpyname, OPTSTRSIZE, "memcpy");
        else if (which_unix == 1)
            copystr(memcpyname, OPTSTRSIZE, "bcopy");
    }
    presetintegers();

    // The configured names are copied: a directive comment that changes
    // UCHARNAME or SCHARNAME later does not change the derived names.
    static std::string ucharcopy, scharcopy;
    ucharcopy = name_UCHAR;
    scharcopy = name_SCHAR;
    // An unset signedchars of -1 gives the explicit "unsigned char"; only 0, where plain char is
    // already unsigned, gives "char".
    ucharname = *name_UCHAR ? ucharcopy.c_str() : signedchars != 0 ? "unsigned char" : "char";
    scharname = *name_SCHAR ? scharcopy.c_str()
              : signedchars == 1 ? "char"
              : useAnyptrMacros == 1 ? "Signed char"
              : "signed char";

    typelimits(sizeof_char, 8, "chars", -128, 127, 255, min_schar, max_schar, max_uchar);
    typelimits(sizeof_short, 16, "shorts", -32768, 32767, 65535, min_sshort, max_sshort,
               max_ushort);

    ifunset(symcase, 1);
    // -2 is the unset mark here because -1 is itself a value this step can choose.
    if (smallsetconst == -2)
        smallsetconst = *name_SETBITS ? -1 : 1;

    // Must come before charname is chosen, since it may set unsignedchar.
    presetlanguage();

    if (useAnyptrMacros != 0)
        charname = "Char";
    else
        charname = unsignedchar == 1 ? ucharname : unsignedchar == 0 ? scharname : "char";
    if (!*memcpyname)
        copystr(memcpyname, OPTSTRSIZE, "memcpy");
    if (!*mallocname)
        copystr(mallocname, OPTSTRSIZE, "malloc");
    if (!*freename)
        copystr(freename, OPTSTRSIZE, "free");
}

}  // namespace xlt
