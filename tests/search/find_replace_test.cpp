// Find, Replace, Find Next and Replace All as a user runs them: through the
// menu commands and dialogs of the real application on the headless screen.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tv/message_numbers.h"
#include "editor/view_colouring.h"
#include "search/find_replace.h"
#include "syntax/colorize.h"
#include "tests/app/app_fixture.h"
#include "tests/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
class FindReplaceTest : public AppTest {
protected:
    ScratchDir dir;
    std::string root = dir.path();
    InDirectory here{dir.root()};
    std::vector<std::string> shots;  // the screen each time a nested loop waited for input

    void SetUp() override {
        start();
        // A nested loop that waits is answered with Esc; its screen is kept.
        screen.onStarved = [this] { shots.push_back(screen.screenText()); };
    }
    void TearDown() override {
        screen.onStarved = nullptr;
        AppTest::TearDown();
    }

    DWINFO *open(const std::string &name, const std::string &content, bool share = false) {
        std::ofstream(root + "/" + name, std::ios::binary) << content;
        OpenRequest request;
        makeOpenRequest(request, (root + "/" + name).c_str(), false);
        DWINFO *w = app->openWindow(&request, share);
        pump();
        return w;
    }
    static void setText(DWINFO *w, const std::string &text) {
        w->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    static std::string text(DWINFO *w) {
        std::string s(static_cast<size_t>(w->editor->document->length) + 1, '\0');
        w->editor->handleMessage(WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()));
        s.resize(static_cast<size_t>(w->editor->document->length));
        return s;
    }
    static void select(DWINFO *w, int anchor, int caret) {
        int pair[2] = {anchor, caret};
        w->editor->handleMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(pair));
    }
    static std::pair<int, int> selection(DWINFO *w) { return {w->editor->anchor, w->editor->caret}; }

    bool shown(const std::string &message) const {
        for (const auto &s : shots)
            if (s.find(message) != std::string::npos)
                return true;
        return false;
    }
    // Runs a command with the keys for its dialog queued behind it.
    void command(ushort cmd, const std::string &typed = "", std::vector<ushort> keys = {kbEnter}) {
        shots.clear();
        screen.pushCommand(cmd);
        screen.pushText(typed);
        for (ushort k : keys)
            screen.pushKey(k);
        pump();
    }
    // Opens the Replace dialog, types the find and replacement texts and
    // presses the buttons given; the dialog then waits and is closed with Esc.
    void replaceDialog(const std::string &find, const std::string &replace, std::vector<ushort> buttons = {}) {
        shots.clear();
        screen.pushCommand(cmSearchReplace);
        screen.pushText(find);
        screen.pushKey(kbTab);
        screen.pushText(replace);
        for (ushort button : buttons)
            screen.pushCommand(button);
        pump();
    }
    void findNextKey() {
        shots.clear();
        key(kbF3);
    }
    // Presses Find Next `presses` times, adding what `where` reads after each to found.
    template<class T, class Where>
    void findNextInto(std::vector<T> &found, int presses, Where where) {
        for (int i = 0; i < presses; ++i) {
            findNextKey();
            found.push_back(where());
        }
    }
};
}  // namespace

TEST_F(FindReplaceTest, ForwardFindWrapsOnceRoundFromTheCaretAndStartsAgain) {
    DWINFO *w = open("a.txt", "x1 x2\nx3 x4\n");
    select(w, 6, 6);  // the start of the second line
    command(cmSearchFind, "x");
    EXPECT_EQ(selection(w), std::make_pair(7, 6));  // the caret at the start, the anchor at the end
    std::vector<int> found;
    for (int i = 0; i < 3; ++i) {
        findNextKey();
        found.push_back(w->editor->caret);
        EXPECT_FALSE(shown("Reached end of search"));
    }
    EXPECT_EQ(found, (std::vector<int>{9, 0, 3}));  // on, round the end, up to the start
    findNextKey();
    EXPECT_TRUE(shown("Reached end of search"));
    // The next Find Next starts the cycle again from the last selection.
    findNextKey();
    EXPECT_EQ(w->editor->caret, 6);
    EXPECT_FALSE(shown("Reached end of search"));
}

