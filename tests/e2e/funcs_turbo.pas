{ Turbo Pascal built-ins: string routines, Val and Str, Assign with text
  and typed files, Seek, FilePos and FileSize, Inc and Dec, Break. }
program funcs_turbo;
var
  s, t: string;
  i, code: integer;
  r: real;
  f: file of integer;
  g: text;
  n: integer;
begin
  s := 'Hello, world';
  writeln(length(s), ' ', pos('world', s), ' ', copy(s, 1, 5));
  delete(s, 6, 7);
  insert(' there', s, 6);
  writeln(s, ' ', upcase(s[2]));
  val('123', i, code); writeln(i, ' ', code);
  val('12x', i, code); writeln(code);
  val('2.5', r, code); writeln(r:4:2, ' ', code);
  str(i * 2:6, t); writeln('[', t, ']');
  str(3.14159:0:2, t); writeln('[', t, ']');
  r := 0.125; str(r:7:2, t); writeln('[', t, ']');
  assign(f, 'ints.dat');
  rewrite(f);
  for i := 1 to 5 do write(f, i * i);
  writeln(filesize(f), ' ', filepos(f));
  seek(f, 2);
  read(f, n);
  writeln(n, ' ', filepos(f));
  seek(f, filesize(f));
  n := 36;
  write(f, n);
  writeln(filesize(f));
  close(f);
  reset(f);
  n := 0;
  while not eof(f) do begin read(f, i); inc(n, i) end;
  close(f);
  writeln('sum ', n);
  assign(g, 'lines.txt');
  rewrite(g);
  writeln(g, 'alpha');
  writeln(g, 'beta');
  close(g);
  append(g);
  writeln(g, 'gamma');
  close(g);
  reset(g);
  while not eof(g) do begin readln(g, s); write(s, ';') end;
  writeln;
  close(g);
  i := 0;
  while true do begin inc(i); if i > 3 then break end;
  dec(i, 2);
  writeln(i, ' ', odd(i), ' ', ord('A'), ' ', chr(66), ' ', succ('a'), pred(10))
end.
