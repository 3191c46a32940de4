{ String assignments cut to the target's length, and strings built in
  place without reading their own destination. }
program strtrunc;
var s: string[6]; t, u: string[10]; w: string;
begin
  t := 'abcdefgh';
  u := '12345';
  s := t;
  writeln(s);
  s := t + u;
  writeln(s);
  s := 'xy';
  s := s + u;
  writeln(s);
  s := 'ab';
  s := s + 'c';
  writeln(s);
  s := u + s;
  writeln(s);
  t := t + t;
  writeln(t);
  w := 'left';
  w := w + '-' + w;
  writeln(w);
  w := '[' + w + ']';
  writeln(w);
  s := s;
  writeln(s);
  s := '';
  writeln('<', s, '>');
end.
