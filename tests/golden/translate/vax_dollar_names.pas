{ VAX names with $ become C names with _ in their declarations and uses,
  external routines too; a name that then meets another gets a suffix. }
program dollarnames(output);
var
  my$var, my_var: integer;

procedure sys$print(x$y: integer);
begin
  writeln(x$y:1)
end;

procedure lib$stop(status$code: integer); external;

begin
  my$var := 3;
  my_var := 4;
  sys$print(my$var + my_var);
  lib$stop(1)
end.
