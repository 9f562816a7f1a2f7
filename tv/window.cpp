/*
 * Implements scrolling views tied to scroll bars, framed windows that move, size, close and zoom
 * on command and re-fit themselves when their owner is resized, and the desktop with its patterned
 * background. A TScroller keeps its scroll offset in delta and reads it back from the bars
 * whenever one of them broadcasts cmScrollBarChanged. Its drawLock and drawFlag pair lets several
 * bar changes collapse into one redraw. A TWindow inserts its frame at construction and mirrors
 * its own selection into the frame's active state. calcBounds remembers where a window was last
 * put, so that resizing the owner can later restore it.
 */
#include "tv/window.h"

#include <algorithm>
#include <climits>

namespace {
const TPalette scrollerPalette("\x06\x07", 2);
const TPalette blueWindowPalette("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8);
const TPalette cyanWindowPalette("\x10\x11\x12\x13\x14\x15\x16\x17", 8);
const TPalette grayWindowPalette("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8);
const TPalette backgroundPalette("\x01", 1);
// sizeLimits replaces the inherited minimum with this, so drags and calcBounds never make a window
// smaller than 16 by 6.
constexpr TPoint minWinSize{16, 6};
}  // namespace

// ---- TScroller ----

TScroller::TScroller(const TRect &bounds, TScrollBar *aHScrollBar, TScrollBar *aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    // Broadcasts are needed to hear the bars' cmScrollBarChanged; wheel events feed the three-line
    // scrolling below.
    eventMask |= evBroadcast | evMouseWheel;
}

// The bars are forgotten before the base shutdown, so that later setState or scrollDraw calls on
// this scroller no longer reach them.
void TScroller::shutDown() {
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

const TPalette &TScroller::getPalette() const { return scrollerPalette; }

void TScroller::changeBounds(const TRect &bounds) {
    setBounds(bounds);
    // The lock stops setLimit's own checkDraw from drawing; a single drawView follows once the new
    // ranges are in place.
    ++drawLock;
    setLimit(limit.x, limit.y);
    --drawLock;
    drawFlag = false;
    drawView();
}

// Draws only when the outermost lock has been released and a scroll asked for a redraw while it
// was held.
void TScroller::checkDraw() {
    if (drawLock == 0 && drawFlag) {
        drawFlag = false;
        drawView();
    }
}

void TScroller::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    // The wheel scrolls the view under the mouse three lines at a time.
    if (event.what == evMouseWheel && vScrollBar != nullptr) {
        // arStep is the bar's step; for example, with a step of 1 the wheel moves the value by 3.
        int step = 3 * vScrollBar->arStep;
        vScrollBar->setValue(vScrollBar->value + (event.mouse.wheel == mwUp ? -step : step));
        clearEvent(event);
        return;
    }
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
        scrollDraw();
}

void TScroller::scrollDraw() {
    // A missing bar counts as offset 0 on its axis.
    TPoint d{hScrollBar != nullptr ? hScrollBar->value : 0, vScrollBar != nullptr ? vScrollBar->value : 0};
    if (!(d == delta)) {
        // The cursor moves opposite to the scroll, so that it stays on the same content cell: when
        // delta.y goes from 0 to 5, a cursor at y 10 goes to y 5.
        setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
        delta = d;
        if (drawLock != 0)
            drawFlag = true;
        else
            drawView();
    }
}

void TScroller::scrollTo(int x, int y) {
    // Each setValue may broadcast and re-enter scrollDraw; the lock turns those into one deferred
    // redraw that checkDraw performs.
    ++drawLock;
    if (hScrollBar != nullptr)
        hScrollBar->setValue(x);
    if (vScrollBar != nullptr)
        vScrollBar->setValue(y);
    --drawLock;
    checkDraw();
}

void TScroller::setLimit(int x, int y) {
    limit = {x, y};
    ++drawLock;
    if (hScrollBar != nullptr)
        hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
    if (vScrollBar != nullptr)
        vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
    --drawLock;
    checkDraw();
}

void TScroller::showSBar(TScrollBar *bar) {
    if (bar == nullptr)
        return;
    // The bars are shown only while the scroller is both active and selected.
    if (getState(sfActive) && getState(sfSelected))
        bar->show();
    else
        bar->hide();
}

void TScroller::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfActive | sfSelected)) {
        showSBar(hScrollBar);
        showSBar(vScrollBar);
    }
}

// ---- TWindow ----

TWindow::TWindow(const TRect &bounds, std::string_view aTitle, short aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber), title(aTitle) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // The frame covers the window's whole extent; initFrame may return null, and then no frame is
    // inserted.
    frame = initFrame(getExtent());
    if (frame != nullptr)
        insert(frame);
}

void TWindow::shutDown() {
    frame = nullptr;
    TGroup::shutDown();
}

TFrame *TWindow::initFrame(const TRect &bounds) { return new TFrame(bounds); }

void TWindow::close() {
    if (valid(cmClose)) {
        // frame is cleared first so the pointer does not outlive the frame that destroy frees
        // along with the window.
        frame = nullptr;
        destroy(this);
    }
}

const TPalette &TWindow::getPalette() const {
    switch (palette) {
    case wpCyanWindow: return cyanWindowPalette;
    case wpGrayWindow: return grayWindowPalette;
    default: return blueWindowPalette;
    }
}

