#include <gtest/gtest.h>

#include "tmux_session.h"

TEST(TabsAndOptionsEndToEnd, TabsSelectAndCloseWindows) {
    EditorDir dir;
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
    EXPECT_TRUE(editor.quit());
}

TEST(TabsAndOptionsEndToEnd, OptionsAreWrittenAtExitAndShownAtTheNextStart) {
    EditorDir dir;
    dir.write("a.c", "int a;\n");
    {
        TmuxSession editor(dir.path(), "./pennix a.c");
        ASSERT_TRUE(editor.waitFor("01│int a;"));
        ASSERT_TRUE(editor.sendUntil("M-o", "Tab Spacing"));
        // Tab Spacing 8; down the check boxes to Show Line Numbers, off.
        ASSERT_TRUE(editor.sendUntil("8 Tab Down Down Down Down Down Space Enter", "Tab Spacing", false));
        EXPECT_TRUE(editor.waitFor("║int a;"));  // the pane has gone
        ASSERT_TRUE(editor.quit());
    }
    std::string config = dir.read(".config/pennix/pennix.cfg");
    EXPECT_NE(config.find("indent=\"8\""), std::string::npos) << config;
    EXPECT_NE(config.find("showLineNumbers=\"0\""), std::string::npos) << config;
    TmuxSession again(dir.path(), "./pennix a.c");
    EXPECT_TRUE(again.waitFor("║int a;"));
    EXPECT_TRUE(again.quit());
}
