{ANSIC=0}
{FUNCARGINDENT=4}
{ Old-style definitions under FUNCARGINDENT: every parameter declaration,
  a nested routine's static link too, stands at the column asked for,
  directly under its heading. }
program knrheadinglayout(output);
var
  total: integer;

procedure add(a, b: integer; var r: real; c: char);
begin
  r := a + b + ord(c)
end;

function outer(n: integer): integer;
var
  acc: integer;

  procedure step(k: integer);
  begin
    acc := acc + k * n
  end;

begin
  acc := 0;
  step(1);
  step(2);
  outer := acc
end;

var
  x: real;

begin
  add(1, 2, x, 'a');
  total := outer(3);
  writeln(x:1:1, ' ', total:1)
end.
