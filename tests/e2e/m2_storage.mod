(* SYSTEM and Storage imported by name: ADDRESS holds any pointer, ADR
   and TSIZE are SYSTEM's, ALLOCATE and DEALLOCATE may be called directly
   as well as through NEW and DISPOSE. *)
MODULE Storage2;
FROM SYSTEM IMPORT ADDRESS, ADR, TSIZE;
FROM Storage IMPORT ALLOCATE, DEALLOCATE;
FROM InOut IMPORT WriteInt, WriteLn;
TYPE
  Pair = RECORD a, b: INTEGER END;
VAR
  p: POINTER TO Pair;
  q: POINTER TO INTEGER;
  any: ADDRESS;
  i: INTEGER;
BEGIN
  ALLOCATE(p, TSIZE(Pair));
  p^.a := 3;
  p^.b := 4;
  NEW(q);
  q^ := p^.a * p^.b;
  WriteInt(q^, 1);
  WriteLn;
  i := 7;
  any := ADR(i);
  IF any = ADR(i) THEN WriteInt(i, 1) END;
  WriteLn;
  DISPOSE(q);
  DEALLOCATE(p, TSIZE(Pair))
END Storage2.
