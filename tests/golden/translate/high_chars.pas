program highchars(input, output);
{ A char's value read as a number: CASE labels past 127, set
  membership and building, FOR loops and range tests. }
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
  { Between literals below 128 the char is never negative. }
  for d := 'a' to '~' do
    n := n + 1;
  for d := chr(200) downto 'a' do
    n := n - 1;
  if (c >= 'b') and (c <= 'y') then
    writeln('inner');
  if (c >= 'b') and (c <= chr(200)) then
    writeln('wide');
  case c of
    'a': writeln('a');
    chr(200): writeln('high')
  end;
  case d of
    'a', 'b': writeln('ab')
  end
end.
