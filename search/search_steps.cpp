#include "search/search_steps.h"

#include <cstring>
#include <new>

#include "search/search_messages.h"
#include "search/search_progress.h"
#include "tv/message_box.h"

using namespace searchmsg;

bool searchInProgress = false;
int replacedCount = 0;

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
    toView(window, emHideSelection, 1);
}

SearchEdit::~SearchEdit() {
    toView(window, emHideSelection, 0);
    refreshWindow(window);
    searchInProgress = false;
}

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
    toView(window, emExGetSel, 0, reinterpret_cast<LPARAM>(pair));
    return {pair[0], pair[1]};
}

int textLength(const SearchTarget &window) { return static_cast<int>(toView(window, WM_GETTEXTLENGTH)); }

std::vector<char> takeSnapshot(const SearchTarget &window) {
    int n = textLength(window);
    if (n < 0)
        return {};
    try {
        std::vector<char> text(static_cast<size_t>(n) + 1, 0);
        toView(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        return text;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

int snapshotEnd(const std::vector<char> &snapshot) {
    return static_cast<int>(strnlen(snapshot.data(), snapshot.size()));
}

int findAndSelect(const SearchTarget &window, const char *text, int textLength, SearchRange &range, int flags,
                  const char *pattern, Regexp *regexp, int skipEmptyAt, SearchProgress *progress) {
    const bool forward = flags & srDown;
    // Backward matches must start after low; from the top that must include 0.
    const bool fromTop = !forward && range.low == 0;
    if (fromTop)
        range.low = -1;
    int length = 0;
    int p = searchText(pattern, flags, text, textLength, range, regexp, length, progress);
    while (p >= 0 && length == 0 && p == skipEmptyAt) {
        if (forward)
            range.low = p + 1;
        else
            range.high = p - 1;
        p = searchText(pattern, flags, text, textLength, range, regexp, length, progress);
    }
    if (fromTop)
        range.low = 0;
    if (progress && progress->stopped())
        return 0;
    if (p < 0) {
        toView(window, emSetSel, static_cast<WPARAM>(-1), 0);
        refreshWindow(window);
        return 0;
    }
    int record[2];
    if (forward) {
        record[0] = p + length, record[1] = p;
        range.low = p + length;
    } else {
        record[0] = p, record[1] = p + length;
        range.high = p - 1;
    }
    SearchEdit edit(window);
    toView(window, emExSetSel, 0, reinterpret_cast<LPARAM>(record));
    toView(window, emScrollCaret, 0, 1);
    return 1;
}

int replaceAndSelect(const SearchTarget &window, const char *text, int textLength, int &delta, SearchRange &range,
                     int flags, const char *pattern, const char *replacement, Regexp *regexp,
                     SearchProgress *progress) {
    int length = 0;
    int p = searchText(pattern, flags | srDown, text, textLength, range, regexp, length, progress);
    if (p < 0)
        return 0;
    std::string with = expandReplacement(replacement, text, flags, regexp);
    int record[2] = {p + delta, p + delta + length};
    range.low = pastOccurrence(p, length);
    delta += static_cast<int>(with.size()) - length;
    {
        SearchEdit edit(window);
        toView(window, emExSetSel, 0, reinterpret_cast<LPARAM>(record));
        toView(window, emReplaceSel, 1, reinterpret_cast<LPARAM>(with.c_str()));
    }
    ++replacedCount;
    return 1;
}
