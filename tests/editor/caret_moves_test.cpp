// Caret movement, selection and scrolling through the editor's keys and mouse.
#include <gtest/gtest.h>

#include <vector>

#include "edit_fixture.h"

namespace {
// Builds a TEvent of kind what at view cell (x, y); releases and moves with no button pressed pass
// 0 for buttons.
void mouse(EDITDATA &view, ushort what, int x, int y, uchar buttons = mbLeftButton) {
    view.options |= ofFirstClick;  // a view of its own is never selected first
    TEvent e;
    e.what = what;
    e.mouse.where = {x, y};
    e.mouse.buttons = buttons;
    view.handleEvent(e);
}

// keys are pressed in order, each one with shift as its modifier. wantAnchor and wantCaret are the
// offsets expected afterwards.
struct Move {
    const char *name;
    const char *text;
    int caret;
    std::vector<ushort> keys;
    int wantAnchor, wantCaret;
    ushort shift = 0;
};

const std::string longLines = "0123456789abc\nxyz\n0123456789abcdef";

// A tab example: in "\tx" the caret at 2 sits at column 5 (the tab reaches 4, x takes 5). Down
// onto "abcdefgh", which starts at 3, then lands on offset 3 + 5 = 8. Ctrl+End in "a\nb\nc\n" goes
// to 6, the empty line after the final line feed.
const Move moves[] = {
    {"down keeps the preferred column through a short line", longLines.c_str(), 10, {kbDown, kbDown}, 28, 28},
    {"down into a short line stops at its end", longLines.c_str(), 10, {kbDown}, 17, 17},
    {"down on the last line goes to the end", "ab\ncd", 3, {kbDown}, 5, 5},
    {"up from the second line", "abcdef\nab\tc", 10, {kbUp}, 4, 4},  // tab to column 4, then c at 4 of line 1
    {"tabs count to the next stop", "\tx\nabcdefgh", 2, {kbDown}, 8, 8},
    {"left crosses a page break whole", "ab\f\ncd", 4, {kbLeft}, 2, 2},
    {"right crosses a page break whole", "ab\f\ncd", 2, {kbRight}, 4, 4},
    {"down onto a page break stays before it", "abc\n\f\nxy", 2, {kbDown}, 4, 4},
    {"home goes to the first letter", "    word x", 5, {kbHome}, 4, 4},
    {"home after blanks goes to the line start", "    word x", 4, {kbHome}, 0, 0},
    {"home at the line start goes to the first letter", "    word x", 0, {kbHome}, 4, 4},
    {"end goes to the line end", "ab cd\nef", 1, {kbEnd}, 5, 5},
    {"word left to the start of a word with an underscore", "foo my_word bar", 8, {kbCtrlLeft}, 4, 4},
    {"word right to the next word", "foo my_word bar", 5, {kbCtrlRight}, 12, 12},
    {"word right over punctuation", "a(); b", 1, {kbCtrlRight}, 2, 2},
    {"shift selects", "0123456789", 5, {kbRight, kbRight, kbRight}, 5, 8, kbShift},
    {"ctrl+end goes to the last line", "a\nb\nc\n", 0, {kbCtrlEnd}, 6, 6},
    {"ctrl+end goes after the last character", "a\nbb\nccc", 0, {kbCtrlEnd}, 8, 8},
    {"ctrl+end on the last line goes to its end", "a\nbb\nccc", 5, {kbCtrlEnd}, 8, 8},
    {"ctrl+page down goes after the last character", "a\nbb\nccc", 3, {kbCtrlPgDn}, 8, 8},
    {"shift+ctrl+end selects to the end", "a\nbb\nccc", 3, {kbCtrlEnd}, 3, 8, kbShift},
    {"ctrl+home goes to the start", "a\nb\nc", 4, {kbCtrlHome}, 0, 0},
    {"page down moves the height less two", "0\n1\n2\n3\n4\n5\n6", 0, {kbPgDn}, 6, 6},
    {"select all", "abc\ndef", 2, {kbCtrlA}, 0, 7},
};
}  // namespace

// Each move gets a fresh view with tab width 4. rememberColumn is called after the caret is
// placed, so vertical moves start from the caret's own column.
TEST(CaretMoves, KeysMoveTheCaret) {
    IndentSettings tabs(4, false);
    for (const Move &m : moves) {
        SCOPED_TRACE(m.name);
        auto view = editView(m.text, m.caret);
        view->document->tabWidth = 4;
        view->rememberColumn();
        for (ushort key : m.keys)
            press(*view, key, m.shift);
        EXPECT_EQ(view->anchor, m.wantAnchor);
        EXPECT_EQ(view->caret, m.wantCaret);
    }
}

// After three Shift+Right presses the selection is 5 to 8, and a plain Right collapses it to 8
// instead of moving on to 9. With anchor 2 and caret 8, Left collapses to 2, the left end of the
// selection.
TEST(CaretMoves, ArrowWithoutShiftCollapsesTheSelection) {
    auto view = editView("0123456789", 5);
    for (int i = 0; i < 3; ++i)
        press(*view, kbRight, kbShift);
    press(*view, kbRight);
    EXPECT_EQ(view->anchor, 8);
    EXPECT_EQ(view->caret, 8);
    view->anchor = 2;
    press(*view, kbLeft);
    EXPECT_EQ(view->caret, 2);
    EXPECT_EQ(view->anchor, 2);
}

