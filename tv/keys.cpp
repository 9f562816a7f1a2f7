/*
 * Translates between Alt-key codes and the characters they stand for, and builds key-down events
 * that carry typed text. getAltChar and getAltCode read the same two tables in opposite
 * directions, so a character found by one maps back to the same code.
 */
#include "tv/ascii.h"
#include "tv/events.h"

namespace {
// Letters in the order of their scan codes on the classic keyboard rows.
constexpr char altCodes1[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
constexpr char altCodes2[] = "1234567890-=";
}  // namespace

// Only codes with a zero low byte count, and the high byte indexes a table: 0x1000 gives scan 0x10
// and altCodes1[0], 'Q'. The zero gaps in the table yield 0.
char getAltChar(ushort keyCode) {
    if ((keyCode & 0xFF) != 0)
        return 0;
    int scan = keyCode >> 8;
    if (scan == 2)
        return '\xF0';  // Alt+Space
    if (scan >= 0x10 && scan <= 0x32)
        return altCodes1[scan - 0x10];
    if (scan >= 0x78 && scan <= 0x83)
        return altCodes2[scan - 0x78];
    return 0;
}

ushort getAltCode(char c) {
    if (c == 0)
        return 0;
    c = static_cast<char>(ascii::toUpper(static_cast<unsigned char>(c)));
    if (c == '\xF0')
        return 0x0200;
    // The bound leaves out each table's terminating zero, and since c is nonzero here the gaps
    // never match.
    for (int i = 0; i < static_cast<int>(sizeof(altCodes1)) - 1; ++i)
        if (altCodes1[i] == c)
            return static_cast<ushort>((i + 0x10) << 8);
    for (int i = 0; i < static_cast<int>(sizeof(altCodes2)) - 1; ++i)
        if (altCodes2[i] == c)
            return static_cast<ushort>((i + 0x78) << 8);
    return 0;
}

TEvent characterKey(std::string_view bytes) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = kbNoKey;
    e.keyDown.controlKeyState = 0;
    // Bytes beyond the event's text buffer are dropped.
    bytes = bytes.substr(0, sizeof e.keyDown.text);
    e.keyDown.textLength = static_cast<uchar>(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        e.keyDown.text[i] = bytes[i];
    return e;
}
