{ Identifiers that C reserves to the implementation (a leading underscore,
  with a capital or a second underscore) get a plain form, and so do the
  names made from them: a VAR string's length, conformant bounds, the
  names of an enumeration, struct tags, frame records. }
{VARSTRINGS=1}
program reserved_spellings(output);
type
  _Color = (_Red, _Green);
  _L = ^_N;
  _N = record _Next: _L; __v: integer end;
var _C: _Color; _Arr: array[1..2] of integer;

procedure _Conf(var _A: array[_Lo.._Hi: integer] of integer; var _S: string);
var _Count: integer;
  procedure _Bump;
  begin
    _Count := _Count + 1
  end;
begin
  _Count := 0;
  _Bump;
  _A[_Lo] := _Hi + _Count;
  _S := 'x'
end;

function _G: integer;
begin
  _G := 3
end;

var _Str: string[10];
begin
  _C := _Green;
  _Conf(_Arr, _Str);
  writeln(_C, _G, _Arr[1], _Str)
end.
