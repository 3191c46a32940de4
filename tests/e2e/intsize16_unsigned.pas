{IntSize=16}
program intsize16_unsigned(output);
{ With 16-bit C ints a 0..65535 value is an unsigned int: fields, array
  elements and function results of it still compute on integers. }
type
  word = 0..65535;
  pair = record lo, hi: word end;
var
  p: pair;
  a: array[1..3] of word;
  k: integer;

function top: word;
begin
  top := 65535
end;

begin
  p.lo := 0; p.hi := 65535;
  a[1] := 1; a[2] := 2; a[3] := 3;
  k := -2;
  writeln(p.lo - p.hi:1, ' ', p.hi + 1:1, ' ', a[1] - a[3]:1, ' ', top * 2:1);
  if p.lo - a[1] < 0 then
    writeln('below zero');
  writeln(a[2] + k:1, ' ', (p.lo - 9) div 2:1, ' ', -a[3]:1, ' ', top div k:1);
  p.hi := p.hi + a[3] * 5;
  writeln(p.hi:1)
end.
