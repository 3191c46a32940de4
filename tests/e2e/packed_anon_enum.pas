program packedanonenum(output);
{ Enumerations written inside packed records and packed arrays keep
  their constants. }
type
  flags = packed record
    a: 0..7;
    d: (lo, mid, hi);
    case t: boolean of
      true: (m: (m1, m2, m3));
      false: (z: 0..1)
  end;
  row = packed array[1..4] of (r1, r2, r3);
var
  f: flags;
  b: packed record x: 0..3; e: (p, q, r) end;
  w: row;
  i: integer;
begin
  f.a := 5; f.d := hi; f.t := true; f.m := m2;
  b.x := 1; b.e := r;
  for i := 1 to 4 do w[i] := r1;
  w[3] := r3;
  writeln(f.a:2, ord(f.d):2, ord(f.m):2, ord(b.e):2, ord(w[3]):2, ord(w[4]):2);
  if (f.d = hi) and (b.e > q) and (w[1] < r2) then writeln('ok')
end.
