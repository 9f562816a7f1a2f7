// Typing, inserting and deleting, Enter, Tab and page breaks, the program's
// clipboard. Every change records its undo entry first,
// then moves the cells, tells the other views and recolours what it touched.
#include "editor/text_editing.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "editor/edit_view.h"
#include "editor/formatting.h"
#include "editor/line_widths.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"
#include "editor/undo_ring.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "tv/program.h"

namespace {

// A page break is a form feed with the line feed after it; the two go together.
bool pageBreakAt(const EditDocument *doc, int p) {
    return p >= 0 && p < doc->length && doc->text[p].ch == '\f' && doc->text[p + 1].ch == '\n';
}
}  // namespace

void EDITDATA::textChangedAt(int position, int change) {
    notifySiblings(this, position, change);
    keepTopAfterChange(position, change);
    document->modified = 1;
    document->textChanged = 1;
    resetScrollLimits();
}

void EDITDATA::replayHistory(bool undo) {
    ReplayedStep step;
    step.anchor = anchor;
    step.caret = caret;
    step.top = topOffset;
    if (undo)
        undoStep(document, step);
    else
        redoStep(document, step);
    if (step.replayed)
        followReplay(step);
}

// The document changed under an undo or redo step: the window and the other
// views hear of each change in turn; this view takes the selection and top
// row the step left and is drawn once.
void EDITDATA::followReplay(const ReplayedStep &step) {
    for (const TextChange &change : step.changes) {
        if (change.feeds != 0)
            notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(change.line), change.feeds);
        notifySiblings(this, change.position, change.delta);
    }
    memoryGranted(step.memory);
    anchor = step.anchor;
    caret = step.caret;
    topOffset = step.top;
    if (!step.changes.empty()) {
        resetScrollLimits();
        notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    }
    document->textChanged = 1;
    drawView();
    scrollCaret(false);
}

UndoPlace EDITDATA::undoPlace() const { return {anchor, caret, topOffset}; }

void EDITDATA::removeSelection(UndoEntry *&recorded, int &feedsRemoved, HeldTexts *held) {
    EditDocument *doc = document;
    recorded = recordRemoval(document, undoPlace(), held);
    feedsRemoved = 0;
    int lo = std::min(anchor, caret), n = std::abs(caret - anchor);
    if (n > 0) {
        feedsRemoved = lineOfOffset(doc, lo + n) - lineOfOffset(doc, lo);
        if (feedsRemoved != 0)
            notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(lineIndex(doc, lo)), -feedsRemoved);
        removeCells(doc, lo, n, feedsRemoved);
        if (recorded != nullptr)
            recorded->droppedLines = takeDroppedLines(doc);
        textChangedAt(lo, -n);
        recolourAfterEdit(document, lo, lo);
    }
    anchor = caret = lo;
    noteEditPosition(undoPlace(), recorded);
}

// Puts the bytes of one typed character in at the anchor.
void EDITDATA::typeIn(std::string_view bytes) {
    EditDocument *doc = document;
    int p = anchor, n = static_cast<int>(bytes.size());
    if (doc->length > INT_MAX - 8 || !memoryGranted(commitText(doc, doc->length + n + 1))) {
        notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
        doc->textChanged = 1;
        drawView();
        return;
    }
    UndoEntry *entry = nullptr;
    for (char c : bytes)
        entry = recordTypedChar(document, undoPlace(), static_cast<unsigned char>(c));
    if (bytes == "\n")
        notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(lineIndex(doc, p)), 1);
    // The new cells keep the colour that was at their place.
    unsigned char colour = doc->text[p].colour;
    memoryGranted(insertCells(doc, p, bytes.data(), n));
    if (colour != 0)
        for (int i = p; i < p + n; ++i)
            doc->text[i].colour = colour;
    textChangedAt(p, n);
    anchor = caret = p + n;
    noteEditPosition(undoPlace(), entry);
    recolourAfterEdit(document, p, p + n);
    scrollCaret(false);
}

void EDITDATA::overwriteChar(std::string_view bytes) {
    EditDocument *doc = document;
    caret = anchor;
    int p = anchor;
    // Nothing to overwrite at a line end or the end of the text, and Enter
    // never swallows a character: then the character goes in.
    if (p >= doc->length || doc->text[p].ch == '\n' || bytes == "\n") {
        typeIn(bytes);
        return;
    }
    int replaced = charLengthAt(doc, p);
    if (replaced != 1 || bytes.size() != 1) {
        // A whole character goes for the typed one, in one step.
        recordMarker(document, undoPlace(), ukGroupBegin);
        caret = p + replaced;
        if (insertText(bytes.data(), static_cast<int>(bytes.size())))
            anchor = caret = p + static_cast<int>(bytes.size());
        recordMarker(document, undoPlace(), ukGroupEnd);
        scrollCaret(false);
        return;
    }
    unsigned char ch = static_cast<unsigned char>(bytes[0]);
    UndoEntry *entry = recordOverwrite(document, undoPlace());
    replaceCell(doc, p, ch);
    doc->modified = 1;
    doc->textChanged = 1;
    anchor = caret = p + 1;
    noteEditPosition(undoPlace(), entry);
    recolourAfterEdit(document, p, p + 1);
    scrollCaret(false);
}

