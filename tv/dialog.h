// Dialogs: grey windows that end their modal run with the command of the
// button pressed.
#pragma once

#include <string_view>

#include "tv/window.h"

class TDialog : public TWindow {
public:
    TDialog(const TRect &bounds, std::string_view aTitle);

    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    bool valid(ushort command) override;
};

// A w x h rectangle centred on the desktop (or the screen when there is none),
// in the coordinates of the group dialogs run in.
TRect centredOnDesktop(int w, int h);
