/* Output from xlt, the Pascal-to-C translator */
/* From input file "conformant_copy.pas" */


/* Conformant value parameters: one the routine assigns is copied into a
   variable-length array sized by its bounds, one it only reads is used in
   place; an inner conformant dimension is sized by its bounds. */

#include <xlt/xlt.h>


static int g[2][3];


Static void clear(const int LO, const int HI, int *a_IN)
{
  int a[HI - LO + 1];

  memcpy(a, a_IN, (HI - LO + 1) * sizeof(int));
  a[0] = 0;
  printf("%12d\n", a[0]);
}


Static int first(const int LO, const int HI, int *a)
{
  return (a[0]);
}


Static void fill(const int R1, const int R2, const int C1, const int C2,
		 int (*m)[C2 - C1 + 1])
{
  m[R2 - R1][C2 - C1] = 1;
}


Static void show(const int R1, const int R2, const int C1, const int C2,
		 int (*m_IN)[C2 - C1 + 1])
{
  int m[R2 - R1 + 1][C2 - C1 + 1];

  memcpy(m, m_IN, (R2 - R1 + 1) * (C2 - C1 + 1) * sizeof(int));
  m[0][0] = first(C1, C2, m[0]);
  printf("%12d\n", m[0][0]);
}


int main(int argc, Char *argv[])
{
  P_startup(argc, argv);
  fill(1, 2, 1, 3, g);
  show(1, 2, 1, 3, g);
  clear(1, 3, g[0]);
  exit(EXIT_SUCCESS);
}



/* End. */
