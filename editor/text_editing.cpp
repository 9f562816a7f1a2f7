// Replacing the selection by a string, the program's clipboard and case
// change: the text changes the message protocol asks for directly.
#include <algorithm>
#include <string>

#include "editor/edit_document.h"
#include "editor/messages.h"
#include "editor/text_changes.h"
#include "editor/view_colouring.h"
#include "tv/program.h"

namespace {
// The one clipboard of the program, line ends stored as CR LF.
std::string clipboard;

int feedsIn(const char *s, int n) { return static_cast<int>(std::count(s, s + n, '\n')); }

// Line feeds before p, plus one when p is inside a line.
int lineIndex(EditDocument *doc, int p) {
    int line = lineOfOffset(doc, p);
    return p != 0 && doc->text[p - 1].ch != '\n' ? line + 1 : line;
}
}  // namespace

void EDITDATA::insertText(const char *string, int count) {
    EditDocument *doc = document;
    if (doc->text == nullptr)
        return;
    int p = std::min(anchor, caret), removed = std::abs(caret - anchor);
    if (removed != 0) {
        int feeds = lineOfOffset(doc, p + removed) - lineOfOffset(doc, p);
        if (feeds != 0)
            notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(lineIndex(doc, p)), -feeds);
        removeCells(this, p, removed);
        notifySiblings(this, p, -removed);
    }
    anchor = caret = p;
    if (count > 0 && !insertCells(this, p, string, count)) {
        notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
        doc->textChanged = 1;
        drawView();
        return;
    }
    if (count > 0) {
        if (int feeds = feedsIn(string, count))
            notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(lineIndex(doc, p)), feeds);
        notifySiblings(this, p, count);
    }
    anchor = caret = p + std::max(count, 0);
    doc->modified = 1;
    doc->textChanged = 1;
    lineCount();
    recolourAfterEdit(this, p, p + std::max(count, 0));
    scrollCaret(false);
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    drawView();
}

void EDITDATA::copySelection() {
    int lo = std::min(anchor, caret), hi = std::max(anchor, caret);
    if (lo == hi || document->text == nullptr)
        return;
    std::string copy;
    for (int i = lo; i < hi; ++i) {
        if (document->text[i].ch == '\n')
            copy += '\r';
        copy += static_cast<char>(document->text[i].ch);
    }
    clipboard = std::move(copy);
    // The system clipboard gets the text too, with plain line feeds.
    if (TScreen::driver != nullptr) {
        std::string lines(clipboard);
        std::erase(lines, '\r');
        TScreen::driver->setClipboard(lines);
    }
}

void EDITDATA::cutSelection() {
    copySelection();
    insertText("", 0);
    scrollCaret(false);
    rememberColumn();
    document->selecting = 0;
}

void EDITDATA::pasteClipboard() {
    std::string text;
    for (char c : clipboard)
        if (c != '\r' && c != 0)
            text += c;
    if (!text.empty())
        insertText(text.data(), static_cast<int>(text.size()));
}

void EDITDATA::changeCase(bool upper) {
    EditDocument *doc = document;
    int lo = std::min(anchor, caret), hi = std::max(anchor, caret);
    bool changed = false;
    for (int i = lo; i < hi; ++i) {
        unsigned char &c = doc->text[i].ch;
        unsigned char to = upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c);
        changed |= to != c;
        c = to;
    }
    if (!changed)
        return;
    doc->modified = 1;
    doc->textChanged = 1;
    recolourAfterEdit(this, lo, hi);
    drawView();
}
