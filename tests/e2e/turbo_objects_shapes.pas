{ Shapes with virtual Draw and Area: tables of virtual methods set by
  constructors, calls through them from an ancestor method and through
  ancestor pointers, New and Dispose with a constructor and a virtual
  destructor, INHERITED and Type.method calls of overridden methods. }
program shapes;
type
  PShape = ^TShape;
  TShape = object
    name: string[10];
    constructor Init(aname: string);
    destructor Done; virtual;
    procedure Draw; virtual;
    function Area: Integer; virtual;
    procedure Report;
  end;
  PRect = ^TRect;
  TRect = object(TShape)
    w, h: Integer;
    constructor Init(aname: string; aw, ah: Integer);
    procedure Draw; virtual;
    function Area: Integer; virtual;
  end;
  PSquare = ^TSquare;
  TSquare = object(TRect)
    constructor Init(aname: string; side: Integer);
    procedure Draw; virtual;
    destructor Done; virtual;
  end;
constructor TShape.Init(aname: string);
begin
  name := aname;
end;
destructor TShape.Done;
begin
  writeln('done ', name);
end;
procedure TShape.Draw;
begin
  writeln('shape ', name);
end;
function TShape.Area: Integer;
begin
  Area := 0;
end;
procedure TShape.Report;
begin
  Draw;
  writeln('  area ', Area);
end;
constructor TRect.Init(aname: string; aw, ah: Integer);
begin
  inherited Init(aname);
  w := aw; h := ah;
end;
procedure TRect.Draw;
begin
  writeln('rect ', name, ' ', w, 'x', h);
end;
function TRect.Area: Integer;
begin
  Area := w * h;
end;
constructor TSquare.Init(aname: string; side: Integer);
begin
  TRect.Init(aname, side, side);
end;
procedure TSquare.Draw;
begin
  write('square: ');
  inherited Draw;
end;
destructor TSquare.Done;
begin
  writeln('square gone');
  inherited Done;
end;
var
  list: array[1..3] of PShape;
  s: PShape; r: PRect; q: PSquare;
  i: Integer;
  plain: TRect;
begin
  New(s, Init('blob'));
  New(r, Init('box', 2, 3));
  New(q, Init('sq', 4));
  list[1] := s; list[2] := r; list[3] := q;
  for i := 1 to 3 do list[i]^.Report;
  plain.Init('plain', 5, 6);
  plain.Report;
  plain.Draw;
  for i := 1 to 3 do Dispose(list[i], Done);
end.
