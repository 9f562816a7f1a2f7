/*
 * Checks the colouring against fixed expectations: each fixture text becomes cells, is coloured
 * with colorizeRange over the whole text and is read back by coloursOf as one letter per cell,
 * then compared with the expected string. Further tests pin the colour values, test search
 * highlighting set through HighlightScope, switch the global COLORIZE setting off, recolour after
 * edits that open and close a comment, and give ranges reaching past the text. The test that
 * switches the setting off turns it back on at its end, so later tests see colouring enabled.
 */
#include "syntax/colorize.h"

#include <string>

#include <gtest/gtest.h>

#include "cells.h"
#include "settings/pennix_cfg.h"
#include "syntax/languages.h"

namespace {

struct Fixture {
    int language;
    const char *text;
    // Must hold exactly as many letters as the text has characters, or the comparison fails.
    const char *colours;  // one letter per cell, as coloursOf writes them
};

std::string colorized(int language, const std::string &text, int background = editableBackground) {
    // Cells start in the plain text colour for the chosen background, so a cell the colouring
    // leaves alone reads the same as one it paints plain.
    auto cells = cellsOf(text, classColour(background, clrText));
    colorizeRange(cells.data(), 0, static_cast<int>(text.size()), language, background, &testHighlight);
    return coloursOf(cells, background);
}

void expectColors(const Fixture *begin, const Fixture *end) {
    // EXPECT rather than ASSERT, so every fixture is checked and each failure prints its text.
    for (const Fixture *f = begin; f != end; ++f)
        EXPECT_EQ(colorized(f->language, f->text), f->colours) << "text: " << f->text;
}

}  // namespace

// Pins the colour values, so a change to the colour table shows up here first.
TEST(Colorize, ColorTable) {
    EXPECT_EQ(classColour(15, clrText), 240);
    EXPECT_EQ(classColour(8, clrText), 128);
    EXPECT_EQ(classColour(15, clrKeyword), 249);
    EXPECT_EQ(classColour(15, clrComment), 242);
    EXPECT_EQ(classColour(8, clrNumber), 132);
    EXPECT_EQ(classColour(15, clrString), 244);
    EXPECT_EQ(classColour(15, clrDirective), 241);
    EXPECT_EQ(highlightColour, 224);
    EXPECT_EQ(colourTable[clrSelectionBackground] * 16 + colourTable[clrSelectionText], 31);

    // The cells start at 128, the plain value pinned above for background 8, and colouring "int"
    // must change the first one to 137.
    auto cells = cellsOf("int", 128);
    colorizeRange(cells.data(), 0, 3, langC, 8, &testHighlight);
    EXPECT_EQ(cells[0].colour, 137);
}

TEST(Colorize, Comments) {
    const Fixture cases[] = {
        {langC, "/*/ x", "ccc.."},
        {langC, "//* x\nint", "cccccckkk"},
        {langC, "// a /* b\nc */ int", "cccccccccccccc.kkk"},
        {langC, "a /* b\nc", "..cccccc"},  // runs to the end of the text
        {langC, "\"/* x */\" int", ".rrrrrrr..kkk"},
        {langC, "'//' x", ".rr..."},
        {langC, "// a \\  \n\nb\nc", "cccccccccccc."},  // continued over white space and an empty line
        {langC, "// a \\ b\nint", "ccccccccckkk"},      // a backslash inside the line does not continue it
        {langC, "x /* a */ // b\nint", "..ccccccc.ccccckkk"},
        {langResource, "BEGIN // x\nEND", "kkkkk.ccccckkk"},
        {langAssembly, "mov ax, 1 ; x\nret", "kkk.rr..r.cccckkk"},
        {langAssembly, "db \"a;b\", 1 ; x", "kk..rrrcccccccc"},  // a ';' in a literal starts a comment
    };
    expectColors(std::begin(cases), std::end(cases));
}

TEST(Colorize, NumbersKeywordsAndLiterals) {
    // Digits right after a letter or underscore stay plain (x12, a1, _2), while in assembly a lone
    // '$' is still coloured as a number.
    const Fixture cases[] = {
        {langC, "0x1Fp-3 1.5e+10f 0b1010 10UL x12", "rrrrrrr.rrrrrrrr.rrrrrr.rrrr...."},
        {langC, "a1 _2 3", "......r"},
        {langAssembly, "0FFh 0x10 $1F $ 12", "rrrr.r....rrr.r.rr"},
        {langC, "\"int 10\" int", ".rrrrrr..kkk"},
        {langC, "'\\'' x", ".rr..."},  // escaped quote inside
        {langC, "\"a\\\"b\" c", ".rrrr..."},
        {langC, "\"abc\nint", ".rrr.kkk"},            // an unclosed literal stops at its line end
        {langC, "\"ab\\\ncd\" int", ".rrrrrr..kkk"},  // an escaped line end carries it on
        {langC, "x\\\"y\" z", ".....rr"},             // an escaped quote opens nothing
        {langC, "#  define X 1", "ddddddddd...r"},
        {langC, "Int integer bool true", "............kkkk.rrrr"},
        {langC, "x = sizeof", "....kkkkkk"},  // keyword at the very end of the text
        {langC, "a_int int_", ".........."},
        {langC,
         "\xe9int \xe9"
         "1",
         ".kkk..r"},  // bytes from 128 up are not word characters
        {langAssembly, "%  IF eax", "ddddd.rrr"},
        {langResource, "begin \"END\"", "kkkkk..rrr."},
    };
    expectColors(std::begin(cases), std::end(cases));
}

