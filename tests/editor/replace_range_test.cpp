// EM_REPLACERANGE: a span replaced in one change, as Replace All makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "search/search_messages.h"

namespace {
// Records every message sent to it, paired with its w, and answers 0.
struct Heard : TMessageTarget {
    std::vector<std::pair<unsigned, WPARAM>> heard;
    LRESULT handleMessage(unsigned msg, WPARAM w, LPARAM) override {
        heard.emplace_back(msg, w);
        return 0;
    }
};

// The buffer is one longer than the text so WM_GETTEXT has room for the final 0 byte, and the
// resize then drops it.
std::string textOf(EDITDATA &view) {
    std::string s(static_cast<size_t>(view.document->length) + 1, '\0');
    view.handleMessage(WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(view.document->length));
    return s;
}

// EM_REPLACERANGE takes the span as a pair of offsets through w and the replacement as a pointer
// and length through l. The length is given, not found from a final 0 byte.
LRESULT replaceRange(EDITDATA &view, int from, int to, const std::string &with) {
    int span[2] = {from, to};
    ReplacementText text{with.data(), static_cast<int>(with.size())};
    return view.handleMessage(EM_REPLACERANGE, reinterpret_cast<WPARAM>(span), reinterpret_cast<LPARAM>(&text));
}
}  // namespace

TEST(ReplaceRange, ReplacesTheSpanOnceAndKeepsEveryViewAndLineCountRight) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("aa\nbb\ncc\ndd"));
    // Built on the first view, this one follows edits to the same text. Its caret starts at offset
    // 10.
    auto other = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, view.get());
    other->handleMessage(EM_SETSEL, 10, 10);  // inside "dd"
    Heard owner;
    view->ownerWindow = &owner;

    // The offsets are a0 a1 \n2 b3 b4 \n5 c6 c7 \n8 d9 d10. Offsets 1 to 7 remove six characters
    // and put in two. The caret ends at 1+2 = 3, and the other view's 10 becomes 10-6+2 = 6.
    EXPECT_EQ(replaceRange(*view, 1, 7, "XY"), 1);  // "a\nbb\nc" goes
    EXPECT_EQ(textOf(*view), "aXYc\ndd");
    EXPECT_EQ(view->anchor, 3);
    EXPECT_EQ(view->caret, 3);   // after the new text
    EXPECT_EQ(other->caret, 6);  // moved with its text
    EXPECT_EQ(view->handleMessage(EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(view->handleMessage(EM_LINEFROMCHAR, 6, 0), 1);
    EXPECT_EQ(view->handleMessage(EM_GETMODIFY, 0, 0), 1);
    auto heard = [&](unsigned msg, WPARAM w) {
        return std::find(owner.heard.begin(), owner.heard.end(), std::make_pair(msg, w)) != owner.heard.end();
    };
    // Here EN_LINESCHANGED comes with w 1.
    EXPECT_TRUE(heard(EN_LINESCHANGED, 1));
    EXPECT_TRUE(heard(WM_COMMAND, EN_UPDATE));

    // Line ends put in are counted too; a span beyond the text is held to it.
    EXPECT_EQ(replaceRange(*view, 5, 99, "1\n2\n3"), 1);
    EXPECT_EQ(textOf(*view), "aXYc\n1\n2\n3");
    EXPECT_EQ(view->handleMessage(EM_GETLINECOUNT, 0, 0), 4);
}

TEST(ReplaceRange, UndoneTheCaretStandsAtTheSpanStartWithNothingSelected) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one two three"));
    // Offsets 4 to 13 turn "two three" into "2 3", leaving "one 2 3".
    ASSERT_EQ(replaceRange(*view, 4, 13, "2 3"), 1);
    view->handleMessage(WM_UNDO, 0, 0);
    EXPECT_EQ(textOf(*view), "one two three");
    EXPECT_EQ(view->anchor, 4);
    EXPECT_EQ(view->caret, 4);
    view->handleMessage(EM_REDOSTEP, 0, 0);
    EXPECT_EQ(textOf(*view), "one 2 3");
}

TEST(ReplaceRange, AFarChangeBringsItsEndOnScreen) {
    std::string lines;
    // The 200000 lines take the place of "b", so the text becomes "a\n", then the lines, then
    // "\nc".
    for (int i = 0; i < 200000; ++i)
        lines += "line " + std::to_string(i) + "\n";
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\nb\nc"));
    ASSERT_EQ(replaceRange(*view, 2, 3, lines), 1);  // "b" goes
    // The caret after the new text, on line 200 001, is on the bottom row.
    ASSERT_EQ(view->handleMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(view->caret), 0), 200001);
    // The view is 5 rows high. A first visible line of 200001-4 puts the caret on row 4, the
    // bottom.
    EXPECT_EQ(view->handleMessage(EM_GETFIRSTVISIBLELINE, 0, 0), 200001 - 4);
    TPoint where;
    view->handleMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&where), view->caret);
    EXPECT_EQ(where.y, 4);
    view->handleMessage(EM_SETFIRSTVISIBLELINE, 10, 0);
    view->handleMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&where), view->caret);
    // The row is counted from the first visible line without being held to the view's height.
    EXPECT_EQ(where.y, 200001 - 10);  // far below the screen, still counted
}

TEST(ReplaceRange, ABadRecordOrAQuestionForRoomChangesNothing) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    int span[2] = {0, 1};
    // A negative length, a missing span (w 0) and a missing record (l 0) each answer 0 and leave
    // the text alone.
    ReplacementText negative{"x", -1}, roomOnly{nullptr, 3};
    EXPECT_EQ(view->handleMessage(EM_REPLACERANGE, 0, reinterpret_cast<LPARAM>(&negative)), 0);
    EXPECT_EQ(view->handleMessage(EM_REPLACERANGE, reinterpret_cast<WPARAM>(span), 0), 0);
    EXPECT_EQ(view->handleMessage(EM_REPLACERANGE, reinterpret_cast<WPARAM>(span), reinterpret_cast<LPARAM>(&negative)),
              0);
    // A record without text asks only for room: there is, and nothing changes.
    EXPECT_EQ(view->handleMessage(EM_REPLACERANGE, reinterpret_cast<WPARAM>(span), reinterpret_cast<LPARAM>(&roomOnly)),
              1);
    // An empty span replaced by empty text answers 0, and the modify flag stays clear.
    EXPECT_EQ(replaceRange(*view, 2, 2, ""), 0);  // nothing to change
    EXPECT_EQ(textOf(*view), "abc");
    EXPECT_EQ(view->handleMessage(EM_GETMODIFY, 0, 0), 0);
}
