/*
 * Classifies and converts UTF-8 for display. sequenceLength decides whether bytes form a
 * well-formed sequence, decode and encode convert between bytes and code points, and characterAt,
 * columns and fitColumns build on these to measure text in screen columns. Any byte that begins no
 * valid sequence counts as a one-byte, one-column character, so measuring always advances.
 */
#include "tv/utf8.h"

#include <algorithm>

namespace utf8 {

int sequenceLength(const unsigned char *s, size_t available) {
    if (available == 0 || s[0] < 0xC2 || s[0] > 0xF4)
        return 1;  // ASCII, a continuation byte, an overlong lead (C0, C1) or F5 and up
    unsigned char lead = s[0];
    // Lead bytes C2 to DF start 2-byte sequences, E0 to EF start 3-byte ones, and F0 to F4 start
    // 4-byte ones.
    int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (available < static_cast<size_t>(length))
        return 1;
    // The second byte's range rules out overlong forms, surrogates and code
    // points above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    // For example, E0 80 80 is rejected because after E0 the second byte must be at least A0, and
    // ED A0 80 is rejected because after ED it must be at most 9F.
    if (s[1] < low || s[1] > high)
        return 1;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(s[i]))
            return 1;
    return length;
}

char32_t decode(const unsigned char *s, int length) {
    if (length <= 1)
        return s[0];
    // The mask keeps only the payload bits of the lead: 0x1F for length 2, 0x0F for 3 and 0x07 for
    // 4. Example: C3 A9 gives 0x03, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = s[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        c = (c << 6) | (s[i] & 0x3F);
    return c;
}

size_t previousStart(const unsigned char *s, size_t pos) {
    // A continuation byte belongs to a lead at most three bytes back, when
    // the sequence from that lead is well formed and ends at pos.
    for (size_t k = 1; k <= 4 && k <= pos; ++k) {
        // The search walks back to the nearest non-continuation byte and accepts it only if its
        // sequence is exactly k bytes long. Passing k as the available count stops a sequence from
        // running past pos. Otherwise the byte just before pos stands alone.
        if (!isContinuation(s[pos - k]))
            return static_cast<size_t>(sequenceLength(s + pos - k, k)) == k ? pos - k : pos - 1;
    }
    return pos - 1;
}

std::string encode(char32_t c) {
    std::string out;
    // One byte is used below 0x80, two below 0x800, three below 0x10000, and four otherwise.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

Character characterAt(std::string_view s) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(s.data());
    int length = sequenceLength(bytes, s.size());
    // ASCII and malformed bytes report shown 0 so the caller draws the byte's own glyph, one
    // column wide.
    if (length == 1)
        return {1, 0, 1};
    char32_t c = decode(bytes, length);
    return {length, shownAs(c), columnsOf(c)};
}

int columns(std::string_view s) {
    int n = 0;
    while (!s.empty()) {
        Character c = characterAt(s);
        n += c.columns;
        s.remove_prefix(static_cast<size_t>(c.length));
    }
    return n;
}

std::string_view fitColumns(std::string_view s, int width) {
    size_t end = 0;
    int used = 0;
    while (end < s.size()) {
        Character c = characterAt(s.substr(end));
        // The loop stops before any character that would exceed width, so a wide character is
        // never split. Example: width 3 with "a", a wide character, then "b" keeps the first two
        // characters (3 columns).
        if (used + c.columns > width)
            break;
        used += c.columns;
        end += static_cast<size_t>(c.length);
    }
    return s.substr(0, end);
}

}  // namespace utf8
