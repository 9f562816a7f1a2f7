// UTF-8 text in the built editor inside tmux: shown as characters, the
// caret and "Col:" in screen columns, whole characters deleted, typed and
// pasted characters saved as their UTF-8 bytes, UTF-8 names shown.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

TEST(Utf8EndToEnd, Utf8TextIsShownEditedAndSavedAsCharacters) {
    EditorDir dir;
    const std::string comment = "/* caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xE4\xBA\xAC */";
    const std::string line = "caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xE4\xBA\xAC";
    dir.write("utf8.c", comment + "\n" + line + "\n");
    TmuxSession editor(dir.path(), "./pennix utf8.c");
    ASSERT_TRUE(editor.waitFor(comment + " "));
    ASSERT_TRUE(editor.waitFor(line + " "));
    ASSERT_TRUE(editor.sendUntil("Down End", "Col: 12 "));
    ASSERT_TRUE(editor.sendUntil("BSpace", "Col: 10 "));
    EXPECT_TRUE(editor.waitFor("caf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1 "));
    editor.type("\xC3\xA9");
    ASSERT_TRUE(editor.waitFor("Col: 11 "));
    editor.paste("\xE2\x82\xAC \xE2\x86\x92 \xE4\xB8\xAD");
    ASSERT_TRUE(editor.waitFor("Col: 17 "));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(dir.read("utf8.c"), comment + "\ncaf\xC3\xA9 \xE2\x86\x92 \xE6\x9D\xB1\xC3\xA9\xE2\x82\xAC \xE2\x86\x92 \xE4\xB8\xAD\n");
    ASSERT_TRUE(editor.quit());
}

TEST(Utf8EndToEnd, AUtf8FileNameShowsInTheTitleAndTheTabBar) {
    EditorDir dir;
    const std::string name = "\xE6\x9D\xB1\xE4\xBA\xAC.c";
    dir.write(name, "int x;\n");
    TmuxSession editor(dir.path(), "./pennix " + name);
    ASSERT_TRUE(editor.waitFor("int x;"));
    EXPECT_EQ(editor.row(1).rfind(name, 0), 0u) << editor.row(1);  // the tab bar
    bool inTitle = false;
    for (int y = 2; y < 24 && !inTitle; ++y)
        inTitle = editor.row(y).find(" " + name + " ") != std::string::npos;
    EXPECT_TRUE(inTitle) << editor.screen();
    ASSERT_TRUE(editor.quit());
}
