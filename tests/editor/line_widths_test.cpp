// The longest line's width kept in step with the text: after every kind of
// change it equals a count of every line made from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edit_fixture.h"
#include "editor/line_widths.h"
#include "editor/text_changes.h"
#include "editor/text_columns.h"
#include "editor/undo_ring.h"
#include "search/search_messages.h"
#include "tv/events.h"

namespace {
const std::string cafe = "caf\xC3\xA9", east = "\xE6\x9D\xB1";

// Every line walked character by character, as the screen draws it.
int widestByWalking(const EditDocument *doc) {
    const int tab = std::max(1, doc->tabWidth);
    int widest = 0, column = 0;
    for (int p = 0; p < doc->length;) {
        const CharacterCell cell = characterCellAt(doc, p, column, tab);
        column = doc->text[p].ch == '\n' ? 0 : column + cell.columns;
        widest = std::max(widest, column);
        p += cell.length;
    }
    return widest;
}

// The kept list holds every line at least the threshold wide, each with its
// place and width, and the count of tied lines (when kept) is right.
::testing::AssertionResult listIsExact(const EditDocument *doc) {
    const LineWidths &w = doc->lineWidths;
    if (!w.counted)
        return ::testing::AssertionSuccess();
    const int tab = std::max(1, doc->tabWidth);
    std::vector<WideLine> wide;
    int tied = 0;
    for (int start = 0; start <= doc->length;) {
        int column = 0, p = start;
        while (p < doc->length && doc->text[p].ch != '\n') {
            const CharacterCell cell = characterCellAt(doc, p, column, tab);
            column += cell.columns;
            p += cell.length;
        }
        p = std::min(p, doc->length);
        if (column >= w.threshold)
            wide.push_back({start, p, column});
        tied += column == w.threshold - 1;
        start = p + 1;
    }
    const auto same = [](const WideLine &a, const WideLine &b) {
        return a.start == b.start && a.end == b.end && a.width == b.width;
    };
    if (!std::equal(wide.begin(), wide.end(), w.wide.begin(), w.wide.end(), same))
        return ::testing::AssertionFailure() << "listed " << w.wide.size() << " lines, " << wide.size()
                                             << " are at least " << w.threshold << " wide";
    if (w.tied >= 0 && w.tied != tied)
        return ::testing::AssertionFailure() << "tied " << w.tied << ", counted " << tied;
    return ::testing::AssertionSuccess();
}

struct Random {
    unsigned seed;
    int operator()(int n) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 8) % std::max(n, 1); }
};

void replaceSelection(EDITDATA &view, int from, int to, const std::string &with) {
    view.handleMessage(EM_SETSEL, static_cast<WPARAM>(from), to);
    view.handleMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(with.c_str()));
}

// Every 'x' from a third of the text to two thirds replaced in one change, as Replace All does.
void replaceAllX(EDITDATA &view) {
    const std::string text = textOf(view);
    const int from = static_cast<int>(text.size() / 3), to = static_cast<int>(2 * text.size() / 3);
    std::string with;
    for (int i = from; i < to; ++i)
        with +=
            text[static_cast<size_t>(i)] == 'x' ? std::string("XY\tZ") : std::string(1, text[static_cast<size_t>(i)]);
    int span[2] = {from, to};
    ReplacementText replacement{with.data(), static_cast<int>(with.size())};
    view.handleMessage(EM_REPLACERANGE, reinterpret_cast<WPARAM>(span), reinterpret_cast<LPARAM>(&replacement));
}

// Lines of the widths the fixture asks for, given as a line's number.
template<class Width>
std::string lines(int count, Width width) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(static_cast<size_t>(width(i)), 'x') + "\n";
    return text;
}

// One random change of one of the kinds the editor makes.
void change(EDITDATA &view, Random &next, int step) {
    static const std::string pieces[] = {"x", "\t", "\n", east, cafe, "ab\tcd\n", std::string(90, 'y'), "\n\n"};
    EditDocument *doc = view.document;
    const int length = doc->length, at = next(length + 1);
    switch (step % 10) {
    case 0:
    case 1: replaceSelection(view, at, at, pieces[next(8)]); break;
    case 2: replaceSelection(view, at, std::min(length, at + next(40)), ""); break;
    case 3: replaceSelection(view, at, std::min(length, at + next(8)), pieces[next(8)]); break;
    case 4:  // overwriting, line ends and bytes outside ASCII included
        if (length > 0) {
            // Recorded as overwrite typing records it, so that undo and redo
            // replay onto the text their history describes.
            view.anchor = view.caret = next(length);
            UndoEntry *entry = recordOverwrite(view.document, view.undoPlace());
            replaceCell(view.document, view.anchor, static_cast<unsigned char>("\nz\t\xC3\xA9x"[next(5)]));
            view.anchor = view.caret = view.anchor + 1;
            noteEditPosition(view.undoPlace(), entry);
        }
        break;
    case 5: replaceAllX(view); break;
    case 6: view.handleMessage(WM_UNDO, 0, 0); break;
    case 7: view.handleMessage(EM_REDOSTEP, 0, 0); break;
    case 8:
        if (next(6) == 0) {  // a tab width change
            const int stops = 4 * (1 + next(8));
            view.handleMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stops));
        }
        break;
    default:
        if (next(12) == 0)  // a paste of many lines: the list grows past what is kept
            replaceSelection(view, at, at, lines(2100, [&](int) { return 20 + next(60); }));
        else
            replaceSelection(view, at, at, pieces[6]);
    }
}
}  // namespace

