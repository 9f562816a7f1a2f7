// Inputs and screens at the edges: none may crash or hang the editor.
#include <cstring>
#include <string>

#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "tests/scratch_dir.h"

using HardCases = AppTest;

namespace {
// Sizes the buffer from WM_GETTEXTLENGTH plus one for the terminator, lets WM_GETTEXT fill it,
// then trims to the first NUL, so a document whose text holds a NUL yields only what comes before
// it.
std::string documentText(DWINFO *w) {
    std::string text(static_cast<size_t>(w->editor->handleMessage(WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    w->editor->handleMessage(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}
}  // namespace

TEST_F(HardCases, AOneMegabyteLineOpensDrawsAndScrolls) {
    ScratchDir dir;
    std::string line(1 << 20, 'x');
    // A space every seventh byte, starting at index 0, breaks the 1,048,576 bytes into short
    // words.
    for (size_t i = 0; i < line.size(); i += 7)
        line[i] = ' ';
    std::string path = dir.write("long.c", line + "\nint a;\n");
    start({path});
    DWINFO *w = windowChain;
    ASSERT_NE(w, nullptr);
    // The second line adds 8 characters: a newline, "int a;" and the final newline.
    EXPECT_EQ(documentText(w).size(), line.size() + 8);
    for (ushort k : {kbEnd, kbCtrlEnd, kbHome, kbRight, kbDown, kbF5, kbF5})
        key(k);
    EXPECT_TRUE(windowsAgree());
}

TEST_F(HardCases, EveryByteValueLoadsUpToTheFirstNul) {
    ScratchDir dir;
    std::string rising, falling;
    // rising begins with byte 0, so its text is empty; falling ends with byte 0 at index 255, so
    // its first 255 bytes load.
    for (int b = 0; b < 256; ++b) {
        rising += static_cast<char>(b);
        falling += static_cast<char>(255 - b);
    }
    start({dir.write("rising.bin", rising), dir.write("falling.bin", falling)});
    ASSERT_EQ(windowCount(), 2);
    // A NUL ends the text; the lone CR stays (the file is not CR LF).
    EXPECT_EQ(documentText(windowChain->nextWindow), "");
    EXPECT_EQ(documentText(windowChain), falling.substr(0, 255));
    windowChain->select();
    pump();
    EXPECT_TRUE(windowsAgree());
}

TEST_F(HardCases, TinyAndHugeScreensAndResizesWithADialogOpen) {
    for (auto [cols, rows] : {std::pair{20, 6}, std::pair{300, 100}, std::pair{1, 1}}) {
        screen.resize(cols, rows);
        start();
        key(kbCtrlN);
        key(kbCtrlN);
        key(kbF5);
        key(kbF6);
        EXPECT_EQ(windowCount(), 2) << cols << "x" << rows;
        // A dialog open while the terminal changes size under it, twice.
        int resizes = 0;
        screen.onStarved = [&] {
            if (resizes == 0)
                screen.resize(30, 8);
            else if (resizes == 1)
                screen.resize(cols, rows);
            ++resizes;
        };
        screen.pushCommand(cmAbout);
        pump();
        screen.pushCommand(cmOptions);
        pump();
        // Cleared before the next pass because the callback captures the loop-local counter and
        // size by reference.
        screen.onStarved = nullptr;
        EXPECT_TRUE(windowsAgree());
        // Dropped so the next size starts a fresh application.
        app.reset();
    }
}
