program hpstrings(output);
{ HP string routines: STRPOS(pattern, string) without $SWITCH_STRPOS$,
  and DELETE with its count, or position and count, left out (one
  character, from the start when no position is given). }
var
  s: string[20];
begin
  s := 'hello';
  writeln(strpos('ll', s):1, ' ', strpos('z', s):1, ' ', strpos('h', s):1);
  s := 'abcdef';
  delete(s);
  writeln(s);
  delete(s, 3);
  writeln(s);
  delete(s, 2, 2);
  writeln(s)
end.
