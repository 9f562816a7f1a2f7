/*
 * Tests for the MRU list of recent files. They cover where add puts a new entry, with and without
 * atEnd, and which entry a full list of five drops. They also cover a repeated path, rename,
 * remove and moveToFront on bad indices, and the 255-character limit on paths and titles. Lookups
 * go through get(i), which returns null outside the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/mru.h"

namespace {

// Collects paths by index until get returns null, so it also checks that get ends cleanly one past
// the last entry.
std::vector<std::string> paths(const MRU &list) {
    std::vector<std::string> out;
    for (int i = 0; list.get(i) != nullptr; ++i)
        out.push_back(list.get(i)->path);
    return out;
}

}  // namespace

TEST(MRU, AddsAtFrontAndDropsTheLastWhenFull) {
    MRU list;
    for (const char *p : {"/a", "/b", "/c", "/d", "/e"})
        EXPECT_TRUE(list.add(p, p + 1, false));
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/e", "/d", "/c", "/b", "/a"}));
    // A sixth entry at the front pushes out "/a", the entry that had reached the end.
    list.add("/f", "f", false);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/f", "/e", "/d", "/c", "/b"}));
    // Both sides of the range give null: 5 equals the count and -1 is negative.
    EXPECT_EQ(list.get(5), nullptr);
    EXPECT_EQ(list.get(-1), nullptr);
}

TEST(MRU, AtEndKeepsOrderAndAFullListDropsItsLastEntry) {
    MRU list;
    for (const char *p : {"/1", "/2", "/3", "/4", "/5", "/6"})
        list.add(p, "t", true);
    // With atEnd on a full list, "/5" is dropped to make room, so "/6" takes the last place.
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
    // The target "/c" is already listed, so the renamed "/a" entry is removed and "/c" stays where
    // it was.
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
    // Index 2 is "/c", the last entry; the other two shift back by one.
    list.moveToFront(2);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/c", "/a", "/b"}));
    // 3 equals the count and -1 is negative; both leave the order unchanged.
    list.moveToFront(3);
    list.moveToFront(-1);
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/c", "/a", "/b"}));
}

TEST(MRU, TextsLongerThan255AreRefusedNotCut) {
    MRU list;
    std::string longest(255, 'x');
    // 255 characters is the limit: "/" plus 254 is accepted. One more character in the path or the
    // title refuses the add without cutting the text, so only the first entry remains.
    EXPECT_TRUE(list.add("/" + longest.substr(1), longest, false));
    EXPECT_FALSE(list.add("/" + longest, "t", false));
    EXPECT_FALSE(list.add("/p", longest + "x", false));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0)->title, longest);
}
