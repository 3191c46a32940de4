{ A small program: the sample that `make run` translates. }
program hello(output);

const
  count = 5;

var
  i: integer;

{ Squares of the numbers up to count. }
function square(n: integer): integer;
begin
  square := n * n
end;

begin
  writeln('Hello from Pascal');
  for i := 1 to count do
    writeln(i:3, square(i):5)
end.
