(* FROM imports: every name must come from the module, or be one of
   SYSTEM's names (InOut names built-in routines); ADDRESS is SYSTEM's
   untyped pointer type. *)
MODULE FromImport;
FROM SYSTEM IMPORT ADDRESS, ADR, TSIZE, NEWPROCES;
FROM InOut IMPORT WriteInt, WriteLn, WriteStrng;
VAR
  a: ADDRESS;
  i: INTEGER;
BEGIN
  a := ADR(i);
  WriteInt(TSIZE(INTEGER), 1);
  WriteLn
END FromImport.
