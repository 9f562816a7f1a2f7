#include "tv/draw_buffer.h"

TDrawBuffer::TDrawBuffer() { cells.fill(ScreenCell{' ', 0x07}); }

void TDrawBuffer::moveChar(int indent, char c, uchar attr, int count) {
    for (int i = indent; i < indent + count && i < maxViewWidth; ++i) {
        if (i < 0)
            continue;
        if (c != 0)
            cells[i].ch = static_cast<uchar>(c);
        if (attr != 0)
            cells[i].attr = attr;
    }
}

int TDrawBuffer::moveStr(int indent, std::string_view str, uchar attr) {
    int i = indent;
    for (char c : str) {
        if (i >= maxViewWidth)
            break;
        if (i >= 0) {
            cells[i].ch = static_cast<uchar>(c);
            if (attr != 0)
                cells[i].attr = attr;
        }
        ++i;
    }
    return i - indent;
}

int TDrawBuffer::moveCStr(int indent, std::string_view str, TAttrPair attrs) {
    int i = indent;
    bool high = false;
    for (char c : str) {
        if (c == '~') {
            high = !high;
            continue;
        }
        if (i >= maxViewWidth)
            break;
        if (i >= 0) {
            cells[i].ch = static_cast<uchar>(c);
            cells[i].attr = static_cast<uchar>(high ? attrs >> 8 : attrs & 0xFF);
        }
        ++i;
    }
    return i - indent;
}

void TDrawBuffer::moveBuf(int indent, const void *source, uchar attr, int count) {
    const auto *bytes = static_cast<const uchar *>(source);
    for (int k = 0; k < count; ++k) {
        int i = indent + k;
        if (i >= maxViewWidth)
            break;
        if (i < 0)
            continue;
        cells[i].ch = bytes[k];
        if (attr != 0)
            cells[i].attr = attr;
    }
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
    if (indent >= 0 && indent < maxViewWidth)
        cells[indent].attr = attr;
}

void TDrawBuffer::putChar(int indent, char c) {
    if (indent >= 0 && indent < maxViewWidth)
        cells[indent].ch = static_cast<uchar>(c);
}

int cstrLen(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (c != '~')
            ++n;
    return n;
}
