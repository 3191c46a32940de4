/* Output from xlt, the Pascal-to-C translator */
/* From input file "m2_library.mod" */


/* The standard library modules come with the translator: importing them
   makes their names the built-in routines, includes only the runtime
   header and calls no initialiser. */

#include <xlt/xlt.h>


int main(int argc, Char *argv[])
{
  int *p, i;

  P_startup(argc, argv);
  scanf("%d", &i);
  p = (int *)malloc(sizeof(int));
  *p = i;
  printf("got ");
  printf("%3d\n", *p);
  printf("%8f\n", 1.5);
  free(p);
  exit(EXIT_SUCCESS);
}



/* End. */
