{ A conformant array value parameter is read in place: its elements and
  bounds come from the actual array, whatever its size. }
program conformant_value;
var
  small: array[1..3] of integer;
  big: array[-2..4] of integer;
  i: integer;

function total(a: array[lo..hi: integer] of integer): integer;
var k, s: integer;
begin
  s := 0;
  for k := lo to hi do
    s := s + a[k] * (k - lo + 1);
  total := s
end;

begin
  for i := 1 to 3 do small[i] := i;
  for i := -2 to 4 do big[i] := 10 * i;
  writeln(total(small), ' ', total(big))
end.
