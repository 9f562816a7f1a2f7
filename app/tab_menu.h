// The small dialog the tab bar's list button opens: every tab, sorted by label.
#pragma once

#include <string>
#include <vector>

class DWINFO;

struct TabMenuEntry {
    std::string label;
    std::string path;  // orders tabs with equal labels, so none is hidden
    DWINFO *window;
};

// The list's columns and rows for n tabs: up to 16 tabs in one column, then
// a column more for every 17.
struct TabMenuShape {
    int columns, rows;
};
TabMenuShape tabMenuShape(int n);

// Runs the dialog; answers the chosen tab's window, or null.
DWINFO *runTabMenu(std::vector<TabMenuEntry> entries);
