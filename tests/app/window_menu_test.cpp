/*
 * Checks that the Window menu, the Reopen submenu and the tab bar follow the editor's chain of
 * windows, through the AppTest fixture. Each test writes files to a scratch directory, starts the
 * app with them, queues commands on the test screen and runs them with pump(). The tests share
 * global state: windowChain, windowList, the MRU in settings, Pennix::reopenMenu and
 * Pennix::tabBar. The last test makes a seeded random walk of opens, new files, new views and
 * closes, and checks after every step that the three lists agree.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "app/tab_bar.h"
#include "app_fixture.h"
#include "settings/pennix_cfg.h"
#include "tv/menu.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

using WindowMenuUse = AppTest;

namespace {
// A scratch directory holding n files f0.c to f(n-1).c, each "x\n"; paths[i] is what write
// returned for fi.c, so indices match the names.
class FileSet {
public:
    explicit FileSet(int n) {
        for (int i = 0; i < n; ++i)
            paths.push_back(dir.write("f" + std::to_string(i) + ".c", "x\n"));
    }
    ScratchDir dir;
    std::vector<std::string> paths;
};
}  // namespace

// The ten windows opened at start fill ten entries; the eleventh window adds "More Windows..." as
// the last entry instead of its own name, so there are 11 texts.
TEST_F(WindowMenuUse, WindowMenuListsTenWindowsThenMoreWindows) {
    FileSet files(11);
    std::vector<std::string> args(files.paths.begin(), files.paths.begin() + 10);
    start(args);
    auto texts = windowMenuTexts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "f0.c");  // oldest first
    EXPECT_EQ(texts.back(), "f9.c");
    OpenRequest request;
    makeOpenRequest(request, files.paths[10].c_str(), false);
    app->openWindow(&request, false);
    texts = windowMenuTexts();
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts.back(), "~M~ore Windows...");
    // Choosing an entry brings that window forward.
    screen.pushCommand(cmWindowBase + 2);
    pump();
    EXPECT_STREQ(app->currentWindow->name, "f2.c");
    EXPECT_EQ(windowCount(), 11);
    // Closing windows takes them off the menu again.
    key(kbAltF3);
    texts = windowMenuTexts();
    EXPECT_EQ(texts.size(), 10u);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "f2.c"), 0);
}

TEST_F(WindowMenuUse, MoreWindowsWithoutWindowsSaysSo) {
    start();
    std::string shot;
    // The first time the screen has no queued input, the screen text is kept in shot, and the
    // assertion checks that text.
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    screen.pushCommand(cmMoreWindows);
    pump();
    // Cleared before shot goes out of scope, because the lambda holds it by reference.
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("No windows available"), std::string::npos);
}

TEST_F(WindowMenuUse, ReopenCommandsOpenRecentFilesAndMoveThemToTheFront) {
    FileSet files(3);
    MRU &mru = settings.getMru();
    // The MRU lives in the shared settings, so it is emptied before the test, to leave exactly the
    // three files, and again at the end.
    while (mru.count() > 0)
        mru.remove(mru.get(0)->path);
    // Added as f2, f1, f0, so f0.c ends up first, as the next check expects.
    for (int i = 2; i >= 0; --i)
        mru.add(files.paths[i], "f" + std::to_string(i) + ".c", false);
    start();
    ASSERT_NE(Pennix::reopenMenu->items, nullptr);
    EXPECT_EQ(Pennix::reopenMenu->items->name, "f0.c");
    // Base + 1 is the second entry, f1.c; reopening it moves it to the front of the MRU and the
    // menu and marks the settings modified. Base + 4 is past the three entries.
    screen.pushCommand(cmReopenBase + 1);
    screen.pushCommand(cmReopenBase + 4);  // no such entry: nothing
    pump();
    EXPECT_EQ(windowCount(), 1);
    EXPECT_STREQ(windowChain->name, "f1.c");
    EXPECT_EQ(mru.get(0)->path, files.paths[1]);
    EXPECT_EQ(Pennix::reopenMenu->items->name, "f1.c");
    EXPECT_TRUE(settings.isModified());
    while (mru.count() > 0)
        mru.remove(mru.get(0)->path);
}

TEST_F(WindowMenuUse, TwoViewsOfAFileShareAnEntryThatStaysWhileEitherIsOpen) {
    FileSet files(1);
    start({files.paths[0]});
    // The second view of the same file gets no entry of its own: the list has one entry per file,
    // and it goes only when the last view closes.
    app->currentWindow->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    EXPECT_EQ(windowCount(), 2);
    EXPECT_EQ(windowMenuTexts(), std::vector<std::string>{"f0.c"});
    key(kbAltF3);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(windowMenuTexts(), std::vector<std::string>{"f0.c"});
    key(kbAltF3);
    EXPECT_TRUE(windowMenuTexts().empty());
}

namespace {
// Whether the tab bar, the Window menu and the chain of windows show the
// same windows: a tab for each window, an entry for each file.
::testing::AssertionResult listsInStep() {
    std::set<const DWINFO *> chain, tabs;
    std::set<std::string> keys, entries;
    for (const DWINFO *w = windowChain; w != nullptr; w = w->nextWindow) {
        chain.insert(w);
        keys.insert(w->listKey());
    }
    for (const singleTab *t = Pennix::tabBar->firstShown; t != nullptr; t = t->nextShown) {
        tabs.insert(t->window);
        std::string text = t->window->tabText();
        // The label must be the part after the last '/'; with no '/', rfind gives npos, npos + 1
        // wraps to 0, and the whole text is compared.
        if (t->label != text.substr(text.rfind('/') + 1))
            return ::testing::AssertionFailure() << "tab " << t->label << " for " << text;
    }
    for (int i = 0; i < windowList.count(); ++i)
        entries.insert(windowList.get(i)->path);
    if (tabs != chain)
        return ::testing::AssertionFailure() << tabs.size() << " tabs for " << chain.size() << " windows";
    if (entries != keys)
        return ::testing::AssertionFailure() << entries.size() << " entries for " << keys.size() << " files";
    std::vector<std::string> titles;
    for (int i = 0; i < windowList.count(); ++i)
        titles.push_back(windowList.get(i)->title);
    // The menu must show the titles in windowList order.
    if (windowMenuTexts() != titles)
        return ::testing::AssertionFailure() << "the Window menu is not the window list";
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST_F(WindowMenuUse, WindowsOpenedAndClosedInAnyOrderKeepTabsAndWindowMenuInStep) {
    FileSet files(4);
    start();
    // A fixed seed makes the walk the same on every run.
    std::mt19937 random(25);
    int most = 0;
    for (int step = 0; step < 200; ++step) {
        // Choices 0 and 1 open a window while there are fewer than 9. Choices 2 and 3, or an open
        // refused at the cap, close a window if there is one.
        const int choice = static_cast<int>(random() % 4);
        if (choice == 0 && windowCount() < 9) {
            OpenRequest request;
            makeOpenRequest(request, files.paths[random() % files.paths.size()].c_str(), false);
            app->openWindow(&request, false);
        } else if (choice == 1 && windowCount() < 9) {
            screen.pushCommand(random() % 2 ? cmNewFile : cmNewView);
        } else if (windowCount() > 0) {
            DWINFO *w = windowChain;
            // skip runs from 0 to count - 1, so w never goes past the end of the chain.
            for (auto skip = random() % static_cast<unsigned>(windowCount()); skip > 0; --skip)
                w = w->nextWindow;
            w->closeAsking();
        }
        pump();
        ASSERT_TRUE(listsInStep()) << "step " << step;
        ASSERT_TRUE(windowsAgree()) << "step " << step;
        most = std::max(most, windowCount());
    }
    EXPECT_GE(most, 6);  // the walk got somewhere
}
