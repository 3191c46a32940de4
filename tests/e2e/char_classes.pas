program char_classes(input, output);
{ Character tests on every char value, read from the input (bytes above
  127 among them) and made with chr: the class of each and its upper case. }
var
  c: char;
  i, digits, lowers, letters, alnums, changed: integer;

procedure classify(c: char);
begin
  if (c >= '0') and (c <= '9') then
    digits := digits + 1;
  if (c >= 'a') and (c <= 'z') then
    lowers := lowers + 1;
  if ((c >= 'a') and (c <= 'z')) or ((c >= 'A') and (c <= 'Z')) then
    letters := letters + 1;
  if ((c >= '0') and (c <= '9')) or ((c >= 'a') and (c <= 'z')) or
     ((c >= 'A') and (c <= 'Z')) then
    alnums := alnums + 1;
  if upcase(c) <> c then
    changed := changed + 1
end;

procedure report;
begin
  writeln(digits:4, lowers:4, letters:4, alnums:4, changed:4);
  digits := 0; lowers := 0; letters := 0; alnums := 0; changed := 0
end;

begin
  digits := 0; lowers := 0; letters := 0; alnums := 0; changed := 0;
  for i := 0 to 255 do
    classify(chr(i));
  report;
  while not eof do
  begin
    while not eoln do
    begin
      read(c);
      classify(c);
      write(upcase(c))
    end;
    readln;
    writeln;
    report
  end
end.
