/*
 * Checks searchText, expandReplacement and longestExpansion through tables and targeted cases. A
 * search takes a pattern, mode flags, a text, a SearchRange that it updates in place and, in
 * regexp mode, a compiled Regexp. expandReplacement later reads that Regexp's group spans, so a
 * replacement must follow the search it belongs to, on the same text. A downward search tries
 * starts from low up to below high; an upward one tries starts from high down to above low. A
 * randomized check compares batched backward wildcard search with single-start attempts, and a
 * counting SearchProgress bounds the work done on one long line.
 */
#include "search/search_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "search/search_progress.h"

namespace {

using RegexpPtr = std::unique_ptr<Regexp, void (*)(Regexp *)>;

// Yields a compiled expression only when srRegexp is set, and a null pointer for the other modes.
// unique_ptr never calls its deleter on null, so regexpFree only sees real objects.
RegexpPtr compileFor(const char *pattern, int flags) {
    return RegexpPtr(flags & srRegexp ? regexpCompile(pattern, searchRegexpFlags(flags), nullptr) : nullptr,
                     regexpFree);
}

// One table row. low and high are passed as given, so a row may reach outside the text. length is
// compared only when position is not -1.
struct SearchCase {
    const char *pattern;
    int flags;
    std::string text;
    int low, high;  // -1 for high: the text length
    int position;   // expected result, -1 for none
    int length = 0;
};

// Lets gtest print a failing row readably instead of as raw bytes.
std::ostream &operator<<(std::ostream &os, const SearchCase &c) {
    return os << "pattern \"" << c.pattern << "\" flags " << c.flags << " text \"" << c.text << "\" range " << c.low
              << ".." << c.high;
}

class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheExpectedOccurrence) {
    const SearchCase &c = GetParam();
    RegexpPtr re = compileFor(c.pattern, c.flags);
    if (c.flags & srRegexp) {
        ASSERT_NE(re, nullptr);
    }
    // A high of -1 stands for the text's length, so rows need not repeat it. Other bounds go in
    // unchanged to test clipping.
    SearchRange range{c.low, c.high < 0 ? static_cast<int>(c.text.size()) : c.high};
    // Starts at -1, which no expected length equals, so a success that reports no length cannot
    // pass.
    int length = -1;
    int p = searchText(c.pattern, c.flags, c.text.c_str(), range, re.get(), length);
    EXPECT_EQ(p, c.position);
    if (c.position >= 0) {
        EXPECT_EQ(length, c.length);
        // On success, the edge the search moves from is left at the found position: low for
        // downward, high for upward. This lets a caller continue from there.
        EXPECT_EQ(c.flags & srDown ? range.low : range.high, p);
    }
    // Failure and an empty range go together both ways: a failed search leaves low at or above
    // high, a successful one below it.
    EXPECT_EQ(p < 0, range.low >= range.high);
}

// Short names for the tables; up is 0 because a search runs downward only with srDown. In the
// Plain rows . and * are literal, case folds unless mc is given, and "a long pattern" is still
// found after 40 look-alike bytes.
constexpr int down = srDown, up = 0, mc = srMatchCase, wwd = srWholeWord;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Plain, Search, testing::Values(
    SearchCase{"ab", down, "xxabxxab", 0, -1, 2, 2},
    SearchCase{"ab", down, "xxabxxab", 3, -1, 6, 2},
    SearchCase{"ab", down, "xxab", 0, 2, -1},             // must start before high
    SearchCase{"ab", up, "abxxab", 0, -1, 4, 2},
    SearchCase{"ab", up, "abxxab", 0, 3, -1},             // never exactly at low
    SearchCase{"ab", up, "abxx", 0, -1, -1},               // so never at position 0
    SearchCase{"ab", down, "abxx", 0, -1, 0, 2},
    SearchCase{"ab", up, "abab", 0, 2, 2, 2},              // may start at high
    SearchCase{"AB", down, "xaby", 0, -1, 1, 2},
    SearchCase{"AB", down | mc, "xaby", 0, -1, -1},
    SearchCase{"ab", up | mc, "xABab", 0, -1, 3, 2},
    SearchCase{"\xe9", down, "\xc9\xe9", 0, -1, 1, 1},     // bytes of 128 and more match only themselves
    SearchCase{"a.b", down, "axb a.b", 0, -1, 4, 3},
    SearchCase{"a*b", up, "axb a*b", 0, -1, 4, 3},
    SearchCase{"a long pattern", down, std::string(40, 'a') + "A LONG PATTERN!", 0, -1, 40, 14},
    SearchCase{"ab", down, "xab", 0, 1000, 1, 2},          // a range past the text is cut to it
    SearchCase{"ab", up, "xab", -9, 1000, 1, 2}));

