/* Output from xlt, the Pascal-to-C translator */
/* From input file "vax_routine_attr_ignored.pas" */


/* An attribute before a routine heading that C has no use for is dropped
   with a warning that names it as the routine's; the attributes that do
   mean something are still taken. */

#include <xlt/xlt.h>


static int n;


/* xlt: vax_routine_attr_ignored.pas: Warning:
 * Routine attribute ASYNCHRONOUS ignored [128] */


void bump(void)
{
  n++;
}


/* xlt: vax_routine_attr_ignored.pas: Warning:
 * Routine attribute UNBOUND ignored [128] */


Static int get(void)
{
  return n;
}


int main(int argc, Char *argv[])
{
/* xlt: vax_routine_attr_ignored.pas: Warning:
 * Type attribute ALIGNED ignored [128] */
  volatile int x;

  P_startup(argc, argv);
  n = 1;
  bump();
  x = get();
  printf("%d\n", x);
  exit(EXIT_SUCCESS);
}



/* End. */
