/*
 * Draws a list in one or more columns, filled column by column, so the cell in column col and row
 * y shows item col * size.y + y + topItem. focused, topItem and range are kept consistent by
 * focusItemNum and setRange, which every key, mouse and scroll-bar path goes through. An optional
 * vertical bar tracks the focused index, and an optional horizontal bar's value is the number of
 * text characters skipped on the left. TListBox takes its text from a TCollection and exchanges a
 * TListBoxRec as its data record.
 */
#include "tv/list_viewer.h"

#include <algorithm>
#include <cstring>

#include "tv/collection.h"
#include "tv/frame.h"

namespace {
// Active, inactive, focused and selected items, and the column divider.
const TPalette listViewerPalette("\x1A\x1A\x1B\x1C\x1D", 5);
}  // namespace

TListViewer::TListViewer(const TRect &bounds, int aNumCols, TScrollBar *aHScrollBar, TScrollBar *aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max(aNumCols, 1)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    if (vScrollBar != nullptr) {
        // One column pages by size.y - 1 so a line stays in view; several columns page by a whole
        // screen and step by a column: size.y 10 and 3 columns give 30 and 10.
        int pgStep = numCols == 1 ? size.y - 1 : size.y * numCols;
        int arStep = numCols == 1 ? 1 : size.y;
        vScrollBar->setStep(pgStep, arStep);
    }
    if (hScrollBar != nullptr)
        hScrollBar->setStep(size.x / numCols, 1);
}

void TListViewer::shutDown() {
    // Cleared before the base shutdown, so every later method that tests these pointers leaves the
    // bars alone.
    hScrollBar = vScrollBar = nullptr;
    TView::shutDown();
}

const TPalette &TListViewer::getPalette() const { return listViewerPalette; }

void TListViewer::changeBounds(const TRect &bounds) {
    TView::changeBounds(bounds);
    // The page step follows the new column width; the arrow step is kept.
    if (hScrollBar != nullptr)
        hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
}

