// One character of a document with the colour it is drawn in.
#pragma once

struct TextCell {
    unsigned char ch;      // the character byte; 10 ends a line, 12 is a page break, 9 a tab
    unsigned char colour;  // background * 16 + foreground
};

static_assert(sizeof(TextCell) == 2, "a text cell is exactly two bytes");
