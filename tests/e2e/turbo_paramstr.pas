{ PARAMSTR past the last argument is empty, and a long argument is cut to
  the 255 characters a string holds. }
program ParamStrs;
var i: integer; s: string;
begin
  writeln(ParamCount);
  for i := 1 to 2 do writeln('[', ParamStr(i), ']');
  s := ParamStr(ParamCount + 1);
  writeln('[', s, '] ', length(s));
  s := ParamStr(3);
  writeln(length(s), ' ', s[255]);
end.
