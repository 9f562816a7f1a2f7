#include "search/find_replace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "search/search_messages.h"
#include "search/search_progress_box.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/input_line.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace {
constexpr int maxFindLength = findTextSize - 1;

void copyText(char (&dest)[findTextSize], const char *src) {
    std::snprintf(dest, sizeof dest, "%.*s", maxFindLength, src);
}

TSItem *modeItems() {
    return new TSItem("Normal Search", new TSItem("Wildcard Search", new TSItem("Regexp Search", nullptr)));
}

void showEndOfSearch() { messageBox("Reached end of search", mfInformation | mfOKButton); }

// Where findNext starts: forward at the anchor (the end of an occurrence a
// forward find selected); backward at the caret, or before a selection, so
// that the occurrence a backward find selected is not found again.
void startFromSelection(SearchRange &range, Selection sel, bool forward, int length) {
    if (forward)
        range.low = sel.anchor;
    else if (sel.anchor != sel.caret)
        range.high = std::min(sel.anchor, sel.caret) - 1;
    else
        range.high = sel.caret == -1 ? length : sel.caret;
}

// Whether the search has come round to where it began; otherwise the range
// becomes the part on the other side of the origin.
bool wrapOrEnd(WindowSearch &window, bool forward, int length) {
    SearchRange &r = window.searchRange;
    const Selection origin = window.searchOrigin;
    if (forward) {
        if (r.high == origin.anchor) {
            r = {origin.anchor, length};
            return true;
        }
        r = {0, origin.anchor};
    } else {
        if (r.low == origin.caret) {
            r = {0, origin.caret};
            return true;
        }
        r = {origin.caret, length};
    }
    return false;
}

// The longest text a document holds (its lengths are ints, with a terminator).
constexpr long long maxTextLength = INT32_MAX - 1;

// What Replace All would do, worked out without building anything: the span
// its occurrences cover and how much longer the text grows.
struct ReplaceAllPlan {
    int first = -1, end = 0, count = 0;
    long long growth = 0;
};

// Whether the result of replacing every occurrence fits in a document
// whatever the text holds: each position is replaced at most once, by at
// most the longest text a replacement expands to.
bool surelyFits(int textLength, const char *replaceText, int flags) {
    return textLength + (textLength + 1LL) * longestExpansion(replaceText, flags) <= maxTextLength;
}

// Counts the result of Replace All occurrence by occurrence; false as soon as
// the text would grow beyond what a document holds.
bool planFits(ReplaceAllPlan &plan, const SearchState &search, const char *text, int textLength, SearchRange range,
              int flags, Regexp *regexp, SearchProgress &progress) {
    const char *findText = search.findText;
    const char *replaceText = search.replaceText;
    const long long plainLength = std::strlen(replaceText);
    int length = 0;
    for (int p; (p = searchText(findText, flags, text, textLength, range, regexp, length, &progress)) >= 0;
         ++plan.count) {
        if (plan.first < 0)
            plan.first = p;
        const long long with = flags & srRegexp ? static_cast<long long>(
                                                      expandReplacement(replaceText, text, flags, regexp).size())
                                                : plainLength;
        plan.growth += with - length;
        plan.end = p + length;
        if (textLength + plan.growth > maxTextLength)
            return false;
        range.low = pastOccurrence(p, length);
    }
    return true;
}

