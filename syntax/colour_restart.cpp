#include "syntax/colour_restart.h"

#include <algorithm>
#include <vector>

#include "syntax/cell_scan.h"
#include "syntax/described_colouring.h"
#include "syntax/language_descriptions.h"
#include "syntax/languages.h"
#include "syntax/literal_tracker.h"

namespace {

using cellscan::findChar;
using cellscan::findPair;
using cellscan::lineStartAt;

// Lines looked at, back from the target, for one whose end is fresh.
constexpr int linesTried = 512;

bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether the line ending at the line end e leaves nothing running over it
// in the classic colouring: no line comment marker on it, no backslash before
// its end, and none carrying a comment on into it (white space and empty
// lines may follow that backslash).
bool lineEndsClean(const TextCell *text, int lineStart, int e, unsigned char commentChar, bool doubled) {
    if (e > 0 && text[e - 1].ch == '\\')
        return false;
    for (int p = findChar(text, lineStart, e, commentChar); p < e; p = findChar(text, p + 1, e, commentChar))
        if (!doubled || text[p + 1].ch == commentChar)
            return false;
    int b = lineStart - 1;
    while (b >= 0 && isSpace(text[b].ch))
        --b;
    return b < 0 || text[b].ch != '\\';
}

// The block comments of the classic colouring, exactly as it finds them:
// "/*" not after '/' and not in a literal of its line, closed by the first
// "*/" from its '*' on. Those that reach near the target are kept.
class BlockComments {
public:
    BlockComments(const TextCell *cells, int length) : text(cells), size(length), quotes(cells) {}

    void follow(int from, int target) {
        for (int i = from; (i = findPair(text, i, target, '/', '*')) < target;) {
            if ((i > 0 && text[i - 1].ch == '/') || quotes.insideLiteral(i)) {
                ++i;
                continue;
            }
            const int close = findPair(text, i + 1, size, '*', '/');
            const int stop = close < size ? close + 2 : size;
            if (spans.size() == keep)
                spans.erase(spans.begin(), spans.begin() + keep / 2);
            spans.push_back({i, stop});
            i = stop;
        }
    }

    // Whether p lies in a comment; unknown before the comments kept.
    bool inside(int p) const {
        for (auto it = spans.rbegin(); it != spans.rend(); ++it)
            if (it->from <= p)
                return p < it->to;
        return false;
    }
    // The first cell from which inside answers.
    int knownFrom(int from) const { return spans.size() < keep ? from : spans.front().from; }

private:
    struct Span {
        int from, to;
    };
    static constexpr std::size_t keep = 1024;
    const TextCell *text;
    const int size;
    LiteralTracker quotes;
    std::vector<Span> spans;
};

int classicRestart(const TextCell *text, int length, int from, int target, int language) {
    const bool assembly = language == langAssembly;
    BlockComments comments(text, length);
    if (!assembly)
        comments.follow(from, target);
    const int known = comments.knownFrom(from);
    // Not back past from: a line that long has no restart after from.
    int s = lineStartAt(text, target, from);
    for (int tries = 0; s > from && s > known && tries < linesTried; ++tries) {
        const int lineStart = lineStartAt(text, s - 1);
        if (!comments.inside(s - 1) &&
            lineEndsClean(text, lineStart, s - 1, assembly ? ';' : '/', !assembly))
            return s;
        s = lineStart;
    }
    return from;
}

}  // namespace

int colourRestartAfter(const TextCell *text, int length, int from, int target, int language,
                       const SearchHighlight *highlight) {
    target = std::clamp(target, 0, length);
    const LanguageDescription *description = describeLanguage(language);
    if (description == nullptr || target <= from)
        return from;
    if (description->colouring == Colouring::described)
        return describedRestartBefore(text, from, target, *description, highlight);
    return classicRestart(text, length, from, target, language);
}