// A match counts only when the bytes on both sides are not word characters, so "aa" inside "aaa"
// is passed over for the one at 4. Upward, position 0 is never tried, so the fourth row finds
// nothing.
INSTANTIATE_TEST_SUITE_P(WholeWord, Search, testing::Values(
    SearchCase{"foo", down | wwd, "_foo_", 0, -1, 1, 3},   // the underscore is no word character
    SearchCase{"foo", up | wwd, "x _foo_", 0, -1, 3, 3},
    SearchCase{"foo", down | wwd, "foo1 afoo foo", 0, -1, 10, 3},
    SearchCase{"foo", up | wwd, "foo foo1 afoo", 0, -1, -1},
    SearchCase{"foo", up | wwd, "x foo foo1 afoo", 0, -1, 2, 3},
    SearchCase{"foo", down | wwd, "\xe9" "foo\xe9", 0, -1, 1, 3},
    SearchCase{"aa", down | wwd, "aaa aa", 0, -1, 4, 2}));

// ? takes any one byte, a newline included, while * takes a possibly empty run that stops at a
// newline, so "ab*" matches just "ab". Both patterns made only of * and ? report nothing. A
// leading * ends at the nearest fitting b: "*b" from 3 gives "yy b", length 4. Where a newline
// cuts the run off, the start moves on to 9. Upward, "*c" is found at 6 with length 1, since the
// highest start wins and the run may be empty.
INSTANTIATE_TEST_SUITE_P(Wildcard, Search, testing::Values(
    SearchCase{"a?b", down | srWildcard, "a\nb", 0, -1, 0, 3},
    SearchCase{"a*b", down | srWildcard, "a\nb", 0, -1, -1},
    SearchCase{"a*b", down | srWildcard, "xa\nab", 0, -1, 3, 2},
    SearchCase{"ab*", down | srWildcard, "xxabcd", 0, -1, 2, 2},
    SearchCase{"*", down | srWildcard, "abc", 0, -1, -1},
    SearchCase{"*?**", down | srWildcard, "abc", 0, -1, -1},
    SearchCase{"*b", down | srWildcard, "xx yy b zz b\nqq b", 3, -1, 3, 4},
    SearchCase{"*b", down | srWildcard, "xx yy\nzz\nz b", 3, -1, 9, 3},
    SearchCase{"*?b", down | srWildcard, "xx yy b", 3, -1, 3, 4},
    SearchCase{"a?B", down | srWildcard, "axb", 0, -1, 0, 3},
    SearchCase{"a?B", down | srWildcard | mc, "axb", 0, -1, -1},
    SearchCase{"a?c", down | srWildcard, "abd abc", 0, -1, 4, 3},
    SearchCase{"?", down | srWildcard, "", 0, -1, -1},
    SearchCase{"a*c*e", down | srWildcard, "a c\na c e", 0, -1, 4, 5},
    SearchCase{"a*c", up | srWildcard, "abc abc", 0, -1, 4, 3},
    SearchCase{"a*c", up | srWildcard, "abc ab\nc", 0, -1, -1},
    SearchCase{"*c", up | srWildcard, "abc abc", 0, -1, 6, 1},
    SearchCase{"a?c", up | srWildcard, "abc abc", 0, 3, -1}));

