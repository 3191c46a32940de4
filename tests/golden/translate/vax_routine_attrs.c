/* Output from xlt, the Pascal-to-C translator */
/* From input file "vax_routine_attrs.pas" */


/* Attributes before routine headings: GLOBAL routines keep external
   linkage (their forward declaration too) and GLOBAL(name) names them,
   OPTIMIZE(INLINE) asks for an inline routine, EXTERNAL is the directive's
   twin. */

#include <xlt/xlt.h>


static int n;


void late(int k);


Static void user(void)
{
  late(2);
}


void late(int k)
{
  n += k;
}


int Counter_Get(void)
{
  return n;
}


Inline Static int twice(int x)
{
  return (x * 2);
}


extern void ext(int i);

int main(int argc, Char *argv[])
{
  P_startup(argc, argv);
  n = 1;
  user();
  printf("%d\n", twice(Counter_Get()));
  exit(EXIT_SUCCESS);
}



/* End. */