void EDITDATA::typeChar(unsigned char ch) {
    char c = static_cast<char>(ch);
    typeCharacter(std::string_view(&c, 1));
}

void EDITDATA::typeCharacter(std::string_view bytes) {
    if (document->text == nullptr || bytes.empty() || bytes.find('\0') != std::string_view::npos)
        return;
    if (!document->insertMode) {
        overwriteChar(bytes);
        return;
    }
    UndoEntry *removal;
    int feedsRemoved;
    removeSelection(removal, feedsRemoved);
    typeIn(bytes);
}

bool EDITDATA::insertText(const char *string, int count, HeldTexts *held) {
    EditDocument *doc = document;
    if (doc->text == nullptr)
        return false;
    count = string == nullptr ? 0 : std::max(count, 0);
    // A text never holds a 0 byte: a string is taken up to its first one.
    if (const void *zero = count > 0 ? std::memchr(string, 0, static_cast<size_t>(count)) : nullptr)
        count = static_cast<int>(static_cast<const char *>(zero) - string);
    UndoEntry *removal;
    int feedsRemoved;
    removeSelection(removal, feedsRemoved, held);
    int p = anchor;
    if (count > 0 && (count > INT_MAX / 2 - doc->length || !memoryGranted(commitText(doc, doc->length + count + 1)))) {
        notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
        doc->textChanged = 1;
        drawView();
        return false;
    }
    if (count > 0) {
        UndoEntry *entry = recordInsertion(document, undoPlace(), string, count, held);
        if (entry != nullptr) {
            entry->startAnchor = entry->startCaret = entry->editAnchor = p;
            entry->editCaret = p + count;
        }
        const int feedsBefore = doc->lineFeeds;
        memoryGranted(insertCells(doc, p, string, count));
        if (int feeds = doc->lineFeeds - feedsBefore)
            notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(lineIndex(doc, p)), feeds);
        textChangedAt(p, count);
        recolourAfterEdit(document, std::max(p - 1, 0), std::min(p + count + 1, doc->length));
    }
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    doc->textChanged = 1;
    anchor = caret = p;
    drawView();
    return true;
}

void EDITDATA::deleteChar(int kind) {
    EditDocument *doc = document;
    if (doc->text == nullptr)
        return;
    if (doc->insertMode && anchor != caret) {
        insertText("", 0);
        scrollCaret(false);
        caret = anchor;
        return;
    }
    int p = anchor;
    if (p >= doc->length)
        return;
    int n = 1;
    if (pageBreakAt(doc, p)) {
        n = 2;
        recordMarker(document, undoPlace(), ukGroupBegin);
        if (kind == ukBackspace) {
            anchor = p + 1;
            recordDeletedChar(document, undoPlace(), '\n', kind);
            anchor = p;
            recordDeletedChar(document, undoPlace(), '\f', kind);
        } else {
            recordDeletedChar(document, undoPlace(), '\f', kind);
            recordDeletedChar(document, undoPlace(), '\n', kind);
        }
        recordMarker(document, undoPlace(), ukGroupEnd);
        notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(lineIndex(doc, p) + 1), -1);
    } else {
        // A whole character goes; Backspace records its bytes from the last,
        // each as if deleted before the one after it.
        n = charLengthAt(doc, p);
        for (int i = 0; i < n; ++i) {
            int at = kind == ukBackspace ? p + n - 1 - i : p + i;
            anchor = kind == ukBackspace ? at : p;
            recordDeletedChar(document, undoPlace(), doc->text[at].ch, kind);
        }
        anchor = p;
        if (doc->text[p].ch == '\n')
            notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(lineIndex(doc, p) + 1), -1);
    }
    removeCells(doc, p, n);
    textChangedAt(p, -n);
    recolourAfterEdit(document, p, p);
    anchor = caret = p;
    scrollCaret(false);
    afterEdit();
}

void EDITDATA::insertNewLine() {
    afterEdit();
    int low = std::min(anchor, caret), high = std::max(anchor, caret);
    bool caretWasHigh = caret == high;
    anchor = caret = low;
    bool indent = autoIndentSetting();
    if (indent)
        recordMarker(document, undoPlace(), ukGroupBegin);
    typeChar('\n');
    // The line end goes before the selection, which stays selected.
    if (high != low && caret == low + 1)
        (caretWasHigh ? caret : anchor) = std::min(high + 1, document->length);
    if (indent) {
        autoIndent(this);
        recordMarker(document, undoPlace(), ukGroupEnd);
    }
    resetScrollLimits();
}

