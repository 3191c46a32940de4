{ Chr's argument ends at its closing parenthesis: a "+" after it joins
  characters into a string (Turbo), it is not part of the argument. }
program TurboChrConcat;
const
  Pair = Chr(72) + Chr(105);
var
  s: string;
  c: char;
  i, n: integer;
begin
  s := 'ab' + Chr(13) + Chr(10);
  n := 0;
  for i := 1 to Length(s) do
    if (s[i] = #13) or (s[i] = #10) then Inc(n);
  WriteLn(Length(s), ' ', n);
  WriteLn(Chr(79) + Chr(75), ' ', Pair, ' ', Length(Pair));
  c := 'x';
  s := Chr(Ord(c) + 1) + Chr(Ord(c) + 2) + c;
  WriteLn(s, ' ', Length(s));
  WriteLn(Ord(Chr(65)) + 1, ' ', Length(Chr(60) + 'z'), ' ', Chr(65) < Chr(66):6);
end.
