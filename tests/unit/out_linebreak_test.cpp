// The line breaker: penalties of the break kinds, groups and their
// indentation, all-or-none groups, optional parentheses, the width limit,
// the tries limit, structure warnings, and a property over generated lines.

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "out_fixture.h"

using namespace xlt;

TEST_F(OutTest, ALineThatFitsIsNeverSearched) {
    numalts = -1;
    EXPECT_EQ(line("f(aaa,\001 bbb);"), "f(aaa, bbb);\n");
    EXPECT_EQ(line("for (\007i = 0;\002 i < n;\002 i++) {"), "for (i = 0; i < n; i++) {\n");
    EXPECT_EQ(line("x = \010a +\002 b\004;"), "x = a + b;\n");   // no parentheses
    EXPECT_EQ(numalts, -1);
}

TEST_F(OutTest, BreakerLayoutsOfMarkedLines) {
    struct Case {
        int width, indent;
        const char *text;
        const char *expected;
        double badness;
    } cases[] = {
        // A comma break costs COMMABREAKPENALTY 10, less EARLYBREAKPENALTY for
        // the one break point passed, plus 0.5 per column of indentation;
        // aligned after "(" there is no extra-indent penalty.
        {20, 0, "f(aaaaaaaaaa,\001 bbbbbbbbbb)", "f(aaaaaaaaaa,\n  bbbbbbbbbb)\n", 10},
        // A second comma break is cheaper by MOREBREAKPENALTY: 10 + 4.
        {18, 0, "f(aaaaaaaaaaaa,\001 bbbbbbbbbbbb,\001 cccccccccccc)",
         "f(aaaaaaaaaaaa,\n  bbbbbbbbbbbb,\n  cccccccccccc)\n", 14},
        // Breaking beside && and || is cheap; continuations under the "(".
        {30, 0, "if (aaaaaaaaaaaa &&\002 bbbbbbbbbbbbbb ||\002 ccccccccccccc) {",
         "if (aaaaaaaaaaaa &&\n    bbbbbbbbbbbbbb ||\n    ccccccccccccc) {\n", 8},
        // A hanging operator: "+ " is pulled left so that the operands align.
        {30, 0, "yyyy = (aaaaaaaaaaaa \002+\015 bbbbbbbbbbbbbbbbb);",
         "yyyy = (aaaaaaaaaaaa\n      + bbbbbbbbbbbbbbbbb);\n", 48},
        // The ':' of a conditional lines up with its '?'.
        {30, 0, "yyyy = (cccccc \002? aaaaaaaaaaaa \017: bbbbbbbbbbbb);",
         "yyyy = (cccccc ? aaaaaaaaaaaa\n\t       : bbbbbbbbbbbb);\n", 76.5},
        // Code 6 breaks wherever it is met once the line must be broken.
        {20, 0, "f(\006aaaaaaaaaaaaaa,\006 bbb)", "f(\n  aaaaaaaaaaaaaa,\n  bbb)\n", 2},
        // After the special leading arguments of a call.
        {30, 0, "call(\003special,\011 aaaaaaaaaa,\001 bbbbbbbbbb,\001 cccccc\004)",
         "call(special,\n     aaaaaaaaaa, bbbbbbbbbb,\n     cccccc)\n", 21},
        // Code 5 sets the continuation column of its group.
        {30, 0, "xx = aaaaaaa +\002 (\005bbbbbbbbbbbbbb,\001 cccccccccccccc)",
         "xx = aaaaaaa +\n(bbbbbbbbbbbbbb,\n cccccccccccccc)\n", 33.5},
        // An all-or-none group (code 7) breaks at every break point or at
        // none; without it one break is enough.
        {50, 4, "for (iiiiiiii = 0;\002 iiiiiiii < nnnnnnnnnn;\002 iiiiiiii++) {",
         "    for (iiiiiiii = 0; iiiiiiii < nnnnnnnnnn;\n\t iiiiiiii++) {\n", 45.5},
        {50, 4, "for (\007iiiiiiii = 0;\002 iiiiiiii < nnnnnnnnnn;\002 iiiiiiii++) {",
         "    for (iiiiiiii = 0;\n\t iiiiiiii < nnnnnnnnnn;\n\t iiiiiiii++) {\n", 84},
        // Optional parentheses become real only when the group is broken.
        {30, 0, "x = \010aaaaaaaaaaaaaaaa +\002 bbbbbbbbbbbbbbbbb\004 *\002 cc;",
         "x = (aaaaaaaaaaaaaaaa +\n     bbbbbbbbbbbbbbbbb) * cc;\n", 46.5},
        {30, 0, "x = \010aaaa +\002 bbbb\004 *\002 ccccccccccccccccccccccccccc;",
         "x = aaaa + bbbb *\nccccccccccccccccccccccccccc;\n", 24},
    };
    for (const Case &c : cases) {
        linewidth = c.width;
        outindent = c.indent;
        EXPECT_EQ(line(c.text), c.expected) << "width " << c.width << ": " << c.text;
        EXPECT_DOUBLE_EQ(bestbadness, c.badness) << c.text;
    }
}

