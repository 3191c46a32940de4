{ Reals written with a number of decimals: the decimal digits that stand
  for the value are rounded at the last decimal with halves away from
  zero (0.125 gives 0.13, 2.5 with none gives 3), where C's %.*f would
  round the binary value with ties to even; a value with at most 15
  significant digits is rounded on those (1.005 gives 1.01), others on
  their 17; decimals beyond 17 digits are zeros.  The values go through a
  real variable, so that each is the double both sides round. }
program real_fixed(output);
var
  z, third: real;
  w, d: integer;

procedure show(x: real; d: integer);
begin
  writeln(x:12:d, '|', x:0:d, '|', -x:1:d, '|')
end;

begin
  show(0.125, 2); show(0.375, 2); show(2.5, 0); show(3.5, 0); show(0.5, 0);
  show(0.4, 0); show(1.005, 2); show(9.995, 2); show(99.95, 1); show(2.675, 2);
  show(4.35, 1); show(0.15, 1); show(0.05, 1); show(0.001, 2); show(0.005, 2);
  show(1e-5, 3); show(5e-4, 3); show(999.9996, 3); show(0.0, 3);
  show(0.1, 20); show(0.3, 17); show(73.99, 14); show(8.528, 15);
  show(0.82365891794844481, 14); show(0.82365891794844481, 12);
  show(1e22, 1); show(1e23, 0); show(123456789012345678.0, 1); show(5e-324, 2);
  third := 1 / 3;
  show(third, 16); show(third, 17);
  z := 0.0;
  z := -z;
  writeln(z:6:2, '|', z:0:0, '|');
  w := 9;
  for d := 0 to 3 do
    writeln(2.5:w:d, '|', 0.125:w - d:d, '|')
end.
