{ VAX quadword integers and subranges beyond 32 bits are 64-bit C longs:
  arithmetic, writing and reading keep every bit. }
program vax_quadword(input, output);
type
  wide = -9000000000000..9000000000000;
var
  q: [quad] integer;
  w: wide;
  i: integer;
  r: record
    tag: 0..3;
    val: [quad] integer
  end;
begin
  i := 1000000;
  q := i;
  q := q * i;
  w := q * 3 - 1;
  writeln(q:1, ' ', w:1);
  r.tag := 2;
  r.val := -q * 4000;
  writeln(r.tag:1, ' ', r.val:1, ' ', r.val div q:1);
  readln(q, w);
  writeln(q + 1:1, ' ', q mod 1000:1, ' ', w - 1:1)
end.
