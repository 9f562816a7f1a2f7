#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/options_dialog.h"
#include "app_fixture.h"
#include "settings/pennix_cfg.h"
#include "tv/view.h"

namespace {
// The program's settings as they were, put back after each test.
class OptionsTest : public AppTest {
protected:
    void SetUp() override { saved = optionsFromSettings(), savedWidth = settings.getTabIndent(); }
    void TearDown() override {
        AppTest::TearDown();
        applyOptionsRecord(saved);
        settings.setTabIndent(savedWidth);
    }
    OptionsRecord record(const char *width, std::uint16_t options) {
        OptionsRecord r{};
        std::strncpy(r.tabWidth, width, sizeof r.tabWidth - 1);
        r.options = options;
        return r;
    }
    OptionsRecord saved{};
    int savedWidth = 4;
};
constexpr std::uint16_t all = 0x7F;
}  // namespace

TEST_F(OptionsTest, RecordShowsAtMostThreeDigitsAndBadWidthsKeepTheOldOne) {
    settings.setTabIndent(1234);
    EXPECT_STREQ(optionsFromSettings().tabWidth, "123");
    struct Case {
        const char *text;
        int width;
    } cases[] = {{"8", 8}, {"", 8}, {"0", 8}, {"-3", 8}, {"x", 8}, {"12", 12}, {"1", 1}};
    settings.setTabIndent(4);
    for (auto c : cases) {
        applyOptionsRecord(record(c.text, all));
        EXPECT_EQ(settings.getTabIndent(), c.width) << c.text;
    }
    applyOptionsRecord(record("", optColorize | optBackupFiles));
    EXPECT_TRUE(settings.getColorize());
    EXPECT_TRUE(settings.getBackupFiles());
    EXPECT_FALSE(settings.getShowLineNumbers());
    EXPECT_FALSE(settings.getTabsAsSpaces());
    std::uint16_t options = optionsFromSettings().options;  // a copy: the packed field may sit unaligned
    EXPECT_EQ(options, optColorize | optBackupFiles);
}

TEST_F(OptionsTest, ConfirmingAppliesToEveryWindowAtOnceAndCancelChangesNothing) {
    applyOptionsRecord(record("4", all));
    start();
    key(kbCtrlN);
    key(kbCtrlN);
    ASSERT_TRUE(windowChain->lineNumbers->getState(sfVisible));
    // Esc: nothing changes, not even the modified mark.
    bool wasModified = settings.isModified();
    screen.pushKey(kbAltO);
    key(kbEsc);
    EXPECT_EQ(settings.isModified(), wasModified);
    // Type a width of 8 over the selected text, Tab to the boxes, down to
    // "Show Line Numbers" in the second column, toggle it, Enter.
    screen.pushKey(kbAltO);
    screen.pushText("8");
    screen.pushKey(kbTab);
    for (int i = 0; i < 5; ++i)
        screen.pushKey(kbDown);
    screen.pushKey(' ');
    key(kbEnter);
    EXPECT_EQ(settings.getTabIndent(), 8);
    EXPECT_FALSE(settings.getShowLineNumbers());
    EXPECT_TRUE(settings.isModified());
    for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow) {
        EXPECT_FALSE(w->lineNumbers->getState(sfVisible));
        EXPECT_EQ(w->editor->document->tabWidth, 8);
        EXPECT_EQ(w->editor->origin.x, 1);  // the view fills the frame's inside
    }
}
