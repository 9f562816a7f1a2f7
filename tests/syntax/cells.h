// Helpers for the colouring tests: documents as cell arrays and their colours
// as one letter per cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "syntax/text_cell.h"
#include "syntax/colorize.h"

// The "COLORIZE" option as the settings stand-in reports it.

inline constexpr int editableBackground = 15;

// The text as cells in one colour, ending in the terminator cell.
inline std::vector<TextCell> cellsOf(std::string_view text,
                                     unsigned char colour = classColour(editableBackground, clrText)) {
    std::vector<TextCell> cells;
    cells.reserve(text.size() + 1);
    for (char c : text)
        cells.push_back(TextCell{static_cast<unsigned char>(c), colour});
    cells.push_back(TextCell{0, colour});
    return cells;
}

// Inserts text at pos in the plain colour, as typing does, keeping the
// colours of the cells around it.
inline void insertPlain(std::vector<TextCell> &cells, int pos, std::string_view text,
                        int background = editableBackground) {
    std::vector<TextCell> typed = cellsOf(text, classColour(background, clrText));
    typed.pop_back();
    cells.insert(cells.begin() + pos, typed.begin(), typed.end());
}

// One letter per cell before the terminator: '.' plain, 'k' keyword,
// 'c' comment, 'r' number or literal (both red), 'd' directive,
// 'h' highlight, '?' anything else.
inline std::string coloursOf(const std::vector<TextCell> &cells, int background = editableBackground) {
    std::string out;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        unsigned char c = cells[i].colour;
        char letter = '?';
        if (c == highlightColour)
            letter = 'h';
        else if (c == classColour(background, clrText))
            letter = '.';
        else if (c == classColour(background, clrKeyword))
            letter = 'k';
        else if (c == classColour(background, clrComment))
            letter = 'c';
        else if (c == classColour(background, clrNumber))
            letter = 'r';
        else if (c == classColour(background, clrDirective))
            letter = 'd';
        out += letter;
    }
    return out;
}

// The search-text highlight the tests colour with: none but in a
// HighlightScope.
inline SearchHighlight testHighlight;

// Sets the search-text highlight for one test and clears it afterwards.
struct HighlightScope {
    HighlightScope(std::string_view text, int matchCase, int wholeWord) {
        text.copy(testHighlight.text, highlightTextSize - 1);
        testHighlight.text[std::min<std::size_t>(text.size(), highlightTextSize - 1)] = 0;
        testHighlight.matchCase = matchCase;
        testHighlight.wholeWord = wholeWord;
    }
    ~HighlightScope() { testHighlight = SearchHighlight{}; }
    HighlightScope(const HighlightScope &) = delete;
    HighlightScope &operator=(const HighlightScope &) = delete;
};
