{ CALL and FCALL through procedure variables call the routine as the
  variables' own calls do: with their arguments, and with the static link
  of a nested routine, which reaches its parent's locals. }
program callfcall(output);
type
  proc = procedure(n: integer);
  func = function(n: integer): integer;
var
  p: proc;
  f: func;

procedure show(n: integer);
begin
  writeln('show ', n:1)
end;

function twice(n: integer): integer;
begin
  twice := 2 * n
end;

procedure outer(k: integer);
var
  q: proc;
  g: func;

  procedure inner(n: integer);
  begin
    writeln('inner ', n + k:1)
  end;

  function addk(n: integer): integer;
  begin
    addk := n + k
  end;

begin
  q := inner;
  g := addk;
  call(q, 5);
  writeln(fcall(g, 1):1);
  q(6);
  writeln(g(2):1)
end;

begin
  p := show;
  f := twice;
  call(p, 1);
  writeln(fcall(f, 3):1);
  outer(100)
end.
