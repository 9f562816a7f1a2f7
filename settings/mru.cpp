#include "settings/mru.h"

#include <algorithm>
#include <memory>

#include "tv/menu.h"

namespace {

// File names are case-sensitive: "A.c" and "a.c" are two files.
bool samePath(std::string_view a, std::string_view b) { return a == b; }

// Links the items into a chain and hands it over; returns its first item.
TMenuItem *linkChain(std::vector<std::unique_ptr<TMenuItem>> &entries) {
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        entries[i]->next = entries[i + 1].get();
    TMenuItem *first = entries.empty() ? nullptr : entries.front().get();
    for (auto &entry : entries)
        (void)entry.release();
    return first;
}

} // namespace

bool MRU::add(std::string_view path, std::string_view title, bool atEnd) {
    for (int i = 0; i < count(); ++i) {
        if (samePath(items[i].path, path)) {
            moveToFront(i);
            return true;
        }
    }
    if (path.size() > maxTextLength || title.size() > maxTextLength)
        return false;
    MRUItem item{std::string(title), std::string(path)};
    if (count() >= maxCount)
        items.pop_back();
    if (atEnd)
        items.push_back(std::move(item));
    else
        items.insert(items.begin(), std::move(item));
    return true;
}

void MRU::remove(std::string_view path) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (samePath(it->path, path)) {
            items.erase(it);
            return;
        }
    }
}

void MRU::rename(std::string_view oldPath, std::string_view newPath, std::string_view title) {
    auto listed = [this](std::string_view path) {
        return std::find_if(items.begin(), items.end(), [&](const MRUItem &i) { return samePath(i.path, path); });
    };
    auto old = listed(oldPath);
    if (samePath(oldPath, newPath) || listed(newPath) == items.end()) {
        if (old == items.end()) {
            add(newPath, title, true);
        } else if (newPath.size() <= maxTextLength && title.size() <= maxTextLength) {
            old->path = newPath;
            old->title = title;
        } else {
            items.erase(old);
        }
        return;
    }
    if (old != items.end())
        items.erase(old);
}

const MRUItem *MRU::get(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return &items[index];
}

void MRU::moveToFront(int index) {
    if (index <= 0 || index >= count())
        return;
    MRUItem item = std::move(items[index]);
    items.erase(items.begin() + index);
    items.insert(items.begin(), std::move(item));
}

void MRU::buildMenu(TMenuItem *anchor, TMenuItem *more) {
    if (more != nullptr) {
        maxCount = maxItems;
        moreItem = more;
        // On a chain that already shows window entries the old anchor stays.
        TMenuItem *previous = anchorItem;
        anchorItem = anchor;
        while (anchorItem != nullptr && anchorItem != previous && anchorItem->next != nullptr)
            anchorItem = anchorItem->next;
    }
    if (moreItem != nullptr)
        buildWindowEntries();
    else
        buildSubmenu(anchor);
}

void MRU::buildWindowEntries() {
    if (anchorItem == nullptr)
        return;
    std::vector<std::unique_ptr<TMenuItem>> entries;
    for (int i = 0; i < count() && i < menuWindowEntries; ++i)
        entries.push_back(std::make_unique<TMenuItem>(
            items[i].title, static_cast<ushort>(windowCommandBase + i), kbNoKey, hcNoContext));
    releaseWindowEntries();
    moreItem->next = nullptr;
    TMenuItem *first = linkChain(entries);
    if (count() > menuWindowEntries) {
        // The tenth entry is the last one built.
        TMenuItem *last = first;
        while (last->next != nullptr)
            last = last->next;
        last->next = moreItem;
    }
    anchorItem->next = first;
}

void MRU::buildSubmenu(TMenuItem *anchor) {
    if (anchor == nullptr || anchor->subMenu == nullptr || count() == 0)
        return;
    std::vector<std::unique_ptr<TMenuItem>> entries;
    for (int i = 0; i < count(); ++i)
        entries.push_back(std::make_unique<TMenuItem>(
            items[i].title, static_cast<ushort>(reopenCommandBase + i), kbNoKey, hcNoContext));
    TMenu &menu = *anchor->subMenu;
    deleteMenuItems(menu.items);
    menu.items = linkChain(entries);
    menu.deflt = menu.items;
}

void MRU::releaseWindowEntries() {
    TMenuItem *entry = anchorItem->next;
    anchorItem->next = nullptr;
    while (entry != nullptr && entry != moreItem) {
        TMenuItem *following = entry->next;
        delete entry;
        entry = following;
    }
}

void MRU::detachMenu() {
    if (moreItem == nullptr || anchorItem == nullptr)
        return;
    releaseWindowEntries();
    moreItem->next = nullptr;
}
