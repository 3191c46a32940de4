/* I/O results after failed opens and reads, in the unchecked form
   (P_setio, P_checkio) and the checked one (P_escio inside TRY); and the
   text-file helpers: eof, eoln, line skipping, packed arrays of char,
   file sizes, file names, program arguments and the dialect extras;
   Turbo's number reads and its pending I/O error. */
#include <xlt/xlt.h>
#include "check.h"

static FILE *text_with(const char *contents)
{
    FILE *f = tmpfile();

    fputs(contents, f);
    rewind(f);
    return f;
}

static void test_failed_open(void)
{
    FILE *f;

    P_ioresult = 99;
    f = fopen("/nonexistent-dir/none.txt", "r");
    P_setio(f != NULL, FileNotFound);           /* as after reset(f, name) under $I- */
    CHECK(f == NULL && P_ioresult == FileNotFound);
    f = tmpfile();
    CHECK(P_setio(f != NULL, FileNotFound) == 1 && P_ioresult == 0);
    fclose(f);

    /* Checked: the open failure escapes with -10 and the code. */
    P_ioresult = 0;
    TRY(try1);
        f = fopen("/nonexistent-dir/none.txt", "r");
        if (f == NULL)
            P_escio(FileNotFound);
        CHECK(0);
    RECOVER(try1);
        CHECK(P_escapecode == P_ESC_IO && P_ioresult == FileNotFound);
    ENDTRY(try1);
}

static int eof_calls;

static int counted_eof(FILE *f)
{
    eof_calls++;
    return P_eof(f);
}

static void test_failed_reads(void)
{
    FILE *f = text_with("12 abc");
    FILE *closed = NULL;
    long n = 0;
    int r;

    /* The form generated for read(f, n) under $I-. */
    r = fscanf(f, "%ld", &n);
    P_setio(r == 1, feof(f) != 0 ? EndOfFile : BadInputFormat);
    CHECK(n == 12 && P_ioresult == 0);
    r = fscanf(f, "%ld", &n);
    P_setio(r == 1, feof(f) != 0 ? EndOfFile : BadInputFormat);
    CHECK(P_ioresult == BadInputFormat);
    P_readln(f);
    r = fscanf(f, "%ld", &n);
    P_setio(r == 1, feof(f) != 0 ? EndOfFile : BadInputFormat);
    CHECK(P_ioresult == EndOfFile);
    r = getc(f);
    P_setio(r != EOF, EndOfFile);
    CHECK(P_ioresult == EndOfFile);
    fclose(f);

    /* eof of a file not open: the value is not even computed. */
    eof_calls = 0;
    P_ioresult = 0;
    CHECK(P_checkio(closed != NULL, FileNotOpen, counted_eof(closed), 0) == 0);
    CHECK(P_ioresult == FileNotOpen && eof_calls == 0);
    f = text_with("");
    CHECK(P_checkio(f != NULL, FileNotOpen, counted_eof(f), 0) == 1);
    CHECK(P_ioresult == 0 && eof_calls == 1);
    fclose(f);
}

static void test_lines(void)
{
    FILE *f = text_with("ab\ncdefgh\n  \t x\n\n");
    char pa[4];
    int c;

    P_readpaoc(f, pa, sizeof pa);               /* short line: blank-padded */
    CHECK(!memcmp(pa, "ab  ", 4) && P_eoln(f));
    P_readln(f);
    pa[3] = '#';
    P_readlnpaoc(f, pa, 3);                     /* long line: cut, rest skipped */
    CHECK(!memcmp(pa, "cde#", 4));              /* nothing past the size written */
    CHECK(P_skipspace(f) == f && getc(f) == 'x');
    CHECK(P_eoln(f) && !P_eof(f));
    P_readln(f);
    CHECK(P_eoln(f) && P_skipspace(f) == f && P_eoln(f));  /* no skipping of line ends */
    P_readln(f);
    CHECK(P_eof(f) && P_eoln(f));
    P_readln(f);                                /* at the end: nothing happens */
    P_readpaoc(f, pa, sizeof pa);
    CHECK(!memcmp(pa, "    ", 4) && P_eof(f));
    c = getc(f);
    CHECK(c == EOF);
    fclose(f);

    /* SEEKEOF skips line ends too; SEEKEOLN (above) stops at them. */
    f = text_with(" \t\n\n  7\n \n");
    CHECK(P_skipwhite(f) == f && getc(f) == '7');
    CHECK(P_skipwhite(f) == f && P_eof(f));
    CHECK(P_skipwhite(NULL) == NULL);
    fclose(f);

    /* Output-only streams: eof is true and no error is left behind. */
    f = fopen("/dev/null", "w");
    if (f) {
        CHECK(P_eof(f) && !ferror(f));
        fclose(f);
    }
    CHECK(P_eof(NULL) && P_eoln(NULL) && P_skipspace(NULL) == NULL);
}

