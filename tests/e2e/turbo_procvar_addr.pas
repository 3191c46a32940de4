program turbo_procvar_addr;
{ @@ is the address of a procedure variable itself; @ of one is the
  procedure it holds. }
type
  TFunc = function(x: integer): integer;
  PFunc = ^TFunc;
var
  f, g: TFunc;
  pf: PFunc;
  p: pointer;

function double(x: integer): integer;
begin
  double := 2 * x
end;

function square(x: integer): integer;
begin
  square := x * x
end;

begin
  f := double;
  pf := @@f;
  writeln(pf^(5));
  pf^ := square;
  writeln(f(5));
  p := @f;
  g := TFunc(p);
  writeln(g(6));
  p := @@g;
  PFunc(p)^ := double;
  writeln(g(7));
  if @@f <> @@g then writeln('different variables');
  if @f = @g then writeln('same routine')
end.
