#include "app/list_menus.h"

#include <algorithm>

#include "app/commands.h"
#include "settings/mru.h"
#include "tv/menu.h"

namespace {
// Links the entries in list order; answers the first, or the tail when there are none.
TMenuItem *entries(const MRU &list, int limit, ushort commandBase, TMenuItem *tail) {
    TMenuItem *first = tail;
    for (int i = std::min(list.count(), limit) - 1; i >= 0; --i)
        first =
            new TMenuItem(list.get(i)->title, static_cast<ushort>(commandBase + i), kbNoKey, hcNoContext, {}, first);
    return first;
}
}  // namespace

void buildReopenMenu(TMenu &menu, const MRU &files) {
    if (files.count() == 0) {
        auto *empty = new TMenuItem("(empty)", 0, kbNoKey);
        empty->disabled = true;
        menu.replaceItems(empty);
        return;
    }
    menu.replaceItems(entries(files, files.count(), cmReopenBase, nullptr));
}

void buildWindowMenu(TMenu &menu, const MRU &windows) {
    TMenuItem *more =
        windows.count() > windowMenuEntries ? new TMenuItem("~M~ore Windows...", cmMoreWindows, kbNoKey) : nullptr;
    // The separator only stands between the commands and a list of windows.
    TMenuItem *list = entries(windows, windowMenuEntries, cmWindowBase, more);
    if (list != nullptr) {
        TMenuItem *line = &newLine();
        line->next = list;
        list = line;
    }
    auto *newView = new TMenuItem("~N~ew view", cmNewView, kbNoKey, hcNoContext, {}, list);
    newView->disabled = windows.count() == 0;
    menu.replaceItems(new TMenuItem("~C~lose all", cmCloseAllWindows, kbNoKey, hcNoContext, {}, newView));
}
