// Moving the caret: by characters, words, lines and pages, to the line ends
// and to the ends of the text. With `selecting` set the anchor stays put.
#include <algorithm>

#include "editor/edit_document.h"
#include "editor/text_changes.h"
#include "tv/message_numbers.h"
#include "syntax/keywords.h"

namespace {

bool isWhite(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A form feed and the line feed after it are crossed together.
bool pageBreakAt(const EditDocument *doc, int p) {
    return p >= 0 && p < doc->length && doc->text[p].ch == '\f' && doc->text[p + 1].ch == '\n';
}
}  // namespace

void EDITDATA::setCaret(int q) {
    if (!document->selecting) {
        if (anchor != caret)
            drawView();
        anchor = caret = q;
    } else {
        caret = q;
    }
    scrollCaret(false);
    placeCursor();
}

void EDITDATA::moveLeft() {
    if (!document->selecting && anchor != caret) {
        anchor = caret = std::min(anchor, caret);
        drawView();
        return;
    }
    int q = std::max(caret - 1, 0);
    if (q > 0 && pageBreakAt(document, q - 1))
        q = caret - 2;
    setCaret(q);
    rememberColumn();
}

void EDITDATA::moveRight() {
    if (!document->selecting && anchor != caret) {
        anchor = caret = std::max(anchor, caret);
        drawView();
        return;
    }
    if (caret < document->length)
        setCaret(pageBreakAt(document, caret) ? caret + 2 : caret + 1);
    rememberColumn();
}

void EDITDATA::moveHome() {
    const EditDocument *doc = document;
    int s = lineStartOf(doc, caret);
    int firstNonBlank = s;
    while (firstNonBlank < doc->length && isSpaceOrTab(doc->text[firstNonBlank].ch))
        ++firstNonBlank;
    // Pressed again with only blanks before the caret, Home goes to the line start.
    bool textBefore = false;
    for (int i = s; i < caret && !textBefore; ++i)
        textBefore = !isSpaceOrTab(doc->text[i].ch);
    setCaret(caret == s || textBefore ? firstNonBlank : s);
    rememberColumn();
}

void EDITDATA::moveEnd() {
    int q = caret;
    while (q < document->length && document->text[q].ch != '\n')
        ++q;
    setCaret(q);
    rememberColumn();
}

void EDITDATA::wordLeft() {
    const TextCell *text = document->text;
    int q = caret > 0 ? caret - 1 : 0;
    while (q > 0 && isWhite(text[q].ch))
        --q;
    bool passedWord = false;
    while (q > 0 && isWordChar(text[q].ch)) {
        --q;
        passedWord = true;
    }
    if (q > 0 && passedWord)
        ++q;
    setCaret(q);
    rememberColumn();
}

void EDITDATA::wordRight() {
    const EditDocument *doc = document;
    int q = caret;
    while (q < doc->length && isWordChar(doc->text[q].ch))
        ++q;
    while (q < doc->length && isWhite(doc->text[q].ch))
        ++q;
    if (q == caret && q < doc->length) {
        ++q;
        while (q < doc->length && isWhite(doc->text[q].ch))
            ++q;
    }
    setCaret(q);
    rememberColumn();
}

void EDITDATA::moveLines(int n) {
    const EditDocument *doc = document;
    if (doc->text == nullptr)
        return;
    int q = caret;
    if (n <= 0) {
        q = caret > 0 ? caret - 1 : 0;
        for (int step = 0; step < -n && q > 0; ++step) {
            if (step > 0)
                --q;
            while (q > 0 && doc->text[q].ch != '\n')
                --q;
        }
        q = lineStartOf(doc, q);
    } else {
        for (int step = 0; step < n && q < doc->length; ++step) {
            while (q < doc->length && doc->text[q].ch != '\n')
                ++q;
            if (q < doc->length)
                ++q;
        }
    }
    int tab = std::max(1, doc->tabWidth);
    for (int column = 0; column < doc->preferredColumn && q < doc->length && doc->text[q].ch != '\n'; ++q)
        column = doc->text[q].ch == '\t' ? (column / tab + 1) * tab : column + 1;
    if (q > 0 && doc->text[q - 1].ch == '\f')
        --q;
    setCaret(q);
}

// Ctrl+End and Ctrl+PgDn: after the last character of the text, from any line.
void EDITDATA::moveToTextEnd() {
    if (document->text == nullptr)
        return;
    setCaret(document->length);
    rememberColumn();
}

void EDITDATA::ctrlHome() {
    topOffset = 0;
    barsFollowView();
    if (document->selecting) {
        anchor = 0;
    } else {
        anchor = caret = 0;
    }
    placeCursor();
    notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(this));
    drawView();
}

void EDITDATA::ctrlPgUp() {
    topOffset = 0;
    barsFollowView();
    caret = 0;
    if (!document->selecting)
        anchor = 0;
    placeCursor();
    drawView();
}
