#include <gtest/gtest.h>

#include "tv/platform/colour_map.h"

TEST(EightColours, BrightnessDropsButTextNeverVanishes) {
    struct Case {
        uchar attr;
        EightColours shown;
    } cases[] = {
        {0x1E, {6, 1, true}},   // yellow on blue: brown, bold
        {0x70, {0, 7, false}},  // black on light grey stays
        {0x7F, {0, 7, true}},   // white on light grey (active dialog frame): black
        {0x80, {7, 0, false}},  // black on dark grey (read-only text): light grey
        {0x08, {7, 0, true}},   // dark grey on black
        {0x19, {7, 1, true}},   // light blue on blue
        {0x3B, {0, 3, true}},   // light cyan on cyan
        {0x77, {7, 7, false}},  // the same colour twice was meant to hide: it stays
    };
    for (const auto &c : cases)
        EXPECT_EQ(toEightColours(c.attr), c.shown) << std::hex << int(c.attr);
}
