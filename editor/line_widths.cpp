#include "editor/line_widths.h"

#include <algorithm>

#include "editor/edit_document.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"
#include "syntax/cell_scan.h"

namespace {

// A count keeps this many of the widest lines; the list is cut back to it
// when changes have made it twice as long.
constexpr size_t kept = 1024;

// Calls fn(start, end, width) for each line that holds an offset from..to.
// The first line's width is the column of its end, which the column marks
// find without walking a long line from its start; its start is passed as
// firstStart, which may be -1 (not known). The lines after it are measured
// from their starts.
template<class Fn>
void measureLines(EditDocument *doc, int from, int to, int firstStart, Fn fn) {
    const int tab = std::max(1, doc->tabWidth);
    int end = lineEndOf(doc, from);
    fn(firstStart, end, columnAt(doc, end, tab));
    while (end < doc->length && end < to) {
        const int start = end + 1;
        const int width = lineWidthFrom(doc, start, tab, end);
        fn(start, end, width);
    }
}

bool byStart(const WideLine &a, const WideLine &b) { return a.start < b.start; }

// Cuts a list grown past twice `kept` lines back to the kept widest, or to
// only a count of them when more than that share the widest width.
void keepWidest(LineWidths &w) {
    std::vector<WideLine> &lines = w.wide;
    const auto nth = lines.begin() + (kept - 1);
    std::nth_element(lines.begin(), nth, lines.end(),
                     [](const WideLine &a, const WideLine &b) { return a.width > b.width; });
    const int least = nth->width;
    const int widest =
        std::max_element(lines.begin(), nth + 1, [](const WideLine &a, const WideLine &b) { return a.width < b.width; })
            ->width;
    w.tied = -1;
    if (widest > least) {
        w.threshold = least + 1;
    } else {
        w.threshold = widest + 1;
        w.tied = static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [widest](const WideLine &l) { return l.width == widest; }));
    }
    std::erase_if(lines, [&w](const WideLine &l) { return l.width < w.threshold; });
    std::sort(lines.begin(), lines.end(), byStart);
}

// Measures every line. Only the widest lines are held while counting: the
// narrowest of them is dropped when a wider line comes.
void countAll(EditDocument *doc) {
    LineWidths &w = doc->lineWidths;
    const int tab = std::max(1, doc->tabWidth);
    const auto wider = [](const WideLine &a, const WideLine &b) { return a.width > b.width; };
    std::vector<WideLine> heap;  // the narrowest first
    heap.reserve(kept + 1);
    int widest = -1, widestCount = 0;
    for (int start = 0;;) {
        int end = start;
        const int width = lineWidthFrom(doc, start, tab, end);
        if (width > widest)
            widest = width, widestCount = 0;
        widestCount += width == widest;
        if (heap.size() < kept || width > heap.front().width) {
            heap.push_back({start, end, width});
            std::push_heap(heap.begin(), heap.end(), wider);
            if (heap.size() > kept) {
                std::pop_heap(heap.begin(), heap.end(), wider);
                heap.pop_back();
            }
        }
        if (end >= doc->length)
            break;
        start = end + 1;
    }
    w.counted = true;
    w.tied = -1;
    w.threshold = 0;  // fewer lines than are kept: all of them are listed
    if (heap.size() == kept && heap.front().width == widest) {
        // More lines of the widest width than are kept: only their count is.
        w.threshold = widest + 1;
        w.tied = widestCount;
        heap.clear();
    } else if (heap.size() == kept) {
        w.threshold = heap.front().width + 1;
    }
    std::erase_if(heap, [&w](const WideLine &l) { return l.width < w.threshold; });
    std::sort(heap.begin(), heap.end(), byStart);
    w.wide = std::move(heap);
}

}  // namespace

int lineWidthFrom(const EditDocument *doc, int start, int tab, int &end) {
    using namespace cellscan;
    const TextCell *text = doc->text;
    const int length = doc->length;
    // Printable ASCII is one column a cell, passed eight cells at a time;
    // the other characters go one by one.
    const Lanes characters = characterBytes(), space = splat(' '), printable = splat(0x80 - ' ');
    int p = start, column = 0;
    for (;;) {
        for (; p + step <= length; p += step, column += step)
            if (const Lanes other = characters & bytes(static_cast<Lanes>(load(text + p) - space) >= printable);
                any(other)) {
                const int k = firstCell(other);
                p += k;
                column += k;
                break;
            }
        if (p >= length)
            break;
        const unsigned char c = text[p].ch;
        if (c == '\n')
            break;
        if (c == '\t') {
            column = (column / tab + 1) * tab;
            ++p;
        } else if (c < 0x80) {
            ++column;
            ++p;
        } else {
            const CharacterCell cell = characterCellAt(doc, p, column, tab);
            column += cell.columns;
            p += cell.length;
        }
    }
    end = std::min(p, length);
    return column;
}

int widestLine(EditDocument *doc) {
    if (doc->text == nullptr)
        return 0;
    LineWidths &w = doc->lineWidths;
    if (!w.counted)
        countAll(doc);
    int widest = w.tied > 0 ? w.threshold - 1 : 0;
    for (const WideLine &l : w.wide)
        widest = std::max(widest, l.width);
    return widest;
}

void lineWidthsChanged(EditDocument *doc) { doc->lineWidths = LineWidths{}; }

void linesChanging(EditDocument *doc, int from, int to) {
    LineWidths &w = doc->lineWidths;
    if (!w.counted || doc->text == nullptr)
        return;
    const auto lo = std::lower_bound(w.wide.begin(), w.wide.end(), from,
                                     [](const WideLine &l, int p) { return l.end < p; });
    const auto hi = std::upper_bound(lo, w.wide.end(), to, [](int p, const WideLine &l) { return p < l.start; });
    w.heldStart = lo != hi && lo->start <= from ? lo->start : -1;
    // The unlisted lines of the tied width are counted out; listed lines are wider.
    if (w.tied > 0)
        measureLines(doc, from, to, w.heldStart, [&w](int, int, int width) { w.tied -= width == w.threshold - 1; });
    w.cut = static_cast<int>(lo - w.wide.begin());
    w.wide.erase(lo, hi);
    w.lengthBefore = doc->length;
}

void linesChanged(EditDocument *doc, int from, int to) {
    LineWidths &w = doc->lineWidths;
    if (!w.counted || doc->text == nullptr)
        return;
    const int moved = doc->length - w.lengthBefore;
    for (auto l = w.wide.begin() + w.cut; l != w.wide.end(); ++l) {
        l->start += moved;
        l->end += moved;
    }
    std::vector<WideLine> made;
    measureLines(doc, from, to, w.heldStart, [&](int start, int end, int width) {
        if (width >= w.threshold)
            made.push_back({start >= 0 ? start : lineStartOf(doc, from), end, width});
        else if (w.tied >= 0 && width == w.threshold - 1)
            ++w.tied;
    });
    w.wide.insert(w.wide.begin() + w.cut, made.begin(), made.end());
    if (w.wide.empty() && w.tied <= 0)
        w = LineWidths{};  // nothing kept says how wide: counted again when asked
    else if (w.wide.size() > 2 * kept)
        keepWidest(w);
}
