/*
 * Check boxes and radio buttons share TCluster, which lays item texts out in columns, draws them,
 * and turns keys and clicks into calls of the subclass's mark and press. Items fill a column of
 * size.y rows before the next column starts, so an item's row and column come from its index
 * alone. sel is the highlighted item. moveSel and pressSel both set it and call movedTo, but only
 * pressSel calls press, which changes value. value is the whole data record: a bit for each of the
 * first 16 items for check boxes, the chosen index for radio buttons.
 */
#include "tv/cluster.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "tv/button.h"

namespace {
// Normal and selected text, normal and selected hot letter, disabled text.
const TPalette clusterPalette("\x10\x11\x12\x12\x1F", 5);
constexpr int iconWidth = 5;  // " [ ] " before each text
}  // namespace

TCluster::TCluster(const TRect &bounds, TSItem *aStrings) : TView(bounds) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state |= sfCursorVis;
    while (aStrings != nullptr) {
        // Each node is owned for one turn of the loop only: its text is copied and next is read
        // before the unique_ptr deletes it.
        std::unique_ptr<TSItem> item(aStrings);
        strings.push_back(item->value);
        aStrings = item->next;
    }
    // The cursor starts on item 0's marker, two cells into its icon.
    setCursor(2, 0);
}

// The record is the 16-bit value, copied in and out as raw bytes.
int TCluster::dataSize() { return sizeof(std::uint16_t); }

void TCluster::getData(void *rec) { std::memcpy(rec, &value, sizeof value); }

void TCluster::setData(void *rec) {
    std::memcpy(&value, rec, sizeof value);
    drawView();
}

const TPalette &TCluster::getPalette() const { return clusterPalette; }

void TCluster::setState(ushort aState, bool enable) {
    // Only a call with exactly sfSelected redraws here.
    TView::setState(aState, enable);
    if (aState == sfSelected)
        drawView();
}

// By default moving the highlight changes no data; TRadioButtons overrides this so that moving
// also chooses.
void TCluster::movedTo(int) {}

// Items fill the rows of a column before the next; a column is as wide as its widest text plus the icon.
int TCluster::column(int item) const {
    // Items of the first column start at x 0, and so does every item when there are no rows.
    if (size.y <= 0 || item < size.y)
        return 0;
    // Walks items 0 through item, adding each finished column's width when a new column begins.
    // With size.y 2 and texts of 2, 4 and 1 columns, column one is max(2+6, 4+6) = 10 wide, so
    // item 2 starts at x 10.
    int x = 0, width = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % size.y == 0) {
            x += width;
            width = 0;
        }
        width = std::max(width, cstrLen(strings[static_cast<size_t>(i)]) + iconWidth + 1);
    }
    return x;
}

int TCluster::findSel(TPoint p) const {
    if (!getExtent().contains(p))
        return -1;
    // Searching from the last item lets the rightmost column starting at or left of p.x win on
    // that row, so a point past the end of a text still picks that item.
    for (int i = static_cast<int>(strings.size()) - 1; i >= 0; --i)
        if (row(i) == p.y && p.x >= column(i))
            return i;
    return -1;
}

void TCluster::drawBox(std::string_view icon, char marker) {
    // Low bytes are the plain colours and high bytes the hot-letter colours, as moveCStr reads a
    // pair; the icon uses the low byte only.
    TAttrPair normal = getColorPair(0x0301);
    TAttrPair selected = getColorPair(0x0402);
    TAttrPair disabled = getColorPair(0x0505);
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', static_cast<uchar>(normal & 0xFF), size.x);
        // Row y shows items y, y + size.y, y + 2*size.y and so on.
        for (int item = y; item < static_cast<int>(strings.size()); item += size.y) {
            int x = column(item);
            TAttrPair colours = (state & sfDisabled)                   ? disabled
                                : (item == sel && (state & sfFocused)) ? selected
                                                                       : normal;
            b.moveStr(x, icon, static_cast<uchar>(colours & 0xFF));
            // The marker goes between the brackets, in the icon's third cell.
            if (mark(item))
                b.putChar(x + 2, marker);
            b.moveCStr(x + iconWidth, strings[static_cast<size_t>(item)], colours);
        }
        writeLine(0, y, size.x, 1, b);
    }
    // The cursor sits on the selected item's marker.
    setCursor(column(sel) + 2, row(sel));
}