// Replaces every occurrence in the window's search range at once: the same
// occurrences the replacements one after the other would find in the
// snapshot, put in as one change of the span they cover. The count of them,
// or -1 when the result cannot be held ("Out Of Memory" has been shown and
// the text is left as it was); a search the progress stopped changes nothing.
// The view may keep the snapshot for its undo, which leaves it empty.
int replaceAll(WindowSearch &window, Snapshot &snapshot, int textLength, int flags, Regexp *regexp,
               SearchProgress &progress) try {
    const char *text = snapshotText(snapshot);
    SearchRange &range = window.searchRange;
    const char *findText = window.shared->findText;
    const char *replaceText = window.shared->replaceText;
    size_t spanSize = 0;  // known when the result was worked out first
    if (!surelyFits(textLength, replaceText, flags)) {
        ReplaceAllPlan plan;
        if (!planFits(plan, *window.shared, text, textLength, range, flags, regexp, progress)) {
            messageBox("Out Of Memory", mfError);
            return -1;
        }
        if (progress.stopped())
            return 0;
        spanSize = static_cast<size_t>(plan.end - plan.first + plan.growth);
        // The document makes room for the result now, or says it has none.
        int span[2] = {plan.first, plan.end};
        ReplacementText room{nullptr, static_cast<int>(spanSize)};
        if (plan.growth > 0 &&
            toView(window.target, EM_REPLACERANGE, reinterpret_cast<WPARAM>(span), reinterpret_cast<LPARAM>(&room)) == 0)
            return -1;
    }
    std::vector<unsigned char> spanText;
    const auto append = [&spanText](const char *from, size_t n) {
        spanText.insert(spanText.end(), reinterpret_cast<const unsigned char *>(from),
                        reinterpret_cast<const unsigned char *>(from) + n);
    };
    int first = -1, end = 0, count = 0, length = 0;
    std::size_t lastStart = 0;  // where the last occurrence's new text begins in spanText
    for (int p; (p = searchText(findText, flags, text, textLength, range, regexp, length, &progress)) >= 0; ++count) {
        if (first < 0) {
            first = p;
            // Room for the whole result, or for the rest of the text, so that
            // building it does not copy it again and again.
            spanText.reserve(spanSize > 0 ? spanSize : static_cast<size_t>(textLength - p) + 4096);
        } else
            append(text + end, static_cast<size_t>(p - end));
        lastStart = spanText.size();
        const std::string with = expandReplacement(replaceText, text, flags, regexp);
        append(with.data(), with.size());
        end = p + length;
        range.low = pastOccurrence(p, length);
    }
    if (progress.stopped())
        return 0;
    if (count == 0 || (first == end && spanText.empty()))
        return count;  // nothing to change: empty occurrences replaced by nothing
    if (spanText.size() > INT32_MAX)
        return 0;
    int span[2] = {first, end};
    // Both texts are handed over for the undo to keep, as copies of ten
    // megabytes cost more than the replacing.
    ReplacementText with{reinterpret_cast<const char *>(spanText.data()), static_cast<int>(spanText.size()),
                         &snapshot, first, &spanText};
    SearchEdit edit(window.target);
    LRESULT done =
        toView(window.target, EM_REPLACERANGE, reinterpret_cast<WPARAM>(span), reinterpret_cast<LPARAM>(&with));
    if (done == 0)
        return 0;
    // The caret stands where the last replacement left it: at the start of its new text.
    int caret[2] = {first + static_cast<int>(lastStart), first + static_cast<int>(lastStart)};
    toView(window.target, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(caret));
    return count;
} catch (const std::bad_alloc &) {
    messageBox("Out Of Memory", mfError);  // the text is left as it was
    return -1;
}

// What a stopped command gives back: the search state and the selection it began with.
struct Before {
    SearchRange range;
    int emptyFoundAt;
    Selection selection;
};

Before recall(const WindowSearch &window) {
    return {window.searchRange, window.emptyFoundAt, getSelection(window.target)};
}

void restore(WindowSearch &window, const Before &before) {
    window.searchRange = before.range;
    window.emptyFoundAt = before.emptyFoundAt;
    const Selection now = getSelection(window.target);
    if (now.anchor == before.selection.anchor && now.caret == before.selection.caret)
        return;
    int record[2] = {before.selection.anchor, before.selection.caret};
    SearchEdit edit(window.target);
    toView(window.target, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(record));
}

// findNext with a progress that may stop it; false when it did.
bool findNextWith(WindowSearch &window, SearchProgress &progress);
}  // namespace

int deriveSearchFlags(std::uint16_t options, std::uint16_t mode) {
    int flags = 0;
    if (options & 1)
        flags |= srMatchCase;
    if (options & 2)
        flags |= srWholeWord;
    if (!(options & 4))
        flags |= srDown;
    if (mode == 1)
        flags |= srWildcard;
    else if (mode == 2)
        flags |= srRegexp;
    return flags;
}

void publishHighlight(WindowSearch &window, const char *text, int wholeWord, int matchCase) {
    HighlightRequest request{text, wholeWord, matchCase};
    if (window.target.window != nullptr)
        window.target.window->handleMessage(DW_PUBLISHHIGHLIGHT, 0, reinterpret_cast<LPARAM>(&request));
}

void resetSearch(WindowSearch &window) {
    if (searchInProgress || window.target.editView == nullptr || window.shared == nullptr)
        return;
    window.emptyFoundAt = -1;
    window.searchOrigin = getSelection(window.target);
    window.searchRange = {window.searchOrigin.anchor, window.searchOrigin.caret};
    if (window.shared->searchFlags & srDown)
        window.searchRange.high = textLength(window.target);
    else
        window.searchRange.low = 0;
}

