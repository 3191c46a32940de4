{IntSize=16}
program unsigned_widening(output);
{ A 0..65535 variable is an unsigned int here: its integer arithmetic
  is done in long unless the other operand is a long already, and a
  store back into it stays unsigned. }
var
  u, v: 0..65535;
  i: integer;
begin
  i := u - 1;
  i := -u + i;
  i := u * v div 3;
  if u - 1 < v then
    u := u + 1;
  v := v * 2 - u
end.
