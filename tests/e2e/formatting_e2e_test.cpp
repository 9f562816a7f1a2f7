// Automatic layout and the Edit menu's line commands in the built editor:
// a function typed key by key comes out indented, three lines are commented
// from the menu, and one undo takes the comments back.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

TEST(FormattingEndToEnd, TypedCodeIsLaidOutAndCommentSelectionGoesWithOneUndo) {
    EditorDir dir;
    dir.write("f.c", "");
    TmuxSession editor(dir.path(), "./pennix f.c");
    ASSERT_TRUE(editor.waitFor("Size: 0"));
    editor.type("int f(int a)\n{\nif (a)\nreturn 1;\n");
    editor.send("BTab");
    editor.type("return 0;\n}\n");
    ASSERT_TRUE(editor.waitFor("return 0;"));
    ASSERT_TRUE(editor.save());
    const std::string laidOut = "int f(int a)\n{\n    if (a)\n        return 1;\n    return 0;\n}\n";
    EXPECT_EQ(dir.read("f.c"), laidOut);

    ASSERT_TRUE(editor.sendUntil("C-Home Down Down S-Down S-Down S-Down M-e", "Comment Selection"));
    ASSERT_TRUE(editor.sendUntil("m", "//if (a)")) << editor.screen();
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(dir.read("f.c"), "int f(int a)\n{\n    //if (a)\n    //    return 1;\n    //return 0;\n}\n");

    ASSERT_TRUE(editor.sendUntil("C-z", "//if (a)", false));
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("f.c"), laidOut);
}
