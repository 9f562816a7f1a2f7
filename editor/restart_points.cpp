#include "editor/restart_points.h"

#include <algorithm>

#include "syntax/colour_restart.h"

namespace {

int restartAfter(const RestartPoints::Text &text, int from, long long target) {
    const int held = static_cast<int>(std::min<long long>(target, text.length));
    return colourRestartAfter(text.cells, text.length, from, held, text.language, text.highlight);
}

}  // namespace

void RestartPoints::clear() {
    points.clear();
    laidTo = 0;
    searchFrom = -1;
}

void RestartPoints::changed(int pos, int n) {
    const auto byOffset = [](int p, const Point &point) { return p < point.offset; };
    auto after = std::upper_bound(points.begin(), points.end(), pos, byOffset);
    bool lost = false;
    if (n < 0) {  // the points in what was removed go with it
        const auto gone = std::upper_bound(after, points.end(), pos - n, byOffset);
        lost = gone != after;
        after = points.erase(after, gone);
    }
    for (auto it = after; it != points.end(); ++it)
        it->offset += n;
    if (after != points.end())
        after->marked = true;
    // A lost point or a large insertion leaves a gap for the pass to fill.
    if (lost || n > step)
        laidTo = std::min(laidTo, pos);
    else if (laidTo > pos)
        laidTo = std::max(pos, laidTo + n);
    searchFrom = -1;
}

void RestartPoints::keep(int p) {
    auto at = std::lower_bound(points.begin(), points.end(), p,
                               [](const Point &point, int q) { return point.offset < q; });
    if (at != points.end() && at->offset == p)
        at->marked = false;  // found fresh in the text as it is
    else
        points.insert(at, Point{p, false});
}

int RestartPoints::lastAtOrBefore(int pos) const {
    auto after = std::upper_bound(points.begin(), points.end(), pos,
                                  [](int p, const Point &point) { return p < point.offset; });
    return after == points.begin() ? 0 : std::prev(after)->offset;
}

bool RestartPoints::checkFirstMarked(const Text &text) {
    auto it = std::find_if(points.begin(), points.end(), [](const Point &point) { return point.marked; });
    if (it == points.end())
        return false;
    const int from = it == points.begin() ? 0 : std::prev(it)->offset;
    const int target = it->offset;
    const int found = restartAfter(text, from, target);
    if (found == target) {
        it->marked = false;
        return true;
    }
    // No longer fresh: the points after it held only through it. Where
    // nothing fresh lies near it either (a comment opened above runs on),
    // the next check looks twice as far on, so a long comment is followed
    // in a few checks and not one for every point in it.
    auto end = std::next(it);
    if (found == from)
        end = std::upper_bound(end, points.end(), from + 2LL * (target - from),
                               [](long long p, const Point &point) { return p < point.offset; });
    it = points.erase(it, end);
    if (it != points.end())
        it->marked = true;
    if (found > from)
        points.insert(it, Point{found, false});
    laidTo = std::min(laidTo, from);
    searchFrom = -1;
    return true;
}

int RestartPoints::nearestBefore(const Text &text, int pos) {
    for (;;) {
        auto it = std::find_if(points.begin(), points.end(), [](const Point &point) { return point.marked; });
        if (it == points.end() || it->offset > pos)
            return lastAtOrBefore(pos);
        checkFirstMarked(text);
    }
}

int RestartPoints::stepTowards(const Text &text, int from, int pos) {
    for (int s = step; pos - from > s;) {
        const int next = restartAfter(text, from, 0LL + from + s);
        if (next == from) {  // inside something longer than a step
            s = std::min(pos - from, 2 * s);
            continue;
        }
        keep(from = next);
    }
    const int start = restartAfter(text, from, pos);
    keep(start);
    return start;
}

bool RestartPoints::layAhead(const Text &text) {
    if (checkFirstMarked(text))
        return true;
    while (laidTo < text.length) {
        const int from = lastAtOrBefore(laidTo);
        auto next = std::upper_bound(points.begin(), points.end(), from,
                                     [](int p, const Point &point) { return p < point.offset; });
        const int gapEnd = next == points.end() ? text.length : next->offset;
        if (gapEnd - from > step)
            return searchGap(text, from, gapEnd);
        laidTo = gapEnd;
    }
    return false;
}

// One search on in the gap [from, gapEnd): a point found there is kept and
// the pass goes on from it.
bool RestartPoints::searchGap(const Text &text, int from, int gapEnd) {
    if (searchFrom != from) {
        searchFrom = from;
        searchStep = step;
    }
    const long long target = std::min<long long>(gapEnd, 0LL + from + searchStep);
    const int found = restartAfter(text, from, target);
    if (found > from) {
        keep(found);
        laidTo = found;
    } else if (target >= gapEnd || searchStep >= maxSearch) {
        laidTo = gapEnd;  // nothing fresh before its end, or too long a comment to follow ahead
    } else {
        searchStep *= 2;
    }
    return true;
}

std::vector<int> RestartPoints::offsets() const {
    std::vector<int> result;
    for (const Point &point : points)
        result.push_back(point.offset);
    return result;
}

bool RestartPoints::anyMarked() const {
    return std::any_of(points.begin(), points.end(), [](const Point &point) { return point.marked; });
}
