(* Open array parameters: each has its own hidden HIGH bound, also when
   two share a declaration; a value open array the routine only reads is
   read in place, one it assigns is a copy.  WITH takes a statement
   sequence. *)
MODULE M2OpenArrays;

FROM InOut IMPORT WriteInt, WriteLn;

TYPE
  R = RECORD a, b: INTEGER END;

VAR
  x: ARRAY [1..3] OF INTEGER;
  y: ARRAY [0..4] OF INTEGER;
  r: R;

PROCEDURE Sizes(VAR p, q: ARRAY OF INTEGER): INTEGER;
BEGIN
  RETURN 10 * HIGH(p) + HIGH(q)
END Sizes;

PROCEDURE Last(v: ARRAY OF INTEGER): INTEGER;
BEGIN
  RETURN v[HIGH(v)]
END Last;

PROCEDURE Twice(v: ARRAY OF INTEGER): INTEGER;
VAR k, s: INTEGER;
BEGIN
  s := 0;
  FOR k := 0 TO HIGH(v) DO v[k] := 2 * v[k]; s := s + v[k] END;
  RETURN s
END Twice;

BEGIN
  x[1] := 1; x[2] := 2;
  x[3] := 7;
  WriteInt(Sizes(x, y), 1);
  WriteInt(Last(x), 2);
  WITH r DO
    a := 1;
    b := a + 1
  END;
  WriteInt(r.b, 2);
  WriteInt(Twice(x), 3);
  WriteInt(x[1] + x[2] + x[3], 3);
  WriteLn
END M2OpenArrays.
