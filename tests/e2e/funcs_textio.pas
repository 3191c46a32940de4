{ Text output formats, reading numbers, characters and lines from
  standard input, and a text file written, reset and read back. }
program funcs_textio(input, output);
type color = (red, green, blue);
var
  i, j, n, sum: integer;
  r: real;
  b: boolean;
  c: char;
  col: color;
  name: packed array [1..5] of char;
  f: text;
begin
  writeln('[', 42:5, '][', -7:1, '][', 3.14159:8:3, '][', 2.5:10:1, ']');
  b := 3 > 2;
  writeln('[', ord(b):2, '][', ord(not b):2, ']');
  for col := red to blue do write(ord(col):2);
  writeln;
  name := 'abcde';
  writeln('[', name, '][', name:7, ']');
  writeln('[', 'xy':4, '][', 'x':3, ']');
  c := 'Q';
  writeln(c, c:3, chr(ord(c) + 1));
  readln(i, j);
  writeln('sum ', i + j:1, ' product ', i * j:1);
  read(c);
  n := 0;
  while c <> '.' do begin
    if c <> ' ' then n := n + 1;
    read(c)
  end;
  readln;
  writeln('letters ', n:1);
  sum := 0;
  while not eof do begin
    read(i);
    sum := sum + i;
    if eoln then readln
  end;
  writeln('total ', sum:1);
  rewrite(f);
  writeln(f, 'first line');
  writeln(f, 12:4, 'x');
  reset(f);
  n := 0;
  while not eof(f) do begin
    while not eoln(f) do begin read(f, c); n := n + 1 end;
    readln(f)
  end;
  writeln('chars in file ', n:1);
  r := 1.0 / 3.0;
  writeln(r:0:4, ' ', sqrt(2.0):7:4, ' ', round(2.5):1, ' ', trunc(-2.7):1)
end.