static void test_sizes(void)
{
    FILE *f = tmpfile();
    long v[3] = {1, 2, 3};

    CHECK(P_maxpos(f) == -1);
    fwrite(v, sizeof v[0], 3, f);
    fseek(f, (long)sizeof v[0], SEEK_SET);
    CHECK(P_maxpos(f) == (long)sizeof v - 1);
    CHECK(P_maxpos(f) / (long)sizeof v[0] + 1 == 3);    /* FILESIZE as generated */
    CHECK(ftell(f) == (long)sizeof v[0]);               /* position kept */
    fclose(f);
    CHECK(P_maxpos(NULL) == -1);
}

static void test_names_and_args(void)
{
    static const char unterminated[4] = {'a', 'b', ' ', ' '};
    char *heap = (char *)malloc(4);
    char *argv[] = {"prog", "one", "seventeen", NULL};
    char s[6];

    memcpy(heap, unterminated, 4);               /* exactly 4 bytes, no terminator */
    CHECK(!strcmp(P_trimname(heap, 4), "ab"));
    CHECK(!strcmp(P_trimname("file.txt   ", 80), "file.txt"));
    CHECK(!strcmp(P_trimname("abc", 0), ""));
    CHECK(!strcmp(P_trimname("abcdef", 3), "abc"));
    free(heap);

    P_startup(3, argv);
    P_sun_argv(s, 5, 1);
    s[5] = '|';
    CHECK(!memcmp(s, "one  |", 6));
    P_sun_argv(s, 5, 2);                        /* cut to the array */
    CHECK(!memcmp(s, "seven|", 6));
    P_sun_argv(s, 5, 3);                        /* no such argument: blanks */
    CHECK(!memcmp(s, "     |", 6));
    P_sun_argv(s, 5, -1);
    CHECK(!memcmp(s, "     |", 6));
    CHECK(P_argc == 3 && !strcmp(P_argv[1], "one"));
}

static void test_extras(void)
{
    char d[12], t[12];
    int day, year, hh, mm, ss, cc;
    char mon[4];

    d[11] = t[11] = '#';
    VAXdate(d);
    VAXtime(t);
    CHECK(d[11] == '#' && t[11] == '#');        /* exactly 11 characters */
    d[11] = t[11] = '\0';
    CHECKF(sscanf(d, "%2d-%3[A-Z]-%4d", &day, mon, &year) == 3 && d[2] == '-' && d[6] == '-'
           && day >= 1 && day <= 31, "date \"%s\"", d);
    CHECKF(sscanf(t, "%2d:%2d:%2d.%2d", &hh, &mm, &ss, &cc) == 4 && hh < 24 && mm < 60,
           "time \"%s\"", t);

    MEM(0x40, 0x17) = 5;                         /* segment:offset is segment * 16 + offset */
    CHECK(MEM(0x417) == 5);
    MEM(0xFFFFF) = 1;                           /* the top byte, and wrap-around */
    CHECK(MEM(0x1FFFFF) == 1);
    MEMW(0x100) = 0xBEEF;
    CHECK(MEMW(0, 0x100) == 0xBEEF && MEMW(0x101) == 0xBEEF);   /* words are aligned */
    MEML(0x200) = -7;
    CHECK(MEML(0x20, 0) == -7);
    PORT(0x3F8) = 'A';
    CHECK(PORT(0x3F8) == 'A' && PORT(0x103F8) == 'A');
    PORTW(0x60) = 513;
    CHECK(PORTW(0x60) == 513);
    CHECK(memavail() > 0 && maxavail() > 0);
}

