#include <gtest/gtest.h>

#include "tmux_session.h"

TEST(EndToEnd, TabsSelectAndCloseWindows) {
    ScratchDir dir;
    for (const char *name : {"one.c", "two.c", "three.c"})
        dir.write(name, "int x;\n");
    TmuxSession editor(dir.path(), "./pennix one.c two.c three.c");
    ASSERT_TRUE(editor.waitFor("three.c│two.c│one.c"));
    // A click on "one.c" in the tab row brings its window forward.
    editor.click(15, 1);
    ASSERT_TRUE(editor.waitFor("═ one.c ═"));
    // The square closes the active window.
    editor.click(75, 1);
    ASSERT_TRUE(editor.waitFor("three.c│two.c "));
    EXPECT_EQ(editor.screen().find("one.c"), std::string::npos);
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, OptionsAreWrittenAtExitAndShownAtTheNextStart) {
    ScratchDir dir;
    dir.write("a.c", "int a;\n");
    {
        TmuxSession editor(dir.path(), "./pennix a.c");
        ASSERT_TRUE(editor.waitFor("01│int a;"));
        editor.send("M-o");
        ASSERT_TRUE(editor.waitFor("Tab Spacing"));
        editor.send("8");
        editor.send("Tab");
        for (int i = 0; i < 5; ++i)
            editor.send("Down");
        editor.send("Space");
        editor.send("Enter");
        ASSERT_TRUE(editor.waitFor("Tab Spacing", false));
        EXPECT_TRUE(editor.waitFor("║int a;"));  // the pane has gone
        editor.send("M-x");
        ASSERT_TRUE(editor.waitFor("EXIT=0"));
    }
    std::string config = dir.read(".config/pennix/pennix.cfg");
    EXPECT_NE(config.find("indent=\"8\""), std::string::npos) << config;
    EXPECT_NE(config.find("showLineNumbers=\"0\""), std::string::npos) << config;
    TmuxSession again(dir.path(), "./pennix a.c");
    EXPECT_TRUE(again.waitFor("║int a;"));
    again.send("M-x");
    EXPECT_TRUE(again.waitFor("EXIT=0"));
}
