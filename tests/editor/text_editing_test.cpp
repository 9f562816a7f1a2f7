// Typing, deleting, Enter, Tab, Shift+Tab, page breaks and the clipboard.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <vector>

#include "edit_fixture.h"
#include "editor/text_editing.h"
#include "syntax/languages.h"

namespace {
// One row: a name for the trace, the starting text and selection, the keys pressed in order, and
// the expected text and selection. The two flags choose overwrite mode and tabs put in as spaces.
struct Edit {
    const char *name;
    const char *text;
    int anchor, caret;
    std::vector<ushort> keys;
    const char *want;
    int wantAnchor, wantCaret;
    bool overwrite = false;
    bool tabsAsSpaces = false;
};

// Worked rows: at column 5, Tab as spaces fills to the stop at 8 with three spaces. Shift+Tab at
// column 6 deletes back to the stop at 4, whatever the characters are. Ctrl+L puts in "\f\n", so
// the caret moves from 1 to 3.
const Edit edits[] = {
    {"typing inserts", "abc", 1, 1, {'x'}, "axbc", 2, 2},
    {"typing replaces the selection", "abcd", 3, 1, {'x'}, "axd", 2, 2},
    {"overwriting replaces the character", "abc", 1, 1, {'x', 'y'}, "axy", 3, 3, true},
    {"overwriting ignores the selection", "abcd", 1, 3, {'x'}, "axcd", 2, 2, true},
    {"overwriting at a line end inserts", "ab\ncd", 2, 2, {'x', 'y'}, "abxy\ncd", 4, 4, true},
    {"overwriting at the text end inserts", "ab", 2, 2, {'x'}, "abx", 3, 3, true},
    {"enter in overwrite mode splits the line", "abc", 1, 1, {kbEnter}, "a\nbc", 2, 2, true},
    {"backspace at the start does nothing", "ab", 0, 0, {kbBack}, "ab", 0, 0},
    {"delete at the end does nothing", "ab", 2, 2, {kbDel}, "ab", 2, 2},
    {"backspace and delete", "abcd", 2, 2, {kbBack, kbDel}, "ad", 1, 1},
    {"delete takes a page break whole", "a\f\nb", 1, 1, {kbDel}, "ab", 1, 1},
    {"backspace takes a page break whole", "a\f\nb", 3, 3, {kbBack}, "ab", 1, 1},
    {"backspace removes the selection", "abcd", 1, 3, {kbBack}, "ad", 1, 1},
    {"enter keeps the selection after the new line", "abcd", 1, 3, {kbEnter}, "a\nbcd", 2, 4},
    {"tab", "ab", 1, 1, {kbTab}, "a\tb", 2, 2},
    {"tab as spaces at a stop", "ab", 0, 0, {kbTab}, "    ab", 4, 4, false, true},
    {"tab as spaces to the next stop", "abcde", 5, 5, {kbTab}, "abcde   ", 8, 8, false, true},
    {"tab as spaces counts from its own line", "\nab", 3, 3, {kbTab}, "\nab  ", 5, 5, false, true},
    {"shift+tab back to the stop, whatever is there", "abcdef", 6, 6, {kbShiftTab}, "abcd", 4, 4},
    {"shift+tab after a tab removes only the tab", "ab\t\tx", 4, 4, {kbShiftTab}, "ab\tx", 3, 3},
    {"ctrl+l puts a page break", "ab", 1, 1, {kbCtrlL}, "a\f\nb", 3, 3},
    {"ctrl+l does nothing in overwrite mode", "ab", 1, 1, {kbCtrlL}, "ab", 1, 1, true},
    {"ins switches to overwriting", "abc", 0, 0, {kbIns, 'x'}, "xbc", 1, 1},
};
}  // namespace

TEST(TextEditing, KeysChangeTheText) {
    for (const Edit &c : edits) {
        SCOPED_TRACE(c.name);
        // Tab width 4, and whether the row puts tabs in as spaces.
        IndentSettings tabs(4, c.tabsAsSpaces);
        auto view = editView(c.text, c.anchor, c.caret);
        // The row's overwrite flag is the inverse of insert mode.
        view->document->insertMode = !c.overwrite;
        for (ushort key : c.keys)
            press(*view, key, key == kbShiftTab ? kbShift : 0);
        EXPECT_EQ(textOf(*view), c.want);
        EXPECT_EQ(view->anchor, c.wantAnchor);
        EXPECT_EQ(view->caret, c.wantCaret);
        // The modified flag must be set exactly when the text differs. A key that changes nothing,
        // such as Backspace at the start, must leave it clear.
        EXPECT_EQ(view->document->modified, textOf(*view) != c.text);
    }
}

