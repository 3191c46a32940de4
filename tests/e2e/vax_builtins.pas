program vax_builtins(output);
{ VAX string built-ins whose C must keep the Pascal results: PAD with a
  blank fill keeps the string, INDEX takes the string first. }
var
  s: varying [20] of char;
  n: integer;
begin
  s := pad('ab', ' ', 5);
  writeln('[', s, ']', length(s):3);
  s := pad('xy', '*', 6);
  writeln('[', s, ']');
  n := index('hello', 'll');
  writeln(n:1);
  n := index('hello', 'z');
  writeln(n:1)
end.
