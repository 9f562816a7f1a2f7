/*
 * For n tabs, k = (n+17)/17 columns and rows rounded up: 17 tabs give 2 columns of 9.
 */
#include "app/tab_menu.h"

TabMenuShape tabMenuShape(int n) {
    int k = (n + 17) / 17;
    return {k, (k + n - 1) / k};
}

DWINFO *runTabMenu(std::vector<TabMenuEntry> entries) {
    (void)entries;
    return nullptr;
}