TEST_F(OutTest, NoLayoutWithinMaxLineWidthLiftsTheLimit) {
    linewidth = 20;
    std::string name(105, 'x');
    EXPECT_EQ(line(name + "(a,\001 b);"), name + "(a,\n  b);\n");
    EXPECT_EQ(maxlinewidth, 90);
    // A single unbreakable word is written as it is.
    EXPECT_EQ(line(name + ";"), name + ";\n");
}

TEST_F(OutTest, TriesLimitKeepsTheBestLayoutAndRaisesANote) {
    std::string text = "call(";
    for (int i = 0; i < 30; i++)
        text += "argument" + std::to_string(i) + (i < 29 ? ",\001 " : ");");
    maxalts = 10;
    testing::internal::CaptureStdout();
    std::string out = line(text);
    std::string messages = testing::internal::GetCapturedStdout();
    EXPECT_GE(numalts, 10);
    EXPECT_LE(numalts, 4 * 10);   // the phases together stay within a bound
    EXPECT_NE(messages.find("Line breaker spent"), std::string::npos) << messages;
    EXPECT_NE(messages.find("tries on line 2 [251]"), std::string::npos) << messages;
    // The note is written into the C as a comment; the line is still laid out whole.
    size_t note = out.find("/* xlt: ");
    EXPECT_NE(note, std::string::npos) << out;
    out = out.substr(0, note);
    std::string flat;
    for (char c : out)
        if (c != '\n' && c != '\t' && c != ' ')
            flat += c;
    std::string expected;
    for (char c : text)
        if (static_cast<unsigned char>(c) > 32)
            expected += c;
    EXPECT_EQ(flat, expected);
}

TEST_F(OutTest, TheLogNamesTheOutputLineWhereTheBrokenLineStarts) {
    char *lbuf = nullptr;
    size_t llen = 0;
    xlt::logf = open_memstream(&lbuf, &llen);
    verbose = 1;
    linewidth = 20;
    line("f(aaaaaaaaaa,\001 bbbbbbbbbb)");   // output lines 2 and 3
    verbose = 0;
    fclose(xlt::logf);
    xlt::logf = nullptr;
    std::string log(lbuf, llen);
    free(lbuf);
    EXPECT_NE(log.find("/2: Line breaker spent 2 tries\n"), std::string::npos) << log;
}

TEST_F(OutTest, ALineOfCountlessBreakPointsCannotExhaustTheStack) {
    // Break points take no column, so nothing but the bound on the depth of
    // the search stops a run of them from being explored one inside another.
    std::string text = "y = ";
    for (int i = 0; i < 3000; i++)
        text += "a" + std::string(50, '\002');
    std::string out = line(text + ";");
    out = out.substr(0, out.find("/* xlt: "));   // drop a note the search may add
    EXPECT_EQ(std::count(out.begin(), out.end(), 'a'), 3000);
}

TEST_F(OutTest, OneStructureWarningPerLine) {
    linewidth = 20;
    testing::internal::CaptureStdout();
    std::string out = line("f(aaaaaaaa,\001 (bbbbbbbb,\001 \"cccccccc,\001 dddd");
    std::string messages = testing::internal::GetCapturedStdout();
    size_t first = messages.find("Mismatched");
    ASSERT_NE(first, std::string::npos) << messages;
    EXPECT_EQ(messages.find("Mismatched", first + 1), std::string::npos) << messages;
    EXPECT_NE(out.find("\"cccccccc, dddd"), std::string::npos) << out;   // never split
}

TEST_F(OutTest, LongLinesAreBrokenTheSameWayEveryRun) {
    std::string text = "result = compute(";
    for (int i = 0; i < 12; i++)
        text += "\003first_operand_" + std::to_string(i) + " +\002 second_operand\004" +
                (i < 11 ? ",\001 " : ");");
    std::string first = line(text);
    setup_out();
    std::string again = line(text);
    EXPECT_EQ(first, again);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 4);
}

