// Colouring of document cells by language: comments, keywords, directives,
// numbers, literal contents and the search-text highlight. The colour bytes
// live in the cells; a comment-coloured line end is the only state carried
// from one line to the next.
#pragma once

#include "syntax/resume_points.h"
#include "syntax/text_cell.h"

// Colour classes: indexes into colourTable. The keyword tables store
// clrKeyword, clrNumber and clrDirective.
inline constexpr unsigned char clrBackground = 0;          // background of an editable document
inline constexpr unsigned char clrReadOnlyBackground = 1;  // background of a read-only document
inline constexpr unsigned char clrText = 2;                // plain text
inline constexpr unsigned char clrHighlight = 3;           // background of the search-text highlight
inline constexpr unsigned char clrKeyword = 4;
inline constexpr unsigned char clrComment = 5;
inline constexpr unsigned char clrNumber = 6;  // numbers, registers, true and false
inline constexpr unsigned char clrString = 7;  // contents of string and character literals
inline constexpr unsigned char clrDirective = 8;
inline constexpr unsigned char clrSelectionText = 9;
inline constexpr unsigned char clrSelectionBackground = 10;

// Console colour nibble of each class (0 black, 1 blue, 2 green, 4 red,
// 8 dark grey, 9 light blue, 14 yellow, 15 white).
inline constexpr unsigned char colourTable[] = {15, 8, 0, 14, 9, 2, 4, 4, 1, 15, 1};

// The colour byte of a class on a document background nibble.
constexpr unsigned char classColour(int background, unsigned char colorClass) {
    return static_cast<unsigned char>((background & 15) * 16 + colourTable[colorClass]);
}

// The highlight is the same on every background.
inline constexpr unsigned char highlightColour = colourTable[clrHighlight] * 16 + colourTable[clrText];

// The search-text highlight: an empty text means none. matchCase 0 folds
// letter case; wholeWord nonzero highlights only occurrences not touching a
// letter or digit. Whoever runs the searches keeps one for every document;
// the colouring is handed it, or null for none.
inline constexpr int highlightTextSize = 256;
struct SearchHighlight {
    char text[highlightTextSize] = {};
    int matchCase = 0;
    int wholeWord = 0;
};

// Writes one colour byte into count cells from start.
void paintCells(TextCell *text, int start, int count, unsigned char colour);

// Colours again after an edit in [start, end): the range is widened to whole
// lines and across comments and literals that run over line ends, painted
// plain and coloured. Does nothing for langNone or while "COLORIZE" is off.
// text ends with a terminator cell (character 0); end is held at it.
// Answers where the colouring stopped: a line end at which colouring can start
// afresh (left uncoloured, as the whole-text colouring leaves it) or the
// terminator; for langNone or "COLORIZE" off, end as given.
int colorizeRange(TextCell *text, int start, int end, int language, int background,
                  const SearchHighlight *highlight = nullptr);

// colorizeRange for a document that keeps resume points (resume_points.h),
// whose colours around the change are final: the colouring starts at the
// last point well before start when no line start is nearer, and stops at
// the first point after end (answering the cell before it) when it rests
// there again. The points in what was coloured are found again.
// mayStopShort is for colouring ahead, where nothing after end has its final
// colours: when no line end at which colouring can start afresh comes soon
// after end (comments or literals run over them all), the colouring stops
// about as far past end as end lies from where it started, answering the
// cell before the first whose colour is not final.
int colorizeRange(TextCell *text, int start, int end, int language, int background, const SearchHighlight *highlight,
                  ResumePoints &points, bool mayStopShort = false);

// Colours a line too long to colour to its end at once, up to `to` on it:
// from the last resume point or line start before `from`, where the colours
// before from are final. Keeps the points of what was coloured.
void colorizeLinePart(TextCell *text, int from, int to, int language, int background, const SearchHighlight *highlight,
                      ResumePoints &points);

// The start of the line at or before pos from which colorizeRange would
// colour: just after a line end where colouring can start afresh, or 0.
int colourRestartBefore(const TextCell *text, int pos);

// Colours [start, end), whose cells are plain. For langNone or while
// "COLORIZE" is off the range is painted plain.
void colorizeBlock(TextCell *text, int start, int end, int language, int background,
                   const SearchHighlight *highlight = nullptr);