TEST(LineWidths, TheKeptWidthEqualsAFreshCountAfterEveryChange) {
    const std::string mixed = "int main(void)\n{\n\treturn 0;\t/* " + cafe + " */\n}\n" + east + east + "\t\n" +
                              std::string(70, 'x') + "\n\n\t\tx\n";
    struct Case {
        const char *name;
        std::string text;
    } cases[] = {
        {"a few lines with tabs and wide characters", mixed},
        {"an empty text", ""},
        {"more lines than are kept, of many widths", lines(1500, [](int i) { return (i * 37) % 131; })},
        {"more lines of the widest width than are kept", lines(1500, [](int) { return 40; })},
        {"one widest line among many narrower", lines(1500, [](int i) { return i == 700 ? 200 : i % 50; })},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto view = editView(c.text);
        ASSERT_EQ(widestLine(view->document), widestByWalking(view->document));
        Random next{7};
        for (int step = 0; step < 300; ++step) {
            change(*view, next, next(10));
            ASSERT_EQ(widestLine(view->document), widestByWalking(view->document)) << "step " << step;
            ASSERT_TRUE(listIsExact(view->document)) << "step " << step;
        }
    }
}

// Deleting on the one widest line of many, the next widest is known without
// measuring every line again.
TEST(LineWidths, NarrowingTheWidestLineNeedsNoCountOfEveryLine) {
    auto view = editView(lines(5000, [](int i) { return i == 2500 ? 300 : 100 + i % 50; }));
    EditDocument *doc = view->document;
    ASSERT_EQ(widestLine(doc), 300);
    const int end = offsetOfLine(doc, 2501) - 1;
    view->anchor = view->caret = end;
    for (int i = 0; i < 160; ++i)
        press(*view, kbBack);
    EXPECT_TRUE(doc->lineWidths.counted);  // the change kept the widths; nothing to count again
    EXPECT_EQ(widestLine(doc), 149);
    EXPECT_EQ(widestByWalking(doc), 149);
}

// A paste of more lines than are kept into a short text, its widest lines
// last, then those lines taken away again one by one.
TEST(LineWidths, APasteOfManyLinesKeepsItsWidestInOrder) {
    auto view = editView("x\n");
    replaceSelection(*view, 2, 2, lines(3000, [](int i) { return i / 4; }));
    EditDocument *doc = view->document;
    while (doc->lineFeeds > 2800) {
        const int last = doc->lineFeeds;  // the empty line after the paste
        replaceSelection(*view, offsetOfLine(doc, last - 7), offsetOfLine(doc, last), "");
        ASSERT_EQ(widestLine(doc), widestByWalking(doc)) << "lines " << last;
    }
}

// Undoing a change of a large range puts back the very list of wide lines
// the text had (its lines are not measured again); redoing it, the list the
// change made. A tab width changed between, they are measured again.
TEST(LineWidths, UndoAndRedoOfARangeReplacementPutTheListBack) {
    auto view = editView(lines(6000, [](int i) { return (i * 37) % 131; }) + "\tx\t\tx\n");
    EditDocument *doc = view->document;
    widestLine(doc);
    const auto listOf = [doc] {
        std::vector<int> list{doc->lineWidths.threshold};
        for (const WideLine &l : doc->lineWidths.wide)
            list.insert(list.end(), {l.start, l.end, l.width});
        return list;
    };
    const auto before = listOf();
    replaceAllX(*view);
    widestLine(doc);
    const auto after = listOf();
    ASSERT_NE(before, after);
    for (int round = 0; round < 2; ++round) {
        view->handleMessage(WM_UNDO, 0, 0);
        EXPECT_EQ(listOf(), before) << "round " << round;
        ASSERT_TRUE(listIsExact(doc));
        view->handleMessage(EM_REDOSTEP, 0, 0);
        EXPECT_EQ(listOf(), after) << "round " << round;
        ASSERT_TRUE(listIsExact(doc));
    }
    const int stops = 12;
    view->handleMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stops));
    widestLine(doc);
    for (int round = 0; round < 2; ++round) {
        view->handleMessage(WM_UNDO, 0, 0);
        ASSERT_TRUE(listIsExact(doc)) << "round " << round;
        EXPECT_EQ(widestLine(doc), widestByWalking(doc));
        view->handleMessage(EM_REDOSTEP, 0, 0);
        ASSERT_TRUE(listIsExact(doc)) << "round " << round;
        EXPECT_EQ(widestLine(doc), widestByWalking(doc));
    }
}