TEST_F(OutTest, TestLevelsShowRejectedLayoutsAndMarkers) {
    testinglinebreaker = 3;
    regression = 1;
    linewidth = 20;
    EXPECT_EQ(line("short;"), "");   // levels 2 and up show only broken lines
    std::string out = line("f(aaaaaaaaaa,\001 bbbbbbbbbb)");
    EXPECT_NE(out.find("#if 0   /* rejected #"), std::string::npos) << out;
    EXPECT_NE(out.find("#if 1   /* accepted #"), std::string::npos) << out;
    EXPECT_NE(out.find("f(aaaaaaaaaa,\\B\n  bbbbbbbbbb)\n#endif\n"), std::string::npos) << out;
}

// ---------------------------------------------------------------------------
// Property: the breaker never loses or reorders a printable character
// ---------------------------------------------------------------------------

// A generated logical line: identifiers, operators with their markers,
// calls, groups, optional parentheses, string literals, and now and then an
// unbalanced parenthesis or an unterminated quote.
static std::string generated_line(std::mt19937 &rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    static const char *const words[] = {"alpha", "beta_value", "x", "count", "table[i]",
                                        "ptr->next", "42", "'c'", "sizeof(int)"};
    static const char *const ops[] = {" +\002 ", " &&\002 ", " ||\002 ", " ==\002 ",
                                      " \002<= ", " *\002 ", " \002-\015 ", " =\002 "};
    std::string s;
    int target = 40 + pick(260);
    int opens = 0;
    while (static_cast<int>(s.size()) < target) {
        switch (pick(12)) {
        case 0: s += "f(\003"; opens++; break;
        case 1: s += "\010"; opens++; break;
        case 2: s += "("; opens++; break;
        case 3:
            if (opens > 0) {
                s += pick(2) ? "\004" : ")";
                opens--;
            }
            break;
        case 4: s += ",\001 "; break;
        case 5: s += "\"a string, (not split)\""; break;
        case 6: s += ops[pick(8)]; break;
        case 7: s += pick(4) ? " \002? " : " \017: "; break;
        case 8: s += pick(3) ? "\007" : "\005"; break;
        case 9: s += pick(20) ? "" : (pick(2) ? "\"unterminated" : "'"); break;
        default: s += words[pick(9)]; break;
        }
    }
    if (pick(10) == 0)
        s += " /* a comment (with parens */";
    return s;
}

static std::string printable_of(const std::string &s) {
    std::string r;
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32)
            r += c;
    return r;
}

// The texts the line may become: each optional-parentheses group, paired
// with its closer as the breaker pairs them, may or may not get parentheses.
static std::set<std::string> allowed_texts(const std::string &text) {
    std::vector<std::pair<int, int>> pairs;
    output(text.c_str());
    for (int p = 0; p < outbufpos; p++) {
        int closer = p;
        if (outbuf[p] == BRK_MARK_OPTPAREN && readparens(&closer, 0))
            pairs.push_back({p, closer});
    }
    std::string buffered(outbuf, outbufpos);   // leading blanks are dropped
    outbufpos = outbufcount = 0;
    outbuf[0] = 0;
    std::set<std::string> texts;
    size_t n = std::min<size_t>(pairs.size(), 10);
    for (unsigned mask = 0; mask < (1u << n); mask++) {
        std::string t = buffered;
        for (size_t i = 0; i < n; i++) {
            if (mask & (1u << i)) {
                t[pairs[i].first] = '(';
                t[pairs[i].second] = ')';
            }
        }
        texts.insert(printable_of(t));
    }
    return texts;
}

TEST_F(OutTest, BreakerKeepsEveryPrintableCharacterInOrder) {
    std::mt19937 rng(12345);
    strlist_append(&eatnotes, "Mismatched");   // the structure warnings are expected
    strlist_append(&eatnotes, "[251]");        // and so is the note on a long search
    for (int i = 0; i < 400; i++) {
        std::string text = generated_line(rng);
        linewidth = 30 + static_cast<int>(rng() % 60);
        outindent = static_cast<int>(rng() % 24);
        std::set<std::string> allowed = allowed_texts(text);
        std::string out = line(text);
        std::string got = printable_of(out);
        EXPECT_TRUE(allowed.count(got)) << "line " << i << ": " << text << "\nwrote: " << out;
        EXPECT_EQ(out.find(" \n"), std::string::npos) << "trailing blank in: " << out;
    }
    strlist_empty(&eatnotes);
}
