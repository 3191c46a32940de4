{ Storing into the length byte: a longer length shows blanks after the
  text (the bytes past it were blanks here, so Turbo Pascal shows the
  same), the characters gained can then be filled by index, and a shorter
  length cuts the text; also through a VAR string parameter. }
program turbo_length_byte;
var
  s: string[10];
  u: string;
  i, n: integer;

procedure widen(var v: string; len: integer);
begin
  v[0] := chr(len)
end;

begin
  s := '          ';
  s := 'ab';
  s[0] := chr(6);
  writeln('[', s, '] ', length(s));
  n := 3;
  s[0] := chr(n);
  writeln('[', s, '] ', length(s));
  s[0] := chr(ord(s[0]) + 2);
  writeln('[', s, '] ', length(s));
  s[0] := #0;
  writeln('[', s, '] ', length(s));
  s[0] := chr(5);
  for i := 1 to 5 do
    s[i] := chr(ord('a') + i - 1);
  writeln('[', s, '] ', length(s));
  s[0] := chr(length(s) - 1);
  writeln('[', s, '] ', length(s));
  u := '        ';
  u := 'xy';
  widen(u, 5);
  writeln('[', u, '] ', length(u));
  widen(u, 1);
  writeln('[', u, '] ', length(u))
end.
