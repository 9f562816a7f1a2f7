// Holding, dragging and double-clicking the mouse; menus whose items share a
// hot letter; windows and dialogs on a terminal that shrinks and grows back.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/frame.h"
#include "tv/list_viewer.h"
#include "tv/menu.h"
#include "tv/menu_view.h"
#include "tv/window.h"

using MouseAndWindows = DialogTest;

namespace {
// Handles whatever is queued, the way the program's loop would.
void pump(TProgram &app, HeadlessDriver &screen) {
    while (screen.hasEvents() || app.hasPendingEvents()) {
        TEvent e;
        app.getEvent(e);
        app.handleEvent(e);
    }
    app.flushScreen();
}
}  // namespace

TEST_F(MouseAndWindows, AHeldScrollBarButtonActsOnceThenRepeatsAfterAPause) {
    struct Case {
        int part;  // local row of the press: the down arrow or the trough
        int heldMs;
        int want;
    };
    // 400 ms before the first repeat, then one every 50 ms.
    for (Case c : {Case{9, 100, 1}, Case{9, 1000, 13}, Case{5, 100, 1}, Case{9, 420, 2}}) {
        auto *dialog = new TDialog(TRect(0, 0, 20, 14), "t");
        auto *bar = new TScrollBar(TRect(18, 1, 19, 11));
        dialog->insert(bar);
        bar->setParams(0, 0, 1000, 8, 1);
        app->deskTop->insert(dialog);
        TPoint g = bar->makeGlobal({0, c.part});
        screen.pushMouse(evMouseDown, g.x, g.y);
        screen.pushPause(c.heldMs);
        screen.pushMouse(evMouseUp, g.x, g.y);
        pump(*app, screen);
        int steps = c.part == 9 ? bar->value : bar->value / 8;
        EXPECT_EQ(steps, c.want) << "row " << c.part << ", held " << c.heldMs << " ms";
        TView::destroy(dialog);
    }
}

TEST_F(MouseAndWindows, ADoubleClickOnAnEntryActsAsEnterAndBelowTheLastDoesNothing) {
    for (int row : {1, 4}) {
        auto *dialog = new TDialog(TRect(0, 0, 40, 12), "t");
        auto *list = new TListBox(TRect(2, 2, 32, 7), 1, nullptr);
        dialog->insert(list);
        dialog->insert(new TButton(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
        TStringCollection names(5, 5);
        names.insertText("one");
        names.insertText("two");
        TListBoxRec rec{&names, 0};
        dialog->setData(&rec);
        // The dialog will sit at the desktop's origin, one row down on the screen.
        TPoint g = list->makeGlobal({2, row}) + TPoint{0, 1};
        screen.pushMouse(evMouseDown, g.x, g.y, mbLeftButton, meDoubleClick);
        screen.pushMouse(evMouseUp, g.x, g.y);
        ushort ended = run(dialog, &rec);
        if (row == 1) {
            EXPECT_EQ(ended, cmOK);
            EXPECT_EQ(rec.selection, 1);
        } else {
            EXPECT_EQ(ended, cmCancel);  // nothing chosen; the starved loop's Esc ends it
        }
    }
}

TEST_F(MouseAndWindows, ALetterThatItemsShareMovesTheHighlightAndRunsNothing) {
    struct Case {
        const char *keys;
        ushort want;
    };
    constexpr ushort cmUndo = 200, cmUpper = 201, cmCopy = 202;
    for (Case c : {Case{"c", cmCopy}, Case{"u\n", cmUpper}, Case{"uu\n", cmUndo}, Case{"U\n", cmUpper}}) {
        auto &items = *new TMenuItem("~U~ndo", cmUndo, kbNoKey) + *new TMenuItem("~C~opy", cmCopy, kbNoKey) +
                      *new TMenuItem("To~u~pper", cmUpper, kbNoKey);
        TMenu menu(items);
        auto *box = new TMenuBox(TRect(0, 1, 30, 10), &menu, nullptr);
        screen.pushText(c.keys);
        ushort got = app->execView(box);
        EXPECT_EQ(got, c.want) << c.keys;
        TView::destroy(box);
    }
}

TEST_F(MouseAndWindows, ADragFollowsTheScreenAsItShrinks) {
    auto *window = new TWindow(TRect(10, 5, 40, 15), "w", wnNoNumber);
    app->deskTop->insert(window);
    TPoint title = window->makeGlobal({15, 0});
    screen.pushMouse(evMouseDown, title.x, title.y);
    screen.pushMouse(evMouseMove, title.x, title.y + 2, mbLeftButton, meMouseMoved);
    screen.resize(80, 10);
    screen.pushMouse(evMouseMove, title.x, 20, mbLeftButton, meMouseMoved);
    screen.pushMouse(evMouseUp, title.x, 20);
    pump(*app, screen);
    // The title row stays on the desktop, above the status line.
    EXPECT_LT(window->origin.y, app->deskTop->size.y);
    EXPECT_GE(window->origin.y, 0);
}

TEST_F(MouseAndWindows, WindowsAndDialogsComeBackAfterTheTerminalShrankAndGrew) {
    auto *window = new TWindow(TRect(5, 5, 50, 20), "w", wnNoNumber);
    auto *zoomed = new TWindow(TRect(2, 2, 30, 10), "z", wnNoNumber);
    auto *dialog = new TDialog(TRect(20, 6, 60, 18), "d");
    for (TView *v : {static_cast<TView *>(window), static_cast<TView *>(zoomed), static_cast<TView *>(dialog)})
        app->deskTop->insert(v);
    zoomed->zoom();
    for (auto [cols, rows] : {std::pair{80, 3}, std::pair{1, 1}, std::pair{30, 8}}) {
        screen.resize(cols, rows);
        pump(*app, screen);
        screen.resize(80, 25);
        pump(*app, screen);
        EXPECT_EQ(window->getBounds(), TRect(5, 5, 50, 20)) << cols << "x" << rows;
        EXPECT_EQ(dialog->getBounds(), TRect(20, 6, 60, 18)) << cols << "x" << rows;
        EXPECT_EQ(zoomed->getBounds(), app->deskTop->getExtent()) << cols << "x" << rows;
    }
    // Grown back to less than before: as large as fits, all of it on the desktop.
    screen.resize(40, 12);
    pump(*app, screen);
    EXPECT_EQ(window->getBounds(), TRect(0, 0, 40, 10));
    TView::destroy(dialog);
}

TEST_F(MouseAndWindows, AFrameTitleNeverCoversTheCloseOrZoomIcon) {
    for (int width : {16, 20, 30}) {
        auto *window = new TWindow(TRect(0, 0, width, 8), std::string(40, 'T') + "name.c *", wnNoNumber);
        app->deskTop->insert(window);
        app->flushScreen();
        std::string top = screen.rowText(1).substr(0, static_cast<size_t>(width));
        EXPECT_EQ(top.substr(2, 3), "[\xFE]") << top;
        EXPECT_EQ(top.substr(static_cast<size_t>(width - 5), 3), "[\x18]") << top;
        EXPECT_NE(top.find("*"), std::string::npos) << top;  // the end of the title shows
        TView::destroy(window);
    }
}
