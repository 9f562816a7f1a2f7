/*
 * Checks the code page 437 table both ways. Chosen bytes must map to their classic glyphs. Every
 * printable byte from 32 up, except 127, must map back to itself. Control glyphs and characters
 * outside the table must map to nothing.
 */
#include <gtest/gtest.h>

#include "tv/platform/cp437.h"

TEST(Cp437, ClassicGlyphs) {
    struct Case {
        uchar byte;
        char32_t glyph;
    } cases[] = {
        {0, U' '},   {1, U'☺'},   {16, U'►'},  {17, U'◄'},  {24, U'↑'},    {25, U'↓'},  {30, U'▲'},
        {31, U'▼'},  {'A', U'A'}, {127, U'⌂'}, {128, U'Ç'}, {130, U'é'},   {179, U'│'}, {196, U'─'},
        {201, U'╔'}, {219, U'█'}, {225, U'ß'}, {254, U'■'}, {255, 0x00A0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, TypedCharactersMapBackToBytes) {
    // Bytes below 32 and byte 127 are left out, because their glyphs are meant not to map back to
    // bytes.
    for (int b = 32; b < 256; ++b) {
        if (b == 127)
            continue;
        auto back = unicodeToCp437(cp437ToUnicode(static_cast<uchar>(b)));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, b);
    }
    // Control glyphs stay glyphs: as bytes they would be tabs and line ends.
    EXPECT_FALSE(unicodeToCp437(U'◙'));
    EXPECT_FALSE(unicodeToCp437(U'⌂'));
    EXPECT_FALSE(unicodeToCp437(U'€'));
    EXPECT_FALSE(unicodeToCp437(U'\n'));
}
