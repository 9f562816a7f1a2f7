// Lines, columns and the selection as the document window asks for them.
#include <algorithm>

#include "editor/edit_document.h"
#include "editor/messages.h"

namespace {
// Holds an offset from a message to 0..length, so the line and column walks below never read past
// the terminator cell.
int clampOffset(const EditDocument *doc, LPARAM offset) {
    return static_cast<int>(std::clamp<LPARAM>(offset, 0, doc->length));
}

int lineOfOffset(const EditDocument *doc, int offset) {
    if (doc->text == nullptr)
        return 0;
    int line = 0;
    for (int i = 0; i < offset; ++i)
        if (doc->text[i].ch == '\n')
            ++line;
    return line;
}

int lineStart(const EditDocument *doc, int line) {
    if (doc->text == nullptr)
        return 0;
    int offset = 0;
    for (; line > 0 && offset < doc->length; ++offset)
        if (doc->text[offset].ch == '\n')
            --line;
    return line > 0 ? doc->length : offset;
}

// Walks back to the line start, then a tab moves to the next multiple of tabWidth (at least 1);
// with width 4, "a\tb" at offset 3 gives 1, 4, then 5. Callers check that the text exists.
int displayColumn(const EditDocument *doc, int offset) {
    int start = offset;
    while (start > 0 && doc->text[start - 1].ch != '\n')
        --start;
    int tab = std::max(1, doc->tabWidth), column = 0;
    for (int i = start; i < offset; ++i)
        column = doc->text[i].ch == '\t' ? column + tab - column % tab : column + 1;
    return column;
}

void setSelection(EDITDATA *view, LPARAM anchor, LPARAM caret) {
    const EditDocument *doc = view->document;
    // Anchor 0 with caret -1 selects everything; anchor -1 collapses the caret onto the anchor;
    // other pairs are clamped.
    if (anchor == 0 && caret == -1) {
        view->anchor = 0;
        view->caret = doc->length;
    } else if (anchor == -1) {
        view->caret = view->anchor;
    } else {
        view->anchor = clampOffset(doc, anchor);
        view->caret = clampOffset(doc, caret);
    }
    view->drawView();
}

void scrollCaret(EDITDATA *view, bool centre) {
    const EditDocument *doc = view->document;
    int caretLine = lineOfOffset(doc, view->caret);
    int top = lineOfOffset(doc, view->topOffset);
    int rows = std::max(1, static_cast<int>(view->size.y));
    if (centre)
        top = std::max(0, caretLine - rows / 2);
    else if (caretLine < top)
        top = caretLine;
    else if (caretLine >= top + rows)
        top = caretLine - rows + 1;
    // The top is kept as an offset, the start of the chosen line.
    view->topOffset = lineStart(doc, top);
    view->drawView();
}
}  // namespace

LRESULT answerPositionMessage(EDITDATA *view, unsigned msg, WPARAM wParam, LPARAM lParam) {
    EditDocument *doc = view->document;
    if (doc == nullptr)
        return 0;
    switch (msg) {
    case EM_LINEFROMCHAR:
        // The same answer, with the offset carried in wParam here and in lParam for
        // EM_EXLINEFROMCHAR.
        return lineOfOffset(doc, clampOffset(doc, static_cast<LPARAM>(wParam)));
    case EM_EXLINEFROMCHAR:
        return lineOfOffset(doc, clampOffset(doc, lParam));
    case EM_LINEINDEX:
        return lineStart(doc, std::max(0, static_cast<int>(wParam)));
    case EM_GETFIRSTVISIBLELINE:
        return lineOfOffset(doc, clampOffset(doc, view->topOffset));
    case EM_GETANCHORCOLUMN:
        return doc->text != nullptr ? displayColumn(doc, clampOffset(doc, view->anchor)) : 0;
    case EM_EXGETSEL:
        // A null pointer is ignored; the pair is written anchor first, caret second.
        if (lParam != 0) {
            auto *pair = reinterpret_cast<int *>(lParam);
            pair[0] = view->anchor;
            pair[1] = view->caret;
        }
        return 0;
    case EM_EXSETSEL:
        if (lParam != 0) {
            const auto *pair = reinterpret_cast<const int *>(lParam);
            setSelection(view, pair[0], pair[1]);
        }
        return 0;
    case EM_HIDESELECTION:
        // Only the low byte of wParam is kept.
        doc->hideSelection = static_cast<unsigned char>(wParam & 0xFF);
        return 0;
    case EM_SCROLLCARET:
        scrollCaret(view, lParam != 0);
        return 0;
    default:
        return 0;
    }
}