void findNext(WindowSearch &window) {
    const Before before = recall(window);
    SearchProgressBox progress;
    if (!findNextWith(window, progress))
        restore(window, before);
}

namespace {
bool findNextWith(WindowSearch &window, SearchProgress &progress) {
    if (window.shared == nullptr || window.shared->findText[0] == 0 || window.target.editView == nullptr)
        return true;
    const char *findText = window.shared->findText;
    const int searchFlags = window.shared->searchFlags;
    auto regexp = prepareRegexp(findText, searchFlags);
    if (!regexp)
        return true;
    window.lastWasFind = 1;
    // Plain text is searched in the view's text from the caret outward; a
    // pattern whose occurrences may run far needs the whole text at once.
    const bool inPieces = searchesInPieces(searchFlags);
    Snapshot snapshot = inPieces ? Snapshot() : takeSnapshot(window.target);
    if (!inPieces && snapshot.empty())
        return true;
    const int length = inPieces ? textLength(window.target) - 1 : static_cast<int>(snapshot.size()) - 1;
    const bool forward = searchFlags & srDown;
    const Selection sel = getSelection(window.target);
    startFromSelection(window.searchRange, sel, forward, length);
    // An empty occurrence found last, with the caret still on it, is gone past.
    const int skipEmptyAt = sel.anchor == sel.caret && sel.caret == window.emptyFoundAt ? sel.caret : -1;
    window.emptyFoundAt = -1;
    const int end = inPieces ? length : snapshotEnd(snapshot);
    while (!findAndSelect(window.target, inPieces ? nullptr : snapshotText(snapshot), end, window.searchRange, searchFlags,
                          findText, regexp->get(), skipEmptyAt, &progress)) {
        if (progress.stopped())
            return false;
        if (wrapOrEnd(window, forward, length)) {
            showEndOfSearch();
            return true;
        }
    }
    if (const Selection found = getSelection(window.target); found.anchor == found.caret)
        window.emptyFoundAt = found.caret;
    return true;
}
}  // namespace

void replaceNext(WindowSearch &window) {
    if (window.shared == nullptr || window.shared->findText[0] == 0 || window.target.editView == nullptr)
        return;
    const char *findText = window.shared->findText;
    const int searchFlags = window.shared->searchFlags;
    auto regexp = prepareRegexp(findText, searchFlags);
    if (!regexp)
        return;
    window.lastWasFind = 0;
    Snapshot snapshot = takeSnapshot(window.target);
    if (snapshot.empty())
        return;
    int &replacedCount = window.shared->replacedCount;
    replacedCount = 0;
    const int snapshotLength = snapshotEnd(snapshot);
    // Replacing always runs towards the end of the text.
    const int flags = searchFlags | srDown;
    const Before before = recall(window);
    SearchProgressBox progress;
    if (searchFlags & srReplaceAll) {
        replacedCount = replaceAll(window, snapshot, snapshotLength, flags, regexp->get(), progress);
        if (progress.stopped()) {
            restore(window, before);
            return;
        }
        if (replacedCount < 0) {
            replacedCount = 0;
            return;  // too large to hold: said so, nothing changed
        }
        char text[64];
        std::snprintf(text, sizeof text, "%d items replaced", replacedCount);
        messageBox(text, mfInformation);
        return;
    }
    const Selection sel = getSelection(window.target);
    window.searchRange.low = std::min(sel.anchor, sel.caret);
    int delta = 0;
    const int replaced = replaceAndSelect(window.target, snapshotText(snapshot), snapshotLength, delta, window.searchRange,
                                          flags, findText, window.shared->replaceText, regexp->get(), &progress);
    replacedCount = replaced;
    if (!progress.stopped() && findNextWith(window, progress))
        return;
    // Stopped: the replacement made is taken back (its removal and its
    // insertion are an undo step each, and either may be empty).
    replacedCount = 0;
    if (replaced) {
        SearchEdit edit(window.target);
        for (int step = 0; step < 2 && takeSnapshot(window.target) != snapshot; ++step)
            toView(window.target, WM_UNDO);
    }
    restore(window, before);
}

void searchAgain(WindowSearch &window) {
    if (window.lastWasFind == 1)
        ::findNext(window);
    else
        ::replaceNext(window);
}

