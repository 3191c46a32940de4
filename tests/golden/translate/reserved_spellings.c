/* Output from xlt, the Pascal-to-C translator */
/* From input file "reserved_spellings.pas" */


/* Identifiers that C reserves to the implementation (a leading underscore,
   with a capital or a second underscore) get a plain form, and so do the
   names made from them: a VAR string's length, conformant bounds, the
   names of an enumeration, struct tags, frame records. */

#include <xlt/xlt.h>


typedef enum {
  x_Red, x_Green
} x_Color;
typedef struct x_N *x_L;

typedef struct x_N {
  x_L x_Next;
  int x__v;
} x_N;


static x_Color x_C;
static int x_Arr[2];


/* Local variables for x_Conf: */
struct LOC_x_Conf {
  int x_Count;
} ;

Local void x_Bump(struct LOC_x_Conf *LINK_x_Conf)
{
  LINK_x_Conf->x_Count++;
}


Static void x_Conf(const int x_LO, const int x_HI, int *x_A, Char *x_S,
		   const int x_S_MAX)
{
  struct LOC_x_Conf V_x_Conf;

  V_x_Conf.x_Count = 0;
  x_Bump(&V_x_Conf);
  x_A[0] = x_HI + V_x_Conf.x_Count;
  P_strsub(x_S, "x", 1, x_S_MAX);
}


Static int x_G(void)
{
  return 3;
}


static Char *NAMES_x_Color[] = {
  "_RED", "_GREEN"
} ;


int main(int argc, Char *argv[])
{
  Char x_Str[11];

  P_startup(argc, argv);
  x_C = x_Green;
  x_Conf(1, 2, x_Arr, x_Str, 10);
  fputs(NAMES_x_Color[(int)x_C], stdout);
  printf("%12d", x_G());
  printf("%12d%s\n", x_Arr[0], x_Str);
  exit(EXIT_SUCCESS);
}



/* End. */
