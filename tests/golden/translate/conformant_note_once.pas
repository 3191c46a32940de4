{VARIABLEARRAYS=0}
{ Without variable-length arrays assumed, the note on conformant arrays
  is written once, at the end, not inside each heading. }
program conformant_note_once(output);
var g: array[1..2, 1..3] of integer;

procedure fill(var a: array[l1..h1: integer; l2..h2: integer] of integer);
var i, j: integer;
begin
  for i := l1 to h1 do
    for j := l2 to h2 do
      a[i, j] := i + j
end;

function total(a: array[lo..hi: integer] of integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := lo to hi do s := s + a[i];
  total := s
end;

begin
  fill(g);
  writeln(total(g[2]))
end.
