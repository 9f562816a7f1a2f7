// Moving the caret: by characters, words, lines and pages, to the line ends
// and to the ends of the text. With `selecting` set the anchor stays put.
#include <algorithm>

#include "editor/edit_view.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"
#include "tv/message_numbers.h"
#include "syntax/keywords.h"
#include "tv/utf8.h"

namespace {

bool isWhite(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Word moves count the bytes of a character outside ASCII as word characters.
bool wordByte(const EditDocument *doc, int p) { return isWordChar(doc->text[p].ch) || inMultiByteCharacter(doc, p); }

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
    int q = charStartBefore(document, caret);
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
        setCaret(pageBreakAt(document, caret) ? caret + 2 : caret + charLengthAt(document, caret));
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
    const EditDocument *doc = document;
    int q = caret > 0 ? caret - 1 : 0;
    while (q > 0 && isWhite(doc->text[q].ch))
        --q;
    bool passedWord = false;
    while (q > 0 && wordByte(doc, q)) {
        --q;
        passedWord = true;
    }
    if (q > 0 && passedWord)
        ++q;
    // Stopped on a byte of a character that is no word's: its start.
    if (q > 0 && utf8::isContinuation(doc->text[q].ch))
        q = charStartBefore(doc, q + 1);
    setCaret(q);
    rememberColumn();
}

void EDITDATA::wordRight() {
    const EditDocument *doc = document;
    int q = caret;
    while (q < doc->length && wordByte(doc, q))
        ++q;
    while (q < doc->length && isWhite(doc->text[q].ch))
        ++q;
    if (q == caret && q < doc->length) {
        q += charLengthAt(doc, q);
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
    // The first place at or past the preferred column (a tab or a wide
    // character may carry it past).
    int tab = std::max(1, doc->tabWidth);
    LinePosition at = positionAtColumn(document, q, doc->preferredColumn, tab);
    q = at.offset;
    if (at.column < doc->preferredColumn && q < doc->length && doc->text[q].ch != '\n')
        q += charLengthAt(doc, q);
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
