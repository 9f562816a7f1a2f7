#include "tv/input_line.h"

#include <algorithm>
#include <cstring>

namespace {
// Passive, active, selected text and the scroll arrows.
const TPalette inputLinePalette("\x13\x13\x14\x15", 4);
constexpr char leftArrow = '\x11';
constexpr char rightArrow = '\x10';
}  // namespace

TInputLine::TInputLine(const TRect &bounds, int aMaxLen) : TView(bounds), maxLen(std::max(aMaxLen, 0)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

int TInputLine::dataSize() { return maxLen + 1; }

void TInputLine::getData(void *rec) {
    auto *bytes = static_cast<char *>(rec);
    size_t n = std::min(data.size(), static_cast<size_t>(maxLen));
    std::memcpy(bytes, data.data(), n);
    bytes[n] = 0;
}

void TInputLine::setData(void *rec) {
    const auto *bytes = static_cast<const char *>(rec);
    setText(std::string_view(bytes, strnlen(bytes, static_cast<size_t>(maxLen))));
}

void TInputLine::setText(std::string_view text) {
    data.assign(text.substr(0, static_cast<size_t>(maxLen)));
    selectAll(true);
}

const TPalette &TInputLine::getPalette() const { return inputLinePalette; }

void TInputLine::draw() {
    uchar colour = (state & sfFocused) ? getColor(2) : getColor(1);
    int width = size.x - 2;
    TDrawBuffer b;
    b.moveChar(0, ' ', colour, size.x);
    if (firstPos < static_cast<int>(data.size()))
        b.moveStr(1,
                  std::string_view(data).substr(static_cast<size_t>(firstPos), static_cast<size_t>(std::max(width, 0))),
                  colour);
    if (state & sfFocused) {
        uchar selected = getColor(3);
        for (int i = std::max(selStart, firstPos); i < selEnd && i - firstPos < width; ++i)
            b.putAttribute(i - firstPos + 1, selected);
    }
    if (firstPos > 0)
        b.moveChar(0, leftArrow, getColor(4), 1);
    if (static_cast<int>(data.size()) - firstPos > width)
        b.moveChar(size.x - 1, rightArrow, getColor(4), 1);
    writeLine(0, 0, size.x, size.y, b);
    setCursor(curPos - firstPos + 1, 0);
}

void TInputLine::makeVisible() {
    int width = std::max(size.x - 2, 1);
    if (curPos < firstPos)
        firstPos = curPos;
    else if (curPos >= firstPos + width)
        firstPos = curPos - width + 1;
    firstPos = std::max(0, std::min(firstPos, static_cast<int>(data.size())));
    drawView();
}

void TInputLine::selectAll(bool enable) {
    selStart = 0;
    selEnd = enable ? static_cast<int>(data.size()) : 0;
    anchor = 0;
    curPos = selEnd;
    firstPos = 0;
    makeVisible();
}

void TInputLine::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
        selectAll(enable);
    if (aState == sfFocused)
        drawView();
}

void TInputLine::moveCursor(int pos, bool extend) {
    curPos = std::clamp(pos, 0, static_cast<int>(data.size()));
    if (!extend)
        anchor = curPos;
    selStart = std::min(anchor, curPos);
    selEnd = std::max(anchor, curPos);
    makeVisible();
}

void TInputLine::deleteSelection() {
    if (selStart < selEnd) {
        data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
        curPos = anchor = selEnd = selStart;
    }
}

void TInputLine::insertChar(char c) {
    deleteSelection();
    bool overwrite = (state & sfCursorIns) != 0 && curPos < static_cast<int>(data.size());
    if (overwrite)
        data[static_cast<size_t>(curPos)] = c;
    else if (static_cast<int>(data.size()) < maxLen)
        data.insert(static_cast<size_t>(curPos), 1, c);
    else
        return;
    moveCursor(curPos + 1, false);
}

// Answers whether the key was an editing key.
bool TInputLine::handleKey(ushort keyCode, bool shift) {
    int len = static_cast<int>(data.size());
    switch (keyCode) {
    case kbLeft: moveCursor(curPos - 1, shift); return true;
    case kbRight: moveCursor(curPos + 1, shift); return true;
    case kbHome: moveCursor(0, shift); return true;
    case kbEnd: moveCursor(len, shift); return true;
    case kbBack:
        if (selStart == selEnd && curPos > 0)
            selStart = curPos - 1, selEnd = curPos;
        deleteSelection();
        moveCursor(curPos, false);
        return true;
    case kbDel:
        if (selStart == selEnd && curPos < len)
            selStart = curPos, selEnd = curPos + 1;
        deleteSelection();
        moveCursor(curPos, false);
        return true;
    case kbIns: setState(sfCursorIns, !(state & sfCursorIns)); return true;
    case kbCtrlY:
        data.clear();
        moveCursor(0, false);
        return true;
    default: return false;
    }
}

int TInputLine::mouseColumn(const TEvent &event) const { return makeLocal(event.mouse.where).x - 1 + firstPos; }

void TInputLine::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    if (!(state & sfSelected))
        return;
    if (event.what == evMouseDown) {
        if (event.mouse.eventFlags & meDoubleClick) {
            selectAll(true);
        } else {
            moveCursor(mouseColumn(event), false);
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                moveCursor(mouseColumn(event), true);
        }
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        ushort key = event.keyDown.keyCode;
        bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
        uchar ch = event.keyDown.charScan.charCode;
        if (handleKey(key, shift)) {
            clearEvent(event);
        } else if (ch >= ' ' && ch != 0x7F) {
            insertChar(static_cast<char>(ch));
            clearEvent(event);
        }
    } else if (event.what == evCommand && event.message.command == cmPasteText && event.text != nullptr) {
        // A paste is typed in as it stands; line ends and other control characters stay out.
        for (char c : *event.text)
            if (static_cast<unsigned char>(c) >= ' ' && c != 0x7F)
                insertChar(c);
        clearEvent(event);
    }
}
