/* Output from xlt, the Pascal-to-C translator */
/* From input file "turbo_openarray_bounds_proto.pas" */


/* With prototypes the bound of an open array needs no cast: the same
   calls as turbo_openarray_bounds, in prototyped C. */

#include <xlt/xlt.h>


static short v[4];


Static short total(const long A_HIGH, const short a[])
{
  short k, s;

  s = 0;
  for (k = 0; k <= A_HIGH; k++)
    s += a[k];
  return s;
}


Static void twice(const long A_HIGH, const short a[])
{
  printf("%d\n", total(A_HIGH, a) * 2);
}


Static void chars(const long S_HIGH, const Char s[])
{
  printf("%ld\n", S_HIGH);
}


int main(int argc, Char *argv[])
{
  P_startup(argc, argv);
  P_turboio = 1;
  v[0] = 1;
  v[1] = 2;
  v[2] = 3;
  v[3] = 4;
  printf("%d\n", total(3, v));
  twice(3, v);
  chars(2, "abc");
  exit(EXIT_SUCCESS);
}



/* End. */
