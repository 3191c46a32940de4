$modcal$
{ Loop exits from inside a CASE arm inside a TRY: the loop is left, the
  handler of the TRY is taken off on the way out, so a later escape
  reaches the handler around the loop. }
program stmttryexits(output);
var
  i, n: integer;

procedure fail(code: integer);
begin
  if code <> 0 then
    escape(code)
end;

begin
  try
    n := 0;
    for i := 1 to 10 do
      try
        case i of
          2: continue;
          4: break;
          otherwise n := n + i
        end
      recover
        writeln('inner handler ', escapecode:1);
    writeln('for: ', n:1, ' at ', i:1);
    i := 0;
    while true do
    begin
      i := i + 1;
      try
        case i mod 3 of
          0: break;
          1: n := n + 100;
          2: ;
        end
      recover
        writeln('inner handler ', escapecode:1)
    end;
    writeln('while: ', n:1, ' at ', i:1);
    fail(5)
  recover
    writeln('outer handler ', escapecode:1)
end.
