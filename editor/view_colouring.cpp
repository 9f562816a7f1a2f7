#include "editor/view_colouring.h"

#include "editor/edit_document.h"
#include "editor/messages.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"

void colorizeAll(EDITDATA *view, bool recount) {
    if (recount)
        view->handleMessage(EM_GETLINECOUNT, 0, 0);
    EditDocument *doc = view->document;
    if (doc != nullptr && doc->text != nullptr)
        colorizeRange(doc->text, 0, doc->length, doc->language, doc->background);
    view->drawView();
}

void colorizeAroundCaret(EDITDATA *view) {
    EditDocument *doc = view->document;
    if (doc == nullptr || doc->text == nullptr || doc->language == 0 || !getBoolSetting("COLORIZE"))
        return;
    int anchor = 0;
    view->handleMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&anchor), 0);
    colorizeRange(doc->text, anchor, anchor, doc->language, doc->background);
}