void TCluster::moveSel(int item) {
    int n = static_cast<int>(strings.size());
    if (n == 0)
        return;
    // Wraps both ways: with 3 items, -1 becomes (-1 % 3 + 3) % 3 = 2 and 3 becomes 0.
    sel = (item % n + n) % n;
    movedTo(sel);
    drawView();
}

void TCluster::pressSel(int item) {
    // Unlike moveSel there is no wrapping, so callers must pass an existing index.
    sel = item;
    movedTo(sel);
    press(sel);
    drawView();
}

// Answers whether the key moved or pressed the selected item.
bool TCluster::handleKey(const TEvent &event) {
    int count = static_cast<int>(strings.size());
    switch (event.keyDown.keyCode) {
    case kbUp: moveSel(sel - 1); return true;
    case kbDown: moveSel(sel + 1); return true;
    case kbLeft:
        // Left and right jump a whole column only when an item exists there, but the key is taken
        // either way.
        if (sel >= size.y)
            moveSel(sel - size.y);
        return true;
    case kbRight:
        if (sel + size.y < count)
            moveSel(sel + size.y);
        return true;
    default: break;
    }
    // Apart from the arrows, only Space counts, and it presses the selected item.
    if (event.keyDown.charScan.charCode != ' ')
        return false;
    pressSel(sel);
    return true;
}

void TCluster::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        // The item under the press is remembered; the click counts only if the button is released
        // over that same item.
        int start = findSel(makeLocal(event.mouse.where));
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        if (start >= 0 && findSel(makeLocal(event.mouse.where)) == start && !(state & sfDisabled))
            pressSel(start);
        // The mouse-down is consumed even when nothing is pressed.
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown || (state & sfDisabled))
        return;
    // The focused cluster tries navigation first; any other key may still be the hot letter of one
    // of its items.
    if ((state & sfFocused) && handleKey(event)) {
        clearEvent(event);
        return;
    }
    for (int i = 0; i < static_cast<int>(strings.size()); ++i) {
        if (matchesHotKey(this, event, strings[static_cast<size_t>(i)])) {
            // The item is pressed only if the cluster could take the focus, but the key is
            // consumed either way.
            if (focus())
                pressSel(i);
            clearEvent(event);
            return;
        }
    }
}

// ---- TCheckBoxes ----

void TCheckBoxes::draw() { drawBox(" [ ] ", 'X'); }

// Only the first 16 items have a bit in the 16-bit value; later items are never marked, and
// pressing them does nothing.
bool TCheckBoxes::mark(int item) { return item < 16 && (value & (1u << item)) != 0; }

void TCheckBoxes::press(int item) {
    if (item < 16)
        value = static_cast<std::uint16_t>(value ^ (1u << item));
}

// ---- TRadioButtons ----

void TRadioButtons::draw() { drawBox(" ( ) ", '\x07'); }

bool TRadioButtons::mark(int item) { return item == value; }

void TRadioButtons::press(int item) { value = static_cast<std::uint16_t>(item); }

// Moving the highlight also chooses the item, so arrow keys change value too.
void TRadioButtons::movedTo(int item) { value = static_cast<std::uint16_t>(item); }

void TRadioButtons::setData(void *rec) {
    TCluster::setData(rec);
    // sel follows the loaded value only when the value names an existing item; otherwise the
    // highlight stays where it was.
    if (value < strings.size())
        sel = value;
}
