/*
 * Runs the editor's searches against a view, talking to it only through messages. The view's text
 * is either copied whole into a NUL-terminated snapshot, or, for plain searches, read in pieces
 * that grow with the distance searched. findAndSelect searches forwards or backwards and selects
 * the occurrence found. replaceAndSelect goes forwards through a snapshot and replaces each
 * occurrence in the view, keeping track of how far earlier replacements have shifted the text.
 * SearchEdit brackets every change to the selection, so the view's selection stays hidden and
 * searchInProgress stays set for as long as one is alive.
 */
#include "search/search_steps.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "search/search_messages.h"
#include "search/search_progress.h"
#include "tv/message_box.h"


// Set for the lifetime of each SearchEdit; the progress box also sets it briefly while it paints,
// then puts back the value it found.
bool searchInProgress = false;

// Answers 0 when the target has no edit view, so every query below reads as empty or zero in that
// case.
LRESULT toView(const SearchTarget &window, unsigned msg, WPARAM wParam, LPARAM lParam) {
    return window.editView != nullptr ? window.editView->handleMessage(msg, wParam, lParam) : 0;
}

namespace {
void refreshWindow(const SearchTarget &window) {
    if (window.window != nullptr)
        window.window->handleMessage(WM_COMMAND, wcRefresh, 0);
}
}  // namespace

SearchEdit::SearchEdit(const SearchTarget &aWindow) : window(aWindow) {
    searchInProgress = true;
    toView(window, EM_HIDESELECTION, 1);
}

SearchEdit::~SearchEdit() {
    toView(window, EM_HIDESELECTION, 0);
    refreshWindow(window);
    searchInProgress = false;
}

// Not a regexp search gives an empty pointer, which is a success; nullopt means the pattern failed
// to compile and the user has already been told.
std::optional<RegexpPtr> prepareRegexp(const char *findText, int flags) {
    if (!(flags & srRegexp))
        return RegexpPtr{};
    RegexpPtr re(regexpCompile(findText, searchRegexpFlags(flags), nullptr));
    if (!re) {
        messageBox("There is a problem with the regular expression", mfError);
        return std::nullopt;
    }
    return re;
}

Selection getSelection(const SearchTarget &window) {
    int pair[2] = {0, 0};
    toView(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(pair));
    return {pair[0], pair[1]};
}

int textLength(const SearchTarget &window) { return static_cast<int>(toView(window, WM_GETTEXTLENGTH)); }

