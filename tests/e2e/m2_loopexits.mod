(* EXIT leaves the innermost LOOP: from a CASE arm, and from inside a
   WHILE, REPEAT or FOR nested in the LOOP, whose own iterations end with
   it. *)
MODULE M2LoopExits;

FROM InOut IMPORT WriteInt, WriteString, WriteLn;

VAR
  i, j, n: INTEGER;

BEGIN
  i := 0;
  n := 0;
  LOOP
    INC(i);
    CASE i MOD 3 OF
      0: EXIT
    | 1: n := n + 10
    ELSE
      n := n + 1
    END;
    IF i > 100 THEN n := -1 END
  END;
  WriteString("case: "); WriteInt(i, 1); WriteInt(n, 3); WriteLn;
  i := 0;
  LOOP
    INC(i);
    j := 0;
    WHILE j < 5 DO
      INC(j);
      IF (i = 2) AND (j = 3) THEN EXIT END
    END;
    IF i = 4 THEN EXIT END
  END;
  WriteString("while: "); WriteInt(i, 1); WriteInt(j, 2); WriteLn;
  i := 0;
  n := 0;
  LOOP
    INC(i);
    FOR j := 1 TO 5 DO
      CASE j OF
        2: EXIT
      ELSE
        n := n + j
      END
    END;
    n := -100
  END;
  WriteString("for: "); WriteInt(i, 1); WriteInt(j, 2); WriteInt(n, 2); WriteLn;
  i := 0;
  LOOP
    INC(i);
    REPEAT
      LOOP
        EXIT
      END;
      IF i = 3 THEN EXIT END
    UNTIL TRUE
  END;
  WriteString("repeat: "); WriteInt(i, 1); WriteLn
END M2LoopExits.
