{ Stores into packed arrays: zero, all ones and other values, in a word
  held array and in an array of bytes, with values read from the same
  array. }
program packstore;
var small: packed array[0..15] of 0..3;
    big: packed array[1..40] of 0..15;
    i, k: integer;
begin
  for i := 0 to 15 do small[i] := 3;
  small[2] := 0;
  small[5] := 1;
  small[6] := 2;
  small[7] := small[6];
  small[8] := small[8] - 1;
  for i := 0 to 15 do begin k := small[i]; write(k:1) end;
  writeln;
  for i := 1 to 40 do big[i] := i mod 16;
  big[3] := 0;
  big[4] := 15;
  big[5] := 9;
  big[6] := big[5] + 1;
  big[40] := big[1];
  for i := 1 to 40 do begin k := big[i]; write(k:3) end;
  writeln;
end.