// An upward search takes the highest start that matches, and its match reaches forward only from
// there, so b+ at 5 gives length 1. Empty matches such as ^ and x* report length 0. Here
// whole-word rejects a "foo" followed by an underscore, unlike the plain whole-word rows.
INSTANTIATE_TEST_SUITE_P(Regexp, Search, testing::Values(
    SearchCase{"foo[0-9]+", down | srRegexp, "foo foo12", 0, -1, 4, 5},
    SearchCase{"FOO", down | srRegexp, "x foo", 0, -1, 2, 3},
    SearchCase{"FOO", down | srRegexp | mc, "x foo", 0, -1, -1},
    SearchCase{"b+", up | srRegexp, "abbxbb", 0, -1, 5, 1},
    SearchCase{"b+", up | srRegexp, "bxx", 0, -1, -1},
    SearchCase{"b", down | srRegexp, "xxb", 0, 2, -1},
    SearchCase{"^", down | srRegexp, "ab\ncd", 1, -1, 3, 0},
    SearchCase{"foo", down | srRegexp | wwd, "foo_ foo", 0, -1, 5, 3},
    SearchCase{"a.c", down | srRegexp, "a c abc", 0, -1, 4, 3},
    // The end of the text starts no occurrence, even in a range beyond it.
    SearchCase{"$", down | srRegexp, "ab\n", 3, 1000, -1},
    SearchCase{"^", down | srRegexp, "", 0, 1, -1},
    SearchCase{"x*", down | srRegexp, "ab", 2, 3, -1},
    SearchCase{"$", up | srRegexp, "ab\ncd", 0, 1000, 2, 1},
    SearchCase{"x*", up | srRegexp, "ab", 0, 2, 1, 0},
    SearchCase{"x*", up | srRegexp, "a", 0, 1, -1}));
// clang-format on

TEST(SearchText, FailedSearchesLeaveTheRangeEmpty) {
    // A failed search empties the range, but the leftover bounds differ by mode. Downward, low is
    // raised to high; a plain upward search leaves high at 1, one below low; a regexp upward
    // search leaves high at -1.
    int length = 0;
    SearchRange forward{0, 5};
    EXPECT_EQ(searchText("zz", srDown, "hello", forward, nullptr, length), -1);
    EXPECT_EQ(forward.low, forward.high);
    SearchRange backward{2, 5};
    EXPECT_EQ(searchText("zz", 0, "hello", backward, nullptr, length), -1);
    EXPECT_EQ(backward.high, 1);
    RegexpPtr re = compileFor("zz", srRegexp);
    SearchRange backwardRegexp{2, 5};
    EXPECT_EQ(searchText("zz", srRegexp, "hello", backwardRegexp, re.get(), length), -1);
    EXPECT_EQ(backwardRegexp.high, -1);
}

TEST(SearchText, WholeWordStepsPastRejectedEmptyMatches) {
    // Compiled without its own whole-word rule, x* matches the empty text at
    // every position, and the filter rejects each one.
    RegexpPtr re(regexpCompile("x*", rfOperators, nullptr), regexpFree);
    // The expression has no whole-word rule of its own, so only the srWholeWord filter rejects its
    // empty matches at 0 and 1. The search must move on after each rejection to end with -1.
    SearchRange range{0, 2};
    int length = 0;
    EXPECT_EQ(searchText("x*", srDown | srRegexp | srWholeWord, "ab", range, re.get(), length), -1);
}

// Without srRegexp the template is copied literally, backslashes included, and any result is cut
// to 999 bytes, as the 1200-byte template shows.
TEST(ExpandReplacement, UsesThePlainTemplateUnchanged) {
    EXPECT_EQ(expandReplacement("a\\1b\\", "text", srDown, nullptr), "a\\1b\\");
    EXPECT_EQ(expandReplacement(std::string(1200, 'r').c_str(), "text", 0, nullptr).size(), 999u);
}

