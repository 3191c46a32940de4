/* Output from xlt, the Pascal-to-C translator */
/* From input file "varstrings_max.pas" */


/* Under VARSTRINGS a VAR STRING parameter receives the length its actual
   can hold, and every store into it is cut to that length: assignment,
   appending, STRWRITE from a position, STRINSERT, READLN. */

#include <xlt/xlt.h>


static Char t[6];


Static void fill(Char *s, const int s_MAX, int k)
{
  int p;
  Char STR1[264], STR2[259], *TEMP;

  P_strsub(s, "a very long string indeed", 1, s_MAX);
  strncat(s, "xyz", s_MAX - strlen(s));
  strncat(s, "more", s_MAX - strlen(s));
  sprintf(STR2, "abc%d", k);
  P_strsub(s + k - 1, STR2, 1, s_MAX - k + 1);
  p = strlen(s) + 1;
  sprintf(STR1, "abcdefgh%s", s + 1);
  P_strsub(s + 1, STR1, 1, s_MAX - 1);
  fgets(s, s_MAX + 1, stdin);
  TEMP = strchr(s, '\n');
  if (TEMP != NULL)
    *TEMP = '\0';
  else
    P_readln(stdin);
  printf("%s %d\n", s, s_MAX);
}


int main(int argc, Char *argv[])
{
  P_startup(argc, argv);
  fill(t, 5, 3);
  exit(EXIT_SUCCESS);
}



/* End. */
