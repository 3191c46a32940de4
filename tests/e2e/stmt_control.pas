{ Statement translation: FOR loops at the limits of their types and over
  empty ranges, CASE with lists and ranges, loops of every kind,
  and GOTO within a routine. }
program stmtcontrol(output);
label 1, 2;
type
  color = (red, green, blue, white);
var
  i, n, total: integer;
  b: 0..255;
  c: char;
  k: color;
  count: integer;

procedure show(name: char; v: integer);
begin
  writeln(name, ' ', v:1)
end;

begin
  { A byte counted up to its last value, and down to 0. }
  count := 0;
  for b := 0 to 255 do
    count := count + 1;
  show('a', count);
  count := 0;
  for b := 255 downto 0 do
    count := count + b;
  show('b', count);
  { Empty ranges do not run the body. }
  count := 0;
  for i := 5 to 4 do
    count := count + 1;
  for i := 4 downto 5 do
    count := count + 1;
  show('c', count);
  { The limit is evaluated once. }
  n := 3;
  count := 0;
  for i := 1 to n do begin
    n := n + 1;
    count := count + 1
  end;
  show('d', count);
  { Characters and enumerations. }
  count := 0;
  for c := 'a' to 'z' do
    count := count + 1;
  show('e', count);
  count := 0;
  for k := red to white do
    count := count * 10 + ord(k);
  show('f', count);
  { CASE: lists, short and wide ranges. }
  total := 0;
  for i := -3 to 40 do
    case i of
      1, 2: total := total + 1;
      3..5: total := total + 10;
      10..30: total := total + 100;
      -3: total := total + 1000;
      -2..0, 6..9, 31..40: total := total + 10000
    end;
  show('g', total);
  { WHILE and REPEAT. }
  i := 0;
  while i < 100 do
    i := i * 2 + 1;
  show('h', i);
  repeat
    i := i - 50
  until i < 0;
  show('i', i);
  { GOTO forward and backward. }
  i := 0;
1:
  i := i + 1;
  if i < 5 then
    goto 1;
  if i = 5 then
    goto 2;
  show('x', i);
2:
  show('j', i)
end.
