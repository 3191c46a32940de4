program charindexhigh(output);
{ Characters above 127 index an array over char by their own code. }
var
  cnt: array[char] of integer;
  upper: array['a'..chr(220)] of integer;
  s: packed array[1..4] of char;
  c: char;
  i, n: integer;
begin
  for c := chr(0) to chr(255) do cnt[c] := 0;
  s[1] := chr(200); s[2] := 'a'; s[3] := chr(200); s[4] := chr(255);
  for i := 1 to 4 do cnt[s[i]] := cnt[s[i]] + 1;
  c := chr(128);
  cnt[c] := 9;
  writeln(cnt[chr(200)]:3, cnt['a']:3, cnt[chr(255)]:3, cnt[chr(128)]:3, cnt[chr(56)]:3);
  for c := 'a' to chr(220) do upper[c] := 1;
  c := chr(210);
  upper[c] := 5;
  n := 0;
  for c := 'a' to chr(220) do n := n + upper[c];
  writeln(n:5, upper[chr(210)]:3)
end.
