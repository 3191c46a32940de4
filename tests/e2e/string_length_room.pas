{ SETSTRLEN and STRMOVE stay inside the target string: a length beyond
  what it holds is cut to that, a negative one to 0, and a move that would
  run past its end stops there; the string after it in the record keeps
  its text.  Also for a VAR STRING parameter whose length is passed. }
program string_length_room(output);
type
  pair = record
    t: string[5];
    g: string[5]
  end;
var
  r: pair;
  u: string[10];
  n, k: integer;

procedure cut(var s: string; len: integer);
begin
  setstrlen(s, len)
end;

procedure move(var s: string; at: integer);
begin
  strmove(10, u, 1, s, at)
end;

begin
  u := 'abcdefghij';
  r.g := 'guard';
  r.t := 'abcde';
  setstrlen(r.t, 6);
  writeln('[', r.t, '] [', r.g, ']');
  n := 200;
  setstrlen(r.t, n);
  writeln('[', r.t, '] [', r.g, ']');
  setstrlen(r.t, 2);
  writeln('[', r.t, '] ', strlen(r.t):1);
  n := -3;
  setstrlen(r.t, n);
  writeln('[', r.t, '] ', strlen(r.t):1);
  r.t := 'xy';
  strmove(10, u, 1, r.t, 3);
  writeln('[', r.t, '] [', r.g, ']');
  r.t := 'xy';
  k := 2;
  strmove(3, u, 4, r.t, k + 1);
  writeln('[', r.t, '] [', r.g, ']');
  r.t := 'vwxyz';
  cut(r.t, 9);
  writeln('[', r.t, '] [', r.g, ']');
  cut(r.t, 3);
  writeln('[', r.t, ']');
  r.t := 'pq';
  move(r.t, 2);
  writeln('[', r.t, '] [', r.g, ']')
end.
