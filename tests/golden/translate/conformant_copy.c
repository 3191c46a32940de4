/* Output from xlt, the Pascal-to-C translator */
/* From input file "conformant_copy.pas" */


/* Conformant value parameters: one the routine assigns is copied into a
   variable-length array sized by its bounds, one it only reads is used in
   place; an inner conformant dimension is sized by its bounds. */

#include <xlt/xlt.h>


Static long g[2][3];


Static Void clear(LO, HI, a_IN)
long LO, HI, *a_IN;
{
  long /* xlt: conformant_copy.pas: Note:
 * Conformant array code may not work in all compilers [101] */
  a[HI - LO + 1];

  memcpy(a, a_IN, (HI - LO + 1) * sizeof(long));
  a[0] = 0;
  printf("%12ld\n", a[0]);
}


Static long first(LO, HI, a)
long LO, HI, *a;
{
  return (a[0]);
}


Static Void fill(R1, R2, C1, C2, m)
long R1, R2, C1, C2, /* xlt: conformant_copy.pas: Note:
 * Conformant array code may not work in all compilers [101] */
(*m)[C2 - C1 + 1];
{
  m[R2 - R1][C2 - C1] = 1;
}


Static Void show(R1, R2, C1, C2, m_IN)
long R1, R2, C1, C2, /* xlt: conformant_copy.pas: Note:
 * Conformant array code may not work in all compilers [101] */
(*m_IN)[C2 - C1 + 1];
{
  long /* xlt: conformant_copy.pas: Note:
 * Conformant array code may not work in all compilers [101] */
  m[R2 - R1 + 1][C2 - C1 + 1];

  memcpy(m, m_IN, (R2 - R1 + 1) * (C2 - C1 + 1) * sizeof(long));
  m[0][0] = first(C1, C2, m[0]);
  printf("%12ld\n", m[0][0]);
}


int main(argc, argv)
int argc;
Char *argv[];
{
  P_startup(argc, argv);
  fill(1L, 2L, 1L, 3L, g);
  show(1L, 2L, 1L, 3L, g);
  clear(1L, 3L, g[0]);
  exit(EXIT_SUCCESS);
}



/* End. */
