// The two elementary steps the Find and Replace commands are built of, done
// on a document window's editor view through its messages: select the next
// occurrence, or replace it. Also what every step needs: the compiled find
// text and a snapshot of the text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/search_engine.h"
#include "tv/message_target.h"

// The document window a search acts on: the window, which is told to
// refresh, and its editor view, which holds the text and the selection.
struct SearchTarget {
    TMessageTarget *window = nullptr;
    TMessageTarget *editView = nullptr;
};

// Set while a search step changes the editor's selection or text, so that
// the window's change notifications leave the search state alone.
extern bool searchInProgress;

// Sends a message to the window's editor view.
LRESULT toView(const SearchTarget &window, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Marks the view's selection and text changes as the search's own for as
// long as it lives, with the selection hidden meanwhile; at its end the
// window refreshes.
class SearchEdit {
public:
    explicit SearchEdit(const SearchTarget &aWindow);
    ~SearchEdit();
    SearchEdit(const SearchEdit &) = delete;
    SearchEdit &operator=(const SearchEdit &) = delete;

private:
    const SearchTarget &window;
};

struct RegexpFree {
    void operator()(Regexp *re) const { regexpFree(re); }
};
using RegexpPtr = std::unique_ptr<Regexp, RegexpFree>;

// No expression when srRegexp is clear; otherwise the compiled find text, or
// nothing at all when it does not compile (the user has then been told and
// the operation stops).
std::optional<RegexpPtr> prepareRegexp(const char *findText, int flags);

// The anchor and caret of the editor's selection, as set (not ordered).
struct Selection {
    int anchor = 0, caret = 0;
};
Selection getSelection(const SearchTarget &window);

// The editor's answer to WM_GETTEXTLENGTH: the length plus one.
int textLength(const SearchTarget &window);

// The text as the editor gives it out: one byte per position and a NUL.
// Empty when it cannot be had.
using Snapshot = std::vector<unsigned char>;
Snapshot takeSnapshot(const SearchTarget &window);
inline const char *snapshotText(const Snapshot &snapshot) { return reinterpret_cast<const char *>(snapshot.data()); }
// Where the snapshot's text ends (the index of its first NUL).
int snapshotEnd(const Snapshot &snapshot);

// Whether a find text with these flags is searched in the view's text a
// piece at a time, from the caret outward, rather than in a snapshot: plain
// text, whose occurrences are as long as it is.
bool searchesInPieces(int flags);

// searchText over the view's text read a piece at a time, for the flags
// searchesInPieces accepts; textEnd is the text's length. The pieces grow
// from small to a few megabytes, so the cost follows the distance searched.
int searchInPieces(const SearchTarget &window, int textEnd, const char *pattern, int flags, SearchRange &range,
                   int &matchLength, SearchProgress *progress = nullptr);

// `text` is a snapshot whose NUL stands at textLength, or null to search the
// view's text in pieces (searchesInPieces), textLength being its length.

// Searches `text` in `range` and selects the occurrence found (forward the
// caret at its start, backward at its end), bringing it to the middle of the
// view; without one the selection collapses onto its anchor. An empty
// occurrence at `skipEmptyAt` is stepped past. A backward search from the
// top (low 0) includes an occurrence at position 0. 1 when found. A search
// the progress stopped answers 0 and leaves the selection alone.
int findAndSelect(const SearchTarget &window, const char *text, int textLength, SearchRange &range, int flags,
                  const char *pattern, Regexp *regexp, int skipEmptyAt = -1, SearchProgress *progress = nullptr);

// Replaces the next occurrence in `range` (forward) by the expanded
// replacement and leaves the caret after it. `text` is the snapshot taken
// before the operation's first replacement; delta turns its positions into
// the editor's current ones. An empty occurrence moves low on by one, so a
// repeated call never replaces one position twice. 1 when replaced; a
// search the progress stopped replaces nothing.
int replaceAndSelect(const SearchTarget &window, const char *text, int textLength, int &delta, SearchRange &range,
                     int flags, const char *pattern, const char *replacement, Regexp *regexp,
                     SearchProgress *progress = nullptr);

// Where a forward search goes on after an occurrence at p of length length.
inline int pastOccurrence(int p, int length) { return length > 0 ? p + length : p + 1; }
