{ Writes into a string evaluate their elements left to right, as writes
  to a file do: a function with a side effect, and a variable it changes
  read after it, give the values they have at their turn. }
program strwriteorder(output);
var
  s: string[80];
  n, k: integer;

function next: integer;
begin
  n := n + 1;
  next := n
end;

begin
  n := 0;
  strwrite(s, 1, k, next:3, next:3, n:3);
  writeln(s, ' ', k:1);
  writev(s, n:2, next:2, ' ', next:2, n:2);
  writeln(s)
end.
