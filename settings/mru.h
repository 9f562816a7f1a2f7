// Small ordered lists of (title, path) pairs keyed by path: the recently used
// files behind the Reopen submenu and the open windows behind the Window menu.
// The lists hold no menu items: the application builds its menus from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MRUItem {
    std::string title;  // the text shown in the menu (the file's short name)
    std::string path;   // the full path, the item's key
};

class MRU {
public:
    static constexpr int maxItems = 100;   // slots of the window list
    static constexpr int recentFiles = 5;  // slots of the recently used files
    static constexpr std::size_t maxTextLength = 255;

    explicit MRU(int capacity = recentFiles) : maxCount(capacity) {}
    MRU(const MRU &) = delete;
    MRU &operator=(const MRU &) = delete;

    // Adds an entry at the front (or, with atEnd, at the back), dropping the
    // last one when full. A path already in the list (compared byte for byte)
    // is only moved to the front and keeps its old title. A title or path
    // longer than maxTextLength is refused. Returns whether the path is now
    // in the list.
    bool add(std::string_view path, std::string_view title, bool atEnd);
    // Deletes the first entry with that path (compared byte for byte).
    void remove(std::string_view path);
    // The entry of oldPath takes newPath and title in its place; when newPath
    // is already listed the old entry just goes, and when oldPath is not
    // listed the new one is added at the end.
    void rename(std::string_view oldPath, std::string_view newPath, std::string_view title);
    // The entry at index, or nullptr past the end.
    const MRUItem *get(int index) const;
    void moveToFront(int index);

    int count() const { return static_cast<int>(items.size()); }
    int capacity() const { return maxCount; }

private:
    std::vector<MRUItem> items;  // slot 0 first, at most maxCount entries
    int maxCount;
};
