// The run driver: from the command line to the exit status.  It finds the
// home directory, reads the configuration files and the switches, opens the
// Pascal input and the C output, sets the subsystems up in their fixed
// order, translates, and closes everything.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "comment/comment.h"
#include "decl/decl.h"
#include "dir/dir.h"
#include "funcs/funcs.h"
#include "lex/lex.h"
#include "out/out.h"
#include "parse/parse.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

#ifndef XLT_SOURCE_SHARE
#define XLT_SOURCE_SHARE ""
#endif

namespace xlt {

std::string xlt_home;
char infname[FNBUFSIZE];
char codefname[FNBUFSIZE];
char hdrfname[FNBUFSIZE];
FILE *inf;
FILE *codef;
FILE *outf;
long outf_lnum;
FILE *logf;
char *requested_module;
int found_module;
int setup_complete;
int verbose;
int error_crash;
int partialdump;
int conserve_mem;
int regression;
int cmtdebug;

int inf_lnum;
long inf_ltotal;
int lex_initialized;

static time_t starting_time;
constexpr int MAXSEARCHFILES = 56;
static std::vector<std::string> searchfiles;   // -s files, in command-line order

void outmem() {
    fputs("xlt: Out of memory!\n", stderr);
    exit(1);
}

static void newhandler() { outmem(); }

[[noreturn]] static void usage() {
    fputs("usage: xlt [options] file [modulename] [-h file.h] [-o file.c]\n", stderr);
    exit(1);
}

void exit_failure() {
    closelogfile();
    exit(1);
}

// Copies a file name into one of the 224-byte name buffers; a longer name is
// refused rather than cut, since a cut name would open the wrong file.
static void setfname(char *buf, const char *name) {
    if (strlen(name) >= FNBUFSIZE) {
        fprintf(stderr, "xlt: file name too long: %s\n", name);
        exit_failure();
    }
    strcpy(buf, name);
}

void saveoldfile(const char *fname) {
    // Only a regular file is moved aside: linking and removing a device or a
    // pipe (as root, /dev/null given as the output) would destroy it.
    struct stat st;
    if (stat(fname, &st) == 0 && !S_ISREG(st.st_mode))
        return;
    std::string backup = std::string(fname) + "~";
    unlink(backup.c_str());
    if (link(fname, backup.c_str()) == 0)
        unlink(fname);
}

const char *timetext() {
    static char buf[64];
    time_t now = time(nullptr);
    struct tm tmv;
    localtime_r(&now, &tmv);
    strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tmv);
    return buf;
}

void openlogfile() {
    const char *out = codef == stdout ? infname : codefname;
    std::string name = format_ss(logfnfmt, infname, out);
    saveoldfile(name.c_str());
    logf = fopen(name.c_str(), "w");
    if (!logf) {
        perror(name.c_str());
        verbose = 0;
        return;
    }
    starting_time = time(nullptr);
    fprintf(logf, "\nTranslation of %s to %s by xlt %s\n", infname, codefname, XLT_VERSION);
    fputs("Translated", logf);
    if (const char *user = getenv("USER"))
        fprintf(logf, " by %s", user);
    fprintf(logf, " on %s\n", timetext());
    fputs("\n\n", logf);
}

void closelogfile() {
    if (!logf)
        return;
    struct rusage ru;
    long used = getrusage(RUSAGE_SELF, &ru) == 0 ? ru.ru_maxrss * 1024L : 0;
    long secs = static_cast<long>(difftime(time(nullptr), starting_time));
    fputs("\n\n", logf);
    fprintf(logf, "Total memory used: %ld bytes.\n", used);
    fprintf(logf, "Processed %ld source lines in %ld:%ld seconds.\n", inf_ltotal, secs / 60,
            secs % 60);
    fprintf(logf, "\n\nTranslation completed on %s\n", timetext());
    fclose(logf);
    logf = nullptr;
}

[[noreturn]] static void showinitfile() {
    std::string path = format_s("%H/%s", "xltrc");
    FILE *f = fopen(path.c_str(), "r");
    if (!f) {
        perror(path.c_str());
        exit(1);
    }
    printf("# Copy of file %%H/xltrc => %s:\n\n", path.c_str());
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
        fwrite(buf, 1, n, stdout);
    fclose(f);
    exit(0);
}

void wrapup() {
    for (Symbol *bucket : symtab)
        dumpsymtable(bucket);
}
void mem_summary() {}

// The home directory when neither -H nor XLT_HOME names one: the data
// folder of an installation beside the binary (PREFIX/share/xlt for
// PREFIX/bin/xlt), else the source tree's share/ for a binary in a build tree.
static std::string defaulthome() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "xlt";
        if (access((installed / "xltrc").c_str(), R_OK) == 0)
            return installed.string();
    }
    return XLT_SOURCE_SHARE;
}

static void sethome(int argc, char **argv) {
    std::string home;
    const char *env = getenv("XLT_HOME");
    for (int i = 1; i + 1 < argc; i++)
        if (!strcmp(argv[i], "-H"))
            home = argv[i + 1];
    if (home.empty())
        home = env ? env : defaulthome();
    xlt_home = home;
}

