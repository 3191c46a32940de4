{ Turbo conditional compilation: symbols defined and undefined in the
  source, IFDEF, IFNDEF and IFOPT with ELSE parts, nesting, and a false
  part that holds text the translator must not read. }
program Conditionals;
{$DEFINE LOGGING}
{$R-}
var
  total: integer;
{$IFDEF LOGGING}
procedure Log(const s: string; n: integer);
begin
  writeln('log: ', s, ' = ', n)
end;
{$ELSE}
procedure Log(const s: string; n: integer);
begin
end;
{$ENDIF}

procedure Add(n: integer);
begin
  total := total + n;
  {$IFDEF LOGGING} Log('add', n); {$ENDIF}
  {$IFDEF NOSUCHSYMBOL}
  this is not Pascal at all { and an unclosed brace in a string: '{' }
  {$ELSE}
  {$IFNDEF LOGGING}
  writeln('never');
  {$ELSE}
  {$IFOPT R+}
  writeln('range checks on');
  {$ELSE}
  writeln('range checks off');
  {$ENDIF}
  {$ENDIF}
  {$ENDIF}
end;

begin
  total := 0;
  Add(3);
  {$UNDEF LOGGING}
  {$IFDEF LOGGING}
  Add(100);
  {$ENDIF}
  {$R+}
  {$IFOPT R+}
  Add(4);
  {$ENDIF}
  writeln('total ', total)
end.
