$switch_strpos$
program hpswitchstrpos(output);
{ With $SWITCH_STRPOS$ STRPOS takes the string first, then the pattern. }
var
  s: string[20];
begin
  s := 'hello';
  writeln(strpos(s, 'll'):1, ' ', strpos(s, 'z'):1, ' ', strpos(s, 'o'):1)
end.
