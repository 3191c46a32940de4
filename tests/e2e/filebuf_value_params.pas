{ Value file parameters (Free Pascal accepts only VAR ones): the routine
  shares the caller's stream but has a buffer of its own, empty at entry,
  so its f^ is the component the stream is at, and the caller's f^ after
  the call is the component the routine stopped at.  Used directly, from
  a nested routine, and passed on to a VAR file parameter. }
program filebufvalueparams(output);

type
  ints = file of integer;

var
  g: ints;
  t: text;
  i: integer;

procedure takevar(var h: ints);
begin
  write(h^:3);
  get(h)
end;

procedure show(f: ints);
begin
  write(f^:3);
  get(f);
  takevar(f);
  writeln
end;

procedure outer(f: ints);
  procedure inner;
  begin
    write(f^:3);
    get(f)
  end;
begin
  inner;
  inner;
  writeln
end;

procedure firstchar(f: text);
begin
  write(f^)
end;

begin
  rewrite(g);
  for i := 1 to 6 do
    write(g, i * i);
  reset(g);
  writeln(g^:3);
  show(g);
  outer(g);
  writeln(g^:3);
  rewrite(t);
  writeln(t, 'xyz');
  reset(t);
  firstchar(t);
  firstchar(t);
  get(t);
  firstchar(t);
  writeln
end.
