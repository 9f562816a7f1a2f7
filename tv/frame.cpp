/*
 * Draws and handles the mouse for window frames and for scroll bars. TFrame draws its owner's
 * border, title, number and icons from the owning window's flags and its own active and dragging
 * state. A press on an icon is turned into a command queued for that window, and a press elsewhere
 * on the top line or on the resize corner starts the window's own drag. TScrollBar keeps value
 * within [minVal, maxVal] and maps it to an indicator cell between its two arrows and back. Every
 * change made through setParams redraws the bar, and a change of value broadcasts
 * cmScrollBarChanged to the owner.
 */
#include "tv/frame.h"

#include <algorithm>

#include "tv/window.h"

namespace {
const TPalette framePalette("\x01\x01\x02\x02\x03", 5);
const TPalette scrollBarPalette("\x04\x05\x05", 3);

// Box characters: single lines for a passive frame, double for the active one.
struct Box {
    uchar h, v, tl, tr, bl, br;
};
constexpr Box singleBox{0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9};
constexpr Box doubleBox{0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC};
}  // namespace

TFrame::TFrame(const TRect &bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast | evMouseUp;
}

const TPalette &TFrame::getPalette() const { return framePalette; }

void TFrame::draw() {
    // The owner may not be a window, and then only the border is drawn.
    auto *window = dynamic_cast<TWindow *>(owner);
    bool active = (state & sfActive) != 0;
    bool dragging = (state & sfDragging) != 0;
    // Palette entries: 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons.
    uchar cFrame = getColor(dragging ? 5 : active ? 3 : 1);
    uchar cTitle = getColor(dragging ? 5 : active ? 4 : 2);
    uchar cIcon = getColor(5);
    // A frame being dragged always uses the single box.
    const Box &box = active && !dragging ? doubleBox : singleBox;
    int w = size.x;
    TDrawBuffer b;

    // Top line with title and icons.
    b.moveChar(0, static_cast<char>(box.h), cFrame, w);
    b.putChar(0, static_cast<char>(box.tl));
    b.putChar(w - 1, static_cast<char>(box.tr));
    if (window != nullptr) {
        // The title with a space each side stays between the close icon
        // (columns 2 to 4) and the zoom icon (w - 5 to w - 3); a long one
        // keeps its end, where the name and the modified mark are.
        const int room = w - 12;
        std::string title = room > 0 ? window->getTitle(room) : std::string();
        // The cut is made in bytes, and the cut point moves forward past UTF-8 continuation bytes,
        // so the kept tail may be shorter than room.
        if (static_cast<int>(title.size()) > room) {
            size_t cut = title.size() - static_cast<size_t>(room);
            while (cut < title.size() && (static_cast<uchar>(title[cut]) & 0xC0) == 0x80)
                ++cut;  // not in the middle of a character
            title.erase(0, cut);
        }
        if (!title.empty()) {
            int l = static_cast<int>(title.size());
            // Centred by byte length but never left of column 6; for example w 40 and a 10-byte
            // title give i 15, with spaces at 14 and 25.
            int i = std::max((w - l) / 2, 6);
            b.moveChar(i - 1, ' ', cTitle, 1);
            b.moveStr(i, title, cTitle);
            b.moveChar(i + l, ' ', cTitle, 1);
        }
        // This shares column w - 4 with the zoom icon, which is drawn afterwards and covers the
        // number on an active zoomable window.
        if (window->number != 0 && window->number < 10 && w > 8)
            b.moveChar(w - 4, static_cast<char>('0' + window->number), cFrame, 1);
        if (active && (window->flags & wfClose) && w > 5) {
            b.moveStr(2, "[", cFrame);
            b.moveChar(3, '\xFE', cIcon, 1);
            b.moveStr(4, "]", cFrame);
        }
        if (active && (window->flags & wfZoom) && w > 8) {
            TPoint minSize, maxSize;
            window->sizeLimits(minSize, maxSize);
            // The window counts as zoomed when its size equals the largest size from sizeLimits.
            bool zoomed = window->owner != nullptr && window->size == maxSize;
            b.moveStr(w - 5, "[", cFrame);
            b.moveChar(w - 4, zoomed ? '\x12' : '\x18', cIcon, 1);
            b.moveStr(w - 3, "]", cFrame);
        }
    }
    writeLine(0, 0, w, 1, b);

    // Sides with a cleared interior.
    b.moveChar(0, ' ', cFrame, w);
    b.putChar(0, static_cast<char>(box.v));
    b.putChar(w - 1, static_cast<char>(box.v));
    if (size.y > 2)
        writeLine(0, 1, w, size.y - 2, b);

    // Bottom line; the resize corner of a sizeable active window is single-lined.
    b.moveChar(0, static_cast<char>(box.h), cFrame, w);
    b.putChar(0, static_cast<char>(box.bl));
    b.putChar(w - 1, static_cast<char>(box.br));
    // Draws the two resize cells in the icon colour over the bottom-right corner.
    if (active && window != nullptr && (window->flags & wfGrow) && w > 2) {
        b.moveChar(w - 2, '\xC4', cIcon, 1);
        b.moveChar(w - 1, '\xD9', cIcon, 1);
    }
    if (size.y > 1)
        writeLine(0, size.y - 1, w, 1, b);
}

