/*
 * Keeps an in-memory cell grid and a queue of scripted events so that tests can drive the
 * framework and read the screen back. Writes land in a row-major vector that cell, rowText and
 * screenText read from. getEvent first uses up scripted pauses by moving clockMs on. It then hands
 * out queued events, and once the queue is dry it asks onStarved for more before falling back to
 * Esc or cmQuit. resize blanks the grid and queues cmScreenChanged, so the framework learns of the
 * new size only when it reads that event.
 */
#include "tv/platform/headless_driver.h"

HeadlessDriver::HeadlessDriver(int c, int r) : width(c), height(r), cells(static_cast<size_t>(c * r), ScreenCell{}) {}

void HeadlessDriver::writeCells(int x, int y, const ScreenCell *src, int n) {
    // A row off the screen is ignored whole; within a row, each cell is clipped on its own, so a
    // run that starts left of column 0 still lands its visible part.
    if (y < 0 || y >= height)
        return;
    for (int i = 0; i < n; ++i)
        if (x + i >= 0 && x + i < width)
            cells[static_cast<size_t>(y * width + x + i)] = src[i];
}

void HeadlessDriver::setCursor(int x, int y, bool visible, bool block) {
    cursorX = x;
    cursorY = y;
    cursorVisible = visible;
    cursorBlock = block;
}

namespace {
// A scripted pause is an empty event whose info word holds the milliseconds left.
constexpr ushort pauseMark = 0xFFFF;
bool isPause(const TEvent &e) { return e.what == evNothing && e.message.command == pauseMark; }
}  // namespace

// The remaining milliseconds live in infoLong, and getEvent counts them down in place.
void HeadlessDriver::pushPause(int ms) {
    TEvent e;
    e.what = evNothing;
    e.message.command = pauseMark;
    e.message.infoLong = ms;
    queue.push_back(e);
}

bool HeadlessDriver::getEvent(TEvent &event, int timeoutMs) {
    while (!queue.empty() && isPause(queue.front())) {
        long &left = queue.front().message.infoLong;
        // Example: a 500 ms pause read with timeout 200 moves the clock 200, leaves 300 and
        // reports no event; a later wait of -1 or of at least 300 moves the clock 300 and goes on
        // to the next event.
        if (timeoutMs >= 0 && timeoutMs < left) {
            clockMs += timeoutMs;
            left -= timeoutMs;
            return false;
        }
        clockMs += left;
        queue.pop_front();
    }
    // A look whether input is waiting is no loop asking for it.
    if (queue.empty() && timeoutMs == 0)
        return false;
    // onStarved runs before the fallback, so anything it pushes is handed out by this same call.
    if (queue.empty() && onStarved)
        onStarved();
    if (queue.empty()) {
        ++starvedCount;
        event = TEvent{};
        // After 200 fallback answers, each further one is cmQuit rather than Esc, so a loop that
        // ignores Esc still ends.
        if (starvedCount > 200) {
            event.what = evCommand;
            event.message.command = cmQuit;
        } else {
            event.what = evKeyDown;
            event.keyDown.keyCode = kbEsc;
            event.keyDown.controlKeyState = 0;
        }
        return true;
    }
    event = queue.front();
    queue.pop_front();
    return true;
}

void HeadlessDriver::pushKey(ushort keyCode, ushort shiftState) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = shiftState;
    queue.push_back(e);
}

void HeadlessDriver::pushText(const std::string &text) {
    for (char c : text)
        pushKey(c == '\n' ? ushort(0x1C0D) : static_cast<ushort>(static_cast<unsigned char>(c)));
}

void HeadlessDriver::pushMouse(ushort what, int x, int y, uchar buttons, ushort flags) {
    TEvent e;
    e.what = what;
    e.mouse.where = {x, y};
    // A release reports no buttons held, whatever was passed.
    e.mouse.buttons = what == evMouseUp ? 0 : buttons;
    e.mouse.eventFlags = flags;
    e.mouse.controlKeyState = 0;
    e.mouse.wheel = 0;
    queue.push_back(e);
}

void HeadlessDriver::pushClick(int x, int y) {
    pushMouse(evMouseDown, x, y);
    pushMouse(evMouseUp, x, y);
}

void HeadlessDriver::pushCommand(ushort command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = nullptr;
    queue.push_back(e);
}

void HeadlessDriver::resize(int c, int r) {
    width = c;
    height = r;
    // The old contents are lost and every cell is blank until the framework redraws.
    cells.assign(static_cast<size_t>(c * r), ScreenCell{});
    pushCommand(cmScreenChanged);
}

ScreenCell HeadlessDriver::cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return ScreenCell{};
    return cells[static_cast<size_t>(y * width + x)];
}

std::string HeadlessDriver::rowText(int y) const {
    std::string s;
    for (int x = 0; x < width; ++x)
        s += static_cast<char>(cell(x, y).ch);
    return s;
}

std::string HeadlessDriver::screenText() const {
    std::string s;
    for (int y = 0; y < height; ++y) {
        if (y > 0)
            s += '\n';
        s += rowText(y);
    }
    return s;
}
