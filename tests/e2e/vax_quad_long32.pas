{LongSize=32}
{ VAX quadwords where C's long has 32 bits: signed and unsigned ones are
  C99 long long, and keep every bit through arithmetic, MOD, ABS,
  comparisons, reading and writing. }
program vax_quad_long32(input, output);
var
  q: [quad] integer;
  u: [quad] unsigned;
  i: integer;
begin
  i := 1000000;
  q := i;
  q := q * i * 5000;
  u := q div 3;
  writeln(q:1, ' ', u:1, ' ', -q mod 7:1, ' ', abs(-q):1);
  if u > q div 4 then
    writeln('wide comparison');
  u := 0;
  writeln(u - 1:1, ' ', u + i * 3:1);
  readln(q, u);
  writeln(q + 1:1, ' ', u * 2:1, ' ', q mod 1000:1)
end.