TEST_F(FindReplaceTest, BackwardFindFromTheTopDoesNotWrap) {
    DWINFO *w = open("a.txt", "x ab ab");
    select(w, 0, 0);
    app->shared.search.findOptions = 4;  // Search Up
    command(cmSearchFind, "ab");
    EXPECT_TRUE(shown("Reached end of search"));
    EXPECT_EQ(selection(w), std::make_pair(0, 0));
}

TEST_F(FindReplaceTest, BackwardFindNextMovesOnDownToTheFirstCharacter) {
    DWINFO *w = open("a.txt", "ab ab ab");
    select(w, 8, 8);
    app->shared.search.findOptions = 4;
    command(cmSearchFind, "ab");
    std::vector<std::pair<int, int>> found{selection(w)};
    findNextInto(found, 2, [&] { return selection(w); });
    // Backward the anchor stands at the start of the occurrence; position 0 is found too.
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{6, 8}, {3, 5}, {0, 2}}));
    EXPECT_FALSE(shown("Reached end of search"));
    findNextKey();
    EXPECT_TRUE(shown("Reached end of search"));
}

TEST_F(FindReplaceTest, FindNextMovesPastEmptyOccurrences) {
    DWINFO *w = open("a.txt", "a\nb\nc\n");
    app->shared.search.findMode = 2;
    command(cmSearchFind, "^");
    std::vector<int> found{w->editor->caret};
    findNextInto(found, 2, [&] { return w->editor->caret; });
    // The first at the caret, then on to each later line start; the end of
    // the text, after the last line end, starts none. Then the search has come round.
    EXPECT_EQ(found, (std::vector<int>{0, 2, 4}));
    EXPECT_FALSE(shown("Reached end of search"));
    findNextKey();
    EXPECT_TRUE(shown("Reached end of search"));
    // Searching up from the end finds the last line start first.
    app->shared.search.findOptions = 4;
    app->shared.search.findText[0] = 0;
    select(w, 6, 6);
    command(cmSearchFind, "$");
    EXPECT_EQ(selection(w), std::make_pair(5, 6));
}

TEST_F(FindReplaceTest, ABadRegularExpressionIsReportedAndChangesNothing) {
    DWINFO *w = open("a.txt", "a(b\n");
    select(w, 1, 2);
    app->shared.search.findMode = 2;
    command(cmSearchFind, "[a");
    EXPECT_TRUE(shown("There is a problem with the regular"));  // the box wraps the rest
    EXPECT_EQ(selection(w), std::make_pair(1, 2));
}

TEST_F(FindReplaceTest, ReplaceReplacesTheSelectedOccurrenceAndSelectsTheNext) {
    DWINFO *w = open("a.txt", "cat cat cat");
    command(cmSearchFind, "cat");
    ASSERT_EQ(selection(w), std::make_pair(3, 0));
    replaceDialog("cat", "dog", {cmReplaceButton});
    EXPECT_EQ(text(w), "dog cat cat");
    EXPECT_EQ(selection(w), std::make_pair(7, 4));
    EXPECT_EQ(w->search.lastWasFind, 1);
    // Find Next goes on finding (a single Replace ends with a find).
    findNextKey();
    EXPECT_EQ(selection(w), std::make_pair(11, 8));
    EXPECT_EQ(text(w), "dog cat cat");
}

