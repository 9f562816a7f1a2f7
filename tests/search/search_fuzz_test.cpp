// Random patterns over random texts and ranges, in every mode and both
// directions. Each text sits in a buffer of exactly its size, so the sanitizer
// build catches any read past its NUL; the reported spans must lie inside the
// text and the range, and plain searches must agree with a naive scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "search/search_engine.h"

namespace {

// The pieces combine into valid and broken expressions alike: unknown class names, unbalanced
// groups and braces, references to groups that may not exist, anchors, word-boundary escapes and
// bytes of 128 and more.
const char *const patternPieces[] = {
    "a",   "b",   "A",   "_",   "0",   "7",  "\xe9",  "\x80", " ",         "\n",        ".",       "*",
    "+",   "?",   "|",   "^",   "$",   "[",  "]",     "-",    "[:alpha:]", "[:digit:]", "[:foo:]", "\\",
    "\\(", "\\)", "\\{", "\\}", ",",   "1",  "\\0",   "\\1",  "\\9",       "\\b",       "\\B",     "\\w",
    "\\W", "\\<", "\\>", "\\`", "\\'", "[^", "[a-c]", "ab",   "\\{1,2\\}", "\\{0\\}"};
// Holds pattern operators and high bytes, so plain and wildcard searches meet them as literal
// text.
const char textBytes[] = "aAbB_0 \n\t.-\xe9\x80*?\\";
// Word-class arguments for regexpCompile, including none and an unterminated bracket.
const char *const wordClasses[] = {nullptr, "[a-z]", "[[:alnum:]]", "[^ ]", "[", "[[:cntrl:]]"};
const char *const templatePieces[] = {"x", "\\", "\\\\", "\\0", "\\1", "\\2", "\\9", "\\n"};

// Wraps one seeded generator so that each failure replays from its seed.
class Fuzz {
public:
    explicit Fuzz(unsigned seed) : rng_(seed) {}

    // Both bounds are inclusive.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    template<size_t N>
    const char *choose(const char *const (&items)[N]) {
        return items[pick(0, N - 1)];
    }

    std::string pattern() {
        std::string p;
        for (int i = pick(0, 8); i > 0; --i)
            p += choose(patternPieces);
        return p;
    }

