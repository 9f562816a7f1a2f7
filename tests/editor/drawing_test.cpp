// The editor view and the line-number pane as they appear on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/edit_view.h"
#include "editor/line_numbers.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "syntax/languages.h"
#include "tv/platform/cp437.h"
#include "tv/platform/headless_driver.h"
#include "tv/program.h"
#include "tv/utf8.h"

namespace {
// Counts the notifications a view sends to its window.
struct Owner : TMessageTarget {
    std::vector<WPARAM> commands;
    LRESULT handleMessage(unsigned msg, WPARAM w, LPARAM) override {
        if (msg == WM_COMMAND)
            commands.push_back(w);
        return 0;
    }
    int count(WPARAM code) const { return static_cast<int>(std::count(commands.begin(), commands.end(), code)); }
};

constexpr uchar plain = 0xF0, selected = 31, emptyCell = 0xF0;

class Drawing : public ::testing::Test {
protected:
    HeadlessDriver screen{60, 16};
    std::unique_ptr<TApplication> app;
    EDITDATA *view = nullptr;
    Owner owner;

    void SetUp() override {
        TScreen::driver = &screen;
        app = std::make_unique<TApplication>();
        view = addView(nullptr, TRect(2, 2, 22, 7));
    }
    void TearDown() override {
        app.reset();
        TScreen::driver = nullptr;
        settings.setTabIndent(4);
    }
    EDITDATA *addView(EDITDATA *sibling, TRect r) {
        auto *v = new EDITDATA(r, nullptr, nullptr, sibling);
        v->ownerWindow = &owner;
        app->insert(v);
        return v;
    }
    void show(const char *text) {
        view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        paint();
    }
    void paint() {
        view->drawView();
        app->flushScreen();
    }
    // Row y of a view as characters (UTF-8 where a cell shows one), and as attributes.
    std::string row(const TView *v, int y) const {
        std::string s;
        for (int x = 0; x < v->size.x; ++x) {
            ScreenCell c = at(v, x, y);
            if (c.code == 0)
                s += static_cast<char>(c.ch);
            else if (c.code != ScreenCell::rightHalf)
                s += utf8::encode(c.code);
        }
        return s;
    }
    ScreenCell at(const TView *v, int x, int y) const {
        TPoint g = v->makeGlobal(TPoint{x, y});
        return app->screenCell(g.x, g.y);
    }
    std::vector<uchar> attrs(int y, int from, int n) const {
        std::vector<uchar> a;
        for (int x = from; x < from + n; ++x)
            a.push_back(at(view, x, y).attr);
        return a;
    }
};

std::string padded(std::string s, size_t width = 20) {
    s.resize(width, ' ');
    return s;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}
}  // namespace

TEST_F(Drawing, EmptyDocumentIsBlankRowsInTheBackground) {
    show("");
    for (int y = 0; y < view->size.y; ++y) {
        EXPECT_EQ(row(view, y), padded(""));
        EXPECT_EQ(at(view, 19, y).attr, emptyCell);
    }
}

TEST_F(Drawing, TabsExpandToTheTabIndentSetting) {
    settings.setTabIndent(4);
    show("a\tb\n\tc\n");
    EXPECT_EQ(row(view, 0), padded("a   b"));
    EXPECT_EQ(row(view, 1), padded("    c"));
    settings.setTabIndent(8);
    paint();
    EXPECT_EQ(row(view, 0), padded("a       b"));
}

// The left edge is a screen column, as the caret's: a tab or a wide
// character cut by it shows its visible part as blanks.
TEST_F(Drawing, LeftColumnIsAScreenColumnAndShortLinesGoBlank) {
    show("\tabcdefg\nab\n\xE6\x9D\xB1\xE4\xBA\xACxy\n");
    view->leftColumn = 4;
    paint();
    EXPECT_EQ(row(view, 0), padded("abcdefg"));
    EXPECT_EQ(row(view, 1), padded(""));
    view->leftColumn = 2;
    paint();
    EXPECT_EQ(row(view, 0), padded("  abcdefg"));
    view->leftColumn = 1;
    paint();
    EXPECT_EQ(trimmed(row(view, 2)), " \xE4\xBA\xACxy");
    EXPECT_EQ(at(view, 0, 2).code, 0u);
}

// Well-formed UTF-8 shows as characters, a wide one in two cells; every other
// byte as its glyph; a combining mark as a placeholder column of its own.
TEST_F(Drawing, Utf8TextShowsAsCharacters) {
    show("/* caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xE4\xBA\xAC */\n"
         "\xC3(\xE9\xC0\xAF\xED\xA0\x80\n"
         "e\xCC\x81!\n"
         "1234567890123456789\xE4\xBA\xAC\n");
    EXPECT_EQ(trimmed(row(view, 0)), "/* caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xE4\xBA\xAC */");
    EXPECT_EQ(at(view, 10, 0).code, U'\u6771');
    EXPECT_EQ(at(view, 11, 0).code, ScreenCell::rightHalf);
    EXPECT_EQ(at(view, 15, 0).ch, '*');
    // C3 ( E9 C0 AF ED A0 80: eight bytes, eight glyphs.
    EXPECT_EQ(row(view, 1), padded("\xC3(\xE9\xC0\xAF\xED\xA0\x80"));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(at(view, x, 1).code, 0u) << x;
    EXPECT_EQ(trimmed(row(view, 2)), "e\xE2\x97\x8C!");
    // A wide character that the right edge cuts shows as a blank.
    EXPECT_EQ(row(view, 3), padded("1234567890123456789"));
}

