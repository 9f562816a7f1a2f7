// The mouse as a user drives it, through the terminal's own mouse reports;
// menus with shared hot letters; a terminal that shrinks and grows back.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "tmux_session.h"

namespace {
struct Cell {
    int x = -1, y = -1;
};

// Where text first shows on the screen (columns counted in characters).
Cell locate(TmuxSession &editor, const std::string &text) {
    std::istringstream in(editor.screen());
    std::string line;
    for (int y = 0; std::getline(in, line); ++y) {
        size_t at = line.find(text);
        if (at == std::string::npos)
            continue;
        int x = 0;
        for (size_t i = 0; i < at; ++i)
            x += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        return {x, y};
    }
    return {};
}

std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

// Quits, letting changed documents go unsaved.
void quit(TmuxSession &editor) {
    editor.send("M-x");
    for (int i = 0; i < 200; ++i) {
        std::string shown = editor.screen();
        if (shown.find("EXIT=0") != std::string::npos)
            return;
        if (shown.find("changed") != std::string::npos)
            editor.send("n");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the editor did not end";
}
}  // namespace

TEST(MouseEndToEnd, ADragReleasedOnAnotherTabSwitchesNothing) {
    ScratchDir dir;
    dir.write("one.c", "int one;\n");
    dir.write("two.c", "int two;\n");
    TmuxSession editor(dir.path(), "./pennix one.c two.c");
    ASSERT_TRUE(editor.waitFor("two.c│one.c"));
    Cell text = locate(editor, "int two;");
    Cell tab = locate(editor, "│one.c");
    editor.press(text.x + 2, text.y);
    editor.drag(tab.x + 3, tab.y);
    editor.release(tab.x + 3, tab.y);
    editor.send("Home");
    editor.type("Z");
    EXPECT_TRUE(editor.waitFor("Zint two;"));
    EXPECT_EQ(editor.screen().find("Zint one;"), std::string::npos);
    quit(editor);
}

TEST(MouseEndToEnd, UpAndDownAfterADragKeepTheColumnWhereTheDragEnded) {
    ScratchDir dir;
    std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123";
    dir.write("a.txt", "1\n2\n3\n4\n" + alphabet + "\nab\n" + alphabet + "\n" + alphabet + "\n");
    TmuxSession editor(dir.path(), "./pennix a.txt");
    ASSERT_TRUE(editor.waitFor(alphabet));
    Cell line5 = locate(editor, alphabet);
    editor.press(line5.x + 2, line5.y);
    editor.drag(line5.x + 25, line5.y + 2);
    editor.release(line5.x + 25, line5.y + 2);
    editor.send("S-Down");
    editor.send("Right");  // to the caret's end of the selection
    editor.type("Q");
    EXPECT_TRUE(editor.waitFor("abcdefghijklmnopqrstuvwxyQz0123"));
    quit(editor);
}

TEST(MouseEndToEnd, TheHorizontalScrollBarReachesTheEndOfTheLongestLine) {
    ScratchDir dir;
    dir.write("wide.txt", "short\n" + std::string(297, 'x') + "END\nlast\n");
    TmuxSession editor(dir.path(), "./pennix wide.txt");
    ASSERT_TRUE(editor.waitFor("short"));
    Cell left = locate(editor, "◄■");
    Cell right = locate(editor, "►");
    ASSERT_GE(left.x, 0);
    editor.press(left.x + 1, left.y);
    editor.drag(right.x - 1, right.y);
    editor.release(right.x - 1, right.y);
    EXPECT_TRUE(editor.waitFor("xxEND"));
    quit(editor);
}

TEST(MouseEndToEnd, TheWheelStopsWhereTheScrollBarStops) {
    ScratchDir dir;
    dir.write("six.txt", numberedLines(6));
    dir.write("long.txt", numberedLines(200));
    TmuxSession editor(dir.path(), "./pennix six.txt", 100, 30);
    ASSERT_TRUE(editor.waitFor("01│line 1"));
    Cell text = locate(editor, "line 3");
    editor.wheel(text.x, text.y, false);
    editor.type("Z");
    EXPECT_TRUE(editor.waitFor("01│Zline 1"));  // nothing scrolled out of view
    EXPECT_NE(editor.screen().find("07│"), std::string::npos);
    EXPECT_EQ(editor.screen().find("08│"), std::string::npos);  // no numbers past the end
    editor.send("M-x");
    ASSERT_TRUE(editor.waitFor("changed"));
    editor.send("n");
    ASSERT_TRUE(editor.waitFor("EXIT=0"));

    TmuxSession longer(dir.path(), "./pennix long.txt", 100, 30);
    ASSERT_TRUE(longer.waitFor("001│line 1"));  // wide enough for line 201 from the start
    text = locate(longer, "line 3");
    longer.wheel(text.x, text.y, false, 80);
    // The last line the caret can stand on sits on the bottom row, a full window of lines above it.
    EXPECT_TRUE(longer.waitFor("201│"));
    Cell last = locate(longer, "201│");
    Cell top = locate(longer, "│line ");
    EXPECT_NE(longer.row(last.y + 1).find("╚"), std::string::npos) << longer.screen();
    EXPECT_NE(longer.row(top.y - 1).find("long.txt"), std::string::npos) << longer.screen();
    quit(longer);
}

TEST(MouseEndToEnd, AResizeDuringATitleDragKeepsTheWindowOnTheScreen) {
    ScratchDir dir;
    dir.write("a.c", "int a;\n");
    TmuxSession editor(dir.path(), "./pennix a.c", 100, 30);
    ASSERT_TRUE(editor.waitFor("═ a.c ═"));
    Cell title = locate(editor, "a.c ═");
    editor.press(title.x, title.y);
    editor.drag(title.x, title.y + 1);
    ASSERT_TRUE(editor.waitFor("─ a.c ─"));  // dragging
    editor.resize(100, 12);
    ASSERT_TRUE(editor.waitFor("Exit"));
    editor.drag(title.x, 11);  // down onto the status line
    editor.release(title.x, 11);
    EXPECT_TRUE(editor.waitFor("═ a.c ═"));
    Cell moved = locate(editor, "═ a.c ═");
    EXPECT_LT(moved.y, 11);
    quit(editor);
}

TEST(MouseEndToEnd, AnOrdinaryClickOnTheScrollBarArrowScrollsOneLine) {
    ScratchDir dir;
    dir.write("long.txt", numberedLines(100));
    TmuxSession editor(dir.path(), "./pennix long.txt");
    ASSERT_TRUE(editor.waitFor("001│line 1"));
    Cell down = locate(editor, "▼");
    ASSERT_GE(down.x, 0);
    editor.press(down.x, down.y);
    // The button is held as long as an ordinary click holds it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    editor.release(down.x, down.y);
    EXPECT_TRUE(editor.waitFor("002│line 2"));
    Cell top = locate(editor, "│line ");
    EXPECT_EQ(locate(editor, "002│line 2").y, top.y);
    quit(editor);
}

TEST(MouseEndToEnd, UntitledDocumentsHaveLabelledTabs) {
    ScratchDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit"));
    editor.send("C-n");
    editor.send("C-n");
    EXPECT_TRUE(editor.waitFor("New File│New File"));
    quit(editor);
}

TEST(MouseEndToEnd, ShiftClickAutoScrollAndMenuPasteMarks) {
    ScratchDir dir;
    dir.write("a.txt", "one two three\nfour five six\n" + numberedLines(100));
    TmuxSession editor(dir.path(), "./pennix a.txt");
    ASSERT_TRUE(editor.waitFor("one two three"));
    Cell first = locate(editor, "two three");
    Cell second = locate(editor, " six");
    editor.click(first.x, first.y);
    editor.press(second.x, second.y, true);
    editor.release(second.x, second.y);
    editor.type("X");
    EXPECT_TRUE(editor.waitFor("one X six"));

    // Held below the view, a drag scrolls on by itself.
    Cell line1 = locate(editor, "line 1");
    Cell bottom = locate(editor, "╚");
    editor.press(line1.x, line1.y);
    editor.drag(line1.x, bottom.y + 1);
    EXPECT_TRUE(editor.waitFor("line 60"));
    editor.release(line1.x, bottom.y + 1);

    // Edit > Paste marks the title and the tab at once.
    editor.send("C-s");
    ASSERT_TRUE(editor.waitFor("a.txt *", false));
    editor.send("C-c");
    editor.send("M-e");
    ASSERT_TRUE(editor.waitFor("Paste"));
    editor.send("p");
    EXPECT_TRUE(editor.waitFor("a.txt *"));
    EXPECT_TRUE(editor.waitFor("a.txt*"));
    quit(editor);
}

TEST(MouseEndToEnd, DoubleClicksChooseListEntriesAndNothingBelowTheLast) {
    ScratchDir dir;
    dir.write("one.c", "int one;\n");
    dir.write("two.c", "int two;\n");
    TmuxSession editor(dir.path(), "./pennix one.c two.c");
    ASSERT_TRUE(editor.waitFor("two.c│one.c"));
    editor.click(78, 1);  // the tab list
    ASSERT_TRUE(editor.waitFor("Cancel"));
    // An entry double-clicked is chosen, as Enter would choose it.
    Cell list = locate(editor, "║ one.c");
    editor.doubleClick(list.x + 2, list.y);
    EXPECT_TRUE(editor.waitFor("Cancel", false));
    EXPECT_TRUE(editor.waitFor("═ one.c ═"));

    // The file dialog: below the last entry nothing opens.
    editor.send("M-f");
    ASSERT_TRUE(editor.waitFor("Open..."));
    editor.send("o");
    ASSERT_TRUE(editor.waitFor("Open File"));
    Cell files = locate(editor, "../");  // the last entry
    ASSERT_GE(files.x, 0);
    editor.doubleClick(files.x, files.y + 1);
    editor.send("Tab");  // something to wait for: the dialog is still there
    EXPECT_TRUE(editor.waitFor("Open File"));
    editor.send("Escape");
    EXPECT_TRUE(editor.waitFor("Open File", false));
    quit(editor);
}

TEST(MouseEndToEnd, TheWindowMenuOpensASecondViewAndEmptyMenusHaveNoDanglingLines) {
    ScratchDir dir;
    dir.write("a.c", "int a;\n");
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit"));
    editor.send("M-w");
    ASSERT_TRUE(editor.waitFor("New view"));
    Cell item = locate(editor, "New view");
    EXPECT_EQ(editor.row(item.y + 1).find("├"), std::string::npos) << editor.screen();
    editor.send("Escape");
    editor.send("M-f");
    ASSERT_TRUE(editor.waitFor("Reopen"));
    editor.send("r");
    EXPECT_TRUE(editor.waitFor("(empty)"));
    editor.send("Escape");
    editor.send("Escape");

    TmuxSession two(dir.path(), "./pennix a.c");
    ASSERT_TRUE(two.waitFor("═ a.c ═"));
    two.send("M-w");
    ASSERT_TRUE(two.waitFor("New view"));
    two.send("n");
    EXPECT_TRUE(two.waitFor("═ a.c (2) ═"));
    EXPECT_TRUE(two.waitFor("a.c (2)│a.c"));
    quit(two);
    quit(editor);
}

TEST(MouseEndToEnd, AfterATinyTerminalWindowsAndDialogsComeBack) {
    ScratchDir dir;
    dir.write(std::string(50, 'n') + ".c", "int a;\n");
    TmuxSession editor(dir.path(), "./pennix " + std::string(50, 'n') + ".c");
    ASSERT_TRUE(editor.waitFor("int a;"));
    // A long title leaves the close and zoom icons alone.
    EXPECT_NE(editor.screen().find("[■]"), std::string::npos);
    EXPECT_NE(editor.screen().find("[↑]"), std::string::npos);
    editor.send("M-h");
    ASSERT_TRUE(editor.waitFor("About"));
    editor.send("a");
    ASSERT_TRUE(editor.waitFor("Version 5.0.3.1"));
    std::string before = editor.screen();
    editor.resize(80, 3);
    ASSERT_TRUE(editor.waitFor("Version 5.0.3.1", false));
    editor.resize(80, 25);
    EXPECT_TRUE(editor.waitFor("Version 5.0.3.1"));
    EXPECT_EQ(editor.screen(), before);
    editor.send("Enter");
    EXPECT_TRUE(editor.waitFor("int a;"));
    quit(editor);
}

TEST(MouseEndToEnd, ALetterThatMenuItemsShareMovesTheHighlight) {
    ScratchDir dir;
    dir.write("a.c", "abc\n");
    TmuxSession editor(dir.path(), "./pennix a.c");
    ASSERT_TRUE(editor.waitFor("abc"));
    editor.send("M-e");
    ASSERT_TRUE(editor.waitFor("Toupper"));
    editor.send("u");  // Undo and Toupper share it: the highlight goes to Toupper
    editor.send("Enter");
    EXPECT_TRUE(editor.waitFor("ABC"));
    // A letter one item has runs it at once.
    editor.send("M-e");
    ASSERT_TRUE(editor.waitFor("Tolower"));
    editor.send("l");
    EXPECT_TRUE(editor.waitFor("abc"));
    quit(editor);
}
