// Characters and screen columns of a document's text. The cells hold bytes;
// a well-formed UTF-8 sequence is one character (1 or 2 columns wide, see
// tv/utf8.h), every other byte a character of its own, and a tab runs to the
// next multiple of the tab width. The caret stands only between characters.
//
// Columns on long lines are found from column marks: offsets whose column is
// known, kept per document and dropped when the text before them changes,
// so a key at the end of a long line walks from a mark nearby, not from the
// line's start.
#pragma once

#include <array>

struct EditDocument;

struct ColumnMark {
    int lineStart = -1;  // -1: unused
    int offset = 0;
    int column = 0;
    int tab = 0;
};

struct ColumnMarks {
    std::array<ColumnMark, 8> marks{};
    int next = 0;  // the slot the next new mark takes

    // The text changed at pos (an insertion, removal or replacement there):
    // the marks after pos are no longer known.
    void changedAt(int pos);
    void clear() { marks = {}; }
};

// Bytes of the character at p (1 at the end of the text).
int charLengthAt(const EditDocument *doc, int p);

// Start of the character that ends at p (p > 0).
int charStartBefore(const EditDocument *doc, int p);

// The byte at p is part of a well-formed character outside ASCII (word moves
// and the double-click word count these as word characters).
bool inMultiByteCharacter(const EditDocument *doc, int p);

// The character at p drawn from screen column `column`: its bytes, its
// columns (a tab's run to the next stop, a line feed or the end of the text
// 0) and what it shows (0: the glyph of its byte).
struct CharacterCell {
    int length;
    int columns;
    char32_t shown;
};
CharacterCell characterCellAt(const EditDocument *doc, int p, int column, int tab);

// The same for the character at the start of `available` bytes (none: as at
// the end of the text).
CharacterCell characterCellIn(const unsigned char *bytes, int available, int column, int tab);

// Screen column of offset (a character boundary) within its line.
int columnAt(EditDocument *doc, int offset, int tab);

// On the line that starts at lineStart: the last character boundary whose
// column is at most `column` (the line end when the line is shorter), and
// that boundary's column.
struct LinePosition {
    int offset;
    int column;
};
LinePosition positionAtColumn(EditDocument *doc, int lineStart, int column, int tab);
