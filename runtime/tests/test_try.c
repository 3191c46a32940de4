/* Escapes and TRY blocks: nesting, escapes raised two calls down, the
   goto form of RECOVER2, re-raising from a recover part, and TRY blocks
   left by return, break, continue and goto, which must not leave a handler
   behind for a later escape to jump into.
   With arguments, the program raises an escape that nothing handles; the
   test list checks its status and message. */
#include <xlt/xlt.h>
#include "check.h"

static char trace[64];

static void note(char c)
{
    size_t n = strlen(trace);

    if (n + 1 < sizeof trace) {
        trace[n] = c;
        trace[n + 1] = '\0';
    }
}

/* Escapes raised two calls below the caller. */
static void one_down(long code)
{
    note('d');
    P_escape(code);
}

static void two_down(long code)
{
    note('d');
    one_down(code);
    note('X');                      /* never reached */
}

/* A routine with its own TRY that handles code 7 and re-raises others
   as code + 100. */
static void middle(long code)
{
    TRY(try1);
        note('m');
        two_down(code);
        note('X');
    RECOVER(try1);
        note('r');
        if (P_escapecode != 7)
            P_escape(P_escapecode + 100);
    ENDTRY(try1);
    note('e');
}

static void test_nested(void)
{
    trace[0] = '\0';
    TRY(try2);
        note('o');
        middle(7);                  /* handled inside */
        note('n');
        middle(5);                  /* re-raised to here as 105 */
        note('X');
    RECOVER(try2);
        note('R');
        CHECKF(P_escapecode == 105, "outer got %d", P_escapecode);
    ENDTRY(try2);
    CHECKF(!strcmp(trace, "omddrenmddrR"), "trace %s", trace);
    CHECK(P_tryhead == NULL);

    /* Without the middle handler: from two levels down straight out. */
    trace[0] = '\0';
    TRY(try3);
        two_down(-20);
    RECOVER(try3);
        note('R');
        CHECK(P_escapecode == -20);
    ENDTRY(try3);
    CHECKF(!strcmp(trace, "ddR"), "trace %s", trace);
}

static void test_recover2_goto(void)
{
    P_tryframe *before = P_tryhead;

    TRY(try4);
        /* What the translator writes for escape(42) inside the TRY. */
        P_escapecode = 42;
        goto Ltry4;
    RECOVER2(try4, Ltry4);
        CHECK(P_escapecode == 42);
        CHECK(P_tryhead == before);     /* the handler is gone */
    ENDTRY(try4);

    /* The same for an I/O escape: both variables set, then the goto. */
    TRY(try5);
        P_escapecode = -10;
        P_ioresult = FileNotFound;
        goto Ltry5;
    RECOVER2(try5, Ltry5);
        CHECK(P_escapecode == -10 && P_ioresult == FileNotFound);
    ENDTRY(try5);
    CHECK(P_tryhead == before);

    /* An escape in the recover part of a nested TRY goes to the enclosing
       TRY's label, which leaves neither handler registered. */
    TRY(try14);
        TRY(try15);
            two_down(5);
        RECOVER(try15);
            P_escapecode = 6;
            goto Ltry14;
        ENDTRY(try15);
    RECOVER2(try14, Ltry14);
        CHECK(P_escapecode == 6 && P_tryhead == before);
    ENDTRY(try14);
    CHECK(P_tryhead == before);
}

/* Leaves its protected part by return. */
static int leave_by_return(void)
{
    TRY(try6);
        return 1;
    RECOVER(try6);
    ENDTRY(try6);
    return 0;
}

/* Leaves the recover part by return. */
static int leave_recover_by_return(void)
{
    TRY(try7);
        P_escape(3);
    RECOVER(try7);
        return P_escapecode;
    ENDTRY(try7);
    return 0;
}

static int escape_after(void)
{
    /* Fills the stack where the dead frames of the TRY blocks lay. */
    volatile char junk[512];

    memset((char *)junk, 0x7F, sizeof junk);
    P_escape(9);
}

static void test_leaving(void)
{
    int i, caught = 0;

    CHECK(leave_by_return() == 1);
    CHECK(P_tryhead == NULL);
    CHECK(leave_recover_by_return() == 3);
    CHECK(P_tryhead == NULL);

    for (i = 0; i < 3; i++) {
        TRY(try8);
            if (i == 1)
                break;
        RECOVER(try8);
        ENDTRY(try8);
    }
    CHECK(i == 1 && P_tryhead == NULL);
    for (i = 0; i < 3; i++) {
        TRY(try9);
            continue;
        RECOVER(try9);
        ENDTRY(try9);
    }
    CHECK(P_tryhead == NULL);
    TRY(try10);
        goto out;
    RECOVER(try10);
    ENDTRY(try10);
out:
    CHECK(P_tryhead == NULL);

    /* A later escape reaches the live handler, not a dead one. */
    TRY(try11);
        CHECK(leave_by_return() == 1);
        escape_after();
    RECOVER(try11);
        caught = P_escapecode;
    ENDTRY(try11);
    CHECK(caught == 9);
}

/* Raises the runtime's own escapes and gives the code each one leaves. */
static int code_of(int which)
{
    TRY(try12);
        switch (which) {
        case 0: P_outmem(); break;
        case 1: P_casecheck(); break;
        case 2: (void)(long *)P_nilcheck(); break;
        case 3: P_escio(EndOfFile); break;
        default: P_escape(0); break;
        }
        return 1000;
    RECOVER(try12);
        return P_escapecode;
    ENDTRY(try12);
    return 2000;
}

static void test_codes(void)
{
    CHECK(code_of(0) == P_ESC_OUTMEM);
    CHECK(code_of(1) == P_ESC_CASE);
    CHECK(code_of(2) == P_ESC_NIL);
    P_ioresult = 0;
    CHECK(code_of(3) == P_ESC_IO && P_ioresult == EndOfFile);
    CHECK(code_of(4) == 0);         /* HALT is catchable too */
}

/* Escapes with no handler: "unhandled N", "casecheck", "nilcheck",
   "escio N", "turboescio N" (with Turbo's numbers), or "rethrow N"
   (raised again from a recover part). */
static int unhandled(const char *what, long n)
{
    if (!strcmp(what, "unhandled"))
        P_escape(n);
    if (!strcmp(what, "casecheck"))
        P_casecheck();
    if (!strcmp(what, "nilcheck"))
        P_nilcheck();
    if (!strcmp(what, "escio"))
        P_escio(n);
    if (!strcmp(what, "turboescio")) {
        P_turboio = 1;
        P_escio(n);
    }
    if (!strcmp(what, "rethrow")) {
        TRY(try13);
            P_escape(n);
        RECOVER(try13);
            P_escape(P_escapecode);
        ENDTRY(try13);
    }
    return 99;
}

int main(int argc, char **argv)
{
    P_startup(argc, argv);
    if (argc > 1)
        return unhandled(argv[1], argc > 2 ? atol(argv[2]) : 0);
    test_nested();
    test_recover2_goto();
    test_leaving();
    test_codes();
    return check_done("try");
}
