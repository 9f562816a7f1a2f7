#include <gtest/gtest.h>

#include "app/window_placement.h"

TEST(WindowPlacement, WindowsGrowWithTheDesktopAndAlwaysFitIt) {
    struct Case {
        TPoint cascade, desktop;
        TRect expected;
    } cases[] = {
        // 80 x 25 terminal: a 22-row desktop, 45 x 15 at the cascade place.
        {{5, 5}, {80, 22}, TRect(5, 5, 50, 20)},
        {{7, 7}, {80, 22}, TRect(7, 7, 52, 22)},
        {{8, 8}, {80, 22}, TRect(8, 7, 53, 22)},  // moved up
        {{20, 15}, {80, 22}, TRect(20, 7, 65, 22)},
        // 200 x 60 terminal: place and size times 200 / 80 and 57 / 23.
        {{5, 5}, {200, 57}, TRect(12, 12, 124, 49)},
        {{6, 6}, {200, 57}, TRect(15, 14, 127, 51)},
        {{15, 15}, {200, 57}, TRect(37, 20, 149, 57)},
        // 100 x 30: the cascade would reach under the status line.
        {{10, 10}, {100, 27}, TRect(12, 10, 68, 27)},
        {{12, 12}, {100, 27}, TRect(15, 10, 71, 27)},
        // Desktops smaller than a window: as large as fits, never below 16 x 6.
        {{5, 5}, {40, 10}, TRect(0, 0, 40, 10)},
        {{5, 5}, {10, 4}, TRect(0, 0, 16, 6)},
    };
    for (const Case &c : cases) {
        TRect r = newWindowBounds(c.cascade, c.desktop);
        EXPECT_EQ(r.a, c.expected.a) << c.cascade.x << " on " << c.desktop.x << "x" << c.desktop.y;
        EXPECT_EQ(r.b, c.expected.b) << c.cascade.x << " on " << c.desktop.x << "x" << c.desktop.y;
    }
}
