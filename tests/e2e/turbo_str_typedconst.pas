{ String typed constants: a text shorter than the string's capacity, and
  one longer, which is cut to the capacity; at program level and inside a
  routine, where the constant keeps its value between calls. }
program TurboStrTypedConst;
const
  Title: string[12] = 'Inventory';
  Short: string[3] = 'abcdef';
  Empty: string[4] = '';

procedure Tag;
const
  Cut: string[3] = 'uvwxyz';
  Room: string[6] = 'ab';
begin
  WriteLn(Cut, ' ', Length(Cut), ' ', Room, ' ', Length(Room));
  Cut := 'q';
  Room := Room + 'c'
end;

begin
  WriteLn(Title, ' ', Length(Title), ' ', Short, ' ', Length(Short), ' ', Length(Empty));
  Title := Title + ' list';
  Short := 'x' + Short;
  WriteLn(Title, ' ', Short);
  Tag;
  Tag
end.
