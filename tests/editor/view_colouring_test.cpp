/*
 * Checks the colour byte that each text cell carries in an editor view. The document's language
 * picks the colours, and langNone, the colouring setting turned off or a read-only view change
 * them. After an edit, colours are redone around the anchor. The fixture gives each test a fresh
 * 40 by 10 view, and every check of colours goes through colours(), which makes them final first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/view_colouring.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"
#include "syntax/languages.h"

namespace {
// The colour bytes of a view's text, one per cell; like anything that reads
// colours, it first has them made final.
std::string colours(EDITDATA &view) {
    ensureColoured(view.document, view.document->length);
    std::string s;
    for (int i = 0; i < view.document->length; ++i)
        s += static_cast<char>(view.document->text[i].colour);
    return s;
}

std::string repeat(unsigned char colour, int n) {
    return std::string(static_cast<size_t>(n), static_cast<char>(colour));
}

class ViewColouring : public ::testing::Test {
protected:
    std::unique_ptr<EDITDATA> view = std::make_unique<EDITDATA>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr);
    // The colouring setting is shared by every test, so it is turned back on here; otherwise the
    // test that switches it off would leave later tests all plain.
    void TearDown() override { settings.setColorize(true); }
    void setText(const char *t) { view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t)); }
};

constexpr unsigned char plain = 0xF0, keyword = 0xF9, number = 0xF4, comment = 0xF2;
}  // namespace

TEST_F(ViewColouring, LanguageColoursTheTextAndNoneMakesItPlain) {
    setText("int x = 42; // n");
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    // The 16 cells of "int x = 42; // n" are "int" (3), " x = " (5), "42" (2), "; " (2) and "// n"
    // (4).
    EXPECT_EQ(colours(*view),
              repeat(keyword, 3) + repeat(plain, 5) + repeat(number, 2) + repeat(plain, 2) + repeat(comment, 4));
    view->handleMessage(EM_SETLANGUAGE, 0, langNone);
    EXPECT_EQ(colours(*view), repeat(plain, 16));
}

TEST_F(ViewColouring, NewTextIsColouredForTheDocumentsLanguage) {
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    setText("return 1;\n");
    // The 10 cells are "return" (6), the space (1), "1" (1), then ";" and the line feed (2).
    EXPECT_EQ(colours(*view), repeat(keyword, 6) + repeat(plain, 1) + repeat(number, 1) + repeat(plain, 2));
}

TEST_F(ViewColouring, ColouringOffLeavesEveryCellPlain) {
    settings.setColorize(false);
    setText("int x; /* c */");
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    EXPECT_EQ(colours(*view), repeat(plain, 14));
    // Recolouring around the anchor also leaves the cells plain while colouring is off.
    colorizeAroundCaret(view->document, view->anchor);
    EXPECT_EQ(colours(*view), repeat(plain, 14));
}

TEST_F(ViewColouring, ReadOnlyRecoloursOnTheGreyBackground) {
    setText("int x;");
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    EXPECT_EQ(view->handleMessage(EM_SETREADONLY, 1, 0), 1);
    EXPECT_EQ(view->document->background, 8);
    // Each expected byte keeps the low nibble of keyword or plain and takes the background value 8
    // as its high nibble.
    EXPECT_EQ(colours(*view), repeat(0x89, 3) + repeat(0x80, 3));
    EXPECT_EQ(view->document->tabWidth, 4);
    view->handleMessage(EM_SETREADONLY, 0, 0);
    EXPECT_EQ(colours(*view), repeat(keyword, 3) + repeat(plain, 3));
}

TEST_F(ViewColouring, TypingRecoloursTheLinesAroundTheAnchor) {
    setText("int a;\nint b;");
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    // Turn line two into a comment by hand, as typing "//" would, then recolour around the anchor.
    view->document->text[7].ch = '/';
    // Cells 7 and 8 are the "in" of the second line, so that line becomes "//t b;", six comment
    // cells, while "int" and " a;\n" keep their colours.
    view->document->text[8].ch = '/';
    view->anchor = view->caret = 9;
    colorizeAroundCaret(view->document, view->anchor);
    EXPECT_EQ(colours(*view), repeat(keyword, 3) + repeat(plain, 4) + repeat(comment, 6));
}

TEST_F(ViewColouring, TabStopsTakeAQuarterOfTheValue) {
    int value = 16;
    view->handleMessage(EM_SETTABSTOPS, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(view->document->tabWidth, 4);
    value = 2;  // a width of 0 would make every tab endless
    // 2 divided by 4 rounds down to 0, and the width comes out as 1.
    view->handleMessage(EM_SETTABSTOPS, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(view->document->tabWidth, 1);
}
