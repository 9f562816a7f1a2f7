// Colouring only the edited lines must give exactly the colours that
// colouring the whole edited text gives. Random edits of real C headers,
// with the snippets that change comments and literals the most.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cells.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"

namespace {

const char *const corpus[] = {
    "/usr/include/stdio.h",  "/usr/include/features.h",
    "/usr/include/assert.h", "/usr/include/x86_64-linux-gnu/sys/cdefs.h",
    "/usr/include/curses.h",
};

// A document as the file loader leaves it: carriage returns dropped, the
// text ending at the first NUL byte.
std::string loadText(const char *path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    for (char c : raw) {
        if (c == '\0' || text.size() == limit)
            break;
        if (c != '\r')
            text += c;
    }
    return text;
}

const char *const snippets[] = {
    "/*",       "*/", "//",   "/",          "*",    "\"", "'", "\\", "\n",  "\\\n", "\\\\",   "\\\"", ";",     "$1F",
    "0x1Fp-3 ", "12", "int ", "#  define ", "%if ", "x",  " ", "\t", "/*/", "//*",  "\"/*\"", "' '",  "BEGIN",
};

int textLength(const std::vector<TextCell> &cells) { return static_cast<int>(cells.size()) - 1; }

// The first cell whose colour differs, or -1.
int firstDifference(const std::vector<TextCell> &a, const std::vector<TextCell> &b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].colour != b[i].colour)
            return static_cast<int>(i);
    return -1;
}

std::string around(const std::vector<TextCell> &cells, int pos) {
    std::string out;
    for (int i = std::max(0, pos - 60); i < std::min(textLength(cells), pos + 20); ++i)
        out += static_cast<char>(cells[i].ch);
    return out;
}

void editAndCompare(const std::string &text, int language, std::mt19937 &random, int edits,
                    std::span<const char *const> inserted = snippets) {
    auto cells = cellsOf(text);
    colorizeRange(cells.data(), 0, textLength(cells), language, editableBackground, &testHighlight);

    for (int n = 0; n < edits; ++n) {
        int length = textLength(cells);
        int pos = std::uniform_int_distribution<int>(0, length)(random);
        std::string what;
        if (length > 0 && random() % 3 == 0) {
            // Delete or Backspace: the line at the position is coloured again.
            int count = std::min(length - pos, static_cast<int>(random() % 8) + 1);
            what = "delete " + std::to_string(count);
            cells.erase(cells.begin() + pos, cells.begin() + pos + count);
            colorizeRange(cells.data(), pos, pos, language, editableBackground, &testHighlight);
        } else {
            // Inserted text: one cell either side of it is coloured again.
            std::string snippet = inserted[random() % inserted.size()];
            what = "insert \"" + snippet + "\"";
            insertPlain(cells, pos, snippet);
            int count = static_cast<int>(snippet.size());
            colorizeRange(cells.data(), pos - 1, pos + count + 1, language, editableBackground, &testHighlight);
        }

        std::vector<TextCell> whole = cells;
        paintCells(whole.data(), 0, textLength(whole), classColour(editableBackground, clrText));
        colorizeRange(whole.data(), 0, textLength(whole), language, editableBackground, &testHighlight);
        int diff = firstDifference(cells, whole);
        ASSERT_EQ(diff, -1) << "edit " << n << ": " << what << " at " << pos << ", language " << language << ", colour "
                            << int(cells[diff].colour) << " instead of " << int(whole[diff].colour) << " in:\n"
                            << around(cells, diff) << "\n---";
    }
}

}  // namespace

TEST(ColorizeIncremental, EditedLinesEqualWholeText) {
    std::mt19937 random(20240611);
    int files = 0;
    for (const char *path : corpus) {
        std::string text = loadText(path, 30000);
        if (text.empty())
            continue;
        ++files;
        for (int language : {langC, langAssembly}) {
            SCOPED_TRACE(path);
            editAndCompare(text, language, random, 250);
        }
        {
            SCOPED_TRACE(std::string(path) + " with a highlight");
            HighlightScope scope("int", 1, 1);
            editAndCompare(text, langC, random, 100);
        }
    }
    if (files == 0)
        GTEST_SKIP() << "no C headers under /usr/include";
}

namespace {

// What opens and closes the comments, literals and rules of the described
// languages, and what escapes them.
const char *const describedSnippets[] = {
    "\"\"\"", "'''", "\"",  "'",  "`",    "\\",   "\\\n", "\n",    "\n\n",   "#",   "# x", "/*",  "*/",
    "/* /*",  "//",  "#[[", "]]", "r#\"", "\"#",  "br\"", "'a'",   "$(",     ")",   "${",  "}",   "$$",
    "@d ",    "[s]", "+",   "-",  "@@",   "--- ", "diff", "0x1F ", "1.5e-3", "if ", " ",   "in ", "x",
};

// A random text of the characters the descriptions care about.
std::string describedText(std::mt19937 &random, int length) {
    static const std::string alphabet = "\"\"'`\\\n\n\n  \t#;/*[]$(){}@+-r01xe.abcfiny_=:";
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[random() % alphabet.size()];
    return text;
}

}  // namespace

TEST(ColorizeIncremental, DescribedLanguagesEditedLinesEqualWholeText) {
    std::mt19937 random(23);
    for (int language = langShell; language < languageCount; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        for (int round = 0; round < 6; ++round) {
            editAndCompare(describedText(random, 3000), language, random, 150, describedSnippets);
            HighlightScope scope("in", 0, round % 2);
            editAndCompare(describedText(random, 800), language, random, 40, describedSnippets);
        }
    }
}
