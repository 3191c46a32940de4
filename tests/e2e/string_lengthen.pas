{ SETSTRLEN to a longer length: the new length holds and the characters
  gained are blanks, not the text that lay past the old end; a length
  beyond what the string holds stops there (the string after it in the
  record keeps its text); also through a VAR STRING parameter. }
program string_lengthen(output);
type
  pair = record
    s: string[8];
    g: string[5]
  end;
var
  r: pair;
  n: integer;

procedure widen(var v: string; len: integer);
begin
  setstrlen(v, len)
end;

begin
  r.g := 'guard';
  r.s := 'abcdefgh';
  r.s := 'ab';
  setstrlen(r.s, 5);
  writeln('[', r.s, '] ', strlen(r.s):1);
  n := 20;
  setstrlen(r.s, n);
  writeln('[', r.s, '] ', strlen(r.s):1, ' [', r.g, ']');
  setstrlen(r.s, 1);
  setstrlen(r.s, 3);
  writeln('[', r.s, '] ', strlen(r.s):1);
  widen(r.s, 6);
  writeln('[', r.s, '] ', strlen(r.s):1);
  widen(r.s, 12);
  writeln('[', r.s, '] ', strlen(r.s):1, ' [', r.g, ']');
  r.s := 'xyz';
  setstrlen(r.s, strlen(r.s) + 2);
  for n := 4 to 5 do
    r.s[n] := '!';
  writeln('[', r.s, '] ', strlen(r.s):1)
end.
