{ Loops whose control runs on a wider temporary: the note that a body
  meddling with the control breaks the rewrite is given where the body
  may change it (it assigns it, a nested routine may, or the control is
  a global that any call may change), and not for a routine's own local
  that the body only reads. }
program forwidenednote(output);
var
  g: char;
  n: integer;

procedure locals;
var
  c, d, e: char;

  procedure bump;
  begin
    e := 'x'
  end;

begin
  for c := chr(0) to chr(255) do
    n := n + ord(c);
  for d := chr(0) to chr(255) do
    if d = 'a' then
      d := 'b';
  for e := chr(0) to chr(255) do
    n := n + 1;
  bump
end;

begin
  n := 0;
  for g := chr(0) to chr(255) do
    n := n + ord(g);
  locals;
  writeln(n)
end.