TEST(ExpandReplacement, ReadsEscapesInRegexpMode) {
    const char *text = "xy";
    RegexpPtr re = compileFor("\\(x\\)", srRegexp);
    SearchRange range{0, 2};
    int length = 0;
    // Groups number from \0 for the first parenthesized one, so this search leaves \0 as "x". In
    // regexp mode a doubled backslash gives one backslash, a backslash before any other byte gives
    // that byte, a trailing lone backslash is dropped, and an unmatched group gives nothing.
    ASSERT_EQ(searchText("\\(x\\)", srDown | srRegexp, text, range, re.get(), length), 0);
    EXPECT_EQ(expandReplacement("x\\\\y", text, srRegexp, re.get()), "x\\y");
    EXPECT_EQ(expandReplacement("ab\\", text, srRegexp, re.get()), "ab");
    EXPECT_EQ(expandReplacement("\\n\\.", text, srRegexp, re.get()), "n.");
    EXPECT_EQ(expandReplacement("[\\0\\5]", text, srRegexp, re.get()), "[x]");  // group 5 never reached
    EXPECT_EQ(expandReplacement("\\0", "another", srRegexp, re.get()), "");     // not the searched text
    EXPECT_EQ(expandReplacement("\\0", text, srRegexp, nullptr), "");
}

