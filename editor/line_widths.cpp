#include "editor/line_widths.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/edit_document.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"
#include "syntax/cell_scan.h"

namespace {

using cellscan::Lanes;

// One bit per byte of v, byte i in bit i: its top bit.
unsigned topBits(Lanes v) {
#if defined(__SSE2__)
    __m128i m;
    std::memcpy(&m, &v, sizeof m);
    return static_cast<unsigned>(_mm_movemask_epi8(m));
#else
    unsigned char b[sizeof(Lanes)];
    std::memcpy(b, &v, sizeof b);
    unsigned bits = 0;
    for (unsigned i = 0; i < sizeof b; ++i)
        bits |= (b[i] >> 7u) << i;
    return bits;
#endif
}

// Set bits of a block's sixteen, without the library call a machine with no
// population count instruction would make.
constexpr auto bitsIn = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(std::popcount(i));
    return table;
}();
int bitCount(unsigned sixteenBits) { return bitsIn[sixteenBits & 255] + bitsIn[(sixteenBits >> 8) & 255]; }

// The characters a line is measured over, sixteen at a time: the
// document's cells, or bytes about to be put in them.
struct Cells {
    const EditDocument *doc;
    int length() const { return doc->length; }
    Lanes sixteen(int p) const {
        using namespace cellscan;
        return __builtin_shufflevector(load(doc->text + p), load(doc->text + p + step), 0, 2, 4, 6, 8, 10, 12, 14, 16,
                                       18, 20, 22, 24, 26, 28, 30);
    }
    unsigned char at(int p) const { return doc->text[p].ch; }
    CharacterCell character(int p, int column, int tab) const { return characterCellAt(doc, p, column, tab); }
};

struct Bytes {
    const unsigned char *bytes;
    int n;
    int length() const { return n; }
    Lanes sixteen(int p) const { return cellscan::loadBytes(bytes + p); }
    unsigned char at(int p) const { return bytes[p]; }
    CharacterCell character(int p, int column, int tab) const { return characterCellIn(bytes + p, n - p, column, tab); }
};

// Display columns of the line of `text` that starts at `start`, and its end.
// Printable ASCII is one column a character; tabs and line feeds are taken
// from a block's bits; a character outside ASCII (or another control
// character) is walked on its own.
template<class Text>
int widthFrom(const Text &text, int start, int tab, int &end) {
    using cellscan::bytes;
    using cellscan::splat;
    constexpr int block = 16;
    const int length = text.length();
    const Lanes space = splat(' '), printable = splat(0x80 - ' '), tabs = splat('\t'), feeds = splat('\n');
    const bool tabIsPower = (tab & (tab - 1)) == 0;
    const auto pastTab = [tab, tabIsPower](int column) {
        return tabIsPower ? (column | (tab - 1)) + 1 : (column / tab + 1) * tab;
    };
    int p = start, column = 0;
    for (;;) {
        for (; p + block <= length; p += block) {
            const Lanes v = text.sixteen(p);
            const unsigned other = topBits(bytes(static_cast<Lanes>(v - space) >= printable));
            if (other == 0) {
                column += block;
                continue;
            }
            const unsigned tabBits = topBits(bytes(v == tabs)), feedBits = topBits(bytes(v == feeds));
            if ((other & ~(tabBits | feedBits)) != 0)
                break;  // a character for the walk below
            int passed = 0;
            for (unsigned bits = other; bits != 0; bits &= bits - 1) {
                const int k = std::countr_zero(bits);
                column += k - passed;
                passed = k + 1;
                if ((feedBits >> k) & 1u) {
                    end = p + k;
                    return column;
                }
                column = pastTab(column);
            }
            column += block - passed;
        }
        if (p >= length)
            break;
        const unsigned char c = text.at(p);
        if (c == '\n')
            break;
        if (c == '\t') {
            column = pastTab(column);
            ++p;
        } else if (c < 0x80) {
            ++column;
            ++p;
        } else {
            const CharacterCell cell = text.character(p, column, tab);
            column += cell.columns;
            p += cell.length;
        }
    }
    end = std::min(p, length);
    return column;
}

