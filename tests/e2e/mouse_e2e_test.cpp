// The mouse as a user drives it, through the terminal's own mouse reports;
// menus with shared hot letters; a terminal that shrinks and grows back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tmux_session.h"

// The press in two.c's text, dragged and released on one.c's tab, must leave two.c current: the Z
// lands there and one.c is unchanged.
TEST(MouseEndToEnd, ADragReleasedOnAnotherTabSwitchesNothing) {
    EditorDir dir;
    dir.write("one.c", "int one;\n");
    dir.write("two.c", "int two;\n");
    TmuxSession editor(dir.path(), "./pennix one.c two.c");
    ASSERT_TRUE(editor.waitFor("two.c│one.c"));
    Cell text = editor.locate("int two;");
    Cell tab = editor.locate("│one.c");
    editor.press(text.x + 2, text.y);
    editor.drag(tab.x + 3, tab.y);
    editor.release(tab.x + 3, tab.y);
    editor.send("Home");
    editor.type("Z");
    EXPECT_TRUE(editor.waitFor("Zint two;"));
    EXPECT_EQ(editor.screen().find("Zint one;"), std::string::npos);
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, UpAndDownAfterADragKeepTheColumnWhereTheDragEnded) {
    EditorDir dir;
    std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123";
    dir.write("a.txt", "1\n2\n3\n4\n" + alphabet + "\nab\n" + alphabet + "\n" + alphabet + "\n");
    TmuxSession editor(dir.path(), "./pennix a.txt");
    ASSERT_TRUE(editor.waitFor(alphabet));
    Cell line5 = editor.locate(alphabet);
    editor.press(line5.x + 2, line5.y);
    editor.drag(line5.x + 25, line5.y + 2);
    editor.release(line5.x + 25, line5.y + 2);
    editor.send("S-Down");
    editor.send("Right");  // to the caret's end of the selection
    editor.type("Q");
    EXPECT_TRUE(editor.waitFor("abcdefghijklmnopqrstuvwxyQz0123"));
    EXPECT_TRUE(editor.quitDiscarding());
}

// The long line is 297 x's and END, 300 characters. The thumb is dragged from the left arrow to
// just before the right arrow, which must bring END into view.
TEST(MouseEndToEnd, TheHorizontalScrollBarReachesTheEndOfTheLongestLine) {
    EditorDir dir;
    dir.write("wide.txt", "short\n" + std::string(297, 'x') + "END\nlast\n");
    TmuxSession editor(dir.path(), "./pennix wide.txt");
    ASSERT_TRUE(editor.waitFor("short"));
    Cell left = editor.locate("◄■");
    Cell right = editor.locate("►");
    ASSERT_GE(left.x, 0);
    editor.press(left.x + 1, left.y);
    editor.drag(right.x - 1, right.y);
    editor.release(right.x - 1, right.y);
    EXPECT_TRUE(editor.waitFor("xxEND"));
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, TheWheelStopsWhereTheScrollBarStops) {
    EditorDir dir;
    dir.write("six.txt", numberedLines(6));
    dir.write("long.txt", numberedLines(200));
    TmuxSession editor(dir.path(), "./pennix six.txt", 100, 30);
    ASSERT_TRUE(editor.waitFor("01│line 1"));
    Cell text = editor.locate("line 3");
    editor.wheel(text.x, text.y, false);
    editor.type("Z");
    EXPECT_TRUE(editor.waitFor("01│Zline 1"));  // nothing scrolled out of view
    EXPECT_NE(editor.screen().find("07│"), std::string::npos);
    EXPECT_EQ(editor.screen().find("08│"), std::string::npos);  // no numbers past the end
    // The changed document brings a question on exit; "n" leaves without saving, with exit status
    // 0.
    ASSERT_TRUE(editor.sendUntil("M-x", "changed"));
    ASSERT_TRUE(editor.sendUntil("n", "EXIT=0"));

    TmuxSession longer(dir.path(), "./pennix long.txt", 100, 30);
    // 200 lines need three digits for their numbers, so "001" is shown from the first screen.
    ASSERT_TRUE(longer.waitFor("001│line 1"));  // wide enough for line 201 from the start
    text = longer.locate("line 3");
    longer.wheel(text.x, text.y, false, 80);
    // The last line the caret can stand on sits on the bottom row, a full window of lines above it.
    EXPECT_TRUE(eventually([&] {
        Cell last = longer.locate("201│");
        return last.y >= 0 && longer.row(last.y + 1).find("╚") != std::string::npos;
    })) << longer.screen();
    Cell top = longer.locate("│line ");
    // The row above the first text row must still hold the title, so the window itself has not
    // moved.
    EXPECT_NE(longer.row(top.y - 1).find("long.txt"), std::string::npos) << longer.screen();
    EXPECT_TRUE(longer.quitDiscarding());
}

