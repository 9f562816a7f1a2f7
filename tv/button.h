// Push buttons: a ~hot~ title that sends its command when pressed.
#pragma once

#include <string>
#include <string_view>

#include "tv/view.h"

constexpr ushort bfNormal = 0x00;
constexpr ushort bfDefault = 0x01;
constexpr ushort bfLeftJust = 0x02;
constexpr ushort bfBroadcast = 0x04;
constexpr ushort bfGrabFocus = 0x08;

class TButton : public TView {
public:
    TButton(const TRect &bounds, std::string_view aTitle, ushort aCommand, ushort aFlags);

    void draw() override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    void setState(ushort aState, bool enable) override;
    void makeDefault(bool enable);
    // Records history, then sends the command (or broadcasts it with bfBroadcast).
    virtual void press();

    std::string title;
    ushort command;
    ushort flags;
    bool amDefault;
};

// The hot letter of a ~hot~ text, upper-cased, or 0.
char hotKey(std::string_view text);
// Whether a key event is the hot key of text for view: Alt+letter, or the
// letter alone in the post-process phase (the focused control did not take it).
bool matchesHotKey(const TView *view, const TEvent &event, std::string_view text);
