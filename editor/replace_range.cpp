#include "editor/replace_range.h"

#include <algorithm>
#include <climits>

#include "editor/edit_document.h"
#include "editor/messages.h"
#include "editor/text_changes.h"
#include "editor/view_colouring.h"
#include "search/search_messages.h"

// The search commands name the numbers they send themselves.
static_assert(EM_SETSEL == searchmsg::emSetSel && EM_SCROLLCARET == searchmsg::emScrollCaret &&
              EM_REPLACESEL == searchmsg::emReplaceSel && EM_EXGETSEL == searchmsg::emExGetSel &&
              EM_EXSETSEL == searchmsg::emExSetSel && EM_HIDESELECTION == searchmsg::emHideSelection &&
              EM_REPLACERANGE == searchmsg::emReplaceRange);

namespace {
// Line feeds before p, plus one when p is inside a line: the line the owner is told about.
int lineIndex(EditDocument *doc, int p) {
    int line = lineOfOffset(doc, p);
    return p != 0 && doc->text[p - 1].ch != '\n' ? line + 1 : line;
}

int feedsIn(const char *s, int n) { return static_cast<int>(std::count(s, s + n, '\n')); }
}  // namespace

LRESULT replaceRange(EDITDATA *view, WPARAM span, LPARAM with) {
    EditDocument *doc = view->document;
    const auto *fromTo = reinterpret_cast<const int *>(span);
    const auto *replacement = reinterpret_cast<const ReplacementText *>(with);
    if (doc == nullptr || doc->text == nullptr || fromTo == nullptr || replacement == nullptr ||
        replacement->length < 0 || (replacement->text == nullptr && replacement->length > 0))
        return 0;
    const int from = std::clamp(fromTo[0], 0, doc->length);
    const int to = std::clamp(fromTo[1], from, doc->length);
    const int removed = to - from, added = replacement->length;
    if (removed == 0 && added == 0)
        return 0;
    // Room for the result first, so that a failure leaves the text whole.
    if (0LL + doc->length - removed + added >= INT_MAX || !commitText(view, doc->length - removed + added + 1))
        return 0;
    const int line = lineIndex(doc, from);
    if (int feeds = lineOfOffset(doc, to) - lineOfOffset(doc, from))
        view->notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(line), -feeds);
    removeCells(view, from, removed);
    notifySiblings(view, from, -removed);
    if (added > 0) {
        insertCells(view, from, replacement->text, added);
        if (int feeds = feedsIn(replacement->text, added))
            view->notifyOwner(EN_LINESCHANGED, static_cast<WPARAM>(line), feeds);
        notifySiblings(view, from, added);
    }
    view->anchor = view->caret = from + added;
    doc->modified = 1;
    doc->textChanged = 1;
    view->handleMessage(EM_GETLINECOUNT, 0, 0);
    recolourAfterEdit(view, from, from + added);
    view->scrollCaret(false);
    view->notifyOwner(WM_COMMAND, EN_UPDATE, reinterpret_cast<LPARAM>(view));
    view->drawView();
    return 1;
}
