/* Output from xlt, the Pascal-to-C translator */
/* From input file "vax_dollar_names.pas" */


/* VAX names with $ become C names with _ in their declarations and uses,
   external routines too; a name that then meets another gets a suffix. */

#include <xlt/xlt.h>


static int my_var, my_var_;


Static void sys_print(int x_y)
{
  printf("%d\n", x_y);
}


extern void lib_stop(int status_code);

int main(int argc, Char *argv[])
{
  P_startup(argc, argv);
  my_var = 3;
  my_var_ = 4;
  sys_print(my_var + my_var_);
  lib_stop(1);
  exit(EXIT_SUCCESS);
}



/* End. */
