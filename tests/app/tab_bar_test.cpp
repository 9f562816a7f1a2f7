/*
 * Drives the tab row on screen row 1 through the running application: tab order and highlighting,
 * clicks on tabs and separators, second views and the modified mark, hiding tabs on a narrow
 * screen, and the two buttons at its right end. Columns 0 to 73 hold the tabs, and the buttons sit
 * in the last six columns, with the close square at 75 and the tab menu arrow at 78. The fixture
 * writes one-line files into a scratch directory and opens each one as a window, pumping events so
 * the screen is current before each check.
 */
#include <filesystem>

#include "app/tab_bar.h"
#include "app/tab_menu.h"
#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

namespace {
class TabBarTest : public AppTest {
protected:
    // The sub directory must exist before sub/a.c can be written into it.
    void SetUp() override { std::filesystem::create_directories(dir.root() / "sub"); }
    std::string file(const std::string &name) { return dir.write(name, "x\n"); }
    void open(const std::string &name) {
        OpenRequest request;
        makeOpenRequest(request, file(name).c_str(), false);
        app->openWindow(&request, false);
        pump();
    }
    // The tab row up to the buttons, and the attribute of a column.
    std::string tabs() { return row(1).substr(0, 74); }
    uchar attrAt(int x) { return screen.cell(x, 1).attr; }
    // Pumping after the click lets the tab bar handle it before the test reads the window or the
    // screen.
    void clickTab(int x) {
        screen.pushClick(x, 1);
        pump();
    }

    ScratchDir dir;
};
}  // namespace

TEST_F(TabBarTest, NewestTabAtTheLeftActiveOneHighlighted) {
    start();
    open("a.c");
    open("b.c");
    open("c.c");
    // Each tab is its name and a separator byte, and the last one ends in a space: three
    // four-column tabs give twelve columns.
    EXPECT_EQ(tabs().substr(0, 12), "c.c\xB3"
                                    "b.c\xB3"
                                    "a.c ");
    EXPECT_EQ(attrAt(0), tabStruct::activeAttr);
    EXPECT_EQ(attrAt(3), tabStruct::plainAttr);  // the separator
    EXPECT_EQ(attrAt(8), tabStruct::plainAttr);
    EXPECT_EQ(screen.cell(75, 1).attr, tabStruct::buttonAttr);
    EXPECT_EQ(screen.cell(78, 1).attr, tabStruct::buttonAttr);
    // A click on a.c makes it active without moving it; so does its separator's column.
    clickTab(9);
    EXPECT_STREQ(app->currentWindow->name, "a.c");
    EXPECT_EQ(tabs().substr(0, 12), "c.c\xB3"
                                    "b.c\xB3"
                                    "a.c ");
    EXPECT_EQ(attrAt(8), tabStruct::activeAttr);
    EXPECT_EQ(attrAt(0), tabStruct::plainAttr);
    clickTab(7);  // b.c's separator
    EXPECT_STREQ(app->currentWindow->name, "b.c");
}

TEST_F(TabBarTest, SecondViewAndModifiedMark) {
    start();
    open("a.c");
    app->currentWindow->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    EXPECT_EQ(tabs().substr(0, 12), "a.c (2)\xB3"
                                    "a.c ");
    // The newest window, the second view, takes a '*' after its name.
    Pennix::tabBar->handleMessage(TBM_SETMODIFIED, 1, reinterpret_cast<LPARAM>(windowChain));
    pump();
    EXPECT_EQ(tabs().substr(0, 13), "a.c (2)*\xB3"
                                    "a.c ");
}

TEST_F(TabBarTest, NarrowScreenHidesTabsAndAnActivatedHiddenOneMovesLeft) {
    screen.resize(30, 25);
    start();
    for (const char *name : {"first.c", "second.c", "third.c", "fourth.c"})
        open(name);
    // 30 columns, eight kept for the buttons: two tabs fit.
    EXPECT_EQ(row(1).substr(0, 17), "fourth.c\xB3third.c ");
    EXPECT_EQ(row(1).substr(24), "[\xFE][\x19]");
    // The end of the chain is the first window opened, whose tab is not shown.
    DWINFO *first = windowChain;
    while (first->nextWindow != nullptr)
        first = first->nextWindow;
    first->select();
    pump();
    EXPECT_EQ(row(1).substr(0, 17), "first.c\xB3"
                                    "fourth.c ");
    EXPECT_EQ(attrAt(0), tabStruct::activeAttr);
}

TEST_F(TabBarTest, SquareClosesTheActiveWindowAskingFirst) {
    start();
    screen.pushClick(75, 1);  // nothing to close
    pump();
    open("a.c");
    open("b.c");
    windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);
    screen.pushClick(75, 1);
    // Esc at the save question keeps the window open.
    key(kbEsc);  // the save question: kept
    EXPECT_EQ(windowCount(), 2);
    screen.pushClick(75, 1);
    // Answering 'n' closes the window without saving.
    key('n');
    EXPECT_EQ(windowCount(), 1);
    // The most recent remaining tab is active.
    EXPECT_EQ(tabs().substr(0, 4), "a.c ");
    EXPECT_EQ(attrAt(0), tabStruct::activeAttr);
    EXPECT_TRUE(windowsAgree());
}

TEST(TabMenu, ColumnsAndRows) {
    struct Case {
        int tabs, columns, rows;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {16, 1, 16}, {17, 2, 9}, {34, 3, 12}};
    for (auto c : cases) {
        auto shape = tabMenuShape(c.tabs);
        EXPECT_EQ(shape.columns, c.columns) << c.tabs;
        EXPECT_EQ(shape.rows, c.rows) << c.tabs;
    }
}

TEST_F(TabBarTest, TabMenuListsEveryTabSortedAndBringsTheChosenOneForward) {
    start();
    screen.pushClick(78, 1);  // no tabs: OK does nothing
    key(kbEnter);
    EXPECT_EQ(windowCount(), 0);
    open("b.c");
    open("sub/a.c");
    open("a.c");
    open("c.c");
    std::string shot;
    // The screen is captured while the open menu waits for input.
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    screen.pushClick(78, 1);
    pump();
    screen.onStarved = nullptr;
    // Both a.c are listed: the one from the shorter path first. (Rows 0 and 1
    // are the menu and tab bars.)
    shot = shot.substr(shot.find('\n', shot.find('\n') + 1));
    auto at = [&](const std::string &s) { return shot.find(s); };
    ASSERT_NE(at("a.c"), std::string::npos);
    EXPECT_LT(at("a.c"), at("b.c"));
    EXPECT_LT(at("b.c"), at("c.c"));
    // A second "a.c" further on shows both files of that name are listed.
    EXPECT_NE(shot.find("a.c", at("a.c") + 1), std::string::npos);
    // Down to the second a.c (sub/a.c), OK.
    screen.pushClick(78, 1);
    screen.pushKey(kbDown);
    key(kbEnter);
    EXPECT_EQ(std::string(app->currentWindow->path), dir.path("sub/a.c"));
    // A tab that is already visible stays where it is, so column 0 (c.c) is not highlighted.
    EXPECT_EQ(attrAt(0), tabStruct::plainAttr);  // sub/a.c's tab was shown already
}

TEST_F(TabBarTest, ResizeLaysTheBarOutAcrossTheNewWidth) {
    start();
    open("a.c");
    screen.resize(100, 30);
    pump();
    // At 100 columns the buttons move to columns 94 to 99.
    EXPECT_EQ(row(1).substr(94), "[\xFE][\x19]");
    EXPECT_EQ(row(1).substr(0, 4), "a.c ");
}
