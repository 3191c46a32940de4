{ The Turbo Pascal unit Dos, read by xlt when a program says "uses Dos".
  The runtime library implements its date, time and environment routines
  from the C library; each routine below becomes the runtime function its
  ALIAS names.

  Not there: Exec, DosExitCode, FindFirst, FindNext, the file attribute
  and time routines, SetDate, SetTime, interrupts. }

unit Dos;

interface

{ALIAS=P_getdate}
procedure GetDate(var Year, Month, Day, DayOfWeek: Word);
{ALIAS=P_gettime}
procedure GetTime(var Hour, Minute, Second, Sec100: Word);
{ALIAS=P_getenv}
function GetEnv(EnvVar: String): String;

implementation

end.
