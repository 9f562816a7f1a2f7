#include "tv/platform/colour_map.h"

namespace {
// Green, cyan, brown and light grey are light enough for black text.
bool isLight(int colour) { return colour == 2 || colour == 3 || colour == 6 || colour == 7; }
}  // namespace

EightColours toEightColours(uchar attr) {
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
    EightColours c{fg & 7, bg & 7, (fg & 8) != 0};
    if (c.foreground == c.background && fg != bg)
        c.foreground = isLight(c.background) ? 0 : 7;
    return c;
}
