#include "editor/view_services.h"

#include "editor/edit_document.h"
#include "editor/messages.h"

int settingTabWidth() { return 4; }

void colorizeAll(EDITDATA *view, bool recount) {
    if (recount)
        view->handleMessage(EM_GETLINECOUNT, 0, 0);
    view->drawView();
}
