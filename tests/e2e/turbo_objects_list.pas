{ A linked list of objects: nodes of two kinds behind one node pointer,
  a virtual Show, a list object whose methods walk the nodes, and a
  destructor that frees them. }
program objlist;
type
  PNode = ^TNode;
  TNode = object
    next: PNode;
    constructor Init;
    destructor Done; virtual;
    procedure Show; virtual;
  end;
  PIntNode = ^TIntNode;
  TIntNode = object(TNode)
    value: Integer;
    constructor Init(v: Integer);
    procedure Show; virtual;
  end;
  PStrNode = ^TStrNode;
  TStrNode = object(TNode)
    text: string[20];
    constructor Init(s: string);
    procedure Show; virtual;
  end;
  TList = object
    head, tail: PNode;
    count: Integer;
    procedure Init;
    procedure Add(n: PNode);
    procedure ShowAll;
    procedure Clear;
  end;

constructor TNode.Init;
begin
  next := nil
end;

destructor TNode.Done;
begin
end;

procedure TNode.Show;
begin
  writeln('node')
end;

constructor TIntNode.Init(v: Integer);
begin
  inherited Init;
  value := v
end;

procedure TIntNode.Show;
begin
  writeln('int ', value)
end;

constructor TStrNode.Init(s: string);
begin
  TNode.Init;
  text := s
end;

procedure TStrNode.Show;
begin
  writeln('str ', text)
end;

procedure TList.Init;
begin
  head := nil; tail := nil; count := 0
end;

procedure TList.Add(n: PNode);
begin
  if head = nil then head := n else tail^.next := n;
  tail := n;
  count := count + 1
end;

procedure TList.ShowAll;
var p: PNode;
begin
  p := head;
  while p <> nil do
  begin
    p^.Show;
    p := p^.next
  end;
  writeln(count, ' nodes')
end;

procedure TList.Clear;
var p, q: PNode;
begin
  p := head;
  while p <> nil do
  begin
    q := p^.next;
    Dispose(p, Done);
    p := q
  end;
  Init
end;

var
  list: TList;
  i: PIntNode;
  s: PStrNode;
  k: Integer;
begin
  list.Init;
  for k := 1 to 3 do
  begin
    New(i, Init(k * k));
    list.Add(i);
    if odd(k) then
    begin
      New(s, Init('odd'));
      list.Add(s)
    end
  end;
  list.ShowAll;
  list.Clear;
  list.ShowAll
end.
