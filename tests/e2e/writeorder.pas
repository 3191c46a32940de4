program writeorder(output);
{ The elements of one write are written left to right: calls with side
  effects print in source order, and an element after a call sees what
  the call changed. }
var
  counter: integer;

function next: integer;
begin
  counter := counter + 1;
  next := counter
end;

function bump(var x: integer): integer;
begin
  x := x * 10;
  bump := x
end;

function twice(x: integer): integer;
begin
  x := x * 2;
  twice := x
end;

procedure show;
var
  n: integer;
begin
  n := 1;
  writeln('local ', n:1, ' ', bump(n):1, ' ', n:1);
  writeln('plain ', n:1, ' ', n + 1:1);
  writeln('value ', n:1, ' ', twice(n):1, ' ', n:1)
end;

begin
  counter := 0;
  writeln(next:1, ' ', next:1, ' ', next:1);
  writeln('count ', counter:1, ' then ', next:1, ' ', counter:1);
  write(next:1, ' ');
  writeln(next:1, ' ', counter:1);
  show
end.
