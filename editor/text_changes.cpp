#include "editor/text_changes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor/edit_document.h"
#include "editor/text_columns.h"
#include "syntax/colorize.h"

namespace {

int countFeeds(const TextCell *text, int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i)
        n += text[i].ch == '\n';
    return n;
}

// The offset just past the count-th line feed from `from`, or the length.
int forwardPastFeeds(const EditDocument *doc, int from, int count) {
    int p = from;
    while (count > 0 && p < doc->length) {
        if (doc->text[p++].ch == '\n')
            --count;
    }
    return p;
}

// The start of the line `count` lines before the line that starts at `from`.
int backOverLines(const EditDocument *doc, int from, int count) {
    int p = from;
    for (; count > 0 && p > 0; --count)
        p = lineStartOf(doc, p - 1);
    return p;
}

// The widest of the lines from the one holding `from` to the one holding
// `to`, in screen columns. The first line's width is the column of its end,
// which the column marks find without walking a long line from its start;
// the lines after it are walked once.
int widestBetween(EditDocument *doc, int from, int to) {
    const int tab = std::max(1, doc->tabWidth);
    int p = lineEndOf(doc, from), last = lineEndOf(doc, std::max(from, to));
    int widest = columnAt(doc, p, tab), column = 0;
    while (p < last) {
        unsigned char c = doc->text[p].ch;
        if (c == '\n') {
            column = 0;
            ++p;
            continue;
        }
        if (c < 0x80) {  // ASCII and tabs without the character rules
            column = c == '\t' ? (column / tab + 1) * tab : column + 1;
            ++p;
        } else {
            CharacterCell cell = characterCellAt(doc, p, column, tab);
            column += cell.columns;
            p += cell.length;
        }
        widest = std::max(widest, column);
    }
    return widest;
}

// Lines from..to have been changed or made: the widest can only have grown.
void widen(EditDocument *doc, int from, int to) {
    if (doc->widestLine >= 0)
        doc->widestLine = std::max(doc->widestLine, widestBetween(doc, from, to));
}

// Lines from..to are about to change: if one of them is the widest, the widest is unknown.
void mayNarrow(EditDocument *doc, int from, int to) {
    if (doc->widestLine >= 0 && widestBetween(doc, from, to) >= doc->widestLine)
        doc->widestLine = -1;
}

void remember(EditDocument *doc, int offset, int line) {
    doc->knownLineOffset = offset;
    doc->knownLine = line;
}

}  // namespace

int lineStartOf(const EditDocument *doc, int p) {
    while (p > 0 && doc->text[p - 1].ch != '\n')
        --p;
    return p;
}

int lineEndOf(const EditDocument *doc, int p) {
    while (p < doc->length && doc->text[p].ch != '\n')
        ++p;
    return p;
}

int widestLine(EditDocument *doc) {
    if (doc->widestLine < 0)
        doc->widestLine = doc->text != nullptr ? widestBetween(doc, 0, doc->length) : 0;
    return doc->widestLine;
}

void lineWidthsChanged(EditDocument *doc) { doc->widestLine = -1; }

void textReplaced(EditDocument *doc, int lineFeeds) {
    doc->widestLine = -1;
    doc->lineFeeds = lineFeeds;
    remember(doc, 0, 0);
    doc->colouredTo = 0;
    doc->columnMarks.clear();
}

int lineOfOffset(EditDocument *doc, int offset) {
    if (doc->text == nullptr)
        return 0;
    offset = std::clamp(offset, 0, doc->length);
    // The end's line is always known; asking for it keeps the remembered
    // position where the caret works.
    if (offset == doc->length)
        return doc->lineFeeds;
    int known = std::clamp(doc->knownLineOffset, 0, doc->length);
    // Count from the nearest of the start, the known position and the end.
    int line;
    if (offset <= known / 2)
        line = countFeeds(doc->text, 0, offset);
    else if (offset <= known)
        line = doc->knownLine - countFeeds(doc->text, offset, known);
    else if (offset - known <= doc->length - offset)
        line = doc->knownLine + countFeeds(doc->text, known, offset);
    else
        line = doc->lineFeeds - countFeeds(doc->text, offset, doc->length);
    remember(doc, offset, line);
    return line;
}

