{ VAL into a variable too narrow for the number keeps the number's low
  bits with code 0, as Turbo Pascal does without range checks; a bad
  character gives its position. }
program v;
var i, code: integer; l: longint;
begin
  val('40000', i, code); writeln(i, ' ', code);
  val('99999999999', l, code); writeln(l, ' ', code);
  val('12a', i, code); writeln(i, ' ', code);
end.
