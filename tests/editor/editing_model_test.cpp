// Thousands of random edits through the keys, block commands and case change
// of two views on one document,
// each checked against a plain string; undo all must give the first text
// back and redo all the last. Seeded and repeatable; the sanitizer build
// runs it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string_view>
#include <vector>

#include "edit_fixture.h"
#include "editor/text_editing.h"
#include "editor/view_colouring.h"
#include "syntax/colorize.h"
#include "syntax/keywords.h"
#include "syntax/languages.h"
#include "tv/utf8.h"

namespace {
// The text as a plain string, changed the way each key is meant to change it.
struct Model {
    // The model's text and clipboard, as bytes; insertMode is copied from the document before
    // every step, so an Ins pressed on either view is picked up at the next one.
    std::string s, clip;
    bool insertMode = true;

    // A page break is the two bytes form feed then line feed; Del and Backspace remove both
    // together, while a lone form feed is an ordinary byte.
    bool pageBreakAt(int p) const {
        return p >= 0 && p + 1 < static_cast<int>(s.size()) && s[p] == '\f' && s[p + 1] == '\n';
    }
    // Half-open range [from, to); from == to changes nothing.
    void erase(int from, int to) { s.erase(static_cast<size_t>(from), static_cast<size_t>(to - from)); }
    void insert(int p, const std::string &t) { s.insert(static_cast<size_t>(p), t); }

    // Bytes of the character at p: a well-formed UTF-8 sequence, else one.
    int charLength(int p) const {
        return utf8::sequenceLength(reinterpret_cast<const unsigned char *>(s.data()) + p, s.size() - static_cast<size_t>(p));
    }
    // Start of the character that ends at p, so Backspace removes a whole multi-byte character.
    int charStartBefore(int p) const {
        return static_cast<int>(utf8::previousStart(reinterpret_cast<const unsigned char *>(s.data()), static_cast<size_t>(p)));
    }

    // Answers where the caret goes. Overwriting, the typed character takes
    // the place of the whole character at the anchor.
    int type(int anchor, int caret, const std::string &ch) {
        // Inserting, the selection [lo, hi) is replaced by ch and the caret lands after it: "abc"
        // with anchor 1 and caret 3, typing "x", gives "ax" and caret 2.
        int lo = std::min(anchor, caret), n = static_cast<int>(ch.size());
        if (insertMode) {
            erase(lo, std::max(anchor, caret));
            insert(lo, ch);
            return lo + n;
        }
        // Overwriting ignores the caret and works from the anchor; at the end of the text, on a
        // line feed, or when typing a line feed, the character goes in instead. Replacing the two
        // bytes of "é" with "a" shortens the text by one.
        if (anchor < static_cast<int>(s.size()) && s[static_cast<size_t>(anchor)] != '\n' && ch != "\n")
            s.replace(static_cast<size_t>(anchor), static_cast<size_t>(charLength(anchor)), ch);
        else
            insert(anchor, ch);
        return anchor + n;
    }
    int type(int anchor, int caret, char ch) { return type(anchor, caret, std::string(1, ch)); }
    // At the end of the text nothing happens; the caret stays at p either way.
    int deleteAt(int p) {
        if (p < static_cast<int>(s.size()))
            erase(p, pageBreakAt(p) ? p + 2 : p + charLength(p));
        return p;
    }
    // The caret goes to the low end; an empty selection removes nothing.
    int removeSelection(int anchor, int caret) {
        erase(std::min(anchor, caret), std::max(anchor, caret));
        return std::min(anchor, caret);
    }
    // Screen column of p on its line: a tab moves to the next multiple of tab, anything else adds
    // its column width, so a wide character counts two. In "a\tb" with tab 4, the b is at column
    // 4.
    int column(int p, int tab) const {
        int start = p;
        while (start > 0 && s[static_cast<size_t>(start - 1)] != '\n')
            --start;
        int c = 0;
        for (int i = start; i < p; i += charLength(i)) {
            std::string_view rest = std::string_view(s).substr(static_cast<size_t>(i));
            c = s[static_cast<size_t>(i)] == '\t' ? (c / tab + 1) * tab : c + utf8::characterAt(rest).columns;
        }
        return c;
    }
    int lineStart(int p) const {
        while (p > 0 && s[static_cast<size_t>(p - 1)] != '\n')
            --p;
        return p;
    }
    // Index of the line's line feed, or s.size() on the last line.
    int lineEnd(int p) const {
        while (p < static_cast<int>(s.size()) && s[static_cast<size_t>(p)] != '\n')
            ++p;
        return p;
    }
    bool indentAt(int p) const {
        return p < static_cast<int>(s.size()) &&
               (s[static_cast<size_t>(p)] == ' ' || s[static_cast<size_t>(p)] == '\t');
    }