TEST_F(FindReplaceTest, ReplaceAllCountsAndFindNextRepeatsIt) {
    DWINFO *w = open("a.txt", "one two one two one\n");
    replaceDialog("one", "1", {cmReplaceAllButton});
    EXPECT_EQ(text(w), "1 two 1 two 1\n");
    EXPECT_TRUE(shown("3 items replaced"));
    EXPECT_EQ(w->search.lastWasFind, 0);
    // Closed; Find Next runs Replace All again, over the range as it was left.
    setText(w, "one one\n");
    findNextKey();
    EXPECT_TRUE(shown("items replaced"));
    EXPECT_EQ(w->search.lastWasFind, 0);
    // Nothing to replace is still reported, with the number 0.
    replaceDialog("three", "3", {cmReplaceAllButton});
    EXPECT_TRUE(shown("0 items replaced"));
    EXPECT_EQ(text(w).substr(0, 4), "one ");
}

TEST_F(FindReplaceTest, TextTypedIntoTheReplaceDialogAndClosedIsNotKept) {
    DWINFO *w = open("a.txt", "abc abc\n");
    command(cmSearchFind, "abc");
    replaceDialog("zzz", "yyy");  // no button: Esc closes it
    EXPECT_STREQ(app->shared.search.findText, "abc");
    EXPECT_STREQ(app->shared.search.replaceText, "");
    EXPECT_STREQ(app->shared.highlight.text, "abc");
    // And the next dialog shows the kept text again.
    replaceDialog("", "", {cmFindNextButton});
    EXPECT_STREQ(app->shared.search.findText, "abc");
    EXPECT_EQ(selection(w), std::make_pair(7, 4));
}

TEST_F(FindReplaceTest, TheFindTextAndItsHighlightAreTheApplicationsAndEndWithIt) {
    DWINFO *w = open("a.c", "abc abc\n");
    command(cmSearchFind, "abc");
    EXPECT_EQ(selection(w), std::make_pair(3, 0));
    EXPECT_EQ(w->editor->document->text[4].colour, highlightColour);
    // A new application starts with nothing to find and nothing highlighted.
    AppTest::TearDown();
    start();
    w = open("a.c", "abc abc\n");
    EXPECT_NE(w->editor->document->text[4].colour, highlightColour);
    findNextKey();
    EXPECT_EQ(selection(w), std::make_pair(0, 0));
}

TEST_F(FindReplaceTest, EveryWindowHighlightsWithTheDialogsCaseAndWholeWordOptions) {
    const std::string source = "int Foo = foo + Foo_x + Foobar; // Foo\n";
    DWINFO *first = open("a.c", source);
    DWINFO *second = open("b.c", "Foo foo FOO\n");
    ASSERT_EQ(app->currentWindow, second);
    select(first, 0, 0);
    app->shared.search.findOptions = 3;  // Case Sensitive, Whole Word
    app->shared.search.findMode = 2;     // the highlight is plain text whatever the mode
    app->currentWindow = first;
    command(cmSearchFind, "Foo");
    EXPECT_STREQ(app->shared.highlight.text, "Foo");
    auto highlighted = [](DWINFO *w) {
        ensureColoured(w->editor->document, w->editor->document->length);
        std::string marks;
        for (int i = 0; i < w->editor->document->length; ++i)
            marks += w->editor->document->text[i].colour == highlightColour ? 'h' : '.';
        return marks;
    };
    std::string marks = highlighted(second);
    EXPECT_EQ(marks, "hhh.........");
    std::string firstMarks = highlighted(first);
    EXPECT_EQ(firstMarks.substr(4, 3), "hhh");      // Foo
    EXPECT_EQ(firstMarks.substr(10, 3), "...");     // foo: case differs
    EXPECT_EQ(firstMarks.substr(24, 6), "......");  // Foobar: not a whole word
    EXPECT_EQ(firstMarks.substr(16, 3), "hhh");     // an underscore is no word character
}

