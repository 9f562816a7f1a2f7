#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tmux_session.h"

namespace {
// As much of a location as the dialog's info line holds: a long $TMPDIR runs past it.
std::string infoLine(const std::string &location) { return location.substr(0, 46); }
}  // namespace

TEST(DialogsEndToEnd, OpenFileDialogOpensATypedName) {
    EditorDir dir;
    dir.write("hello.c", "int x;\n");
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    ASSERT_TRUE(editor.sendUntil("M-f o", "Open File"));
    EXPECT_TRUE(editor.waitFor(infoLine(dir.path() + "/*.*")));  // the info line names the directory
    ASSERT_TRUE(editor.sendUntil("hello.c Enter", "Open File", false));
    EXPECT_TRUE(editor.waitFor(" hello.c "));
    EXPECT_TRUE(editor.quit());
}

TEST(DialogsEndToEnd, OpenFileDialogMovesIntoASubDirectoryWithTheKeyboard) {
    EditorDir dir;
    mkdir((dir.path() + "/sub").c_str(), 0755);
    dir.write("sub/inner.c", "int y;\n");
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    ASSERT_TRUE(editor.sendUntil("M-f o", "Open File"));
    // To the list, to its end (".."), up to "sub/", in; the one file there, open.
    ASSERT_TRUE(editor.sendUntil("Tab C-PageDown Up", "sub/*.*"));
    ASSERT_TRUE(editor.sendUntil("Enter", infoLine(dir.path() + "/sub/*.*")));
    EXPECT_TRUE(editor.waitFor("inner.c"));
    ASSERT_TRUE(editor.sendUntil("Enter", "Open File", false));
    EXPECT_TRUE(editor.waitFor(" sub/inner.c "));  // titles are relative to the current directory
    EXPECT_TRUE(editor.quit());
}

TEST(DialogsEndToEnd, AboutBoxShowsTheVersionAndCloses) {
    EditorDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    ASSERT_TRUE(editor.sendUntil("M-h a", "About Pennix"));
    EXPECT_TRUE(editor.waitFor("Version 5.0.3.1"));
    EXPECT_TRUE(editor.sendUntil("Enter", "About Pennix", false));
    EXPECT_TRUE(editor.quit());
}

TEST(DialogsEndToEnd, CtrlGAsksForALineNumber) {
    EditorDir dir;
    dir.write("lines.c", "one\ntwo\nthree\n");
    TmuxSession editor(dir.path(), "./pennix lines.c");
    ASSERT_TRUE(editor.waitFor(" lines.c "));
    ASSERT_TRUE(editor.sendUntil("C-g", "Enter Line Number"));
    EXPECT_TRUE(editor.waitFor("Goto Line"));
    EXPECT_TRUE(editor.sendUntil("2 Enter", "Enter Line Number", false));
    // Esc leaves the box as well.
    ASSERT_TRUE(editor.sendUntil("C-g", "Enter Line Number"));
    EXPECT_TRUE(editor.sendUntil("Escape", "Enter Line Number", false));
    EXPECT_TRUE(editor.quit());
}
