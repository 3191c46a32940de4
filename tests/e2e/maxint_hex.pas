{ The hexadecimal digits of maxint collected in an array sized for a
  32-bit integer, as programs written for one do. }
program maxinthex(output);
var
  d: array[1..8] of integer;
  x, m, k: integer;
begin
  x := maxint;
  m := 0;
  repeat
    m := m + 1;
    d[m] := x mod 16;
    x := x div 16
  until x = 0;
  for k := m downto 1 do
    if d[k] < 10 then write(chr(ord('0') + d[k]))
    else write(chr(ord('A') + d[k] - 10));
  writeln(' ', m:1, ' digits')
end.
