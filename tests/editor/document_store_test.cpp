#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"

namespace {
std::unique_ptr<EDITDATA> makeView(EDITDATA *sibling = nullptr) {
    return std::make_unique<EDITDATA>(TRect(0, 0, 40, 10), nullptr, nullptr, sibling);
}

void setText(EDITDATA &view, const char *text, bool keep = false) {
    view.handleMessage(WM_SETTEXT, keep ? 1 : 0, reinterpret_cast<LPARAM>(text));
}

std::string textOf(EDITDATA &view) {
    std::string s;
    for (int i = 0; i < view.document->length; ++i)
        s += static_cast<char>(view.document->text[i].ch);
    return s;
}
}  // namespace

TEST(DocumentStore, NewDocumentStartsEmptyWithItsDefaults) {
    auto view = makeView();
    EditDocument *doc = view->document;
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->length, 0);
    ASSERT_NE(doc->text, nullptr);
    EXPECT_EQ(doc->text[0].ch, 0);  // the terminator cell
    EXPECT_EQ(doc->insertMode, 1);
    EXPECT_EQ(doc->background, 15);
    EXPECT_EQ(doc->foreground, 0);
    EXPECT_EQ(doc->leftMargin, 1);
    EXPECT_EQ(doc->tabWidth, 4);
    EXPECT_EQ(doc->reservedBytes % 65536, 0);
    EXPECT_GT(doc->reservedBytes, 2 * 20 * pageSize());
    EXPECT_EQ(view->viewNumber, 0);
    EXPECT_EQ(view->handleMessage(WM_GETTEXTLENGTH, 0, 0), 1);
    EXPECT_EQ(view->handleMessage(EM_GETDOCLENGTH, 0, 0), 0);
    EXPECT_EQ(view->limit.x, 1);  // the horizontal range ends where the longest line does
}

TEST(DocumentStore, SharedViewsNumberOnFromTheHighestListed) {
    auto first = makeView();
    auto second = makeView(first.get());
    auto third = makeView(first.get());
    EXPECT_EQ(second->document, first->document);
    EXPECT_EQ(second->viewNumber, 1);
    EXPECT_EQ(third->viewNumber, 2);
    second.reset();
    auto fourth = makeView(third.get());
    EXPECT_EQ(fourth->viewNumber, 3);
}

TEST(DocumentStore, ClosingOneViewKeepsTheDocumentForTheOthers) {
    auto first = makeView();
    setText(*first, "shared text");
    first->document->modified = 1;
    auto second = makeView(first.get());
    first.reset();
    EXPECT_EQ(textOf(*second), "shared text");
    EXPECT_EQ(second->document->modified, 1);
    EXPECT_EQ(second->document->views, std::vector<EDITDATA *>{second.get()});
    second.reset();  // the last view frees everything (the sanitizer build checks for leaks)
}

TEST(DocumentStore, SetTextReplacesTheCellsAndStopsAtTheFirstNul) {
    auto view = makeView();
    const char text[] = "ab\ncd\0ef";
    setText(*view, text);
    EXPECT_EQ(textOf(*view), "ab\ncd");
    EXPECT_EQ(view->document->text[5].ch, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view->document->text[i].colour, 0xF0);
    // Room for five times the text.
    EXPECT_GE(view->document->reservedBytes, 2 * 5 * 5);
    EXPECT_EQ(view->handleMessage(EM_GETLINECOUNT, 0, 0), 2);
}

struct KeepCase {
    int top, anchor, caret;  // before
    const char *newText;
    int wantTop, wantAnchor, wantCaret;
};

TEST(DocumentStore, SetTextKeepsPositionsOnlyWhereTheyStillFit) {
    const KeepCase cases[] = {
        {2, 3, 4, "0123456789", 2, 3, 4},  // all inside
        {6, 6, 6, "01234", 0, 0, 0},       // first line beyond the end: all reset
        {0, 9, 2, "01234", 0, 0, 0},       // anchor beyond the end resets anchor and caret
        {0, 2, 9, "01234", 0, 0, 0},       // caret beyond the end likewise
        {0, 5, 5, "01234", 0, 5, 5},       // the end itself is still inside
    };
    for (const KeepCase &c : cases) {
        auto view = makeView();
        setText(*view, "0123456789abcdef");
        view->topOffset = c.top;
        view->anchor = c.anchor;
        view->caret = c.caret;
        setText(*view, c.newText, true);
        EXPECT_EQ(view->topOffset, c.wantTop) << c.top << " " << c.anchor << " " << c.caret;
        EXPECT_EQ(view->anchor, c.wantAnchor);
        EXPECT_EQ(view->caret, c.wantCaret);
    }
    auto view = makeView();
    setText(*view, "0123456789");
    view->topOffset = view->anchor = view->caret = 4;
    setText(*view, "0123456789");
    EXPECT_EQ(view->topOffset + view->anchor + view->caret, 0);  // without keep: all to 0
}

