// The editor view's messages: one table of answers and selections, then the
// messages that fill buffers or notify the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "edit_fixture.h"
#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "editor/text_changes.h"

namespace {
// Marks a wanted anchor or caret that a row does not check. No position in the text is negative,
// so -99 can never be a real expected value.
constexpr int unchecked = -99;

// One row of the table: the text to load, the starting anchor and caret, the message with its two
// parameters and the answer it must return. The defaulted last two fields let rows that check no
// selection leave them out.
struct Case {
    const char *text;
    int anchor, caret;
    unsigned msg;
    WPARAM w;
    LPARAM l;
    LRESULT answer;
    int wantAnchor = unchecked, wantCaret = unchecked;
};

// All bits set. In the EM_SETSEL row that uses it, the view starts with anchor 1 and caret 3 and
// must end with both at 1. So this w puts the caret on the unchanged anchor, and the l of 2 plays
// no part.
const WPARAM none = static_cast<WPARAM>(-1);

// A final line feed opens no new line: "abc\n" counts 1 line and "\n\n" counts 2. WM_GETTEXTLENGTH
// answers one more than EM_GETDOCLENGTH (4 against 3 for "abc"). The column rows imply tab stops
// every four columns: in "x\tab", "x" ends at column 1, the tab reaches 4 and "a" ends at 5.
const Case cases[] = {
    {"", 0, 0, EM_GETLINECOUNT, 0, 0, 1},
    {"abc", 0, 0, EM_GETLINECOUNT, 0, 0, 1},
    {"abc\n", 0, 0, EM_GETLINECOUNT, 0, 0, 1},
    {"a\nb", 0, 0, EM_GETLINECOUNT, 0, 0, 2},
    {"\n", 0, 0, EM_GETLINECOUNT, 0, 0, 1},
    {"\n\n", 0, 0, EM_GETLINECOUNT, 0, 0, 2},
    {"ab\ncd\n", 0, 0, EM_LINEINDEX, 1, 0, 3},
    {"ab\ncd\n", 0, 0, EM_LINEINDEX, 2, 0, 6},
    {"ab\ncd\n", 0, 0, EM_LINEINDEX, 9, 0, 6},  // beyond the last line: the length
    {"a\nb\nc", 0, 0, EM_LINEFROMCHAR, 4, 0, 2},
    {"a\nb\nc", 0, 0, EM_LINEFROMCHAR, 2, 0, 1},
    {"a\nb\nc", 0, 0, EM_LINEFROMCHAR, 1000, 0, 2},
    {"a\nb\nc", 0, 0, EM_EXLINEFROMCHAR, 0, 2, 1},
    {"abc", 0, 0, WM_GETTEXTLENGTH, 0, 0, 4},
    {"abc", 0, 0, EM_GETDOCLENGTH, 0, 0, 3},
    {"abc", 0, 0, EM_GETMODIFY, 0, 0, 0},
    {"abc", 0, 0, EM_GETINSERTMODE, 0, 0, 1},
    {"abc", 0, 0, EM_GETREADONLY, 0, 0, 0},
    {"abc", 0, 0, EM_SETREADONLY, 1, 0, 1},
    {"abc", 0, 0, EM_ISEDITVIEW, 0, 0, 1},
    {"abc", 0, 0, EM_CANUNDO, 0, 0, 0},
    {"abc", 0, 0, EM_CANREDO, 0, 0, 0},
    {"abc", 0, 0, EM_LIMITTEXT, 0, 0, 0},
    {"abc", 0, 0, WM_ERASEBKGND, 0, 0, 0},
    {"abc", 0, 0, EM_SETEVENTMASK, 0, 0, 0},
    {"abc", 0, 0, 4242, 0, 0, 0},  // not a message of the view: ignored
    {"\tab", 2, 2, EM_GETANCHORCOLUMN, 0, 0, 5},
    {"x\tab", 0, 3, EM_GETANCHORCOLUMN, 0, 0, 0},
    {"x\tab", 0, 3, EM_GETCARETCOLUMN, 0, 0, 5},
    {"a\nb\nc", 0, 0, EM_LINEFROMCHAR, 5, 0, 2},  // the end of the text
    {"a\nb\nc", 0, 0, EM_GETFIRSTVISIBLELINE, 0, 0, 0},
    {"abc", 1, 1, EM_SETSEL, 0, -1, 0, 0, 3},    // select all
    {"abc", 1, 3, EM_SETSEL, none, 2, 0, 1, 1},  // caret back to the anchor
    {"abc", 0, 0, EM_SETSEL, 3, 1, 0, 3, 1},     // backwards: left unordered
    {"abc", 0, 0, EM_SETSEL, 2, 99, 0, 2, 3},    // held within the text
    {"abc\ndef", 0, 0, EM_SETFIRSTVISIBLELINE, 1, 0, 0},
};

// Builds a 20-by-5 view, gives it the test clipboard so cut and paste have somewhere to go, and
// loads the text with WM_SETTEXT. It then writes anchor and caret straight into the fields,
// without EM_SETSEL, so the row's positions are used exactly as given.
std::unique_ptr<EDITDATA> viewWith(const char *text, int anchor, int caret) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->clipboard = &testClipboard();
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    view->anchor = anchor;
    view->caret = caret;
    return view;
}

