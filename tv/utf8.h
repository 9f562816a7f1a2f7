// UTF-8 as the screen and the caret read it: text stays bytes, and a byte
// sequence means a character only where it is well formed (2 to 4 bytes, no
// overlong form, no surrogate, nothing above U+10FFFF). Any other byte is a
// character of its own, shown as its code page 437 glyph, so text in another
// 8-bit encoding still shows every byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

constexpr bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence that starts at s[0] (2 to 4), or 1 when
// s[0] is ASCII or starts none (a lone continuation byte, a lead byte cut by
// the end of the available bytes or by a byte that does not continue it).
int sequenceLength(const unsigned char *s, size_t available);

// The code point of a well-formed sequence of the given length (1 to 4).
char32_t decode(const unsigned char *s, int length);

// The start of the character that ends at pos (0 < pos <= the size of s).
size_t previousStart(const unsigned char *s, size_t pos);

// Wide characters take two screen columns.
bool isWide(char32_t c);
// Characters that cannot take a column of their own (combining marks, zero
// width, other non-printables, unassigned code points) show as this one
// visible placeholder column instead.
bool needsPlaceholder(char32_t c);
constexpr char32_t placeholder = U'\u25CC';

// Screen columns of a decoded character: 2 when wide, else 1 (placeholders included).
inline int columnsOf(char32_t c) { return c >= 0x1100 && isWide(c) ? 2 : 1; }

// What a decoded character shows on screen: itself or the placeholder.
inline char32_t shownAs(char32_t c) { return needsPlaceholder(c) ? placeholder : c; }

// The UTF-8 bytes of a code point.
std::string encode(char32_t c);

// The character at the start of s: its length in bytes, the code point it
// shows (0 for a single byte, shown as its glyph) and its screen columns.
struct Character {
    int length;
    char32_t shown;
    int columns;
};
Character characterAt(std::string_view s);

// Screen columns of a text (a byte that is no character's part takes one).
int columns(std::string_view s);

// The longest start of s that fits in the given screen columns, cut only
// between characters.
std::string_view fitColumns(std::string_view s, int width);

}  // namespace utf8
