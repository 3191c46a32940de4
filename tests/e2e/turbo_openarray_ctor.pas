{ Turbo open array constructors: a bracketed list passed for an open
  array parameter, nested, empty, of reals, strings and chars; and a
  CONST open array of strings, which must keep each string's size. }
program OpenArrayCtor;
var
  i: integer;
  s: string;
  v: array[1..3] of string;

function Sum(const a: array of integer): longint;
var i: integer; t: longint;
begin
  t := 0;
  for i := Low(a) to High(a) do t := t + a[i];
  Sum := t;
end;

procedure Show(a: array of real);
var i: integer;
begin
  write(High(a) + 1, ':');
  for i := 0 to High(a) do write(' ', a[i]:0:1);
  writeln;
end;

procedure Names(const a: array of string);
var i: integer;
begin
  for i := 0 to High(a) do write(a[i], '/');
  writeln;
end;

function Count(a: array of char): integer;
begin Count := High(a) + 1 end;

begin
  i := 5;
  writeln(Sum([1, 2, 3]), ' ', Sum([i, i * 2, Sum([10, 20])]), ' ', Sum([]));
  Show([1.5, 2, i]);
  Show([]);
  s := 'abc';
  Names(['x', s, s + 'd']);
  v[1] := 'one'; v[2] := 'two'; v[3] := 'three';
  Names(v);
  writeln(Count(['a', 'b']));
  if Sum([i]) = 5 then writeln('one element');
end.
