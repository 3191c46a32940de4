{ Typed constants of set types: a small set, a big set at program level,
  and big sets inside a routine, which keep the changes made to them
  between calls. }
program TurboSetTypedConst;
type
  Small = set of 0..15;
const
  Odd4: Small = [1, 3, 5, 7];
  Letters: set of char = ['a', 'e', 'x'..'z'];
var
  i: integer;
  c: char;

procedure Take(ch: char);
const
  Seen: set of char = ['q'];
  Fixed: set of char = ['0'..'9', '_'];
begin
  if ch in Seen then Write(ch, ' again; ') else Write(ch, ' new; ');
  Seen := Seen + [ch];
  if ch in Fixed then WriteLn('fixed') else WriteLn('not fixed')
end;

begin
  for i := 0 to 15 do
    if i in Odd4 then Write(i, ' ');
  WriteLn;
  for c := 'a' to 'z' do
    if c in Letters then Write(c);
  WriteLn;
  Take('q'); Take('m'); Take('m'); Take('_'); Take('q');
  Letters := Letters - ['e'];
  WriteLn('e' in Letters:6, 'y' in Letters:6)
end.
