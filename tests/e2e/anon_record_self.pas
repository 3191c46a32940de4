{ Records without a name that reach themselves through pointer types
  defined in terms of them: a field, and fields of a variant arm. }
program anon_record_self(output);
type
  link = ^node;
  node = ^record
    val: integer;
    next: link
  end;
  sub = ^tree;
  tree = ^record
    case leaf: boolean of
      true: (val: integer);
      false: (left, right: sub)
  end;
var
  a, b: node;
  t: tree;

function sum(t: tree): integer;
begin
  if t^.leaf then sum := t^.val
  else sum := sum(t^.left^) + sum(t^.right^)
end;

function mkleaf(v: integer): sub;
var s: sub;
begin
  new(s); new(s^); s^^.leaf := true; s^^.val := v; mkleaf := s
end;

begin
  new(a); new(b);
  a^.val := 3; b^.val := 4; b^.next := nil;
  new(a^.next); a^.next^ := b;
  writeln(a^.next^^.val:1);
  new(t); t^.leaf := false; t^.left := mkleaf(5); t^.right := mkleaf(6);
  writeln(sum(t):1);
  writeln(sum(t^.right^):1)
end.
