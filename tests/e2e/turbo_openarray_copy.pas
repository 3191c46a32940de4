{ A Turbo open array passed by value is a copy sized by the actual: the
  routine's assignments leave the caller's array alone; a CONST or VAR
  open array is the caller's own.  Nested routines reach the copy, or the
  caller's array, and the bound through the frame. }
program turbo_openarray_copy;
var
  v: array[1..4] of integer;
  w: array[0..1] of integer;
  i: integer;

procedure bump(a: array of integer);
var k: integer;
begin
  for k := 0 to High(a) do a[k] := a[k] * 10;
  for k := Low(a) to High(a) do Write(a[k], ' ');
  WriteLn
end;

procedure negate(var a: array of integer);
var k: integer;
begin
  for k := 0 to High(a) do a[k] := -a[k]
end;

function sum(const a: array of integer): integer;
var k, s: integer;
begin
  s := 0;
  for k := 0 to High(a) do s := s + a[k];
  sum := s
end;

function total(const a: array of integer): integer;
var s: integer;
  procedure add(k: integer); begin s := s + a[k] end;
var k: integer;
begin
  s := 0;
  for k := 0 to High(a) do add(k);
  total := s
end;

procedure twice(a: array of integer);
  procedure one(k: integer); begin a[k] := 2 * a[k]; Write(a[k], ' ') end;
var k: integer;
begin
  for k := 0 to High(a) do one(k);
  WriteLn(total(a))
end;

begin
  for i := 1 to 4 do v[i] := i;
  w[0] := 7; w[1] := 8;
  bump(v);
  bump(w);
  for i := 1 to 4 do Write(v[i], ' ');
  WriteLn(w[0], ' ', w[1], ' ', sum(v));
  negate(w);
  WriteLn(w[0], ' ', w[1], ' ', sum(w));
  twice(v);
  WriteLn(total(v))
end.
