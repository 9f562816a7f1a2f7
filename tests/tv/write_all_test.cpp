#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "tv/platform/write_all.h"

namespace {
// A stand-in for write: each call plays the next step, a byte count taken
// (at most what was asked) or -errno; the bytes taken are kept.
std::vector<int> steps;
std::size_t next = 0;
std::string taken;

ssize_t scripted(int, const void *data, std::size_t n) {
    int step = next < steps.size() ? steps[next++] : static_cast<int>(n);
    if (step < 0) {
        errno = -step;
        return -1;
    }
    std::size_t k = std::min(n, static_cast<std::size_t>(step));
    taken.append(static_cast<const char *>(data), k);
    return static_cast<ssize_t>(k);
}
}  // namespace

TEST(WriteAll, WritesEverythingOrSaysWhyNot) {
    struct Case {
        std::vector<int> steps;
        int answer;
        const char *written;
    } cases[] = {
        {{}, 0, "abcdef"},                   // one write takes it all
        {{2, 1, 3}, 0, "abcdef"},            // short writes go on where they stopped
        {{-EINTR, 2, -EINTR}, 0, "abcdef"},  // an interruption is tried again
        {{2, 0}, ENOSPC, "ab"},              // a write that takes nothing stops, never loops
        {{3, -EIO}, EIO, "abc"},             // the system's error is the answer
    };
    for (const Case &c : cases) {
        steps = c.steps;
        next = 0;
        taken.clear();
        EXPECT_EQ(writeAll(1, "abcdef", 6, scripted), c.answer) << c.written;
        EXPECT_EQ(taken, c.written);
    }
}
