/* Output from xlt, the Pascal-to-C translator */
/* From input file "turbo_object_inherit.pas" */


/* Inheritance: the ancestor's fields come first under the same names, a
   descendant is passed to the ancestor's methods and VAR parameters as a
   cast pointer, and INHERITED and Type.method call the ancestor's code. */

#include <xlt/xlt.h>


typedef struct TPoint *PPoint;

typedef struct TPoint {
  short x, y;
} TPoint;

typedef struct TCircle {
  short x, y, r;
} TCircle;

Static void TPoint_Init(TPoint *Self, short ax, short ay);
Static short TPoint_Sum(TPoint *Self);
Static void TCircle_Init(TCircle *Self, short ax, short ay, short ar);
Static short TCircle_Sum(TCircle *Self);


Static void TPoint_Init(TPoint *Self, short ax, short ay)
{
  Self->x = ax;
  Self->y = ay;
}


Static short TPoint_Sum(TPoint *Self)
{
  return (Self->x + Self->y);
}


Static void TCircle_Init(TCircle *Self, short ax, short ay, short ar)
{
  TPoint_Init((TPoint *)Self, ax, ay);
  Self->r = ar;
}


Static short TCircle_Sum(TCircle *Self)
{
  return (TPoint_Sum((TPoint *)Self) + Self->r);
}


Static void Twice(TPoint *p)
{
  printf("%d\n", TPoint_Sum(p) * 2);
}


int main(int argc, Char *argv[])
{
  TCircle c;
  PPoint pp;

  P_startup(argc, argv);
  P_turboio = 1;
  TCircle_Init(&c, 1, 2, 3);
  Twice((TPoint *)&c);
  pp = (PPoint)&c;
  printf("%d ", TPoint_Sum(pp));
  printf("%d\n", TCircle_Sum(&c));
  exit(EXIT_SUCCESS);
}



/* End. */
