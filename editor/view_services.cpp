/*
 * Reads the tab width from settings and redraws a view, asking for the line count first when
 * recount is set.
 */
#include "editor/view_services.h"

#include "editor/edit_document.h"
#include "editor/messages.h"
#include "settings/pennix_cfg.h"

int settingTabWidth() { return getIntSetting("TAB_INDENT"); }

void colorizeAll(EDITDATA *view, bool recount) {
    if (recount)
        view->handleMessage(EM_GETLINECOUNT, 0, 0);
    view->drawView();
}
