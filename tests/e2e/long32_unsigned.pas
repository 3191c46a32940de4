{LongSize=32}
program long32_unsigned(output);
{ Where int and long both have 32 bits, integer arithmetic on a 0..2^32-1
  value held in a C unsigned is done in long long. }
type
  card = 0..4294967295;
var
  a: array[1..2] of card;
  k: integer;

function half(c: card): card;
begin
  half := c div 2
end;

begin
  a[1] := 1; a[2] := 4294967295; k := -3;
  writeln(a[1] - a[2]:1, ' ', a[2] + 1:1, ' ', half(a[1]) - 1:1, ' ', a[1] * k:1);
  if a[1] + k < 0 then
    writeln('negative');
  a[1] := a[1] + a[2] div 2;
  writeln(a[1]:1)
end.
