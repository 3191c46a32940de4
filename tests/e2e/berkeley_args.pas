{ Berkeley Pascal: keywords and standard names in lower case, the command
  line through argc and argv, card of a small and of a large set, and
  routines of the library interface. }
program args(output);
var
  i: integer;
  a: packed array[1..8] of char;
  s: set of 0..9;
  big: set of 0..200;
begin
  writeln('words ', argc:1);
  for i := 1 to argc - 1 do
  begin
    argv(i, a);
    writeln(i:1, ' [', a, ']')
  end;
  s := [1, 3, 5, 7, 9];
  big := [0..150, 199];
  writeln(card(s):1, ' ', card(s * [0..4]):1, ' ', card(big):1, ' ', card(big - [1..200]):1);
  writeln(trunc(sqrt(50.0)):1, ' ', round(2.5):1);
  if odd(argc) then writeln('odd')
end.
