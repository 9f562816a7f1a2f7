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
    // Writes str from indent; returns the number of cells written.
    int moveStr(int indent, std::string_view str, uchar attr);
    // Writes str, switching between the two attributes at every '~'.
    int moveCStr(int indent, std::string_view str, TAttrPair attrs);
    // Copies count bytes of source; attr 0 keeps the colours.
    void moveBuf(int indent, const void *source, uchar attr, int count);
    void putAttribute(int indent, uchar attr);
    void putChar(int indent, char c);

    ScreenCell *data() { return cells.data(); }
    const ScreenCell *data() const { return cells.data(); }
    ScreenCell &operator[](int i) { return cells[i]; }
    const ScreenCell &operator[](int i) const { return cells[i]; }

private:
    std::array<ScreenCell, maxViewWidth> cells;
};

// Length of a ~hot~ text without its markers.
int cstrLen(std::string_view s);