// Pressing the title and dragging one row starts a move, shown by the single-line frame. The
// terminal then shrinks to 12 rows, whose last row, 11, is the status line.
TEST(MouseEndToEnd, AResizeDuringATitleDragKeepsTheWindowOnTheScreen) {
    EditorDir dir;
    dir.write("a.c", "int a;\n");
    TmuxSession editor(dir.path(), "./pennix a.c", 100, 30);
    ASSERT_TRUE(editor.waitFor("═ a.c ═"));
    Cell title = editor.locate("a.c ═");
    editor.press(title.x, title.y);
    editor.drag(title.x, title.y + 1);
    ASSERT_TRUE(editor.waitFor("─ a.c ─"));  // dragging
    editor.resize(100, 12);
    ASSERT_TRUE(eventually([&] { return editor.row(11).find("Exit") != std::string::npos; }));
    editor.drag(title.x, 11);  // down onto the status line
    editor.release(title.x, 11);
    EXPECT_TRUE(editor.waitFor("═ a.c ═"));
    Cell moved = editor.locate("═ a.c ═");
    // After the drag onto the status line, the title must stay above it.
    EXPECT_LT(moved.y, 11);
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, AnOrdinaryClickOnTheScrollBarArrowScrollsOneLine) {
    EditorDir dir;
    dir.write("long.txt", numberedLines(100));
    TmuxSession editor(dir.path(), "./pennix long.txt");
    ASSERT_TRUE(editor.waitFor("001│line 1"));
    Cell down = editor.locate("▼");
    ASSERT_GE(down.x, 0);
    editor.press(down.x, down.y);
    // The button is held as long as an ordinary click holds it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    editor.release(down.x, down.y);
    EXPECT_TRUE(editor.waitFor("002│line 2"));
    Cell top = editor.locate("│line ");
    EXPECT_EQ(editor.locate("002│line 2").y, top.y);
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, UntitledDocumentsHaveLabelledTabs) {
    EditorDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit"));
    editor.send("C-n");
    editor.send("C-n");
    EXPECT_TRUE(editor.waitFor("New File│New File"));
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, ShiftClickAutoScrollAndMenuPasteMarks) {
    EditorDir dir;
    dir.write("a.txt", "one two three\nfour five six\n" + numberedLines(100));
    TmuxSession editor(dir.path(), "./pennix a.txt");
    ASSERT_TRUE(editor.waitFor("one two three"));
    Cell first = editor.locate("two three");
    Cell second = editor.locate(" six");
    editor.click(first.x, first.y);
    editor.press(second.x, second.y, true);
    editor.release(second.x, second.y);
    editor.type("X");
    EXPECT_TRUE(editor.waitFor("one X six"));

    // Held below the view, a drag scrolls on by itself.
    Cell line1 = editor.locate("line 1");
    Cell bottom = editor.locate("╚");
    editor.press(line1.x, line1.y);
    editor.drag(line1.x, bottom.y + 1);
    EXPECT_TRUE(editor.waitFor("line 60"));
    editor.release(line1.x, bottom.y + 1);

    // Edit > Paste marks the title and the tab at once.
    ASSERT_TRUE(editor.sendUntil("C-s", "a.txt *", false));
    ASSERT_TRUE(editor.sendUntil("C-c M-e", "Paste"));
    EXPECT_TRUE(editor.sendUntil("p", "a.txt *"));
    EXPECT_TRUE(editor.waitFor("a.txt*"));
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, DoubleClicksChooseListEntriesAndNothingBelowTheLast) {
    EditorDir dir;
    dir.write("one.c", "int one;\n");
    dir.write("two.c", "int two;\n");
    TmuxSession editor(dir.path(), "./pennix one.c two.c");
    ASSERT_TRUE(editor.waitFor("two.c│one.c"));
    // Column 78 of row 1 opens the list of tabs, a dialog with a Cancel button.
    editor.click(78, 1);  // the tab list
    ASSERT_TRUE(editor.waitFor("Cancel"));
    // An entry double-clicked is chosen, as Enter would choose it.
    Cell list = editor.locate("║ one.c");
    editor.doubleClick(list.x + 2, list.y);
    EXPECT_TRUE(editor.waitFor("Cancel", false));
    EXPECT_TRUE(editor.waitFor("═ one.c ═"));

    // The file dialog: below the last entry nothing opens.
    ASSERT_TRUE(editor.sendUntil("M-f", "Open..."));
    ASSERT_TRUE(editor.sendUntil("o", "Open File"));
    Cell files = editor.locate("../");  // the last entry
    ASSERT_GE(files.x, 0);
    // One row below "../", the last entry, a double-click must open nothing.
    editor.doubleClick(files.x, files.y + 1);
    editor.send("Tab");  // something to wait for: the dialog is still there
    EXPECT_TRUE(editor.waitFor("Open File"));
    EXPECT_TRUE(editor.sendUntil("Escape", "Open File", false));
    EXPECT_TRUE(editor.quitDiscarding());
}

