program first(output);
{ The smallest whole program: a routine, a loop, a function and output. }
var
  i, total: integer;

function square(n: integer): integer;
begin
  square := n * n
end;

procedure show(label_: char; value: integer);
begin
  writeln(label_, ' = ', value:4)
end;

begin
  total := 0;
  for i := 1 to 10 do
    total := total + square(i);   { sum of squares }
  show('s', total);
  i := 0;
  while i < 3 do
  begin
    i := i + 1;
    show(chr(ord('a') + i), i * 7 div 2 - 5 mod 3)
  end
end.
