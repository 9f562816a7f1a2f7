#include "editor/text_changes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor/edit_document.h"
#include "editor/line_widths.h"
#include "editor/text_columns.h"
#include "editor/view_colouring.h"
#include "syntax/cell_scan.h"
#include "syntax/colorize.h"

namespace {

// Line feeds are counted sixteen bytes at a time, in byte counters that are
// summed before they can overflow: line numbers far from a known one cost
// about what reading the cells costs. feedsAt(i) answers the lanes from i
// on, 1 where a line feed is; i advances `per` at a time while it can.
template<class FeedsAt>
int countFeedLanes(int &i, int to, int per, FeedsAt feedsAt) {
    using namespace cellscan;
    int n = 0;
    while (i + per <= to) {
        Lanes counts = splat(0);
        for (int round = 0; round < 255 && i + per <= to; ++round, i += per)
            counts += feedsAt(i);
        unsigned char c[sizeof(Lanes)];
        std::memcpy(c, &counts, sizeof c);
        for (unsigned char b : c)
            n += b;
    }
    return n;
}

int countFeeds(const TextCell *text, int from, int to) {
    using namespace cellscan;
    const Lanes characters = characterBytes(), feed = splat('\n'), one = splat(1);
    int i = from;
    int n = countFeedLanes(i, to, step, [&](int p) { return one & characters & bytes(load(text + p) == feed); });
    for (; i < to; ++i)
        n += text[i].ch == '\n';
    return n;
}

// The same over n bytes about to be put in cells.
int countFeedBytes(const char *text, int n) {
    using namespace cellscan;
    const auto *b = reinterpret_cast<const unsigned char *>(text);
    const Lanes feed = splat('\n'), one = splat(1);
    int i = 0;
    int feeds = countFeedLanes(i, n, static_cast<int>(sizeof(Lanes)),
                               [&](int p) { return one & bytes(loadBytes(b + p) == feed); });
    for (; i < n; ++i)
        feeds += b[i] == '\n';
    return feeds;
}

// Cells passed over a block at a time while the block holds fewer line
// feeds than are still to be passed.
constexpr int feedBlock = 1 << 10;

// The offset just past the count-th line feed from `from`, or the length.
int forwardPastFeeds(const EditDocument *doc, int from, int count) {
    int p = from;
    for (int feeds; count > 0 && p + feedBlock <= doc->length &&
                    (feeds = countFeeds(doc->text, p, p + feedBlock)) < count;
         p += feedBlock)
        count -= feeds;
    while (count > 0 && p < doc->length) {
        if (doc->text[p++].ch == '\n')
            --count;
    }
    return p;
}

// The start of the line `count` lines before the line that starts at `from`:
// just after the (count + 1)-th line feed before it, or 0.
int backOverLines(const EditDocument *doc, int from, int count) {
    if (count <= 0)
        return from;
    int needed = count + 1, p = from;
    for (int feeds; p - feedBlock >= 0 && (feeds = countFeeds(doc->text, p - feedBlock, p)) < needed; p -= feedBlock)
        needed -= feeds;
    for (; p > 0; --p)
        if (doc->text[p - 1].ch == '\n' && --needed == 0)
            return p;
    return 0;
}

void remember(EditDocument *doc, int offset, int line) {
    doc->knownLineOffset = offset;
    doc->knownLine = line;
}

// Line marks are laid this far apart, ahead of need while no input waits,
// or all at once the first time a line number is counted further than that.
constexpr int markStep = 1 << 20;

// Lays up to `count` more marks on from the last one.
void layLineMarks(EditDocument *doc, int count) {
    int p = doc->lineMarks.empty() ? 0 : doc->lineMarks.back().offset;
    int line = doc->lineMarks.empty() ? 0 : doc->lineMarks.back().line;
    for (; count > 0 && p < doc->length - markStep; --count) {
        line += countFeeds(doc->text, p, p + markStep);
        p += markStep;
        doc->lineMarks.push_back({p, line});
    }
}

bool lineMarksLaid(const EditDocument *doc) {
    const int last = doc->lineMarks.empty() ? 0 : doc->lineMarks.back().offset;
    return doc->text == nullptr || last >= doc->length - markStep;
}

// The line marks, laid if a count from `from` to `to` would be long.
const std::vector<LineMark> &marksFor(EditDocument *doc, int distance) {
    if (distance > markStep && !lineMarksLaid(doc))
        layLineMarks(doc, doc->length / markStep);
    return doc->lineMarks;
}

// Keeps the line marks in step with n cells holding `feeds` line feeds
// inserted at pos (n > 0) or removed from it (n < 0).
void shiftLineMarks(EditDocument *doc, int pos, int n, int feeds) {
    auto &marks = doc->lineMarks;
    if (n < 0)  // the marks in what was removed go with it
        marks.erase(std::upper_bound(marks.begin(), marks.end(), pos, [](int p, const LineMark &m) { return p < m.offset; }),
                    std::upper_bound(marks.begin(), marks.end(), pos - n,
                                     [](int p, const LineMark &m) { return p < m.offset; }));
    for (LineMark &mark : marks)
        if (mark.offset > pos) {
            mark.offset += n;
            mark.line += feeds;
        }
}

// Before n cells are inserted at pos (n > 0), removed from it (n < 0) or
// the cell at pos replaced (n == 0): the restart points after it move with
// the text, to be checked again; a far part after it no longer holds.
void coloursChangedAt(EditDocument *doc, int pos, int n) {
    doc->restartPoints.changed(pos, n);
    if (pos < doc->farFrom)
        dropFarPart(doc);
}

}  // namespace

