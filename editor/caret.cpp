// Text offsets and screen positions, and scrolling the caret into view.
#include <algorithm>
#include <cstdlib>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"

namespace {
// Line feeds in [from, to).
int feedsBetween(const EditDocument *doc, int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i)
        n += doc->text[i].ch == '\n';
    return n;
}

// Line feeds in [from, to): counted where the span is short, from the line
// numbers kept in step with the text where it is long.
int linesBetween(EditDocument *doc, int from, int to) {
    constexpr int shortSpan = 1 << 16;
    if (to - from <= shortSpan)
        return feedsBetween(doc, from, to);
    return lineOfOffset(doc, to) - lineOfOffset(doc, from);
}
}  // namespace

int EDITDATA::columnOf(int offset) const { return columnAt(document, offset, document->tabWidth); }

bool EDITDATA::posFromChar(int offset, TPoint &where) const {
    where = TPoint{0, 0};
    if (document->text == nullptr || offset < topOffset)
        return false;
    int y = linesBetween(document, topOffset, std::min(offset, document->length));
    int column = columnOf(offset);
    if (column < leftColumn)
        return false;
    where = TPoint{column - leftColumn, y};
    return where.x < size.x && where.y < size.y;
}

int EDITDATA::charFromPos(TPoint where) const {
    EditDocument *doc = document;
    if (doc->text == nullptr || where.x > size.x || where.y > size.y)
        return 0;
    int p = topOffset;
    for (int rows = where.y; rows > 0 && p < doc->length; ++p)
        rows -= doc->text[p].ch == '\n';
    if (p >= doc->length)
        return doc->length;
    int tab = std::max(1, doc->tabWidth);
    // A line that ends left of the view answers its last character.
    LinePosition edge = positionAtColumn(doc, p, leftColumn, tab);
    if (edge.column < leftColumn) {
        if (edge.offset >= doc->length)
            return doc->length;
        CharacterCell straddling = characterCellAt(doc, edge.offset, edge.column, tab);
        if (straddling.columns == 0)
            return edge.offset > 0 ? charStartBefore(doc, edge.offset) : 0;
    }
    // A tab under the point puts the offset after it; a character puts it
    // before itself, on either half of a wide one.
    int target = leftColumn + std::max(where.x, 0);
    LinePosition at = positionAtColumn(doc, p, target, tab);
    if (at.column < target && at.offset < doc->length && doc->text[at.offset].ch == '\t')
        return at.offset + 1;
    return at.offset;
}

void EDITDATA::placeCursor() {
    TPoint where;
    if (posFromChar(caret, where)) {
        if (hasFocus) {
            setCursor(where.x, where.y);
            showCursor();
        }
        cursorHidden = 0;
    } else {
        if (!cursorHidden && hasFocus)
            hideCursor();
        cursorHidden = 1;
    }
}

void EDITDATA::rememberColumn() { document->preferredColumn = columnOf(caret); }

void EDITDATA::scrollColumns(int d) {
    leftColumn = std::max(0, leftColumn + d);
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    barsFollowView();
    drawView();
}

void EDITDATA::scrollLines(int n) {
    const EditDocument *doc = document;
    if (doc->text == nullptr)
        return;
    int p = topOffset;
    // A long way from a top at a line start, the line numbers find the new top.
    if (std::abs(0LL + n) > size.y && (p == 0 || doc->text[p - 1].ch == '\n')) {
        long long line = 0LL + lineOfOffset(document, p) + n;
        p = offsetOfLine(document, static_cast<int>(std::clamp<long long>(line, 0, doc->lineFeeds + 1LL)));
        n = 0;
    }
    for (; n < 0 && p > 0; ++n) {
        p = lineStartOf(doc, p - 1);
    }
    for (; n > 0 && p < doc->length; --n) {
        p = lineEndOf(doc, p);
        if (p < doc->length)
            ++p;
    }
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    topOffset = p;
    drawView();
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    barsFollowView();
    notifyOwner(EN_STATUSCHANGED, 0, 0);
}

void EDITDATA::scrollWithinText(int n) {
    if (document->text == nullptr)
        return;
    int top = lineOfOffset(document, topOffset);
    int lastTop = std::max(0, document->lineFeeds + 1 - size.y);
    int target = n > 0 ? std::min(top + n, std::max(lastTop, top)) : std::max(top + n, 0);
    if (target != top)
        scrollLines(target - top);
}

// The bars show the first line and column on screen. Moving them here must
// not scroll the view a second time when they report their change.
void EDITDATA::barsFollowView() {
    ownBarChange = true;
    if (vBar != nullptr) {
        vBar->setValue(lineOfOffset(document, topOffset));
        delta.y = vBar->value;
    }
    if (hBar != nullptr) {
        hBar->setValue(leftColumn);
        delta.x = hBar->value;
    }
    ownBarChange = false;
}

// A user's change of a bar by d scrolls the view by d.
void EDITDATA::scrollDraw() {
    if (ownBarChange)
        return;
    if (vBar != nullptr && vBar->value != delta.y) {
        int d = vBar->value - delta.y;
        delta.y = vBar->value;
        scrollLines(d);
    }
    if (hBar != nullptr && hBar->value != delta.x) {
        int d = hBar->value - delta.x;
        delta.x = hBar->value;
        scrollColumns(d);
    }
    placeCursor();
}

void EDITDATA::keepTopAfterChange(int p, int change) { topOffset = topAfterChange(document, topOffset, p, change); }

void EDITDATA::afterEdit() {
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    drawView();
    placeCursor();
}

void EDITDATA::scrollCaret(bool centre) {
    TPoint where;
    if (document->text == nullptr || posFromChar(caret, where)) {
        placeCursor();
        return;
    }
    int h = size.y, w = size.x != 0 ? size.x : 80;
    if (caret > topOffset) {
        int k = linesBetween(document, topOffset, caret);
        if (k >= h)
            scrollLines(centre ? k - h / 2 : k - h + 1);
    } else if (caret < topOffset) {
        // The caret's line start, counted back from the top line.
        int k = linesBetween(document, caret, topOffset);
        if (k > 0)
            scrollLines(-(centre ? k + h / 2 : k));
    }
    int column = columnOf(caret);
    if (column < leftColumn)
        scrollColumns(std::max(column - leftColumn - 10, -leftColumn));
    else if (column >= leftColumn + w)
        scrollColumns(column - leftColumn - w + 1);
    placeCursor();
}
