// Creating, sharing and freeing documents, and replacing or reading their text.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/text_loading.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"

// Shares the sibling's document when it has one; otherwise makes a fresh value-initialised
// document (so readOnly is zero and the background 15), reserving twenty pages of cells and
// committing one only if the reservation was granted.
void EDITDATA::create(EDITDATA *sibling) {
    viewNumber = anchor = caret = topOffset = leftColumn = 0;
    bracketMark[0] = bracketMark[1] = 0;
    hasFocus = cursorHidden = 0;
    if (sibling != nullptr)
        clipboard = sibling->clipboard;
    if (sibling != nullptr && sibling->document != nullptr) {
        sharedDocument = sibling->sharedDocument;
        document = sharedDocument.get();
    } else {
        sharedDocument = std::make_shared<EditDocument>();
        document = sharedDocument.get();
        document->insertMode = 1;
        document->background = document->readOnly ? 8 : 15;
        document->foreground = 0;
        document->tabWidth = std::max(1, tabIndentSetting());
        document->leftMargin = 1;
        document->length = 0;
        int page = pageSize();
        if (memoryGranted(reserveText(document, page * 20)))
            memoryGranted(commitText(document, page));
    }
    // Numbers are 1 + the highest already listed, so a closed view's number is not reused at once.
    for (const EDITDATA *other : document->views)
        viewNumber = std::max(viewNumber, other->viewNumber + 1);
    // The view is listed only after its number is chosen, so the loop above never compares it with
    // itself.
    document->views.push_back(this);
    setLimit(widestLine(document) + 1, limit.y);
}

void EDITDATA::destroyView() {
    if (document == nullptr)
        return;
    // The document pointer is cleared before the shared owner is dropped, so the view never points
    // at freed cells.
    std::erase(document->views, this);
    document = nullptr;
    sharedDocument.reset();  // the last view to go frees the text and its history
}

// The file's text in place of the view's; the view tells the user of memory
// refused and starts at the top.
LoadResult EDITDATA::loadFile(const char *path) {
    // Memory refused while loading is reported after the fact, once for each refusal; the
    // positions reset only when the text was actually replaced.
    LoadResult result = loadTextFile(document, path);
    for (TextMemory refused : result.memoryRefused)
        memoryGranted(refused);
    if (result.replaced) {
        topOffset = anchor = caret = 0;
        colourAfresh(true);
    }
    return result;
}

void EDITDATA::setText(bool keepPositions, const char *string) {
    EditDocument *doc = document;
    // The old cells are freed first, so a refused reservation or commit below leaves an empty
    // text, which is recorded with zero line feeds.
    releaseText(doc);
    doc->text = nullptr;
    doc->length = 0;
    doc->reservedBytes = 0;
    if (doc->language != 0)
        handleMessage(EM_SETBKGNDCOLOR, 0, doc->readOnly ? 8 : 15);
    // Example: "ab\nc" gives n = 4, reserves 20 cells, commits 5 (one for the zero terminator) and
    // counts 1 line feed.
    size_t n = string != nullptr ? std::strlen(string) : 0;
    // Room for five times the text, so editing it rarely moves it.
    if (n <= static_cast<size_t>(maxTextLength) && memoryGranted(reserveText(doc, 5 * static_cast<long long>(n))) &&
        memoryGranted(commitText(doc, static_cast<long long>(n) + 1))) {
        doc->length = static_cast<int>(n);
        unsigned char colour = doc->plainColour();
        int feeds = 0;
        for (size_t i = 0; i < n; ++i) {
            doc->text[i] = TextCell{static_cast<unsigned char>(string[i]), colour};
            feeds += string[i] == '\n';
        }
        doc->text[n] = TextCell{0, colour};
        textReplaced(doc, feeds);
        colourAfresh(true);
    } else {
        textReplaced(doc, 0);
    }
    // Kept positions past the new end are reset to zero; a top at or past the end resets all
    // three, so an empty text always starts at offset 0.
    if (!keepPositions) {
        topOffset = caret = anchor = 0;
    } else {
        if (topOffset >= doc->length)
            topOffset = caret = anchor = 0;
        if (anchor > doc->length)
            anchor = caret = 0;
        if (caret > doc->length)
            anchor = caret = 0;
    }
    drawView();
}

LRESULT EDITDATA::getText(WPARAM capacity, char *buffer) const {
    const EditDocument *doc = document;
    if (doc->length == 0 || doc->text == nullptr || capacity < 1 || buffer == nullptr)
        return 0;
    // At most capacity - 1 bytes are copied, leaving room for the terminator: with capacity 10 and
    // length 25, 9 bytes are copied and 9 is returned.
    size_t n = std::min<size_t>(static_cast<size_t>(doc->length), capacity - 1);
    copyCharacters(doc->text, static_cast<int>(n), buffer);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

// A negative change is a removal at p: with p = 10 and change = -5, caret 12 goes to 10, caret 20
// to 15 and caret 8 stays.
void EDITDATA::shiftPositions(int change, int p) {
    keepTopAfterChange(p, change);
    // A position inside a removed range goes to the range's start.
    auto shift = [&](int &pos) {
        if (pos >= p)
            pos = std::max(pos + change, p);
    };
    shift(anchor);
    shift(caret);
    resetScrollLimits();
    barsFollowView();
    drawView();
}

void notifySiblings(EDITDATA *view, int position, int delta) {
    if (view->document == nullptr)
        return;
    for (EDITDATA *other : view->document->views)
        if (other != view)
            other->handleMessage(EM_SHIFTPOSITIONS, static_cast<WPARAM>(static_cast<LPARAM>(delta)), position);
}
