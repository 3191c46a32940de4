/* Output from xlt, the Pascal-to-C translator */
/* From input file "conformant_bounds.pas" */


/* With 16-bit C ints the integer is long.  The bounds a call passes for a
   conformant parameter are written in the C type of the bound parameters,
   as unprototyped C needs: long bounds as long for a string literal, a
   varying string and an array actual, a char bound as a char. */

#include <xlt/xlt.h>


typedef long wide;


Static Char n[8], t[6];
Static long w[5], c[5];


Static Void show(L, H, s)
Const long L, H;
Char *s;
{
  printf("%ld\n", H - L + 1);
}


Static Void put(M, s)
Const long M;
Char *s;
{
  P_strsub(s, "x", 1, M);
}


Static Void span(LO, HI, a)
Const wide LO, HI;
long *a;
{
  a[HI - LO] = a[0];
}


Static Void letters(LO, HI, a)
Const Char LO, HI;
long *a;
{
  printf("%d\n", (unsigned char)HI - (unsigned char)LO);
}


int main(argc, argv)
int argc;
Char *argv[];
{
  P_startup(argc, argv);
  memcpy(n, "conforms", 8L);
  show(1L, 8L, n);
  show(1L, 12L, "literal text");
  put(5L, t);
  span(3L, 7L, w);
  letters('a', 'e', c);
  exit(EXIT_SUCCESS);
}



/* End. */
