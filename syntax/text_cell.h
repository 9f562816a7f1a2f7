// One character of a document with the colour it is drawn in.
#pragma once

struct TextCell {
    unsigned char ch;      // the character byte; 10 ends a line, 12 is a page break, 9 a tab
    unsigned char colour;  // background * 16 + foreground
};

static_assert(sizeof(TextCell) == 2, "a text cell is exactly two bytes");

// A space or a tab: what indentation is made of.
constexpr bool isSpaceOrTab(unsigned char c) { return c == ' ' || c == '\t'; }

// White space inside a line: space, tab, vertical tab, form feed and carriage
// return; never the line feed.
constexpr bool isBlankInLine(unsigned char c) { return isSpaceOrTab(c) || c == '\v' || c == '\f' || c == '\r'; }

// The characters of n cells, one byte each (the two must not overlap).
inline void copyCharacters(const TextCell *__restrict cells, int n, unsigned char *__restrict out) {
    for (int i = 0; i < n; ++i)
        out[i] = cells[i].ch;
}
inline void copyCharacters(const TextCell *cells, int n, char *out) {
    copyCharacters(cells, n, reinterpret_cast<unsigned char *>(out));
}

// n cells holding the bytes, all in one colour (the two must not overlap).
inline void fillCells(TextCell *__restrict cells, const unsigned char *__restrict bytes, int n, unsigned char colour) {
    for (int i = 0; i < n; ++i)
        cells[i] = TextCell{bytes[i], colour};
}
