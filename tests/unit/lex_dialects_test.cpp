// Real-looking sources of several dialects, scanned from start to end: the
// whole token stream and every message are checked.

#include "lex_fixture.h"

namespace xlt {
namespace {

// Scans one source per dialect and compares the dump of all its tokens, and everything printed
// meanwhile, with text held in a table. A row's include files go into the in-memory file system
// first; its language is set by the setter, which runs before the lexer is initialised, so the
// keyword set fits the dialect. Starting the lexer resets the options, so no row sees the settings
// of the row before. The second test scans the Turbo row again and looks at the stored comments,
// which the table leaves out.
struct LexDialects : lextest::LexTest {};

struct Dialect {
    const char *name;
    const char *language;
    // Keys must be spelled exactly as the directive names the file, because the lookup tries the
    // name through the single pattern "%s" and adds no suffix.
    std::map<std::string, std::string> includes;
    const char *source;
    const char *tokens;     // the dump of the token stream
    const char *messages;   // everything the scan prints
};

// The second row must stay the Turbo unit, since a later test picks it by index. Number tokens are
// dumped in decimal after their base: 16#7F gives hex:127, and 17B gives oct:15, as 1*8 + 7 = 15.
// Control characters in strings are dumped in octal, so #13#10 shows as \015\012.
const Dialect dialects[] = {
    {"HP module with $INCLUDE$ and $IF$", "HP",
     {{"stacktypes.inc", "const maxdepth = 100;\n"
                         "type stackarr = array [1..maxdepth] of integer;\n"}},
     "$SYSPROG ON, RANGE OFF$\n"
     "module stack;\n"
     "$SEARCH 'lib1', 'lib2'$\n"
     "export\n"
     "  $INCLUDE 'stacktypes.inc'$\n"
     "  procedure push(x: integer);\n"
     "implement\n"
     "$IF FALSE$\n"
     "  procedure debugdump; begin end;\n"
     "$END$\n"
     "  var top: 0..maxdepth; data: stackarr;\n"
     "  procedure push(x: integer);\n"
     "  begin\n"
     "    top := top + 1; data[top] := x; { store it }\n"
     "    otherwise := 16#7F + 0FFH\n"
     "  end;\n"
     "end.\n",
     "'MODULE' 'STACK' SEMI 'EXPORT' CONST 'MAXDEPTH' EQ 100 SEMI TYPE 'STACKARR' EQ ARRAY "
     "LBRACK 1 DOTDOT 'MAXDEPTH' RBRACK OF 'INTEGER' SEMI PROCEDURE 'PUSH' LPAREN 'X' COLON "
     "'INTEGER' RPAREN SEMI 'IMPLEMENT' VAR 'TOP' COLON 0 DOTDOT 'MAXDEPTH' SEMI 'DATA' COLON "
     "'STACKARR' SEMI PROCEDURE 'PUSH' LPAREN 'X' COLON 'INTEGER' RPAREN SEMI BEGIN 'TOP' "
     "ASSIGN 'TOP' PLUS 1 SEMI 'DATA' LBRACK 'TOP' RBRACK ASSIGN 'X' SEMI 'OTHERWISE' ASSIGN "
     "hex:127 PLUS hex:255 END SEMI END DOT EOF",
     "test.pas, line 1/0: Note: Range checking is OFF [216]\n"},
    {"Turbo unit with {$I file} and {$IFDEF}", "TURBO",
     {{"qtypes.inc", "type\n  TQueue = record\n    items: array[0..15] of Integer;\n"
                     "    head, tail: Byte;\n  end;\n"}},
     "unit Queues;\n"
     "{$R-,I+}\n"
     "interface\n"
     "uses Crt;\n"
     "{$I qtypes.inc}\n"
     "procedure Enqueue(var q: TQueue; x: Integer);\n"
     "implementation\n"
     "{$IFDEF DEBUG}\n"
     "procedure Trace(s: string); begin WriteLn(s) end;\n"
     "{$ENDIF}\n"
     "procedure Enqueue(var q: TQueue; x: Integer);\n"
     "begin\n"
     "  q.items[q.tail] := x; q.tail := (q.tail + 1) mod 16; (* wrap *)\n"
     "  WriteLn('Queued ', x, #13#10'ok', $FF);\n"
     "end;\n"
     "end.\n",
     "'UNIT' 'QUEUES' SEMI 'INTERFACE' 'USES' 'CRT' SEMI TYPE 'TQUEUE' EQ RECORD 'ITEMS' COLON "
     "ARRAY LBRACK 0 DOTDOT 15 RBRACK OF 'INTEGER' SEMI 'HEAD' COMMA 'TAIL' COLON 'BYTE' SEMI "
     "END SEMI PROCEDURE 'ENQUEUE' LPAREN VAR 'Q' COLON 'TQUEUE' SEMI 'X' COLON 'INTEGER' "
     "RPAREN SEMI 'IMPLEMENTATION' PROCEDURE 'ENQUEUE' LPAREN VAR 'Q' COLON "
     "'TQUEUE' SEMI 'X' COLON 'INTEGER' RPAREN SEMI BEGIN 'Q' DOT 'ITEMS' LBRACK 'Q' DOT 'TAIL' "
     "RBRACK ASSIGN 'X' SEMI 'Q' DOT 'TAIL' ASSIGN LPAREN 'Q' DOT 'TAIL' PLUS 1 RPAREN MOD 16 "
     "SEMI 'WRITELN' LPAREN \"Queued \" COMMA 'X' COMMA \"\\015\\012ok\" COMMA hex:255 "
     "RPAREN SEMI END SEMI END DOT EOF",
     "test.pas, line 2/0: Note: Range checking is OFF [216]\n"},
    {"UCSD program", "UCSD",
     {},
     "(*$S+*)\n"
     "program Library;\n"
     "var count_of_books: integer;\n"
     "segment procedure Init;\n"
     "begin\n"
     "  count_of_books := 0 { (* a note *) }\n"
     "end;\n"
     "begin\n"
     "  Init; writeln('done', 17B:4)\n"
     "end.\n",
     "PROGRAM 'LIBRARY' SEMI VAR 'COUNTOFBOOKS' COLON 'INTEGER' SEMI SEGMENT PROCEDURE 'INIT' "
     "SEMI BEGIN 'COUNTOFBOOKS' ASSIGN 0 END SEMI BEGIN 'INIT' SEMI 'WRITELN' LPAREN \"done\" "
     "COMMA oct:15 COLON 4 RPAREN END DOT EOF",
     ""},
    {"Modula-2 module with case-sensitive keywords", "MODULA",
     {},
     "MODULE Stack;\n"
     "FROM InOut IMPORT WriteInt, WriteLn;\n"
     "CONST Max = 10;\n"
     "VAR s: ARRAY [1..Max] OF INTEGER; begin, end: INTEGER;\n"
     "BEGIN (* start *)\n"
     "  begin := 1; end := begin;\n"
     "  IF Max # 0 THEN WriteInt(Max, 3) ELSIF Max = 0 THEN s[1] := 'it''s' END;\n"
     "  LOOP EXIT END\n"
     "END Stack.\n",
     "'MODULE' 'Stack' SEMI 'FROM' 'InOut' 'IMPORT' 'WriteInt' COMMA 'WriteLn' SEMI CONST 'Max' "
     "EQ 10 SEMI VAR 's' COLON ARRAY LBRACK 1 DOTDOT 'Max' RBRACK OF 'INTEGER' SEMI 'begin' "
     "COMMA 'end' COLON 'INTEGER' SEMI BEGIN 'begin' ASSIGN 1 SEMI 'end' ASSIGN 'begin' SEMI IF "
     "'Max' NE 0 THEN 'WriteInt' LPAREN 'Max' COMMA 3 RPAREN 'ELSIF' 'Max' EQ 0 THEN 's' LBRACK "
     "1 RBRACK ASSIGN \"its\" END SEMI 'LOOP' 'EXIT' END END 'Stack' DOT EOF",
     ""},
};

TEST_F(LexDialects, RealLookingSources) {
    for (const Dialect &d : dialects) {
        // The assignment replaces the whole map, so a row without includes also removes the files
        // of the row before.
        lextest::memfiles() = d.includes;
        std::string tokens;
        std::string out = lextest::captured([&] {
            // Tokens are returned through the captured variable, while messages go to standard
            // output; the two are then checked apart.
            tokens = lextest::scanall(d.source, [&] {
                copystr(language, OPTSTRSIZE, d.language);
                outf_lnum = 0;
            });
        });
        EXPECT_EQ(tokens, d.tokens) << d.name;
        EXPECT_EQ(out, d.messages) << d.name;
    }
}

// The output is captured only to keep the range checking note out of the test log; the table test
// already compares it.
TEST_F(LexDialects, CommentsOfTheTurboUnit) {
    lextest::memfiles() = dialects[1].includes;
    lextest::captured([] {
        lextest::scanall(dialects[1].source, [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    });
    // The false $IFDEF part spans three source lines and gives three comments, the later two
    // starting with the marker \3. The switch list and the include directive leave no comment, and
    // "(* wrap *)" is kept as a trailing one.
    EXPECT_EQ(lextest::storedcomments(),
              (std::vector<std::string>{"P:{$IFDEF DEBUG}",
                                        "P:\\3procedure Trace(s: string); begin WriteLn(s) end;",
                                        "P:\\3{$ENDIF}", "T: wrap "}));
}

}  // namespace
}  // namespace xlt
