/* Output from xlt, the Pascal-to-C translator */
/* From input file "knr_heading_layout.pas" */


/* Old-style definitions under FUNCARGINDENT: every parameter declaration,
   a nested routine's static link too, stands at the column asked for,
   directly under its heading. */

#include <xlt/xlt.h>


Static int total;


Static Void add(a, b, r, c)
    int a, b;
    double *r;
    Char c;
{
  *r = a + b + (unsigned char)c;
}


/* Local variables for outer: */
struct LOC_outer {
  int n, acc;
} ;

Local Void step(k, LINK_outer)
    int k;
    struct LOC_outer *LINK_outer;
{
  LINK_outer->acc += k * LINK_outer->n;
}


Static int outer(n_IN)
    int n_IN;
{
  struct LOC_outer V_outer;

  V_outer.n = n_IN;
  V_outer.acc = 0;
  step(1, &V_outer);
  step(2, &V_outer);
  return V_outer.acc;
}


int main(argc, argv)
    int argc;
    Char *argv[];
{
  double x;
  Char STR1[256];

  P_startup(argc, argv);
  add(1, 2, &x, 'a');
  total = outer(3);
  printf("%s %d\n", P_realfix(STR1, x, 1), total);
  exit(EXIT_SUCCESS);
}



/* End. */
