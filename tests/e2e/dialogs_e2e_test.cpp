#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tmux_session.h"

TEST(EndToEnd, OpenFileDialogOpensATypedName) {
    ScratchDir dir;
    dir.write("hello.c", "int x;\n");
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    editor.send("M-f");
    editor.send("o");
    ASSERT_TRUE(editor.waitFor("Open File"));
    EXPECT_TRUE(editor.waitFor(dir.path() + "/*.*"));  // the info line names the directory
    editor.send("hello.c");
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor("Open File", false));
    EXPECT_TRUE(editor.waitFor(" hello.c "));
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, OpenFileDialogMovesIntoASubDirectoryWithTheKeyboard) {
    ScratchDir dir;
    mkdir((dir.path() + "/sub").c_str(), 0755);
    dir.write("sub/inner.c", "int y;\n");
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    editor.send("M-f");
    editor.send("o");
    ASSERT_TRUE(editor.waitFor("Open File"));
    // To the list, to its end (".."), up to "sub/", in; the one file there, open.
    editor.send("Tab");
    editor.send("C-PageDown");
    editor.send("Up");
    ASSERT_TRUE(editor.waitFor("sub/*.*"));
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor(dir.path() + "/sub/*.*"));
    EXPECT_TRUE(editor.waitFor("inner.c"));
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor("Open File", false));
    EXPECT_TRUE(editor.waitFor(" sub/inner.c "));  // titles are relative to the current directory
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, AboutBoxShowsTheVersionAndCloses) {
    ScratchDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    editor.send("M-h");
    editor.send("a");
    ASSERT_TRUE(editor.waitFor("About Pennix"));
    EXPECT_TRUE(editor.waitFor("Version 5.0.3.1"));
    editor.send("Enter");
    EXPECT_TRUE(editor.waitFor("About Pennix", false));
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, CtrlGAsksForALineNumber) {
    ScratchDir dir;
    dir.write("lines.c", "one\ntwo\nthree\n");
    TmuxSession editor(dir.path(), "./pennix lines.c");
    ASSERT_TRUE(editor.waitFor(" lines.c "));
    editor.send("C-g");
    ASSERT_TRUE(editor.waitFor("Enter Line Number"));
    EXPECT_TRUE(editor.waitFor("Goto Line"));
    editor.send("2");
    editor.send("Enter");
    EXPECT_TRUE(editor.waitFor("Enter Line Number", false));
    // Esc leaves the box as well.
    editor.send("C-g");
    ASSERT_TRUE(editor.waitFor("Enter Line Number"));
    editor.send("Escape");
    EXPECT_TRUE(editor.waitFor("Enter Line Number", false));
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}