// With no windows, the Window menu must have no separator under "New view", and the Reopen submenu
// shows "(empty)". A second session with a.c checks that "New view" opens "a.c (2)" with its own
// tab.
TEST(MouseEndToEnd, TheWindowMenuOpensASecondViewAndEmptyMenusHaveNoDanglingLines) {
    EditorDir dir;
    dir.write("a.c", "int a;\n");
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit"));
    ASSERT_TRUE(editor.sendUntil("M-w", "New view"));
    Cell item = editor.locate("New view");
    EXPECT_EQ(editor.row(item.y + 1).find("├"), std::string::npos) << editor.screen();
    ASSERT_TRUE(editor.sendUntil("Escape", "New view", false));
    ASSERT_TRUE(editor.sendUntil("M-f", "Reopen"));
    EXPECT_TRUE(editor.sendUntil("r", "(empty)"));
    EXPECT_TRUE(editor.sendUntil("Escape", "(empty)", false));
    EXPECT_TRUE(editor.sendUntil("Escape", "Reopen", false));

    TmuxSession two(dir.path(), "./pennix a.c");
    ASSERT_TRUE(two.waitFor("═ a.c ═"));
    ASSERT_TRUE(two.sendUntil("M-w", "New view"));
    EXPECT_TRUE(two.sendUntil("n", "═ a.c (2) ═"));
    EXPECT_TRUE(two.waitFor("a.c (2)│a.c"));
    EXPECT_TRUE(two.quitDiscarding());
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, AfterATinyTerminalWindowsAndDialogsComeBack) {
    EditorDir dir;
    dir.write(std::string(50, 'n') + ".c", "int a;\n");
    TmuxSession editor(dir.path(), "./pennix " + std::string(50, 'n') + ".c");
    ASSERT_TRUE(editor.waitFor("int a;"));
    // A long title leaves the close and zoom icons alone.
    EXPECT_NE(editor.screen().find("[■]"), std::string::npos);
    EXPECT_NE(editor.screen().find("[↑]"), std::string::npos);
    ASSERT_TRUE(editor.sendUntil("M-h", "About"));
    ASSERT_TRUE(editor.sendUntil("a", "Version 5.0.3.1"));
    std::string before = editor.screen();
    // Three rows are too few for the About box. Back at 25 rows the screen must be exactly what it
    // was before the resize.
    editor.resize(80, 3);
    ASSERT_TRUE(editor.waitFor("Version 5.0.3.1", false));
    editor.resize(80, 25);
    EXPECT_TRUE(eventually([&] { return editor.screen() == before; })) << editor.screen();
    EXPECT_TRUE(editor.sendUntil("Enter", "int a;"));
    EXPECT_TRUE(editor.quitDiscarding());
}

TEST(MouseEndToEnd, ALetterThatMenuItemsShareMovesTheHighlight) {
    EditorDir dir;
    dir.write("a.c", "abc\n");
    TmuxSession editor(dir.path(), "./pennix a.c");
    ASSERT_TRUE(editor.waitFor("abc"));
    ASSERT_TRUE(editor.sendUntil("M-e", "Toupper"));
    // Undo and Toupper share "u": the highlight goes to Toupper.
    EXPECT_TRUE(editor.sendUntil("u Enter", "ABC"));
    // A letter one item has runs it at once.
    ASSERT_TRUE(editor.sendUntil("M-e", "Tolower"));
    EXPECT_TRUE(editor.sendUntil("l", "abc"));
    EXPECT_TRUE(editor.quitDiscarding());
}
