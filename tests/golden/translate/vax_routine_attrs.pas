{ Attributes before routine headings: GLOBAL routines keep external
  linkage (their forward declaration too) and GLOBAL(name) names them,
  OPTIMIZE(INLINE) asks for an inline routine, EXTERNAL is the directive's
  twin.  A name that the C library has cannot be a routine defined here:
  GLOBAL(exit) gives another. }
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
[global(exit)] procedure finish;
begin
  n := 0
end;
[optimize(inline)] function twice(x: integer): integer;
begin
  twice := 2 * x
end;
[external] procedure ext(i: integer); external;
begin
  n := 1;
  user;
  writeln(twice(get):1);
  finish
end.
