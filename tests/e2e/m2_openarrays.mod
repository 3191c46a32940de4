(* Open array parameters: each has its own hidden HIGH bound, also when
   two share a declaration; a value open array is read in place.  WITH
   takes a statement sequence. *)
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

BEGIN
  x[3] := 7;
  WriteInt(Sizes(x, y), 1);
  WriteInt(Last(x), 2);
  WITH r DO
    a := 1;
    b := a + 1
  END;
  WriteInt(r.b, 2);
  WriteLn
END M2OpenArrays.