TEST(TextEditing, APageBreakLeavesTheNextLineAsItWas) {
    IndentSettings indent(4, false, true);
    const struct {
        const char *text;
        int caret;
        const char *want;
    } cases[] = {
        {"int a;", 0, "\f\nint a;"},
        {"    int a;", 4, "    \f\nint a;"},
        {"f(x,\ny);", 4, "f(x,\f\n\ny);"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        auto view = editView(c.text, c.caret);
        view->handleMessage(EM_SETLANGUAGE, 0, langC);
        press(*view, kbCtrlL);
        EXPECT_EQ(textOf(*view), c.want);
        // The caret moves past the two characters of "\f\n". The line after the break keeps its
        // own line feed and its indentation, and one undo takes the whole break out.
        EXPECT_EQ(view->caret, c.caret + 2);
        view->handleMessage(WM_UNDO, 0, 0);
        EXPECT_EQ(textOf(*view), c.text);
    }
}

TEST(TextEditing, AReadOnlyDocumentOnlyMovesTheCaret) {
    // Caret at 2 in "abc\ndef". While read-only, 'x' and Tab move right and Backspace and
    // Shift+Tab move left. The other keys and WM_CUT leave the text and the modified flag as they
    // were.
    auto view = editView("abc\ndef", 2);
    view->handleMessage(EM_SETREADONLY, 1, 0);
    press(*view, 'x');
    EXPECT_EQ(view->caret, 3);
    press(*view, kbBack);
    EXPECT_EQ(view->caret, 2);
    press(*view, kbTab);
    EXPECT_EQ(view->caret, 3);
    press(*view, kbShiftTab, kbShift);
    EXPECT_EQ(view->caret, 2);
    for (ushort key : {kbDel, kbEnter, kbCtrlL, kbCtrlX, kbCtrlV, kbCtrlZ})
        press(*view, key);
    view->handleMessage(WM_CUT, 0, 0);
    EXPECT_EQ(textOf(*view), "abc\ndef");
    EXPECT_EQ(view->document->modified, 0);
}

TEST(TextEditing, AViewWithoutAClipboardNeitherCutsNorPastes) {
    auto view = editView("keep this", 0, 4);
    // With no clipboard, every cut, copy and paste key, and WM_CUT and WM_PASTE, leave the text
    // unmodified.
    view->clipboard = nullptr;
    for (ushort key : {kbCtrlX, kbShiftDel, kbCtrlC, kbCtrlV, kbShiftIns})
        press(*view, key, key == kbShiftDel || key == kbShiftIns ? kbShift : 0);
    view->handleMessage(WM_CUT, 0, 0);
    view->handleMessage(WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(*view), "keep this");
    EXPECT_EQ(view->document->modified, 0);
}

TEST(TextEditing, TheClipboardHoldsCrLfLines) {
    auto view = editView("a\nb and more", 0, 3);
    // Offsets 0 to 3 select "a\nb". The clipboard receives it with each line feed turned into CR
    // LF.
    press(*view, kbCtrlC);
    EXPECT_EQ(clipboardText(), "a\r\nb");  // with its final 0: five bytes
    view->anchor = view->caret = 5;
    press(*view, kbCtrlC);  // nothing selected: the clipboard stays
    EXPECT_EQ(clipboardText(), "a\r\nb");
    // The paste turns CR LF back into a line feed. "a\nb" goes in at 5, so the caret ends at 5+3 =
    // 8.
    press(*view, kbCtrlV);
    EXPECT_EQ(textOf(*view), "a\nb aa\nbnd more");
    EXPECT_EQ(view->caret, 8);
    view->anchor = 0;
    view->caret = 2;
    // Shift+Del cuts "a\n", and the clipboard again gets CR LF.
    press(*view, kbShiftDel, kbShift);
    EXPECT_EQ(textOf(*view), "b aa\nbnd more");
    EXPECT_EQ(clipboardText(), "a\r\n");
    view->anchor = view->caret = 1;
    press(*view, kbShiftIns, kbShift);
    EXPECT_EQ(textOf(*view), "ba\n aa\nbnd more");

    // The search's replacement leaves the caret at the start of the new text.
    view->anchor = 0;
    view->caret = 2;
    view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(textOf(*view), "XY\n aa\nbnd more");
    EXPECT_EQ(view->caret, 0);
}

TEST(TextEditing, TypedCellsTakeTheColourAtTheirPlace) {
    auto view = editView("ab");
    // Cell 1 is given colour 0x1E.
    view->document->text[1].colour = 0x1E;
    view->anchor = view->caret = 1;
    // The typed 'x' takes the colour of the cell it lands on.
    view->typeChar('x');
    EXPECT_EQ(view->document->text[1].colour, 0x1E);
    view->anchor = view->caret = 3;
    // At the text end no cell is there to copy, so the plain colour is used. The cell past the end
    // still holds 0.
    view->typeChar('y');  // at the end: the plain colour
    EXPECT_EQ(view->document->text[3].colour, view->document->plainColour());
    EXPECT_EQ(view->document->text[4].ch, 0);
}

TEST(TextEditing, AFailedCapacityCheckKeepsTheTextAndRecordsNothing) {
    auto view = editView("keep this", 0, 4);
    EditDocument *doc = view->document;
    // The pages past those committed can no longer be committed.
    long page = pageSize();
    // Rounds the cells' bytes, two per cell as the expression counts them, up past a page
    // boundary. For a length of 9 with 4096-byte pages: (20+4096)/4096*4096 = 4096. Unmapping the
    // rest of the reservation makes any growth beyond that fail.
    long committed = (2L * (doc->length + 1) + page) / page * page;
    auto *base = reinterpret_cast<char *>(doc->text);
    ASSERT_EQ(munmap(base + committed, static_cast<size_t>(doc->reservedBytes - committed)), 0);
    std::string big(static_cast<size_t>(committed), 'z');
    view->insertText(big.c_str(), static_cast<int>(big.size()));
    // The selected "keep" is removed first. The insertion of committed bytes, which needs more
    // room, then fails, leaving " this" with the caret at 0.
    EXPECT_EQ(textOf(*view), " this");  // the selection went, the insertion did not happen
    EXPECT_EQ(view->anchor, 0);
    EXPECT_EQ(view->caret, 0);
    EXPECT_EQ(doc->textChanged, 1);
    // Only the removal is on the undo list. One undo restores the text and leaves nothing more to
    // undo.
    view->handleMessage(WM_UNDO, 0, 0);  // only the removal was recorded
    EXPECT_EQ(textOf(*view), "keep this");
    EXPECT_EQ(view->handleMessage(EM_CANUNDO, 0, 0), 0);
}

TEST(TextEditing, OtherViewsAndTheWindowFollowEveryChange) {
    // The second view shares the first one's text. Its anchor, caret and top offset must shift
    // with every edit made through the first.
    auto view = editView("one\ntwo\nthree");
    auto other = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, view.get());
    other->anchor = 4;
    other->caret = 9;
    other->topOffset = 4;
    view->anchor = view->caret = 0;
    press(*view, 'x');
    // "x\n" puts two characters before every position of the other view: 4 becomes 6, and 9
    // becomes 11.
    press(*view, kbEnter);
    EXPECT_EQ(textOf(*other), "x\none\ntwo\nthree");
    EXPECT_EQ(other->anchor, 6);
    EXPECT_EQ(other->caret, 11);
    EXPECT_EQ(other->topOffset, 6);
    view->anchor = 0;
    // Offsets 0 to 8 remove "x\none\ntw". Positions inside the removed span fall to its start, 0.
    // The caret, past it at 11, becomes 11-8 = 3.
    view->caret = 8;  // across the other view's first line and anchor
    press(*view, kbDel);
    EXPECT_EQ(textOf(*other), "o\nthree");
    EXPECT_EQ(other->anchor, 0);
    EXPECT_EQ(other->caret, 3);
    EXPECT_EQ(other->topOffset, 0);
    EXPECT_EQ(other->handleMessage(EM_GETLINECOUNT, 0, 0), 2);
}