    // A line command: change(p) edits at a line start and answers {where, growth}.
    // One line without a selection, else every line the selection touches
    // (not the one it ends at the start of). Answers {anchor, caret} after.
    template<class Change>
    std::pair<int, int> onLines(int a, int c, Change change) {
        // Without a selection the change goes at the caret's line start. A caret after that point
        // moves by the growth but never before the line start; a caret already at the line start
        // stays. Unindenting "    x" with the caret at 2 gives growth -4, so the caret goes to 0.
        if (a == c) {
            auto [at, d] = change(lineStart(a));
            int q = a > at ? std::max(at, a + d) : a;
            return {q, q};
        }
        // Kept to tell whether any line changed.
        const std::string before = s;
        int low = std::min(a, c), high = std::max(a, c), extra = 0;
        bool anchorHigh = a == high;
        // A selection ending just after a line feed leaves the next line out; extra puts that line
        // feed back into the end of the selection. Over "abc\ndef" a selection [0, 4) changes only
        // the first line.
        if (high > 0 && s[static_cast<size_t>(high - 1)] == '\n') {
            --high;
            extra = 1;
        }
        low = lineStart(low);
        high = lineEnd(high);
        // high follows each line's growth so the loop still ends at the last touched line; it
        // stops on the text's last line so p never passes the end.
        for (int p = low; p < high;) {
            high += change(p).second;
            int e = lineEnd(p);
            if (e >= static_cast<int>(s.size()))
                break;
            p = e + 1;
        }
        int hi = std::min(high + extra, static_cast<int>(s.size()));
        if (s == before)
            return {a, c};  // nothing to change: the selection stays
        // The new selection covers the whole changed lines, with the anchor left at the end where
        // it was.
        return anchorHigh ? std::pair{hi, low} : std::pair{low, hi};
    }
    // Indenting inserts four spaces or one tab per line. Unindenting removes a leading tab, else
    // up to four leading spaces; a line with no indent is left alone and gives growth 0.
    std::pair<int, int> indent(int a, int c, bool in, bool spaces) {
        return onLines(a, c, [&](int p) {
            if (in) {
                std::string t = spaces ? "    " : "\t";
                insert(p, t);
                return std::pair{p, static_cast<int>(t.size())};
            }
            int k = 0;
            if (indentAt(p))
                for (k = 1; s[static_cast<size_t>(p)] == ' ' && k < 4 && s[static_cast<size_t>(p + k)] == ' '; ++k) {
                }
            erase(p, p + k);
            return std::pair{p, -k};
        });
    }
    std::pair<int, int> comment(int a, int c, bool in) {
        // For a selection, a first pass with zero growth finds m, the smallest indent over the
        // lines, a tab counting four. The second pass puts "//" after that much indent on every
        // line, so the markers line up. A single line skips its whole indent.
        int m = 0;
        if (a != c) {
            m = 10000;
            onLines(a, c, [&](int p) {
                int n = 0;
                for (; indentAt(p) && n < m; ++p)
                    n += s[static_cast<size_t>(p)] == '\t' ? 4 : 1;
                m = std::min(m, n);
                return std::pair{p, 0};
            });
        }
        return onLines(a, c, [&](int p) {
            for (int n = 0; indentAt(p) && (a == c || n < m); ++p)
                n += s[static_cast<size_t>(p)] == '\t' ? 4 : 1;
            if (in) {
                insert(p, "//");
                return std::pair{p, 2};
            }
            // Uncommenting leaves a line alone unless "//" stands right after the skipped indent.
            if (s.compare(static_cast<size_t>(p), 2, "//") != 0)
                return std::pair{p, 0};
            erase(p, p + 2);
            return std::pair{p, -2};
        });
    }
    // With no selection the change covers the word around the caret, or nothing when the caret is
    // not on a word character. Each byte goes through std::toupper or std::tolower.
    void changeCase(int a, int c, bool upper) {
        int lo = std::min(a, c), hi = std::max(a, c);
        auto word = [this](int p) {
            return p >= 0 && p < static_cast<int>(s.size()) &&
                   isWordChar(static_cast<unsigned char>(s[static_cast<size_t>(p)]));
        };
        if (lo == hi) {
            if (!word(lo))
                return;
            while (word(lo - 1))
                --lo;
            while (word(hi))
                ++hi;
        }
        for (int i = lo; i < hi; ++i) {
            char &ch = s[static_cast<size_t>(i)];
            ch = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(ch))
                                         : std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    // A selection holding a line feed turns Tab and Shift+Tab into block indent and unindent.
    bool lineFeedIn(int a, int b) const {
        return std::count(s.begin() + std::min(a, b), s.begin() + std::max(a, b), '\n') > 0;
    }
};

// Colours are made lazily, so the whole text is coloured first and then read, to compare with
// wholeTextColours.
std::vector<unsigned char> coloursOf(EDITDATA &view) {
    ensureColoured(view.document, view.document->length);
    std::vector<unsigned char> colours;
    for (int i = 0; i < view.document->length; ++i)
        colours.push_back(view.document->text[i].colour);
    return colours;
}

::testing::AssertionResult positionsInside(const EDITDATA &view) {
    // Anchor, caret and first shown offset must lie in 0..length, and the first shown offset must
    // be at a line start.
    const EditDocument *doc = view.document;
    for (int p : {view.anchor, view.caret, view.topOffset})
        if (p < 0 || p > doc->length)
            return ::testing::AssertionFailure() << "position " << p << " outside 0.." << doc->length;
    if (view.topOffset > 0 && doc->text[view.topOffset - 1].ch != '\n')
        return ::testing::AssertionFailure() << "first line starts inside a line at " << view.topOffset;
    return ::testing::AssertionSuccess();
}

// Entries from oldest to next in the ring; adding undoRingSize first keeps the difference from
// going negative once next has wrapped below oldest.
int entries(const EditDocument *doc) { return (doc->undoNext - doc->undoOldest + undoRingSize) % undoRingSize; }

class EditingModel : public ::testing::Test {
protected:
    std::mt19937 rng;
    int lastOp = 0;
    // Uniform in 0..n-1; when n is 0 or 1 the answer is 0.
    int below(int n) { return std::uniform_int_distribution<int>(0, std::max(n - 1, 0))(rng); }