// Records every message sent to it, paired with its w, and answers 0. The l parameter is not kept.
struct Owner : TMessageTarget {
    std::vector<std::pair<unsigned, WPARAM>> heard;
    LRESULT handleMessage(unsigned msg, WPARAM w, LPARAM) override {
        heard.emplace_back(msg, w);
        return 0;
    }
    // Matches message and w exactly. A notification that differs only in l cannot be told apart
    // here.
    bool heardOf(unsigned msg, WPARAM w) const {
        return std::find(heard.begin(), heard.end(), std::make_pair(msg, w)) != heard.end();
    }
};
}  // namespace

TEST(MessageProtocol, AnswersAndSelections) {
    for (const Case &c : cases) {
        // Every row runs inside one test, so the trace names the message number and the text in
        // any failure.
        SCOPED_TRACE(std::string("message ") + std::to_string(c.msg) + " on \"" + c.text + "\"");
        // Each row gets a fresh view, so a flag one row sets cannot leak into the next.
        // EM_SETREADONLY is one such flag.
        auto view = viewWith(c.text, c.anchor, c.caret);
        EXPECT_EQ(view->handleMessage(c.msg, c.w, c.l), c.answer);
        if (c.wantAnchor != unchecked) {
            EXPECT_EQ(view->anchor, c.wantAnchor);
        }
        if (c.wantCaret != unchecked) {
            EXPECT_EQ(view->caret, c.wantCaret);
        }
    }
}

TEST(MessageProtocol, LinesAndWordsIntoBuffers) {
    auto view = viewWith("first\n\nthird line_2 x\nlast", 0, 0);
    char buffer[32];
    // The EM_GETLINE buffer starts with its capacity as a 16-bit number, and the copied line
    // overwrites it. The rest of the buffer is filled with '#', so bytes the view did not write
    // stay visible. The answer is the count of characters copied.
    auto getLine = [&](int line, int16_t capacity) {
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, &capacity, sizeof capacity);
        return view->handleMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
    };
    EXPECT_EQ(getLine(2, 30), 14);
    EXPECT_STREQ(buffer, "third line_2 x");
    // A capacity of 5 cuts the copy to "third". The string check also needs a 0 byte right after
    // those five characters.
    EXPECT_EQ(getLine(2, 5), 5);
    EXPECT_STREQ(buffer, "third");
    EXPECT_EQ(getLine(1, 30), 0);  // an empty line: a 0 byte written
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(getLine(9, 30), 0);  // beyond the text: nothing written
    // Nothing was copied, so buffer[0] still holds the capacity's low byte: 30 on a little-endian
    // machine.
    EXPECT_EQ(buffer[0], 30);

    // The word the anchor is in or just after; a selection is taken whole.
    view->anchor = view->caret = 14;  // inside "line_2"
    // Offset 14 falls in "line_2", which spans offsets 13 to 18. Underscore and digit count as
    // part of the word, and the answer 1 means a word was found.
    EXPECT_EQ(view->handleMessage(EM_GETCURRENTWORD, 0, reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_STREQ(buffer, "line_2");
    // Offset 5 is the line feed after "first", so the word just before it is taken.
    view->anchor = view->caret = 5;  // after "first", at its line end
    view->handleMessage(EM_GETCURRENTWORD, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "first");
    // Offsets 8 to 13 select "hird ", trailing space included. A selection is returned as it
    // stands and is not widened to whole words.
    view->handleMessage(EM_SETSEL, 8, 13);
    view->handleMessage(EM_GETCURRENTWORD, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "hird ");
    // The buffer is zeroed first, so the string check cannot pass on leftovers from
    // EM_GETCURRENTWORD.
    std::memset(buffer, 0, sizeof buffer);
    view->handleMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "hird ");
    // Column 1 of row 2. With the first visible line at 0, that row is the line "third".
    TPoint point{1, 2};  // on "third"
    // The selection is emptied first, because a selection takes precedence over the word at the
    // caret.
    view->handleMessage(EM_SETSEL, 0, 0);
    EXPECT_EQ(
        view->handleMessage(EM_GETWORDATPOINT, reinterpret_cast<WPARAM>(&point), reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_STREQ(buffer, "third");

    int pair[2] = {0, 0}, anchor = 0, caret = 0;
    // A backwards selection: anchor 12, caret 3. EM_EXGETSEL fills the pair as anchor then caret,
    // and EM_GETSEL writes through its two pointers. Neither one reorders the ends.
    view->handleMessage(EM_SETSEL, 12, 3);
    view->handleMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(pair));
    view->handleMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&anchor), reinterpret_cast<LPARAM>(&caret));
    EXPECT_EQ(pair[0], 12);
    EXPECT_EQ(pair[1], 3);
    EXPECT_EQ(anchor, 12);
    EXPECT_EQ(caret, 3);
    // EM_EXSETSEL reads the anchor from the first element and the caret from the second, backwards
    // order included.
    int set[2] = {4, 1};
    view->handleMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(set));
    EXPECT_EQ(view->anchor, 4);
    EXPECT_EQ(view->caret, 1);
}

