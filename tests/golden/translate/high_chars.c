/* Output from xlt, the Pascal-to-C translator */
/* From input file "high_chars.pas" */


#include <xlt/xlt.h>


int main(int argc, Char *argv[])
{
  /* A char's value read as a number: CASE labels past 127, set
     membership and building, FOR loops and range tests. */
  Char c, d;
  int n;
  long s[9];
  short TEMP;

  P_startup(argc, argv);
  c = getchar();
  d = getchar();
  if (c == '\n')
    c = ' ';
  if (d == '\n')
    d = ' ';
  *s = 0;
  P_setadd(s, (unsigned char)d);
  P_setaddrange(s, 200, (unsigned char)c);
  if (P_setin((unsigned char)c, s))
    printf("in\n");
  n = 0;
  for (TEMP = (unsigned char)c; TEMP <= 255; TEMP++) {
    d = TEMP;
    n++;
  }
/* xlt: high_chars.pas: Note:
 * Rewritten FOR loop won't work if it meddles with d [253] */
  /* Between literals below 128 the char is never negative. */
  for (d = 'a'; d <= '~'; d++)
    n++;
  for (d = 200; (unsigned char)d >= 'a'; d--)
    n--;
  if (c >= 'b' && c <= 'y')
    printf("inner\n");
  if ((unsigned char)c >= 'b' && (c & 255) <= 200)
    printf("wide\n");
  switch ((unsigned char)c) {

  case 'a':
    printf("a\n");
    break;

  case 200:
    printf("high\n");
    break;
  }
  switch (d) {

  case 'a':
  case 'b':
    printf("ab\n");
    break;
  }
  exit(EXIT_SUCCESS);
}



/* End. */
