program forenumdownto(output);
{ Counting an enumeration down to its first value must stop there. }
type
  kind = (ka, kb, kc, kd);
  upper = kb..kd;
var
  k: kind;
  u: upper;
  n: integer;
begin
  for k := kd downto ka do write(ord(k):2);
  writeln;
  for u := kd downto kb do write(ord(u):2);
  writeln;
  n := 0;
  for k := ka downto ka do n := n + 1;
  for k := kc downto ka do
    for u := kd downto kb do n := n + ord(k) * ord(u);
  writeln(n:4)
end.
