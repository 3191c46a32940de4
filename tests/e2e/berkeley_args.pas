{ Berkeley Pascal: keywords and standard names in lower case, the command
  line through argc and argv, and routines of the library interface. }
program args(output);
var
  i: integer;
  a: packed array[1..8] of char;
begin
  writeln('words ', argc:1);
  for i := 1 to argc - 1 do
  begin
    argv(i, a);
    writeln(i:1, ' [', a, ']')
  end;
  writeln(trunc(sqrt(50.0)):1, ' ', round(2.5):1);
  if odd(argc) then writeln('odd')
end.
