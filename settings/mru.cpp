#include "settings/mru.h"

#include "tv/ascii.h"

namespace {

bool samePath(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii::toLower(a[i]) != ascii::toLower(b[i]))
            return false;
    return true;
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
