{IntSize=16}
{ANSIC=0}
{ With 16-bit C ints the integer is long.  The bounds a call passes for a
  conformant parameter are written in the C type of the bound parameters,
  as unprototyped C needs: long bounds as long for a string literal, a
  varying string and an array actual, a char bound as a char. }
program conformant_bounds(output);
type
  wide = 1..100000;
var
  n: packed array[1..8] of char;
  t: varying [5] of char;
  w: array[3..7] of integer;
  c: array['a'..'e'] of integer;

procedure show(s: packed array[l..h: integer] of char);
begin
  writeln(h - l + 1:1)
end;

procedure put(var s: varying [m] of char);
begin
  s := 'x'
end;

procedure span(var a: array[lo..hi: wide] of integer);
begin
  a[hi] := a[lo]
end;

procedure letters(var a: array[lo..hi: char] of integer);
begin
  writeln(ord(hi) - ord(lo):1)
end;

begin
  n := 'conforms';
  show(n);
  show('literal text');
  put(t);
  span(w);
  letters(c)
end.