// With tab width 4, offsets 0 to 3 of "\tab" fall at columns 0, 4, 5 and 6. Column 2 lies inside
// the tab and maps to offset 1; column 5 maps to 'b' at offset 2.
TEST(CaretMoves, ColumnsAndPositionsWithTabs) {
    auto view = editView("\tab\nx");
    view->document->tabWidth = 4;
    for (int offset : {0, 1, 2, 3})
        EXPECT_EQ(view->columnOf(offset), std::vector<int>({0, 4, 5, 6})[offset]);
    EXPECT_EQ(view->charFromPos({2, 0}), 1);  // a tab straddling the column: after it
    EXPECT_EQ(view->charFromPos({5, 0}), 2);
    TPoint where;
    EXPECT_TRUE(view->posFromChar(2, where));
    EXPECT_EQ(where, TPoint(5, 0));
}

TEST(CaretMoves, TheViewScrollsToKeepTheCaretVisible) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "line " + std::to_string(i) + "\n";
    auto view = editView(text, 0, -1, 20, 5);
    for (int i = 0; i < 4; ++i)
        press(*view, kbDown);
    EXPECT_EQ(view->topOffset, 0);
    press(*view, kbDown);  // past the bottom row: exactly one line
    EXPECT_EQ(view->topOffset, 7);
    view->anchor = view->caret = static_cast<int>(text.find("line 10"));
    view->handleMessage(EM_SCROLLCARET, 0, 1);  // centred: the caret's line in the middle row
    TPoint where;
    ASSERT_TRUE(view->posFromChar(view->caret, where));
    EXPECT_EQ(where.y, 2);
    press(*view, kbCtrlHome);
    EXPECT_EQ(view->topOffset, 0);

    // A caret left of the first column shown comes back ten columns from the edge.
    auto wide = editView(std::string(60, 'x'), 25, -1, 20, 5);
    wide->leftColumn = 30;
    wide->scrollCaret(false);
    EXPECT_EQ(wide->leftColumn, 15);
    wide->caret = 59;
    wide->scrollCaret(false);
    EXPECT_EQ(wide->leftColumn, 40);  // the caret in the last column
}

// Cell (2, 1) is column 2 of the second line, which starts at 4, giving offset 6. Dragging to (6,
// 1) moves the caret to 10 while the anchor stays at 6.
TEST(CaretMoves, ClicksAndDrags) {
    const std::string text = "abc\nlonger line here\n\nxy";
    auto view = editView(text, 0, -1, 20, 5);
    mouse(*view, evMouseDown, 2, 1);
    EXPECT_EQ(view->anchor, 6);
    EXPECT_EQ(view->caret, 6);
    mouse(*view, evMouseMove, 6, 1);
    EXPECT_EQ(view->anchor, 6);
    EXPECT_EQ(view->caret, 10);
    mouse(*view, evMouseMove, 1, 9);  // below the view: nothing moves
    EXPECT_EQ(view->caret, 10);
    mouse(*view, evMouseUp, 1, 1, 0);
    mouse(*view, evMouseMove, 0, 0, 0);  // no drag after the release
    EXPECT_EQ(view->caret, 10);

    // Left of the first column shown: before the last character of a short
    // line, and on an empty line at the end of the line before.
    view->leftColumn = 5;
    // Column 5 lies past the end of "abc", yet the result is offset 2 rather than 3.
    EXPECT_EQ(view->charFromPos({0, 0}), 2);
    EXPECT_EQ(view->charFromPos({0, 2}), static_cast<int>(text.find("\n\n")));
}

// Each line is "row\n", four bytes, so a topOffset of 12 is the start of the fourth line: one
// wheel notch scrolls three lines. The caret stays at 0 although it is no longer shown.
TEST(CaretMoves, TheWheelScrollsWithoutMovingTheCaret) {
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "row\n";
    auto view = editView(text, 0, -1, 20, 5);
    TEvent e;
    e.what = evMouseWheel;
    e.mouse.wheel = mwDown;
    view->handleEvent(e);
    EXPECT_EQ(view->topOffset, 12);
    EXPECT_EQ(view->caret, 0);
    e.what = evMouseWheel;
    e.mouse.wheel = mwUp;
    view->handleEvent(e);
    EXPECT_EQ(view->topOffset, 0);
}

TEST(CaretMoves, FarJumpsPutTheSameLineOnTopAsAWalkWould) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += std::to_string(i) + "\n";
    auto view = editView(text, 0, -1, 20, 5);
    press(*view, kbCtrlEnd);
    EXPECT_EQ(view->handleMessage(EM_GETFIRSTVISIBLELINE, 0, 0), 100000 - 4);
    EXPECT_EQ(view->topOffset, static_cast<int>(text.find("\n99996\n")) + 1);
    press(*view, kbCtrlHome);
    EXPECT_EQ(view->topOffset, 0);
    // Scrolling by many lines at once ends where single lines would.
    view->scrollLines(70000);
    EXPECT_EQ(view->topOffset, static_cast<int>(text.find("\n70000\n")) + 1);
    view->scrollLines(-69990);
    EXPECT_EQ(view->topOffset, static_cast<int>(text.find("\n10\n")) + 1);
    view->scrollLines(1 << 30);
    EXPECT_EQ(view->topOffset, view->document->length);
    view->scrollLines(-(1 << 30));
    EXPECT_EQ(view->topOffset, 0);
}
