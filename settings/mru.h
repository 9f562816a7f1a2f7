// Small ordered lists of (title, path) pairs keyed by path: the recently used
// files behind the Reopen submenu and the open windows behind the Window menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TMenuItem;

struct MRUItem {
    std::string title; // the text shown in the menu (the file's short name)
    std::string path;  // the full path, the item's key
};

class MRU {
public:
    static constexpr int maxItems = 100;          // slots of the window list
    static constexpr std::size_t maxTextLength = 255;
    static constexpr int menuWindowEntries = 10;  // window entries shown before "More Windows"
    static constexpr unsigned short reopenCommandBase = 400;
    static constexpr unsigned short windowCommandBase = 500;

    MRU() = default;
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

    // Rebuilds the menu items that show the list. With more given, the list
    // switches to the window-list use for good (capacity 100): the entries
    // are linked after the last item of the chain starting at anchor, at most
    // ten of them, followed by more while the list holds more than ten.
    // Otherwise anchor is an item with a submenu whose items become one entry
    // per list item; an empty list leaves the submenu as it is.
    void buildMenu(TMenuItem *anchor, TMenuItem *more);
    // Window-list use: frees the window entries after the anchor and unlinks
    // the more item, so the menu can be freed without touching the more
    // item, which the menu chain does not own.
    void detachMenu();

    int count() const { return static_cast<int>(items.size()); }
    int capacity() const { return maxCount; }

private:
    void buildWindowEntries();
    void buildSubmenu(TMenuItem *anchor);
    void releaseWindowEntries();

    std::vector<MRUItem> items; // slot 0 first, at most maxCount entries
    int maxCount = 5;
    TMenuItem *anchorItem = nullptr; // window entries follow this item
    TMenuItem *moreItem = nullptr;   // "~M~ore Windows...", not owned
};