void EDITDATA::insertTab() {
    if (!tabsAsSpacesSetting()) {
        typeChar('\t');
        return;
    }
    int at = document->insertMode ? std::min(anchor, caret) : anchor;
    int k = columnOf(at), w = std::max(1, document->tabWidth);
    int stop = (k + w) / w * w;
    for (int i = k; i < stop; ++i)
        typeChar(' ');
}

void EDITDATA::backTab() {
    EditDocument *doc = document;
    int p = anchor;
    if (doc->text == nullptr || p == 0)
        return;
    if (doc->text[p - 1].ch == '\t') {
        anchor = p - 1;
    } else {
        int s = lineStartOf(doc, p);
        int k = columnOf(p), w = std::max(1, doc->tabWidth);
        int t = (k - 1) / w * w;
        // The first place at or past the stop before the caret's column.
        LinePosition at = positionAtColumn(doc, s, t, w);
        int q = at.offset;
        if (at.column < t && q < p)
            q += charLengthAt(doc, q);
        anchor = std::min(q, p);
    }
    insertText("", 0);
}

// The form feed and its line end go in as they are: no indentation is taken
// from the page break's own line, so the next line keeps its text unchanged.
void EDITDATA::insertPageBreak() {
    if (!document->insertMode)
        return;
    recordMarker(document, undoPlace(), ukGroupBegin);
    typeChar('\f');
    typeChar('\n');
    recordMarker(document, undoPlace(), ukGroupEnd);
    afterEdit();
}

void EDITDATA::copySelection() {
    int lo = std::min(anchor, caret), hi = std::max(anchor, caret);
    if (lo == hi || document->text == nullptr || clipboard == nullptr)
        return;
    std::string copy;
    for (int i = lo; i < hi; ++i) {
        if (document->text[i].ch == '\n')
            copy += '\r';
        copy += static_cast<char>(document->text[i].ch);
    }
    *clipboard = std::move(copy);
    // The system clipboard gets the text too, with plain line feeds.
    if (TScreen::driver != nullptr) {
        std::string lines(*clipboard);
        std::erase(lines, '\r');
        TScreen::driver->setClipboard(lines);
    }
}

void EDITDATA::cutSelection() {
    // Without a clipboard to keep it, the text is not cut.
    if (clipboard == nullptr)
        return;
    copySelection();
    insertText("", 0);
    scrollCaret(false);
    rememberColumn();
    document->selecting = 0;
}

void EDITDATA::pasteClipboard() {
    if (clipboard == nullptr)
        return;
    std::string text = *clipboard;
    std::erase(text, '\r');
    if (text.empty())
        return;
    int p = std::min(anchor, caret);
    bool inserted = insertText(text.data(), static_cast<int>(text.size()));
    scrollCaret(false);
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    document->textChanged = 1;
    if (inserted)
        anchor = caret = std::min(p + static_cast<int>(text.size()), document->length);
    placeCursor();
    drawView();
}

void EDITDATA::pasteText(const std::string &pasted) {
    std::string text = pasted;
    std::erase(text, '\r');
    if (document->readOnly || document->text == nullptr || text.empty())
        return;
    // Replacing a selection is one step here, as the paste is one action.
    bool grouped = anchor != caret;
    if (grouped)
        recordMarker(document, undoPlace(), ukGroupBegin);
    int p = std::min(anchor, caret);
    if (insertText(text.data(), static_cast<int>(text.size())))
        anchor = caret = std::min(p + static_cast<int>(text.size()), document->length);
    if (grouped)
        recordMarker(document, undoPlace(), ukGroupEnd);
    document->selecting = 0;
    scrollCaret(false);
    rememberColumn();
    notifyOwner(EN_STATUSCHANGED, 0, 0);
}

void replaceSpan(EDITDATA *view, int from, int to, const char *text, int length, HeldTexts *held) {
    EditDocument *doc = view->document;
    if (doc == nullptr || doc->text == nullptr)
        return;
    // Undone, the step leaves the caret at the start of the span, not the
    // whole old text selected.
    view->anchor = view->caret = std::clamp(from, 0, doc->length);
    recordMarker(view->document, view->undoPlace(), ukGroupBegin);
    view->caret = std::clamp(to, 0, doc->length);
    int p = std::min(view->anchor, view->caret);
    if (view->insertText(text, length, held))
        view->anchor = view->caret = std::min(p + std::max(length, 0), doc->length);
    recordMarker(view->document, view->undoPlace(), ukGroupEnd);
}
