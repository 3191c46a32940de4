{ Two-dimensional conformant arrays used by nested routines (the rows have
  a run-time size): a VAR array written and read by nested routines at two
  levels, a value array copied and changed only by a nested routine, a
  value array only read, and a nested routine passing the array on. }
program conformant_rows_nested(output);
var
  g: array[-1..0, 2..4] of integer;
  i, j: integer;

procedure dump(var m: array[r1..r2: integer; c1..c2: integer] of integer);
var r, c: integer;
begin
  for r := r1 to r2 do begin
    for c := c1 to c2 do write(m[r, c]:4);
    writeln
  end
end;

procedure fill(var a: array[l1..h1: integer; l2..h2: integer] of integer);
var i, j: integer;
  procedure put(i, j, v: integer);
    procedure store;
    begin
      a[i, j] := v
    end;
  begin
    store
  end;
  function sum: integer;
  var i, j, s: integer;
  begin
    s := 0;
    for i := l1 to h1 do
      for j := l2 to h2 do
        s := s + a[i, j];
    sum := s
  end;
  procedure show;
  begin
    dump(a)
  end;
begin
  for i := l1 to h1 do
    for j := l2 to h2 do
      put(i, j, i * 10 + j);
  writeln('sum ', sum:1);
  show
end;

procedure bump(a: array[l1..h1: integer; l2..h2: integer] of integer);
var i: integer;
  procedure row(i: integer);
  var j: integer;
  begin
    for j := l2 to h2 do begin
      a[i, j] := a[i, j] + 100;
      write(a[i, j]:5)
    end;
    writeln
  end;
begin
  for i := l1 to h1 do row(i);
  writeln('copy corner ', a[h1, h2]:1)
end;

procedure corners(a: array[l1..h1: integer; l2..h2: integer] of integer);
  function at(i, j: integer): integer;
  begin
    at := a[i, j]
  end;
begin
  writeln('corners ', at(l1, l2):1, ' ', at(h1, h2):1)
end;

begin
  fill(g);
  bump(g);
  corners(g);
  for i := -1 to 0 do begin
    for j := 2 to 4 do write(g[i, j]:4);
    writeln
  end
end.
