#include <filesystem>

#include "app_fixture.h"
#include "settings/pennix_cfg.h"
#include "tv/menu.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

using WindowMenuUse = AppTest;

namespace {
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
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    screen.pushCommand(cmMoreWindows);
    pump();
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("No windows available"), std::string::npos);
}

TEST_F(WindowMenuUse, ReopenCommandsOpenRecentFilesAndMoveThemToTheFront) {
    FileSet files(3);
    MRU &mru = settings.getMru();
    while (mru.count() > 0)
        mru.remove(mru.get(0)->path);
    for (int i = 2; i >= 0; --i)
        mru.add(files.paths[i], "f" + std::to_string(i) + ".c", false);
    start();
    ASSERT_NE(Pennix::reopenMenu->items, nullptr);
    EXPECT_EQ(Pennix::reopenMenu->items->name, "f0.c");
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