TDialog *makeFindDialog() {
    auto *dialog = new TDialog(centredOnDesktop(45, 14), "Find");
    auto *input = new TInputLine(TRect(20, 2, 42, 3), maxFindLength);
    dialog->insert(input);
    dialog->insert(new TLabel(TRect(2, 2, 19, 3), "Enter Find Text:", input));
    dialog->insert(new TCheckBoxes(
        TRect(2, 4, 42, 6), new TSItem("Case Sensitive", new TSItem("Whole Word", new TSItem("Search Up", nullptr)))));
    dialog->insert(new TRadioButtons(TRect(2, 7, 42, 9), modeItems()));
    dialog->insert(new TButton(TRect(21, 10, 31, 12), "O~K~", cmOK, bfDefault));
    dialog->insert(new TButton(TRect(33, 10, 43, 12), "Cancel", cmCancel, bfNormal));
    input->select();
    return dialog;
}

void findCommand(WindowSearch &window) {
    if (TProgram::application == nullptr || window.shared == nullptr)
        return;
    SearchState &search = *window.shared;
    FindRecord record{};
    copyText(record.find, search.findText);
    record.options = search.findOptions;
    record.mode = search.findMode;
    if (TProgram::application->executeDialog(makeFindDialog(), &record) == cmCancel)
        return;
    record.find[maxFindLength] = 0;
    copyText(search.findText, record.find);
    search.findOptions = record.options;
    search.findMode = record.mode;
    publishHighlight(window, search.findText, search.findOptions & 2, search.findOptions & 1);
    search.searchFlags = deriveSearchFlags(search.findOptions, search.findMode);
    resetSearch(window);
    findNext(window);
}

ReplaceDialog::ReplaceDialog(WindowSearch &aWindow) : TDialog(centredOnDesktop(45, 16), "Replace"), window(aWindow) {
    auto *findLine = new TInputLine(TRect(23, 2, 42, 3), maxFindLength);
    insert(findLine);
    insert(new TLabel(TRect(2, 2, 22, 3), "Enter Find Text   :", findLine));
    auto *replaceLine = new TInputLine(TRect(23, 4, 42, 5), maxFindLength);
    insert(replaceLine);
    insert(new TLabel(TRect(2, 4, 22, 5), "Enter Replace Text:", replaceLine));
    insert(new TCheckBoxes(TRect(2, 6, 42, 7), new TSItem("Case Sensitive", new TSItem("Whole Word", nullptr))));
    insert(new TRadioButtons(TRect(2, 8, 42, 10), modeItems()));
    insert(new TButton(TRect(13, 11, 27, 13), "Find Next", cmFindNextButton, bfDefault));
    insert(new TButton(TRect(29, 11, 43, 13), "Replace", cmReplaceButton, bfNormal));
    insert(new TButton(TRect(13, 13, 27, 15), "Replace All", cmReplaceAllButton, bfNormal));
    insert(new TButton(TRect(29, 13, 43, 15), "Close", cmCancel, bfNormal));
    findLine->select();
}

void ReplaceDialog::handleEvent(TEvent &event) {
    TDialog::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmFindNextButton:
        applyReplaceDialog(*this);
        ::findNext(window);
        break;
    case cmReplaceButton:
        applyReplaceDialog(*this);
        ::replaceNext(window);
        break;
    case cmReplaceAllButton:
        applyReplaceDialog(*this);
        window.shared->searchFlags |= srReplaceAll;
        window.searchRange = {0, textLength(window.target)};
        ::replaceNext(window);
        break;
    default: return;
    }
    clearEvent(event);
}

void applyReplaceDialog(ReplaceDialog &dialog) {
    ReplaceRecord record{};
    dialog.getData(&record);
    record.find[maxFindLength] = 0;
    record.replace[maxFindLength] = 0;
    SearchState &search = *dialog.window.shared;
    copyText(search.findText, record.find);
    copyText(search.replaceText, record.replace);
    search.replaceOptions = record.options;
    search.replaceMode = record.mode;
    publishHighlight(dialog.window, search.findText, search.replaceOptions & 2, search.replaceOptions & 1);
    search.searchFlags = deriveSearchFlags(search.replaceOptions, search.replaceMode);
    resetSearch(dialog.window);
}

void replaceCommand(WindowSearch &window) {
    if (TProgram::application == nullptr || window.shared == nullptr)
        return;
    const SearchState &search = *window.shared;
    ReplaceRecord record{};
    copyText(record.find, search.findText);
    copyText(record.replace, search.replaceText);
    record.options = search.replaceOptions;
    record.mode = search.replaceMode;
    TProgram::application->executeDialog(new ReplaceDialog(window), &record);
}
