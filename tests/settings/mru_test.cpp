#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/mru.h"
#include "tv/menu.h"

namespace {

std::vector<std::string> paths(const MRU &list) {
    std::vector<std::string> out;
    for (int i = 0; list.get(i) != nullptr; ++i)
        out.push_back(list.get(i)->path);
    return out;
}

struct Entry {
    std::string name;
    ushort command;
};

std::vector<Entry> chain(const TMenuItem *first) {
    std::vector<Entry> out;
    for (const TMenuItem *item = first; item != nullptr; item = item->next)
        out.push_back({item->name, item->command});
    return out;
}

} // namespace

TEST(MRU, AddsAtFrontAndDropsTheLastWhenFull) {
    MRU list;
    for (const char *p : {"/a", "/b", "/c", "/d", "/e"})
        EXPECT_TRUE(list.add(p, p + 1, false));
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/e", "/d", "/c", "/b", "/a"}));
    list.add("/f", "f", false);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/f", "/e", "/d", "/c", "/b"}));
    EXPECT_EQ(list.get(5), nullptr);
    EXPECT_EQ(list.get(-1), nullptr);
}

TEST(MRU, AtEndKeepsOrderAndAFullListDropsItsLastEntry) {
    MRU list;
    for (const char *p : {"/1", "/2", "/3", "/4", "/5", "/6"})
        list.add(p, "t", true);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/1", "/2", "/3", "/4", "/6"}));
}

TEST(MRU, KnownPathMovesToFrontKeepingItsTitleAndCaseTellsPathsApart) {
    MRU list;
    list.add("/src/Main.c", "Main.c", false);
    list.add("/src/b.c", "b.c", false);
    list.add("/src/c.c", "c.c", false);
    // Also with atEnd, as when the configuration file names a path twice.
    EXPECT_TRUE(list.add("/src/Main.c", "other", true));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.get(0)->path, "/src/Main.c");
    EXPECT_EQ(list.get(0)->title, "Main.c");
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/src/Main.c", "/src/c.c", "/src/b.c"}));
    // Another case is another file.
    EXPECT_TRUE(list.add("/src/main.c", "main.c", false));
    EXPECT_EQ(list.count(), 4);
}

TEST(MRU, RenameKeepsTheEntryInItsPlace) {
    MRU list;
    for (const char *p : {"/a", "/b", "/c"})
        list.add(p, p + 1, true);
    list.rename("/b", "/d/e.c", "e.c");
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/a", "/d/e.c", "/c"}));
    EXPECT_EQ(list.get(1)->title, "e.c");
    list.rename("/a", "/c", "c");  // already listed: the old entry goes
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/d/e.c", "/c"}));
    list.rename("/none", "/f", "f");  // not listed: added at the end
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/d/e.c", "/c", "/f"}));
}

TEST(MRU, RemoveDeletesTheFirstMatchOnly) {
    MRU list;
    list.add("/a", "a", true);
    list.add("/b", "b", true);
    list.add("/c", "c", true);
    list.remove("/B");  // no such path: case counts
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/a", "/b", "/c"}));
    list.remove("/b");
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/a", "/c"}));
    list.remove("/none");
    EXPECT_EQ(list.count(), 2);
}

TEST(MRU, MoveToFrontIgnoresIndicesOutOfRange) {
    MRU list;
    list.add("/a", "a", true);
    list.add("/b", "b", true);
    list.add("/c", "c", true);
    list.moveToFront(2);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/c", "/a", "/b"}));
    list.moveToFront(3);
    list.moveToFront(-1);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/c", "/a", "/b"}));
}

TEST(MRU, TextsLongerThan255AreRefusedNotCut) {
    MRU list;
    std::string longest(255, 'x');
    EXPECT_TRUE(list.add("/" + longest.substr(1), longest, false));
    EXPECT_FALSE(list.add("/" + longest, "t", false));
    EXPECT_FALSE(list.add("/p", longest + "x", false));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0)->title, longest);
}

TEST(MRU, SubmenuKeepsItsSeparatorUntilTheListHasEntries) {
    TSubMenu reopen("~R~eopen", kbNoKey);
    reopen + newLine();
    MRU list;
    list.buildMenu(&reopen, nullptr);
    ASSERT_NE(reopen.subMenu->items, nullptr);
    EXPECT_TRUE(reopen.subMenu->items->isSeparator());

    list.add("/x/one.c", "one.c", false);
    list.add("/x/two.c", "two.c", false);
    list.buildMenu(&reopen, nullptr);
    auto entries = chain(reopen.subMenu->items);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "two.c");
    EXPECT_EQ(entries[0].command, 400);
    EXPECT_EQ(entries[1].name, "one.c");
    EXPECT_EQ(entries[1].command, 401);
    EXPECT_EQ(reopen.subMenu->deflt, reopen.subMenu->items);
    EXPECT_EQ(list.capacity(), 5);
}

class WindowMenu : public ::testing::Test {
protected:
    void SetUp() override {
        closeAll = new TMenuItem("~C~lose all", 1050, kbNoKey);
        closeAll->next = &newLine();
        menu.items = closeAll;
        menu.deflt = closeAll;
    }
    void TearDown() override {
        windows.detachMenu();
        // more is unlinked now; the menu frees the rest.
    }
    void open(int n) {
        for (int i = 0; i < n; ++i) {
            std::string number = std::to_string(i), path = "/w/", title = "w";
            windows.add(path += number, title += number, true);
        }
        windows.buildMenu(nullptr, nullptr);
    }
    std::vector<Entry> entries() const { return chain(closeAll->next->next); }

    TMenu menu;
    TMenuItem *closeAll = nullptr;
    TMenuItem more{"~M~ore Windows...", 1052, kbNoKey};
    MRU windows;
};

TEST_F(WindowMenu, TenWindowsShowNoMoreItem) {
    windows.buildMenu(closeAll, &more);
    EXPECT_EQ(windows.capacity(), 100);
    EXPECT_EQ(closeAll->next->next, nullptr);
    open(10);
    auto shown = entries();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front().name, "w0");
    EXPECT_EQ(shown.front().command, 500);
    EXPECT_EQ(shown.back().name, "w9");
    EXPECT_EQ(shown.back().command, 509);

    // Handing the same chain over again keeps the entries after the separator.
    windows.buildMenu(closeAll, &more);
    EXPECT_EQ(entries().size(), 10u);
}

TEST_F(WindowMenu, ElevenWindowsShowTenAndMoreWindows) {
    windows.buildMenu(closeAll, &more);
    open(11);
    auto shown = entries();
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[9].name, "w9");
    EXPECT_EQ(shown[10].name, "~M~ore Windows...");
    EXPECT_EQ(shown[10].command, 1052);

    // Closing a window rebuilds the entries and drops the more item again.
    windows.remove("/w/3");
    windows.buildMenu(nullptr, nullptr);
    shown = entries();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[3].name, "w4");
    EXPECT_EQ(shown[9].name, "w10");
    EXPECT_EQ(more.next, nullptr);
}

TEST_F(WindowMenu, TwoWindowsOnOneFileShareAnEntry) {
    windows.buildMenu(closeAll, &more);
    windows.add("/w/a", "a", true);
    windows.add("/w/b", "b", true);
    windows.add("/w/a", "a", true);
    windows.buildMenu(nullptr, nullptr);
    auto shown = entries();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].name, "a");
    windows.remove("/w/a");
    windows.buildMenu(nullptr, nullptr);
    shown = entries();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "b");
}
