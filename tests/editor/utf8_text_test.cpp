// UTF-8 characters in the editor view: the caret steps over whole
// characters, columns are screen columns (wide characters two, a tab to
// its stop), and Backspace, Delete, overwrite and undo take whole characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_fixture.h"
#include "editor/block_commands.h"
#include "editor/text_changes.h"
#include "tv/events.h"

namespace {
// The caret's offsets and columns after each press of a key from where it is.
std::pair<std::vector<int>, std::vector<int>> walk(EDITDATA &view, ushort key) {
    std::vector<int> offsets, columns;
    for (int guard = 0; guard < 40; ++guard) {
        int before = view.caret;
        press(view, key);
        if (view.caret == before)
            break;
        offsets.push_back(view.caret);
        columns.push_back(view.columnOf(view.caret));
    }
    return {offsets, columns};
}

void typeCharacter(EDITDATA &view, const std::string &bytes) {
    TEvent e = characterKey(bytes);
    view.handleEvent(e);
}

const std::string cafe = "caf\xC3\xA9", arrow = "\xE2\x86\x92", east = "\xE6\x9D\xB1", capital = "\xE4\xBA\xAC";
}  // namespace

TEST(Utf8Caret, RightAndLeftStepOverWholeCharactersInScreenColumns) {
    IndentSettings tabs(4, false);
    struct Case {
        const char *name;
        std::string line;
        std::vector<int> offsets, columns;  // after each Right from the start
    } cases[] = {
        {"2-, 3-byte and wide characters after a tab",
         "a\t" + cafe + " " + arrow + " " + east + capital + " x",
         {1, 2, 3, 4, 5, 7, 8, 11, 12, 15, 18, 19, 20},
         {1, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17}},
        {"4-byte wide emoji and a combining mark's placeholder column",
         "\xF0\x9F\x98\x80" "e\xCC\x81!",
         {4, 5, 7, 8},
         {2, 3, 4, 5}},
        {"lone continuation, cut lead before a line end",
         "x\x80\xC3\xA9\xE6\x9D\n",
         {1, 2, 4, 5, 6},
         {1, 2, 3, 4, 5}},
        {"overlong, surrogate, F8 and a lead cut by the end",
         "\xC0\xAF\xED\xA0\x80\xF8\xE4\xBA",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto view = editView(c.line, 0, -1, 60, 5);
        auto [offsets, columns] = walk(*view, kbRight);
        if (!offsets.empty() && c.line.back() == '\n')
            offsets.pop_back(), columns.pop_back();  // past the line end
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(columns, c.columns);
        // Left comes back through the same places.
        view->anchor = view->caret = c.offsets.back();
        std::vector<int> back = walk(*view, kbLeft).first;
        std::vector<int> expected(c.offsets.rbegin() + 1, c.offsets.rend());
        expected.push_back(0);
        EXPECT_EQ(back, expected);
    }
}

TEST(Utf8Caret, EndUpDownAndClicksKeepScreenColumns) {
    IndentSettings tabs(4, false);
    // café → 東京 | abcdefghijkl | 東京xyz
    const std::string text = cafe + " " + arrow + " " + east + capital + "\nabcdefghijkl\n" + east + capital + "xyz";
    auto view = editView(text, 0, -1, 60, 5);
    press(*view, kbEnd);
    EXPECT_EQ(view->caret, 16);
    EXPECT_EQ(view->columnOf(view->caret), 11);  // shown as "Col: 12"
    press(*view, kbDown);
    EXPECT_EQ(view->caret, 28);
    EXPECT_EQ(view->columnOf(view->caret), 11);
    view->anchor = view->caret = 17 + 3;  // "abc|": column 3 falls inside 京 below
    view->rememberColumn();
    press(*view, kbDown);
    EXPECT_EQ(view->caret, 30 + 6);  // carried past the wide character
    press(*view, kbUp);
    EXPECT_EQ(view->caret, 17 + 3);  // the remembered column 3 again
    // A click on either half of a wide character lands before it.
    EXPECT_EQ(view->charFromPos({7, 0}), 10);
    EXPECT_EQ(view->charFromPos({8, 0}), 10);
    EXPECT_EQ(view->charFromPos({9, 0}), 13);
    EXPECT_EQ(view->charFromPos({5, 0}), 6);  // the arrow: one column
}

TEST(Utf8Caret, TheViewScrollsByScreenColumns) {
    std::string wide;
    for (int i = 0; i < 8; ++i)
        wide += east;
    auto view = editView(wide + "\n", 0, -1, 10, 3);
    press(*view, kbEnd);
    EXPECT_EQ(view->columnOf(view->caret), 16);
    EXPECT_EQ(view->leftColumn, 7);
    TPoint where;
    ASSERT_TRUE(view->posFromChar(view->caret, where));
    EXPECT_EQ(where.x, 9);
    EXPECT_EQ(view->charFromPos({0, 0}), 9);  // the right half of the fourth: before it
}

TEST(Utf8Caret, WordMovesAndTheDoubleClickWordTakeCharactersOutsideAscii) {
    const std::string text = "x " + cafe + arrow + east + capital + " y";
    auto view = editView(text, 0, -1, 60, 5);
    EXPECT_EQ(walk(*view, kbCtrlRight).first, (std::vector<int>{2, 17, 18}));
    view->anchor = view->caret = 18;
    EXPECT_EQ(walk(*view, kbCtrlLeft).first, (std::vector<int>{17, 2, 0}));
    view->anchor = view->caret = 10;  // on 東
    selectWord(view.get());
    EXPECT_EQ(view->anchor, 2);
    EXPECT_EQ(view->caret, 16);
}

TEST(Utf8Editing, BackspaceDeleteOverwriteAndUndoTakeWholeCharacters) {
    const std::string line = cafe + " " + east + capital;
    auto view = editView(line, static_cast<int>(line.size()));
    press(*view, kbBack);
    EXPECT_EQ(textOf(*view), cafe + " " + east);
    press(*view, kbCtrlZ);
    EXPECT_EQ(textOf(*view), line);
    view->anchor = view->caret = 3;
    press(*view, kbDel);
    EXPECT_EQ(textOf(*view), "caf " + east + capital);
    press(*view, kbCtrlZ);
    EXPECT_EQ(textOf(*view), line);
    // Overwriting: the typed character takes the whole character's place.
    press(*view, kbIns);
    view->anchor = view->caret = 6;
    press(*view, 'x');
    EXPECT_EQ(textOf(*view), cafe + " x" + capital);
    EXPECT_EQ(view->caret, 7);
    typeCharacter(*view, "\xC3\xBC");
    EXPECT_EQ(textOf(*view), cafe + " x\xC3\xBC");
    view->anchor = view->caret = 0;
    typeCharacter(*view, "\xC3\xA0");
    EXPECT_EQ(textOf(*view), "\xC3\xA0" "af\xC3\xA9 x\xC3\xBC");
    while (view->handleMessage(EM_CANUNDO, 0, 0))
        press(*view, kbCtrlZ);
    EXPECT_EQ(textOf(*view), line);
    press(*view, kbIns);
    // Typed at the start: one typing step, undone a word (of characters) at a time.
    view->anchor = view->caret = 0;
    for (const std::string &c : {east, capital, std::string(" ")})
        typeCharacter(*view, c);
    EXPECT_EQ(textOf(*view), east + capital + " " + line);
    press(*view, kbCtrlZ);
    EXPECT_EQ(textOf(*view), east + capital + line);
    press(*view, kbCtrlZ);
    EXPECT_EQ(textOf(*view), line);
    press(*view, kbCtrlY);
    EXPECT_EQ(textOf(*view), east + capital + line);
}

// Columns on a long line come from marks kept in step with the text: an edit
// before a known place, from this view or another, moves its column.
TEST(Utf8Caret, ColumnsOnALongLineFollowEditsBeforeThem) {
    IndentSettings tabs(4, false);
    const std::string line(300, 'a');
    auto view = editView(line + "\n" + line, 300);
    auto other = std::make_unique<EDITDATA>(TRect(0, 0, 20, 4), nullptr, nullptr, view.get());
    EXPECT_EQ(view->columnOf(300), 300);
    EXPECT_EQ(view->columnOf(250), 250);
    other->anchor = other->caret = 10;
    typeCharacter(*other, east);
    EXPECT_EQ(view->columnOf(303), 302);  // three bytes, two columns
    other->anchor = other->caret = 0;
    press(*other, kbTab);
    EXPECT_EQ(view->columnOf(304), 306);  // the tab runs to 4
    EXPECT_EQ(view->columnOf(200), 202);
    view->anchor = view->caret = 304;
    for (int i = 0; i < 300; ++i)
        press(*view, kbLeft);
    EXPECT_EQ(view->caret, 2);
    EXPECT_EQ(view->columnOf(view->caret), 5);
    EXPECT_EQ(view->columnOf(305 + 300), 300);  // the next line
    other->anchor = other->caret = 0;
    press(*other, kbDel);  // the tab goes again
    EXPECT_EQ(view->columnOf(303), 302);
}

// The horizontal scroll range runs to the widest line in screen columns.
TEST(Utf8Caret, TheWidestLineCountsScreenColumns) {
    std::string wide;
    for (int i = 0; i < 10; ++i)
        wide += east;
    auto view = editView("ab\n" + wide + "\n" + cafe + "\n", 0);
    EXPECT_EQ(widestLine(view->document), 20);
    view->anchor = view->caret = 3 + 30;
    typeCharacter(*view, capital);
    EXPECT_EQ(widestLine(view->document), 22);
    press(*view, kbBack);
    press(*view, kbBack);
    EXPECT_EQ(widestLine(view->document), 18);
}

// A column kept for an offset that a later change puts inside a character
// (its first byte stood alone before) is not walked from.
TEST(Utf8Caret, ACharacterCompletedAfterAKeptColumnCountsOnce) {
    const std::string line = std::string(100, 'a') + "\xC3" + "x" + std::string(100, 'b');
    auto view = editView(line, 0);
    EditDocument *doc = view->document;
    ASSERT_EQ(columnAt(doc, 101, 8), 101);  // kept: far from the line's start
    replaceCell(doc, 101, 0xA9);  // "\xC3\xA9" is one character now
    EXPECT_EQ(columnAt(doc, doc->length, 8), 201);
    EXPECT_EQ(widestLine(doc), 201);
}
