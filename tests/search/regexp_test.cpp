/*
 * Tests the pattern compiler and matcher together: regexpCompile builds a Regexp from a pattern,
 * flags and an optional word class, or returns null on a malformed pattern, and regexpExec tries
 * start positions from `from` toward `to`. It returns 1 or 0 and leaves matchStart, matchEnd and
 * the group spans on the Regexp as offsets from the `from` passed. Table-driven cases check the
 * first forward match and its groups. Further tests cover rejected patterns, downward searches,
 * range clipping, empty matches, progress checks and stopping, and whether passing over starts
 * that a failed leading repetition already covered changes any result.
 */
#include "search/regexp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "search/search_progress.h"

namespace {

// Shorthand flag sets for the tables: operators on, with ignore case or whole word added.
constexpr int op = rfOperators;
constexpr int ic = rfOperators | rfIgnoreCase;
constexpr int ww = rfOperators | rfWholeWord;

// Pairs each compiled pattern with regexpFree as its deleter so every test releases it; a failed
// compile leaves a null pointer, which the tests compare against.
struct Owned {
    std::unique_ptr<Regexp, void (*)(Regexp *)> re;
    explicit Owned(const char *pattern, int flags, const char *wordClass = nullptr)
        : re(regexpCompile(pattern, flags, wordClass), regexpFree) {}
};

// End is exclusive: "." on " \t\nx" is {3, 4}, one character.
struct Span {
    int start, end;
};

// One table row: `found` is whether regexpExec should return 1, and `match` and `groups` are
// checked only then; only as many groups as are listed are compared.
struct MatchCase {
    const char *pattern;
    int flags;
    std::string text;
    bool found;
    Span match = {0, 0};
    std::vector<Span> groups = {};  // groups 0, 1, ... as reported
};

// gtest prints a failing parameter through this.
std::ostream &operator<<(std::ostream &os, const MatchCase &c) {
    return os << "pattern \"" << c.pattern << "\" flags " << c.flags << " text \"" << c.text << '"';
}

class RegexpMatch : public testing::TestWithParam<MatchCase> {};

// Every search starts from 0, so the reported offsets equal positions in the text.
TEST_P(RegexpMatch, FindsTheFirstMatchForward) {
    const MatchCase &c = GetParam();
    Owned r(c.pattern, c.flags);
    ASSERT_NE(r.re, nullptr);
    int found = regexpExec(r.re.get(), c.text.c_str(), 0, static_cast<int>(c.text.size()));
    ASSERT_EQ(found, c.found ? 1 : 0);
    if (!c.found)
        return;
    EXPECT_EQ(r.re->matchStart, c.match.start);
    EXPECT_EQ(r.re->matchEnd, c.match.end);
    for (size_t i = 0; i < c.groups.size(); ++i) {
        EXPECT_EQ(r.re->groups[i].start, c.groups[i].start) << "group " << i;
        // Groups are numbered from 0, so in a pattern `\0` refers back to the first group and `\1`
        // to the second.
        EXPECT_EQ(r.re->groups[i].end, c.groups[i].end) << "group " << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CompileTable, RegexpMatch, testing::Values(
    // `.` is a printable non-space character.
    MatchCase{".", op, " \t\nx", true, {3, 4}},
    MatchCase{"a.c", op, "a c a\tc abc", true, {8, 11}},
    // `*`, `+` and `?` on the element before.
    MatchCase{"ab*c", op, "ac", true, {0, 2}},
    MatchCase{"ab*c", op, "xabbbc", true, {1, 6}},
    MatchCase{"ab+c", op, "ac", false},
    MatchCase{"ab+c", op, "abbc", true, {0, 4}},
    MatchCase{"colou?r", op, "color", true, {0, 5}},
    MatchCase{"colou?r", op, "colour", true, {0, 6}},
    // A bracket class, `^` and `$`.
    MatchCase{"[0-9]+", op, "ab123c", true, {2, 5}},
    MatchCase{"^b", op, "ab", false},
    MatchCase{"^b", op, "a\nb", true, {2, 3}},
    MatchCase{"a^b", op, "a\nb", false},
    // Counted repetition takes a maximal run.
    MatchCase{"a\\{3\\}", op, "aaaa", false},
    MatchCase{"a\\{3\\}", op, "xaaay", true, {1, 4}},
    MatchCase{"a\\{2,3\\}", op, "xaay", true, {1, 3}},
    MatchCase{"a\\{2,3\\}", op, "xaaaay", false},
    MatchCase{"xa\\{0\\}", op, "xaxb", true, {2, 3}},
    MatchCase{"\\(a\\)\\{3\\}", op, "a", true, {0, 1}},  // bounds on a group have no effect
    // Groups.
    MatchCase{"x\\(ab\\)y", op, "zxaby", true, {1, 5}, {{2, 4}}},
    MatchCase{"\\(a\\(b\\)\\)\\(c\\)", op, "abc", true, {0, 3}, {{0, 2}, {1, 2}, {2, 3}}},
    // Escapes of other characters are literals.
    MatchCase{"\\.", op, "a.b", true, {1, 2}},
    MatchCase{"a\\nb", op, "a\nb anb", true, {4, 7}},
    MatchCase{"\\\\", op, "a\\b", true, {1, 2}},
    MatchCase{"\\*\\[\\^\\$", op, "*[^$", true, {0, 4}},
    MatchCase{"a\\|b", op, "ab a|b", true, {3, 6}},
    // Alternation of single elements.
    MatchCase{"a|b|[0-9]x", op, "ax bx 7x", true, {0, 2}},
    MatchCase{"xa|b|[0-9]", op, "xc x7", true, {3, 5}},
    MatchCase{"x|\\b", op, "x", true, {0, 1}},
    MatchCase{"a|.", op, "b.", true, {1, 2}},  // the alternative is taken literally
    // Without operators every character is literal.
    MatchCase{".*", 0, "a.*b", true, {1, 3}},
    MatchCase{"\\(", 0, "a\\(", true, {1, 3}},
    // Bytes of 128 and more are ordinary characters.
    MatchCase{"\xe9+", op, "a\xe9\xe9", true, {1, 3}}));

// Word and line assertions; as the notes on the rows show, several consume a character instead of
// only testing a position, so they widen the match.
INSTANTIATE_TEST_SUITE_P(Assertions, RegexpMatch, testing::Values(
    MatchCase{"\\bfoo", op, "xfoo foo", true, {5, 8}},
    MatchCase{"foo\\b", op, "foox foo", true, {5, 8}},
    MatchCase{"\\Boo", op, "oo foo", true, {4, 6}},
    MatchCase{"\\wfoo", op, "afoo foo", true, {5, 8}},
    MatchCase{"foo\\W", op, "foox foo.", true, {5, 8}},
    MatchCase{"\\W", op, " a", true, {2, 2}},               // never at the text start
    MatchCase{"\\<\\<", op, ".ab", true, {1, 3}},          // consumes word characters
    MatchCase{"a\\>", op, "ab a.", true, {3, 5}},          // consumes a non-word character
    MatchCase{"a\\>", op, "a", false},                     // never the end of the text
    MatchCase{"\\`a", op, "aa", true, {0, 1}},
    MatchCase{"\\`a", op, "ba", false},
    MatchCase{"a\\'", op, "aab", false},
    MatchCase{"a\\'", op, "aba", true, {2, 3}},
    MatchCase{"^", op, "\n", true, {0, 0}},
    MatchCase{"foo$", op, "foo\nx", true, {0, 4}},         // consumes the line break
    MatchCase{"foo$", op, "xfoo", true, {1, 4}},           // not the end of the text
    MatchCase{"o$x", op, "o\nx", true, {0, 3}},
    // A class holding bit 128 also acts as a word boundary.
    MatchCase{"[\x80]foo", op, "foo", true, {0, 3}},
    MatchCase{"x[\x80]", op, "x\x80", true, {0, 2}},
    MatchCase{"x[\x80]", op, "xy", false}));

// Bracket classes, POSIX named classes and case folding; a `-` first or last in a class is
// literal, and one between two ranges is treated as the tables show.
INSTANTIATE_TEST_SUITE_P(ClassesAndCase, RegexpMatch, testing::Values(
    MatchCase{"[a-c-e]+", op, "abcdef", true, {0, 5}},
    MatchCase{"[+-]+", op, "a+,\\]", true, {1, 4}},        // codes 43 to 92
    MatchCase{"[-a]+", op, "x-a", true, {1, 3}},
    MatchCase{"[^-a]", op, "a-b", true, {2, 3}},
    MatchCase{"[\\]]", op, "a]", true, {1, 2}},
    MatchCase{"[!-\\]]", op, "]]!]", true, {2, 4}},         // an escaped range end ends the class
    MatchCase{"[\\n]", op, "\nn", true, {1, 2}},
    MatchCase{"[^a]", op, "a\n", true, {1, 2}},
    MatchCase{"b[^a]", op, "b", false},                     // never the end of the text
    MatchCase{"[^a]", op, "\xe9", false},                   // a negated class holds only ASCII
    MatchCase{"[[:digit:]]+", op, "ab12c", true, {2, 4}},
    MatchCase{"[[:xdigit:]]+", op, "xyzBEEFg", true, {3, 7}},
    MatchCase{"[[:space:]]", op, "a\tb", true, {1, 2}},
    MatchCase{"[[:blank:]]", op, "a\n\tb", true, {2, 3}},
    MatchCase{"[[:punct:][:cntrl:]]+", op, "a,\x01!b", true, {1, 4}},
    MatchCase{"[^[:alpha:]]", op, "ab1", true, {2, 3}},
    MatchCase{"[[:alnum:][:graph:]]+", op, " a~ ", true, {1, 3}},
    MatchCase{"[[:lower:][:print:]]+", op, "\tab \t", true, {1, 4}},
    MatchCase{"[[:alpha:]]", op, "\xe9", false},
    // Case folding.
    MatchCase{"abc", ic, "xABC", true, {1, 4}},
    MatchCase{"[[:upper:]]", ic, "abC", true, {2, 3}},
    MatchCase{"a|b", ic, "B", false},
    MatchCase{"a|b", ic, "BA", true, {1, 2}},
    MatchCase{"[a-d]+", ic, "xAbCdx", true, {1, 5}},
    MatchCase{"[^a]", ic, "Aab", true, {2, 3}},
    MatchCase{"\xe9", ic, "\xc9\xe9", true, {1, 2}}));

// An element keeps what it took and gives nothing back: in "a*ab" on "aab" the a* takes both a's,
// leaving only "b" for the literal a, so the match fails.
INSTANTIATE_TEST_SUITE_P(NoBacktracking, RegexpMatch, testing::Values(
    MatchCase{"a?b", op, "aab", false},                    // a? refuses a position after an a
    MatchCase{"a?b", op, "xb", true, {1, 2}},
    MatchCase{"aa?", op, "aa", false},
    MatchCase{"aa?", op, "a", false},
    MatchCase{"a*ab", op, "aab", false},
    MatchCase{"\\(ab\\)\\0", op, "xabab", true, {1, 5}, {{1, 3}}},
    MatchCase{"\\(a\\)\\(b\\)\\1", op, "abb", true, {0, 3}, {{0, 1}, {1, 2}}},
    MatchCase{"\\(ab\\)\\0", ic, "abAB", true, {0, 4}},
    MatchCase{"\\5a", op, "a", false},                     // an unset group fails cleanly
    MatchCase{"\\(a\\0\\)", op, "aa", false},              // its own group is not closed yet
    MatchCase{"foo", ww, "foo_bar foo", true, {8, 11}},
    MatchCase{"foo", ww, "xfoo foox", false}));
// clang-format on

TEST(RegexpCompile, RejectsMalformedPatterns) {
    // Eleven groups built by repetition; dropping the first five characters (one `\(a\)`) below
    // leaves ten, the most a pattern may hold.
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += "\\(a\\)";
    // Each of these must compile to null with operators on.
    for (const char *pattern : {".*",
                                "**",
                                "\\(a\\)*",
                                "*",
                                "+a",
                                "?",
                                "x\\{3,2\\}",
                                "\\{2\\}",
                                "x\\{\\}",
                                "x\\{2,\\}",
                                "x\\{2",
                                "x\\{2,3",
                                "x\\{99999999999\\}",
                                "\\(a",
                                "a\\)",
                                "\\(\\)\\)",
                                "a\\",
                                "|a",
                                "a|",
                                "\\(|a",
                                "a|\\",
                                "a|[b",
                                "[a-]",
                                "[z-a]",
                                "[abc",
                                "[a\\",
                                "[a-\\",
                                "[[:foo:]]",
                                "[[:alpha:",
                                "[[:alpha:x]",
                                eleven.c_str()}) {
        // Freed directly rather than through Owned, so a pattern that wrongly compiles is still
        // released.
        Regexp *re = regexpCompile(pattern, op, nullptr);
        EXPECT_EQ(re, nullptr) << pattern;
        regexpFree(re);
    }
    EXPECT_NE(Owned(eleven.substr(5).c_str(), op).re, nullptr);  // ten groups are fine
    // A word class that is malformed or not a bracket class makes the whole compile fail, even for
    // a plain pattern.
    EXPECT_EQ(Owned("a", op, "[a-").re, nullptr);
    EXPECT_EQ(Owned("a", op, "abc").re, nullptr);
}

// 'a' is 97 while 0xE9 read as a signed byte is negative, so the range runs backwards and is
// refused; 0xE0 to 0xEF are both negative and in order.
TEST(RegexpCompile, RangeEndsCompareAsSignedBytes) {
    EXPECT_EQ(Owned("[a-\xe9]", op).re, nullptr);
    Owned high("[\xe0-\xef]", op);
    ASSERT_NE(high.re, nullptr);
    // 0xE5 falls inside the range, so the match starts at position 1.
    EXPECT_EQ(regexpExec(high.re.get(), "a\xe5", 0, 2), 1);
    EXPECT_EQ(high.re->matchStart, 1);
}

// With the word class [a-z] and ignore case, `\<+` runs over word characters, and A and B are not
// among them despite the flag: the match is "ab" at 2 to 4.
TEST(RegexpCompile, WordClassIsNeverFolded) {
    Owned r("\\<+", ic, "[a-z]");
    ASSERT_NE(r.re, nullptr);
    EXPECT_EQ(regexpExec(r.re.get(), "ABab", 0, 4), 1);
    EXPECT_EQ(r.re->matchStart, 2);
    EXPECT_EQ(r.re->matchEnd, 4);
}

// Searching down from 5 to 0, "ab" is found at 4, reported as 4 - 5 = -1, ending at 6 - 5 = 1;
// group 0, the "a" at 4 to 5, becomes -1 to 0.
TEST(RegexpExec, DownwardSearchReportsNegativeSpans) {
    Owned r("\\(a\\)b", op);
    const char *text = "abxxab";
    ASSERT_EQ(regexpExec(r.re.get(), text, 5, 0), 1);
    EXPECT_EQ(r.re->matchStart, -1);  // found at 4, searched from 5
    EXPECT_EQ(r.re->matchEnd, 1);
    EXPECT_EQ(r.re->groups[0].start, -1);
    EXPECT_EQ(r.re->groups[0].end, 0);
    // Start positions run down to `to` inclusive.
    ASSERT_EQ(regexpExec(r.re.get(), text, 3, 0), 1);
    // From 3 the only occurrence below is at 0, so matchStart is 0 - 3 = -3.
    EXPECT_EQ(r.re->matchStart, -3);
}

TEST(RegexpExec, TriesOnlyTheGivenStartPositions) {
    Owned r("ab", op);
    // Forward, 0 to 1 misses the "ab" at 2 while 0 to 2 finds it, and equal ends try no start at
    // all.
    EXPECT_EQ(regexpExec(r.re.get(), "xxab", 2, 2), 0);  // from == to: nothing at all
    EXPECT_EQ(regexpExec(r.re.get(), "xxab", 0, 1), 0);
    EXPECT_EQ(regexpExec(r.re.get(), "xxab", 0, 2), 1);
    EXPECT_EQ(regexpExec(r.re.get(), "xxab", 1, 3), 1);
    EXPECT_EQ(r.re->matchStart, 1);
    // Ranges beyond the text are cut to it.
    EXPECT_EQ(regexpExec(r.re.get(), "xxab", -5, 1000), 1);
    EXPECT_EQ(r.re->matchStart, 7);
    // Likewise 2 - 1000 = -998 searching down from 1000.
    EXPECT_EQ(regexpExec(r.re.get(), "xxab", 1000, -5), 1);
    EXPECT_EQ(r.re->matchStart, -998);
}

// "x*" matches nothing at position 1; the empty match is still a success, at offset 0 from `from`.
TEST(RegexpExec, ReportsEmptyMatches) {
    Owned r("x*", op);
    ASSERT_EQ(regexpExec(r.re.get(), "ab", 1, 2), 1);
    EXPECT_EQ(r.re->matchStart, 0);
    EXPECT_EQ(r.re->matchEnd, 0);
}

// groups hold offsets from `from` (5 - 2 = 3), while matchedGroups hold positions in the text and
// an end of -1 for a group the pattern lacks; `text` keeps the pointer searched.
TEST(RegexpExec, KeepsTheSpansOfTheMatchInTheText) {
    Owned r("\\(b+\\)=\\(c\\)", op);
    const char *text = "aaaa bb=c";
    ASSERT_EQ(regexpExec(r.re.get(), text, 2, 9), 1);
    EXPECT_EQ(r.re->groups[0].start, 3);
    EXPECT_EQ(r.re->matchedGroups[0].start, 5);
    EXPECT_EQ(r.re->matchedGroups[0].end, 7);
    EXPECT_EQ(r.re->matchedGroups[1].start, 8);
    EXPECT_EQ(r.re->matchedGroups[2].end, -1);  // no third group
    EXPECT_EQ(r.re->text, text);
}

// Counts the work a search reports and stops it when told to.
class CountingProgress : public SearchProgress {
public:
    long long checks = 0;
    bool stopAtFirstCheck = false;

protected:
    // Called by the search between pieces of work; returning false tells it to stop.
    bool goOn() override {
        ++checks;
        return !stopAtFirstCheck;
    }
};

// A 200000-character line of a's, where every pattern fails.
TEST(RegexpExec, GoesOverALongLineOnceForALeadingRepetition) {
    const std::string line(200000, 'a');
    const int n = static_cast<int>(line.size());
    // Each tried start would take the run of a to the end: a square of the
    // line's length in work, and the checks that come with it.
    for (const char *pattern : {"a*b", "\\(a+\\)b", "[a-z]*[0-9]", "\\<*x"}) {
        SCOPED_TRACE(pattern);
        Owned r(pattern, op);
        ASSERT_NE(r.re, nullptr);
        CountingProgress forward, backward;
        EXPECT_EQ(regexpExec(r.re.get(), line.c_str(), 0, n, n, &forward), 0);
        EXPECT_EQ(regexpExec(r.re.get(), line.c_str(), n, 0, n, &backward), 0);
        // Fewer than 20 checks in both directions together shows the run of a's is gone over about
        // once, not once per start.
        EXPECT_LT(forward.checks + backward.checks, 20);
    }
}

// The back reference rules out passing over starts, so without stopping every start would be
// tried.
TEST(RegexpExec, AStoppedSearchAnswersNoMatchAtOnce) {
    const std::string text = std::string(300000, 'a') + "b";
    Owned r("a*b\\0", op);  // a back reference: every start is tried
    CountingProgress progress;
    progress.stopAtFirstCheck = true;
    // Stopping at the first check yields 0 at once, with exactly one check made.
    EXPECT_EQ(regexpExec(r.re.get(), text.c_str(), 0, static_cast<int>(text.size()), -1, &progress), 0);
    EXPECT_TRUE(progress.stopped());
    EXPECT_EQ(progress.checks, 1);
}

// Passing over the starts a failed leading repetition went over finds, in
// both directions, the very match (and groups) that trying every start finds.
TEST(RegexpExec, SkippingStartsFindsWhatTryingEveryStartFinds) {
    // Pattern pieces; random joins of up to four of them give both valid and malformed patterns,
    // and the malformed ones are skipped below.
    const char *const pieces[] = {"a*", "a+", "[ab]*", "b+", "x*", "\\(", "\\)", "a", "b", "c", "^", "$",
                                  "\\<*", "\\b", "\\w", "a?", "b\\{1,2\\}", ".", "[^a]*", "\\1", " "};
    // A small alphabet so matches, word boundaries, line ends and the underscore all turn up
    // often.
    const char textBytes[] = "aaab bc\nxa_";
    std::mt19937 random(20);
    int compared = 0, matched = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string pattern;
        for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k)
            pattern += pieces[random() % (sizeof pieces / sizeof *pieces)];
        const int flags = op | (random() % 3 == 0 ? rfIgnoreCase : 0) | (random() % 4 == 0 ? rfWholeWord : 0);
        // Two compiles of the same pattern, one of which has its skipping switched off below, so
        // the pair differ only in that.
        Owned skipping(pattern.c_str(), flags), everyStart(pattern.c_str(), flags);
        if (!skipping.re)
            continue;
        everyStart.re->skipKnownFailures = false;
        std::string text;
        for (int k = static_cast<int>(random() % 30); k > 0; --k)
            text += textBytes[random() % (sizeof textBytes - 1)];
        const int n = static_cast<int>(text.size());
        // from and to range over 0 to n + 1, so they run both ways, can be equal and can reach
        // past the text end.
        const int from = static_cast<int>(random() % (n + 2)), to = static_cast<int>(random() % (n + 2));
        SCOPED_TRACE(testing::Message() << "pattern \"" << pattern << "\" text \"" << text << "\" " << from << ".." << to);
        const int found = regexpExec(skipping.re.get(), text.c_str(), from, to);
        ASSERT_EQ(found, regexpExec(everyStart.re.get(), text.c_str(), from, to));
        ++compared;
        if (!found)
            continue;
        ++matched;
        const Regexp &a = *skipping.re, &b = *everyStart.re;
        ASSERT_EQ(a.matchStart, b.matchStart);
        ASSERT_EQ(a.matchEnd, b.matchEnd);
        // All ten group slots are compared, both the relative groups and the absolute
        // matchedGroups.
        for (int g = 0; g < 10; ++g) {
            ASSERT_EQ(a.groups[g].start, b.groups[g].start);
            ASSERT_EQ(a.groups[g].end, b.groups[g].end);
            ASSERT_EQ(a.matchedGroups[g].start, b.matchedGroups[g].start);
            ASSERT_EQ(a.matchedGroups[g].end, b.matchedGroups[g].end);
        }
    }
    // Floors on how many cases ran and how many matched, so a generator change that rarely matches
    // would fail the test instead of passing trivially.
    EXPECT_GT(compared, 10000);
    EXPECT_GT(matched, 2000);
}

}  // namespace
