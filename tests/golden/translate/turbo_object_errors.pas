{ Misused methods are reported and translation goes on. }
program objerrors;
type
  TBase = object
    n: Integer;
    procedure Init;
    constructor Make;
  end;
constructor TBase.Make;
begin
end;
procedure TBase.Init;
begin
  inherited Init;
  n := 0
end;
procedure TBase.Done;
begin
end;
var b: TBase; p: ^TBase;
begin
  b.Init;
  b.Reset(1);
  inherited Init;
  TBase.Init;
  New(p, Init);
  Dispose(p, Init)
end.
