{ UCSD long integers of up to 12 digits: arithmetic, comparison, reading
  and writing keep all the digits. }
program ucsd_long_integers(input, output);
var
  big, other: integer[12];
  k: integer;
  s: string;
begin
  big := 1;
  for k := 1 to 11 do big := big * 10;
  big := big + 12345;
  writeln(big);
  writeln(big div 1000, ' ', big mod 1000);
  other := big - 99999999999;
  writeln(other, ' ', other > 1000000);
  readln(big);
  writeln(big + 1);
  k := 7;
  big := big * k;
  writeln(big:14);
  str(big, s);
  writeln(s, ' ', length(s))
end.
