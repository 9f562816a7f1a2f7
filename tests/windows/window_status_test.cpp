/*
 * Table tests for two helpers from windows/window_status.h: relativeName, which rewrites an
 * absolute path relative to the directory holding a base path, and lineDigits, which counts
 * decimal digits with a cap of eight.
 */
#include <gtest/gtest.h>

#include "windows/window_status.h"

TEST(RelativeName, RelatesToTheDirectoryOfTheBase) {
    // Only the base's directory counts; a path sharing nothing but the root with it stays
    // absolute, and a relative path or an empty base leaves the path unchanged.
    struct Case {
        const char *path, *base, *relative;
    } cases[] = {
        {"/src/a.c", "/src/hithere", "a.c"},
        {"/src/lib/a.c", "/src/hithere", "lib/a.c"},
        {"/a.c", "/src/hithere", "../a.c"},
        {"/srcx/a.c", "/src/hithere", "../srcx/a.c"},
        {"/x/a.c", "/src/hithere", "/x/a.c"},  // only the root in common
        {"/src/x/a.c", "/src/lib/deep/hithere", "../../x/a.c"},
        {"/src/lib/a.c", "/src/libx/hithere", "../lib/a.c"},
        {"/srcx/a.c", "/src/lib/hithere", "../../srcx/a.c"},
        {"/x/a.c", "/hithere", "x/a.c"},  // the current directory is the root
        {"/a.c", "/hithere", "a.c"},
        {"New File", "/src/hithere", "New File"},  // not absolute: unchanged
        {"src/a.c", "/src/hithere", "src/a.c"},
        {"/src/a.c", "", "/src/a.c"},
        {"/src/A.c", "/Src/hithere", "/src/A.c"},  // letter case counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(relativeName(c.path, c.base), c.relative) << c.path << " from " << c.base;
}

TEST(LineDigits, CountsDecimalDigitsUpToEight) {
    // 2147483647 has ten digits yet yields 8, and -5 yields 1, so every result lies in 1..8.
    const std::pair<int, int> cases[] = {{0, 1},        {9, 1},          {10, 2},     {99, 2},      {100, 3},
                                         {9999, 4},     {10000, 5},      {999999, 6}, {1000000, 7}, {9999999, 7},
                                         {10000000, 8}, {2147483647, 8}, {-5, 1}};
    for (auto [n, digits] : cases)
        EXPECT_EQ(lineDigits(n), digits) << n;
}