// Passes over the lines of `text` from `start` (a line start), calling
// onLine(start, end) only for those that may be at least `least` columns
// wide: a line is no wider than its characters with each tab counted as a
// whole stop, and that bound comes from a block's bits without walking its
// characters. Answers the start of the line that runs to the end of the text
// (no line feed ends it). `least` may rise while it passes.
template<class Text, class OnLine>
int skimLines(const Text &text, int start, int tab, const int &least, OnLine onLine) {
    using cellscan::bytes;
    using cellscan::splat;
    constexpr int block = 16;
    const int length = text.length();
    const Lanes tabs = splat('\t'), feeds = splat('\n');
    const long long tabExtra = tab - 1;
    long long tabCount = 0;
    const auto lineEnds = [&](int end) {
        if (end - start + tabCount * tabExtra >= least)
            onLine(start, end);
        start = end + 1;
        tabCount = 0;
    };
    int p = start;
    for (; p + block <= length; p += block) {
        const Lanes v = text.sixteen(p);
        unsigned tabBits = topBits(bytes(v == tabs));
        for (unsigned feedBits = topBits(bytes(v == feeds)); feedBits != 0; feedBits &= feedBits - 1) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(feedBits));
            tabCount += bitCount(tabBits & ((1u << k) - 1));
            tabBits &= ~((2u << k) - 1);
            lineEnds(p + static_cast<int>(k));
        }
        tabCount += bitCount(tabBits);
    }
    for (; p < length; ++p) {
        const unsigned char c = text.at(p);
        if (c == '\n')
            lineEnds(p);
        tabCount += c == '\t';
    }
    return start;
}

// A count keeps this many of the widest lines; the list is cut back to it
// when changes have made it twice as long.
constexpr size_t kept = 1024;

// Calls fn(start, end, width) for each line that holds an offset from..to
// and may be at least `least` columns wide (the narrower ones may be passed
// over). The first line's width is the column of its end, which the column
// marks find without walking a long line from its start; its start is
// passed as firstStart, which may be -1 (not known). The lines after it are
// measured from their starts, from `inserted` (the bytes of from..to, when
// given) while they end within it.
template<class Fn>
void measureLines(EditDocument *doc, int from, int to, int firstStart, const char *inserted, const int &least, Fn fn) {
    const int tab = std::max(1, doc->tabWidth);
    int end = lineEndOf(doc, from);
    fn(firstStart, end, columnAt(doc, end, tab));
    if (end >= doc->length || end >= to)
        return;
    int start = end + 1;
    if (inserted != nullptr) {
        const Bytes bytes{reinterpret_cast<const unsigned char *>(inserted), to - from};
        start = from + skimLines(bytes, start - from, tab, least, [&](int lineStart, int lineEnd) {
                    int ignored = 0;
                    fn(from + lineStart, from + lineEnd, widthFrom(bytes, lineStart, tab, ignored));
                });
    }
    for (;; start = end + 1) {  // the rest from the cells
        fn(start, end, lineWidthFrom(doc, start, tab, end));
        if (end >= doc->length || end >= to)
            return;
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
    const int widest = std::max_element(lines.begin(), nth + 1, [](const WideLine &a, const WideLine &b) {
                           return a.width < b.width;
                       })->width;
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
    int widest = -1, widestCount = 0, least = 0;
    const auto measured = [&](int start, int end, int width) {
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
            // Once the heap is full, a line narrower than its narrowest
            // matters neither to it nor to the count of the widest.
            if (heap.size() == kept)
                least = heap.front().width;
        }
    };
    const Cells cells{doc};
    const int last = skimLines(cells, 0, tab, least, [&](int start, int end) {
        int ignored = 0;
        measured(start, end, widthFrom(cells, start, tab, ignored));
    });
    int end = last;
    measured(last, end, lineWidthFrom(doc, last, tab, end));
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

// Measures the lines the change from..to made and lists the wide ones.
void listLinesMade(EditDocument *doc, int from, int to, const char *inserted) {
    LineWidths &w = doc->lineWidths;
    // The lines made are listed in order at the cut; a long run of them (a
    // large paste into a text of few lines) is cut back as it comes.
    std::vector<WideLine> made;
    const auto listMade = [&w, &made](int nextStart) {
        w.wide.insert(w.wide.begin() + w.cut, made.begin(), made.end());
        made.clear();
        if (w.wide.size() > 2 * kept)
            keepWidest(w);
        w.cut = static_cast<int>(std::lower_bound(w.wide.begin(), w.wide.end(), nextStart,
                                                  [](const WideLine &l, int p) { return l.start < p; }) -
                                 w.wide.begin());
    };
    int least = w.tied >= 0 ? w.threshold - 1 : w.threshold;
    measureLines(doc, from, to, w.heldStart, inserted, least, [&](int start, int end, int width) {
        if (width >= w.threshold)
            made.push_back({start >= 0 ? start : lineStartOf(doc, from), end, width});
        else if (w.tied >= 0 && width == w.threshold - 1)
            ++w.tied;
        if (made.size() > 2 * kept) {
            listMade(end + 1);
            least = w.tied >= 0 ? w.threshold - 1 : w.threshold;
        }
    });
    listMade(to + 1);
}

// Whether the change from..to puts back the text the removal `back` took:
// the same place and length, the text as long as it was before the removal,
// and the tab width its lines were measured with.
bool puttingBack(const EditDocument &doc, const DroppedLines &back, int from, int to) {
    return back.to > back.from && back.from == from && back.to == to && back.lengthBefore == doc.length &&
           back.tab == std::max(1, doc.tabWidth);
}

// Lists again the lines a removal dropped, its text being back at from..to.
// Only the lines wholly within that text are taken from the record (they
// are its bytes' own); the first and the last line, which reach past it,
// are measured. Both lists are of every line at least as wide as their
// thresholds, so together they are of every line at least as wide as the
// higher one; the unlisted tied lines are no longer counted.
void listLinesBack(EditDocument *doc, const DroppedLines &back, int from, int to) {
    LineWidths &w = doc->lineWidths;
    if (back.threshold > w.threshold) {
        const auto narrower = [&back](const WideLine &l) { return l.width < back.threshold; };
        w.cut -= static_cast<int>(std::count_if(w.wide.begin(), w.wide.begin() + w.cut, narrower));
        std::erase_if(w.wide, narrower);
        w.threshold = back.threshold;
    }
    w.tied = -1;
    const int tab = std::max(1, doc->tabWidth);
    std::vector<WideLine> lines;
    lines.reserve(back.lines.size() + 2);
    const auto list = [&w, &lines](int start, int end, int width) {
        if (width >= w.threshold)
            lines.push_back({start, end, width});
    };
    int end = lineEndOf(doc, from);
    list(w.heldStart >= 0 ? w.heldStart : lineStartOf(doc, from), end, columnAt(doc, end, tab));
    if (end < to) {
        for (const WideLine &l : back.lines)
            if (l.start > from && l.end < to)
                list(l.start, l.end, l.width);
        const int start = lineStartOf(doc, to);
        list(start, end, lineWidthFrom(doc, start, tab, end));
    }
    w.wide.insert(w.wide.begin() + w.cut, lines.begin(), lines.end());
    if (w.wide.size() > 2 * kept)
        keepWidest(w);
}

}  // namespace

