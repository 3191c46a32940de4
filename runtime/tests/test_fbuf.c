/* File buffers mixed with direct reads: f^ on text and binary files must
   never take bytes that getc, fscanf or fread expect next, must notice
   when a direct read has moved the stream, and must support updating a
   component in place.  Companions are declared with the macros, as
   generated code declares them: for variables, record fields and P_TEXT.
   "--emit" writes a fixture to standard output; "--pipe" reads it from
   standard input, a pipe, where a binary read-ahead has to consume. */
#include <xlt/xlt.h>
#include "check.h"

typedef struct rec {
    long key;
    double val;
} rec;

static FILE *text_with(const char *contents)
{
    FILE *f = tmpfile();

    fputs(contents, f);
    rewind(f);
    return f;
}

static void test_text_peek(void)
{
    FILE *tf = text_with("ab\ncd\n12 34\n");
    P_declbuf(tf, , Char);
    char ch = 0;
    long n = 0;

    P_resetbuf(tf, Char);
    CHECK(P_chargetfbuf(tf) == 'a');
    CHECK(P_chargetfbuf(tf) == 'a');            /* looking twice takes nothing */
    CHECK(getc(tf) == 'a');                     /* the rewrite of x := f^; get(f) */
    CHECK(P_chargetfbuf(tf) == 'b');
    P_charget(tf);
    CHECK(P_chargetfbuf(tf) == ' ' && P_eoln(tf));  /* a line end reads as a blank */
    CHECK(getc(tf) == '\n');
    CHECK(P_chargetfbuf(tf) == 'c');
    CHECK(fscanf(tf, "%c", &ch) == 1 && ch == 'c');
    CHECK(P_chargetfbuf(tf) == 'd');
    P_readln(tf);
    CHECK(P_chargetfbuf(tf) == '1');
    CHECK(fscanf(tf, "%ld", &n) == 1 && n == 12);
    CHECK(P_chargetfbuf(tf) == ' ');
    P_charget(tf);
    CHECK(P_chargetfbuf(tf) == '3');
    CHECK(fscanf(tf, "%ld", &n) == 1 && n == 34);
    CHECK(!P_eofbuf(tf) && P_eoln(tf));
    P_readln(tf);
    CHECK(P_eofbuf(tf) && P_eof(tf));
    CHECK(P_chargetfbuf(tf) == ' ');
    fclose(tf);
}

static void test_text_put(void)
{
    P_TEXT t;
    char line[16];

    t.f = tmpfile();
    P_setupbuf(t.f, Char);
    P_charputfbuf(t.f, 'x');
    CHECK(P_chargetfbuf(t.f) == 'x');           /* f^ := 'x' is visible before PUT */
    P_charput(t.f);
    putc('y', t.f);                             /* a direct write after it */
    P_charputfbuf(t.f, 'z');
    P_charput(t.f);
    rewind(t.f);
    P_resetbuf(t.f, Char);
    CHECK(fgets(line, sizeof line, t.f) && !strcmp(line, "xyz"));
    fclose(t.f);
}

/* Writes records 0..n-1 (val = key / 2), alternating PUT and fwrite. */
static FILE *records(int n)
{
    FILE *wf = tmpfile();
    P_declbuf(wf, , rec);
    int i;

    P_setupbuf(wf, rec);
    for (i = 0; i < n; i++) {
        rec r;

        r.key = i;
        r.val = i / 2.0;
        if (i % 2) {
            fwrite(&r, sizeof r, 1, wf);
        } else {
            P_putfbuf(wf, rec, r);
            P_put(wf, rec);
        }
    }
    rewind(wf);
    return wf;
}

static void test_binary_mixed(void)
{
    FILE *bf = records(6);
    P_declbuf(bf, static, rec);
    rec r;

    P_resetbuf(bf, rec);
    CHECK(P_getfbuf(bf, rec).key == 0);
    CHECK(fread(&r, sizeof r, 1, bf) == 1 && r.key == 0);   /* f^ gave its bytes back */
    CHECK(P_getfbuf(bf, rec).key == 1);         /* the direct read moved the stream */
    P_get(bf, rec);
    CHECK(P_getfbuf(bf, rec).key == 2);
    r = P_getfbuf(bf, rec);                     /* x := f^; get(f) without the rewrite */
    P_get(bf, rec);
    CHECK(r.key == 2);
    CHECK(fread(&r, sizeof r, 1, bf) == 1 && r.key == 3);   /* ... and with it */
    CHECK(P_getfbuf(bf, rec).key == 4 && P_getfbuf(bf, rec).val == 2.0);
    CHECK(P_fileposbuf(bf) / (long)sizeof(rec) == 4);
    CHECK(!P_eofbuf(bf));
    P_get(bf, rec);
    P_get(bf, rec);
    CHECK(P_eofbuf(bf));

    /* Update in place: seek to record 1, change a field of f^, PUT. */
    fseek(bf, (long)sizeof(rec), SEEK_SET);
    P_setupbuf(bf, rec);
    P_getfbuf(bf, rec).val = 9.5;
    CHECK(P_getfbuf(bf, rec).key == 1 && P_getfbuf(bf, rec).val == 9.5);
    P_put(bf, rec);
    CHECK(P_getfbuf(bf, rec).key == 2 && P_getfbuf(bf, rec).val == 1.0);
    rewind(bf);
    CHECK(fread(&r, sizeof r, 1, bf) == 1 && r.key == 0);
    CHECK(fread(&r, sizeof r, 1, bf) == 1 && r.key == 1 && r.val == 9.5);
    CHECK(fread(&r, sizeof r, 1, bf) == 1 && r.key == 2 && r.val == 1.0);
    fclose(bf);
}

