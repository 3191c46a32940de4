{ An attribute before a routine heading that C has no use for is dropped
  with a warning that names it as the routine's; the attributes that do
  mean something are still taken. }
program vax_routine_attr_ignored(output);
var n: integer;
[asynchronous, global] procedure bump;
begin
  n := n + 1
end;
[unbound] function get: integer;
begin
  get := n
end;
var x: [volatile, aligned] integer;
begin
  n := 1;
  bump;
  x := get;
  writeln(x:1)
end.
