/* Output from xlt, the Pascal-to-C translator */
/* From input file "turbo_openarray_bounds.pas" */


/* With 16-bit C ints the bound of an open array is passed as the long its
   routine declares: for an array, for a string and for an open array
   passed on. */

#include <xlt/xlt.h>


Static short v[4];


Static short total(A_HIGH, a)
Const long A_HIGH;
Const short a[];
{
  short k, s;

  s = 0;
  for (k = 0; k <= A_HIGH; k++)
    s += a[k];
  return s;
}


Static Void twice(A_HIGH, a)
Const long A_HIGH;
Const short a[];
{
  printf("%d\n", total(A_HIGH, a) * 2);
}


Static Void chars(S_HIGH, s)
Const long S_HIGH;
Const Char s[];
{
  printf("%ld\n", S_HIGH);
}


int main(argc, argv)
int argc;
Char *argv[];
{
  P_startup(argc, argv);
  P_turboio = 1;
  v[0] = 1;
  v[1] = 2;
  v[2] = 3;
  v[3] = 4;
  printf("%d\n", total(3L, v));
  twice(3L, v);
  chars(2L, "abc");
  exit(EXIT_SUCCESS);
}



/* End. */
