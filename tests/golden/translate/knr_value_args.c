/* Output from xlt, the Pascal-to-C translator */
/* From input file "knr_value_args.pas" */


/* With 16-bit C ints and old-style definitions a value argument is passed
   in the C type its parameter is declared with, as C promotes it: an int
   for a short, an unsigned short and a byte, a long for a long and for a
   subrange whose typedef is long. */

#include <xlt/xlt.h>


typedef long big;


Static short k;
Static long l;
Static big b;
Static unsigned short w;
Static unsigned char by;


Static Void p(x, y, z, v, q)
short x;
long y;
big z;
unsigned short v;
unsigned char q;
{
  printf("%d%ld%ld%u%d\n", x, y, z, v, q);
}


int main(argc, argv)
int argc;
Char *argv[];
{
  P_startup(argc, argv);
  P_turboio = 1;
  k = 1;
  l = 2;
  b = 3;
  w = 4;
  by = 5;
  p(k, l, b, w, by);
  p((int)l, (long)k, (long)k, (int)l, (int)l);
  p((int)b, b, b, (int)b, (int)b);
  p(k + 1, l + 1, (long)w, by, k);
  exit(EXIT_SUCCESS);
}



/* End. */
