{LongSize=32}
{ UCSD long integers where C's long has 32 bits: integer[12] and 12-digit
  literals are C99 long long (a long holds 9 digits only); integer[6]
  stays a long. }
program ucsd_long32(input, output);
var
  big: integer[12];
  small: integer[6];
  k: integer;
  s: string;
begin
  small := 99999;
  big := small;
  for k := 1 to 7 do big := big * 10;
  writeln(big, ' ', small);
  big := -big - 7;
  writeln(big div 1000:16, big mod 1000:5, abs(big):14);
  str(big, s);
  writeln(s, ' ', length(s));
  if big < -999999999 then
    writeln('below the 32-bit range');
  readln(big);
  writeln(big * 3 + small, ' ', big - 123456789012)
end.
