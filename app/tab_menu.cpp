#include "app/tab_menu.h"

#include <memory>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/list_viewer.h"
#include "tv/program.h"

namespace {
void freeEntry(void *item) { delete static_cast<TabMenuEntry *>(item); }
}  // namespace

TTabMenuCollection::TTabMenuCollection() : TSortedCollection(100, 1, &freeEntry) {}

int TTabMenuCollection::compare(const void *key1, const void *key2) const {
    const auto *a = static_cast<const TabMenuEntry *>(key1);
    const auto *b = static_cast<const TabMenuEntry *>(key2);
    int c = a->label.compare(b->label);
    return c != 0 ? c : a->path.compare(b->path);
}

std::string TTabMenuCollection::itemText(int index) const {
    const auto *entry = static_cast<const TabMenuEntry *>(at(index));
    return entry != nullptr ? entry->label : std::string();
}

void TTabMenuCollection::insertCopy(const TabMenuEntry &entry) {
    auto copy = std::make_unique<TabMenuEntry>(entry);
    if (insert(copy.get()) >= 0)
        copy.release();
}

TabMenuShape tabMenuShape(int n) {
    int k = (n + 17) / 17;
    return {k, (k + n - 1) / k};
}

DWINFO *runTabMenu(const std::vector<TabMenuEntry> &entries) {
    auto *app = TProgram::application;
    if (app == nullptr || TProgram::deskTop == nullptr)
        return nullptr;
    auto [k, r] = tabMenuShape(static_cast<int>(entries.size()));
    int w = k * 14 + 2, h = r + 7;
    int right = TProgram::deskTop->size.x - 1;
    auto *dialog = new TDialog(TRect(right - w, 2, right, 2 + h), "");
    dialog->insert(new TListBox(TRect(1, 1, k * 14, r + 1), k, nullptr));
    dialog->insert(new TButton(TRect(w - 14, h - 5, w - 2, h - 3), "O~K~", cmOK, bfDefault));
    // Only OK is the default button, so that Enter chooses the focused tab.
    dialog->insert(new TButton(TRect(w - 14, h - 3, w - 2, h - 1), "Cancel", cmCancel, bfNormal));
    dialog->selectNext(false);

    TTabMenuCollection tabs;
    for (const auto &entry : entries)
        tabs.insertCopy(entry);
    TListBoxRec record{&tabs, 0};
    if (app->executeDialog(dialog, &record) != cmOK)
        return nullptr;
    const auto *chosen = static_cast<const TabMenuEntry *>(tabs.at(record.selection));
    return chosen != nullptr ? chosen->window : nullptr;
}
