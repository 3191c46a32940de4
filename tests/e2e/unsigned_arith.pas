program unsigned_arith(output);
{ Integer arithmetic on a subrange held in a C unsigned int: Pascal
  computes on integers, so 0 - 1 is -1, a negative sum compares below
  zero and 0 above -5, while a store back into the subrange keeps
  unsigned C. }
type
  u32 = 0..4294967295;
var
  u, v: u32;
  i, l: integer;
begin
  u := 0; v := 4294967295; i := -5;
  l := u - 1;
  writeln(l:1, ' ', u - 1:1, ' ', u + i:1, ' ', -v:1);
  if u - 1 < 0 then writeln('u - 1 < 0');
  if u + i < 0 then writeln('u + i < 0');
  if u - v < 0 then writeln('u - v < 0');
  if (u > i) and (i < u) and (u <> i) then writeln('u > i');
  writeln(v + 1:1, ' ', v * 2:1, ' ', v div i:1, ' ', v mod 7:1, ' ', (u - 7) div 2:1);
  u := u + 10;
  v := v - u * 2;
  writeln(u:1, ' ', v:1)
end.
