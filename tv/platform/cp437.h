// The glyphs of code page 437: every cell byte is shown as one of them.
#pragma once

#include <optional>

#include "tv/geometry.h"

// The Unicode code point that shows byte b (0-31 and 127 as their classic
// glyphs, 0 as a blank).
char32_t cp437ToUnicode(uchar b);

// The byte whose glyph a character is: printable ASCII as itself and the
// glyphs of bytes 128-255. Control glyphs (☺, ◙ ...) are not taken back,
// since as bytes they would be tabs, line ends and the like. (Typed and
// pasted characters go into the text as their UTF-8 bytes instead.)
std::optional<uchar> unicodeToCp437(char32_t c);