// Sized n + 1 and zero-filled, so the copy ends in a NUL even if the view writes fewer bytes; a
// negative length or a failed allocation gives an empty snapshot.
Snapshot takeSnapshot(const SearchTarget &window) {
    int n = textLength(window);
    if (n < 0)
        return {};
    try {
        Snapshot text(static_cast<size_t>(n) + 1, 0);
        toView(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        return text;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

int snapshotEnd(const Snapshot &snapshot) { return static_cast<int>(strnlen(snapshotText(snapshot), snapshot.size())); }

// A regexp or wildcard match has no length that the find text bounds, so it cannot be confined to
// a piece plus a fixed reach.
bool searchesInPieces(int flags) { return !(flags & (srRegexp | srWildcard)); }

namespace {
// The first piece read is this long; each next one twice the last, up to the
// longest, so the cost follows the distance to the occurrence.
constexpr int firstPiece = 1 << 16;
// Successive pieces hold 65536, 131072, 262144 and so on candidate starts, until they reach
// 4194304.
constexpr int longestPiece = 1 << 22;

// Searches the view's text in [from, to) (held within it) as searchText
// searches a snapshot, with the range's bounds in piece coordinates.
int searchPiece(const SearchTarget &window, int from, int to, const char *pattern, int flags, int candidateLow,
                int candidateHigh, int &matchLength, SearchProgress *progress) {
    // One byte more than the span, for the NUL; the count the view returns is passed to searchText
    // as the text length.
    std::vector<char> piece(static_cast<size_t>(to - from) + 1);
    int span[2] = {from, to};
    const auto n = static_cast<int>(
        toView(window, EM_GETTEXTRANGE, reinterpret_cast<WPARAM>(span), reinterpret_cast<LPARAM>(piece.data())));
    SearchRange range{candidateLow - from, candidateHigh - from};
    const int p = searchText(pattern, flags, piece.data(), n, range, nullptr, matchLength, progress);
    return p >= 0 ? p + from : -1;
}
}  // namespace

int searchInPieces(const SearchTarget &window, int textEnd, const char *pattern, int flags, SearchRange &range,
                   int &matchLength, SearchProgress *progress) {
    // A plain occurrence is as long as the find text; its neighbours decide a whole word.
    const int reach = static_cast<int>(std::strlen(pattern)) + 1;
    int piece = firstPiece;
    if (flags & srDown) {
        // Occurrences start in [a, b): the piece holds the cell before a and the reach after b.
        for (int a = range.low, high = std::min(range.high, textEnd); a < high; piece = std::min(2 * piece, longestPiece)) {
            const int b = std::min(high, a + piece);
            const int p = searchPiece(window, std::max(a - 1, 0), std::min(textEnd, b + reach), pattern, flags, a, b,
                                      matchLength, progress);
            if (p >= 0)
                return range.low = p;
            if (progress != nullptr && progress->stopped())
                break;
            a = b;
        }
        range.low = range.high;
        return -1;
    }
    // Backward, occurrences start in (a, b].
    for (int b = std::min(range.high, textEnd), low = range.low; b > low; piece = std::min(2 * piece, longestPiece)) {
        const int a = std::max(low, b - piece);
        const int p = searchPiece(window, std::max(a, 0), std::min(textEnd, b + reach), pattern, flags, a, b,
                                  matchLength, progress);
        if (p >= 0)
            return range.high = p;
        if (progress != nullptr && progress->stopped())
            break;
        b = a;
    }
    // Leaves high below low, which is how searchText also reports a failed backward search.
    range.high = range.low - 1;
    return -1;
}

int findAndSelect(const SearchTarget &window, const char *text, int textLength, SearchRange &range, int flags,
                  const char *pattern, Regexp *regexp, int skipEmptyAt, SearchProgress *progress) {
    const bool forward = flags & srDown;
    // Backward matches must start after low; from the top that must include 0.
    const bool fromTop = !forward && range.low == 0;
    if (fromTop)
        range.low = -1;
    int length = 0;
    auto search = [&] {
        return text != nullptr ? searchText(pattern, flags, text, textLength, range, regexp, length, progress)
                               : searchInPieces(window, textLength, pattern, flags, range, length, progress);
    };
    int p = search();
    // An empty match at skipEmptyAt is passed over by stepping one character in the direction of
    // the search, so that repeating the search does not stop at the same empty match again.
    while (p >= 0 && length == 0 && p == skipEmptyAt) {
        if (forward)
            range.low = p + 1;
        else
            range.high = p - 1;
        p = search();
    }
    if (fromTop)
        range.low = 0;
    // A stopped search reports nothing and leaves the selection as it was.
    if (progress && progress->stopped())
        return 0;
    if (p < 0) {
        toView(window, EM_SETSEL, static_cast<WPARAM>(-1), 0);
        refreshWindow(window);
        return 0;
    }
    int record[2];
    // Forwards the pair names the match's end first, backwards its start first; the range moves
    // past the match so the next call continues beyond it.
    if (forward) {
        record[0] = p + length, record[1] = p;
        range.low = p + length;
    } else {
        record[0] = p, record[1] = p + length;
        range.high = p - 1;
    }
    SearchEdit edit(window);
    toView(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(record));
    toView(window, EM_SCROLLCARET, 0, 1);
    return 1;
}

int replaceAndSelect(const SearchTarget &window, const char *text, int textLength, int &delta, SearchRange &range,
                     int flags, const char *pattern, const char *replacement, Regexp *regexp,
                     SearchProgress *progress) {
    int length = 0;
    // Positions are in snapshot coordinates, whatever direction flags asks for.
    int p = searchText(pattern, flags | srDown, text, textLength, range, regexp, length, progress);
    if (p < 0)
        return 0;
    // The expansion has to come from this search's groups, so it is built before anything else
    // searches with the same regexp.
    std::string with = expandReplacement(replacement, text, flags, regexp);
    int record[2] = {p + delta, p + delta + length};
    range.low = pastOccurrence(p, length);
    // delta adds up how much longer each replacement is than its match. Example: replacing 3
    // characters with 5 makes delta 2, so a later match at 10 in the snapshot is selected at 12 in
    // the view.
    delta += static_cast<int>(with.size()) - length;
    {
        SearchEdit edit(window);
        toView(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(record));
        toView(window, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(with.c_str()));
    }
    return 1;
}
