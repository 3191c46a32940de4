{IntSize=16}
{ With 16-bit C ints the integer is long: a subrange declared by name
  whose typedef is long is written with %ld, an unsigned short one with
  %u, a short one with %d, alone, in sums and as widths. }
program intsize16_formats(output);
type
  big = 0..100000;
  small = -1000..1000;
  word = 0..65535;
var
  hi, lo: big;
  a, b: small;
  w: word;
  i: integer;
begin
  hi := 90000; lo := 5;
  a := -10; b := 3;
  w := 65535;
  i := 7;
  writeln(hi - lo:7, hi:8, hi mod 7:3);
  writeln(a - b:5, a:6, w:7, w div 2:7);
  writeln(hi:a + 20, a:b, w:b);
  writeln(hi - a:7, a * i:5, succ(hi):7, pred(w):7)
end.
