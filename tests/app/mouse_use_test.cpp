// The mouse in document windows as a user drives it: drags, Shift+click, the
// wheel and the scroll ranges, the tabs, and the Window menu's New view.
#include <string>

#include "app/commands.h"
#include "app/tab_bar.h"
#include "app_fixture.h"
#include "editor/messages.h"
#include "windows/window_messages.h"
#include "tv/menu.h"

namespace {
// Adds helpers that build a window with given text, queue raw mouse and wheel events at
// view-relative points, and read scroll state through editor messages.
class MouseTest : public AppTest {
protected:
    // A new window holding text, the caret at its start.
    EDITDATA *windowWith(const std::string &text) {
        key(kbCtrlN);
        EDITDATA *view = windowChain->editor;
        view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        windowChain->handleMessage(WM_COMMAND, wcRefresh, 0);
        pump();
        return view;
    }
    TPoint at(EDITDATA *view, int x, int y) const { return view->makeGlobal({x, y}); }
    void mouse(ushort what, TPoint g, ushort shift = 0, ushort flags = 0) {
        TEvent e;
        e.what = what;
        e.mouse.where = g;
        // Every event except a release reports the left button held; shift carries the modifier
        // state for Shift+click.
        e.mouse.buttons = what == evMouseUp ? 0 : mbLeftButton;
        e.mouse.eventFlags = flags;
        e.mouse.controlKeyState = shift;
        e.mouse.wheel = 0;
        screen.pushEvent(e);
    }
    void wheel(EDITDATA *view, ushort direction, int turns = 1) {
        for (int i = 0; i < turns; ++i) {
            TEvent e;
            e.what = evMouseWheel;
            e.mouse.where = at(view, 2, 2);
            e.mouse.wheel = direction;
            screen.pushEvent(e);
        }
        pump();
    }
    static int firstLine(EDITDATA *view) { return static_cast<int>(view->handleMessage(EM_GETFIRSTVISIBLELINE, 0, 0)); }
    static int lineOf(EDITDATA *view, int offset) {
        return static_cast<int>(view->handleMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(offset), 0));
    }
};

// Each line ends in a newline, so the document has n + 1 lines, the last one empty.
std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}
}  // namespace

TEST_F(MouseTest, ADragReleasedOnAnotherTabSwitchesNoDocument) {
    start();
    windowWith("first\n");
    EDITDATA *view = windowWith("second\n");
    DWINFO *top = windowChain;
    // Two 8-character tabs and a separator make 17 columns, so screen column 12 on row 1 lies in
    // the second tab.
    ASSERT_EQ(row(1).substr(0, 17), "New File\xB3New File");
    mouse(evMouseDown, at(view, 3, 0));
    mouse(evMouseMove, {12, 1});
    mouse(evMouseUp, {12, 1});  // over the other document's tab
    pump();
    EXPECT_EQ(app->currentWindow, top);
    // A click on that tab still switches.
    screen.pushClick(12, 1);
    pump();
    EXPECT_NE(app->currentWindow, top);
}

TEST_F(MouseTest, UpAndDownAfterADragKeepTheColumnWhereTheDragEnded) {
    start();
    EDITDATA *view = windowWith(std::string(4, '\n') + "abcdefghij\nab\nabcdefghijklmnopqrstuvwxyz0123\nxx\n" +
                                "abcdefghijklmnopqrstuvwxyz0123\n");
    mouse(evMouseDown, at(view, 2, 4));
    mouse(evMouseMove, at(view, 25, 6));
    mouse(evMouseUp, at(view, 25, 6));
    pump();
    key(kbDown, kbShift);
    key(kbDown, kbShift);
    EXPECT_EQ(lineOf(view, view->caret), 8);
    EXPECT_EQ(view->columnOf(view->caret), 25);
    EXPECT_EQ(view->anchor, 6);  // the selection still starts where the drag began
}

TEST_F(MouseTest, ShiftClickExtendsTheSelectionFromItsAnchor) {
    start();
    EDITDATA *view = windowWith("one two three\nfour five six\n");
    screen.pushClick(at(view, 4, 0).x, at(view, 4, 0).y);
    mouse(evMouseDown, at(view, 9, 1), kbShift);
    mouse(evMouseUp, at(view, 9, 1), kbShift);
    pump();
    EXPECT_EQ(view->anchor, 4);
    EXPECT_EQ(view->caret, 14 + 9);
}

TEST_F(MouseTest, ADragHeldBelowTheViewScrollsAndGoesOnSelecting) {
    start();
    EDITDATA *view = windowWith(numberedLines(100));
    TPoint below = at(view, 3, view->size.y + 1);
    mouse(evMouseDown, at(view, 0, 1));
    mouse(evMouseMove, below);
    screen.pushPause(1000);  // held there: a repeat every 50 ms after the first 400
    mouse(evMouseUp, below);
    pump();
    // By the comment's timing, repeats fall at 400, 450, and so on up to 1000 ms, thirteen in all.
    EXPECT_GT(firstLine(view), 10);
    EXPECT_EQ(lineOf(view, view->caret), firstLine(view) + view->size.y - 1);
    EXPECT_EQ(lineOf(view, view->anchor), 1);
    // Above the view it scrolls back.
    TPoint above = at(view, 3, -1);
    mouse(evMouseDown, at(view, 0, 0));
    mouse(evMouseMove, above);
    screen.pushPause(5000);
    mouse(evMouseUp, above);
    pump();
    EXPECT_EQ(firstLine(view), 0);
    EXPECT_EQ(view->caret, 3);
}

