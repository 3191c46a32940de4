/* Output from xlt, the Pascal-to-C translator */
/* From input file "vax_routine_attrs.pas" */


/* Attributes before routine headings: GLOBAL routines keep external
   linkage (their forward declaration too) and GLOBAL(name) names them,
   OPTIMIZE(INLINE) asks for an inline routine, EXTERNAL is the directive's
   twin.  A name that the C library has cannot be a routine defined here:
   GLOBAL(exit) gives another. */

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


/* xlt: vax_routine_attrs.pas: Note: The C name exit given
 * to this identifier is reserved or taken; exit_ is used instead [347] */


void exit_(void)
{
  n = 0;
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
  exit_();
  exit(EXIT_SUCCESS);
}



/* End. */