bool layLineMarksAhead(EditDocument *doc) {
    if (lineMarksLaid(doc))
        return false;
    layLineMarks(doc, 2);
    return true;
}

int lineStartOf(const EditDocument *doc, int p) { return cellscan::lineStartAt(doc->text, p); }

int lineEndOf(const EditDocument *doc, int p) { return cellscan::findChar(doc->text, p, doc->length, '\n'); }

int lineIndex(EditDocument *doc, int p) {
    int line = lineOfOffset(doc, p);
    return p != 0 && doc->text[p - 1].ch != '\n' ? line + 1 : line;
}

int topAfterChange(const EditDocument *doc, int top, int p, int delta) {
    if (delta > 0) {
        if (top >= p)
            top += delta;
    } else if (delta < 0 && top >= p) {
        top = top >= p - delta ? top + delta : p;
    }
    // The top row always shows a whole line: a change that leaves the first
    // visible line's start inside a line (text put before it on its line, or
    // the line feed before it removed) shows that line from its start.
    return doc->text != nullptr ? lineStartOf(doc, std::clamp(top, 0, doc->length)) : top;
}

void textReplaced(EditDocument *doc, int lineFeeds) {
    doc->lineWidths = LineWidths{};
    doc->lineFeeds = lineFeeds;
    remember(doc, 0, 0);
    doc->lineMarks.clear();
    forgetColours(doc);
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
    // From the nearest line mark before it, when the known places are far.
    const int nearest = std::min({offset, std::abs(offset - known), doc->length - offset});
    const auto &marks = marksFor(doc, nearest);
    if (auto after = std::upper_bound(marks.begin(), marks.end(), offset,
                                      [](int p, const LineMark &m) { return p < m.offset; });
        after != marks.begin() && offset - std::prev(after)->offset < nearest) {
        const int line = std::prev(after)->line + countFeeds(doc->text, std::prev(after)->offset, offset);
        remember(doc, offset, line);
        return line;
    }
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
    // From the last line mark before the line, when the known places are far.
    const int nearest = std::min({line, std::abs(line - knownLine), doc->lineFeeds - line});
    const auto &marks = marksFor(doc, nearest * 2);
    if (auto after = std::lower_bound(marks.begin(), marks.end(), line,
                                      [](const LineMark &m, int l) { return m.line < l; });
        after != marks.begin() && line - std::prev(after)->line < nearest) {
        const int offset = forwardPastFeeds(doc, std::prev(after)->offset, line - std::prev(after)->line);
        remember(doc, offset, line);
        return offset;
    }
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

TextMemory insertCells(EditDocument *doc, int pos, const char *bytes, int n) {
    if (n <= 0)
        return TextMemory::ok;
    if (doc->text == nullptr)
        return TextMemory::outOfMemory;
    if (TextMemory room = commitText(doc, doc->length + n + 1); room != TextMemory::ok)
        return room;
    coloursChangedAt(doc, pos, n);
    TextCell *text = doc->text;
    linesChanging(doc, pos, pos);  // may measure with the column marks, before they are dropped
    doc->columnMarks.changedAt(pos);
    std::memmove(text + pos + n, text + pos, sizeof(TextCell) * static_cast<size_t>(doc->length - pos + 1));
    fillCells(text + pos, reinterpret_cast<const unsigned char *>(bytes), n, doc->plainColour());
    const int feeds = countFeedBytes(bytes, n);
    doc->length += n;
    doc->lineFeeds += feeds;
    if (doc->knownLineOffset > pos)
        remember(doc, doc->knownLineOffset + n, doc->knownLine + feeds);
    shiftLineMarks(doc, pos, n, feeds);
    doc->resumePoints.textChanged(pos, 0, n);
    if (doc->colouredTo > pos)
        doc->colouredTo += n;
    if (doc->farTo > pos)
        doc->farTo += n;
    linesChanged(doc, pos, pos + n, bytes);
    return TextMemory::ok;
}

void removeCells(EditDocument *doc, int pos, int n, int feeds) {
    if (doc->text == nullptr || n <= 0)
        return;
    if (n > doc->length - pos) {
        n = doc->length - pos;
        feeds = -1;
    }
    coloursChangedAt(doc, pos, -n);
    TextCell *text = doc->text;
    linesChanging(doc, pos, pos + n);
    if (feeds < 0)
        feeds = countFeeds(text, pos, pos + n);
    doc->columnMarks.changedAt(pos);
    std::memmove(text + pos, text + pos + n, sizeof(TextCell) * static_cast<size_t>(doc->length - pos - n + 1));
    doc->length -= n;
    doc->lineFeeds -= feeds;
    if (doc->knownLineOffset >= pos + n)
        remember(doc, doc->knownLineOffset - n, doc->knownLine - feeds);
    else if (doc->knownLineOffset > pos)
        remember(doc, 0, 0);
    shiftLineMarks(doc, pos, -n, -feeds);
    doc->resumePoints.textChanged(pos, n, 0);
    if (doc->colouredTo >= pos + n)
        doc->colouredTo -= n;
    else if (doc->colouredTo > pos)
        doc->colouredTo = colourRestartBefore(text, pos);
    if (doc->farTo >= pos + n) {
        doc->farTo -= n;
    } else if (doc->farTo > pos) {
        const int cut = std::max(colourRestartBefore(text, pos), doc->farFrom);
        paintCells(text, cut, pos - cut, doc->plainColour());
        doc->farTo = cut;
        if (doc->farTo == doc->farFrom)
            doc->farFrom = doc->farTo = 0;
    }
    linesChanged(doc, pos, pos);
}

void replaceCell(EditDocument *doc, int pos, unsigned char ch) {
    if (doc->text == nullptr || pos < 0 || pos >= doc->length || ch == 0)
        return;
    coloursChangedAt(doc, pos, 0);
    int change = (ch == '\n') - (doc->text[pos].ch == '\n');
    // Only tabs, line ends and bytes of characters outside ASCII change how wide a line is.
    auto widthByte = [](unsigned char c) { return c == '\t' || c == '\n' || c >= 0x80; };
    bool widthMayChange = widthByte(ch) || widthByte(doc->text[pos].ch);
    if (widthMayChange)
        linesChanging(doc, pos, pos + 1);
    doc->text[pos].ch = ch;
    doc->columnMarks.changedAt(pos);
    if (widthMayChange)
        linesChanged(doc, pos, pos + 1);
    doc->lineFeeds += change;
    if (doc->knownLineOffset > pos)
        doc->knownLine += change;
    for (LineMark &mark : doc->lineMarks)
        mark.line += mark.offset > pos ? change : 0;
}
