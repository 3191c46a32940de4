{IntSize=16}
{ANSIC=0}
{ With 16-bit C ints and old-style definitions a value argument is passed
  in the C type its parameter is declared with, as C promotes it: an int
  for a short, an unsigned short and a byte, a long for a long and for a
  subrange whose typedef is long. }
program knr_value_args;
type big = 0..100000;
var k: integer; l: longint; b: big; w: word; by: byte;
procedure p(x: integer; y: longint; z: big; v: word; q: byte);
begin
  writeln(x, y, z, v, q)
end;
begin
  k := 1; l := 2; b := 3; w := 4; by := 5;
  p(k, l, b, w, by);
  p(l, k, k, l, l);
  p(b, b, b, b, b);
  p(k + 1, l + 1, w, by, k)
end.
