{ Routines nested in a method: they read and change the object's fields,
  call its methods and INHERITED through the method's Self, two levels
  deep; a local of a nested routine hides a field of the same name. }
program objnested;
type
  TBase = object
    total: Integer;
    procedure Report;
  end;
  TCounter = object(TBase)
    n, step: Integer;
    procedure Bump(k: Integer);
    procedure Report;
    procedure Run;
    function Count(limit: Integer): Integer;
  end;

procedure TBase.Report;
begin
  WriteLn('total = ', total);
end;

procedure TCounter.Bump(k: Integer);
begin
  n := n + k;
  total := total + 1;
end;

procedure TCounter.Report;
begin
  WriteLn('n = ', n, ', step = ', step);
end;

procedure TCounter.Run;
var
  i: Integer;

  procedure Advance(d: Integer);

    procedure Twice;
    begin
      Bump(step);
      Bump(step);
    end;

  begin
    if n < 10 then
      n := n + d
    else
      Twice;
    Report;
  end;

  procedure Shadow;
  var
    n: Integer;
  begin
    n := 100;
    step := step + n;
    inherited Report;
  end;

begin
  n := 5;
  step := 3;
  for i := 1 to 4 do
    Advance(i * 2);
  Shadow;
  Report;
end;

{ The method's own body never names a field: only the nested routine does. }
function TCounter.Count(limit: Integer): Integer;
  function Below: Integer;
  var
    k: Integer;
  begin
    k := 0;
    while n + k * step < limit do
      k := k + 1;
    Below := k;
  end;
begin
  Count := Below;
end;

var
  c: TCounter;
begin
  c.total := 0;
  c.Run;
  WriteLn(c.n, ' ', c.step, ' ', c.total);
  WriteLn(c.Count(1000));
end.
