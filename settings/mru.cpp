/*
 * Keeps a bounded vector of title/path entries with slot 0 first. add either promotes a path
 * already listed or inserts a new entry at the front or back, dropping the last one when full.
 * remove, rename and moveToFront edit or reorder entries in place. Paths are compared exactly
 * through samePath.
 */
#include "settings/mru.h"

#include <algorithm>

namespace {

// File names are case-sensitive: "A.c" and "a.c" are two files.
bool samePath(std::string_view a, std::string_view b) { return a == b; }

}  // namespace

bool MRU::add(std::string_view path, std::string_view title, bool atEnd) {
    for (int i = 0; i < count(); ++i) {
        // A listed path is found before the length check, so a known path is promoted even when
        // the title passed is too long.
        if (samePath(items[i].path, path)) {
            moveToFront(i);
            return true;
        }
    }
    if (path.size() > maxTextLength || title.size() > maxTextLength)
        return false;
    MRUItem item{std::string(title), std::string(path)};
    // A full list loses its last entry even with atEnd, so an appended entry then takes the last
    // slot's place.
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
    // Example: renaming a.c to b.c while b.c is unlisted edits a.c's entry in place and keeps its
    // position. When b.c is already listed, a.c's entry is erased and b.c's entry stays where it
    // was.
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
    // Index 0 is already in front, and an out-of-range index is ignored.
    if (index <= 0 || index >= count())
        return;
    MRUItem item = std::move(items[index]);
    items.erase(items.begin() + index);
    items.insert(items.begin(), std::move(item));
}