TEST_F(FindReplaceTest, DialogsAreLaidOutAsDesigned) {
    open("a.txt", "text\n");
    command(cmSearchFind, "", {});
    ASSERT_FALSE(shots.empty());
    std::string find = shots.front();
    // 45 x 14 centred on the 22-row desktop under the menu and tab bars:
    // screen columns 17 to 61, rows 6 to 19.
    auto row = [](const std::string &shot, int y) {
        size_t start = 0;
        for (int i = 0; i < y; ++i)
            start = shot.find('\n', start) + 1;
        return shot.substr(start, shot.find('\n', start) - start);
    };
    EXPECT_NE(row(find, 6).find("Find"), std::string::npos);
    EXPECT_EQ(row(find, 8).substr(20, 16), "Enter Find Text:");
    EXPECT_NE(row(find, 10).find("Case Sensitive"), std::string::npos);
    EXPECT_NE(row(find, 10).find("Search Up"), std::string::npos);
    EXPECT_NE(row(find, 11).find("Whole Word"), std::string::npos);
    EXPECT_NE(row(find, 13).find("Normal Search"), std::string::npos);
    EXPECT_NE(row(find, 14).find("Wildcard Search"), std::string::npos);
    EXPECT_NE(row(find, 16).find("OK"), std::string::npos);
    EXPECT_NE(row(find, 16).find("Cancel"), std::string::npos);

    replaceDialog("", "");
    ASSERT_FALSE(shots.empty());
    std::string replace = shots.front();
    // 45 x 16: rows 5 to 20.
    EXPECT_NE(row(replace, 5).find("Replace"), std::string::npos);
    EXPECT_EQ(row(replace, 7).substr(20, 19), "Enter Find Text   :");
    EXPECT_EQ(row(replace, 9).substr(20, 19), "Enter Replace Text:");
    EXPECT_NE(row(replace, 11).find("Whole Word"), std::string::npos);
    EXPECT_NE(row(replace, 16).find("Find Next"), std::string::npos);
    EXPECT_NE(row(replace, 16).find("Replace"), std::string::npos);
    EXPECT_NE(row(replace, 18).find("Replace All"), std::string::npos);
    EXPECT_NE(row(replace, 18).find("Close"), std::string::npos);
}

// Esc typed while a search runs on and on stops it: the text and the
// selection stay as they were; what was typed before the Esc is kept.
TEST_F(FindReplaceTest, EscStopsALongSearchAndLeavesTextAndSelectionAsTheyWere) {
    // The pattern refers back to its group, so no start can be passed over,
    // and each start tries the rest of the long line.
    const std::string slow = "\\(a*\\)b\\0";
    const std::string original = "aba" + std::string(100000, 'a') + "\n";
    DWINFO *w = open("a.txt", original);
    app->shared.search.findMode = app->shared.search.replaceMode = 2;

    // Find from after the one occurrence; a key typed and a terminal resize
    // meanwhile arrive after the Esc.
    select(w, 3, 3);
    shots.clear();
    screen.pushCommand(cmSearchFind);
    screen.pushText(slow);
    screen.pushKey(kbEnter);
    screen.pushKey('z');
    screen.resize(100, 30);
    screen.pushKey(kbEsc);
    pump();
    EXPECT_FALSE(shown("Reached end of search"));
    EXPECT_EQ(app->size.x, 100);
    EXPECT_TRUE(text(w) == "abaz" + original.substr(3)) << text(w).substr(0, 8);
    EXPECT_EQ(selection(w), std::make_pair(4, 4));
    setText(w, original);

    // Replace All replaces nothing and says nothing; a single Replace takes its
    // replacement back when the search for the next occurrence is stopped.
    for (ushort button : {cmReplaceAllButton, cmReplaceButton}) {
        SCOPED_TRACE(button);
        select(w, 3, 0);
        app->shared.search.findText[0] = 0;
        shots.clear();
        screen.pushCommand(cmSearchReplace);
        screen.pushText(slow);
        screen.pushKey(kbTab);
        screen.pushText("X");
        screen.pushCommand(button);
        screen.pushKey(kbEsc);
        pump();
        EXPECT_FALSE(shown("items replaced"));
        EXPECT_TRUE(text(w) == original) << text(w).substr(0, 8) << " of length " << text(w).size();
        EXPECT_EQ(selection(w), std::make_pair(3, 0));
    }
}

