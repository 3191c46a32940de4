program signedchar(input, output);
{ Characters above 127 read from the input: their ordinals, ordering
  comparisons with each other and with literals, range tests whose ends
  are below 128, a CASE with high labels,
  set membership, their neighbours, a FOR loop up to chr(255) and loops
  between characters below 128. }
var
  c, d, e: char;
  n: integer;
  highs: set of char;
begin
  highs := [chr(200)..chr(255)];
  d := 'a';
  while not eof do begin
    while not eoln do begin
      read(c);
      write(ord(c):4, ord(c > d):2, ord(c >= 'z'):2, ord(chr(128) <= c):2, ord(c) - ord('a'):5);
      write(ord(c in highs):2, ord(ord(pred(c)) > 126):2, ord(pred(c) < 'y'):2);
      write(ord((c >= 'b') and (c <= 'y')):2, ord((c < '0') or (c > '9')):2);
      case c of
        'a': write(' a');
        chr(200), chr(201): write(' high');
        chr(255): write(' top');
        chr(128), 'z': write(' other')
      end;
      writeln
    end;
    readln
  end;
  n := 0;
  c := chr(250);
  for e := c to chr(255) do n := n + ord(e);
  writeln(n:6);
  n := 0;
  for e := 'a' to '~' do n := n + 1;
  for e := '~' downto chr(1) do n := n + 1;
  writeln(n:6)
end.
