// Directive comments and embedded directives: marker comments, Turbo
// directives, $...$ lists with $IF$ regions, option settings and leading
// comments, macros.

#include "decl/decl.h"
#include "lex_fixture.h"

namespace xlt {
namespace {

// Checks what the scanner does with comments and directives that change options, choose text or
// define macros. Most tests hand a table of short sources to one runner, which compares tokens,
// stored comments and messages; the others start the lexer themselves and step through tokens to
// read global flags in between. Starting the lexer already reads the first token, so directives
// placed before it have acted by the time the start returns. $IF$ conditions also need a symbol
// context, which one helper builds after the start and takes down after the scan.
struct LexDirectives : lextest::LexTest {};

using lextest::Setter;

// One source with its expected results. A null setter leaves the options at their defaults, and an
// empty comment list demands that nothing was stored.
struct DirCase {
    const char *src;
    Setter set;
    const char *tokens;
    std::vector<std::string> comments;   // the comments stored
    const char *message;                 // text every run must print; "" for none
};

// Scans src as scanall does, over the standard context that a run has
// made before any $IF$ condition is evaluated.
std::string scanwithcontext(const std::string &src, const Setter &set) {
    // The start must come first: it resets the lexer and reads the first token, which is why the
    // loop below dumps a token before it asks for another.
    lextest::startlex(src, set);
    // The context exists only from here on, so a source that needs it must begin with an ordinary
    // token; a condition met earlier would be evaluated without it.
    setup_decl();
    std::string out;
    for (;;) {
        if (!out.empty())
            out += ' ';
        out += lextest::dumptok();
        if (curtok == TOK_EOF)
            break;
        gettok();
    }
    // Contexts are popped from the innermost outwards, and the base context is emptied afterwards.
    while (ctxtop)
        popctx();
    forget_ctx(nullctx, 1);
    forget_meaning(nullctx);
    // The three globals are cleared together so that the next case builds its context from nothing
    // and keeps no pointer to this one.
    nullctx = curctx = curctxlast = nullptr;
    return out;
}

// Runs the cases in order, each from a fresh start of the lexer. Stored comments are read after
// the scan, while they are still in the lexer's pending list. An expected message need only occur
// somewhere in the output, but an empty one requires that the output be empty too.
void runcases(const std::vector<DirCase> &cases, bool withcontext = false) {
    for (const DirCase &c : cases) {
        std::string tokens;
        std::string out = lextest::captured([&] {
            tokens = withcontext ? scanwithcontext(c.src, c.set) : lextest::scanall(c.src, c.set);
        });
        // Reports of stand-ins for modules not built yet are not the lexer's.
        for (size_t at; (at = out.find("not built yet\n")) != std::string::npos;) {
            // The whole line holding the phrase goes, from just after the previous newline, or
            // from position 0 on the first line, through the phrase's own newline. The phrase is
            // 14 characters long with that newline. Every pass removes the match it found, so the
            // loop ends.
            size_t start = out.rfind('\n', at);
            start = start == std::string::npos ? 0 : start + 1;
            out.erase(start, at + 14 - start);
        }
        EXPECT_EQ(tokens, c.tokens) << "source: " << c.src;
        EXPECT_EQ(lextest::storedcomments(), c.comments) << "source: " << c.src;
        if (*c.message)
            EXPECT_NE(out.find(c.message), std::string::npos)
                << "source: " << c.src << "\nexpected: " << c.message << "\nout: " << out;
        else
            EXPECT_EQ(out, "") << "source: " << c.src;
    }
}

// Returns a setter rather than setting the options at once, because the start of the lexer resets
// them and then runs the setter.
Setter skipmarkers() {
    return [] {
        copystr(skipcomment, OPTSTRSIZE, "SKIP");
        copystr(noskipcomment, OPTSTRSIZE, "NOSKIP");
    };
}

Setter turbo() {
    return [] { copystr(language, OPTSTRSIZE, "TURBO"); };
}

TEST_F(LexDirectives, SkipAndNoSkipComments) {
    // Skipped regions nest: in the third case two SKIP markers need two NOSKIP markers, so z is
    // dropped as well. A comment that begins with NOSKIP and holds more text has that text scanned
    // as source. A region left open runs to the end of the input without a message, and comments
    // inside it are not stored.
    runcases({
        {"a {SKIP} x := 1; {NOSKIP} b", skipmarkers(), "'A' 'B' EOF", {}, ""},
        {"a {NOSKIP y := 2; } b", skipmarkers(), "'A' 'Y' ASSIGN 2 SEMI 'B' EOF", {}, ""},
        {"a {SKIP} x {SKIP} y {NOSKIP} z {NOSKIP} b", skipmarkers(), "'A' 'B' EOF", {}, ""},
        {"a {SKIP} x\n{ dropped }\ny", skipmarkers(), "'A' EOF", {}, ""},
    });
}

TEST_F(LexDirectives, MarkerComments) {
    lextest::startlex("a {FIXED} {FIXED} {PERM} {INTF} b", [] {
        copystr(fixedcomment, OPTSTRSIZE, "FIXED");
        copystr(permanentcomment, OPTSTRSIZE, "PERM");
        copystr(interfacecomment, OPTSTRSIZE, "INTF");
    });
    // One call passes over both FIXED comments and the PERM comment, which only raise counters,
    // and stops at INTF, which is delivered as a token of its own.
    gettok();
    EXPECT_EQ(curtok, TOK_INTFONLY);
    // The flag counts the markers, hence 2 for two FIXED comments and 1 for the single PERM.
    EXPECT_EQ(fixedflag, 2);
    EXPECT_EQ(permflag, 1);
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'B'");
    EXPECT_TRUE(lextest::storedcomments().empty());
}

TEST_F(LexDirectives, TurboDirectives) {
    // A switch list can act and still be kept: $R+,X+ turns range checking on and stays as a
    // comment, while $I-,B+ leaves none. The $IF DEFINED form is not evaluated, so the text it
    // encloses is scanned and both directives remain as comments beside the note.
    runcases({
        {"{$R-} a {$R+} b {$R+} c", turbo(), "'A' 'B' 'C' EOF", {}, "Range checking is OFF [216]"},
        {"{$R-} a {$R+,X+} b", turbo(), "'A' 'B' EOF", {"P:$R+,X+"}, "Range checking is ON [216]"},
        {"{$S-} a {$S+}", turbo(), "'A' EOF", {}, "Stack checking is ON [217]"},
        {"{$I-,B+} a", turbo(), "'A' EOF", {}, ""},
        {"a {$IF DEFINED(X)} b {$IFEND}", turbo(), "'A' 'B' EOF",
         {"T:$IF DEFINED(X)", "T:$IFEND"},
         "Note: Turbo Pascal conditional compilation directive was ignored [218]"},
        {"a {$M 16384,0,655360} {$APPTYPE CONSOLE} b", turbo(), "'A' 'B' EOF",
         {"T:$M 16384,0,655360", "T:$APPTYPE CONSOLE"}, ""},
        {"a {$double} {$SC+} b", turbo(), "'A' 'B' EOF", {}, ""},
    });
}

// Conditional compilation is obeyed: the directives that choose the text
// stay as comments, a false part (its directives included) becomes comment
// lines of its own, and only the chosen text is scanned.
TEST_F(LexDirectives, TurboConditionals) {
    // A false part is stored together with the directive that ends it. With MSDOS defined, b is
    // scanned and "{$ELSE} c {$ENDIF}" becomes one comment; with DEBUG undefined, "{$IFDEF DEBUG}
    // b {$ELSE}" does and c is scanned. In the nested case the inner $ELSE and $ENDIF belong to
    // the inner $IFDEF, and those in the string, in the (* *) comment or after a space do not
    // count. An unclosed false part takes the rest of the input.
    runcases({
        {"a {$IFDEF MSDOS} b {$ELSE} c {$ENDIF} d", turbo(), "'A' 'B' 'D' EOF",
         {"T:$IFDEF MSDOS", "P:{$ELSE} c {$ENDIF}"}, ""},
        {"a {$IFDEF DEBUG} b {$ELSE} c {$ENDIF} d", turbo(), "'A' 'C' 'D' EOF",
         {"P:{$IFDEF DEBUG} b {$ELSE}", "T:$ENDIF"}, ""},
        {"{$DEFINE X} {$IFNDEF X} a {$ENDIF} {$UNDEF X} {$IFNDEF X} b {$ENDIF}", turbo(),
         "'B' EOF", {"P:$DEFINE X", "P:{$IFNDEF X} a {$ENDIF}", "P:$UNDEF X", "P:$IFNDEF X",
                     "P:$ENDIF"}, ""},
        // Nested conditionals, strings and comments inside a false part.
        {"{$IFDEF NO} a {$IFDEF VER70} b {$ELSE} c {$ENDIF} 'x{$ENDIF}' { $ENDIF }\n"
         "(* {$ELSE} *) {$ELSE} d {$ENDIF}", turbo(), "'D' EOF",
         {"P:{$IFDEF NO} a {$IFDEF VER70} b {$ELSE} c {$ENDIF} 'x{$ENDIF}' { $ENDIF }",
          "P:\\3(* {$ELSE} *) {$ELSE}", "P:$ENDIF"}, ""},
        // A false part over several lines; the (*$ *) form.
        {"a (*$IFNDEF CPU86*)\nb\n{ long\ncomment }\n(*$ENDIF*) c", turbo(), "'A' 'C' EOF",
         {"P:(*$IFNDEF CPU86*)", "P:\\3b", "P:\\3{ long", "P:\\3comment }", "P:\\3(*$ENDIF*)"},
         ""},
        // $IFOPT sees Turbo's defaults and the switches set since.
        {"{$IFOPT R+} a {$ENDIF} {$R+} {$IFOPT R+} b {$ENDIF} {$IFOPT N+} c {$ENDIF}", turbo(),
         "'B' EOF", {"P:{$IFOPT R+} a {$ENDIF}", "P:$IFOPT R+", "P:$ENDIF",
                     "P:{$IFOPT N+} c {$ENDIF}"}, ""},
        {"a {$ENDIF} b", turbo(), "'A' 'B' EOF", {"T:$ENDIF"},
         "{$ENDIF} without a conditional before it ignored [362]"},
        {"a {$IFDEF NO} b\nc", turbo(), "'A' EOF", {"P:{$IFDEF NO} b", "P:\\3c"},
         "Missing {$ENDIF} at end of file [361]"},
    });
}

TEST_F(LexDirectives, TurboSwitchesSetFlags) {
    // No further token need be read: both directives stand before the first token, so they have
    // acted when the start returns.
    lextest::startlex("{$I-} {$B+} a", [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    EXPECT_EQ(iocheck_flag, 0);
    EXPECT_EQ(partial_eval_flag, 0);
    // Starting again resets the options, so the flag read below comes from this source and not
    // from the one before. B- turns short-circuit evaluation on here, the reverse of B+ above.
    lextest::startlex("{$B-} {$nodouble} a", [] { copystr(language, OPTSTRSIZE, "UCSD"); });
    EXPECT_EQ(partial_eval_flag, 1);
    EXPECT_EQ(doublereals, 0);
    lextest::startlex("{$B-} a", [] { copystr(language, OPTSTRSIZE, "MPW"); });
    EXPECT_EQ(partial_eval_flag, 0);   // MPW's B switch is not short-circuit evaluation
}

TEST_F(LexDirectives, SegmentDirective) {
    FILE *out = tmpfile();
    lextest::startlex("a {$S mysegment } b {$S} c", [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    // Output can be attached only after the start, which clears the output file. The first token
    // is read by then, but both $S directives are still ahead.
    lextest::writeto(out);
    while (curtok != TOK_EOF)
        gettok();
    // Reading back closes the file, so the global is cleared first and does not keep pointing at
    // it.
    outf = nullptr;
    // The segment name is written without the space that followed it in the directive, and an
    // empty $S writes the #undef.
    EXPECT_EQ(lextest::readback(out), "\n#define __SEG__ mysegment\n\n#undef __SEG__\n");
}

TEST_F(LexDirectives, DollarDirectives) {
    // A malformed list gives a warning and the scan goes on: the x after the bad directive is
    // still delivered, and with "$FOO" left open at the end of the line the scan still reaches the
    // end of input.
    runcases({
        {"$RANGE OFF, STACKCHECK OFF$ a", nullptr, "'A' EOF", {}, "Stack checking is OFF [217]"},
        {"$SYSPROG ON$ $SEARCH 'a', 'b'$ $PAGE$ x", nullptr, "'X' EOF", {}, ""},
        {"$IOCHECK OFF$ $PARTIAL_EVAL ON$ $SWITCH_STRPOS$ x", nullptr, "'X' EOF", {}, ""},
        {"$RANGE OFF junk$ x", nullptr, "'X' EOF", {}, "Mismatched '$' signs [241]"},
        {"$ 'abc'$ x", nullptr, "'X' EOF", {}, "Mismatched '$' signs [241]"},
        {"x $FOO", nullptr, "'X' EOF", {}, "Mismatched '$' signs [241]"},
        {"$DEF$ $ADD$ y", nullptr, "'Y' EOF", {}, ""},
    });
    // Three switches share one list here, and the flags prove that an entry without ON or OFF is
    // obeyed too.
    lextest::startlex("$IOCHECK OFF, PARTIAL_EVAL ON, SWITCH_STRPOS$ x");
    EXPECT_EQ(iocheck_flag, 0);
    EXPECT_EQ(partial_eval_flag, 1);
    EXPECT_EQ(switch_strpos, 1);
}

TEST_F(LexDirectives, DollarRangeNotesBothChanges) {
    std::string out = lextest::captured([] { lextest::scanall("x $RANGE OFF, STACKCHECK OFF$"); });
    EXPECT_NE(out.find("Note: Range checking is OFF [216]"), std::string::npos) << out;
    EXPECT_NE(out.find("Note: Stack checking is OFF [217]"), std::string::npos) << out;
    // The new start has put range checking back to its default, so ON repeats the current state.
    out = lextest::captured([] { lextest::scanall("x $RANGE ON$"); });
    EXPECT_EQ(out, "");   // no change, no note
}

TEST_F(LexDirectives, IfRegions) {
    // All sources start with an identifier, because a condition before the first token is fatal. A
    // false region is stored as text from just after the $IF$ directive through its $END$, nested
    // regions included. Directives inside are not obeyed, so 'nosuch' is never opened and gives no
    // warning. An unknown name or a syntax error counts as false. In the last case 2 * 3 = 6 holds
    // and 1 > 2 does not, so x is scanned.
    runcases({
        {"a\n$IF FALSE$\n  x := 1;\n$END$\nb", nullptr, "'A' 'B' EOF",
         {"P:", "P:\\3  x := 1;", "P:\\3$END$"}, ""},
        {"a $IF 1 = 1$ x $END$ b", nullptr, "'A' 'X' 'B' EOF", {}, ""},
        {"a $IF NOT (2 > 3) AND TRUE$ x $END$ b", nullptr, "'A' 'X' 'B' EOF", {}, ""},
        {"a $IF FALSE$ $IF TRUE$ x $END$ y $END$ b", nullptr, "'A' 'B' EOF",
         {"P: $IF TRUE$ x $END$ y $END$"}, ""},
        {"a $IF FALSE$ { c } x $END$ b", nullptr, "'A' 'B' EOF", {"P: { c } x $END$"}, ""},
        {"a $IF FALSE$ $INCLUDE 'nosuch'$ $END$ b", nullptr, "'A' 'B' EOF",
         {"P: $INCLUDE 'nosuch'$ $END$"}, ""},
        {"a $IF debug$ x $END$ b", nullptr, "'A' 'B' EOF", {"P: x $END$"}, ""},
        {"a $IF FALSE junk$ x $END$ b", nullptr, "'A' 'B' EOF", {"P: x $END$"},
         "Syntax error in $IF$ expression [240]"},
        {"a $END$ b", nullptr, "'A' 'B' EOF", {}, ""},
        {"a $END x$ b", nullptr, "'A' 'B' EOF", {}, "Expected a '$', found 'x' [227]"},
        {"a $IF FALSE$ x $END y$ b", nullptr, "'A' 'B' EOF", {"P: x $END y$"},
         "Expected a '$', found 'y' [227]"},
        {"a $IF FALSE$ x", nullptr, "'A' EOF", {"P: x"}, ""},
        {"a $IF x IN [1, 2]$ x $END$ b", nullptr, "'A' 'B' EOF", {"P: x $END$"}, ""},
        {"a $IF 3 IN [1, 3]$ x $END$ b", nullptr, "'A' 'X' 'B' EOF", {}, ""},
        {"a $IF (2 * 3 = 6) AND NOT (1 > 2)$ x $END$ b", nullptr, "'A' 'X' 'B' EOF", {}, ""},
    }, true);
}

TEST_F(LexDirectives, IfAtTopOfProgramIsFatal) {
    // The scan runs without a context, and the condition is met while the lexer is starting. A
    // death test matches only standard error, hence the redirection inside the child process.
    EXPECT_EXIT(
        {
            lextest::stdout_to_stderr();
            lextest::scanall("$IF TRUE$ x $END$");
        },
        testing::ExitedWithCode(1), "test.pas, line 1/.*\\$IF\\$ not allowed at top of program");
}

TEST_F(LexDirectives, OptionComments) {
    // An option comment must have no space before the equals sign and must end on its own line;
    // otherwise it is stored as an ordinary comment. Text after ## is a remark and is dropped with
    // the option.
    runcases({
        {"a {LINEWIDTH=60} b", nullptr, "'A' 'B' EOF", {}, ""},
        {"a {LINEWIDTH = 60} b", nullptr, "'A' 'B' EOF", {"T:LINEWIDTH = 60"}, ""},
        {"a {LINEWIDTH=60 ## narrow} b", nullptr, "'A' 'B' EOF", {}, ""},
        {"a {ANSIC=1} b", nullptr, "'A' 'B' EOF", {}, "ANSIC works only at top of program [235]"},
        {"{ANSIC=1} a", nullptr, "'A' EOF", {}, ""},
        {"a {LINEWIDTH=60\n} b", nullptr, "'A' 'B' EOF", {"P:LINEWIDTH=60", "P:\\3"}, ""},
    });
    lextest::scanall("a {LINEWIDTH=60} b {LINEWIDTH} c");
    // The bare name undoes the 60 set earlier in the same source and brings back 78.
    EXPECT_EQ(linewidth, 78);
}

TEST_F(LexDirectives, LeadingCommentsComeBeforeThePresets) {
    // Comments at the very top are read before the presets build the keyword set, so LANGUAGE=UCSD
    // turns segment into a keyword. An ordinary comment ends this leading stretch: the option
    // after it only draws a warning, and segment stays an identifier.
    runcases({
        {"{LANGUAGE=UCSD} segment", nullptr, "SEGMENT EOF", {}, ""},
        {"segment", nullptr, "'SEGMENT' EOF", {}, ""},
        {"{ ordinary } {LANGUAGE=UCSD} segment", nullptr, "'SEGMENT' EOF", {"P: ordinary "},
         "LANGUAGE works only at top of program [235]"},
    });
}

TEST_F(LexDirectives, Macros) {
    lextest::startlex("x", [] { warnmacros = 1; });
    // Macros left by the set-up would upset the checks on the list heads below, so the lists are
    // emptied first.
    lextest::emptymacros();
    std::string out = lextest::captured([] {
        defmacro("max(a,b) = ((a) > (b) ? (a) : (b))", MAC_FUNC, "<macro>", 0);
        defmacro("counter = global_count", MAC_VAR, "<macro>", 0);
        defmacro("point.x = pt_x(p)", MAC_FIELD, "<macro>", 0);
    });
    EXPECT_EQ(out, "");
    // The three heads are dereferenced next, so the test must stop here if one is null.
    ASSERT_TRUE(funcmacros && varmacros && fieldmacros);
    EXPECT_STREQ(funcmacros->s, "MAX");
    EXPECT_STREQ(varmacros->s, "COUNTER");
    EXPECT_STREQ(fieldmacros->s, "POINT.X");
    EXPECT_FALSE(findsymbol("A")->flags & (AVOIDNAME | MACRODEF));   // marked only meanwhile
    EXPECT_FALSE(findsymbol("POINT")->flags & MACRODEF);
    EXPECT_EQ(funcmacroargs, nullptr);
    // A definition is scanned as pushed input, so both the current token and the C scanning mode
    // must be back as they were once it is parsed.
    EXPECT_EQ(curtok, TOK_IDENT);   // the scanner is back in the source
    EXPECT_EQ(C_lex, 0);
    // None of the three macros has been used, so all three must be reported.
    out = lextest::captured([] { check_unused_macros(); });
    EXPECT_NE(out.find("VarMacro COUNTER was never used [234]"), std::string::npos) << out;
    EXPECT_NE(out.find("FieldMacro POINT.X was never used [234]"), std::string::npos) << out;
    EXPECT_NE(out.find("FuncMacro MAX was never used [234]"), std::string::npos) << out;
}

TEST_F(LexDirectives, MacroMarksLeaveTheSymbolsOwnFlags) {
    lextest::startlex("x");
    // The flags are set before the definitions so that a plain clearing of the marks afterwards
    // would be noticed.
    findsymbol("RESERVED")->flags |= AVOIDNAME;   // as the AVOIDNAME option sets it
    findsymbol("REC")->flags |= MACRODEF;
    lextest::captured([] {
        // The parameter is named twice on purpose. The second time its symbol already carries the
        // mark of the first, so restoring must end with the flags from before both: AVOIDNAME set
        // and MACRODEF clear.
        defmacro("f(reserved, reserved) = reserved", MAC_FUNC, "<macro>", 0);
        defmacro("rec.fld = 1", MAC_FIELD, "<macro>", 0);
    });
    EXPECT_EQ(findsymbol("RESERVED")->flags & (AVOIDNAME | MACRODEF), AVOIDNAME);
    EXPECT_TRUE(findsymbol("REC")->flags & MACRODEF);
    lextest::emptymacros();
}

TEST_F(LexDirectives, MalformedMacros) {
    lextest::startlex("x");
    std::string out = lextest::captured([] {
        defmacro("= 3", MAC_VAR, "<macro>", 0);
        // Here the name is read before the error, so the message is placed in "f"; the definition
        // above has no name and is placed in "<macro>".
        defmacro("f a = 1", MAC_FUNC, "<macro>", 0);
    });
    EXPECT_NE(out.find("Expected a macro name, found an '=' [227]"), std::string::npos) << out;
    EXPECT_NE(out.find("<macro>, line 1/"), std::string::npos) << out;
    EXPECT_NE(out.find("f, line 1/"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning: Expected a '(', found 'a' [227]"), std::string::npos) << out;
    // A failed definition must also give back the name of the source being read.
    EXPECT_STREQ(infname, "test.pas");
}

TEST_F(LexDirectives, MacroCommentDefinesAtOnceAfterSetUp) {
    // The comment follows the first token, so it is met only after set-up is complete.
    lextest::startlex("a {FUNCMACRO sq(x) = x*x} b");
    lextest::emptymacros();
    // With the waiting list empty, a null list at the end shows that the macro was defined
    // directly and not queued.
    strlist_empty(&addmacros);
    gettok();
    EXPECT_EQ(lextest::dumptok(), "'B'");
    ASSERT_TRUE(funcmacros);
    EXPECT_STREQ(funcmacros->s, "SQ");
    EXPECT_EQ(addmacros, nullptr);
}

TEST_F(LexDirectives, InlineParts) {
    lextest::startlex("inline($1F/ { c }\n  $2A+x <y>);");
    // The scanner must stand just after the opening parenthesis, because the parts are read as raw
    // text from the current position.
    gettok();
    EXPECT_EQ(curtok, TOK_LPAREN);
    EXPECT_EQ(getinlinepart(), "$1F");
    EXPECT_EQ(getchartok(), '/');
    // The comment and the line break before the part are skipped, the comment being stored, but
    // the space inside the part is kept. The part stops at the closing parenthesis.
    EXPECT_EQ(getinlinepart(), "$2A+x <y>");
    EXPECT_EQ(lextest::storedcomments(), std::vector<std::string>{"T: c "});
}


// A directive read ahead as a trailing comment is consumed as a directive;
// the next ordinary comment is still stored.
TEST_F(LexDirectives, GrabbedDirectiveDoesNotSwallowTheNextComment) {
    lextest::startlex("begin {$I-}\n{ next }\nend.\n", [] { copystr(language, OPTSTRSIZE, "TURBO"); });
    ASSERT_EQ(curtok, TOK_BEGIN);
    // Asking for the comment after BEGIN makes the scanner read ahead over the directive. The
    // returned entry belongs to the caller, which frees it.
    Strlist *grabbed = grabcomment(CMT_BEGIN);
    ASSERT_NE(grabbed, nullptr);
    free(grabbed);
    while (curtok != TOK_END)
        gettok();
    EXPECT_EQ(iocheck_flag, 0);
    std::vector<std::string> stored = lextest::storedcomments();
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], "P: next ");
}

}  // namespace
}  // namespace xlt
