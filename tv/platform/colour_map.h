// How a cell attribute (background * 16 + foreground, PC colour numbers) is
// shown on a terminal with only eight colours.
#pragma once

#include "tv/geometry.h"

struct EightColours {
    int foreground;  // 0-7, PC numbering
    int background;  // 0-7
    bool bold;       // the foreground was a bright one
    friend bool operator==(const EightColours &, const EightColours &) = default;
};

// Drops brightness; where that leaves the foreground equal to the background
// (white on light grey, dark grey on black) the text would vanish, so it
// gets the colour that contrasts with the background instead.
EightColours toEightColours(uchar attr);