    // One random key on the view; the model follows. False for undo and redo,
    // whose outcome the model does not know.
    bool step(EDITDATA &view, Model &m, bool spaces) {
        // Read before the key, which changes the view.
        int length = view.document->length, a = view.anchor, c = view.caret, lo = std::min(a, c);
        int want = -1;
        m.insertMode = view.document->insertMode != 0;
        const std::string typed[] = {"a", "b", "_", " ", "{", "}", "/", "*", "\"", "\t", ";", "x", "1",
                                     "\xC3\xA9", "\xE4\xB8\xAD", "\xE2\x86\x92", "\xF0\x9F\x98\x80"};
        // Nineteen kinds: 0 to 2 type, 3 to 16 are the listed keys and commands, 17 and 18 move
        // the caret.
        lastOp = below(19);
        switch (lastOp) {
        case 0:
        case 1:
        case 2: {
            const std::string &ch = typed[below(std::size(typed))];
            if (ch == "\t") {
                press(view, kbTab);
                if (m.lineFeedIn(a, c)) {
                    want = m.indent(a, c, true, spaces).second;
                    break;
                }
                if (!spaces) {
                    want = m.type(a, c, '\t');
                } else {
                    // With spaces, a tab fills to the next stop of four from the column where
                    // typing starts (the anchor when overwriting). At column 5 the first space
                    // reaches 6 and the loop adds two more, reaching 8; at column 4 it adds four
                    // in all.
                    int at = m.insertMode ? lo : a, k = m.column(at, 4);
                    want = m.type(a, c, ' ');
                    for (int i = k + 1; i < (k + 4) / 4 * 4; ++i)
                        want = m.type(want, want, ' ');
                }
            } else if (ch.size() > 1) {
                // A multi-byte character arrives as one character event, not as a key code.
                TEvent e = characterKey(ch);
                view.handleEvent(e);
                want = m.type(a, c, ch);
            } else {
                press(view, static_cast<unsigned char>(ch[0]));
                want = m.type(a, c, ch);
            }
            break;
        }
        case 3: {
            press(view, kbDel);
            want = a != c ? m.removeSelection(a, c) : m.deleteAt(a);
            break;
        }
        case 4: {
            press(view, kbBack);
            if (a != c) {
                want = m.removeSelection(a, c);
            } else if (c == 0) {
                want = 0;
            } else {
                // Backspace removes a page break just before the caret whole, else the character
                // before it.
                int q = m.pageBreakAt(c - 2) ? c - 2 : m.charStartBefore(c);
                want = m.deleteAt(q);
            }
            break;
        }
        case 5: {
            // A random selection up to eleven bytes long, set in either direction; the caret is
            // not checked.
            int x = below(length + 1), y = std::min(length, x + below(12));
            if (below(2))
                std::swap(x, y);
            view.handleMessage(EM_SETSEL, static_cast<WPARAM>(x), y);
            return true;
        }
        case 6:
            // Cut with no selection changes nothing, so want stays -1 and the caret is not
            // checked.
            press(view, kbCtrlX);
            if (a != c) {
                m.clip = m.s.substr(static_cast<size_t>(lo), static_cast<size_t>(std::abs(c - a)));
                want = m.removeSelection(a, c);
            }
            break;
        case 7:
            // Paste replaces the selection with the model's clipboard; with an empty clipboard
            // nothing happens.
            press(view, kbCtrlV);
            if (!m.clip.empty()) {
                want = m.removeSelection(a, c);
                m.insert(want, m.clip);
                want += static_cast<int>(m.clip.size());
            }
            break;
        case 8:
            press(view, kbEnter);
            m.insertMode = true;  // a line feed always goes in
            // The line feed goes in at the low end without removing the selection, so the caret is
            // taken from the view rather than checked.
            m.type(lo, lo, '\n');
            want = view.caret;  // the selection moves with its text
            break;
        case 9: {
            press(view, kbShiftTab, kbShift);
            if (m.lineFeedIn(a, c)) {
                want = m.indent(a, c, false, spaces).second;
                break;
            }
            // At the start of the text Shift+Tab does nothing.
            if (a == 0)
                return true;
            int to = a - 1;
            // A tab just before the anchor is removed alone; otherwise the removal reaches back to
            // the first position on the line at or past the previous stop of four, t. At column 5
            // t is 4; the range then runs from there to the caret.
            if (m.s[static_cast<size_t>(a - 1)] != '\t') {
                int k = m.column(a, 4), t = (k - 1) / 4 * 4, s = a;
                while (s > 0 && m.s[static_cast<size_t>(s - 1)] != '\n')
                    --s;
                for (to = s; m.column(to, 4) < t && to < a; to += m.charLength(to)) {
                }
            }
            want = m.removeSelection(to, c);
            break;
        }
        case 10:
            press(view, kbCtrlL);
            // A page break goes in only in insert mode.
            if (m.insertMode) {
                want = m.removeSelection(a, c);
                m.insert(want, "\f\n");
                want += 2;
            }
            break;
        case 11: press(view, kbIns); return true;
        case 12: {  // an undo and a redo at once must leave the text as it was
            std::string before = m.s;
            press(view, kbCtrlZ);
            press(view, kbCtrlY);
            EXPECT_EQ(textOf(view), before);
            return true;
        }
        // A lone undo or redo: returning false makes the caller take the view's text as the
        // model's.
        case 13: press(view, below(2) ? kbCtrlZ : kbCtrlY); return false;
        case 14: {
            bool in = below(2);
            view.handleMessage(EM_INDENTBLOCK, 0, in);
            want = m.indent(a, c, in, spaces).second;
            break;
        }
        case 15: {
            bool in = below(2);
            view.handleMessage(EM_COMMENTBLOCK, 0, in);
            want = m.comment(a, c, in).second;
            break;
        }
        case 16: {
            bool upper = below(2);
            view.handleMessage(upper ? EM_UPPERCASE : EM_LOWERCASE, 0, 0);
            m.changeCase(a, c, upper);
            // Changing case keeps the caret where it was.
            want = c;
            break;
        }
        default: {
            const ushort moves[] = {kbLeft, kbRight,    kbUp,        kbDown, kbHome,
                                    kbEnd,  kbCtrlLeft, kbCtrlRight, kbPgDn, kbPgUp};
            press(view, moves[below(std::size(moves))], below(3) == 0 ? kbShift : 0);
            return true;
        }
        }
        // want stays -1 where the caret is not checked.
        if (want >= 0) {
            EXPECT_EQ(view.caret, want) << "key kind " << lastOp;
        }
        return true;
    }
};
}  // namespace

TEST_F(EditingModel, RandomEditsOnTwoViewsMatchAPlainString) {
    // Characters of two to four bytes, and bytes that are no character's part.
    const std::string start = "int main(void)\n{\n\tputs(\"hi\"); /* caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xE4\xBA\xAC */\n}\n"
                              "\f\n// \xF0\x9F\x98\x80 end \xE9\x80\xC0\xAF\xED\xA0\x80\xE4\xBA\n";
    int undoAllChecked = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        rng.seed(seed);
        // Every third seed indents with spaces; automatic formatting is off so typing stays plain,
        // and bracket matching is on.
        bool spaces = seed % 3 == 0;
        IndentSettings indent(4, spaces);
        FormatSettings format(false, true);
        auto first = editView(start, 0, -1, 30, 6);
        first->handleMessage(EM_SETLANGUAGE, 0, langC);
        // A second, smaller view on the first view's document; both edit one text and one history.
        auto second = std::make_unique<EDITDATA>(TRect(0, 0, 20, 4), nullptr, nullptr, first.get());
        // The clipboard is shared by all seeds, so each model starts with what the last seed left,
        // minus carriage returns.
        std::string clip = clipboardText();  // the program's clipboard outlives the views
        std::erase(clip, '\r');
        Model m{start, clip};
        for (int i = 0; i < 300; ++i) {
            // About a third of the steps go to the second view.
            EDITDATA &view = below(3) == 0 ? *second : *first;
            if (!step(view, m, spaces))
                m.s = textOf(view);
            ASSERT_EQ(textOf(view), m.s) << "step " << i << ", key kind " << lastOp;
            // The document's line feed count must follow every edit.
            ASSERT_EQ(view.document->lineFeeds, std::ranges::count(m.s, '\n')) << "step " << i;
            ASSERT_TRUE(positionsInside(*first)) << "step " << i;
            ASSERT_TRUE(positionsInside(*second)) << "step " << i;
            // Colours are checked against a full recolouring only every tenth step.
            if (i % 10 == 0) {
                ASSERT_EQ(coloursOf(view), wholeTextColours(view.document)) << "step " << i;
            }
        }
        ASSERT_EQ(coloursOf(*first), wholeTextColours(first->document));
        // With the ring nearly full the oldest changes are gone, so undo all could not reach the
        // first text.
        if (entries(first->document) >= undoRingSize - 1)
            continue;  // the oldest changes have left the ring
        ++undoAllChecked;
        const std::string last = textOf(*first);
        // Undo through one view and redo through the other, as the history belongs to the
        // document.
        while (first->handleMessage(EM_CANUNDO, 0, 0))
            first->handleMessage(WM_UNDO, 0, 0);
        EXPECT_EQ(textOf(*first), start);
        // Back at the first text, the document must count as unmodified.
        EXPECT_EQ(first->document->modified, 0);
        while (second->handleMessage(EM_CANREDO, 0, 0))
            second->handleMessage(EM_REDOSTEP, 0, 0);
        EXPECT_EQ(textOf(*second), last);
        EXPECT_TRUE(positionsInside(*first));
        EXPECT_EQ(coloursOf(*first), wholeTextColours(first->document));
    }
    // Most seeds must have checked the whole history.
    EXPECT_GE(undoAllChecked, 10);
}

