#include "editor/block_commands.h"

#include <algorithm>

#include "editor/edit_document.h"
#include "syntax/keywords.h"

void indentBlock(EDITDATA *, bool) {}

void clearBracketMatch(EDITDATA *view) {
    if (view->bracketMark[1] != 0) {
        view->bracketMark[0] = view->bracketMark[1] = 0;
        view->drawView();
    }
}

void matchBracket(EDITDATA *) {}

void selectWord(EDITDATA *view) {
    const EditDocument *doc = view->document;
    if (doc->text == nullptr || view->anchor >= doc->length || !isWordChar(doc->text[view->anchor].ch))
        return;
    while (view->anchor > 0 && isWordChar(doc->text[view->anchor - 1].ch))
        --view->anchor;
    while (view->caret < doc->length && isWordChar(doc->text[view->caret].ch))
        ++view->caret;
}

void centerCaretLine(EDITDATA *view) {
    const EditDocument *doc = view->document;
    if (doc->text == nullptr)
        return;
    int high = std::max(view->anchor, view->caret);
    int rows = 0;
    for (int p = view->topOffset; p < high; ++p)
        rows += doc->text[p].ch == '\n';
    if (high < view->topOffset)
        for (int p = high; p < view->topOffset; ++p)
            rows -= doc->text[p].ch == '\n';
    view->scrollLines(-(view->size.y / 2 - rows));
    view->placeCursor();
}