static bool hasarg(int argc, char **argv, const char *sw) {
    for (int i = 1; i < argc; i++)
        if (!strcmp(argv[i], sw))
            return true;
    return false;
}

static void readconfigs(int argc, char **argv) {
    if (!hasarg(argc, argv, "-v")) {
        const char *rc = getenv("XLTRC");
        std::string name = rc ? rc : format_s("%H/%s", "xltrc");
        readrc(name.c_str(), 1);
    }
    for (int i = 1; i + 1 < argc; i++) {
        if (!strcmp(argv[i], "-c")) {
            if (strcmp(argv[i + 1], "-"))
                readrc(argv[i + 1], 1);
            return;
        }
    }
    if (!readrc("xltrc", 0))
        readrc(".xltrc", 0);
}

// The number after a prefix switch: an optional sign and digits, the rest
// ignored; `def` when nothing follows the switch letter.
static int switchnumber(const char *arg, int def) {
    return arg[2] ? static_cast<int>(strtol(arg + 2, nullptr, 10)) : def;
}

struct Switches {
    const char *infile = nullptr;
    const char *outfile = nullptr;
    bool unbuffered = false;
};

static bool endswith(const char *s, const char *suffix);

static void readswitches(int argc, char **argv, Switches &sw) {
    requested_module = nullptr;
    found_module = 0;
    error_crash = 0;
    conserve_mem = 1;
    regression = 0;
    verbose = 0;
    partialdump = 1;
    searchfiles.clear();
    auto needarg = [&](int &i) -> const char * {
        if (i + 1 >= argc)
            usage();
        return argv[++i];
    };
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (a[0] != '-' || !a[1]) {
            if (!sw.infile)
                sw.infile = a;
            else if (!requested_module)
                requested_module = stralloc(a);
            else
                usage();
        } else if (!strcmp(a, "-i") || !strcmp(a, "-v")) {
            // handled before the configuration files were read
        } else if (!strcmp(a, "-a")) {
            ansiC = 1;
        } else if (!strncmp(a, "-L", 2)) {
            copystr(language, OPTSTRSIZE, a[2] ? a + 2 : needarg(i));
            upc(language);
        } else if (!strcmp(a, "-q")) {
            quietmode = 1;
        } else if (!strcmp(a, "-o")) {
            if (sw.outfile)
                usage();
            sw.outfile = needarg(i);
        } else if (!strcmp(a, "-h")) {
            if (*hdrfname)
                usage();
            setfname(hdrfname, needarg(i));
        } else if (!strcmp(a, "-s")) {
            const char *f = needarg(i);
            if (!strcmp(f, "-")) {
                strlist_empty(&librfiles);
            } else if (searchfiles.size() >= MAXSEARCHFILES) {
                fprintf(stderr, "xlt: too many -s files (at most %d)\n", MAXSEARCHFILES);
                exit(1);
            } else {
                searchfiles.push_back(f);
            }
        } else if (!strcmp(a, "-c") || !strcmp(a, "-H")) {
            needarg(i);
        } else if (!strncmp(a, "-I", 2)) {
            strlist_append(&importdirs, a[2] ? a + 2 : needarg(i));
        } else if (!strncmp(a, "-p", 2)) {
            showprogress = switchnumber(a, 25);
            sw.unbuffered = true;
        } else if (!strcmp(a, "-e")) {
            copysource++;
        } else if (!strcmp(a, "-t")) {
            tokentrace++;
        } else if (!strcmp(a, "-x")) {
            error_crash++;
        } else if (!strncmp(a, "-E", 2)) {
            maxerrors = switchnumber(a, 0);
        } else if (!strcmp(a, "-F")) {
            partialdump = 0;
        } else if (!strncmp(a, "-d", 2)) {
            debug = static_cast<short>(switchnumber(a, 1));
            sw.unbuffered = true;
        } else if (!strncmp(a, "-B", 2)) {
            // The line-breaker self-test; with a C file
            // as the last argument it re-breaks that file and ends the run.
            int level = switchnumber(a, 1);
            if (i == argc - 2 && endswith(argv[argc - 1], ".c")) {
                testlinebreaker(level, argv[argc - 1]);
                exit(0);
            }
            testlinebreaker(level, nullptr);
        } else if (!strncmp(a, "-C", 2)) {
            cmtdebug = switchnumber(a, 1);
        } else if (!strcmp(a, "-R")) {
            regression = 1;
        } else if (!strncmp(a, "-V", 2)) {
            verbose = switchnumber(a, 1);
        } else if (!strncmp(a, "-M", 2)) {
            conserve_mem = switchnumber(a, 1);
        } else {
            usage();
        }
    }
}

static bool endswith(const char *s, const char *suffix) {
    size_t n = strlen(s), m = strlen(suffix);
    return n >= m && !strcmp(s + n - m, suffix);
}

