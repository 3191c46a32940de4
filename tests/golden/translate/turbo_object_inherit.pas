{ Inheritance: the ancestor's fields come first under the same names, a
  descendant is passed to the ancestor's methods and VAR parameters as a
  cast pointer, and INHERITED and Type.method call the ancestor's code. }
program objinherit;
type
  PPoint = ^TPoint;
  TPoint = object
    x, y: Integer;
    procedure Init(ax, ay: Integer);
    function Sum: Integer;
  end;
  TCircle = object(TPoint)
    r: Integer;
    procedure Init(ax, ay, ar: Integer);
    function Sum: Integer;
  end;

procedure TPoint.Init(ax, ay: Integer);
begin
  x := ax; y := ay
end;

function TPoint.Sum: Integer;
begin
  Sum := x + y
end;

procedure TCircle.Init(ax, ay, ar: Integer);
begin
  inherited Init(ax, ay);
  r := ar
end;

function TCircle.Sum: Integer;
begin
  Sum := TPoint.Sum + r
end;

procedure Twice(var p: TPoint);
begin
  writeln(p.Sum * 2)
end;

var
  c: TCircle;
  pp: PPoint;
begin
  c.Init(1, 2, 3);
  Twice(c);
  pp := @c;
  writeln(pp^.Sum, ' ', c.Sum)
end.