TEST(MessageProtocol, PositionsRectangleAndMargins) {
    // The offsets are a0 b1 \n2 \t3 c4 d5 \n6 e7 f8. The tab fills columns 0 to 3 of row 1, so "c"
    // sits at column 4.
    auto view = viewWith("ab\n\tcd\nef", 0, 0);
    TPoint at{};
    view->handleMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), 4);  // "c" after the tab
    EXPECT_EQ(at.x, 4);
    EXPECT_EQ(at.y, 1);
    TPoint where{5, 1};
    // Column 5 of row 1 holds "d", offset 5.
    EXPECT_EQ(view->handleMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&where)), 5);
    where = {2, 1};  // inside the tab: after it
    // A point inside the tab's columns maps to the offset after the tab, 4, not to the tab itself.
    EXPECT_EQ(view->handleMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&where)), 4);
    where = {2, 9};  // below the view
    // Row 9 is past the view's five rows, and the answer is 0.
    EXPECT_EQ(view->handleMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&where)), 0);

    // l packs 2 in its low 16 bits and 3 in its high 16 bits. The expected rectangle moves only
    // its left edge, from 0 to 2.
    view->handleMessage(EM_SETMARGINS, 0, 0x00030002);
    TRect r;
    view->handleMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r, TRect(2, 0, 20, 5));
    view->handleMessage(EM_SETBKGNDCOLOR, 0, 8);
    EXPECT_EQ(view->document->background, 8);
    view->handleMessage(EM_HIDESELECTION, 1, 0);
    EXPECT_EQ(view->document->hideSelection, 1);
    // EM_GETEDITVIEW answers with the address of the view itself.
    EXPECT_EQ(view->handleMessage(EM_GETEDITVIEW, 0, 0), reinterpret_cast<LRESULT>(view.get()));
}

