(* HIGH of a fixed array is its upper bound; of an open array parameter,
   whose index starts at 0, its length less one. *)
MODULE M2High;

FROM InOut IMPORT WriteInt, WriteLn;

VAR
  a: ARRAY [1..10] OF INTEGER;
  b: ARRAY [5..7] OF CHAR;
  i: INTEGER;

PROCEDURE Top(VAR v: ARRAY OF INTEGER): INTEGER;
BEGIN
  RETURN HIGH(v)
END Top;

PROCEDURE Chars(s: ARRAY OF CHAR): INTEGER;
BEGIN
  RETURN HIGH(s)
END Chars;

BEGIN
  FOR i := 1 TO HIGH(a) DO a[i] := i END;
  b[5] := "x";
  WriteInt(HIGH(a), 1); WriteInt(HIGH(b), 3); WriteInt(a[HIGH(a)], 3);
  WriteInt(Top(a), 3); WriteInt(Chars(b), 3); WriteInt(Chars("hello"), 3);
  WriteLn
END M2High.
