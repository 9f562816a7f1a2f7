// Where a new document window goes on the desktop.
#pragma once

#include "tv/geometry.h"

// The bounds, in desktop coordinates, of a new window whose cascade place is
// `cascade`: 45 x 15 at that place on a desktop of up to 80 x 23; on a larger
// desktop place and size grow in proportion (x and width by its width / 80,
// y and height by its height / 23). A window that would reach past the
// desktop's right or bottom edge is moved left or up, and made smaller when
// it is larger than the desktop (never below the smallest window, 16 x 6).
TRect newWindowBounds(TPoint cascade, TPoint desktopSize);
