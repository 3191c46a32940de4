{ C names given to routines.  A routine only declared here keeps the C
  name it is given, library name or not: it binds that routine.  One
  defined here is given another when its name is a library name or one a
  global variable has.  Renamings set in the program text work from where
  they stand, and NAMEOF-IDENT forgets one. }
program routine_c_names(output);
{NAMEOF MYABS abs}
{NAMEOF TICK shared}
{NAMEOF LATER renamed}
{NAMEOF-LATER}
var shared: integer;

function myabs(i: integer): integer; external;

procedure tick;
begin
  shared := shared + 1
end;

procedure later;
begin
  tick
end;

begin
  shared := myabs(-3);
  later;
  writeln(shared:1)
end.