TEST(Colorize, Highlight) {
    {
        HighlightScope scope("int", 1, 1);
        const Fixture cases[] = {
            {langC, "int x print", "hhh........"},
            {langC, "int /* int */", "hhh.ccccccccc"},
            {langC, "_int int_", ".hhh.hhh."},  // only letters and digits bound a whole word
        };
        expectColors(std::begin(cases), std::end(cases));
    }
    {
        HighlightScope scope("INT", 0, 0);
        const Fixture cases[] = {{langC, "print Int", "..hhh.hhh"}};
        expectColors(std::begin(cases), std::end(cases));
    }
    {
        HighlightScope scope("INT", 1, 0);
        const Fixture cases[] = {{langC, "print Int INT", "..........hhh"}};
        expectColors(std::begin(cases), std::end(cases));
    }
    // A highlight left from an earlier search text is cleared.
    auto cells = cellsOf("abc");
    // The block colouring must set a cell still carrying highlightColour from an earlier search
    // back to plain.
    paintCells(cells.data(), 0, 3, highlightColour);
    colorizeBlock(cells.data(), 0, 3, langC, editableBackground, &testHighlight);
    EXPECT_EQ(coloursOf(cells), "...");
}

TEST(Colorize, OffOrNoLanguageLeavesCellsAlone) {
    const std::string text = "int x; /* c */ 10";
    const unsigned char odd = 0x5a;
    for (bool setting : {true, false}) {
        settings.setColorize(setting);
        // Both values must leave the cells untouched in colorizeRange and painted plain by
        // colorizeBlock; langC is skipped while colouring is on, since it colours.
        for (int language : {langNone, langC, languageCount}) {
            if (setting && language == langC)
                continue;
            auto cells = cellsOf(text, odd);
            colorizeRange(cells.data(), 0, static_cast<int>(text.size()), language, editableBackground, &testHighlight);
            for (const TextCell &cell : cells)
                EXPECT_EQ(cell.colour, odd);
            colorizeBlock(cells.data(), 0, static_cast<int>(text.size()), language, editableBackground, &testHighlight);
            EXPECT_EQ(coloursOf(cells), std::string(text.size(), '.'));
        }
    }
    // Restores the global setting so later tests colour normally.
    settings.setColorize(true);
}

TEST(Colorize, OpeningAndClosingACommentRecoloursBelow) {
    auto cells = cellsOf("a\nint x;\nint y;");
    colorizeRange(cells.data(), 0, 15, langC, editableBackground, &testHighlight);
    ASSERT_EQ(coloursOf(cells), "..kkk....kkk...");

    // reference starts as a copy of fast, so both colourings begin from the same cells and any
    // later difference comes from the colouring alone.
    insertPlain(cells, 1, "/*");
    // Recolouring only the two inserted cells must carry the comment over every later line to the
    // end of the text.
    colorizeRange(cells.data(), 1, 3, langC, editableBackground, &testHighlight);
    EXPECT_EQ(coloursOf(cells), ".cccccccccccccccc");

    // Closed on its own line again: the lines below get their colours back.
    insertPlain(cells, 3, "*/");
    colorizeRange(cells.data(), 3, 5, langC, editableBackground, &testHighlight);
    EXPECT_EQ(coloursOf(cells), ".cccc.kkk....kkk...");
}

TEST(Colorize, RangePastTheTextStopsAtItsEnd) {
    auto cells = cellsOf("int");
    cells.push_back(TextCell{'x', 0x5a});  // beyond the terminator: never touched
    // The start of -5 is held at 0 and the end of 40 at the terminator, so the cell pushed after
    // it keeps its odd colour.
    colorizeRange(cells.data(), -5, 40, langC, editableBackground, &testHighlight);
    EXPECT_EQ(cells[2].colour, classColour(editableBackground, clrKeyword));
    EXPECT_EQ(cells[4].colour, 0x5a);
}
