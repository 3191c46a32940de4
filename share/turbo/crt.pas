{ The Turbo Pascal unit Crt, read by xlt when a program says "uses Crt".
  The runtime library implements it on a Unix terminal with ANSI escape
  sequences; each routine below becomes the runtime function its ALIAS
  names.  The colour constants are folded into the C as numbers.

  Not there: windows (Window, WindMin, WindMax), TextMode, TextAttr,
  DelLine, InsLine, AssignCrt.  WhereX and WhereY give the cursor as
  ClrScr and GotoXY left it: text written since is not counted.
  Sound and NoSound do nothing. }

unit Crt;

interface

{*FOLDCONSTANTS=1}
const
  Black = 0;
  Blue = 1;
  Green = 2;
  Cyan = 3;
  Red = 4;
  Magenta = 5;
  Brown = 6;
  LightGray = 7;
  DarkGray = 8;
  LightBlue = 9;
  LightGreen = 10;
  LightCyan = 11;
  LightRed = 12;
  LightMagenta = 13;
  Yellow = 14;
  White = 15;
  Blink = 128;

{ALIAS=P_clrscr}
procedure ClrScr;
{ALIAS=P_clreol}
procedure ClrEol;
{ALIAS=gotoxy}
procedure GotoXY(X, Y: Byte);
{ALIAS=P_wherex}
function WhereX: Byte;
{ALIAS=P_wherey}
function WhereY: Byte;
{ALIAS=P_textcolor}
procedure TextColor(Color: Byte);
{ALIAS=P_textbackground}
procedure TextBackground(Color: Byte);
{ALIAS=P_highvideo}
procedure HighVideo;
{ALIAS=P_lowvideo}
procedure LowVideo;
{ALIAS=P_normvideo}
procedure NormVideo;
{ALIAS=P_delay}
procedure Delay(MS: Word);
{ALIAS=P_sound}
procedure Sound(Hz: Word);
{ALIAS=P_nosound}
procedure NoSound;
{ALIAS=P_keypressed}
function KeyPressed: Boolean;
{ALIAS=P_readkey}
function ReadKey: Char;

implementation

end.
