{ INT and FRAC of constants and variables: a constant argument must not
  leave a C statement that gcc warns about. }
program IntFrac;
var
  x: real;
begin
  writeln(int(-2.7):0:1, ' ', int(3.75):0:1, ' ', frac(-2.75):0:2, ' ', frac(3.75):0:2);
  x := -12.625;
  writeln(int(x):0:1, ' ', frac(x):0:3, ' ', int(x) + frac(x):0:3, ' ', trunc(x), ' ', round(x));
  x := int(1.0e9 + 0.5);
  writeln(x:0:1);
end.
