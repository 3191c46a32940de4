{ Oregon statement forms: CASE with OTHERWISE after an arm with and
  without a semicolon, nested CASE inside the OTHERWISE part, a
  REPEAT over an identifier with $, assignment through ref and a
  loophole cast as a statement's target value. }
program oregonstmts(output);
type
  intptr = ^integer;
var
  k$n, acc: integer;
  p: intptr;
  c: char;

function grade(k: integer): char;
begin
  case k of
    0: grade := 'a';
    1: grade := 'b'
    otherwise
      case k mod 3 of
        0: grade := 'x';
        otherwise grade := 'y';
      end
  end
end;

begin
  for k$n := 0 to 8 do
    write(grade(k$n));
  writeln;
  acc := 0;
  k$n := 10;
  repeat
    acc := acc + k$n;
    k$n := k$n - 3
  until k$n < 0;
  writeln(acc:1);
  p := ref(acc);
  p^ := p^ * 2;
  c := loophole(char, acc + 4);
  writeln(acc:1, ' ', c)
end.
