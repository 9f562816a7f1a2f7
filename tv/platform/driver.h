// The boundary between the framework and the machine: a screen of cells and a
// source of events. The terminal driver and the headless test driver are the
// two implementations.
#pragma once

#include <chrono>
#include <string_view>

#include "tv/events.h"

// One screen cell: a code-page-437 character byte and a colour attribute
// (background * 16 + foreground).
struct ScreenCell {
    uchar ch = ' ';
    uchar attr = 0x07;
    friend bool operator==(const ScreenCell &, const ScreenCell &) = default;
};

class PlatformDriver {
public:
    virtual ~PlatformDriver() = default;

    virtual int cols() const = 0;
    virtual int rows() const = 0;
    // Writes n cells of row y starting at column x (already clipped to the screen).
    virtual void writeCells(int x, int y, const ScreenCell *cells, int n) = 0;
    virtual void setCursor(int x, int y, bool visible, bool block) = 0;
    // Makes everything written so far visible.
    virtual void flush() = 0;
    // Waits up to timeoutMs (-1: forever) for the next event; false when none came.
    // Key events carry their controlKeyState; a terminal resize arrives as
    // the command cmScreenChanged.
    virtual bool getEvent(TEvent &event, int timeoutMs) = 0;
    // Milliseconds on a clock that only moves forwards (mouse auto-repeat timing).
    virtual long long nowMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Gives the terminal back for a while (to run another program in it),
    // and takes it again; everything must be drawn anew after resume.
    virtual void suspend() {}
    virtual void resume() {}
    // Offers text (line ends as LF) to the system clipboard, where the
    // terminal passes it on.
    virtual void setClipboard(std::string_view text) { (void)text; }
};
