// Colouring after an edit on a long line starts and stops at resume points
// inside the line; the colours must stay exactly those of colouring the
// whole text, in every language, and the cells far from the edit are not
// coloured again.
#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cells.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"
#include "syntax/resume_points.h"

namespace {

int textLength(const std::vector<TextCell> &cells) { return static_cast<int>(cells.size()) - 1; }

// Tokens of every language, each closed on its line (the first ten in
// every language).
const char *const tokens[] = {
    "int ", "x = ",     "f(a, b) ", "return ",        "0x1F ",  "12 ",   "1.5e-3 ",     "\"str\" ",
    "'c' ", "/* c */ ", "true ",    "%if ",           "BEGIN ", "$(a) ", "@d ",         "[s] ",
    "`t` ", "r\"r\" ",  "'''q''' ", "\"\"\"q\"\"\" ", "\t",     "if ",   "mov eax, 1 ",
};
// What runs to the end of its line in one language or another.
const char *const lineEnders[] = {"// c", "; c", "#  define ", "r#\"r\"# ", "\\", "'", "\"", "-- c"};

// Lines of some tens of kilobytes, each with a few things that run to its
// end in some language.
std::string longLineText(std::mt19937 &random, std::size_t size) {
    std::string text;
    while (text.size() < size) {
        const unsigned roll = random() % 6000;
        if (roll < 2)
            text += "\n";
        else if (roll < 3)
            text += lineEnders[random() % std::size(lineEnders)];
        else
            text += tokens[random() % std::size(tokens)];
    }
    return text;
}

// What an edit puts in: mostly words, and openers, closers and escapes of
// every language.
const char *const snippets[] = {
    "/*",         "*/",   "//",     "\"",   "'",   "\\", "\n", "#",    ";",     "$(",   ")",
    "`",          "'''",  "\"\"\"", "r#\"", "\"#", "[",  "]",  "/*/",  "x ",    " ",    "int ",
    "#  define ", "%if ", "0x1F ",  "@d ",  "a b", "x ", " ",  "int ", "f(1) ", "eax ", "y",
};

std::vector<TextCell> wholeTextColours(std::vector<TextCell> cells, int language) {
    paintCells(cells.data(), 0, textLength(cells), classColour(editableBackground, clrText));
    colorizeRange(cells.data(), 0, textLength(cells), language, editableBackground, &testHighlight);
    return cells;
}

int firstDifference(const std::vector<TextCell> &a, const std::vector<TextCell> &b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].colour != b[i].colour)
            return static_cast<int>(i);
    return -1;
}

// Random edits, each coloured again as the editor does it (the points kept
// in step with the text), compared with colouring the whole text.
// withPoints: whether the colouring of the text finds resume points, when known.
void editAndCompare(std::vector<TextCell> cells, int language, std::mt19937 &random, int edits,
                    std::optional<bool> withPoints = true) {
    ResumePoints points;
    colorizeRange(cells.data(), 0, textLength(cells), language, editableBackground, &testHighlight, points);
    if (withPoints) {
        EXPECT_EQ(points.empty(), !*withPoints);
    }
    for (int n = 0; n < edits; ++n) {
        const int length = textLength(cells);
        const int pos = std::uniform_int_distribution<int>(0, length)(random);
        std::string what;
        if (length > 0 && random() % 3 == 0) {
            const int count = std::min(length - pos, static_cast<int>(random() % 8) + 1);
            what = "delete " + std::to_string(count);
            cells.erase(cells.begin() + pos, cells.begin() + pos + count);
            points.textChanged(pos, count, 0);
            colorizeRange(cells.data(), pos, pos, language, editableBackground, &testHighlight, points);
        } else {
            const std::string snippet = snippets[random() % std::size(snippets)];
            what = "insert \"" + snippet + "\"";
            insertPlain(cells, pos, snippet);
            const int count = static_cast<int>(snippet.size());
            points.textChanged(pos, 0, count);
            colorizeRange(cells.data(), std::max(pos - 1, 0), std::min(pos + count + 1, textLength(cells)), language,
                          editableBackground, &testHighlight, points);
        }
        const int diff = firstDifference(cells, wholeTextColours(cells, language));
        ASSERT_EQ(diff, -1) << "edit " << n << ": " << what << " at " << pos << ", language " << language;
    }
}

}  // namespace

