/*
 * Checks base64 padding cases and raw bytes, then the OSC 52 clipboard sequence around the
 * encoding, and its empty result past the limit.
 */
#include <gtest/gtest.h>

#include "tv/platform/osc52.h"

TEST(Osc52, Base64AndTheSequence) {
    struct Case {
        const char *in, *out;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"int a;\n", "aW50IGE7Cg=="}};
    for (auto c : cases)
        EXPECT_EQ(base64(c.in), c.out) << c.in;
    EXPECT_EQ(base64(std::string("\xff\x00\x80", 3)), "/wCA");
    EXPECT_EQ(osc52Sequence("foo"), "\x1b]52;c;Zm9v\x07");
    // Seven prefix bytes, the base64 of the text, then one BEL byte.
    EXPECT_EQ(osc52Sequence(std::string(osc52Limit, 'x')).size(), 7 + osc52Limit / 3 * 4 + 4 + 1);
    EXPECT_EQ(osc52Sequence(std::string(osc52Limit + 1, 'x')), "");
}
