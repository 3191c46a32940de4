{ Typed constants of a routine changed by its nested routines: there is
  one instance of each, shared by every call (recursive ones too) and by
  every nested level, and it keeps its value between calls. }
program TurboTypedConstNested;
type
  Pt = record x, y: integer end;
  Vec = array[1..3] of integer;

procedure Outer(depth: integer);
var
  k: char;
const
  c: integer = 7;
  p: Pt = (x: 1; y: 2);
  v: Vec = (10, 20, 30);
  s: string[10] = 'ab';
  seen: set of char = ['a'];
  ch: char = 'a';

  procedure Inner;

    procedure Deeper;
    begin
      p.y := p.y * 2;
      v[depth] := v[depth] + 1;
      ch := succ(ch);
      seen := seen + [ch]
    end;

  begin
    c := c + 4;
    p.x := p.x + 1;
    s := s + 'c';
    Deeper
  end;

begin
  Inner;
  if depth < 3 then Outer(depth + 1);
  Write(depth, ' ', c, ' ', p.x, ' ', p.y, ' ', v[1], ' ', v[2], ' ', v[3], ' ', s, ' ');
  for k := 'a' to 'z' do
    if k in seen then Write(k);
  WriteLn
end;

begin
  Outer(1);
  Outer(2)
end.
