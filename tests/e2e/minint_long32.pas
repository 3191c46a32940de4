{LongSize=32}
program minint_long32(output);
{ -2147483648 where long has 32 bits: an int of C written without a
  negative literal, and a leading minus that covers the whole term. }
var
  i, j: integer;
begin
  i := -2147483648;
  j := 3;
  writeln(i:1, ' ', -2147483648 div 2:1, ' ', -2147483648 mod 3:1);
  writeln(-2147483648 div j:1, ' ', ord(-2147483648 div 2 * 2 = i):1);
  writeln(ord(-maxint - 1 = i):1, ' ', i + 1:1);
  if i < -2147483647 then
    writeln('least')
end.