    // A text in a buffer of exactly its length plus the NUL.
    std::unique_ptr<char[]> text(int &length) {
        // Half the texts are at most 12 bytes, so edge cases of small ranges come up often; the
        // rest reach up to 120 bytes.
        length = pick(0, 1) ? pick(0, 12) : pick(0, 120);
        auto t = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
        for (int i = 0; i < length; ++i)
            t[i] = textBytes[pick(0, sizeof textBytes - 2)];
        t[length] = 0;
        return t;
    }

private:
    std::mt19937 rng_;
};

// Folds only ASCII lowercase letters, so bytes of 128 and more compare exactly, as in the plain
// search table rows.
unsigned char fold(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// The plain search of one range, position by position.
int naivePlain(const std::string &pattern, bool matchCase, const char *text, int length, SearchRange r, bool down) {
    auto standsAt = [&](int q) {
        if (q < 0 || q + static_cast<int>(pattern.size()) > length)
            return false;
        for (size_t i = 0; i < pattern.size(); ++i) {
            unsigned char a = static_cast<unsigned char>(text[q + i]), b = static_cast<unsigned char>(pattern[i]);
            if (matchCase ? a != b : fold(a) != fold(b))
                return false;
        }
        return true;
    };
    if (down) {
        for (int q = std::max(r.low, 0); q < r.high; ++q)
            if (standsAt(q))
                return q;
    } else {
        for (int q = std::min(r.high, length); q > r.low; --q)
            if (standsAt(q))
                return q;
    }
    return -1;
}

TEST(SearchFuzz, RegexpEngineStaysInsideTheText) {
    Fuzz fuzz(20240611);
    int matches = 0;
    for (int round = 0; round < 100000; ++round) {
        std::string pattern = fuzz.pattern();
        // Operators are on in seven rounds of eight, case folding in half and the whole-word rule
        // in a quarter.
        int flags = (fuzz.pick(0, 7) ? rfOperators : 0) | (fuzz.pick(0, 1) ? rfIgnoreCase : 0) |
                    (fuzz.pick(0, 3) ? 0 : rfWholeWord);
        Regexp *re = regexpCompile(pattern.c_str(), flags, fuzz.choose(wordClasses));
        // A pattern that fails to compile is skipped; the final count checks that enough rounds
        // still reach matching.
        if (!re)
            continue;
        int length = 0;
        auto text = fuzz.text(length);
        for (int attempt = 0; attempt < 4; ++attempt) {
            // from and to may be reversed or lie outside the text. Match offsets are relative to
            // from, so the start must fall between the bounds clipped at 0, and the end must not
            // pass the text.
            int from = fuzz.pick(-3, length + 3), to = fuzz.pick(-3, length + 3);
            if (!regexpExec(re, text.get(), from, to))
                continue;
            int start = from + re->matchStart, end = from + re->matchEnd;
            ASSERT_GE(start, std::max(std::min(from, to), 0)) << pattern;
            ASSERT_LE(start, std::max(from, to)) << pattern;
            ASSERT_LE(start, end) << pattern;
            ASSERT_LE(end, length) << pattern;
            ++matches;
            // A group with a negative end took no part in the match and has no span to check.
            for (const RegexpGroup &g : re->matchedGroups) {
                if (g.end >= 0) {
                    ASSERT_TRUE(g.start >= 0 && g.start <= g.end && g.end <= length) << pattern;
                }
            }
        }
        regexpFree(re);
    }
    EXPECT_GT(matches, 1000);  // the loop reaches the matching code, not only the errors
}

TEST(SearchFuzz, SearchEngineStaysInsideTheRange) {
    Fuzz fuzz(7);
    const int modes[] = {0, srWildcard, srRegexp};
    int matches = 0;
    for (int round = 0; round < 100000; ++round) {
        std::string pattern = fuzz.pattern();
        int flags = modes[fuzz.pick(0, 2)] | (fuzz.pick(0, 1) ? srDown : 0) | (fuzz.pick(0, 1) ? srMatchCase : 0) |
                    (fuzz.pick(0, 3) ? 0 : srWholeWord);
        Regexp *re = flags & srRegexp ? regexpCompile(pattern.c_str(), searchRegexpFlags(flags), nullptr) : nullptr;
        if ((flags & srRegexp) && !re)
            continue;
        int length = 0;
        auto text = fuzz.text(length);
        const SearchRange given{fuzz.pick(-3, length + 3), fuzz.pick(-3, length + 3)};
        SearchRange range = given;
        int matchLength = -1;
        int p = searchText(pattern.c_str(), flags, text.get(), range, re, matchLength);
        // The same rule as in the table test: failure exactly when the range is left empty.
        ASSERT_EQ(p < 0, range.low >= range.high) << pattern;
        if (p >= 0) {
            ASSERT_GE(matchLength, 0) << pattern;
            ASSERT_LE(p + matchLength, length) << pattern;
            // Checked against the range first given: a downward start lies in [low, high), an
            // upward one in (low, high].
            if (flags & srDown) {
                ASSERT_TRUE(p >= given.low && p < given.high) << pattern;
            } else {
                ASSERT_TRUE(p > given.low && p <= given.high) << pattern;
            }
            ++matches;
        }
        // Only plain searches without whole-word have the naive reference.
        if (!(flags & (srRegexp | srWildcard | srWholeWord))) {
            ASSERT_EQ(p, naivePlain(pattern, flags & srMatchCase, text.get(), length, given, flags & srDown))
                << pattern;
        }
        if (p >= 0) {
            std::string replacement;
            for (int i = fuzz.pick(0, 6); i > 0; --i)
                replacement += fuzz.choose(templatePieces);
            // Any template, after any successful search, must expand to at most 999 bytes.
            ASSERT_LE(expandReplacement(replacement.c_str(), text.get(), flags, re).size(), 999u);
        }
        regexpFree(re);
    }
    EXPECT_GT(matches, 1000);  // the loop reaches the matching code, not only the errors
}

}  // namespace
