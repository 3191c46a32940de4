// The output stream: indentation, blank lines and sections, horizontal
// spacing, the marker bytes, source-copy brackets and file switching.

#include "out_fixture.h"

using namespace xlt;

TEST_F(OutTest, IndentationIsWrittenWithTabsThenSpaces) {
    struct Case {
        int indent, tabsize;
        const char *expected;
    } cases[] = {
        {4, 8, "    x = 1;\n"},
        {10, 8, "\t  x = 1;\n"},
        {16, 8, "\t\tx = 1;\n"},
        {10, 0, "          x = 1;\n"},   // no physical tabs
        {10, 4, "\t\t  x = 1;\n"},
        {91, 8, "x = 1;\n"},             // wider than MAXLINEWIDTH: column 0
    };
    for (const Case &c : cases) {
        outindent = c.indent;
        phystabsize = c.tabsize;
        EXPECT_EQ(line("x = 1;"), c.expected) << "indent " << c.indent << " tabsize " << c.tabsize;
    }
}

TEST_F(OutTest, BlankLinesAreTheLargerOfRequestedAndRequired) {
    // Right after setup_out two blank lines are required before the first line.
    output("a;\n");
    EXPECT_EQ(written(), "\n\na;\n");
    outsection(2);
    output("\n\n");
    output("b;\n");
    output("\n");
    output("c;\n");
    outsection(1);
    output("\n\n\n");
    output("d;\n");
    EXPECT_EQ(written(), "\n\na;\n\n\nb;\n\nc;\n\n\n\nd;\n");
}

TEST_F(OutTest, EatBlankLinesDropsBlankLinesAndEmptyLines) {
    output("a;\n");
    outsection(2);
    output("\n\n\n");
    eatblanklines();
    output("\003\004\n");   // only markers: dropped while eating blanks
    output("b;\n");
    output("\001\n");       // only markers, no eating: an empty line
    output("c;\n");
    EXPECT_EQ(written(), "\n\na;\nb;\n\nc;\n");
}

TEST_F(OutTest, LeadingSpacesAreDroppedUnlessLinesAreKeptWhole) {
    EXPECT_EQ(line("   x;"), "x;\n");
    dontbreaklines = 1;
    EXPECT_EQ(line("   x;"), "   x;\n");
}

TEST_F(OutTest, SingleIndentAppliesToTheNextLineOnly) {
    moreindent(4);
    singleindent(1000);   // absolute column 0
    output("label:\n");
    output("x = 1;\n");
    singleindent(2);
    singleindent(3);      // relative deltas add up
    output("y = 2;\n");
    EXPECT_EQ(outindent, 4);
    EXPECT_EQ(written(), "\n\nlabel:\n    x = 1;\n\t y = 2;\n");
    EXPECT_EQ(futureindent(1010), 10);
}

TEST_F(OutTest, MarkersAreNeverWritten) {
    EXPECT_EQ(line("f(\003a,\001 b\004\005\006\007\010\011\013\015\017);"), "f(a, b);\n");
}

