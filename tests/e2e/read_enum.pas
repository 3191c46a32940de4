{ READ of an enumeration: an identifier after blanks and line ends, its
  value's name in any case, beside other values on the line; READLN then
  skips the rest of the line; a subrange of the enumeration reads the
  same names.  Checked with Free Pascal's objfpc mode. }
program read_enum(input, output);
type
  color = (red, green, blue, dark_grey);
var
  c: color;
  light: red..blue;
  i: integer;
begin
  read(c, i);
  writeln(ord(c):1, ' ', i:1);
  readln(c);
  writeln(ord(c):1);
  read(light, c);
  writeln(ord(light):1, ' ', ord(c):1);
  while not eof do
  begin
    readln(c);
    write(ord(c):1)
  end;
  writeln
end.
