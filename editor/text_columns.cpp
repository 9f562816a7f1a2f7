#include "editor/text_columns.h"

#include <algorithm>
#include <cstdlib>

#include "editor/edit_document.h"
#include "editor/text_changes.h"
#include "tv/utf8.h"

namespace {
// Up to four bytes from p on, for the UTF-8 rules.
int bytesAt(const EditDocument *doc, int p, unsigned char (&out)[4]) {
    int n = std::min(4, doc->length - p);
    for (int i = 0; i < n; ++i)
        out[i] = doc->text[p + i].ch;
    return n;
}

// Walks from a known (offset, column) forward to `to` on the same line;
// false when a line feed comes first.
bool walkTo(const EditDocument *doc, int &offset, int &column, int to, int tab) {
    const TextCell *text = doc->text;
    int p = offset, c = column;
    while (p < to) {
        unsigned char b = text[p].ch;
        if (b >= ' ' && b < 0x80) {  // the common case first
            ++c;
            ++p;
            continue;
        }
        if (b == '\n')
            return false;
        CharacterCell cell = characterCellAt(doc, p, c, tab);
        c += cell.columns;
        p += cell.length;
    }
    offset = p;
    column = c;
    return true;
}

// Walks back from a known (offset, column) while the column is above
// toColumn and the offset above toOffset; false at a tab (whose width
// depends on what stands before it) or at the line's start.
bool walkBack(const EditDocument *doc, int &offset, int &column, int toColumn, int toOffset, int tab) {
    int p = offset, c = column;
    while (c > toColumn && p > toOffset) {
        if (p <= 0)
            return false;
        int q = charStartBefore(doc, p);
        unsigned char b = doc->text[q].ch;
        if (b == '\t' || b == '\n')
            return false;
        c -= characterCellAt(doc, q, 0, tab).columns;
        p = q;
    }
    offset = p;
    column = c;
    return true;
}

// A place is kept as a mark only when it was found by a walk this long, so
// short lines never push the marks of a long one out.
constexpr int markDistance = 64;
// A mark this far before an offset is not tried: it may lie on another
// line, and walking from the offset's line start costs no more.
constexpr int markReach = 1 << 16;

void remember(EditDocument *doc, int lineStart, int offset, int column, int tab, int walkedFrom) {
    if (std::abs(offset - walkedFrom) < markDistance)
        return;
    ColumnMarks &m = doc->columnMarks;
    for (ColumnMark &mark : m.marks)
        if (mark.lineStart >= 0 && mark.offset == offset && mark.tab == tab) {
            mark = {lineStart, offset, column, tab};
            return;
        }
    m.marks[static_cast<size_t>(m.next)] = {lineStart, offset, column, tab};
    m.next = (m.next + 1) % static_cast<int>(m.marks.size());
}

// A long walk also leaves a mark this far before its end, so that deleting
// at the end (which drops the marks after it) still finds one nearby.
constexpr int markSpacing = 4096;

// walkTo from a known place on the line that starts at lineStart, keeping
// what it finds as marks.
bool walkAndMark(EditDocument *doc, int lineStart, int &offset, int &column, int to, int tab) {
    int from = offset;
    if (to - offset > 2 * markSpacing) {
        if (!walkTo(doc, offset, column, to - markSpacing, tab))
            return false;
        remember(doc, lineStart, offset, column, tab, from);
        from = offset;
    }
    if (!walkTo(doc, offset, column, to, tab))
        return false;
    remember(doc, lineStart, offset, column, tab, from);
    return true;
}

// The usable marks nearest to offset on either side.
void nearestMarks(const EditDocument *doc, int offset, int tab, const ColumnMark *&below, const ColumnMark *&above) {
    below = above = nullptr;
    for (const ColumnMark &m : doc->columnMarks.marks) {
        if (m.lineStart < 0 || m.tab != tab || m.offset > doc->length)
            continue;
        if (m.offset <= offset && (below == nullptr || m.offset > below->offset))
            below = &m;
        if (m.offset > offset && (above == nullptr || m.offset < above->offset))
            above = &m;
    }
}
}  // namespace

void ColumnMarks::changedAt(int pos) {
    // A mark up to three bytes before pos may now stand inside a character
    // whose bytes the change completed.
    for (ColumnMark &m : marks)
        if (m.offset > pos - 4)
            m.lineStart = -1;
}

int charLengthAt(const EditDocument *doc, int p) {
    if (p >= doc->length || doc->text[p].ch < 0x80)
        return 1;
    unsigned char b[4];
    return utf8::sequenceLength(b, static_cast<size_t>(bytesAt(doc, p, b)));
}

