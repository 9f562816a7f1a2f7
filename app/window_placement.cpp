/*
 * Scales the cascade point and base size per axis when the desktop exceeds the reference size,
 * then clamps each axis so the window fits.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace {
constexpr TPoint baseSize{45, 15};
constexpr TPoint referenceDesktop{80, 23};
constexpr TPoint smallestWindow{16, 6};

// Integer scaling: an x of 10 on a 120-wide desktop gives 10*120/80 = 15.
int scaled(int value, int desktop, int reference) { return desktop > reference ? value * desktop / reference : value; }

// Start and length along one axis, brought inside [0, limit).
void fitAxis(int &start, int &length, int limit, int smallest) {
    // Smallest outranks limit: on a 10-wide desktop the width stays 16 and start becomes 0.
    length = std::max(std::min(length, limit), smallest);
    start = std::max(std::min(start, limit - length), 0);
}
}  // namespace

TRect newWindowBounds(TPoint cascade, TPoint desktopSize) {
    int x = scaled(cascade.x, desktopSize.x, referenceDesktop.x);
    int y = scaled(cascade.y, desktopSize.y, referenceDesktop.y);
    int w = scaled(baseSize.x, desktopSize.x, referenceDesktop.x);
    int h = scaled(baseSize.y, desktopSize.y, referenceDesktop.y);
    fitAxis(x, w, desktopSize.x, smallestWindow.x);
    fitAxis(y, h, desktopSize.y, smallestWindow.y);
    return TRect(x, y, x + w, y + h);
}
