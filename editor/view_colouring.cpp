#include "editor/view_colouring.h"

#include <algorithm>

#include "editor/edit_document.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"

namespace {
// Colouring goes ahead by at least this many cells, so scrolling down does
// not colour line by line.
constexpr int colourAhead = 1 << 18;

bool colouring(const EditDocument *doc) {
    return doc->text != nullptr && doc->language != 0 && getBoolSetting("COLORIZE");
}

// Moves the final part on to where a colouring stopped.
void colouredUpTo(EditDocument *doc, int stop) {
    doc->colouredTo = std::max(doc->colouredTo, stop < doc->length ? stop + 1 : doc->length);
}
}  // namespace

void colorizeAll(EDITDATA *view, bool recount) {
    if (recount)
        view->handleMessage(EM_GETLINECOUNT, 0, 0);
    EditDocument *doc = view->document;
    if (doc != nullptr && doc->text != nullptr) {
        // Only the colours made final so far can differ from plain.
        paintCells(doc->text, 0, std::min(doc->colouredTo, doc->length), doc->plainColour());
        doc->colouredTo = 0;
    }
    view->drawView();
}

void ensureColoured(EDITDATA *view, int offset) {
    EditDocument *doc = view->document;
    if (doc == nullptr || doc->colouredTo >= std::min(offset, doc->length))
        return;
    if (!colouring(doc)) {
        doc->colouredTo = doc->length;
        return;
    }
    TextCell *text = doc->text;
    int target = static_cast<int>(
        std::min<long long>(doc->length, std::max<long long>(offset, 0LL + doc->colouredTo + colourAhead)));
    int limit = static_cast<int>(std::min<long long>(doc->length, 0LL + target + colourAhead));
    int lineEnd = target;
    while (lineEnd < limit && text[lineEnd].ch != '\n')
        ++lineEnd;
    if (lineEnd == limit && limit < doc->length) {
        // Inside a line far longer than a step: its start is coloured as far
        // as the target, again from the line's start at each step, since a
        // colouring can only start afresh after a line end.
        int start = colourRestartBefore(text, doc->colouredTo);
        paintCells(text, start, target - start, doc->plainColour());
        colorizeBlock(text, start, target, doc->language, doc->background);
        doc->colouredTo = target;
        return;
    }
    colouredUpTo(doc, colorizeRange(text, doc->colouredTo, target, doc->language, doc->background));
}

void recolourAfterEdit(EDITDATA *view, int start, int end) {
    EditDocument *doc = view->document;
    if (doc == nullptr || !colouring(doc) || start > doc->colouredTo)
        return;
    if (end - start > colourAhead) {
        // A large change (a paste, an undo of a Replace All) is coloured
        // only as far as something looks: the final part ends before it.
        int restart = colourRestartBefore(doc->text, start);
        paintCells(doc->text, restart, std::min(doc->colouredTo, doc->length) - restart, doc->plainColour());
        doc->colouredTo = restart;
        return;
    }
    colouredUpTo(doc, colorizeRange(doc->text, start, end, doc->language, doc->background));
}

void colorizeAroundCaret(EDITDATA *view) {
    int anchor = 0;
    view->handleMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&anchor), 0);
    recolourAfterEdit(view, anchor, anchor);
}
