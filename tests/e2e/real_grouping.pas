{ Real sums and products are computed as written: rounding makes them
  neither associative nor cancellable, and a zero keeps its sign. }
program realgrouping(output);
var
  big, one, three, negzero, x: real;
  i: integer;
begin
  big := 1.0e20; one := 1.0; three := 3.0; i := 5;
  negzero := 0.0; negzero := -negzero;
  { big + 1 rounds to big, so each of these is 0 }
  writeln((big + one) - big:6:2, big - (big - one):6:2, one + big - big:6:2,
          -(big + one) + big:6:2);
  { an integer added to a large real is lost as well }
  writeln((i + big) - big:6:2, i + (big - big):6:2);
  { grouping of a sum on the right of a sum }
  writeln(one + (big - big):6:2, (one + big) + -big:6:2);
  { x * d / d is not x in floating point }
  x := 0.1;
  writeln(ord((x * three) / three = x):1, ' ', ord(x * three / three = x):1);
  { adding 0.0 to -0.0 gives 0.0; subtracting it keeps -0.0 }
  writeln(negzero + 0.0:6:2, negzero - 0.0:6:2, negzero:6:2)
end.