TEST_F(MouseTest, TheHorizontalRangeEndsWithTheLongestLine) {
    start();
    EDITDATA *view = windowWith("short\n" + std::string(300, 'x') + "\nend\n");
    TScrollBar *bar = windowChain->hScrollBar;
    // The range is the longest line's 300 characters plus one column for the caret after them,
    // less the view width; with 80 columns it would be 221.
    EXPECT_EQ(bar->maxVal, 301 - view->size.x);
    // The thumb dragged to the end shows the line's last character in the last column.
    bar->setValue(bar->maxVal);
    pump();
    EXPECT_EQ(view->leftColumn, 301 - view->size.x);
    // The long line goes: the range shrinks with it.
    key(kbCtrlHome);
    key(kbDown);
    key(kbDown, kbShift);
    // Ctrl+Home, Down and Shift+Down select the whole long line with its newline, which Del
    // removes, leaving only lines that fit.
    key(kbDel);
    EXPECT_EQ(bar->maxVal, 0);
    // Typing makes a long line again: the range widens with it.
    screen.pushText(std::string(150, 'y'));
    pump();
    // The caret was at the start of "end", so that line becomes 150 y plus "end", 153 characters,
    // and one more column for the caret.
    EXPECT_EQ(bar->maxVal, 150 + 3 + 1 - view->size.x);
}

TEST_F(MouseTest, TheWheelStopsWhereTheScrollBarStops) {
    start();
    EDITDATA *shortView = windowWith(numberedLines(6));
    wheel(shortView, mwDown);
    EXPECT_EQ(shortView->topOffset, 0);  // the file fits: nothing to scroll
    // The pane numbers only lines that exist (six and the empty one after them).
    TPoint pane = windowChain->lineNumbers->makeGlobal({0, 0});
    // Row 6 of the pane is the seventh line, the empty one, numbered 07 in two digits; row 7 has
    // no line and shows blanks.
    EXPECT_EQ(row(pane.y + 6).substr(static_cast<size_t>(pane.x), 3), "07\xB3");
    EXPECT_EQ(row(pane.y + 7).substr(static_cast<size_t>(pane.x), 3), "  \xB3");

    EDITDATA *view = windowWith(numberedLines(200));
    wheel(view, mwDown, 100);
    // 200 lines plus the empty last one make 201; with a 20-row view the first visible line would
    // be 181.
    EXPECT_EQ(firstLine(view), 201 - view->size.y);  // the last line on the bottom row
    EXPECT_EQ(windowChain->vScrollBar->value, firstLine(view));
    wheel(view, mwUp, 100);
    EXPECT_EQ(firstLine(view), 0);
}

TEST_F(MouseTest, TheLineNumberPaneIsAsWideAsTheLastLineNeedsFromTheStart) {
    start();
    windowWith(numberedLines(2487));
    TPoint pane = windowChain->lineNumbers->makeGlobal({0, 0});
    EXPECT_EQ(row(pane.y).substr(static_cast<size_t>(pane.x), 5), "0001\xB3");
    key(kbCtrlEnd);
    EXPECT_EQ(windowChain->lineNumbers->digits, 4);
}

TEST_F(MouseTest, UntitledTabsShowTheirLabelAndTheActiveOneIsHighlighted) {
    start();
    key(kbCtrlN);
    EXPECT_EQ(row(1).substr(0, 8), "New File");
    EXPECT_EQ(screen.cell(0, 1).attr, _tabStruct::activeAttr);
    windowChain->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    EXPECT_EQ(row(1).substr(0, 13), "New File (2)\xB3");
}

TEST_F(MouseTest, PasteAndCutFromTheMenuMarkTheTitleAndTheTabAtOnce) {
    start();
    EDITDATA *view = windowWith("word\n");
    key(kbRight, kbShift);
    key(kbCtrlC);
    // The Ctrl+C above put "w" on the clipboard, so Paste has text to insert.
    for (ushort command : {cmEditPaste, cmEditCut}) {
        // Clearing the modified flag and refreshing first removes any star, so each command must
        // add it again by itself.
        view->handleMessage(EM_SETMODIFY, 0, 0);
        windowChain->handleMessage(WM_COMMAND, wcRefresh, 0);
        key(kbRight, kbShift);
        screen.pushCommand(command);
        pump();
        EXPECT_NE(windowChain->title.find('*'), std::string::npos) << command;
        EXPECT_EQ(row(1).substr(0, 9), "New File*") << command;
    }
}

TEST_F(MouseTest, TheWindowMenuOpensANewViewAndShowsNoDanglingLine) {
    start();
    auto names = [] {
        std::vector<std::string> all;
        for (TMenuItem *p = Pennix::windowMenu->items; p != nullptr; p = p->next)
            all.push_back(p->name);
        return all;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"~C~lose all", "~N~ew view"}));
    EXPECT_TRUE(Pennix::windowMenu->items->next->disabled);
    key(kbCtrlN);
    screen.pushKey(kbAltW);
    screen.pushKey('n');
    pump();
    EXPECT_EQ(windowCount(), 2);
    EXPECT_EQ(windowChain->title, "New File (2)");
    // Both windows point at one document, so the new view shares its text.
    EXPECT_EQ(windowChain->editor->document, windowChain->nextWindow->editor->document);
    // The two commands, a line and the windows.
    ASSERT_GE(names().size(), 4u);
    EXPECT_EQ(names()[2], "");
    EXPECT_FALSE(names().back().empty());
}
