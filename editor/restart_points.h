// The line starts of a document at which colouring starts afresh, kept so a
// far jump searches for its restart only from the nearest one below it.
// They are laid ahead of need, a short step at a time while no input waits,
// and by far jumps on the way.
//
// A point depends only on the text before it. An edit moves the points after
// it with the text and marks the first of them; a marked point is checked
// again before anything past it is used: when it is still fresh, every later
// point holds too (the text between is unchanged), otherwise it goes and the
// next one is checked in its place.
#pragma once

#include <vector>

#include "syntax/text_cell.h"

struct SearchHighlight;

class RestartPoints {
public:
    // Points are laid about this many cells apart: a far jump searches at
    // most this far, and one step of the pass ahead takes well under a
    // millisecond.
    static constexpr int step = 1 << 18;

    // The cells points are found in: the text (ending in its terminator cell
    // at length), its language and the highlight it is coloured with (null
    // for none).
    struct Text {
        const TextCell *cells;
        int length;
        int language;
        const SearchHighlight *highlight;
    };

    void clear();

    // After n cells were inserted at pos (n > 0), removed from it (n < 0),
    // or the cell at pos was replaced (n == 0).
    void changed(int pos, int n);

    // Keeps p, a line start found fresh in the text as it is now.
    void keep(int p);

    // The nearest point at or before pos (0 when there is none), once the
    // marked points up to pos are checked.
    int nearestBefore(const Text &text, int pos);

    // The restart nearest pos, searched from `from` (0 or a fresh line
    // start) a step at a time, keeping a point at each step and the one
    // found; answers from when there is none.
    int stepTowards(const Text &text, int from, int pos);

    // One short piece of laying points over the whole text: checks the first
    // marked point, or searches one step on in the first gap wider than a
    // step. Answers whether more remains.
    bool layAhead(const Text &text);

    // The offsets kept, ascending, and whether any is still to be checked.
    std::vector<int> offsets() const;
    bool anyMarked() const;

private:
    struct Point {
        int offset;
        bool marked;  // moved by an edit before it and not checked since
    };
    std::vector<Point> points;
    // The pass laying points ahead has left no wide gap before laidTo. It
    // searches from searchFrom as far as searchStep, doubled while it finds
    // nothing (inside a long comment), and gives a gap up past maxSearch.
    static constexpr int maxSearch = 8 * step;
    int laidTo = 0;
    int searchFrom = -1;
    int searchStep = step;

    bool checkFirstMarked(const Text &text);
    bool searchGap(const Text &text, int from, int gapEnd);
    int lastAtOrBefore(int pos) const;
};
