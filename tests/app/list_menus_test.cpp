/*
 * Checks how the Reopen and Window menus are rebuilt from MRU lists: which items appear, their
 * commands, which are disabled, and where the remembered default lands after a rebuild. chain
 * flattens a menu's linked items into name and command pairs so a whole menu compares in one
 * EXPECT_EQ. fill adds n entries named w0, w1 and so on under the paths /w/0, /w/1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/list_menus.h"
#include "settings/mru.h"
#include "tv/menu.h"

namespace {
struct Entry {
    std::string name;
    ushort command;
    bool operator==(const Entry &) const = default;
};

std::vector<Entry> chain(const TMenuItem *first) {
    std::vector<Entry> out;
    for (const TMenuItem *item = first; item != nullptr; item = item->next)
        out.push_back({item->name, item->command});
    return out;
}

void fill(MRU &list, int n) {
    for (int i = 0; i < n; ++i)
        list.add("/w/" + std::to_string(i), "w" + std::to_string(i), true);
}
}  // namespace

TEST(ReopenMenu, ShowsADisabledEmptyItemUntilTheListHasEntries) {
    // The menu begins holding the item newLine() returns, so the check below also shows that a
    // build replaces what was there.
    TMenu menu(newLine());
    MRU files;
    buildReopenMenu(menu, files);
    ASSERT_NE(menu.items, nullptr);
    EXPECT_EQ(chain(menu.items), (std::vector<Entry>{{"(empty)", 0}}));
    EXPECT_TRUE(menu.items->disabled);

    files.add("/x/one.c", "one.c", false);
    files.add("/x/two.c", "two.c", false);
    buildReopenMenu(menu, files);
    // The entry added last comes first and takes cmReopenBase; the earlier one takes the next
    // command.
    EXPECT_EQ(chain(menu.items), (std::vector<Entry>{{"two.c", cmReopenBase}, {"one.c", cmReopenBase + 1}}));
    EXPECT_EQ(menu.defaultItem(), menu.items);
}

TEST(WindowMenu, ShowsTenWindowsThenMoreWindows) {
    struct Case {
        int windows;
        std::size_t items;  // Close all, New view and the line (when windows follow) included
        bool more;
    };
    // Counts: 0 windows give only the two commands; 10 give 2 + line + 10 = 13; 11 give those 13
    // plus More Windows = 14; 100 are still capped at 14.
    for (Case c : {Case{0, 2, false}, Case{10, 13, false}, Case{11, 14, true}, Case{100, 14, true}}) {
        TMenu menu;
        MRU windows(MRU::maxItems);
        fill(windows, c.windows);
        buildWindowMenu(menu, windows);
        auto shown = chain(menu.items);
        ASSERT_EQ(shown.size(), c.items) << c.windows;
        EXPECT_EQ(shown[0], (Entry{"~C~lose all", cmCloseAllWindows}));
        EXPECT_EQ(shown[1], (Entry{"~N~ew view", cmNewView}));
        EXPECT_EQ(menu.items->next->disabled, c.windows == 0);
        // No separator dangles at the end of the menu.
        EXPECT_FALSE(shown.back().name.empty()) << c.windows;
        if (c.windows > 0) {
            EXPECT_TRUE(menu.items->next->next->isSeparator());
            EXPECT_EQ(shown[3], (Entry{"w0", cmWindowBase}));
            int shownWindows = std::min(c.windows, 10);
            // With 10 windows, index 12 holds w9 with command cmWindowBase + 9.
            EXPECT_EQ(shown[shownWindows + 2],
                      (Entry{"w" + std::to_string(shownWindows - 1), ushort(cmWindowBase + shownWindows - 1)}));
        }
        EXPECT_EQ(shown.back().name == "~M~ore Windows...", c.more) << c.windows;
    }
}

TEST(WindowMenu, RebuildingKeepsTheRememberedPositionWithoutHoldingAnItem) {
    // The menu opened on a window entry, then that entry's window closed: the
    // chain is rebuilt and the menu must not refer to the freed entry.
    TMenu menu;
    MRU windows(MRU::maxItems);
    fill(windows, 3);
    buildWindowMenu(menu, windows);
    // Five steps past Close all, New view, the line, w0 and w1.
    menu.setDefault(menu.items->next->next->next->next->next);  // "w2"
    // Removing w2 leaves five items, indices 0 to 4, so the remembered index 5 no longer fits.
    windows.remove("/w/2");
    buildWindowMenu(menu, windows);
    EXPECT_EQ(menu.defaultItem(), menu.items);  // past the end: back to the first
    fill(windows, 3);
    buildWindowMenu(menu, windows);
    // Once a sixth item exists again, index 5 is chosen again, which shows the position was kept
    // rather than the item.
    EXPECT_EQ(menu.defaultItem()->name, "w2");
}