TEST(MessageProtocol, EditingMessagesChangeTheTextAndTellTheWindow) {
    // Anchor 0 and caret 3 select "one".
    auto view = viewWith("one\ntwo", 0, 3);
    Owner owner;
    view->ownerWindow = &owner;
    // "one" becomes three lines, giving four lines in all. The caret then goes to the start of the
    // inserted text, not its end.
    view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("1\n2\n3"));
    char text[32];
    view->handleMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "1\n2\n3\ntwo");
    EXPECT_EQ(view->caret, 0);  // at the start of the new text
    EXPECT_EQ(view->handleMessage(EM_GETMODIFY, 0, 0), 1);
    EXPECT_EQ(view->handleMessage(EM_GETLINECOUNT, 0, 0), 4);
    // The owner hears EN_LINESCHANGED with w 0, and WM_COMMAND carrying EN_UPDATE in w.
    EXPECT_TRUE(owner.heardOf(EN_LINESCHANGED, 0));
    EXPECT_TRUE(owner.heardOf(WM_COMMAND, EN_UPDATE));

    // Cut and paste through the program's clipboard.
    view->handleMessage(EM_SETSEL, 0, 4);
    view->handleMessage(WM_CUT, 0, 0);
    view->handleMessage(EM_SETSEL, 5, 5);
    view->handleMessage(WM_PASTE, 0, 0);
    view->handleMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "3\ntwo1\n2\n");
    EXPECT_EQ(view->handleMessage(EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(view->handleMessage(EM_LINEFROMCHAR, 9, 0), 3);

    // Case change, but never on a read-only document.
    view->handleMessage(EM_SETSEL, 2, 5);
    view->handleMessage(EM_UPPERCASE, 0, 0);
    view->handleMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "3\nTWO1\n2\n");
    // Once read-only, EM_LOWERCASE leaves the text as it was, so "TWO" stays upper case.
    view->handleMessage(EM_SETREADONLY, 1, 0);
    view->handleMessage(EM_LOWERCASE, 0, 0);
    view->handleMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "3\nTWO1\n2\n");

    // The record is cleared so only what the undo and the redo send is counted: two messages in
    // all, one of them EN_STATUSCHANGED with w 0.
    owner.heard.clear();
    view->handleMessage(EM_UNDO, 0, 0);
    view->handleMessage(EM_REDOSTEP, 0, 0);
    EXPECT_EQ(owner.heard.size(), 2u);
    EXPECT_TRUE(owner.heardOf(EN_STATUSCHANGED, 0));
}

TEST(MessageProtocol, LineNumbersFollowEditsAnywhere) {
    // Line numbers are kept as the text changes; they must match a count from scratch.
    std::string text;
    // 200 lines. After each line whose number is a multiple of 7, an extra empty line follows.
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + (i % 7 ? "\n" : "\n\n");
    auto view = viewWith(text.c_str(), 0, 0);
    // A fixed-seed linear congruential generator, so every run makes the same edits. next(n) drops
    // the low 8 bits, which leaves a value of at most 24 bits, non-negative as an int, and reduces
    // it into 0..n-1.
    unsigned seed = 5;
    auto next = [&](int n) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 8) % n; };
    for (int step = 0; step < 300; ++step) {
        int length = view->document->length;
        // Both ends lie in 0..length. The end is capped at a+12, so at most twelve characters go.
        // When b is below a, the selection is backwards.
        int a = next(length + 1), b = next(length + 1);
        view->handleMessage(EM_SETSEL, static_cast<WPARAM>(a), std::min(b, a + 12));
        // Two steps in three put in "x\ny", and the third only deletes.
        view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(step % 3 ? "x\ny" : ""));
        // Every fifth step also writes one cell through replaceCell, sometimes a line feed. Line
        // counts must therefore follow changes made outside the messages as well.
        if (step % 5 == 0 && view->document->length > 0)  // overwriting, a line end included
            replaceCell(view->document, next(view->document->length), step % 2 ? '\n' : 'z');
        // The plain text is rebuilt from the cells to serve as the reference.
        std::string now(static_cast<size_t>(view->document->length), ' ');
        for (int i = 0; i < view->document->length; ++i)
            now[static_cast<size_t>(i)] = static_cast<char>(view->document->text[i].ch);
        // The expected line of an offset is the number of line feeds before it.
        int probe = next(view->document->length + 1);
        ASSERT_EQ(view->handleMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(probe), 0),
                  std::count(now.begin(), now.begin() + probe, '\n'));
        // Line numbers up to 79 can pass the last line. The loop below walks from line start to
        // line start and sets npos once no line feed remains. That case expects the text length,
        // as the table's row for a line beyond the end does.
        int line = next(80);
        size_t start = 0;
        for (int k = 0; k < line && start != std::string::npos; ++k)
            start = now.find('\n', start) == std::string::npos ? std::string::npos : now.find('\n', start) + 1;
        ASSERT_EQ(view->handleMessage(EM_LINEINDEX, static_cast<WPARAM>(line), 0),
                  start == std::string::npos ? static_cast<LRESULT>(now.size()) : static_cast<LRESULT>(start));
    }
}

