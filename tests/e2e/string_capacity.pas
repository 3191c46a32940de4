{ Stores into a string never go past its length.  A VAR STRING parameter
  of unknown length given a shorter string: the routine may store up to
  255 characters, so the string goes through a temporary of that size and
  comes back cut to its own length, also from a function and for an array
  element chosen by a call.  STRWRITE, WRITEV and STRINSERT into a short
  string are cut to what it holds from where they start. }
program string_capacity(output);
var
  t: string[5];
  u: string[80];
  a: array[1..2] of string[3];
  calls, n, p: integer;

procedure fill(var s: string);
begin
  s := 'a very long string indeed';
  s := s + '!'
end;

function grow(var s: string): integer;
begin
  s := s + s + s;
  grow := strlen(s)
end;

function pick(k: integer): integer;
begin
  calls := calls + 1;
  pick := k
end;

begin
  calls := 0;
  fill(t);
  writeln(t, ' ', strlen(t):1);
  fill(u);
  writeln(u, ' ', strlen(u):1);
  t := 'ab';
  n := grow(t);
  writeln(t, ' ', n:1);
  a[1] := 'x';
  a[2] := 'yz';
  fill(a[pick(2)]);
  writeln(a[1], ' ', a[2], ' ', calls:1);
  if grow(a[1]) = 3 then
    writeln(a[1]);
  strwrite(t, 1, p, 12345678:10);
  writeln('[', t, '] ', p:1);
  t := 'ab';
  n := 2;
  strwrite(t, n, p, 'wxyz', 'abc');
  writeln('[', t, '] ', p:1);
  writev(t, 'abcdefgh');
  writeln('[', t, ']');
  t := 'abc';
  strinsert('123456', t, 2);
  writeln('[', t, ']');
  t := 'abc';
  strinsert('123456', t, n + 1);
  writeln('[', t, ']')
end.
