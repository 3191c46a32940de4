{ Misused methods are reported and translation goes on. }
program objerrors;
type
  TBase = object
    n: Integer;
    procedure Init;
  end;
procedure TBase.Init;
begin
  inherited Init;
  n := 0
end;
procedure TBase.Done;
begin
end;
var b: TBase;
begin
  b.Init;
  b.Reset(1);
  inherited Init
end.
