{ Conformant value parameters: one the routine assigns is copied into a
  variable-length array sized by its bounds, one it only reads is used in
  place; an inner conformant dimension is sized by its bounds. }
program conformant_copy(output);
var
  g: array[1..2, 1..3] of integer;

procedure clear(a: array[lo..hi: integer] of integer);
begin
  a[lo] := 0;
  writeln(a[lo])
end;

function first(a: array[lo..hi: integer] of integer): integer;
begin
  first := a[lo]
end;

procedure fill(var m: array[r1..r2: integer; c1..c2: integer] of integer);
begin
  m[r2, c2] := 1
end;

procedure show(m: array[r1..r2: integer; c1..c2: integer] of integer);
begin
  m[r1, c1] := first(m[r1]);
  writeln(m[r1, c1])
end;

begin
  fill(g);
  show(g);
  clear(g[1])
end.
