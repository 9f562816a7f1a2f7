// The menu loop: keys, letters, the mouse and commands choose an item or
// leave without one.
#include <vector>

#include "dialog_fixture.h"
#include "tv/menu.h"
#include "tv/menu_view.h"

using MenuView = DialogTest;

namespace {
constexpr ushort cmOne = 201, cmTwo = 202, cmThree = 203;

TMenuItem &threeItems() {
    return *new TMenuItem("~O~ne", cmOne, kbNoKey) + *new TMenuItem("~T~wo", cmTwo, kbF2) +
           *new TMenuItem("T~h~ree", cmThree, kbNoKey);
}
}  // namespace

TEST_F(MenuView, AMenuBoxAnswersWhatTheKeysChoose) {
    struct Case {
        std::vector<ushort> keys;
        ushort want;
    } cases[] = {
        {{kbEnter}, cmOne},  // the first item is current at the start
        {{kbDown, kbEnter}, cmTwo},
        {{kbDown, kbDown, kbUp, kbEnter}, cmTwo},
        {{kbEnd, kbEnter}, cmThree},
        {{kbEnd, kbHome, kbEnter}, cmOne},
        {{'h'}, cmThree},  // a hot letter chooses at once
        {{kbF2}, cmTwo},   // so does an item's own key
        {{kbEsc}, 0},
    };
    for (const Case &c : cases) {
        TMenu menu(threeItems());
        auto *box = new TMenuBox(TRect(0, 1, 30, 10), &menu, nullptr);
        for (ushort k : c.keys)
            screen.pushKey(k);
        EXPECT_EQ(app->execView(box), c.want) << c.keys.size() << " keys, first " << c.keys[0];
        TView::destroy(box);
    }
}

TEST_F(MenuView, AMenuBoxAnswersTheItemClickedAndLeavesOnAClickOutside) {
    struct Case {
        TPoint at;
        ushort want;
    } cases[] = {{{3, 3}, cmTwo}, {{3, 4}, cmThree}, {{60, 20}, 0}};
    for (const Case &c : cases) {
        TMenu menu(threeItems());
        auto *box = new TMenuBox(TRect(0, 1, 30, 10), &menu, nullptr);
        screen.pushMouse(evMouseDown, c.at.x, c.at.y);
        if (c.want != 0)  // a press outside ends the menu by itself
            screen.pushMouse(evMouseUp, c.at.x, c.at.y, 0);
        EXPECT_EQ(app->execView(box), c.want) << c.at.x << "," << c.at.y;
        TView::destroy(box);
    }
}

TEST_F(MenuView, AMenuBoxStaysOpenOnTheMenuCommandAndLeavesOnAnyOther) {
    TMenu menu(threeItems());
    auto *box = new TMenuBox(TRect(0, 1, 30, 10), &menu, nullptr);
    screen.pushCommand(cmMenu);
    screen.pushKey(kbDown);
    screen.pushKey(kbEnter);
    EXPECT_EQ(app->execView(box), cmTwo);
    screen.pushCommand(cmQuit);
    screen.pushKey(kbEnter);
    EXPECT_EQ(app->execView(box), 0);
    TView::destroy(box);
}

TEST_F(MenuView, ABarOpensASubmenuAndAnswersItsItem) {
    auto *bar = new TMenuBar(TRect(0, 0, 80, 1), new TMenu(*new TSubMenu("~F~ile", kbAltF) + threeItems()));
    app->insert(bar);
    struct Case {
        std::vector<ushort> keys;
        ushort want;
    } cases[] = {
        {{kbEnter, kbDown, kbEnter}, cmTwo},  // Enter opens the submenu
        {{kbDown, 'h'}, cmThree},             // so does Down
        {{kbEnter, kbEsc, kbEsc}, 0},         // Esc closes the submenu, then the bar
    };
    for (const Case &c : cases) {
        for (ushort k : c.keys)
            screen.pushKey(k);
        EXPECT_EQ(bar->execute(), c.want) << c.keys.size() << " keys, first " << c.keys[0];
    }
}
