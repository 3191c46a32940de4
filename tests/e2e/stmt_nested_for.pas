{ Nested FOR loops whose limits are read through VAR parameters: each
  loop keeps its own limit while the inner loop runs. }
program nestedfor(output);

type
  grid = record
    rows, cols: integer;
    cell: array[1..6, 1..6] of integer
  end;

var
  g: grid;
  i, j: integer;

procedure fill(var m: grid; nr, nc: integer);
var i, j, k: integer;
begin
  m.rows := nr;
  m.cols := nc;
  for i := 1 to m.rows do
    for j := 1 to m.cols do
      m.cell[i, j] := 10 * i + j;
  k := 0;
  for i := 1 to m.rows do
    for j := 1 to m.cols do
      k := k + 1;
  writeln(m.rows:1, ' by ', m.cols:1, ': ', k:1, ' cells')
end;

procedure show(var m: grid);
var i, j: integer;
begin
  for i := 1 to m.rows do
  begin
    for j := 1 to m.cols do write(m.cell[i, j]:3);
    writeln
  end
end;

begin
  fill(g, 5, 2);
  show(g);
  fill(g, 2, 5);
  show(g);
  { a limit the body changes is taken once per loop }
  j := 3;
  for i := 1 to j do
  begin
    j := j + 1;
    write(i:2)
  end;
  writeln(' j=', j:1)
end.
