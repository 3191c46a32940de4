{VarStrings=1}
{ Under VARSTRINGS a VAR STRING parameter receives the length its actual
  can hold, and every store into it is cut to that length: assignment,
  appending, STRWRITE from a position, STRINSERT, READLN. }
program varstrings_max(input, output);
var t: string[5];

procedure fill(var s: string; k: integer);
var p: integer;
begin
  s := 'a very long string indeed';
  s := s + 'xyz';
  strappend(s, 'more');
  strwrite(s, k, p, 'abc', k:1);
  strinsert('abcdefgh', s, 2);
  readln(s);
  writeln(s, ' ', strmax(s):1)
end;

begin
  fill(t, 3)
end.
