{ A STATIC local that a nested routine changes keeps its value between
  calls of its routine. }
program VaxStaticNested(output);
procedure Count;
var
  n: [static] integer;
  procedure Bump;
  begin
    n := n + 1
  end;
begin
  Bump;
  Bump;
  writeln(n:1)
end;
begin
  Count;
  Count;
  Count
end.