namespace {
// What a Replace All leaves behind.
struct Outcome {
    std::string text;
    std::pair<int, int> selection;
    int count;
    SearchRange range;
    bool operator==(const Outcome &o) const {
        return text == o.text && selection == o.selection && count == o.count && range.low == o.range.low &&
               range.high == o.range.high;
    }
};

std::ostream &operator<<(std::ostream &out, const Outcome &o) {
    return out << '"' << o.text << "\" sel " << o.selection.first << ',' << o.selection.second << " count " << o.count
               << " range " << o.range.low << ',' << o.range.high;
}

struct Case {
    std::string text, pattern, replacement;
    int flags;
};

std::ostream &operator<<(std::ostream &out, const Case &c) {
    return out << "text \"" << c.text << "\" pattern \"" << c.pattern << "\" replacement \"" << c.replacement
               << "\" flags " << c.flags;
}
}  // namespace

class ReplaceAllTest : public FindReplaceTest {
protected:
    DWINFO *w = nullptr;
    void SetUp() override {
        FindReplaceTest::SetUp();
        w = open("r.txt", "");
        // A hidden window is not repainted, so its search state stays as the
        // replacing left it: the repaint after a change starts it afresh.
        w->hide();
        // Each count box is closed with Esc.
        screen.onStarved = [this] { screen.pushKey(kbEsc); };
    }

    // Replace All as the replacements one after the other would do it: each
    // occurrence found in the snapshot selected and replaced by EM_REPLACESEL,
    // an empty occurrence stepped past by one.
    Outcome sequential(const Case &c) {
        setText(w, c.text);
        select(w, 0, 0);
        const std::string snapshot = c.text;
        RegexpPtr re(c.flags & srRegexp ? regexpCompile(c.pattern.c_str(), searchRegexpFlags(c.flags), nullptr)
                                        : nullptr);
        SearchRange range{0, static_cast<int>(snapshot.size()) + 1};
        int delta = 0, count = 0, length = 0;
        for (int p;
             (p = searchText(c.pattern.c_str(), c.flags | srDown, snapshot.c_str(), range, re.get(), length)) >= 0;) {
            std::string with = expandReplacement(c.replacement.c_str(), snapshot.c_str(), c.flags, re.get());
            select(w, p + delta, p + delta + length);
            w->editor->handleMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(with.c_str()));
            range.low = length > 0 ? p + length : p + 1;
            delta += static_cast<int>(with.size()) - length;
            ++count;
        }
        return {text(w), selection(w), count, range};
    }

    Outcome onePass(const Case &c) {
        setText(w, c.text);
        select(w, 0, 0);
        std::snprintf(app->shared.search.findText, sizeof app->shared.search.findText, "%s", c.pattern.c_str());
        std::snprintf(app->shared.search.replaceText, sizeof app->shared.search.replaceText, "%s",
                      c.replacement.c_str());
        app->shared.search.searchFlags = c.flags | srDown | srReplaceAll;
        w->search.searchRange = {0, static_cast<int>(c.text.size()) + 1};
        replaceNext(w->search);
        EXPECT_EQ(w->search.lastWasFind, 0);
        return {text(w), selection(w), app->shared.search.replacedCount, w->search.searchRange};
    }
};