static void openinput(Switches &sw, std::string &outname) {
    if (sw.infile && strcmp(sw.infile, "-")) {
        if (strlen(sw.infile) > 2 && endswith(sw.infile, ".c")) {
            fputs("What is wrong with this picture?\n", stderr);
            exit(1);
        }
        setfname(infname, sw.infile);
        inf = fopen(infname, "r");
        struct stat st;
        if (inf && fstat(fileno(inf), &st) == 0 && S_ISDIR(st.st_mode)) {
            fclose(inf);
            inf = nullptr;
            errno = EISDIR;
        }
        if (!inf) {
            perror(infname);
            exit(1);
        }
        if (outname.empty())
            outname = format_s(codefnfmt, infname);
    } else {
        inf = stdin;
        setfname(infname, "<stdin>");
        if (outname.empty())
            outname = "-";
    }
}

static void openoutput(const std::string &outname, bool unbuffered) {
    if (outname.empty()) {
        fputs("xlt: no name for the C output: give -o, or set CODEFILENAME in xltrc\n", stderr);
        exit(1);
    }
    if (outname != "-") {
        setfname(codefname, outname.c_str());
        saveoldfile(codefname);
        codef = fopen(codefname, "w");
        if (!codef) {
            perror(codefname);
            exit(1);
        }
    } else {
        codef = stdout;
        setfname(codefname, "<stdout>");
    }
    if (unbuffered)   // before anything is written, as setvbuf requires
        setvbuf(codef, nullptr, _IONBF, 0);
    if (codef != stdout)
        fputs("/* Output from xlt, the Pascal-to-C translator */\n", codef);
    outf = codef;
    outf_lnum = 1;
    logf = nullptr;
    if (verbose)
        openlogfile();
}

// Closes the C output (flushes standard output).  A C file that could not be
// written completely, on a full disk for instance, ends the run with status 1
// rather than passing for a translation.
static void closeoutput() {
    bool failed = ferror(codef) != 0;
    if (codef == stdout)
        failed |= fflush(stdout) != 0;
    else
        failed |= fclose(codef) != 0;
    if (failed) {
        perror(codefname);
        exit_failure();
    }
}

// Reads the interface files of LIBRARYFILE and then of the -s switches,
// quietly, before the program: their modules are known to every import.
static void readsearchfiles() {
    int savequiet = quietmode;
    quietmode = 1;
    librarytext++;
    for (Strlist *sl = librfiles; sl; sl = sl->next)
        p_search(format_none(sl->s), "pas", 0);
    librarytext--;
    for (const std::string &f : searchfiles)
        p_search(format_none(f.c_str()), "pas", 1);
    quietmode = static_cast<short>(savequiet);
}

// A module that an import named and no search found leaves C that cannot
// compile: the run fails after the output is complete.
static void reportmissingmodules() {
    if (!missingmodules)
        return;
    fputs("xlt: could not find module", stderr);
    fputs(missingmodules->next ? "s" : "", stderr);
    for (Strlist *sl = missingmodules; sl; sl = sl->next)
        fprintf(stderr, " %s", sl->s);
    fputs(" (give the folder with -I, or set IMPORTDIR or IMPORTFROM)\n", stderr);
    exit_failure();
}

// Defines the macros gathered from the configuration files.
static void define_addmacros() {
    for (Strlist *sl = addmacros; sl; sl = sl->next)
        defmacro(sl->s, static_cast<int>(sl->value), "<macro>", 0);
    strlist_empty(&addmacros);
}

int xlt_main(int argc, char **argv) {
    std::set_new_handler(newhandler);
    sethome(argc, argv);
    init_stuff();
    if (hasarg(argc, argv, "-i"))
        showinitfile();
    initrc();
    setup_dir();
    readconfigs(argc, argv);

    Switches sw;
    readswitches(argc, argv, sw);
    std::string outname = sw.outfile ? sw.outfile : "";
    if (requested_module && outname.empty())
        outname = format_ss(modulefnfmt, sw.infile ? sw.infile : "", requested_module);
    openinput(sw, outname);
    openoutput(outname, sw.unbuffered);

    // The subsystems are set up in this fixed order; the presets must see
    // every explicit setting, including directive comments at the top.
    setup_complete = 0;
    init_lex();
    leadingcomments();
    postrc();
    setup_comment();
    setup_lex();
    setup_out();
    setup_decl();
    setup_parse();
    setup_funcs();
    apply_tweaksymbols();
    apply_synonyms();
    define_addmacros();
    handle_nameof();
    setup_complete = 1;
    readsearchfiles();

    p_program();
    end_source();
    flush_pending_comments();
    showendnotes();
    check_unused_macros();

    fputc('\n', stdout);
    if (showprogress == 0)
        fputc('\n', stderr);
    output("\n");
    if (requested_module && !found_module)
        error(format_s("Module \"%s\" not found in file", requested_module));
    if (codef != stdout)
        output("\n\n/* End. */\n");
    if (inf != stdin)
        fclose(inf);
    closeoutput();
    closelogfile();
    mem_summary();
    reportmissingmodules();
    if (!quietmode)
        fputs("Translation completed.\n", stderr);
    return 0;
}

}  // namespace xlt
