program library_names(output);
{ Routines given the C names of library functions by NAMEOF and ALIAS
  comments and defined here take other C names, so that the program
  compiles and each call reaches the program's own routine. }
{NAMEOF DRAW puts}
{NAMEOF SHOW strlen}
var count: integer;

procedure show(k: integer); forward;

procedure draw(k: integer);
begin
  count := count + k;
  if k > 0 then show(k - 1)
end;

procedure show;
begin
  writeln('show ', k:1);
  draw(k)
end;

{ALIAS=printf}
function report(k: integer): integer;
begin
  writeln('report ', k:1);
  report := 2 * k
end;

begin
  count := 0;
  draw(3);
  writeln(report(count):1);
  writeln('done')
end.
