// Automatic layout and the Edit menu's line commands in the built editor:
// a function typed key by key comes out indented, three lines are commented
// from the menu, and one undo takes the comments back.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

TEST(EndToEnd, TypedCodeIsLaidOutAndCommentSelectionGoesWithOneUndo) {
    ScratchDir dir;
    dir.write("f.c", "");
    TmuxSession editor(dir.path(), "./pennix f.c");
    ASSERT_TRUE(editor.waitFor("Size: 0"));
    editor.type("int f(int a)\n{\nif (a)\nreturn 1;\n");
    editor.send("BTab");
    editor.type("return 0;\n}\n");
    ASSERT_TRUE(editor.waitFor("return 0;"));
    editor.send("C-s");
    ASSERT_TRUE(editor.waitFor("MOD", false));
    const std::string laidOut = "int f(int a)\n{\n    if (a)\n        return 1;\n    return 0;\n}\n";
    EXPECT_EQ(dir.read("f.c"), laidOut);

    editor.send("C-Home Down Down S-Down S-Down S-Down");
    editor.send("M-e");
    ASSERT_TRUE(editor.waitFor("Comment Selection"));
    editor.send("m");
    ASSERT_TRUE(editor.waitFor("//if (a)")) << editor.screen();
    editor.send("C-s");
    ASSERT_TRUE(editor.waitFor("MOD", false));
    EXPECT_EQ(dir.read("f.c"), "int f(int a)\n{\n    //if (a)\n    //    return 1;\n    //return 0;\n}\n");

    editor.send("C-z");
    ASSERT_TRUE(editor.waitFor("//if (a)", false));
    editor.send("C-s");
    ASSERT_TRUE(editor.waitFor("MOD", false));
    editor.send("M-x");
    ASSERT_TRUE(editor.waitFor("EXIT=0"));
    EXPECT_EQ(dir.read("f.c"), laidOut);
}
