$modcal$
{ TRY and RECOVER: an escape from a nested call reaches the handler, the
  escape code is seen in the recover part, handlers nest, and a protected
  part left by a loop exit or GOTO leaves no handler behind. }
program stmttry(output);
label 5;
var
  i, n: integer;

procedure fail(code: integer);
begin
  if code <> 0 then
    escape(code)
end;

procedure deeper(code: integer);
begin
  fail(code);
  writeln('no escape from deeper')
end;

function guarded(code: integer): integer;
begin
  try
    deeper(code);
    guarded := 0
  recover
    guarded := escapecode
end;

begin
  writeln(guarded(0):1, ' ', guarded(7):1);
  try
    try
      fail(3)
    recover
      begin
        writeln('inner ', escapecode:1);
        escape(escapecode + 1)
      end
  recover
    writeln('outer ', escapecode:1);
  n := 0;
  for i := 1 to 5 do
    try
      if i = 3 then
        goto 5;
      n := n + i
    recover
      writeln('not reached');
5:
  writeln('n ', n:1);
  writeln(guarded(9):1)
end.
