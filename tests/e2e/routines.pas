program routines(output);
{ Routines: nested three levels deep using outer variables, procedural
  parameters with static links, FORWARD, results assigned in several
  places, a record value parameter, a non-local GOTO out of two levels. }
type rec = record a, b: integer end;
var g, total: integer; q: rec;

procedure fwd(n: integer); forward;

function swapped(r: rec): integer;
begin
  r.a := r.a + 1;
  swapped := r.b * 10 + r.a
end;

function sign(n: integer): integer;
begin
  if n < 0 then sign := -1
  else if n = 0 then sign := 0
  else sign := 1
end;

procedure apply(procedure p(k: integer); n: integer);
begin
  p(n)
end;

procedure outer(base: integer);
var acc: integer;
  procedure middle(m: integer);
  var inmid: integer;
    procedure inner(k: integer);
    begin
      acc := acc + k + base + m;
      inmid := inmid + 1
    end;
  begin
    inmid := 0;
    inner(1);
    apply(inner, 2);
    acc := acc + inmid * 1000
  end;
  procedure add(k: integer);
  begin
    acc := acc + k
  end;
begin
  acc := 0;
  middle(5);
  apply(add, 7);
  total := acc
end;

procedure fwd(n: integer);
begin
  if n > 0 then begin g := g + n; fwd(n - 1) end
end;

procedure jumper;
label 9;
  procedure deep;
    procedure deeper;
    begin
      goto 9
    end;
  begin
    deeper;
    g := 1000
  end;
begin
  g := 1;
  deep;
  g := 2;
9:
  g := g + 40
end;

begin
  q.a := 4; q.b := 7;
  writeln(swapped(q):1, ' ', q.a:1);
  writeln(sign(-5):1, ' ', sign(0):1, ' ', sign(9):1);
  outer(10);
  writeln(total:1);
  g := 0; fwd(4); writeln(g:1);
  jumper; writeln(g:1)
end.