TEST(ResumePoints, EditsOnLongLinesColourAsTheWholeTextInEveryLanguage) {
    std::mt19937 random(2412);
    for (int language = langAssembly; language < languageCount; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        editAndCompare(cellsOf(longLineText(random, 60000)), language, random, 200);
    }
}

TEST(ResumePoints, EditsOnLongLinesColourAsTheWholeTextWithAHighlight) {
    std::mt19937 random(7);
    // "a b" crosses the space before a point; "#x" matches across blanks
    // after the directive character, which turns the points off.
    for (const char *highlight : {"a b", "x", "#x", "eax"})
        for (int language : {langC, langAssembly, langShell, langRust}) {
            SCOPED_TRACE(std::string(highlight) + ", language " + std::to_string(language));
            HighlightScope scope(highlight, 0, 0);
            const bool directive = highlight[0] == '#' && language == langC;
            editAndCompare(cellsOf(longLineText(random, 30000)), language, random, 80,
                           directive ? std::optional<bool>(false) : std::nullopt);
        }
}

TEST(ResumePoints, AKeyAtTheEndOfALongLineColoursOnlyNearIt) {
    std::mt19937 random(5);
    std::string text = "int main(void)\n{\n";
    while (text.size() < 1000000)
        text += tokens[random() % 10];  // the tokens closed on their own, no line end
    text += "\n}\n";
    for (int language : {langC, langResource, langAssembly, langJavaScript}) {
        SCOPED_TRACE("language " + std::to_string(language));
        auto cells = cellsOf(text);
        ResumePoints points;
        colorizeRange(cells.data(), 0, textLength(cells), language, editableBackground, &testHighlight, points);
        // A colour no colouring writes, near the line's start and well
        // behind the edit: colouring the line again would change it.
        const int marked = 100000, end = static_cast<int>(text.size()) - 3;
        cells[marked].colour = 0x5A;
        insertPlain(cells, end, "x");
        points.textChanged(end, 0, 1);
        colorizeRange(cells.data(), end, end + 1, language, editableBackground, &testHighlight, points);
        EXPECT_EQ(cells[marked].colour, 0x5A);
        cells[marked].colour = wholeTextColours(cells, language)[marked].colour;
        EXPECT_EQ(firstDifference(cells, wholeTextColours(cells, language)), -1);
    }
}

TEST(ResumePoints, AnEditInTheMiddleOfALongLineStopsWhereTheColoursAgree) {
    std::mt19937 random(11);
    std::string text;
    while (text.size() < 200000)
        text += tokens[random() % 10];
    auto cells = cellsOf(text);
    ResumePoints points;
    colorizeRange(cells.data(), 0, textLength(cells), langC, editableBackground, &testHighlight, points);
    const int middle = 100000, after = 150000;
    cells[after].colour = 0x5A;
    // A word typed changes nothing after it.
    insertPlain(cells, middle, "int ");
    points.textChanged(middle, 0, 4);
    colorizeRange(cells.data(), middle - 1, middle + 5, langC, editableBackground, &testHighlight, points);
    EXPECT_EQ(cells[after + 4].colour, 0x5A);
    cells[after + 4].colour = wholeTextColours(cells, langC)[after + 4].colour;
    // A quote turns every literal after it inside out, to the end of the line.
    insertPlain(cells, middle, "\"");
    points.textChanged(middle, 0, 1);
    colorizeRange(cells.data(), middle - 1, middle + 2, langC, editableBackground, &testHighlight, points);
    EXPECT_EQ(firstDifference(cells, wholeTextColours(cells, langC)), -1);
}

TEST(ResumePoints, TextChangesMoveAndDropThePoints) {
    ResumePoints points;
    points.replace(0, 100, {10, 20, 30, 40});
    points.textChanged(15, 0, 5);  // inserted before 20
    EXPECT_EQ(points.all(), (std::vector<int>{10, 25, 35, 45}));
    points.textChanged(24, 12, 0);  // 25 and 35 removed with their cells
    EXPECT_EQ(points.all(), (std::vector<int>{10, 33}));
    EXPECT_EQ(points.lastAtOrBefore(32), 10);
    EXPECT_EQ(points.firstAtOrAfter(11), 33);
    EXPECT_EQ(points.firstAtOrAfter(34), -1);
}
