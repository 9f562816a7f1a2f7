// A row of cells being composed before it is written to a view.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tv/platform/driver.h"

constexpr int maxViewWidth = 512;

// Two attributes packed as the ~hot~ text writers expect: low byte normal,
// high byte highlighted.
using TAttrPair = ushort;

class TDrawBuffer {
public:
    TDrawBuffer();

    // Fills count cells from indent with c (0 keeps the characters) in attr (0 keeps the colours).
    void moveChar(int indent, char c, uchar attr, int count);
    // Writes the UTF-8 text str from indent (a byte that is no character's
    // part shows as its glyph); returns the number of cells written.
    int moveStr(int indent, std::string_view str, uchar attr);
    // Writes str like moveStr, switching between the two attributes at every '~'.
    int moveCStr(int indent, std::string_view str, TAttrPair attrs);
    // Copies count bytes of source; attr 0 keeps the colours.
    void moveBuf(int indent, const void *source, uchar attr, int count);
    void putAttribute(int indent, uchar attr);
    void putChar(int indent, char c);
    // Puts a character that shows as the code point `shown` (0 keeps the
    // glyph of the cell's byte) in 1 or 2 columns; returns the columns.
    int putCharacter(int indent, char32_t shown, int columns, uchar attr);

    ScreenCell *data() { return cells.data(); }
    const ScreenCell *data() const { return cells.data(); }
    ScreenCell &operator[](int i) { return cells[i]; }
    const ScreenCell &operator[](int i) const { return cells[i]; }

private:
    int moveText(int indent, std::string_view str, uchar attr);
    std::array<ScreenCell, maxViewWidth> cells;
};

// Screen columns of a ~hot~ text without its markers.
int cstrLen(std::string_view s);