TEST_F(ReplaceAllTest, OnePassEqualsTheReplacementsOneAfterTheOther) {
    std::mt19937 random(12);
    auto pick = [&](const std::vector<std::string> &from) { return from[random() % from.size()]; };
    const std::vector<std::string> textPieces = {"a", "b", "x", " ", "\n", "ab", "_", "A", "1", "xx"};
    const std::vector<std::string> plainPieces = {"a", "b", "x", " ", "ab", "\n", "A"};
    const std::vector<std::string> wildPieces = {"a", "b", "x", "*", "?", " "};
    const std::vector<std::string> regexpPieces = {"a", "b",       "x*",       "^",  "$", "[ab]",
                                                   ".", "\\(a\\)", "\\(b*\\)", "a+", " ", "\\(x\\|b\\)"};
    const std::vector<std::string> templates = {"", "Z", "\\1", "<\\0>", "\\2\\1", "\\\\", "yy\n"};
    for (int i = 0; i < 400; ++i) {
        Case c;
        for (int n = static_cast<int>(random() % 25); n > 0; --n)
            c.text += pick(textPieces);
        int mode = static_cast<int>(random() % 3);
        const auto &pieces = mode == 0 ? plainPieces : mode == 1 ? wildPieces : regexpPieces;
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
            c.pattern += pick(pieces);
        c.replacement = pick(templates);
        c.flags = (mode == 1   ? srWildcard
                   : mode == 2 ? srRegexp
                               : 0) |
                  (random() % 2 ? srMatchCase : 0) | (random() % 4 == 0 ? srWholeWord : 0);
        if (c.flags & srRegexp) {
            RegexpPtr re(regexpCompile(c.pattern.c_str(), searchRegexpFlags(c.flags), nullptr));
            if (!re)
                continue;
        }
        SCOPED_TRACE(testing::Message() << c);
        Outcome expected = sequential(c);
        ASSERT_EQ(onePass(c), expected);
    }
}

TEST_F(ReplaceAllTest, EmptyOccurrencesAreEachReplacedOnceAndNoneAtTheEnd) {
    // The end of the text starts no occurrence.
    const std::vector<std::tuple<Case, std::string, int>> cases = {
        {{"one\ntwo\n\nfour\nfive\n", "^", "// ", srRegexp}, "// one\n// two\n// \n// four\n// five\n", 5},
        {{"one\ntwo\n\nfour\nfive\n", "$", ";", srRegexp}, "one;two;;four;five;", 5},  // $ takes the line end
        {{"ab\ncd", "$", "<", srRegexp}, "ab<cd", 1},
        {{"axxb", "x*", "-", srRegexp}, "-a--b", 3},
        {{"xxb", "x*", "-", srRegexp}, "--b", 2},
        {{"", "^", ">", srRegexp}, "", 0},
    };
    for (const auto &[c, result, count] : cases) {
        SCOPED_TRACE(testing::Message() << c);
        Outcome done = onePass(c);
        EXPECT_EQ(done.text, result);
        EXPECT_EQ(done.count, count);
    }
}

// The undo keeps the search's own copies of the texts where it can (the
// occurrences span most of the text, from its start or further on) and
// copies them where it cannot; either way every undo and redo is exact.
TEST_F(ReplaceAllTest, OneUndoRestoresTheWholeTextAndRedoRepeatsIt) {
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += "old " + std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
    const std::string filler(40000, '.');
    const std::vector<std::tuple<std::string, Case, int>> cases = {
        {"from the start", {lines, "old", "new", srMatchCase}, 3000},
        {"from further on", {"head\n" + lines + "tail", "old", "newer", srMatchCase}, 3000},
        {"a small span in a long text", {filler + "old old" + filler, "old", "o", srMatchCase}, 2},
        {"a regular expression", {"x" + lines, "o\\(l\\)d", "\\0", srRegexp}, 3000},
    };
    for (const auto &[what, c, count] : cases) {
        SCOPED_TRACE(what);
        Outcome done = onePass(c);
        ASSERT_EQ(done.count, count);
        for (int round = 0; round < 2; ++round) {
            w->editor->handleMessage(WM_UNDO, 0, 0);  // what Ctrl+Z sends
            EXPECT_EQ(text(w), c.text);
            w->editor->handleMessage(EM_REDOSTEP, 0, 0);
            EXPECT_EQ(text(w), done.text);
        }
    }
}

