program highchars(input, output);
{ A char's value read as a number: CASE labels past 127, set
  membership and building, a FOR loop up to chr(255). }
var
  c, d: char;
  n: integer;
  s: set of char;
begin
  read(c, d);
  s := [d, chr(200)..c];
  if c in s then
    writeln('in');
  n := 0;
  for d := c to chr(255) do
    n := n + 1;
  case c of
    'a': writeln('a');
    chr(200): writeln('high')
  end;
  case d of
    'a', 'b': writeln('ab')
  end
end.
