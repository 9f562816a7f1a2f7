// Closing windows by every path, and the menus built from the window list.
#include <functional>

#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "tv/menu.h"
#include "windows/window_messages.h"

using ClosePaths = AppTest;

namespace {
bool inChain(const TMenu &menu, const TMenuItem *item) {
    for (const TMenuItem *p = menu.items; p != nullptr; p = p->next)
        if (p == item)
            return true;
    return false;
}
}  // namespace

TEST_F(ClosePaths, WindowMenuOpenedOnAClosedWindowsEntryStaysSound) {
    // The Window menu remembers the entry it was left on; that entry's window
    // then closes and the menu is rebuilt before it opens again.
    start();
    for (ushort k : {kbCtrlN, kbAltW, kbDown, kbEsc, kbAltF3, kbAltW, kbDown, kbEsc})
        screen.pushKey(k);
    pump();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(inChain(*Pennix::windowMenu, Pennix::windowMenu->defaultItem()));
    EXPECT_TRUE(windowsAgree());
}

TEST_F(ClosePaths, CancelledQuitLeavesNoHalfClosedWindow) {
    start();
    key(kbCtrlN);
    windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);  // the older window
    key(kbCtrlN);
    screen.pushKey(kbAltX);
    key(kbEsc);
    EXPECT_EQ(app->endState, 0);
    EXPECT_EQ(windowCount(), 1);  // the unmodified one went, the modified one stays
    EXPECT_TRUE(windowsAgree());
    key(kbF6);
    screen.pushKey(kbAltF3);
    key('n');
    EXPECT_TRUE(windowsAgree());
    key(kbAltF3);
    key(kbCtrlS);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(app->currentWindow, nullptr);
    EXPECT_TRUE(windowsAgree());
}

TEST_F(ClosePaths, EveryClosePathAsksAndEscKeepsTheWindow) {
    start();
    key(kbCtrlN);
    DWINFO *w = windowChain;
    w->editor->handleMessage(EM_SETMODIFY, 1, 0);
    TabNotification record{0, 0, TBN_CLOSEWINDOW, 0, w};
    auto tabClose = [&] { app->handleMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record)); };
    auto command = [&](ushort c) {
        return [this, c] {
            screen.pushCommand(c);
            pump();
        };
    };
    std::vector<std::function<void()>> paths = {command(cmCloseFile), command(cmCloseAllWindows), command(cmClose),
                                                tabClose};
    for (auto &close : paths) {
        screen.pushKey(kbEsc);
        close();
        pump();
        ASSERT_EQ(windowCount(), 1);
        EXPECT_TRUE(windowsAgree());
    }
    screen.pushKey('n');
    tabClose();
    pump();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(windowsAgree());
}
