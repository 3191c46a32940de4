/* Output from xlt, the Pascal-to-C translator */
/* From input file "turbo_object_methods.pas" */


/* An object with fields and static methods: a struct, and one C function
   per method taking the object's address as Self. */

#include <xlt/xlt.h>


typedef struct TPoint *PPoint;

typedef struct TPoint {
  short x, y;
} TPoint;

Static void TPoint_Init(TPoint *Self, short ax, short ay);
Static short TPoint_Sum(TPoint *Self);
Static short TPoint_Scaled(TPoint *Self, short k);


Static void TPoint_Init(TPoint *Self, short ax, short ay)
{
  Self->x = ax;
  Self->y = ay;
  if (TPoint_Sum(Self) > 10)
    Self->y = 0;
}


Static short TPoint_Sum(TPoint *Self)
{
  return (Self->x + Self->y);
}


Static short TPoint_Scaled(TPoint *Self, short k)
{
  return (TPoint_Sum(Self) * k);
}


int main(int argc, Char *argv[])
{
  TPoint p;
  PPoint pp;

  P_startup(argc, argv);
  P_turboio = 1;
  TPoint_Init(&p, 1, 2);
  pp = &p;
  printf("%d ", TPoint_Sum(pp));
  printf("%d\n", TPoint_Scaled(&p, 3));
  TPoint_Init(&p, 3, 4);
  printf("%d ", p.x);
  printf("%d\n", TPoint_Scaled(&p, 2));
  exit(EXIT_SUCCESS);
}



/* End. */
