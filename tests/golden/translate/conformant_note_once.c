/* Output from xlt, the Pascal-to-C translator */
/* From input file "conformant_note_once.pas" */


/* Without variable-length arrays assumed, the note on conformant arrays
   is written once, at the end, not inside each heading. */

#include <xlt/xlt.h>


static int g[2][3];


Static void fill(const int L1, const int H1, const int L2, const int H2,
		 int (*a)[H2 - L2 + 1])
{
  int i, j;

  for (i = L1; i <= H1; i++) {
    for (j = L2; j <= H2; j++)
      a[i - L1][j - L2] = i + j;
  }
}


Static int total(const int LO, const int HI, int *a)
{
  int i, s;

  s = 0;
  for (i = LO; i <= HI; i++)
    s += a[i - LO];
  return s;
}


int main(int argc, Char *argv[])
{
  P_startup(argc, argv);
  fill(1, 2, 1, 3, g);
  printf("%12d\n", total(1, 3, g[1]));
  exit(EXIT_SUCCESS);
}
/* xlt: Note: Conformant array code may not work in all compilers [101] */



/* End. */
