{$NilCheck=1}
{ Pointer dereferences checked against NIL, through plain variables and
  through a pointer returned by a function, which is evaluated once. }
program nilcheck;
type link = ^node;
     node = record v: integer; next: link end;
var head: link; calls: integer;
function first: link;
begin
  calls := calls + 1;
  first := head
end;
begin
  calls := 0;
  new(head);
  head^.v := 7;
  new(head^.next);
  head^.next^.v := 8;
  head^.next^.next := nil;
  writeln(head^.v:1, ' ', head^.next^.v:1);
  writeln(first^.v:1);
  writeln(calls:1);
end.
