{ VAX statement forms: CASE with label ranges and an OTHERWISE part of
  several statements (with and without a semicolon before it), a CASE
  on characters, REM in conditions, identifiers with $ as FOR and WITH
  variables, WRITEV and READV. }
program vaxstmts(output);
type
  pair = record
    lo$v, hi$v: integer
  end;
var
  i$x, total, evens: integer;
  s: varying [40] of char;
  p$r: pair;
  c: char;
  n: integer;
begin
  total := 0;
  evens := 0;
  for i$x := 1 to 20 do
    case i$x of
      1..4: total := total + 1;
      5, 7, 9: total := total + 10
      otherwise
        if i$x rem 2 = 0 then
          evens := evens + 1;
        total := total + 100;
    end;
  writeln(total:1, ' ', evens:1);
  for c := 'a' to 'f' do
    case c of
      'a', 'e': write('V');
      'b'..'d': write('c');
      otherwise write('?')
    end;
  writeln;
  with p$r do begin
    lo$v := 3;
    hi$v := lo$v * 7;
    writev(s, 'lo=', lo$v:1, ' hi=', hi$v:1)
  end;
  writeln(s, ' (', s.length:1, ')');
  readv('123 456', n, i$x);
  writeln(n + i$x:1)
end.
