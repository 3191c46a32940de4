{ Turbo's I/O errors under $I-: a number that runs into other characters
  sets IOResult to 106, and after an error every I/O operation is skipped
  until IOResult is read, which clears it.  A write whose elements include
  IOResult skips only the elements before it.  Reading at the end of a
  text file is no error. }
program TurboIoErr;
var
  f: text;
  i, j, e: integer;
  r: real;
  s: string;
begin
  {$I-}
  readln(i);
  e := IOResult;
  readln;
  writeln('12x: ', e);
  readln(i);
  e := IOResult;
  readln;
  writeln('abc: ', e);
  readln(i, j);
  e := IOResult;
  readln;
  writeln('3 4y: ', e, ' i=', i);
  readln(i);
  writeln('-7: ', IOResult, ' i=', i);
  readln(i, j);
  writeln('hex and sign: ', IOResult, ' ', i, ' ', j);
  readln(r);
  e := IOResult;
  readln;
  writeln('2.5e1x: ', e);
  readln(r);
  writeln('1.5: ', IOResult, ' ', r:0:2);

  assign(f, 'missing.txt');
  reset(f);
  writeln('skipped');
  readln(i);
  assign(f, 'made.txt');
  rewrite(f);
  writeln(f, 'never written');
  close(f);
  writeln('pending ', IOResult);
  writeln('cleared ', IOResult);
  reset(f);
  e := IOResult;
  writeln('made.txt was not made: ', e);
  readln(i);
  writeln('the skipped read left its line: ', i);

  readln(i);
  e := IOResult;
  readln(s);
  writeln('at the end: ', e, ' ', IOResult);
end.
