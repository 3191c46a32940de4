(* The standard library modules come with the translator: importing them
   makes their names the built-in routines, includes only the runtime
   header and calls no initialiser. *)
MODULE M2Library;

FROM InOut IMPORT WriteString, WriteInt, WriteLn, ReadInt;
FROM RealInOut IMPORT WriteReal;
FROM Storage IMPORT ALLOCATE, DEALLOCATE;
IMPORT InOut;

VAR
  p: POINTER TO INTEGER;
  i: INTEGER;

BEGIN
  ReadInt(i);
  NEW(p);
  p^ := i;
  WriteString("got "); WriteInt(p^, 3); WriteLn;
  WriteReal(1.5, 8); WriteLn;
  DISPOSE(p)
END M2Library.
