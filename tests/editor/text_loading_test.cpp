// Files read straight into the cells: the CR before each line feed of a CR LF
// file dropped, every other CR kept, the text ending at the first NUL.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "edit_fixture.h"
#include "editor/edit_view.h"
#include "editor/text_loading.h"
#include "tv/message_numbers.h"
#include "tests/scratch_dir.h"

namespace {
struct LoadCase {
    const char *what;
    std::string bytes;
    std::string text;
    bool crLf;
    int lines;
    bool holdsNul = false;
};

std::string big(size_t n) {
    std::string s;
    while (s.size() < n)
        s += "line\r\n";
    return s;
}

std::string withoutCr(std::string s) {
    std::erase(s, '\r');
    return s;
}
}  // namespace

TEST(TextLoading, ByteRulesOnEveryKindOfFile) {
    const std::string crlf = big(3 << 20);  // more than one chunk read
    const std::string across = std::string((1 << 20) - 1, 'x') + "\r\ny\r\n";  // a CR LF split by the chunk's end
    const LoadCase fixtures[] = {
        {"LF", "a\nb\n", "a\nb\n", false, 2},
        {"CR LF", "a\r\nb\r\n", "a\nb\n", true, 2},
        {"CR LF with lone CRs", "a\rb\r\r\nc\r\n\r", "a\rb\r\nc\n\r", true, 3},
        {"lone CR", "a\rb", "a\rb", false, 1},
        {"CR only", "one\rtwo\r", "one\rtwo\r", false, 1},
        {"mixed", "a\r\nb\nc\r", "a\r\nb\nc\r", false, 3},
        {"mixed the other way", "a\nb\rc\nd\n", "a\nb\rc\nd\n", false, 3},
        {"NUL in the middle", std::string("ab\nc\0d\re\n", 9), "ab\nc", false, 2, true},
        {"empty", "", "", false, 1},
        {"bytes from 128", "\x80\xb3\xff\n", "\x80\xb3\xff\n", false, 1},
        {"form feed and 0x1A", "\f\n\x1a", "\f\n\x1a", false, 2},
        {"no final line end", "x\ny", "x\ny", false, 2},
        {"several chunks", crlf, withoutCr(crlf), true, static_cast<int>(crlf.size() / 6)},
        {"CR LF across chunks", across, withoutCr(across), true, 2},
    };
    ScratchDir dir;
    const std::string file = dir.path("loaded");
    const char *name = file.c_str();
    for (const LoadCase &f : fixtures) {
        SCOPED_TRACE(f.what);
        std::ofstream(name, std::ios::binary | std::ios::trunc) << f.bytes;
        auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
        view->caret = view->anchor = 1;
        LoadResult result;
        EXPECT_EQ(view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&result), reinterpret_cast<LPARAM>(name)),
                  1);
        EXPECT_EQ(result.crLf, f.crLf);
        EXPECT_EQ(result.holdsNul, f.holdsNul);
        EXPECT_EQ(result.size, static_cast<long long>(f.bytes.size()));
        EXPECT_EQ(textOf(*view), f.text);
        EXPECT_EQ(view->document->text[view->document->length].ch, 0);
        EXPECT_EQ(view->handleMessage(EM_GETLINECOUNT, 0, 0), f.lines);
        EXPECT_EQ(view->caret, 0);
    }
}

TEST(TextLoading, DirectoriesAreNotReadAndFifosDoNotWait) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept"));
    ScratchDir dir;
    LoadResult result;
    EXPECT_EQ(view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&result),
                                  reinterpret_cast<LPARAM>(dir.path().c_str())),
              0);
    EXPECT_EQ(result.status, LoadResult::directory);
    EXPECT_EQ(textOf(*view), "kept");
    std::string fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(
        view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&result), reinterpret_cast<LPARAM>(fifo.c_str())),
        1);
    EXPECT_EQ(textOf(*view), "");
}

TEST(TextLoading, MissingFileKeepsTheText) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept"));
    LoadResult result;
    EXPECT_EQ(view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&result),
                                  reinterpret_cast<LPARAM>("/nonexistent/pennix/file.c")),
              0);
    EXPECT_EQ(result.status, LoadResult::cannotOpen);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(textOf(*view), "kept");
}

// A file past the editor's limit is refused before a byte of
// it is read, and the view keeps its text; the reservation arithmetic is 64-bit.
TEST(TextLoading, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    ScratchDir dir;
    const std::string file = dir.path("huge");
    const char *name = file.c_str();
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Sparse: 3 GiB that take no room on disk.
    ASSERT_EQ(ftruncate(fd, 3LL << 30), 0);
    close(fd);
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept"));
    LoadResult result;
    EXPECT_EQ(view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&result), reinterpret_cast<LPARAM>(name)), 0);
    EXPECT_EQ(result.status, LoadResult::tooLarge);
    EXPECT_EQ(result.size, 3LL << 30);
    EXPECT_EQ(textOf(*view), "kept");
}

// Reservations are worked out in 64 bits, so a text well past
// INT32_MAX / 10 bytes can be held; past the limit nothing is committed.
TEST(TextLoading, ReservationsForLongTextsAreWorkedOutIn64Bits) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept"));
    // Five times 300 MiB of cells: only address space, nothing committed.
    ASSERT_EQ(reserveText(view->document, 5LL * (300LL << 20)), TextMemory::ok);
    EXPECT_GE(view->document->reservedBytes, 2LL * 5 * (300LL << 20));
    EXPECT_EQ(textOf(*view), "kept");
    // Room for five times 1 GiB is more than the longest text needs: the largest range.
    ASSERT_EQ(reserveText(view->document, 5LL << 30), TextMemory::ok);
    EXPECT_GE(view->document->reservedBytes, 2 * (maxTextLength + 1));
    EXPECT_LT(view->document->reservedBytes, 2 * (maxTextLength + 1) + (1 << 20));
    EXPECT_EQ(textOf(*view), "kept");
    EXPECT_EQ(commitText(view->document, maxTextLength + 2), TextMemory::outOfMemory);
    EXPECT_EQ(textOf(*view), "kept");
}