int charStartBefore(const EditDocument *doc, int p) {
    if (p <= 0)
        return 0;
    if (!utf8::isContinuation(doc->text[p - 1].ch))
        return p - 1;
    unsigned char b[4];
    int from = std::max(0, p - 4);
    for (int i = from; i < p; ++i)
        b[i - from] = doc->text[i].ch;
    return from + static_cast<int>(utf8::previousStart(b, static_cast<size_t>(p - from)));
}

bool inMultiByteCharacter(const EditDocument *doc, int p) {
    if (p < 0 || p >= doc->length || doc->text[p].ch < 0x80)
        return false;
    int start = utf8::isContinuation(doc->text[p].ch) ? charStartBefore(doc, p + 1) : p;
    return start <= p && charLengthAt(doc, start) > p - start;
}

CharacterCell characterCellIn(const unsigned char *bytes, int available, int column, int tab) {
    if (available <= 0)
        return {1, 0, 0};
    unsigned char b = bytes[0];
    if (b == '\n')
        return {1, 0, 0};
    if (b == '\t')
        return {1, tab - column % tab, 0};
    if (b < 0x80)
        return {1, 1, 0};
    int length = utf8::sequenceLength(bytes, static_cast<size_t>(std::min(4, available)));
    if (length == 1)
        return {1, 1, 0};
    char32_t c = utf8::decode(bytes, length);
    int columns = utf8::columnsOf(c);
    return {length, columns, columns == 2 ? c : utf8::shownAs(c)};  // a wide character is never a placeholder
}

CharacterCell characterCellAt(const EditDocument *doc, int p, int column, int tab) {
    if (p >= doc->length)
        return {1, 0, 0};
    unsigned char bytes[4] = {doc->text[p].ch};
    if (bytes[0] < 0x80)
        return characterCellIn(bytes, 1, column, tab);
    return characterCellIn(bytes, bytesAt(doc, p, bytes), column, tab);
}

int columnAt(EditDocument *doc, int offset, int tab) {
    if (doc->text == nullptr)
        return 0;
    tab = std::max(tab, 1);
    offset = std::clamp(offset, 0, doc->length);
    const ColumnMark *below, *above;
    nearestMarks(doc, offset, tab, below, above);
    int p, column, lineStart;
    if (below != nullptr && offset - below->offset <= markReach) {
        p = below->offset;
        column = below->column;
        lineStart = below->lineStart;
        if (walkAndMark(doc, lineStart, p, column, offset, tab))
            return column;
    }
    if (above != nullptr && above->offset - offset <= markReach) {
        p = above->offset;
        column = above->column;
        lineStart = above->lineStart;
        if (lineStart <= offset && walkBack(doc, p, column, -1, offset, tab)) {
            remember(doc, lineStart, p, column, tab, above->offset);
            return column;
        }
    }
    lineStart = lineStartOf(doc, offset);
    p = lineStart;
    column = 0;
    walkAndMark(doc, lineStart, p, column, offset, tab);
    return column;
}

LinePosition positionAtColumn(EditDocument *doc, int lineStart, int column, int tab) {
    tab = std::max(tab, 1);
    if (doc->text == nullptr)
        return {0, 0};
    if (column <= 0)
        return {lineStart, 0};
    // The known place nearest the column on this line, from below or above.
    LinePosition from{lineStart, 0};
    const ColumnMark *above = nullptr;
    for (const ColumnMark &m : doc->columnMarks.marks) {
        if (m.lineStart != lineStart || m.tab != tab)
            continue;
        if (m.column <= column && m.column > from.column)
            from = {m.offset, m.column};
        if (m.column > column && (above == nullptr || m.column < above->column))
            above = &m;
    }
    if (above != nullptr && above->column - column < column - from.column) {
        int p = above->offset, c = above->column;
        if (walkBack(doc, p, c, column, -1, tab)) {
            remember(doc, lineStart, p, c, tab, above->offset);
            return {p, c};
        }
    }
    const TextCell *text = doc->text;
    int p = from.offset, c = from.column;
    while (p < doc->length && c < column) {
        unsigned char b = text[p].ch;
        if (b >= ' ' && b < 0x80) {
            ++c;
            ++p;
            continue;
        }
        CharacterCell cell = characterCellAt(doc, p, c, tab);
        if (cell.columns == 0 || c + cell.columns > column)
            break;
        c += cell.columns;
        p += cell.length;
    }
    remember(doc, lineStart, p, c, tab, from.offset);
    return {p, c};
}