int offsetOfLine(EditDocument *doc, int line) {
    if (doc->text == nullptr || line <= 0)
        return 0;
    if (line > doc->lineFeeds)
        return doc->length;
    int known = std::clamp(doc->knownLineOffset, 0, doc->length);
    int knownLine = doc->knownLine;
    // The start of the known position's line, then the nearest way to the wanted one.
    int knownStart = lineStartOf(doc, known);
    int offset;
    if (line < knownLine - line)
        offset = forwardPastFeeds(doc, 0, line);
    else if (line <= knownLine)
        offset = backOverLines(doc, knownStart, knownLine - line);
    else if (line - knownLine <= doc->lineFeeds - line)
        offset = forwardPastFeeds(doc, knownStart, line - knownLine);
    else
        offset = backOverLines(doc, lineStartOf(doc, doc->length), doc->lineFeeds - line);
    remember(doc, offset, line);
    return offset;
}

int insertCells(EDITDATA *view, int pos, const char *bytes, int n) {
    EditDocument *doc = view->document;
    if (n <= 0)
        return 1;
    if (doc->text == nullptr || !commitText(view, doc->length + n + 1))
        return 0;
    TextCell *text = doc->text;
    doc->columnMarks.changedAt(pos);
    std::memmove(text + pos + n, text + pos, sizeof(TextCell) * static_cast<size_t>(doc->length - pos + 1));
    fillCells(text + pos, reinterpret_cast<const unsigned char *>(bytes), n, doc->plainColour());
    const auto feeds = static_cast<int>(std::count(bytes, bytes + n, '\n'));
    doc->length += n;
    doc->lineFeeds += feeds;
    if (doc->knownLineOffset > pos)
        remember(doc, doc->knownLineOffset + n, doc->knownLine + feeds);
    if (doc->colouredTo > pos)
        doc->colouredTo += n;
    widen(doc, pos, pos + n);
    return 1;
}

void removeCells(EDITDATA *view, int pos, int n) {
    EditDocument *doc = view->document;
    if (doc->text == nullptr || n <= 0)
        return;
    n = std::min(n, doc->length - pos);
    TextCell *text = doc->text;
    mayNarrow(doc, pos, pos + n);
    int feeds = countFeeds(text, pos, pos + n);
    doc->columnMarks.changedAt(pos);
    std::memmove(text + pos, text + pos + n, sizeof(TextCell) * static_cast<size_t>(doc->length - pos - n + 1));
    doc->length -= n;
    doc->lineFeeds -= feeds;
    if (doc->knownLineOffset >= pos + n)
        remember(doc, doc->knownLineOffset - n, doc->knownLine - feeds);
    else if (doc->knownLineOffset > pos)
        remember(doc, 0, 0);
    if (doc->colouredTo >= pos + n)
        doc->colouredTo -= n;
    else if (doc->colouredTo > pos)
        doc->colouredTo = colourRestartBefore(text, pos);
    widen(doc, pos, pos);
}

void replaceCell(EDITDATA *view, int pos, unsigned char ch) {
    EditDocument *doc = view->document;
    if (doc->text == nullptr || pos < 0 || pos >= doc->length || ch == 0)
        return;
    int change = (ch == '\n') - (doc->text[pos].ch == '\n');
    // Only tabs, line ends and bytes of characters outside ASCII change how wide a line is.
    auto widthByte = [](unsigned char c) { return c == '\t' || c == '\n' || c >= 0x80; };
    bool widthMayChange = widthByte(ch) || widthByte(doc->text[pos].ch);
    if (widthMayChange)
        mayNarrow(doc, pos, pos);
    doc->text[pos].ch = ch;
    doc->columnMarks.changedAt(pos);
    if (widthMayChange)
        widen(doc, pos, pos);
    doc->lineFeeds += change;
    if (doc->knownLineOffset > pos)
        doc->knownLine += change;
}
