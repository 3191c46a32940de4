{ A CONST two-dimensional conformant array, read in place by a nested
  function. }
program hp_const_conformant_rows(output);
var g: array[1..2, 1..3] of integer; i, j: integer;
procedure corners(const a: array[l1..h1: integer; l2..h2: integer] of integer);
  function at(i, j: integer): integer;
  begin
    at := a[i, j]
  end;
begin
  writeln('corners ', at(l1, l2):1, ' ', at(h1, h2):1, ' ', at(l1 + 1, l2 + 1):1)
end;
begin
  for i := 1 to 2 do for j := 1 to 3 do g[i, j] := i * 10 + j;
  corners(g)
end.
