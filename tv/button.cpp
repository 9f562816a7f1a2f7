/*
 * A push button view: it draws a face with a shadow, takes its hot letter from the '~' in its
 * title, and turns a mouse release, its hot key, a space while focused or a cmDefault broadcast
 * into press(). Default status moves by cmGrabDefault and cmReleaseDefault broadcasts: a button
 * gaining focus grabs it, and the button built with bfDefault gives up its default look until it
 * is released again. press() broadcasts cmRecordHistory, then either broadcasts the command or
 * queues it as an evCommand event.
 */
#include "tv/button.h"

#include <algorithm>
#include <cctype>

namespace {
// Normal, default and selected text, disabled text, their hot letters and the shadow.
const TPalette buttonPalette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8);
constexpr char shadowRight = '\xDC';
constexpr char shadowBottom = '\xDF';
}  // namespace

// Returns the upper-cased character after the first '~', or 0 when there is no '~' or it is the
// last character: "~o~k" gives 'O'.
char hotKey(std::string_view text) {
    auto p = text.find('~');
    if (p == std::string_view::npos || p + 1 >= text.size())
        return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[p + 1])));
}

TButton::TButton(const TRect &bounds, std::string_view aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds), title(aTitle), command(aCommand), flags(aFlags), amDefault((aFlags & bfDefault) != 0) {
    // The pre- and post-process options let the button see key events the focused view has not
    // taken, which matchesHotKey needs for the plain letter.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Broadcasts must reach the button for cmDefault, cmGrabDefault and cmReleaseDefault to be
    // handled.
    eventMask |= evBroadcast;
}

const TPalette &TButton::getPalette() const { return buttonPalette; }

void TButton::draw() {
    TAttrPair colours;
    if (state & sfDisabled)
        colours = getColorPair(0x0404);
    else if ((state & sfActive) && (state & sfSelected))
        colours = getColorPair(0x0703);
    else if ((state & sfActive) && amDefault)
        colours = getColorPair(0x0602);
    else
        colours = getColorPair(0x0501);
    uchar shadow = getColor(8);
    // The face fills all rows but the last, with a shadow right of it and below it.
    int s = size.x - 1;
    // The face takes every row but the last, with at least one; on a 10x2 button s is 9, the face
    // covers columns 0-8 of row 0, column 9 holds the shadow, and row 1 holds the bottom shadow
    // from column 1.
    int faceRows = std::max(1, size.y - 1);
    TDrawBuffer b;
    for (int y = 0; y < faceRows; ++y) {
        b.moveChar(0, ' ', static_cast<uchar>(colours & 0xFF), s);
        b.moveChar(s, y == 0 ? shadowRight : '\xDB', shadow, 1);
        // The title goes on the middle face row, rounding down: with three face rows, (3 - 1) / 2
        // = 1.
        if (y == (faceRows - 1) / 2) {
            // A title wider than the face gives a negative offset, which is clamped to 0.
            int l = (flags & bfLeftJust) ? 1 : (s - cstrLen(title)) / 2;
            b.moveCStr(std::max(l, 0), title, colours);
        }
        writeLine(0, y, size.x, 1, b);
    }
    if (size.y > 1) {
        b.moveChar(0, ' ', shadow, 1);
        b.moveChar(1, shadowBottom, shadow, s);
        writeLine(0, size.y - 1, size.x, 1, b);
    }
}

bool matchesHotKey(const TView *view, const TEvent &event, std::string_view text) {
    char c = hotKey(text);
    if (c == 0 || event.what != evKeyDown)
        return false;
    // Alt with the letter presses the button whatever the focus.
    if (event.keyDown.keyCode == getAltCode(c))
        return true;
    // The letter alone works once the focused control has passed it on.
    uchar ch = event.keyDown.charScan.charCode;
    // The plain letter counts only in the owner's post-process phase, so a focused view that takes
    // the letter first keeps it.
    return view->owner != nullptr && view->owner->phase == TGroup::phPostProcess && ch != 0 &&
           (event.keyDown.keyCode >> 8) == 0 && std::toupper(ch) == static_cast<unsigned char>(c);
}

void TButton::handleEvent(TEvent &event) {
    if (event.what == evMouseDown) {
        if (state & sfDisabled) {
            clearEvent(event);
            return;
        }
        // The click area leaves out the first and last columns and the shadow row below.
        TRect clickRect = getExtent();
        ++clickRect.a.x;
        --clickRect.b.x;
        --clickRect.b.y;
        // Pressed when released over the face.
        while (mouseEvent(event, evMouseMove)) {
        }
        if (clickRect.contains(makeLocal(event.mouse.where)))
            press();
        clearEvent(event);
        return;
    }
    TView::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (!(state & sfDisabled) &&
            (matchesHotKey(this, event, title) || ((state & sfFocused) && event.keyDown.charScan.charCode == ' '))) {
            press();
            clearEvent(event);
        }
        break;
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            if (amDefault && !(state & sfDisabled)) {
                press();
                clearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            // Only the bfDefault button reacts: it drops its default look when another grabs
            // default and takes it back on release.
            if (flags & bfDefault) {
                amDefault = event.message.command == cmReleaseDefault;
                drawView();
            }
            break;
        default: break;
        }
        break;
    default: break;
    }
}

void TButton::makeDefault(bool enable) {
    // A bfDefault button never broadcasts; its default look changes only through the broadcasts it
    // receives.
    if (flags & bfDefault)
        return;
    message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    drawView();
}

void TButton::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfActive))
        drawView();
    // Gaining focus makes this button the default and losing focus releases it.
    if (aState & sfFocused)
        makeDefault(enable);
}

void TButton::press() {
    message(owner, evBroadcast, cmRecordHistory, nullptr);
    // With bfBroadcast the owner's views get the command at once; otherwise it is queued with
    // infoPtr set to this button and handled later by the event loop.
    if (flags & bfBroadcast) {
        message(owner, evBroadcast, command, this);
        return;
    }
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = this;
    putEvent(e);
}