TEST_F(Drawing, PageBreakMarkerThenTheRestOfItsLine) {
    show("\fabc\nx");
    // Wider than the view: a second view shows the marker whole.
    EditDocument *doc = view->document;
    EXPECT_EQ(row(view, 0), std::string("+--------- Page Break ---------+").substr(0, 20));
    EXPECT_EQ(at(view, 0, 0).attr, doc->background);  // the background nibble taken as the whole attribute
    view->leftColumn = 0;
    auto *wide = addView(view, TRect(0, 8, 60, 10));
    paint();
    wide->drawView();
    app->flushScreen();
    EXPECT_EQ(row(wide, 0), padded("+--------- Page Break ---------+abc", 60));
    EXPECT_EQ(at(wide, 32, 0).attr, plain);
}

TEST_F(Drawing, SelectionLooksTheSameMadeEitherWay) {
    show("ab\fcd\n\fxy\nend");
    view->handleMessage(EM_SETSEL, 1, 8);
    paint();
    std::vector<std::string> forwards = {row(view, 0), row(view, 1)};
    auto forwardAttrs = attrs(0, 0, 6);
    auto markerAttrs = attrs(1, 0, 3);
    view->handleMessage(EM_SETSEL, 8, 1);
    paint();
    EXPECT_EQ(row(view, 0), forwards[0]);
    EXPECT_EQ(attrs(0, 0, 6), forwardAttrs);
    EXPECT_EQ(attrs(1, 0, 3), markerAttrs);
    // "a" plain, "b", the form feed glyph and "cd" selected, the rest of the row empty.
    EXPECT_EQ(forwardAttrs, (std::vector<uchar>{plain, selected, selected, selected, selected, emptyCell}));
    EXPECT_EQ(at(view, 2, 0).ch, 12);  // a form feed inside a line is one cell: its glyph
    EXPECT_EQ(markerAttrs, (std::vector<uchar>{selected, selected, selected}));
}

TEST_F(Drawing, MatchedBracketsStandOutExceptAtTheStart) {
    show("(a)(b)");
    view->bracketMark[0] = 0;
    view->bracketMark[1] = 2;
    paint();
    EXPECT_EQ(at(view, 0, 0).attr, plain);
    uchar bracket = at(view, 2, 0).attr;
    EXPECT_NE(bracket, plain);
    EXPECT_EQ(bracket >> 4, view->document->background);
    view->handleMessage(EM_SETSEL, 2, 3);  // a selected bracket is drawn selected
    paint();
    EXPECT_EQ(at(view, 2, 0).attr, selected);
}

TEST_F(Drawing, HighBytesAndControlCharactersAreOneCellEach) {
    show("\x01\xb3\xe9\x1b!");
    EXPECT_EQ(row(view, 0), padded("\x01\xb3\xe9\x1b!"));
    // Every byte a cell can hold reaches the terminal as a visible glyph, never as a control.
    for (int b = 1; b < 256; ++b) {
        char32_t glyph = cp437ToUnicode(static_cast<uchar>(b));
        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << b;
    }
}

TEST_F(Drawing, ColoursComeFromTheCellsAndCoverEveryVisibleLine) {
    show("int a;\n// note\nreturn 0;\n");
    view->handleMessage(EM_SETLANGUAGE, 0, langC);
    paint();
    EXPECT_EQ(at(view, 0, 0).attr, 0xF9);  // keyword
    EXPECT_EQ(at(view, 0, 1).attr, 0xF2);  // comment
    EXPECT_EQ(at(view, 7, 2).attr, 0xF4);  // number
}

TEST_F(Drawing, FirstRedrawAfterAChangeTellsTheWindowOnce) {
    show("abc");
    owner.commands.clear();
    view->handleMessage(EM_SETSEL, 3, 3);
    view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("d"));
    paint();
    paint();
    EXPECT_EQ(owner.count(EN_TEXTCHANGED), 1);
    EXPECT_EQ(row(view, 0), padded("abcd"));
    owner.commands.clear();
    view->handleMessage(EM_SETSEL, 0, 1);
    paint();
    EXPECT_EQ(owner.count(EN_TEXTCHANGED), 0);
}

TEST_F(Drawing, SecondViewOfADocumentShowsTheSameTextAndItsNumber) {
    show("shared\ntext");
    auto *second = addView(view, TRect(30, 2, 50, 5));
    EXPECT_EQ(second->viewNumber, 1);
    second->handleMessage(EM_SETSEL, 0, 0);
    second->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(">"));
    paint();
    second->drawView();
    app->flushScreen();
    EXPECT_EQ(row(second, 0), padded(">shared"));
    EXPECT_EQ(row(view, 0), padded(">shared"));
    EXPECT_EQ(row(second, 1), padded("text"));
}

TEST_F(Drawing, LineNumberPaneCountsOnFromItsFirstLine) {
    auto *pane = new LINEWND(TRect(40, 2, 44, 6));
    app->insert(pane);
    EXPECT_EQ(pane->digits, 3);
    EXPECT_EQ(pane->firstLine, 1);
    pane->firstLine = 98;
    pane->drawView();
    app->flushScreen();
    EXPECT_EQ(row(pane, 0), "098\xb3");
    EXPECT_EQ(row(pane, 2), "100\xb3");
    EXPECT_EQ(row(pane, 3), "101\xb3");
    EXPECT_EQ(at(pane, 0, 0).attr, 241);
    EXPECT_EQ(at(pane, 3, 3).attr, 241);
}