void TListViewer::draw() {
    bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    uchar normal = active ? getColor(1) : getColor(2);
    uchar focusedColour = getColor(3);
    uchar selectedColour = getColor(4);
    uchar divider = getColor(5);
    int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    // Each column is one cell wider than its share to hold the divider: size.x 39 and 2 columns
    // give width 20, the second column at x 20 and its divider at x 19.
    int colWidth = size.x / numCols + 1;
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        for (int col = 0; col < numCols; ++col) {
            int item = col * size.y + y + topItem;
            int x = col * colWidth;
            uchar colour = normal;
            // The focused colour and cursor appear only while the view is both selected and
            // active.
            if (active && item == focused && range > 0) {
                colour = focusedColour;
                setCursor(x + 1, y);
            } else if (item < range && isSelected(item)) {
                colour = selectedColour;
            }
            b.moveChar(x, ' ', colour, colWidth);
            if (item < range) {
                // Text starts one cell in, skips indent characters and is cut to colWidth - 2.
                std::string text = getText(item, colWidth + indent);
                if (indent < static_cast<int>(text.size()))
                    b.moveStr(x + 1,
                              std::string_view(text).substr(static_cast<size_t>(indent),
                                                            static_cast<size_t>(std::max(colWidth - 2, 0))),
                              colour);
            } else if (y == 0 && col == 0) {
                // With nothing in the list, the first cell reads <empty>.
                b.moveStr(x + 1, "<empty>", getColor(1));
            }
            if (col + 1 < numCols)
                b.moveChar(x + colWidth - 1, '\xB3', divider, 1);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

void TListViewer::focusItem(int item) {
    // focused is set before the bar moves, so a change broadcast carrying the same value finds
    // value == focused in handleEvent and does not refocus.
    focused = item;
    if (vScrollBar != nullptr)
        vScrollBar->setValue(item);
    int perPage = size.y * numCols;
    if (item < topItem)
        topItem = numCols == 1 ? item : item - item % std::max(size.y, 1);
    else if (item >= topItem + perPage)
        topItem = numCols == 1 ? item - size.y + 1 : item - item % std::max(size.y, 1) - size.y * (numCols - 1);
    topItem = std::max(topItem, 0);
    drawView();
}

void TListViewer::focusItemNum(int item) {
    // An empty list resets focus and top to 0; otherwise item is clamped to 0..range - 1.
    if (range <= 0) {
        focused = topItem = 0;
        drawView();
        return;
    }
    focusItem(std::clamp(item, 0, range - 1));
}

std::string TListViewer::getText(int, int) { return {}; }

void TListViewer::selectItem(int) { message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::setRange(int aRange) {
    // Negative ranges become 0; focused is pulled back inside and topItem restarts at 0 if it lies
    // past the end. An empty list gives the bar a maximum of -1.
    range = std::max(aRange, 0);
    if (focused >= range)
        focused = std::max(range - 1, 0);
    if (topItem >= range)
        topItem = 0;
    if (vScrollBar != nullptr)
        vScrollBar->setParams(focused, 0, range - 1, vScrollBar->pgStep, vScrollBar->arStep);
    drawView();
}

void TListViewer::showScrollBars() {
    // The bars show only while the view is both active and visible.
    bool show = (state & sfActive) && (state & sfVisible);
    for (TScrollBar *bar : {hScrollBar, vScrollBar}) {
        if (bar == nullptr)
            continue;
        if (show)
            bar->show();
        else
            bar->hide();
    }
}

void TListViewer::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        showScrollBars();
        // Redrawn because draw picks colours from sfSelected and sfActive.
        drawView();
    }
}

int TListViewer::itemAt(TPoint local) const {
    int colWidth = size.x / numCols + 1;
    // The inverse of draw's layout: width 20, size.y 10, topItem 0 and point (25, 3) give 3 + 10 =
    // 13. The result is not clamped, so it may be past range.
    return local.y + size.y * (local.x / colWidth) + topItem;
}

bool TListViewer::handleKey(ushort keyCode) {
    int perPage = size.y * numCols;
    switch (keyCode) {
    case kbUp: focusItemNum(focused - 1); return true;
    case kbDown: focusItemNum(focused + 1); return true;
    case kbRight:
        // With one column Left and Right are not handled, so the event stays for other views.
        if (numCols > 1)
            focusItemNum(focused + size.y);
        return numCols > 1;
    case kbLeft:
        if (numCols > 1)
            focusItemNum(focused - size.y);
        return numCols > 1;
    case kbPgDn: focusItemNum(focused + perPage); return true;
    case kbPgUp: focusItemNum(focused - perPage); return true;
    // Home and End stay on the current page; Ctrl+PgUp and Ctrl+PgDn reach the list's ends.
    case kbHome: focusItemNum(topItem); return true;
    case kbEnd: focusItemNum(topItem + perPage - 1); return true;
    case kbCtrlPgDn: focusItemNum(range - 1); return true;
    case kbCtrlPgUp: focusItemNum(0); return true;
    default: return false;
    }
}

void TListViewer::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        // A double click chooses the entry it landed on; below the last one it chooses nothing.
        TPoint pressed = makeLocal(event.mouse.where);
        // Taken from the press before dragging moves the focus, so the chosen item is the one
        // under the second click.
        bool twice = (event.mouse.eventFlags & meDoubleClick) != 0 && getExtent().contains(pressed) &&
                     itemAt(pressed) < range;
        // Focus follows the mouse while the button is held; positions outside the view are
        // ignored.
        do {
            TPoint local = makeLocal(event.mouse.where);
            if (getExtent().contains(local))
                focusItemNum(itemAt(local));
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        if (twice)
            selectItem(focused);
        clearEvent(event);
        break;
    }
    case evMouseWheel:
        focusItemNum(focused + (event.mouse.wheel == mwUp ? -3 : 3));
        clearEvent(event);
        break;
    case evKeyDown:
        // Space chooses the focused item only when the list is not empty; other keys go to
        // handleKey.
        if (event.keyDown.charScan.charCode == ' ' && range > 0) {
            selectItem(focused);
            clearEvent(event);
        } else if (handleKey(event.keyDown.keyCode)) {
            clearEvent(event);
        }
        break;
    case evBroadcast:
        if ((options & ofSelectable) && event.message.command == cmScrollBarClicked &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
            // A click on one of this list's bars moves the focus to the list.
            focus();
        } else if (event.message.command == cmScrollBarChanged) {
            // A vertical bar moved by the user refocuses its value; a horizontal bar only changes
            // the indent, so a redraw is enough.
            if (vScrollBar != nullptr && event.message.infoPtr == vScrollBar && vScrollBar->value != focused)
                focusItemNum(vScrollBar->value);
            else if (hScrollBar != nullptr && event.message.infoPtr == hScrollBar)
                drawView();
        }
        break;
    default: break;
    }
}

// ---- TListBox ----

TListBox::TListBox(const TRect &bounds, int aNumCols, TScrollBar *aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    // Sets the vertical bar's parameters for an empty list.
    setRange(0);
}

int TListBox::dataSize() { return sizeof(TListBoxRec); }

void TListBox::getData(void *rec) {
    // The record holds the collection pointer and focused index; rec must have dataSize bytes, and
    // memcpy lets it be unaligned.
    TListBoxRec r{items, focused};
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::setData(void *rec) {
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof r);
    // The selection goes through focusItemNum, so an out-of-range value is clamped.
    newList(r.items);
    focusItemNum(r.selection);
}

// maxLen is ignored; draw cuts the text itself.
std::string TListBox::getText(int item, int) { return items != nullptr ? items->itemText(item) : std::string(); }

void TListBox::newList(TCollection *aList) {
    items = aList;
    focused = topItem = 0;
    setRange(items != nullptr ? items->getCount() : 0);
    // focusItem also puts the vertical bar at 0.
    if (range > 0)
        focusItem(0);
    drawView();
}
