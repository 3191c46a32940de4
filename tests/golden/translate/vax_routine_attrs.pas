{ Attributes before routine headings: GLOBAL routines keep external
  linkage (their forward declaration too) and GLOBAL(name) names them,
  OPTIMIZE(INLINE) asks for an inline routine, EXTERNAL is the directive's
  twin. }
program vax_routine_attrs(output);
var n: integer;
[global] procedure late(k: integer); forward;
procedure user;
begin
  late(2)
end;
procedure late;
begin
  n := n + k
end;
[global(Counter_Get)] function get: integer;
begin
  get := n
end;
[optimize(inline)] function twice(x: integer): integer;
begin
  twice := 2 * x
end;
[external] procedure ext(i: integer); external;
begin
  n := 1;
  user;
  writeln(twice(get):1)
end.