// With automatic indentation and formatting on, the text has no simple
// model; the history must still lead back to the first text and forward
// to the last, and positions and colours stay sound on the way.
TEST(EditingModelFormatted, RandomCodeTypingUndoesAndRedoesWhole) {
    // Preprocessor lines, a bracket inside a string and a brace inside a comment are there for the
    // formatting to meet.
    const std::string start = "int main(void)\n{\n#if X\n\tputs(\"(hi\"); /* { */\n#endif\n}\n";
    const ushort keys[] = {'{',  '}',     '#',     '(',   ')',        ';',     'i',    'f',    ' ',
                           '"',  kbEnter, kbEnter, kbTab, kbShiftTab, kbBack,  kbDel,  kbLeft, kbRight,
                           kbUp, kbDown,  kbHome,  kbEnd, kbIns,      kbCtrlZ, kbCtrlY};
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        IndentSettings indent(4, seed % 2 == 0, true);
        FormatSettings format(true, true);
        auto view = editView(start, 0, -1, 30, 6);
        view->handleMessage(EM_SETLANGUAGE, 0, langC);
        for (int i = 0; i < 250; ++i) {
            // The three picks past the keys run a block command, with a random flag.
            int pick = below(static_cast<int>(std::size(keys)) + 3);
            if (pick >= static_cast<int>(std::size(keys))) {
                const unsigned commands[] = {EM_INDENTBLOCK, EM_COMMENTBLOCK, EM_UPPERCASE};
                view->handleMessage(commands[pick - std::size(keys)], 0, below(2));
            } else {
                press(*view, keys[pick], below(4) == 0 ? kbShift : 0);
            }
            ASSERT_TRUE(positionsInside(*view)) << "step " << i;
        }
        ASSERT_EQ(coloursOf(*view), wholeTextColours(view->document));
        // The keys include undo, so redo to the end first; only then is the text the newest state.
        while (view->handleMessage(EM_CANREDO, 0, 0))  // the newest state: nothing left undone
            view->handleMessage(EM_REDOSTEP, 0, 0);
        const std::string last = textOf(*view);
        while (view->handleMessage(EM_CANUNDO, 0, 0))
            view->handleMessage(WM_UNDO, 0, 0);
        EXPECT_EQ(textOf(*view), start);
        while (view->handleMessage(EM_CANREDO, 0, 0))
            view->handleMessage(EM_REDOSTEP, 0, 0);
        EXPECT_EQ(textOf(*view), last);
        EXPECT_EQ(coloursOf(*view), wholeTextColours(view->document));
    }
}
