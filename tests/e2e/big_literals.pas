program big_literals(output);
{ Decimal literals beyond the 32-bit integers: integers of the C long,
  whose arithmetic stays integer. }
const
  big = 3000000000;
  bigger = 9000000000000;
type
  u32 = 0..4294967295;
var
  i: integer;
  u: u32;
  r: real;
begin
  writeln(3000000000 div 2:1, ' ', 3000000000 mod 7:1, ' ', -3000000000 div 7:1);
  writeln(big div 1000:1, ' ', big * 2:1, ' ', bigger div big:1, ' ', bigger mod 7:1);
  i := 7;
  writeln(i * 3000000000:1, ' ', big - i:1, ' ', big div i:1, ' ', big mod i:1);
  if i < 3000000000 then
    writeln('less');
  u := 4000000000;
  writeln(u:1, ' ', u div 3:1);
  r := 3000000000;
  writeln(r / 4:0:2, ' ', big / 8:0:3);
  writeln(2147483648 div 2:1, ' ', -2147483648 div 2:1)
end.