TEST(DocumentStore, GetTextFillsTheBufferUpToItsSize) {
    auto view = makeView();
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(view->handleMessage(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], 'x');  // empty document: untouched
    setText(*view, "hello");
    EXPECT_EQ(view->handleMessage(WM_GETTEXTLENGTH, 0, 0), 6);
    view->handleMessage(WM_GETTEXT, 7, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "hello");
    std::memset(buffer, 'x', sizeof buffer);
    view->handleMessage(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "he");
    view->handleMessage(WM_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "");
}

TEST(DocumentStore, SiblingsShiftTheirPositionsOnInsertionAndRemoval) {
    auto editing = makeView();
    setText(*editing, "0123456789\n0123456789\n0123456789");
    auto other = makeView(editing.get());
    other->topOffset = 11;
    other->anchor = 15;
    other->caret = 25;

    auto change = [&](int pos, int delta) {
        if (delta > 0)
            insertCells(editing->document, pos, "abcdefgh", delta);
        else
            removeCells(editing->document, pos, -delta);
        notifySiblings(editing.get(), pos, delta);
    };
    change(3, 4);  // four characters inserted at 3
    EXPECT_EQ(other->topOffset, 15);
    EXPECT_EQ(other->anchor, 19);
    EXPECT_EQ(other->caret, 29);
    EXPECT_EQ(editing->caret, 0);  // the sender itself is left alone

    change(15, -5);  // the start of the first line shown removed: it starts where the removal did
    EXPECT_EQ(other->topOffset, 15);
    EXPECT_EQ(other->anchor, 15);  // inside the removed range: to its start
    EXPECT_EQ(other->caret, 24);

    change(14, -2);  // the line feed before the first line shown removed: the joined line is shown whole
    EXPECT_EQ(other->topOffset, 0);
    EXPECT_EQ(other->anchor, 14);
    EXPECT_EQ(other->caret, 22);

    change(3, 1);  // text put before the first line shown, on its own line
    EXPECT_EQ(other->topOffset, 0);
    EXPECT_EQ(other->caret, 23);

    change(30, 3);  // after every position: nothing moves
    EXPECT_EQ(other->caret, 23);
}

TEST(DocumentStore, GrowingPastTheReservationMovesTheTextWhole) {
    auto view = makeView();
    setText(*view, "abc\ndef");
    EditDocument *doc = view->document;
    TextCell *before = doc->text;
    int cells = static_cast<int>(doc->reservedBytes);  // far more cells than the range holds
    ASSERT_EQ(commitText(doc, cells), TextMemory::ok);
    EXPECT_NE(doc->text, before);
    EXPECT_GT(doc->reservedBytes, 2 * cells);
    EXPECT_EQ(textOf(*view), "abc\ndef");
    EXPECT_EQ(doc->text[7].ch, 0);
    // The newly committed cells are writable.
    doc->text[cells - 1] = TextCell{'z', 0};
    EXPECT_EQ(doc->text[cells - 1].ch, 'z');
}

TEST(DocumentStore, AGrowthThatCannotBeHadLeavesTheTextAsItWas) {
    auto view = makeView();
    setText(*view, "keep me");
    EditDocument *doc = view->document;
    TextCell *before = doc->text;
    long long reserved = doc->reservedBytes;
    EXPECT_EQ(commitText(doc, maxTextLength + 2), TextMemory::outOfMemory);  // past what a range may hold
    EXPECT_EQ(doc->text, before);
    EXPECT_EQ(doc->reservedBytes, reserved);
    EXPECT_EQ(textOf(*view), "keep me");
}
