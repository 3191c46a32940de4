{ Record and array copies, including copies between objects reached
  through two pointers to the same record. }
program copies;
type rec = record a, b: integer; c: char; n: array[1..3] of integer end;
     vec = array[1..5] of integer;
var r1, r2: rec; v1, v2: vec; i: integer; p, q: ^rec;
begin
  r1.a := 1; r1.b := 2; r1.c := 'z';
  for i := 1 to 3 do r1.n[i] := i * 10;
  r2 := r1;
  r1.a := 99;
  writeln(r2.a:1, ' ', r2.b:1, ' ', r2.c, ' ', r2.n[3]:1);
  for i := 1 to 5 do v1[i] := i * i;
  v2 := v1;
  v1[1] := -1;
  for i := 1 to 5 do write(v2[i]:1, ' ');
  writeln;
  new(p);
  q := p;
  p^ := r2;
  q^ := p^;
  writeln(q^.a:1, ' ', q^.n[2]:1);
  r2.n := r1.n;
  writeln(r2.n[1]:1);
end.
