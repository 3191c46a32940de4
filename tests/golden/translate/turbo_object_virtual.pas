{ Virtual methods: a table struct per type with one function pointer per
  virtual method, the table installed by the constructor, calls through
  it, and New and Dispose with a constructor and a destructor. }
program objvirtual;
type
  PBase = ^TBase;
  TBase = object
    id: Integer;
    constructor Init(n: Integer);
    destructor Done; virtual;
    function Kind: Integer; virtual;
    procedure Print;
  end;
  PDerived = ^TDerived;
  TDerived = object(TBase)
    function Kind: Integer; virtual;
  end;

constructor TBase.Init(n: Integer);
begin
  id := n
end;

destructor TBase.Done;
begin
end;

function TBase.Kind: Integer;
begin
  Kind := 1
end;

procedure TBase.Print;
begin
  writeln(id, ' ', Kind)
end;

function TDerived.Kind: Integer;
begin
  Kind := inherited Kind + 1
end;

var
  p: PBase;
  d: PDerived;
begin
  New(d, Init(7));
  p := d;
  p^.Print;
  writeln(p^.Kind);
  Dispose(p, Done)
end.
