/* Output from xlt, the Pascal-to-C translator */
/* From input file "routine_c_names.pas" */


/* C names given to routines.  A routine only declared here keeps the C
   name it is given, library name or not: it binds that routine.  One
   defined here is given another when its name is a library name or one a
   global variable has.  Renamings set in the program text work from where
   they stand, and NAMEOF-IDENT forgets one. */

#include <xlt/xlt.h>


static int shared;


extern int abs(int i);

/* xlt: routine_c_names.pas: Note: The C name shared given
 * to this identifier is reserved or taken; shared_ is used instead [347] */


Static void shared_(void)
{
  shared++;
}


Static void later(void)
{
  shared_();
}


int main(int argc, Char *argv[])
{
  P_startup(argc, argv);
  shared = abs(-3);
  later();
  printf("%d\n", shared);
  exit(EXIT_SUCCESS);
}



/* End. */
