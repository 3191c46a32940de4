program packed_bits(output);
{ Packed arrays of Booleans and of small ranges, signed and unsigned, read
  and written: in a word, in an array of bytes, in a record, in two
  dimensions, through a VAR parameter, and with an index that has a side
  effect (it must be computed once). }
type
  flags = packed array[0..39] of boolean;
  crumbs = packed array[1..12] of 0..3;
  nibbles = packed array[0..20] of -8..7;
  rec = record
    tag: integer;
    bits: packed array[0..7] of boolean;
    pairs: packed array[0..9] of 0..3
  end;
  grid = packed array[0..3, 0..5] of 0..3;
var
  f: flags;
  c: crumbs;
  n: nibbles;
  r: rec;
  g: grid;
  i, j, calls, sum: integer;
  ok: boolean;

function next: integer;
begin
  calls := calls + 1;
  next := calls
end;

procedure invert(var a: flags; lo, hi: integer);
var k: integer;
begin
  for k := lo to hi do
    a[k] := not a[k]
end;

begin
  for i := 0 to 39 do
    f[i] := (i mod 3 = 0);
  invert(f, 10, 19);
  f[39] := f[0] and not f[1];
  for i := 0 to 39 do
    if f[i] then write('1') else write('0');
  writeln(' ', ord(f[3]):1, ord(f[4]):1);
  ok := not f[1];
  writeln(ord(f[1] = false):1, ord(ok = true):2, ord(ok):2);

  for i := 1 to 12 do
    c[i] := i mod 4;
  c[12] := c[3] - c[1];
  calls := 0;
  c[next] := 0;
  c[next + 5] := 2;
  sum := c[next];
  for i := 1 to 12 do
    write(c[i]:2);
  writeln('  calls ', calls:1, ' read ', sum:1);

  for i := 0 to 20 do
    n[i] := i mod 16 - 8;
  n[0] := -n[1];
  n[20] := n[19] - n[18];
  sum := 0;
  for i := 0 to 20 do
  begin
    write(n[i]:3);
    sum := sum + n[i]
  end;
  writeln('  sum ', sum:1);

  r.tag := 7;
  for i := 0 to 7 do
    r.bits[i] := odd(i + r.tag);
  for i := 0 to 9 do
    r.pairs[i] := (i * r.tag) mod 4;
  for i := 0 to 7 do
    write(ord(r.bits[i]):1);
  write(' ');
  for i := 0 to 9 do
    write(r.pairs[i]:1);
  writeln;

  for i := 0 to 3 do
    for j := 0 to 5 do
      g[i, j] := (i + j) mod 4;
  g[3, 5] := g[1, 1] + 1;
  for i := 0 to 3 do
  begin
    for j := 0 to 5 do
      write(g[i, j]:1);
    write(' ')
  end;
  writeln
end.
