{ Conformant array value parameters are copies: a routine that assigns
  elements changes only its own copy, of one or two dimensions, whatever
  the size of the actual; a VAR conformant array is the caller's.  Nested
  routines reach the copy and the bounds through the frame. }
program conformant_copy(output);
var
  v: array[1..4] of integer;
  w: array[-1..1] of integer;
  g: array[1..3, 0..4] of integer;
  h: array[-1..0, 1..2] of integer;
  i, j: integer;

procedure bump(a: array[lo..hi: integer] of integer);
var k: integer;
begin
  for k := lo to hi do a[k] := a[k] + 100;
  write('inside:');
  for k := lo to hi do write(' ', a[k]:1);
  writeln
end;

procedure fill(var m: array[r1..r2: integer; c1..c2: integer] of integer);
var r, c: integer;
begin
  for r := r1 to r2 do
    for c := c1 to c2 do m[r, c] := 10 * r + c
end;

procedure show(m: array[r1..r2: integer; c1..c2: integer] of integer);
var r, c: integer;
begin
  m[r2, c2] := -m[r2, c2];
  for r := r1 to r2 do begin
    for c := c1 to c2 do write(m[r][c]:4);
    writeln
  end
end;

procedure nestfill(var a: array[lo..hi: integer] of integer);
  procedure one(k: integer); begin a[k] := k * 3 end;
var k: integer;
begin
  for k := lo to hi do one(k)
end;

procedure nestshow(a: array[lo..hi: integer] of integer);
  procedure one(k: integer); begin a[k] := a[k] + 1; write(a[k]:4) end;
var k: integer;
begin
  for k := lo to hi do one(k);
  writeln(' of', hi - lo + 1:2)
end;

begin
  for i := 1 to 4 do v[i] := i;
  for i := -1 to 1 do w[i] := 10 * i;
  bump(v);
  bump(w);
  write('after:');
  for i := 1 to 4 do write(' ', v[i]:1);
  for i := -1 to 1 do write(' ', w[i]:1);
  writeln;
  fill(g);
  fill(h);
  show(g);
  show(h);
  for i := 1 to 3 do
    for j := 0 to 4 do write(g[i, j]:4);
  writeln;
  writeln(h[-1, 1]:4, h[-1, 2]:4, h[0, 1]:4, h[0, 2]:4);
  nestfill(w);
  nestshow(w);
  writeln(w[-1]:4, w[0]:4, w[1]:4)
end.