TEST(ExpandReplacement, LongestExpansionBoundsEveryExpansion) {
    struct Case {
        const char *replacement;
        int flags, longest;
    } cases[] = {
        {"0123456789", srRegexp, 10}, {"a\\1b\\", 0, 5},         {"a\\1b\\", srRegexp, 257},
        {"x\\\\5", srRegexp, 3},  {"\\0\\0\\0\\0", srRegexp, 999}, {"", srRegexp, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(longestExpansion(c.replacement, c.flags), c.longest) << c.replacement;
}

// Group references insert the text the group matched wherever the match
// lies: far into the text, on a later search of a Replace All, and in a
// backward search (where the reported spans are negative).
TEST(ExpandReplacement, InsertsGroupTextWhereverTheMatchLies) {
    // " key=value " fills 5000 to 5010. The dashes run from 5011, so "name" starts at 5011 + 3000
    // + 1 = 8012. The pattern's first group is the key and its second the value.
    const std::string text = std::string(5000, '.') + " key=value " + std::string(3000, '-') + " name=pennix";
    const char *pattern = "\\([a-z]+\\)=\\([a-z]+\\)";
    RegexpPtr re = compileFor(pattern, srRegexp);
    SearchRange range{0, static_cast<int>(text.size())};
    int length = 0;
    int p = searchText(pattern, srDown | srRegexp, text.c_str(), range, re.get(), length);
    ASSERT_EQ(p, 5001);
    EXPECT_EQ(expandReplacement("\\1:\\0", text.c_str(), srRegexp, re.get()), "value:key");

    // Raising low past the last match, 5001 + 9 = 5010, is how a Replace All continues.
    range.low = p + length;
    p = searchText(pattern, srDown | srRegexp, text.c_str(), range, re.get(), length);
    ASSERT_EQ(p, 8012);
    EXPECT_EQ(re->groups[0].start, 8012 - 5010);  // spans stay relative to where the search began
    EXPECT_EQ(expandReplacement("<\\1 \\0>", text.c_str(), srRegexp, re.get()), "<pennix name>");

    // Going upward from 6000, the starts 5004 to 5009 fail, so the first start that matches lies
    // inside "key", at its "y".
    SearchRange back{0, 6000};
    p = searchText(pattern, srRegexp, text.c_str(), back, re.get(), length);
    ASSERT_EQ(p, 5003);  // backwards the first start position that matches is "y=value"
    EXPECT_LT(re->groups[1].end, 0);
    EXPECT_EQ(expandReplacement("\\1=\\0", text.c_str(), srRegexp, re.get()), "value=y");
}

TEST(ExpandReplacement, CutsGroupsAndTheResult) {
    const std::string text = std::string(300, 'a');
    RegexpPtr re = compileFor("\\(a+\\)", srRegexp);
    SearchRange range{0, 300};
    int length = 0;
    ASSERT_EQ(searchText("\\(a+\\)", srDown | srRegexp, text.c_str(), range, re.get(), length), 0);
    // A group inserts at most 255 bytes of its match, so the 300-byte group gives 255. Five of
    // them, 1275 bytes, are cut to 999.
    EXPECT_EQ(expandReplacement("\\0", text.c_str(), srRegexp, re.get()), std::string(255, 'a'));
    EXPECT_EQ(expandReplacement("\\0\\0\\0\\0\\0", text.c_str(), srRegexp, re.get()).size(), 999u);
}

}  // namespace

namespace {
// The wildcard attempts of a backward search, one start at a time: a range
// that holds only the start q and the one below it reports q or nothing.
int eachStartBackward(const std::string &pattern, int flags, const std::string &text, int low, int high) {
    // Each range {q-1, q} admits only the upward start q. So this tries starts one at a time, from
    // the top of the range clipped to the text down to low+1, and returns the first that matches.
    for (int q = std::min(high, static_cast<int>(text.size())); q > low; --q) {
        SearchRange one{q - 1, q};
        int length = 0;
        if (searchText(pattern.c_str(), flags, text.c_str(), one, nullptr, length) == q)
            return q;
    }
    return -1;
}
}  // namespace

// Attempts from start after start up one line reuse the last look for the run
// after a `*`; they find what attempts made each on their own find.
TEST(SearchText, BackwardWildcardsFindWhatEachStartOnItsOwnFinds) {
    const char *const pieces[] = {"a", "b", "ab", "*", "?", "x"};
    const char textBytes[] = "aabx\nb";
    std::mt19937 random(5);
    // A fixed seed keeps the rounds repeatable. Patterns of one to four pieces and texts of up to
    // 24 bytes with a newline make star runs meet line ends often.
    for (int round = 0; round < 20000; ++round) {
        std::string pattern, text;
        for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k)
            pattern += pieces[random() % 6];
        for (int k = static_cast<int>(random() % 25); k > 0; --k)
            text += textBytes[random() % 6];
        const int n = static_cast<int>(text.size());
        const int flags = srWildcard | (random() % 2 ? srMatchCase : 0);
        // low runs from -1 to n-1, so start 0 is sometimes allowed; high is always the text
        // length.
        SearchRange range{static_cast<int>(random() % (n + 1)) - 1, n};
        const SearchRange given = range;
        int length = 0;
        SCOPED_TRACE(testing::Message() << pattern << " in \"" << text << "\" from " << given.high);
        ASSERT_EQ(searchText(pattern.c_str(), flags, text.c_str(), range, nullptr, length),
                  eachStartBackward(pattern, flags, text, given.low, given.high));
    }
}

TEST(SearchText, ABackwardWildcardSearchLooksAtALongLineOnce) {
    const std::string line(200000, 'a');
    for (const char *pattern : {"a*b", "*b"}) {
        SCOPED_TRACE(pattern);
        class Counting : public SearchProgress {
        public:
            int checks = 0;

        protected:
            // Always answers true, so the search runs to its end; checks only counts how often it
            // is asked.
            bool goOn() override { return ++checks > 0; }
        } progress;
        SearchRange range{0, static_cast<int>(line.size())};
        int length = 0;
        // This overload also takes the text length and a progress object; with no b anywhere, both
        // patterns must fail.
        EXPECT_EQ(searchText(pattern, srWildcard, line.c_str(), static_cast<int>(line.size()), range, nullptr, length,
                             &progress),
                  -1);
        EXPECT_LT(progress.checks, 20);  // each start looking to the line's end would be thousands
    }
}