static void test_field_buffer(void)
{
    struct {
        int id;
        FILE *f;
        P_declbufnc(f, long);
    } holder;

    holder.f = tmpfile();
    P_setupbuf(holder.f, long);
    P_putfbuf(holder.f, long, 77);
    CHECK(P_getfbuf(holder.f, long) == 77);
    P_put(holder.f, long);
    rewind(holder.f);
    P_resetbuf(holder.f, long);
    CHECK(P_getfbuf(holder.f, long) == 77 && !P_eofbuf(holder.f));
    P_get(holder.f, long);
    CHECK(P_eofbuf(holder.f));
    fclose(holder.f);
}

/* A stream whose name is a macro, as stdin may be: the companions keep
   the name as written. */
static FILE *realstream;
#define ALIAS realstream
P_declbuf(ALIAS, static volatile, Char);

typedef long triple[3];

static void test_names_and_arrays(void)
{
    FILE *af = tmpfile();
    P_declbuf(af, , triple);
    static const triple one = {1, 2, 3}, two = {4, 5, 6};

    realstream = text_with("q");
    P_resetbuf(ALIAS, Char);
    CHECK(P_chargetfbuf(ALIAS) == 'q' && !P_eofbuf(ALIAS));
    P_charget(ALIAS);
    CHECK(P_eofbuf(ALIAS));
    fclose(realstream);

    /* A file of arrays: the buffer is an array, copied whole. */
    P_setupbuf(af, triple);
    P_arrayputfbuf(af, one, triple);
    P_arrayput(af, triple);
    P_arrayputfbuf(af, two, triple);
    P_arrayput(af, triple);
    rewind(af);
    P_resetbuf(af, triple);
    CHECK(P_arraygetfbuf(af, triple)[2] == 3);
    P_arrayget(af, triple);
    CHECK(P_arraygetfbuf(af, triple)[0] == 4 && P_arraygetfbuf(af, triple)[2] == 6);
    fclose(af);
}

static void test_unopened(void)
{
    FILE *nf = NULL;
    P_declbuf(nf, , rec);
    rec r = {5, 0.5};

    /* A file never opened: no crash, and it reads as being at its end. */
    P_putfbuf(nf, rec, r);
    P_put(nf, rec);
    P_get(nf, rec);
    (void)P_getfbuf(nf, rec);
    CHECK(P_eofbuf(nf) && P_eof(nf) && P_eoln(nf));
}

/* The fixture for --pipe: a text line, then three records. */
static int emit(void)
{
    int i;

    fputs("t\n", stdout);
    for (i = 0; i < 3; i++) {
        rec r;

        r.key = 10 + i;
        r.val = 0;
        fwrite(&r, sizeof r, 1, stdout);
    }
    return 0;
}

static int read_pipe(void)
{
    FILE *pin = stdin, *keep;
    P_declbuf(pin, , rec);
    rec r;

    CHECK(P_chargetfbuf(stdin) == 't');         /* text peeks work on a pipe */
    CHECK(getc(stdin) == 't' && getc(stdin) == '\n');
    P_resetbuf(pin, rec);
    CHECK(P_getfbuf(pin, rec).key == 10);       /* consumed: a pipe cannot seek */
    CHECK(P_getfbuf(pin, rec).key == 10);       /* but read once only */
    CHECK(!P_eofbuf(pin));                      /* the pending record is not the end */
    keep = pin;
    pin = NULL;                                 /* ... but once closed the file is */
    CHECK(P_eofbuf(pin));
    pin = keep;
    P_get(pin, rec);                            /* passes it without reading */
    CHECK(P_getfbuf(pin, rec).key == 11);
    P_get(pin, rec);
    CHECK(fread(&r, sizeof r, 1, stdin) == 1 && r.key == 12);
    CHECK(P_eofbuf(pin));
    return check_done("fbuf pipe");
}

int main(int argc, char **argv)
{
    P_startup(argc, argv);
    if (argc > 1 && !strcmp(argv[1], "--emit"))
        return emit();
    if (argc > 1 && !strcmp(argv[1], "--pipe"))
        return read_pipe();
    test_text_peek();
    test_text_put();
    test_binary_mixed();
    test_field_buffer();
    test_names_and_arrays();
    test_unopened();
    return check_done("fbuf");
}