void TFrame::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    auto *window = dynamic_cast<TWindow *>(owner);
    if (window == nullptr || event.what != evMouseDown)
        return;
    // Converts the press to frame coordinates, so row 0 is the title line.
    TPoint mouse = makeLocal(event.mouse.where);
    if (mouse.y == 0) {
        if ((window->flags & wfClose) && (state & sfActive) && mouse.x >= 2 && mouse.x <= 4) {
            // Close on release over the icon.
            while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            }
            mouse = makeLocal(event.mouse.where);
            if (mouse.y == 0 && mouse.x >= 2 && mouse.x <= 4)
                postToWindow(cmClose);
            clearEvent(event);
            return;
        }
        // A double-click anywhere on the top line zooms, as does a press on the zoom icon's
        // columns.
        if ((window->flags & wfZoom) && (state & sfActive) &&
            ((event.mouse.eventFlags & meDoubleClick) || (mouse.x >= size.x - 5 && mouse.x <= size.x - 3))) {
            postToWindow(cmZoom);
            clearEvent(event);
            return;
        }
        if (window->flags & wfMove)
            window->dragWindow(event, dmDragMove);
        clearEvent(event);
    } else if ((state & sfActive) && mouse.x >= size.x - 2 && mouse.y >= size.y - 1 && (window->flags & wfGrow)) {
        window->dragWindow(event, dmDragGrow);
        clearEvent(event);
    }
}

void TFrame::postToWindow(ushort command) {
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    // The owning window travels in infoPtr with the queued command.
    event.message.infoPtr = owner;
    putEvent(event);
}

void TFrame::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Redraws because the box style and colours depend on these two states.
    if (aState & (sfActive | sfDragging))
        drawView();
}

// ---- TScrollBar ----

TScrollBar::TScrollBar(const TRect &bounds) : TView(bounds) {
    // A bar one column wide is vertical; any other bar is horizontal, and each kind grows to
    // follow its owner's matching edge.
    if (size.x == 1) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        const uchar v[5] = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
        std::copy(v, v + 5, chars);
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        const uchar h[5] = {0x11, 0x10, 0xB1, 0xFE, 0xB2};
        std::copy(h, h + 5, chars);
    }
}

const TPalette &TScrollBar::getPalette() const { return scrollBarPalette; }

// The bar's length along its axis, never less than 3: two arrows and one middle cell.
int TScrollBar::getSize() const { return std::max(size.x == 1 ? size.y : size.x, 3); }

int TScrollBar::getPos() const {
    int r = maxVal - minVal;
    if (r <= 0)
        return 1;
    // Rounds to the nearest cell within 1 to getSize() - 2; for example minVal 0, maxVal 100,
    // value 50 and length 20 give (50 * 17 + 50) / 100 + 1 = 10.
    return static_cast<int>((static_cast<long long>(value - minVal) * (getSize() - 3) + (r >> 1)) / r) + 1;
}

