/*
 * Edits one line of UTF-8 text, held in data as bytes with at most maxLen of them. curPos, anchor,
 * selStart, selEnd and firstPos are byte offsets kept at character starts: the selection spans
 * anchor to curPos, and firstPos is the first byte shown. Edits go through insertChar or
 * deleteSelection and then moveCursor, which calls makeVisible to scroll and redraw. Keyboard,
 * mouse and paste input is handled only while the line is selected, and setText or selection
 * changes reset it through selectAll.
 */
#include "tv/input_line.h"

#include <algorithm>
#include <cstring>

#include "tv/utf8.h"

namespace {
// Passive, active, selected text and the scroll arrows.
const TPalette inputLinePalette("\x13\x13\x14\x15", 4);
constexpr char leftArrow = '\x11';
constexpr char rightArrow = '\x10';

// Gives the unsigned byte view that the utf8 helpers take.
const unsigned char *bytesOf(const std::string &s) { return reinterpret_cast<const unsigned char *>(s.data()); }

// The end of the character that starts at pos.
int nextStart(const std::string &s, int pos) {
    // At or past the end it returns the end, so callers can step without a bounds check.
    if (pos >= static_cast<int>(s.size()))
        return static_cast<int>(s.size());
    return pos + utf8::sequenceLength(bytesOf(s) + pos, s.size() - static_cast<size_t>(pos));
}

int previousStart(const std::string &s, int pos) {
    return pos <= 0 ? 0 : static_cast<int>(utf8::previousStart(bytesOf(s), static_cast<size_t>(pos)));
}

// Screen columns of the characters in [from, to).
int columnsBetween(const std::string &s, int from, int to) {
    // from and to are byte offsets, and the result counts screen columns, which differ for
    // multi-byte and wide characters.
    return utf8::columns(std::string_view(s).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// A text cut to at most n bytes without splitting a character.
std::string_view cutToBytes(std::string_view text, size_t n) {
    if (text.size() <= n)
        return text;
    size_t end = 0;
    while (end < n) {
        size_t next = end + static_cast<size_t>(utf8::characterAt(text.substr(end)).length);
        if (next > n)
            break;
        end = next;
    }
    return text.substr(0, end);
}
}  // namespace

// A negative maximum length becomes 0.
TInputLine::TInputLine(const TRect &bounds, int aMaxLen) : TView(bounds), maxLen(std::max(aMaxLen, 0)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

// One byte more than maxLen, for the terminating zero.
int TInputLine::dataSize() { return maxLen + 1; }

void TInputLine::getData(void *rec) {
    auto *bytes = static_cast<char *>(rec);
    // rec must hold dataSize() bytes: at most maxLen bytes of text are copied, then a zero.
    size_t n = std::min(data.size(), static_cast<size_t>(maxLen));
    std::memcpy(bytes, data.data(), n);
    bytes[n] = 0;
}

void TInputLine::setData(void *rec) {
    const auto *bytes = static_cast<const char *>(rec);
    // strnlen stops at maxLen, so the buffer needs no zero when it is full.
    setText(std::string_view(bytes, strnlen(bytes, static_cast<size_t>(maxLen))));
}

void TInputLine::setText(std::string_view text) {
    // The text is cut to maxLen bytes on a character boundary, then all of it is selected.
    data.assign(cutToBytes(text, static_cast<size_t>(maxLen)));
    selectAll(true);
}

const TPalette &TInputLine::getPalette() const { return inputLinePalette; }

void TInputLine::draw() {
    uchar colour = (state & sfFocused) ? getColor(2) : getColor(1);
    // Column 0 and the last column are kept for the scroll arrows, and the text starts in column
    // 1.
    int width = size.x - 2;
    TDrawBuffer b;
    b.moveChar(0, ' ', colour, size.x);
    std::string_view shown;
    if (firstPos < static_cast<int>(data.size()))
        shown = utf8::fitColumns(std::string_view(data).substr(static_cast<size_t>(firstPos)), std::max(width, 0));
    b.moveStr(1, shown, colour);
    if ((state & sfFocused) && selStart < selEnd) {
        int from = std::max(selStart, firstPos), to = std::clamp(selEnd, from, firstPos + static_cast<int>(shown.size()));
        int x = 1 + columnsBetween(data, firstPos, from);
        // Character 0 leaves the glyphs as they are and only recolours the selected, visible
        // columns.
        b.moveChar(x, 0, getColor(3), columnsBetween(data, from, to));
    }
    if (firstPos > 0)
        b.moveChar(0, leftArrow, getColor(4), 1);
    if (firstPos + static_cast<int>(shown.size()) < static_cast<int>(data.size()))
        b.moveChar(size.x - 1, rightArrow, getColor(4), 1);
    writeLine(0, 0, size.x, size.y, b);
    // The cursor is never placed left of the first shown character.
    setCursor(columnsBetween(data, firstPos, std::max(curPos, firstPos)) + 1, 0);
}

void TInputLine::makeVisible() {
    int width = std::max(size.x - 2, 1);
    firstPos = std::clamp(firstPos, 0, static_cast<int>(data.size()));
    if (curPos < firstPos)
        firstPos = curPos;
    // The cursor stands in the column after the character before it.
    while (firstPos < curPos && columnsBetween(data, firstPos, curPos) >= width)
        firstPos = nextStart(data, firstPos);
    drawView();
}

void TInputLine::selectAll(bool enable) {
    selStart = 0;
    selEnd = enable ? static_cast<int>(data.size()) : 0;
    anchor = 0;
    // The cursor goes to the end of the selection with the anchor at 0, so a shifted move then
    // extends from the start.
    curPos = selEnd;
    firstPos = 0;
    makeVisible();
}

void TInputLine::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Selecting or deselecting the line, or activating it while selected, resets the selection; a
    // selected line starts fully selected.
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
        selectAll(enable);
    if (aState == sfFocused)
        drawView();
}

void TInputLine::moveCursor(int pos, bool extend) {
    curPos = std::clamp(pos, 0, static_cast<int>(data.size()));
    // When extending, the anchor stays put, so the selection stretches from it to the new cursor.
    if (!extend)
        anchor = curPos;
    selStart = std::min(anchor, curPos);
    selEnd = std::max(anchor, curPos);
    makeVisible();
}

void TInputLine::deleteSelection() {
    // Does not redraw; every caller follows it with moveCursor.
    if (selStart < selEnd) {
        data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
        curPos = anchor = selEnd = selStart;
    }
}

// Puts one character (its bytes) in at the cursor, or over the character
// there; a character that does not fit in maxLen whole stays out.
void TInputLine::insertChar(std::string_view c) {
    deleteSelection();
    bool overwrite = (state & sfCursorIns) != 0 && curPos < static_cast<int>(data.size());
    // In overwrite mode, only the bytes of the one character under the cursor are replaced.
    int replaced = overwrite ? nextStart(data, curPos) - curPos : 0;
    // Example: maxLen 5 with 4 bytes present refuses a 2-byte character in insert mode.
    if (static_cast<int>(data.size() + c.size()) - replaced > maxLen)
        return;
    data.replace(static_cast<size_t>(curPos), static_cast<size_t>(replaced), c);
    moveCursor(curPos + static_cast<int>(c.size()), false);
}

// Answers whether the key was an editing key.
bool TInputLine::handleKey(ushort keyCode, bool shift) {
    int len = static_cast<int>(data.size());
    switch (keyCode) {
    case kbLeft: moveCursor(previousStart(data, curPos), shift); return true;
    case kbRight: moveCursor(nextStart(data, curPos), shift); return true;
    case kbHome: moveCursor(0, shift); return true;
    case kbEnd: moveCursor(len, shift); return true;
    case kbBack:
        // With nothing selected, the previous character becomes the selection, so the same
        // deletion code serves both cases.
        if (selStart == selEnd && curPos > 0)
            selStart = previousStart(data, curPos), selEnd = curPos;
        deleteSelection();
        moveCursor(curPos, false);
        return true;
    case kbDel:
        if (selStart == selEnd && curPos < len)
            selStart = curPos, selEnd = nextStart(data, curPos);
        deleteSelection();
        moveCursor(curPos, false);
        return true;
    // Toggles overwrite mode.
    case kbIns: setState(sfCursorIns, !(state & sfCursorIns)); return true;
    case kbCtrlY:
        data.clear();
        moveCursor(0, false);
        return true;
    default: return false;
    }
}

// The offset of the character under the mouse: either half of a wide one
// lands before it.
int TInputLine::mouseColumn(const TEvent &event) const {
    // Column 0 of the text area is view column 1, so a press on the left arrow gives -1.
    int x = makeLocal(event.mouse.where).x - 1;
    int p = firstPos, column = 0;
    while (p < static_cast<int>(data.size())) {
        int next = nextStart(data, p);
        column += columnsBetween(data, p, next);
        // Stops at the character whose right edge passes x, so either half of a wide character
        // picks its start.
        if (column > x)
            break;
        p = next;
    }
    // A press on the left arrow picks the character before firstPos, and the following makeVisible
    // scrolls back by one.
    return x < 0 ? previousStart(data, firstPos) : p;
}

void TInputLine::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    if (!(state & sfSelected))
        return;
    if (event.what == evMouseDown) {
        if (event.mouse.eventFlags & meDoubleClick) {
            selectAll(true);
        } else {
            moveCursor(mouseColumn(event), false);
            // Dragging extends the selection from where the press landed.
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                moveCursor(mouseColumn(event), true);
        }
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        ushort key = event.keyDown.keyCode;
        bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
        char ch = static_cast<char>(event.keyDown.charScan.charCode);
        if (handleKey(key, shift)) {
            clearEvent(event);
        } else if (event.keyDown.textLength > 0) {
            // Text the driver supplies is taken as given, which may be several bytes of one
            // character.
            insertChar(std::string_view(event.keyDown.text, event.keyDown.textLength));
            clearEvent(event);
        } else if (static_cast<uchar>(ch) >= ' ' && ch != 0x7F) {
            insertChar(std::string_view(&ch, 1));
            clearEvent(event);
        }
    } else if (event.what == evCommand && event.message.command == cmPasteText && event.text != nullptr) {
        // A paste is typed in as it stands; line ends and other control characters stay out.
        std::string_view pasted = *event.text;
        while (!pasted.empty()) {
            auto n = static_cast<size_t>(utf8::characterAt(pasted).length);
            // Each character goes through insertChar, so one too long for maxLen is skipped while
            // later, shorter ones still go in.
            if (static_cast<unsigned char>(pasted[0]) >= ' ' && pasted[0] != 0x7F)
                insertChar(pasted.substr(0, n));
            pasted.remove_prefix(n);
        }
        clearEvent(event);
    }
}
