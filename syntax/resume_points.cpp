/*
 * Keeps an ascending list of resume points and finds new ones in coloured text. After an edit,
 * textChanged drops the points in the replaced span and shifts the later ones. lastAtOrBefore and
 * firstAtOrAfter look points up by binary search. replace swaps a recoloured range's old points
 * for those that findResumePoints returns.
 */
#include "syntax/resume_points.h"

#include <algorithm>

#include "syntax/cell_scan.h"
#include "syntax/literal_tracker.h"

void ResumePoints::textChanged(int pos, int removed, int inserted) {
    // A point equal to pos is kept in place; only points in (pos, pos + removed] are erased. For
    // example, points {10, 20, 30} with textChanged(15, 5, 2) lose 20, and 30 becomes 27.
    auto gone = std::upper_bound(points.begin(), points.end(), pos);
    auto kept = std::upper_bound(gone, points.end(), pos + removed);
    kept = points.erase(gone, kept);
    for (; kept != points.end(); ++kept)
        *kept += inserted - removed;
}

int ResumePoints::lastAtOrBefore(int pos) const {
    auto after = std::upper_bound(points.begin(), points.end(), pos);
    return after == points.begin() ? -1 : *std::prev(after);
}

int ResumePoints::firstAtOrAfter(int pos) const {
    auto at = std::lower_bound(points.begin(), points.end(), pos);
    return at == points.end() ? -1 : *at;
}

// Both bounds use lower_bound, so the range is half-open: a point equal to `to` survives and
// `found` goes in before it.
void ResumePoints::replace(int from, int to, const std::vector<int> &found) {
    auto first = std::lower_bound(points.begin(), points.end(), from);
    auto last = std::lower_bound(first, points.end(), to);
    first = points.erase(first, last);
    points.insert(first, found.begin(), found.end());
}

bool restsBefore(const TextCell *text, int p, const ResumeRules &rules) {
    auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // p >= 2 is checked first because the test reads text[p - 2].
    return p >= 2 && text[p - 1].ch == ' ' && text[p - 1].colour == rules.plain && !isSpace(text[p - 2].ch) &&
           text[p - 2].ch != rules.directive;
}

std::vector<int> findResumePoints(const TextCell *text, int from, int to, const ResumeRules &rules) {
    constexpr int spacing = ResumePoints::spacing;
    std::vector<int> found;
    LiteralTracker quotes(text, from);
    for (int p = from; to - p > spacing;) {
        const int q = p + spacing;
        // Less than half a spacing into its line, q needs no point: the
        // line's start is near. The next one is looked for a spacing on.
        if (const int lineStart = cellscan::lineStartAt(text, q, q - spacing / 2); lineStart > q - spacing / 2) {
            p = lineStart;
            continue;
        }
        int x = q;
        // restsBefore is tested before insideLiteral, so the tracker is asked only at candidates,
        // and x only grows, which keeps its forward-only scan valid.
        while (x < to && text[x].ch != '\n' &&
               !(restsBefore(text, x, rules) && !(rules.followsQuotes && quotes.insideLiteral(x))))
            ++x;
        // A scan that reaches a line end or `to` records nothing; the next step starts a spacing
        // past where it stopped.
        if (x < to && text[x].ch != '\n')
            found.push_back(x);
        p = x;
    }
    return found;
}