// Find Next reads a large text a piece at a time from the caret outward: it
// finds the same occurrences, in the same order, as a search of the whole
// text, with occurrences across the pieces' edges, both ways, with each
// option; a regular expression whose occurrence runs over many pieces too.
TEST_F(FindReplaceTest, FindNextInALargeTextFindsWhatASearchOfTheWholeTextFinds) {
    std::mt19937 random(3);
    std::string big(700000, '.');
    for (int i = 0; i < 400; ++i)
        big.replace(random() % (big.size() - 6), 5, i % 3 ? "Abcd " : "xaBcd");
    // Across the edges of the pieces read from the top (64 KB, then 128 KB
    // more, then 256 KB more), one followed by a letter.
    big.replace(65536 - 1, 5, "abcdz");
    big.replace(196608 - 2, 5, "abcd.");
    big.replace(458752 - 3, 5, "abcd ");
    big.replace(300000, 1, "q");
    big.replace(500000, 1, "w");
    struct Search {
        const char *find;
        std::uint16_t options, mode;
    };
    for (const Search &s : {Search{"abcd", 0, 0}, Search{"abcd", 1, 0}, Search{"Abcd", 3, 0}, Search{"abcd", 4, 0},
                            Search{"abcd", 6, 0}, Search{"q[^w]*w", 0, 2}}) {
        // What a search of the whole text finds, each occurrence from the last one on.
        const int flags = deriveSearchFlags(s.options, s.mode);
        std::vector<int> expected;
        auto re = prepareRegexp(s.find, flags);
        ASSERT_TRUE(re);
        for (SearchRange range = (flags & srDown) ? SearchRange{0, static_cast<int>(big.size()) + 1}
                                                  : SearchRange{-1, static_cast<int>(big.size())};;) {
            int length = 0;
            const int p = searchText(s.find, flags, big.c_str(), range, re->get(), length);
            if (p < 0)
                break;
            expected.push_back(p);
            if (flags & srDown)
                range.low = p + std::max(length, 1);
            else
                range.high = p - 1;
        }
        ASSERT_FALSE(expected.empty()) << s.find;

        DWINFO *w = open("big.txt", big);  // the same window each time
        const int start = (flags & srDown) ? 0 : static_cast<int>(big.size());
        select(w, start, start);
        app->shared.search.findOptions = s.options;
        app->shared.search.findMode = s.mode;
        command(cmSearchFind, s.find);
        std::vector<int> found{std::min(w->editor->anchor, w->editor->caret)};
        for (size_t i = 1; i < expected.size(); ++i) {
            findNextKey();
            found.push_back(std::min(w->editor->anchor, w->editor->caret));
        }
        EXPECT_EQ(found, expected) << s.find << " options " << s.options;
    }
}

TEST_F(ReplaceAllTest, AResultTooLargeToHoldIsRefusedAtOnceAndChangesNothing) {
    // 22 MiB of occurrences, each replaced by 99 characters: beyond what a document holds.
    const std::string big(22 << 20, 'x');
    std::vector<std::string> boxes;
    screen.onStarved = [&] {
        boxes.push_back(screen.screenText());
        screen.pushKey(kbEsc);
    };
    Outcome done = onePass({big, "x", std::string(99, 'y'), srMatchCase});
    EXPECT_EQ(done.count, 0);
    EXPECT_TRUE(done.text == big);
    EXPECT_EQ(w->editor->handleMessage(EM_GETMODIFY, 0, 0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Out Of Memory"), std::string::npos);
}

// A UTF-8 find text typed into the dialog finds its characters, byte for byte.
TEST_F(FindReplaceTest, AUtf8FindTextSelectsItsCharacters) {
    DWINFO *w = open("a.txt", "/* caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xE4\xBA\xAC */\n");
    select(w, 0, 0);
    command(cmSearchFind, "\xE6\x9D\xB1\xE4\xBA\xAC");
    EXPECT_EQ(selection(w), std::make_pair(19, 13));
    command(cmSearchFind, "caf\xC3\xA9 \xE2\x86\x92");
    EXPECT_EQ(selection(w), std::make_pair(12, 3));
}
