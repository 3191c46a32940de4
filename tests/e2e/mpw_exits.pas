{ MPW loop exits from inside CASE arms: LEAVE leaves the FOR, WHILE or
  REPEAT around the CASE, CYCLE goes on with its next iteration. }
PROGRAM MpwExits;
VAR
  i, n: INTEGER;
BEGIN
  n := 0;
  FOR i := 1 TO 10 DO
    CASE i MOD 4 OF
      0: LEAVE;
      1: CYCLE;
      OTHERWISE n := n + i;
    END;
  WriteLn('for: ', n:1, ' at ', i:1);
  i := 0;
  WHILE i < 100 DO
  BEGIN
    i := i + 1;
    CASE i OF
      5: LEAVE;
      OTHERWISE Write(i:2);
    END;
  END;
  WriteLn(' while: ', i:1);
  i := 0;
  REPEAT
    i := i + 1;
    CASE i OF
      2: CYCLE;
      4: LEAVE;
      OTHERWISE Write(i:2);
    END;
  UNTIL FALSE;
  WriteLn(' repeat: ', i:1);
END.
