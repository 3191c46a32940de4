{ Non-local GOTO out of two levels of nested routines, and WITH over a
  pointer whose value changes inside the body (the body keeps working on
  the record it started with). }
program stmtgotowith(output);
label 9;
type
  link = ^node;
  node = record
    value: integer;
    next: link
  end;
var
  head, p: link;
  i, depth: integer;

procedure outer;
  procedure inner;
  begin
    depth := 2;
    if depth = 2 then
      goto 9;
    writeln('not reached in inner')
  end;
begin
  depth := 1;
  inner;
  writeln('not reached in outer')
end;

begin
  head := nil;
  for i := 3 downto 1 do begin
    new(p);
    p^.value := i;
    p^.next := head;
    head := p
  end;
  p := head;
  with p^ do begin
    p := next;
    value := value * 100
  end;
  writeln(head^.value:1, ' ', p^.value:1);
  p := head;
  while p <> nil do
    with p^ do begin
      write(value:1, ' ');
      p := next
    end;
  writeln;
  depth := 0;
  outer;
  writeln('not reached');
9:
  writeln('depth ', depth:1)
end.
