program turbo_packed_bits;
{ Packed arrays through the bit routines with Turbo's forms: INC and DEC
  of an element (its index computed once), SUCC and PRED, a byte index,
  and an element passed by value; Turbo integers are 16 bits. }
type
  crumbs = packed array[0..30] of 0..3;
  bools = packed array[1..20] of boolean;
var
  c: crumbs;
  b: bools;
  k: byte;
  i, n, calls: integer;

function twice(x: integer): integer;
begin
  twice := x + x
end;

function next: integer;
begin
  calls := calls + 1;
  next := calls
end;

begin
  for k := 0 to 30 do
    c[k] := k mod 3;
  for k := 0 to 30 do
    if c[k] < 3 then
      inc(c[k]);
  dec(c[30]);
  c[29] := pred(c[29]);
  c[28] := succ(c[0]);
  n := 0;
  for i := 0 to 30 do
  begin
    write(c[i]);
    n := n + twice(c[i])
  end;
  writeln(' ', n);
  calls := 0;
  inc(c[next], 1);
  dec(c[next + 1]);
  writeln(calls, ' ', c[1], c[2], c[3]);
  for i := 1 to 20 do
    b[i] := odd(i div 3);
  b[20] := not b[1];
  for i := 1 to 20 do
    write(ord(b[i]));
  writeln(b[3]:5, not b[2]:6)
end.
