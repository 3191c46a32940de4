program arrparams(output);
{ Arrays, strings and sets passed as parameters and reached through pointers }
type vec = array[1..5] of integer;
     mat = array[1..3, 1..4] of integer;
     s20 = packed array[1..20] of char;
     digits = set of 0..99;
     pvec = ^vec;
     pmat = ^mat;
var v: vec; m: mat; i: integer; name: s20; d: digits;
    pv: pvec; pm: pmat;
procedure bump(var t: vec); var i: integer;
begin for i := 1 to 5 do t[i] := t[i] + 100 end;
function total(t: vec): integer; var i, s: integer;
begin s := 0; for i := 1 to 5 do s := s + t[i]; total := s end;
function doubled(t: vec): integer; var i: integer;
begin for i := 1 to 5 do t[i] := 2 * t[i]; doubled := t[5] end;
procedure fill(var a: mat); var i, j: integer;
begin for i := 1 to 3 do for j := 1 to 4 do a[i, j] := 10 * i + j end;
function corner(a: mat): integer;
begin corner := a[3, 4] end;
procedure rename(var s: s20); begin s[1] := 'X' end;
procedure addsome(var s: digits); begin s := s + [7, 42] end;
begin
  for i := 1 to 5 do v[i] := i;
  bump(v);
  writeln(total(v):5, doubled(v):5, v[5]:5);
  fill(m);
  writeln(m[2, 3]:5, corner(m):5);
  name := 'hello world         ';
  rename(name);
  writeln(name);
  d := [1];
  addsome(d);
  writeln(ord(7 in d):2, ord(42 in d):2, ord(8 in d):2);
  new(pv); pv^ := v; pv^[2] := 9; bump(pv^);
  writeln(pv^[2]:5, v[2]:5);
  new(pm); fill(pm^); pm^[1, 1] := 0;
  writeln(pm^[1, 1]:5, pm^[3, 2]:5, corner(pm^):5)
end.
