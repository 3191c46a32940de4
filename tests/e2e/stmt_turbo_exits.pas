{ Turbo loop exits: Break and Continue in FOR, WHILE and REPEAT loops,
  only the innermost loop left, and a Break inside a CASE arm leaving the
  loop around the CASE. }
program StmtTurboExits;
var
  i, j, n: integer;
  s: string;
begin
  s := '';
  for i := 1 to 10 do
  begin
    if i = 7 then Break;
    if Odd(i) then Continue;
    s := s + Chr(Ord('0') + i)
  end;
  WriteLn('for: ', s, ' stopped at ', i);
  i := 0;
  s := '';
  while True do
  begin
    i := i + 1;
    if i > 20 then Break;
    if i mod 5 <> 0 then Continue;
    s := s + 'x'
  end;
  WriteLn('while: ', s, ' ', i);
  i := 0;
  repeat
    i := i + 1;
    if i = 3 then Continue;
    if i = 6 then Break;
    Write(i, ' ')
  until i >= 10;
  WriteLn('repeat ended at ', i);
  n := 0;
  for i := 1 to 5 do
    for j := 1 to 5 do
    begin
      if j > i then Break;
      n := n + 1
    end;
  WriteLn('nested: ', n);
  n := 0;
  for i := 1 to 10 do
    case i mod 4 of
      0: Break;
      1: Continue;
    else
      n := n + i
    end;
  WriteLn('case in for: ', n, ' at ', i);
  i := 0;
  while i < 100 do
  begin
    i := i + 1;
    case i of
      1..4: ;
      5: Break
    end
  end;
  WriteLn('case in while: ', i);
  i := 0;
  repeat
    i := i + 1;
    case i of
      3: Break
    else
      Write(i, ' ')
    end
  until False;
  WriteLn('case in repeat: ', i)
end.
