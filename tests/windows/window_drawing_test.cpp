// A document window on screen: its numbered lines, its coloured text, and a
// second window on the same document with its view number in the title.
#include <filesystem>

#include "tests/app/app_fixture.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

namespace {
// The first screen row holding text, or -1.
int rowWith(const HeadlessDriver &screen, const std::string &text) {
    for (int y = 0; y < screen.rows(); ++y)
        if (screen.rowText(y).find(text) != std::string::npos)
            return y;
    return -1;
}
}  // namespace

class WindowDrawing : public AppTest {
protected:
    ScratchDir dir;
    bool numbers = settings.getShowLineNumbers();
    void TearDown() override {
        settings.setShowLineNumbers(numbers);
        AppTest::TearDown();
    }
};

TEST_F(WindowDrawing, NumberedColouredLinesAndASecondViewTitledWithItsNumber) {
    settings.setShowLineNumbers(true);
    std::string file = dir.write("a.c", "int x;\r\n// note\r\n\fmore\r\n");
    start({file});
    ASSERT_EQ(windowCount(), 1);
    int y = rowWith(screen, "int x;");
    ASSERT_GE(y, 0);
    std::string line = screen.rowText(y);
    size_t at = line.find("int x;");
    ASSERT_GE(at, 3u);
    EXPECT_EQ(line.substr(at - 3, 3), "01\xb3");  // the pane: zero-padded number and a vertical line
    EXPECT_EQ(screen.cell(static_cast<int>(at) - 3, y).attr, 241);
    EXPECT_EQ(screen.cell(static_cast<int>(at), y).attr, 0xF9);      // keyword
    EXPECT_EQ(screen.cell(static_cast<int>(at), y + 1).attr, 0xF2);  // comment
    EXPECT_EQ(screen.rowText(y + 1).substr(at - 3, 3), "02\xb3");
    EXPECT_NE(screen.rowText(y + 2).find("+--------- Page Break"), std::string::npos);

    windowChain->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    ASSERT_EQ(windowCount(), 2);
    EXPECT_GE(rowWith(screen, "a.c (2)"), 0);
    // Both windows show the text: the new one on top, the first still behind it.
    EXPECT_NE(screen.screenText().find("int x;"), std::string::npos);
}
