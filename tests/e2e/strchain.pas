{SprintfValue=2}
{ Concatenations built as strcpy/strcat chains: each chain has its own
  temporary, and a value is cut to the string it is assigned to. }
program strchain;
var a: string[4]; b, c: string[8]; d: string;
begin
  b := 'one';
  c := 'two';
  a := b + c;
  writeln(a);
  d := b + '+' + c + '=' + (c + b);
  writeln(d);
  if b + c = 'onetwo' then writeln('equal');
  if (b + c) < (c + b) then writeln('less');
  c := c + c + c;
  writeln(c);
  d := d + d;
  writeln(d);
end.
