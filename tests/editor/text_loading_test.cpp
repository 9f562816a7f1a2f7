// Files read straight into the cells: carriage returns dropped, the text
// ending at the first NUL, every other byte kept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "edit_fixture.h"
#include "editor/edit_document.h"
#include "tv/message_numbers.h"

namespace {
struct Fixture {
    const char *what;
    std::string bytes;
    std::string text;
    bool crDropped;
    int lines;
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
    const Fixture fixtures[] = {
        {"LF", "a\nb\n", "a\nb\n", false, 2},
        {"CR LF", "a\r\nb\r\n", "a\nb\n", true, 2},
        {"lone CR", "a\rb", "ab", true, 1},
        {"mixed", "a\r\nb\nc\r", "a\nb\nc", true, 3},
        {"NUL in the middle", std::string("ab\nc\0d\re\n", 9), "ab\nc", false, 2},
        {"empty", "", "", false, 1},
        {"bytes from 128", "\x80\xb3\xff\n", "\x80\xb3\xff\n", false, 1},
        {"form feed and 0x1A", "\f\n\x1a", "\f\n\x1a", false, 2},
        {"no final line end", "x\ny", "x\ny", false, 2},
        {"several chunks", crlf, withoutCr(crlf), true, static_cast<int>(crlf.size() / 6)},
    };
    char name[] = "/tmp/pennix-loadXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    for (const Fixture &f : fixtures) {
        SCOPED_TRACE(f.what);
        std::ofstream(name, std::ios::binary | std::ios::trunc) << f.bytes;
        auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
        view->caret = view->anchor = 1;
        int crDropped = -1;
        EXPECT_EQ(
            view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&crDropped), reinterpret_cast<LPARAM>(name)), 1);
        EXPECT_EQ(crDropped, f.crDropped ? 1 : 0);
        EXPECT_EQ(textOf(*view), f.text);
        EXPECT_EQ(view->document->text[view->document->length].ch, 0);
        EXPECT_EQ(view->handleMessage(EM_GETLINECOUNT, 0, 0), f.lines);
        EXPECT_EQ(view->caret, 0);
    }
    std::remove(name);
}

TEST(TextLoading, DirectoriesAreNotReadAndFifosDoNotWait) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept"));
    int crDropped = -1;
    EXPECT_EQ(view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&crDropped), reinterpret_cast<LPARAM>("/tmp")),
              0);
    EXPECT_EQ(textOf(*view), "kept");
    std::string fifo = "/tmp/pennix-fifo-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(
        view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&crDropped), reinterpret_cast<LPARAM>(fifo.c_str())),
        1);
    EXPECT_EQ(textOf(*view), "");
    std::remove(fifo.c_str());
}

TEST(TextLoading, MissingFileKeepsTheText) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr);
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept"));
    int crDropped = -1;
    EXPECT_EQ(view->handleMessage(EM_LOADFILE, reinterpret_cast<WPARAM>(&crDropped),
                                  reinterpret_cast<LPARAM>("/nonexistent/pennix/file.c")),
              0);
    EXPECT_EQ(crDropped, 0);
    EXPECT_EQ(textOf(*view), "kept");
}
