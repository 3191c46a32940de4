{ WITH over an array element whose index changes inside the body (the
  body keeps working on the element selected on entry), over a pointer
  returned by a function, over a function's record result, and nested
  WITHs over a pointer and an element of its array field. }
program stmtwithforms(output);
type
  rec = record
    a, b: integer
  end;
  pr = ^rec;
  holder = record
    items: array[1..3] of rec;
    count: integer
  end;
  ph = ^holder;
var
  arr: array[1..3] of rec;
  i, k: integer;
  q: pr;
  h: ph;

function getp: pr;
begin
  getp := q
end;

function mk(x: integer): rec;
var
  r: rec;
begin
  r.a := x;
  r.b := x * 2;
  mk := r
end;

begin
  for i := 1 to 3 do begin
    arr[i].a := i;
    arr[i].b := 10 * i
  end;
  i := 1;
  with arr[i] do begin
    i := 3;
    a := a + 100;
    b := b + i
  end;
  for i := 1 to 3 do
    writeln(arr[i].a:1, ' ', arr[i].b:1);
  new(q);
  q^.a := 7;
  q^.b := 8;
  with getp^ do begin
    new(q);
    q^.a := 0;
    q^.b := 0;
    a := a + 1;
    writeln(a:1, ' ', b:1, ' ', q^.a:1)
  end;
  with mk(5) do
    writeln(a:1, ' ', b:1);
  k := 2;
  with mk(k), arr[k] do
    writeln(a:1, ' ', b:1);
  new(h);
  h^.count := 0;
  k := 1;
  with h^ do
    while k <= 3 do
      with items[k] do begin
        k := k + 1;
        a := k;
        b := k * k;
        count := count + 1
      end;
  for k := 1 to 3 do
    writeln(h^.items[k].a:1, ' ', h^.items[k].b:1);
  writeln('count ', h^.count:1)
end.