DroppedLines takeDroppedLines(EditDocument *doc) {
    DroppedLines taken = std::move(doc->lineWidths.dropped);
    doc->lineWidths.dropped = DroppedLines{};
    return taken;
}

void offerDroppedLines(EditDocument *doc, DroppedLines lines) {
    // Only counted widths take lines back: count them now, while the text is
    // without what goes back, rather than all of it after.
    if (lines.to >= lines.from && !doc->lineWidths.counted && doc->text != nullptr)
        countAll(doc);
    doc->lineWidths.restoring = std::move(lines);
}

int lineWidthFrom(const EditDocument *doc, int start, int tab, int &end) {
    return widthFrom(Cells{doc}, start, tab, end);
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
    w.dropped.to = -1;  // the record is of this change or none
    if (!w.counted || doc->text == nullptr)
        return;
    const auto lo =
        std::lower_bound(w.wide.begin(), w.wide.end(), from, [](const WideLine &l, int p) { return l.end < p; });
    const auto hi = std::upper_bound(lo, w.wide.end(), to, [](int p, const WideLine &l) { return p < l.start; });
    w.heldStart = lo != hi && lo->start <= from ? lo->start : -1;
    // The unlisted lines of the tied width are counted out; listed lines are wider.
    if (w.tied > 0)
        measureLines(doc, from, to, w.heldStart, nullptr, w.threshold - 1,
                     [&w](int, int, int width) { w.tied -= width == w.threshold - 1; });
    if (from < to) {
        DroppedLines &d = w.dropped;
        d.lines.assign(lo, hi);
        d.from = from;
        d.to = to;
        d.lengthBefore = doc->length;
        d.threshold = w.threshold;
        d.tab = std::max(1, doc->tabWidth);
    }
    w.cut = static_cast<int>(lo - w.wide.begin());
    w.wide.erase(lo, hi);
    w.lengthBefore = doc->length;
}

void linesChanged(EditDocument *doc, int from, int to, const char *inserted) {
    LineWidths &w = doc->lineWidths;
    if (!w.counted || doc->text == nullptr)
        return;
    const int moved = doc->length - w.lengthBefore;
    for (auto l = w.wide.begin() + w.cut; l != w.wide.end(); ++l) {
        l->start += moved;
        l->end += moved;
    }
    DroppedLines back = std::move(w.restoring);
    w.restoring = DroppedLines{};
    if (puttingBack(*doc, back, from, to))
        listLinesBack(doc, back, from, to);
    else
        listLinesMade(doc, from, to, inserted);
    if (w.wide.empty() && w.tied <= 0) {
        // Nothing kept says how wide: counted again when asked. What this
        // change dropped still holds for putting its text back.
        DroppedLines dropped = std::move(w.dropped);
        w = LineWidths{};
        w.dropped = std::move(dropped);
    }
}
