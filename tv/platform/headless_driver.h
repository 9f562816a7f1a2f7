// An in-memory screen and a queue of scripted events, for tests.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tv/platform/driver.h"

class HeadlessDriver : public PlatformDriver {
public:
    HeadlessDriver(int cols = 80, int rows = 25);

    int cols() const override { return width; }
    int rows() const override { return height; }
    void writeCells(int x, int y, const ScreenCell *cells, int n) override;
    void setCursor(int x, int y, bool visible, bool block) override;
    void flush() override { ++flushes; }
    bool getEvent(TEvent &event, int timeoutMs) override;
    long long nowMs() const override { return clockMs; }
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }
    void setClipboard(std::string_view text) override { clipboard = text; }

    // Scripting.
    void pushEvent(const TEvent &event) { queue.push_back(event); }
    void pushKey(ushort keyCode, ushort shiftState = 0);
    void pushText(const std::string &text);  // one key event per character
    void pushMouse(ushort what, int x, int y, uchar buttons = mbLeftButton, ushort flags = 0);
    void pushClick(int x, int y);  // press and release
    void pushCommand(ushort command);
    // Time passing with no input (a button held down, say): a loop that waits
    // less than that long times out, and the scripted clock moves on.
    void pushPause(int ms);
    void resize(int cols, int rows);  // takes effect as a screen-change event
    bool hasEvents() const { return !queue.empty(); }

    // Reading the screen back.
    ScreenCell cell(int x, int y) const;
    std::string rowText(int y) const;
    std::string screenText() const;  // all rows joined by '\n'

    // Called when a nested loop asks for input and the queue is empty (a mere
    // look with timeout 0 finds nothing instead); it may
    // push more events. When it pushes nothing the loop gets Esc, and after
    // many such answers a quit command, so a test never hangs.
    std::function<void()> onStarved;
    int starvedCount = 0;
    int flushes = 0;
    int suspends = 0, resumes = 0;
    std::string clipboard;  // what was offered to the system clipboard
    long long clockMs = 0;
    int cursorX = 0, cursorY = 0;
    bool cursorVisible = false, cursorBlock = false;

private:
    int width, height;
    std::vector<ScreenCell> cells;
    std::deque<TEvent> queue;
};
