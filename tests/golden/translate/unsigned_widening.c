/* Output from xlt, the Pascal-to-C translator */
/* From input file "unsigned_widening.pas" */


#include <xlt/xlt.h>


int main(int argc, Char *argv[])
{
  /* A 0..65535 variable is an unsigned int here: its integer arithmetic
     is done in long unless the other operand is a long already, and a
     store back into it stays unsigned. */
  unsigned short u, v;
  long i;

  P_startup(argc, argv);
  i = (long)u - 1;
  i -= (long)u;
  i = (long)u * v / 3;
  if ((long)u - 1 < v)
    u++;
  v = v * 2 - u;
  exit(EXIT_SUCCESS);
}



/* End. */
