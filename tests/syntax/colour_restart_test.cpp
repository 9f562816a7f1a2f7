// The restart search: colouring from the line start it finds gives exactly
// the colours that colouring the whole text gives there, in every language,
// on random texts whose comments and literals run over line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cells.h"
#include "random_colour_text.h"
#include "syntax/colorize.h"
#include "syntax/colour_restart.h"
#include "syntax/language_descriptions.h"
#include "syntax/languages.h"

namespace {

// The text's cells coloured from `from` to at least `to`.
std::vector<TextCell> coloured(const std::string &text, int from, int to, int language) {
    std::vector<TextCell> cells = cellsOf(text);
    colorizeRange(cells.data(), from, to, language, editableBackground, &testHighlight);
    return cells;
}

// Colours from the restarts found on the way to each target, searched on
// from the last restart or from the top, against the whole text's colours;
// answers how many restarts lay near their targets.
int checkRestarts(const std::string &text, int language) {
    const int length = static_cast<int>(text.size());
    const std::vector<TextCell> whole = coloured(text, 0, length, language);
    const std::vector<TextCell> cells = cellsOf(text);
    int from = 0, near = 0;
    for (int target = 7919; target < length; target += 7919) {
        const int start = colourRestartAfter(cells.data(), length, from, target, language, &testHighlight);
        EXPECT_TRUE(start >= from && start <= target && (start == 0 || text[static_cast<size_t>(start) - 1] == '\n'));
        near += target - start < 2000;
        const int to = std::min(length, target + 4000);
        const std::vector<TextCell> part = coloured(text, start, to, language);
        for (int i = start; i < to; ++i)
            if (part[static_cast<size_t>(i)].colour != whole[static_cast<size_t>(i)].colour) {
                ADD_FAILURE() << "language " << language << ", restart " << start << ", cell " << i
                              << ", highlight " << testHighlight.text;
                return near;
            }
        from = target % 2 ? start : from;
    }
    return near;
}

}  // namespace

TEST(ColourRestart, ColouringFromTheRestartEqualsWholeTextColouringInEveryLanguage) {
    for (const char *highlight : {"", "x \"", "*/"}) {
        std::strcpy(testHighlight.text, highlight);
        for (const LanguageDescription &description : languageDescriptions()) {
            const auto seed = static_cast<unsigned>(description.code);
            // Every language's openers mixed, many stray: exact, wherever the restarts fall.
            checkRestarts(randomText(seed, 200000), description.code);
            // The language's own comments and literals: the restarts fall near.
            const std::vector<PiecePair> pairs = pairsOf(description);
            EXPECT_GT(checkRestarts(randomText(seed, 200000, 4, 0, pairs), description.code), 10)
                << "language " << description.code << ": the restarts are far from their targets";
        }
    }
    testHighlight = SearchHighlight{};
}
