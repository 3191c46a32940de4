{ The printf conversion follows the C type of the value after C's usual
  arithmetic conversions: a subrange beyond maxint is an unsigned int and
  takes %u, alone and with an int; with a long literal the sum is a
  (signed) long and takes %ld; 0..65535 is an unsigned short, promoted to
  int, and takes %d. }
program unsigned_formats(output);
type big = 0..3000000000;
var hi: big; i: integer; w: 0..65535;
begin
  hi := 2500000000; i := 1; w := 5;
  writeln(hi:1, ' ', hi + i:1, ' ', i + hi:1, ' ', hi div 2:1);
  writeln(hi - 2600000000:1, ' ', 2600000000 - hi:1);
  writeln(w - 10:1, ' ', w * w:1)
end.
