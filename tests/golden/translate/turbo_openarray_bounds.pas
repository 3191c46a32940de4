{IntSize=16}
{ANSIC=0}
{ With 16-bit C ints the bound of an open array is passed as the long its
  routine declares: for an array, for a string and for an open array
  passed on. }
program turbo_openarray_bounds;
var
  v: array[1..4] of integer;

function total(const a: array of integer): integer;
var k, s: integer;
begin
  s := 0;
  for k := 0 to High(a) do s := s + a[k];
  total := s
end;

procedure twice(const a: array of integer);
begin
  writeln(total(a) * 2)
end;

procedure chars(const s: array of char);
begin
  writeln(High(s))
end;

begin
  v[1] := 1; v[2] := 2; v[3] := 3; v[4] := 4;
  writeln(total(v));
  twice(v);
  chars('abc')
end.