std::string TWindow::getTitle(int) { return title; }

void TWindow::handleEvent(TEvent &event) {
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmResize:
            if (flags & (wfMove | wfGrow)) {
                dragWindow(event, flags & (wfMove | wfGrow));
                clearEvent(event);
            }
            break;
        case cmClose:
            // A null infoPtr addresses any window that receives the command; otherwise only the
            // window named in it reacts.
            if ((flags & wfClose) && (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
                clearEvent(event);
                if (!(state & sfModal)) {
                    close();
                } else {
                    // A modal window is not freed here; it posts cmCancel instead, so the modal
                    // loop that runs it can end it.
                    event.what = evCommand;
                    event.message.command = cmCancel;
                    putEvent(event);
                    clearEvent(event);
                }
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) && (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
                zoom();
                clearEvent(event);
            }
            break;
        default: break;
        }
    } else if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
        case kbTab:
            // Tab calls focusNext(false) and Shift+Tab calls focusNext(true).
            focusNext(false);
            clearEvent(event);
            break;
        case kbShiftTab:
            focusNext(true);
            clearEvent(event);
            break;
        default: break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoInt == number && (options & ofSelectable)) {
        select();
        clearEvent(event);
    }
}

void TWindow::dragWindow(TEvent &event, uchar mode) {
    if (owner == nullptr)
        return;
    // The window may be dragged anywhere within the owner's extent, but never below its size
    // limits.
    TRect limits = owner->getExtent();
    TPoint min, max;
    sizeLimits(min, max);
    dragView(event, dragMode | mode, limits, min, max);
    clearEvent(event);
}

void TWindow::setState(ushort aState, bool enable) {
    TGroup::setState(aState, enable);
    if (aState & sfSelected) {
        // Selection also sets the active state of both the window and its frame.
        setState(sfActive, enable);
        if (frame != nullptr)
            frame->setState(sfActive, enable);
    }
}

void TWindow::sizeLimits(TPoint &min, TPoint &max) {
    TView::sizeLimits(min, max);
    min = minWinSize;
}

void TWindow::calcBounds(TRect &bounds, TPoint delta) {
    // The owner must be set, since its size is read at once.
    TPoint ownerSize = owner->size;
    if (!(getBounds() == fitted)) {
        // Moved, sized or placed since the last fit: that is where it belongs now.
        home = getBounds();
        // ownerSize minus delta is the owner's size before this change, so homeFills is true when
        // the window covered the whole old owner.
        homeFills = home == TRect(TPoint{0, 0}, ownerSize - delta);
    }
    TPoint min, max;
    sizeLimits(min, max);
    TPoint s = home.b - home.a;
    // Worked example: a home of (50,10)-(90,20) in a 100 by 30 owner shrinking to 60 by 20 keeps
    // 40 by 10, and o.x drops to 20, giving (20,10)-(60,20). When the owner grows back, bounds
    // still equal fitted, so home is kept and the window returns to (50,10)-(90,20).
    if (homeFills)
        s = ownerSize;
    else if (growMode != 0)  // a dialog keeps its size; its controls do not move
        s = TPoint{std::min(s.x, ownerSize.x), std::min(s.y, ownerSize.y)};
    s = TPoint{std::max(s.x, min.x), std::max(s.y, min.y)};
    TPoint o = homeFills ? TPoint{0, 0} : home.a;
    o.x = std::max(0, std::min(o.x, ownerSize.x - s.x));
    o.y = std::max(0, std::min(o.y, ownerSize.y - s.y));
    bounds = TRect(o, o + s);
    fitted = bounds;
}

TScrollBar *TWindow::standardScrollBar(ushort aOptions) {
    TRect r = getExtent();
    // A vertical bar takes the right frame column between the top and bottom rows; a horizontal
    // bar takes the bottom row, two cells in from each side.
    if (aOptions & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto *s = new TScrollBar(r);
    insert(s);
    if (aOptions & sbHandleKeyboard)
        s->options |= ofPostProcess;
    return s;
}

void TWindow::zoom() {
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    // Below the maximum size, the current bounds are stored and the window fills (0,0) to maxSize;
    // at the maximum size it goes back to zoomRect.
    if (!(size == maxSize)) {
        zoomRect = getBounds();
        TRect r(0, 0, maxSize.x, maxSize.y);
        locate(r);
    } else {
        locate(zoomRect);
    }
}

// ---- TBackground and TDeskTop ----

TBackground::TBackground(const TRect &bounds, char aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
    TDrawBuffer b;
    // One row of the pattern is built in palette colour 1 and written across the view's full width
    // and height.
    b.moveChar(0, pattern, getColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

const TPalette &TBackground::getPalette() const { return backgroundPalette; }

TDeskTop::TDeskTop(const TRect &bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    background = new TBackground(getExtent(), '\xB0');
    insert(background);
}

void TDeskTop::shutDown() {
    background = nullptr;
    TGroup::shutDown();
}

void TDeskTop::handleEvent(TEvent &event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmNext:
        // cmNext selects the next window and cmPrev moves the current one to just in front of the
        // background in the child order; both consume the command.
        selectNext(false);
        clearEvent(event);
        break;
    case cmPrev:
        if (current != nullptr)
            current->putInFrontOf(background);
        clearEvent(event);
        break;
    default: break;
    }
}
