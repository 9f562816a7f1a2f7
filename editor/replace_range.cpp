#include "editor/replace_range.h"

#include <algorithm>
#include <climits>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"
#include "editor/text_editing.h"
#include "editor/undo_ring.h"
#include "editor/view_colouring.h"
#include "search/search_messages.h"

namespace {
// A caret many lines below the view puts its line at the bottom row at once,
// from the line numbers kept in step with the text, so that bringing it into
// view does not walk every line in between.
void bringNear(EDITDATA *view, int offset) {
    EditDocument *doc = view->document;
    const int h = std::max(1, static_cast<int>(view->size.y));
    const int line = lineOfOffset(doc, offset);
    if (line - lineOfOffset(doc, view->topOffset) >= h)
        view->handleMessage(EM_SETFIRSTVISIBLELINE, static_cast<WPARAM>(line - h + 1), 0);
}
}  // namespace

LRESULT replaceRange(EDITDATA *view, WPARAM span, LPARAM with) {
    EditDocument *doc = view->document;
    const auto *fromTo = reinterpret_cast<const int *>(span);
    const auto *replacement = reinterpret_cast<const ReplacementText *>(with);
    if (doc == nullptr || doc->text == nullptr || fromTo == nullptr || replacement == nullptr ||
        replacement->length < 0)
        return 0;
    const int from = std::clamp(fromTo[0], 0, doc->length);
    const int to = std::clamp(fromTo[1], from, doc->length);
    const int removed = to - from, added = replacement->length;
    if (removed == 0 && added == 0)
        return 0;
    // Room for the result first, so that a failure leaves the text whole.
    if (0LL + doc->length - removed + added >= INT_MAX || !memoryGranted(commitText(doc, doc->length - removed + added + 1)))
        return 0;
    if (replacement->text == nullptr)
        return 1;  // room was all that was asked for
    // One change, recorded as one undo step (a removal and an insertion in a group).
    bringNear(view, from);
    // Buffers given up with a span that had to be held within the text do not fit it.
    HeldTexts held;
    if (from == fromTo[0] && to == fromTo[1])
        held = {replacement->removed, replacement->removedFrom, replacement->inserted};
    replaceSpan(view, from, to, replacement->text, added, &held);
    view->anchor = view->caret = from + added;
    bringNear(view, view->caret);
    view->scrollCaret(false);
    view->drawView();
    return 1;
}
