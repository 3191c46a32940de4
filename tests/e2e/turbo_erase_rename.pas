{ Turbo ERASE and RENAME act on the name given by ASSIGN and set IOResult
  under $I-; ASSIGNED tests pointers and procedure variables without
  calling them; booleans and reals written without a width.  Turbo writes
  a real in 17 columns with two exponent digits; Free Pascal's output
  differs only there, in its own wider format for doubles. }
program EraseRename;
type
  TFunc = function(x: integer): integer;
var
  t: text;
  s: string;
  e: integer;
  p: ^integer;
  f: TFunc;
  r: real;

function Twice(x: integer): integer; far;
begin Twice := 2 * x end;

begin
  assign(t, 'first.txt');
  rewrite(t);
  writeln(t, 'kept across the rename');
  close(t);
  rename(t, 'second.txt');
  reset(t);
  readln(t, s);
  close(t);
  writeln(s);
  {$I-}
  assign(t, 'first.txt');
  reset(t);
  e := IOResult;
  writeln('old name gone: ', e <> 0);
  rename(t, 'third.txt');
  e := IOResult;
  writeln('rename of a missing file: ', e <> 0);
  assign(t, 'second.txt');
  erase(t);
  writeln('erase: ', IOResult);
  erase(t);
  e := IOResult;
  writeln('erase again fails: ', e <> 0);
  reset(t);
  e := IOResult;
  writeln('erased file gone: ', e <> 0);
  {$I+}
  p := nil;
  f := nil;
  writeln(Assigned(p), ' ', Assigned(f));
  new(p);
  f := Twice;
  writeln(Assigned(p), ' ', Assigned(f), ' ', f(21));
  dispose(p);
  writeln(true, '|', false, '|', true:6, '|', 1 > 2);
  r := 3.14159;
  writeln(r);
  writeln(-r);
  writeln(r * 1000, ' ', r / 1000);
  writeln(r:12, '|', r:8:3);
end.
