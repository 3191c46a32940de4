{ File buffers shared between a routine and its caller: a global file, a
  file field and VAR file parameters used through f^, get and put; a
  nested routine that reaches its parent's VAR file parameter and local
  file and passes them on. }
program filebufparams(output);

type
  ints = file of integer;
  holder = record
    tag: integer;
    f: ints
  end;

var
  g: ints;
  h: holder;
  t: text;
  n: integer;

{ writes count values through the buffer of f }
procedure fill(var f: ints; start, count: integer);
var k: integer;
begin
  for k := 1 to count do
  begin
    f^ := start + k;
    put(f)
  end
end;

{ puts the value the caller stored in f^ }
procedure flush1(var f: ints);
begin
  put(f)
end;

{ passes the file on to another routine }
procedure relay(var f: ints; v: integer);
begin
  f^ := v;
  flush1(f)
end;

{ the sum of the values left, read through f^ and get }
function sum(var f: ints): integer;
var s: integer;
begin
  s := 0;
  while not eof(f) do
  begin
    s := s + f^;
    get(f)
  end;
  sum := s
end;

{ the first character of each line of a text file }
procedure firsts(var f: text);
begin
  reset(f);
  while not eof(f) do
  begin
    write(f^);
    readln(f)
  end;
  writeln
end;

{ inner reads f^ and passes loc on; nested passes f on afterwards }
procedure nested(var f: ints);
var loc: ints;
  procedure inner;
  begin
    write(f^:3);
    get(f);
    write(' ', sum(loc):1)
  end;
begin
  rewrite(loc);
  fill(loc, 50, 3);
  reset(loc);
  inner;
  writeln(' ', sum(f):1)
end;

begin
  rewrite(g);
  fill(g, 1, 4);
  reset(g);
  nested(g);
  rewrite(g);
  fill(g, 10, 3);
  g^ := 100;
  flush1(g);
  relay(g, 7);
  reset(g);
  writeln('first ', g^:1);
  get(g);
  writeln('rest ', sum(g):1);
  reset(g);
  n := 0;
  while not eof(g) do
  begin
    n := n + 1;
    read(g, n)
  end;
  writeln('last ', n:1);
  rewrite(t);
  writeln(t, 'alpha');
  writeln(t, 'beta');
  writeln(t, 'gamma');
  firsts(t);
  { a file field of a record, passed on and read through its buffer }
  rewrite(h.f);
  fill(h.f, 20, 2);
  reset(h.f);
  writeln('field ', h.f^:1, ' ', sum(h.f):1)
end.
