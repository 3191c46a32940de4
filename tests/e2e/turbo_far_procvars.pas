{ Turbo routines marked FAR passed as procedural values, a nested routine
  reaching its parent's variables, records sorted by string keys, sets of
  char, CONTINUE and GOTO out of a loop. }
program FarProcVars;
type
  TFunc = function(x: integer): integer;
  TMatrix = array[1..3, 1..3] of real;
  Str10 = string[10];
  TPerson = record nm: Str10; yr: integer end;
  TPeople = array[1..4] of TPerson;
var
  m: TMatrix;
  i, j, k: integer;
  people: TPeople;
  tmp: TPerson;
  letters, vowels: set of char;
  c: char;
  line: string;
  count: integer;
  fp: TFunc;

function Dbl(x: integer): integer; far;
begin Dbl := 2 * x end;

function Sq(x: integer): integer; far;
begin Sq := x * x end;

function Apply(f: TFunc; v: integer): integer;
begin Apply := f(v) end;

procedure Outer(n: integer);
var acc: integer;
  procedure Inner(d: integer);
  begin
    acc := acc + d * n;
    if d > 1 then Inner(d - 1)
  end;
begin
  acc := 0;
  Inner(4);
  writeln('acc=', acc)
end;

label 99;
begin
  for i := 1 to 3 do
    for j := 1 to 3 do
      m[i, j] := i * 10 + j / 10;
  for i := 1 to 3 do begin
    for j := 1 to 3 do write(m[i, j]:7:2);
    writeln
  end;
  people[1].nm := 'Zed'; people[1].yr := 1990;
  people[2].nm := 'Amy'; people[2].yr := 1985;
  people[3].nm := 'Bob'; people[3].yr := 2001;
  people[4].nm := 'Amos'; people[4].yr := 1970;
  for i := 1 to 3 do
    for k := i + 1 to 4 do
      if people[k].nm < people[i].nm then begin
        tmp := people[i]; people[i] := people[k]; people[k] := tmp
      end;
  for i := 1 to 4 do writeln(people[i].nm:6, people[i].yr:6);
  letters := ['a'..'z', 'A'..'Z'];
  vowels := ['a', 'e', 'i', 'o', 'u'];
  line := 'The Quick brown fox, 123!';
  count := 0;
  for i := 1 to length(line) do
    if (line[i] in letters) and not (line[i] in vowels) then inc(count);
  writeln('consonants-ish: ', count);
  fp := Dbl;
  writeln(Apply(fp, 21), ' ', Apply(Sq, 12));
  Outer(3);
  i := 0;
  while true do begin
    inc(i);
    if i > 5 then goto 99;
    if odd(i) then continue;
    write(i, ' ')
  end;
99:
  writeln('done');
  c := 'x';
  case c of
    'a'..'m': writeln('first half');
    'n'..'z': writeln('second half')
  end;
  writeln(ord(line[0]), ' ', line[length(line)]);
end.