TEST_F(OutTest, TestLevelThreeShowsEachMarkerByItsLetter) {
    testinglinebreaker = 3;
    output("a\001\002\003\004\005\006\007\010\011\013\014\015\016\017\020\037b");
    flush_outbuf(0, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
    outbufpos = outbufcount = 0;
    outbuf[0] = 0;
    EXPECT_EQ(written(), "a\\B\\X\\(\\)\\T\\F\\A\\[\\S\\E\\f\\H\\016\\C\\020\\037b\n");
}

TEST_F(OutTest, EmbeddedCodeWritesBackslashBracketsAsBraces) {
    embeddedcode = 1;
    EXPECT_EQ(line("if (x) \\[ y(); \\]"), "if (x) { y(); }\n");
    embeddedcode = 0;
    EXPECT_EQ(line("a\\[b"), "a\\[b\n");
}

TEST_F(OutTest, OutSpacesResolvesEveryKindOfPosition) {
    struct Case {
        const char *before;   // text already on the line
        int n, alt, len;
        const char *expected;
    } cases[] = {
        {"abc", 5, 1000, 0, "abc     x\n"},      // exactly n spaces
        {"abc", 1010, 1000, 0, "abc       x\n"}, // absolute column 10
        {"abcdefghij", 1010, 1000, 0, "abcdefghij  x\n"},  // passed: MINSPACING
        {"abc", -12, 1000, 1, "abc        x\n"}, // item of length 1 ends at column 12
        {"abc", 2008, 1000, 0, "abc     x\n"},   // next tab stop of 8: column 8
        {"abcdefg", 2008, 1000, 0, "abcdefg         x\n"},  // 1 space < 2: one more stop
        {"abc", -999, 1000, 0, "abc   x\n"},     // COMMENTINDENT, 3 spaces
    };
    for (const Case &c : cases) {
        output(c.before);
        out_spaces(c.n, c.alt, c.len, 0);
        EXPECT_EQ(line("x"), c.expected) << "n " << c.n << " after \"" << c.before << "\"";
    }
}

TEST_F(OutTest, OutSpacesMovesAnItemThatDoesNotFitToTheNextLine) {
    // At column 70 the column 40 is passed, so 2 spaces would do; but the
    // 10-character item would end past column 78, so it starts the next
    // line 4 columns in.
    std::string text(70, 'a');
    output(text.c_str());
    out_spaces(1040, 4, 10, 0);
    output("/* note */\n");
    output("next;\n");
    EXPECT_EQ(written(), "\n\n" + text + "\n    /* note */\nnext;\n");
}

TEST_F(OutTest, OutSpacesAtTheStartOfALineIndentsIt) {
    moreindent(2);
    out_spaces(1010, 1000, 0, 0);   // from column 2 to column 10
    output("x;\n");
    output("y;\n");
    EXPECT_EQ(written(), "\n\n\t  x;\n  y;\n");
}

TEST_F(OutTest, BrokenPreprocessorLinesAreContinuedWithBackslashes) {
    linewidth = 30;
    std::string out = line("#define MAX(a, b) ((a) >\002 (b) ?\002 (a) :\002 (b))");
    EXPECT_EQ(out, "#define MAX(a, b) ((a) > (b) ? \\\n\t\t   (a) : (b))\n");
}

TEST_F(OutTest, LookbackSeesTheBufferedBytes) {
    output("ab\001");
    EXPECT_EQ(lookback(1), 1);
    EXPECT_EQ(lookback(2), 'b');
    EXPECT_EQ(lookback(4), 0);
    EXPECT_EQ(lookback(0), 0);
    EXPECT_EQ(lookback_prn(1), 'b');
    EXPECT_EQ(cur_column(), 2);
    EXPECT_FALSE(line_start());
    output("\n");
    EXPECT_TRUE(line_start());
}

TEST_F(OutTest, ALineLongerThanTheFirstBufferIsKeptWhole) {
    std::string text;
    for (int i = 0; i < 3000; i++)
        text += static_cast<char>('a' + i % 26);
    dontbreaklines = 1;
    EXPECT_EQ(line(text), text + "\n");
}

TEST_F(OutTest, SourceCopyIsClosedBeforeTranslatedText) {
    output("a;\n");
    start_source();
    start_source();   // already open: nothing more
    fputs("{ pascal }\n", outf);
    output("b;\n");
    EXPECT_EQ(written(), "\n\na;\n\n#ifdef Pascal\n{ pascal }\n#endif /*Pascal*/\n\nb;\n");
    EXPECT_EQ(showingsourcecode, 0);
}

TEST_F(OutTest, CodeAndHeaderFilesKeepTheirOwnLineNumbersAndSections) {
    char *hbuf = nullptr;
    size_t hlen = 0;
    FILE *hdr = open_memstream(&hbuf, &hlen);
    output("a;\n");
    long codeline = outf_lnum;
    select_outfile(hdr);
    EXPECT_EQ(outf_lnum, 1);
    outsection(1);
    output("h;\n");
    select_outfile(codef);
    EXPECT_EQ(outf_lnum, codeline);
    output("b;\n");
    select_outfile(hdr);
    EXPECT_EQ(outf_lnum, 3);
    select_outfile(codef);
    fclose(hdr);
    EXPECT_EQ(std::string(hbuf, hlen), "\nh;\n");
    EXPECT_EQ(written(), "\n\na;\nb;\n");
    free(hbuf);
}

TEST_F(OutTest, OutputModeWritesStraightThrough) {
    output("partial");
    outputmode++;
    output("note\001 text\n");
    outputmode--;
    output(" line;\n");
    EXPECT_EQ(written(), "note text\n\n\npartial line;\n");
}

TEST_F(OutTest, OutDirectlyEndsAPartialLineFirst) {
    moreindent(2);
    output("x = f(a,\001 ");
    out_directly("/* Translation aborted. */\n");
    EXPECT_EQ(written(), "\n\n  x = f(a,\n/* Translation aborted. */\n");
    EXPECT_TRUE(line_start());
    EXPECT_EQ(outf_lnum, 6);   // the banner's line, two blank lines and two lines
}

TEST_F(OutTest, SetupWritesTheBannerAndCountsItsLine) {
    nobanner = 0;
    copystr(infname, FNBUFSIZE, "prog.pas");
    outf_lnum = 1;
    setup_out();
    EXPECT_EQ(written(), "/* From input file \"prog.pas\" */\n");
    EXPECT_EQ(outf_lnum, 2);
    nobanner = 1;
    setup_out();
    EXPECT_EQ(outf_lnum, 3);
}
