/*
 * TDrawBuffer holds one row of ScreenCells that views fill before writing it out. Each cell keeps
 * a byte in ch, an attribute, and in code either a decoded character or zero. Writers of single
 * bytes reset code, so that the byte is what shows. A wide character takes two cells, the second
 * marked rightHalf, and settleWideCharacters blanks halves left alone once a row is assembled.
 * Every writer skips negative columns and stops at maxViewWidth.
 */
#include "tv/draw_buffer.h"

#include "tv/utf8.h"

namespace {
constexpr std::array<ScreenCell, maxViewWidth> blankRow() {
    std::array<ScreenCell, maxViewWidth> row{};
    // Blank cells are spaces in attribute 0x07.
    row.fill(ScreenCell{' ', 0x07});
    return row;
}
// Copied whole into each new buffer, which is faster than filling it cell by cell.
constexpr std::array<ScreenCell, maxViewWidth> blank = blankRow();
}  // namespace

TDrawBuffer::TDrawBuffer() : cells(blank) {}

void TDrawBuffer::moveChar(int indent, char c, uchar attr, int count) {
    for (int i = indent; i < indent + count && i < maxViewWidth; ++i) {
        if (i < 0)
            continue;
        // A zero character keeps the cell's text and a zero attribute keeps its colour, so
        // moveChar can refill or recolour alone.
        if (c != 0) {
            cells[i].ch = static_cast<uchar>(c);
            cells[i].code = 0;
        }
        if (attr != 0)
            cells[i].attr = attr;
    }
}

int TDrawBuffer::putCharacter(int indent, char32_t shown, int columns, uchar attr) {
    if (indent < 0 || indent >= maxViewWidth)
        return columns;
    // With no character or no width, the cell shows its ch byte.
    if (shown == 0 || columns < 1) {
        cells[indent].code = 0;
    } else if (columns == 2 && indent + 1 >= maxViewWidth) {
        // No room for the second half.
        cells[indent] = ScreenCell{' ', cells[indent].attr};
    } else {
        cells[indent].code = shown;
        if (columns == 2) {
            // The right half is a space marked rightHalf, keeping its colour unless attr is given.
            cells[indent + 1] = ScreenCell{' ', cells[indent + 1].attr, ScreenCell::rightHalf};
            if (attr != 0)
                cells[indent + 1].attr = attr;
        }
    }
    if (attr != 0)
        cells[indent].attr = attr;
    // The width is answered even when the character was clipped, so callers advance by the same
    // amount either way.
    return columns;
}

// Writes the characters of a UTF-8 text from indent, each byte that is no
// character's part as its glyph; answers the columns used.
int TDrawBuffer::moveText(int indent, std::string_view str, uchar attr) {
    int i = indent;
    while (!str.empty() && i < maxViewWidth) {
        utf8::Character c = utf8::characterAt(str);
        // ch keeps the sequence's first byte while code holds the decoded character. Negative
        // columns are still walked, so clipping on the left keeps later characters in place.
        if (i >= 0)
            cells[i].ch = static_cast<uchar>(str[0]);
        putCharacter(i, c.shown, c.columns, attr);
        i += c.columns;
        str.remove_prefix(static_cast<size_t>(c.length));
    }
    return i - indent;
}

int TDrawBuffer::moveStr(int indent, std::string_view str, uchar attr) { return moveText(indent, str, attr); }

int TDrawBuffer::moveCStr(int indent, std::string_view str, TAttrPair attrs) {
    int i = indent;
    bool high = false;
    // Each run between markers is a text of its own.
    while (!str.empty()) {
        size_t marker = str.find('~');
        std::string_view run = str.substr(0, marker);
        // Runs alternate between the low (plain) and high (hot) byte of attrs: "~O~pen" gives an
        // empty plain run, then "O" hot, then "pen" plain.
        i += moveText(i, run, static_cast<uchar>(high ? attrs >> 8 : attrs & 0xFF));
        if (marker == std::string_view::npos)
            break;
        str.remove_prefix(marker + 1);
        high = !high;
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
        // Raw bytes replace any decoded character.
        cells[i].code = 0;
        if (attr != 0)
            cells[i].attr = attr;
    }
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
    if (indent >= 0 && indent < maxViewWidth)
        cells[indent].attr = attr;
}

void TDrawBuffer::putChar(int indent, char c) {
    if (indent >= 0 && indent < maxViewWidth) {
        cells[indent].ch = static_cast<uchar>(c);
        cells[indent].code = 0;
    }
}

int cstrLen(std::string_view s) {
    std::string shown(s);
    // Tildes take no columns, so "~O~pen" measures as "Open".
    std::erase(shown, '~');
    return utf8::columns(shown);
}

void settleWideCharacters(ScreenCell *row, int n) {
    for (int i = 0; i < n; ++i) {
        ScreenCell &c = row[i];
        bool wide = c.code != 0 && c.code != ScreenCell::rightHalf && utf8::columnsOf(c.code) == 2;
        // A wide character is whole only when the next cell is its right half. A whole pair is
        // skipped, and a lone wide character or a stray right half becomes a space in its own
        // colour.
        bool whole = wide && i + 1 < n && row[i + 1].code == ScreenCell::rightHalf;
        if (wide && !whole)
            c = ScreenCell{' ', c.attr};
        else if (whole)
            ++i;
        else if (c.code == ScreenCell::rightHalf)
            c = ScreenCell{' ', c.attr};
    }
}