// Line numbers and line starts far from the last one asked for, in a text
// of long and short lines several megabytes long, through edits here and
// there, against a plain count.
TEST(MessageProtocol, LineNumbersFarApartAgreeWithACountThroughEdits) {
    // A fixed seed makes the text and the edits the same on every run.
    std::mt19937 random(5);
    std::string text;
    // About 3 MB of text. Roughly one line in eight is up to 4999 long, and the rest are under 40.
    while (text.size() < 3000000) {
        text.append(random() % 8 == 0 ? random() % 5000 : random() % 40, 'x');
        text += '\n';
    }
    auto view = editView(text);
    for (int round = 0; round < 300; ++round) {
        // Every tenth round edits at a random offset and removes up to 2999 characters, capped at
        // the text end. Rounds that are multiples of 20 only delete; the others also put in two
        // lines. The reference string gets the same replace.
        if (round % 10 == 0) {  // an edit somewhere: lines in, lines out
            const auto at = static_cast<int>(random() % text.size());
            const auto removed = static_cast<int>(std::min<size_t>(random() % 3000, text.size() - at));
            const std::string put = round % 20 ? "a\nb\n" : "";
            view->handleMessage(EM_SETSEL, static_cast<WPARAM>(at), at + removed);
            view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(put.c_str()));
            text.replace(static_cast<size_t>(at), static_cast<size_t>(removed), put);
        }
        // starts holds the offset of every line start in the reference: 0, then one past each line
        // feed.
        std::vector<int> starts{0};
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                starts.push_back(static_cast<int>(i) + 1);
        // Up to three lines past the last one are asked for, and each of those must answer the
        // text length.
        const int line = static_cast<int>(random() % (starts.size() + 3));
        const int start = line < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(line)]
                                                                  : static_cast<int>(text.size());
        ASSERT_EQ(view->handleMessage(EM_LINEINDEX, static_cast<WPARAM>(line), 0), start) << "line " << line;
        const int offset = static_cast<int>(random() % (text.size() + 1));
        // upper_bound finds the first line start past the offset, and the line before it holds the
        // offset. With starts {0,4,9} and offset 4, it points at index 2, so the line is 1.
        const auto before = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
        ASSERT_EQ(view->handleMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(offset), 0), before) << "offset " << offset;
    }
}

// The line marks laid ahead while no input waits, a piece at a time between
// edits that move them, each count exactly the line feeds before it.
TEST(MessageProtocol, LineMarksLaidAheadInPiecesStayExactThroughEdits) {
    // About 9 MB of lines under 60 characters each.
    std::mt19937 random(9);
    std::string text;
    while (text.size() < 9000000) {
        text.append(random() % 60, 'x');
        text += '\n';
    }
    auto view = editView(text);
    EditDocument *doc = view->document;
    // Runs while layLineMarksAhead reports more to do, one piece per call. Between pieces an edit
    // puts in "a\nb\n\n", and odd pieces also remove 5000 characters. The marks already laid must
    // therefore shift. The view holds an end past the text within it, and std::string::replace
    // caps the count the same way.
    for (int piece = 0; layLineMarksAhead(doc); ++piece) {
        const auto at = static_cast<int>(random() % static_cast<unsigned>(doc->length));
        const int removed = piece % 2 ? 5000 : 0;
        view->handleMessage(EM_SETSEL, static_cast<WPARAM>(at), at + removed);
        view->handleMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("a\nb\n\n"));
        text.replace(static_cast<size_t>(at), static_cast<size_t>(removed), "a\nb\n\n");
    }
    // At least eight marks proves the loop laid more than a piece or two.
    ASSERT_GE(doc->lineMarks.size(), 8U);
    // Each mark's line must equal the count of line feeds before its offset.
    for (const LineMark &mark : doc->lineMarks)
        ASSERT_EQ(mark.line, std::count(text.begin(), text.begin() + mark.offset, '\n')) << "mark at " << mark.offset;
    // A query at the midpoint must agree with a plain count.
    EXPECT_EQ(view->handleMessage(EM_LINEFROMCHAR, text.size() / 2, 0),
              std::count(text.begin(), text.begin() + static_cast<long>(text.size() / 2), '\n'));
}
