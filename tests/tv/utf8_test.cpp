// The UTF-8 rules of the screen and the caret: which byte sequences are
// characters, how wide they are, and where the character before a place starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/draw_buffer.h"
#include "tv/utf8.h"

namespace {
const unsigned char *bytes(const std::string &s) { return reinterpret_cast<const unsigned char *>(s.data()); }

// The character starts of a text, walked forwards.
std::vector<size_t> startsOf(const std::string &s) {
    std::vector<size_t> starts;
    for (size_t p = 0; p < s.size(); p += static_cast<size_t>(utf8::sequenceLength(bytes(s) + p, s.size() - p)))
        starts.push_back(p);
    return starts;
}
}  // namespace

TEST(Utf8, SequencesAgainstTheirCharactersAndColumns) {
    struct Case {
        const char *name;
        std::string text;
        std::vector<int> lengths;  // of the characters, in order
        int columns;
    } cases[] = {
        {"ASCII", "ab", {1, 1}, 2},
        {"2-byte", "caf\xC3\xA9", {1, 1, 1, 2}, 4},
        {"3-byte", "\xE2\x86\x92", {3}, 1},
        {"4-byte wide emoji", "\xF0\x9F\x98\x80", {4}, 2},
        {"wide CJK", "\xE6\x9D\xB1\xE4\xBA\xAC", {3, 3}, 4},
        {"combining mark: a placeholder column", "e\xCC\x81", {1, 2}, 2},
        {"zero width space: a placeholder column", "\xE2\x80\x8B", {3}, 1},
        {"C1 control", "\xC2\x85", {2}, 1},
        {"lone continuation", "\x80\xBF", {1, 1}, 2},
        {"lead cut by the end", "a\xE6\x9D", {1, 1, 1}, 3},
        {"lead cut by a line end", "\xC3\n\xE6\x9D\n", {1, 1, 1, 1, 1}, 5},
        {"overlong C0 AF", "\xC0\xAF", {1, 1}, 2},
        {"overlong E0 80 AF", "\xE0\x80\xAF", {1, 1, 1}, 3},
        {"surrogate ED A0 80", "\xED\xA0\x80", {1, 1, 1}, 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {1, 1, 1, 1}, 4},
        {"F8 and FF", "\xF8\x88\x80\x80\x80\xFF", {1, 1, 1, 1, 1, 1}, 6},
        {"Latin-1 text", "caf\xE9!", {1, 1, 1, 1, 1}, 5},
        {"largest code point", "\xF4\x8F\xBF\xBF", {4}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> lengths;
        std::vector<size_t> starts = startsOf(c.text);
        for (size_t i = 0; i < starts.size(); ++i)
            lengths.push_back(static_cast<int>((i + 1 < starts.size() ? starts[i + 1] : c.text.size()) - starts[i]));
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(utf8::columns(c.text), c.columns);
        // Walking back finds the same starts.
        std::vector<size_t> back;
        for (size_t p = c.text.size(); p > 0; p = utf8::previousStart(bytes(c.text), p))
            back.insert(back.begin(), utf8::previousStart(bytes(c.text), p));
        EXPECT_EQ(back, starts);
    }
}

TEST(Utf8, DecodeEncodeAndWhatShows) {
    for (char32_t c : {U'\u00E9', U'\u2192', U'\u6771', U'\U0001F600', U'\U0010FFFF', U'\u0800', U'\u0080'}) {
        std::string s = utf8::encode(c);
        ASSERT_EQ(utf8::sequenceLength(bytes(s), s.size()), static_cast<int>(s.size()));
        EXPECT_EQ(utf8::decode(bytes(s), static_cast<int>(s.size())), c);
    }
    EXPECT_EQ(utf8::characterAt("\xCC\x81").shown, utf8::placeholder);
    EXPECT_EQ(utf8::characterAt("\xE4\xB8\xAD").shown, U'\u4E2D');
    EXPECT_EQ(utf8::characterAt("\xE4\xB8\xAD").columns, 2);
    EXPECT_EQ(utf8::characterAt("\xE9").shown, 0u);  // a byte of its own shows as its glyph
    EXPECT_EQ(utf8::fitColumns("\xE6\x9D\xB1\xE4\xBA\xAC!", 3), "\xE6\x9D\xB1");
    EXPECT_EQ(utf8::fitColumns("ab\xC3\xA9", 3), "ab\xC3\xA9");
}

// A draw buffer puts a wide character in two cells; where a view in front
// covers one half, the other half shows as a blank.
TEST(Utf8, WideCharactersTakeTwoCellsAndHalvesLeftAloneGoBlank) {
    TDrawBuffer b;
    EXPECT_EQ(b.moveStr(0, "a\xE6\x9D\xB1\xE4\xBA\xAC\xC3", 0x1F), 6);
    EXPECT_EQ(b[1].code, U'\u6771');
    EXPECT_EQ(b[2].code, ScreenCell::rightHalf);
    EXPECT_EQ(b[5].code, 0u);
    EXPECT_EQ(b[5].ch, 0xC3);  // a lead byte cut by the end: its glyph
    ScreenCell row[6];
    for (int i = 0; i < 6; ++i)
        row[i] = b[i];
    row[2] = ScreenCell{0xB3, 0x70};  // a frame over the right half of the first
    row[3] = ScreenCell{0xB3, 0x70};  // and over the left half of the second
    settleWideCharacters(row, 6);
    EXPECT_EQ(row[1], (ScreenCell{' ', 0x1F}));
    EXPECT_EQ(row[4], (ScreenCell{' ', 0x1F}));
    EXPECT_EQ(row[0].ch, 'a');
}
