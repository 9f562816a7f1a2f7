// The small dialog the tab bar's list button opens: every tab, sorted by label.
#pragma once

#include <string>
#include <vector>

#include "tv/collection.h"

class DWINFO;

struct TabMenuEntry {
    std::string label;
    std::string path;  // orders tabs with equal labels, so none is hidden
    DWINFO *window;
};

// Copies of the tabs, sorted by label byte by byte (letter case counts).
// Two tabs with one label from different directories are both kept, in the
// order of their paths.
class TTabMenuCollection : public TSortedCollection {
public:
    TTabMenuCollection();
    int compare(const void *key1, const void *key2) const override;
    std::string itemText(int index) const override;
    void insertCopy(const TabMenuEntry &entry);
};

// The list's columns and rows for n tabs: up to 16 tabs in one column, then
// a column more for every 17.
struct TabMenuShape {
    int columns, rows;
};
TabMenuShape tabMenuShape(int n);

// Runs the dialog; answers the chosen tab's window, or null.
DWINFO *runTabMenu(const std::vector<TabMenuEntry> &entries);
