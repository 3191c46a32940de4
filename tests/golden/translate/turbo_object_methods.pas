{ An object with fields and static methods: a struct, and one C function
  per method taking the object's address as Self. }
program objmethods;
type
  PPoint = ^TPoint;
  TPoint = object
    x, y: Integer;
    procedure Init(ax, ay: Integer);
    function Sum: Integer;
    function Scaled(k: Integer): Integer;
  end;

procedure TPoint.Init(ax, ay: Integer);
begin
  x := ax;
  Self.y := ay;
  if Sum > 10 then
    y := 0
end;

function TPoint.Sum: Integer;
begin
  Sum := x + Self.y
end;

function TPoint.Scaled(k: Integer): Integer;
begin
  Scaled := Sum * k
end;

var
  p: TPoint;
  pp: PPoint;
begin
  p.Init(1, 2);
  pp := @p;
  writeln(pp^.Sum, ' ', p.Scaled(3));
  with p do
  begin
    Init(3, 4);
    writeln(x, ' ', Scaled(2))
  end
end.
