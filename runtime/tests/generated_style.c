/* A program written the way xlt writes translated Pascal: one include,
   the portability words, buffered files declared with the buffer macros,
   sets as arrays of long, packed arrays through the bit macros, TRY
   blocks in both forms, string temporaries and I/O checks.  Its output is
   compared with generated_style.out. */

#include <xlt/xlt.h>


/* Exercises sets, strings, buffered and text files, packed arrays, I/O results and escapes,
   printing what each step yields. main calls P_startup first and then runs the sections in a fixed
   order, which is also the order of the printed lines. primes is shared: sieve fills it, main
   reduces it to the members above 50 and later overwrites it with smallset. report and textfile
   open and close their own temporary files. safemod and ioresults catch their own escapes, while
   those of checkdepth and classify unwind to TRY blocks in main. */
typedef struct rec {
    long key;
    double val;
} rec;

typedef struct LOC_report {
    long count;
} LOC_report;


Static FILE *data;
P_declbuf(data, Static, rec);
Static P_TEXT notes;
Static long primes[200 / 32 + 2];
Static long smallset;
/* 13 bytes give 104 bits, enough for the one-bit elements 0..99 that packed stores. */
Static unsigned char flags[13];
Static short nibbles[4];
Static long packedword;
Static P_Procedure hook;
Static Char name[P_FNSIZE];
Static long depth;


/* Pascal: function safemod(a, b: integer): integer; with try/recover */
Static long safemod(long a, long b)
{
    long Result;

    TRY(try1);
        Result = P_mod(a, b);
    RECOVER(try1);
        /* Only code -5 becomes a result; any other code is raised again for an outer handler. */
        if (P_escapecode != -5)
            P_escape(P_escapecode);
        /* The escape left P_mod before its assignment took place, so Result has no value until
           this line. */
        Result = -1;
    ENDTRY(try1);
    return Result;
}

/* Called with 1, it recurses to n = 3 and escapes there with code 3, abandoning three active
   calls; depth is then 3. */
Static Void checkdepth(long n)
{
    depth++;
    if (n > 2)
        P_escape(n);
    if (n < 100)
        checkdepth(n + 1);
}

Static Void sieve(long n)
{
    long i, j, FORLIM;

    P_setexpand(primes, 0L);
    P_setaddrange(primes, 2L, n);
    /* The limit is copied once before the loop, as a Pascal FOR evaluates its bound only on entry. */
    FORLIM = n;
    for (i = 2; i <= FORLIM; i++) {
        if (P_setin(i, primes)) {
            /* Smaller multiples of i have a smaller prime factor and are already gone. With n =
               60, i = 7 removes 49 and 56, while i = 11 would start at 121 and removes nothing. */
            for (j = i * i; j <= n; j += i)
                P_setrem(primes, j);
        }
    }
}

Static Void showset(long *s, long hi)
{
    long i;

    for (i = 0; i <= hi; i++) {
        if (P_setin(i, s))
            printf(" %ld", i);
    }
    putchar('\n');
}

Static Void strings(void)
{
    Char s[256], STR1[256], STR2[256];

    strcpy(s, "Hello, world");
    printf("copy: '%s'\n", P_strsub(STR1, s, 8L, 5L));
    printf("pos: %ld %ld\n", P_strpos(s, "o", 1L), P_strpos(s, "xyz", 1L));
    P_strinsert("big ", s, 8L);
    printf("insert: '%s'\n", s);
    P_strdelete(s, 1L, 7L);
    printf("delete: '%s'\n", s);
    /* Source and target are the same buffer, and the count asks for more than remains: "big world"
       from position 5 leaves "world". */
    P_strsub(s, s, 5L, 255L);
    printf("in place: '%s'\n", s);
    printf("pad: '%s'\n", P_strpad(STR2, "ab", '.', 5L));
    strcpy(STR1, P_strltrim("   left"));
    printf("trim: '%s' '%s'\n", STR1, P_strrtrim(strcpy(STR2, "right   ")));
    printf("repeat: '%s'\n", P_strrpt(STR1, "-=", 3L));
}

Static Void report(void)
{
    LOC_report V;
    rec r;

    V.count = 0;
    data = tmpfile();
    P_setupbuf(data, rec);
    for (r.key = 1; r.key <= 4; r.key++) {
        r.val = r.key * 1.5;
        P_putfbuf(data, rec, r);
        P_put(data, rec);
    }
    rewind(data);
    P_resetbuf(data, rec);
    /* Look at each record through data^ before taking it. */
    while (!P_eofbuf(data)) {
        /* Looking through the buffer must not consume the record, because the fread below has to
           receive the same one. The total adds keys, not records: 2 + 4 = 6. */
        if (P_getfbuf(data, rec).key % 2 == 0)
            V.count += P_getfbuf(data, rec).key;
        fread(&r, sizeof(rec), 1, data);
        printf("record %ld %.1f\n", r.key, r.val);
    }
    printf("even keys: %ld\n", V.count);
    if (data != NULL)
        fclose(data);
    data = NULL;
}

Static Void textfile(void)
{
    Char c, first[3], second[3];
    long words = 0;

    notes.f = tmpfile();
    P_setupbuf(notes.f, Char);
    fprintf(notes.f, "two words\nand three more\n");
    rewind(notes.f);
    P_resetbuf(notes.f, Char);
    while (!P_eof(notes.f)) {
        /* This test must come before the character is used, since a line end shows up in the
           buffer as a blank. */
        if (P_eoln(notes.f)) {
            P_readln(notes.f);
            continue;
        }
        c = P_chargetfbuf(notes.f);
        P_charget(notes.f);
        /* A word is counted at its last character, when a blank or a line end follows; c keeps
           that character after P_charget has moved on. The two lines give 2 + 3 = 5. */
        if (c != ' ' && (P_chargetfbuf(notes.f) == ' ' || P_eoln(notes.f)))
            words++;
    }
    printf("words: %ld\n", words);
    rewind(notes.f);
    /* The targets hold exactly three characters with no terminator, hence the %.3s below. */
    P_readlnpaoc(notes.f, &first, (long)sizeof(first));
    P_readpaoc(notes.f, &second, (long)sizeof(second));
    printf("first words: '%.3s' '%.3s'\n", first, second);
    fclose(notes.f);
    notes.f = NULL;
}

Static Void packed(void)
{
    long i, sum = 0;

    memset(flags, 0, sizeof(flags));
    for (i = 0; i <= 99; i += 3)
        P_putbits_UB(flags, i, 1, 0, 3);
    /* Every third flag from 0 to 99 was set, so the sum is 34. */
    for (i = 0; i <= 99; i++)
        sum += P_getbits_UB(flags, i, 0, 3);
    printf("flags set: %ld\n", sum);
    memset(nibbles, 0, sizeof(nibbles));
    /* Values run from -8 to 7, the full signed range of four bits; elements 0, 8 and 15 read back
       as -8, 0 and 7. */
    for (i = 0; i <= 15; i++)
        P_storebits_SB(nibbles, i, i - 8, 2, 4);
    printf("nibbles: %ld %ld %ld\n", P_getbits_SB(nibbles, 0, 2, 4),
           P_getbits_SB(nibbles, 8, 2, 4), P_getbits_SB(nibbles, 15, 2, 4));
    packedword = 0;
    /* Element 5 of two bits starts at bit 10, so the word becomes 3 << 10 = 3072. */
    P_storebits_US(packedword, 5, 3, 1);
    printf("word: %ld %ld\n", packedword, P_getbits_US(packedword, 5, 1));
}

Static Void ioresults(void)
{
    FILE *f;
    boolean b;

    f = fopen("/nonexistent-dir/x.dat", "r");
    P_setio(f != NULL, FileNotFound);
    printf("ioresult after open: %ld\n", P_ioresult);
    b = P_checkio(f != NULL, FileNotOpen, P_eof(f), 0);
    printf("eof of closed file: %d (ioresult %ld)\n", b, P_ioresult);
    TRY(try2);
        if (f == NULL)
            P_escio(FileNotFound);
        printf("not reached\n");
    RECOVER(try2);
        printf("escape %d, ioresult %ld\n", P_escapecode, P_ioresult);
    ENDTRY(try2);
}

/* Any n other than 1 escapes from P_casecheck, so the final return is not reached. */
Static long classify(long n)
{
    switch (n) {

    case 1:
        return 10;
        break;

    default:
        P_casecheck();   /* CASE value range error */
        break;
    }
    return 0;
}

int main(int argc, Char *argv[])
{
    long i;
    long SET1[60 / 32 + 2], SET2[60 / 32 + 2], SET3[60 / 32 + 2];

    P_startup(argc, argv);
    hook.proc = NULL;
    hook.link = NULL;
    strcpy(name, "notes.txt");
    sieve(60L);
    printf("primes:");
    showset(primes, 60L);
    smallset = (1L << 3) | (1L << 5);
    printf("union:");
    /* Each operand and the result has its own array. The union of {3, 5} and 40..42 is printed as
       3 5 40 41 42. */
    showset(P_setunion(SET1, P_setexpand(SET2, smallset),
                       P_setaddrange(P_setexpand(SET3, 0L), 40L, 42L)), 60L);
    P_setdiff(primes, primes, P_setaddrange(P_setexpand(SET1, 0L), 0L, 50L));
    printf("primes above 50:");
    showset(primes, 60L);
    printf("small in big: %d\n", P_setin(5L, P_setexpand(primes, smallset)));
    printf("mod: %ld %ld %ld\n", safemod(-7L, 3L), P_rem(-7L, 3L), safemod(5L, 0L));
    printf("round: %ld %ld\n", P_round(2.5), P_round(-2.5));
    strings();
    report();
    textfile();
    packed();
    ioresults();
    TRY(try3);
        depth = 0;
        checkdepth(1L);
    RECOVER(try3);
        printf("escape %d after %ld calls\n", P_escapecode, depth);
    ENDTRY(try3);
    TRY(try4);
        /* The goto enters the recovery part without raising an escape, so the code must be stored
           by hand first. */
        P_escapecode = 17;
        goto Ltry4;
    RECOVER2(try4, Ltry4);
        printf("goto escape %d\n", P_escapecode);
    ENDTRY(try4);
    TRY(try5);
        i = classify(1L) + classify(2L);
        printf("not reached %ld\n", i);
    RECOVER(try5);
        printf("case escape %d\n", P_escapecode);
    ENDTRY(try5);
    /* An empty handler list shows that the TRY blocks above have all removed their handlers,
       including those left by an escape or a goto. */
    if (hook.proc == NULL && P_tryhead == NULL)
        printf("done %s\n", name);
    exit(EXIT_SUCCESS);
}
