{ Conformant strings: a value parameter the routine assigns is a copy of
  the caller's length; an assignment to one, or to a VAR one, is cut to
  the capacity the caller's string has. }
program conformant_string(output);
var
  t: varying [5] of char;
  u: varying [20] of char;

procedure shout(s: varying [n] of char);
begin
  s := s + '!!!';
  writeln(s, ' (', n:1, ')')
end;

procedure put(var s: varying [n] of char);
begin
  s := 'overwritten'
end;

begin
  t := 'hi';
  u := 'hello';
  shout(t);
  shout(u);
  writeln(t, ' ', u);
  put(t);
  put(u);
  writeln(t, ' ', u)
end.