void TScrollBar::draw() {
    uchar cPage = getColor(1), cArrow = getColor(2), cInd = getColor(3);
    // s is the second arrow's index; the page area fills cells 1 to s - 1.
    int s = getSize() - 1;
    TDrawBuffer b;
    b.moveChar(0, static_cast<char>(chars[0]), cArrow, 1);
    // With an empty range, a different fill character is drawn and no indicator appears.
    if (maxVal == minVal) {
        b.moveChar(1, static_cast<char>(chars[4]), cPage, s - 1);
    } else {
        b.moveChar(1, static_cast<char>(chars[2]), cPage, s - 1);
        b.moveChar(getPos(), static_cast<char>(chars[3]), cInd, 1);
    }
    b.moveChar(s, static_cast<char>(chars[1]), cArrow, 1);
    if (size.x == 1) {
        for (int i = 0; i < size.y; ++i)
            writeBuf(0, i, 1, 1, b.data() + i);
    } else {
        writeLine(0, 0, size.x, 1, b);
    }
}

void TScrollBar::scrollDraw() { message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::scrollStep(int part) {
    // Bit 2 of the part code selects page rather than arrow steps, and bit 1 the direction, so
    // parts 0, 2, 4 and 6 move back and parts 1, 3, 5 and 7 move forward.
    int step = (part & 2) == 0 ? arStep : pgStep;
    return (part & 1) == 0 ? -step : step;
}

int TScrollBar::partAt(TPoint p) const {
    int along = size.x == 1 ? p.y : p.x;
    int s = getSize() - 1;
    int base = size.x == 1 ? sbUpArrow : sbLeftArrow;
    if (along == 0)
        return base;  // first arrow
    if (along == s)
        return base + 1;  // second arrow
    int pos = getPos();
    if (along == pos)
        return sbIndicator;
    // Cells before the indicator are the backward page area, and cells after it are the forward
    // one.
    return along < pos ? base + 2 : base + 3;
}

void TScrollBar::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        message(owner, evBroadcast, cmScrollBarClicked, this);
        TPoint p = makeLocal(event.mouse.where);
        int part = partAt(p);
        if (part == sbIndicator) {
            do {
                TPoint m = makeLocal(event.mouse.where);
                int along = size.x == 1 ? m.y : m.x;
                int s = getSize() - 3;
                // Inverts getPos: the cell along the bar, clamped to 1 to s + 1, maps to a value
                // rounded to the nearest step, and nothing changes when the bar has no middle
                // cells.
                along = std::clamp(along, 1, s + 1);
                if (s > 0)
                    setValue(minVal +
                             static_cast<int>((static_cast<long long>(along - 1) * (maxVal - minVal) + (s >> 1)) / s));
            } while (mouseEvent(event, evMouseMove));
        } else {
            do {
                // An arrow or page area repeats while held, but only while the mouse stays over
                // the part first pressed.
                if (mouseInView(event.mouse.where) && partAt(makeLocal(event.mouse.where)) == part)
                    setValue(value + scrollStep(part));
            } while (mouseEvent(event, evMouseAuto));
        }
        clearEvent(event);
    } else if (event.what == evMouseWheel && size.x == 1) {
        // Only a vertical bar takes the wheel, moving three arrow steps at a time.
        setValue(value + (event.mouse.wheel == mwUp ? -3 * arStep : 3 * arStep));
        clearEvent(event);
    }
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // An inverted range collapses to aMin, and the value is clamped into the range.
    if (aMax < aMin)
        aMax = aMin;
    aValue = std::clamp(aValue, aMin, aMax);
    int sValue = value;
    if (sValue != aValue || minVal != aMin || maxVal != aMax) {
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        drawView();
        // The owner hears only of a change in value, not of a change in range alone.
        if (sValue != aValue)
            scrollDraw();
    }
    // The step sizes are stored without a redraw, since they do not change what is shown.
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }
void TScrollBar::setStep(int aPgStep, int aArStep) { setParams(value, minVal, maxVal, aPgStep, aArStep); }
void TScrollBar::setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }
