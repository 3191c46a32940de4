// The header compiled as C++, as generated code in C++ mode includes it:
// TRY blocks (also left by return), sets, strings, packed arrays and file
// buffers.  Its output is compared with header_cxx.out.
#include <xlt/xlt.h>

struct rec {
    long key;
};

static int leave(void)
{
    TRY(try1);
        return 1;
    RECOVER(try1);
    ENDTRY(try1);
    return 0;
}

int main(int argc, Char *argv[])
{
    long s[100 / 32 + 2];
    Char buf[32];
    unsigned char bits[4] = {0, 0, 0, 0};
    FILE *f;
    P_declbuf(f, , rec);
    rec r = {42};

    P_startup(argc, argv);
    P_setaddrange(P_setexpand(s, 0L), 10L, 12L);
    printf("set: %d %d\n", P_setin(11L, s), P_setin(13L, s));
    printf("str: %s\n", P_strsub(buf, "abcdef", 2L, 3L));
    P_storebits_UB(bits, 5, 3, 1, 3);
    printf("bits: %ld\n", P_getbits_UB(bits, 5, 1, 3));
    f = tmpfile();
    P_setupbuf(f, rec);
    P_putfbuf(f, rec, r);
    P_put(f, rec);
    rewind(f);
    P_resetbuf(f, rec);
    printf("buffer: %ld\n", P_getfbuf(f, rec).key);
    fclose(f);
    TRY(try2);
        leave();
        P_escape(4);
    RECOVER(try2);
        printf("escape %d, handlers left %d\n", P_escapecode, P_tryhead != NULL);
    ENDTRY(try2);
    return 0;
}
