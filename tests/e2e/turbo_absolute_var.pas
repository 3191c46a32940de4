{ Turbo ABSOLUTE laying a variable over another: at the outer level, in a
  routine, and over an untyped VAR parameter. }
program AbsoluteVar;
var
  l: longint;
  w: array[0..1] of word absolute l;
  buf: array[0..5] of byte;

procedure Fill(var b; count: word; v: byte);
var a: array[0..999] of byte absolute b;
  i: word;
begin
  for i := 0 to count - 1 do a[i] := v + i;
end;

function Low16(n: longint): word;
var parts: array[0..1] of word absolute n;
begin
  Low16 := parts[0];
end;

begin
  l := $00020001;
  writeln(w[0], ' ', w[1]);
  w[1] := 7;
  writeln(l);
  Fill(buf, 6, 10);
  writeln(buf[0], ' ', buf[5]);
  writeln(Low16($12345678));
end.