/* Turbo's number reads take the whole word up to a blank, tab or line end
   and leave that delimiter; the end of the file gives 0 and no error. */
static void test_turbo_numbers(void)
{
    static const struct {
        const char *text;
        int real, ok;
        double value;
        int next;                   /* the character left in the stream */
    } cases[] = {
        {"  -7  x", 0, 1, -7, ' '},
        {"\n\n $1F\t", 0, 1, 31, '\t'},
        {"+8", 0, 1, 8, EOF},
        {"12x\n", 0, 0, 0, '\n'},
        {"abc", 0, 0, 0, EOF},
        {"12,3 4", 0, 0, 0, ' '},
        {"   \n  ", 0, 1, 0, EOF},
        {"2.5e1 ", 1, 1, 25, ' '},
        {"-0.25\n", 1, 1, -0.25, '\n'},
        {"1.5x", 1, 0, 0, EOF},
        {"", 1, 1, 0, EOF},
    };
    size_t i;

    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        FILE *f = text_with(cases[i].text);
        long n = 99;
        double d = 99;
        int ok = cases[i].real ? P_readreal(f, &d) : P_readlong(f, &n);
        double got = cases[i].real ? d : (double)n;

        CHECKF(ok == cases[i].ok && got == cases[i].value && getc(f) == cases[i].next,
               "\"%s\": %d %g", cases[i].text, ok, got);
        fclose(f);
    }
}

/* Under P_turboio an error stays until P_getioresult reads it, and the
   readers and P_checkio do nothing meanwhile; without it every operation
   records its own result. */
static void test_turbo_pending(void)
{
    static const struct {
        long code, turbo;
    } numbers[] = {
        {FileNotFound, 2}, {EndOfFile, 100}, {FileWriteError, 101},
        {FileNotOpen, 103}, {BadInputFormat, 106}, {77, 77},
    };
    FILE *f = text_with("5\nrest\n");
    long n = 99;
    char buf[4];
    int evaluated = 0;
    size_t i;

    P_turboio = 1;
    P_ioresult = 0;
    P_setio(0, BadInputFormat);
    CHECK(P_setio(1, EndOfFile) == 1 && P_ioresult == BadInputFormat);
    P_setio(0, FileNotFound);
    CHECK(P_ioresult == BadInputFormat);
    CHECK(P_readlong(f, &n) == 1 && n == 0);
    P_readln(f);
    P_readpaoc(f, buf, 4);
    CHECK(memcmp(buf, "    ", 4) == 0);
    CHECK(P_checkio(++evaluated, FileNotFound, 1, -1) == -1 && evaluated == 0);
    CHECK(P_getioresult() == 106 && P_ioresult == 0 && P_getioresult() == 0);
    CHECK(P_readlong(f, &n) == 1 && n == 5);      /* nothing was taken meanwhile */
    CHECK(P_checkio(++evaluated, FileNotFound, 1, -1) == 1 && evaluated == 1);
    for (i = 0; i < sizeof numbers / sizeof numbers[0]; i++) {
        P_ioresult = numbers[i].code;
        CHECKF(P_getioresult() == numbers[i].turbo, "code %ld", numbers[i].code);
    }

    P_turboio = 0;
    P_setio(0, BadInputFormat);
    CHECK(P_setio(1, BadInputFormat) == 1 && P_ioresult == 0);
    P_ioresult = BadInputFormat;
    P_readln(f);
    CHECK(getc(f) == 'r');
    P_ioresult = 0;
    fclose(f);
}

int main(int argc, char **argv)
{
    P_startup(argc, argv);
    test_failed_open();
    test_failed_reads();
    test_lines();
    test_sizes();
    test_names_and_args();
    test_extras();
    test_turbo_numbers();
    test_turbo_pending();
    return check_done("io");
}
