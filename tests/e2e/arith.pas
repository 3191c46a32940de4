program arith(output);
{ Integer arithmetic against the Pascal rules: DIV truncates, MOD is never
  negative, and the simplified forms of sums, products, range tests and
  character tests give the same values as the expressions written out. }
var
  i, j, k: integer;
  n: 0..100;
  c: char;
  b, lower: boolean;

begin
  for i := -9 to 9 do
  begin
    write(i:3, ':');
    write(i div 4:3, i mod 4:3, i div 3:3, i mod 3:3, i mod 8:3);
    for j := -3 to 3 do
      if j <> 0 then
        write(' ', i div j:2, '/', (i * j) div j:2);
    for j := 1 to 3 do
      write(' ', i mod j:2);
    writeln
  end;
  for n := 0 to 12 do
    write(n div 4:3, n mod 4:2, (6 * n) div 4:3);
  writeln;
  k := 0;
  for i := -3 to 12 do
    if (i >= 0) and (i < 10) then
      k := k + 1
    else if (i < 0) or (i > 10) then
      k := k + 100;
  writeln('range ', k:1);
  for i := -2 to 2 do
    write(ord(i + 3 < 5):2, ord(i - 1 >= -2):2, (-(i - 5) * 2):4, (i * -1):3);
  writeln;
  c := 'A';
  k := 0;
  while c <= 'z' do
  begin
    lower := c in ['a'..'z'];
    b := (c >= 'A') and (c <= 'Z');
    if lower = true then
      k := k + 1;
    if b then
      k := k + 1000;
    if (c in ['0'..'9', 'a'..'z', 'A'..'Z']) then
      k := k + 1000000;
    c := succ(c)
  end;
  writeln('chars ', k:1, ' ', ord(lower):1, ' ', ord(b):1);
  writeln(ord('A'):3, ord(pred('b')):4, chr(ord('a') - 32))
end.
