{ EXIT in the main program's body ends the program; in a routine it
  leaves the routine. }
program ExitMain;
var i: integer;
procedure P(x: integer);
begin
  if x < 0 then exit;
  writeln('x=', x);
end;
begin
  P(-1);
  P(2);
  for i := 1 to 10 do begin
    writeln(i);
    if i = 3 then exit;
  end;
  writeln('not reached');
end.
