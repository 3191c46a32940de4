{ Objects three levels deep: inherited fields, INHERITED and Type.method
  calls, a descendant passed for an ancestor VAR parameter and through an
  ancestor pointer. }
program objinherit;
type
  PPoint = ^TPoint;
  TPoint = object
    x, y: Integer;
    procedure Init(ax, ay: Integer);
    function Sum: Integer;
    procedure Show;
  end;
  TCircle = object(TPoint)
    r: Integer;
    procedure Init(ax, ay, ar: Integer);
    function Sum: Integer;
  end;
  TRing = object(TCircle)
    inner: Integer;
    procedure Init(ax, ay, ar, ai: Integer);
    function Sum: Integer;
  end;
procedure TPoint.Init(ax, ay: Integer);
begin
  x := ax; y := ay;
end;
function TPoint.Sum: Integer;
begin
  Sum := x + y;
end;
procedure TPoint.Show;
begin
  writeln('(', x, ',', y, ') sum=', Sum);
end;
procedure TCircle.Init(ax, ay, ar: Integer);
begin
  inherited Init(ax, ay);
  r := ar;
end;
function TCircle.Sum: Integer;
begin
  Sum := inherited Sum + r;
end;
procedure TRing.Init(ax, ay, ar, ai: Integer);
begin
  TCircle.Init(ax, ay, ar);
  inner := ai;
end;
function TRing.Sum: Integer;
begin
  Sum := TCircle.Sum * 10 + inner + TPoint.Sum;
end;
procedure ShowIt(var p: TPoint);
begin
  p.Show;
end;
var p: TPoint; c: TCircle; g: TRing; pp: PPoint;
begin
  p.Init(1, 2);
  c.Init(3, 4, 5);
  g.Init(1, 1, 1, 1);
  writeln(p.Sum, ' ', c.Sum, ' ', g.Sum);
  c.Show;
  g.Show;
  ShowIt(c);
  pp := @g;
  pp^.Show;
  writeln(pp^.Sum);
end.
