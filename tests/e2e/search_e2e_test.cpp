#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace {
// Opens the Replace dialog, types the texts, chooses Regexp Search and
// presses Replace All.
void replaceAllByRegexp(TmuxSession &editor, const std::string &find, const std::string &replacement) {
    ASSERT_TRUE(editor.sendUntil("C-h", "Enter Replace Text:"));
    editor.send("-l '" + find + "'");
    editor.send("Tab");
    editor.send("-l '" + replacement + "'");
    // The check boxes, the modes, Regexp Search, then Find Next, Replace and Replace All.
    editor.send("Tab Tab Down Down Tab Tab Tab Space");
}

// Waits for the editor's save to make the file read want.
void waitForFile(const EditorDir &dir, const std::string &name, const std::string &want) {
    eventually([&] { return dir.read(name) == want; });
}
}  // namespace

TEST(SearchEndToEnd, FindAWordThenFindNextWrapsRoundAndSaysSo) {
    EditorDir dir;
    dir.write("hay.txt", "needle one\nhay\nhay\nneedle two\nhay\n");
    TmuxSession editor(dir.path(), "./pennix hay.txt");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    ASSERT_TRUE(editor.sendUntil("C-g", "Goto Line"));
    ASSERT_TRUE(editor.sendUntil("3 Enter", "Line: 3 "));
    ASSERT_TRUE(editor.sendUntil("C-f", "Enter Find Text:"));
    ASSERT_TRUE(editor.sendUntil("needle Enter", "Enter Find Text:", false));
    EXPECT_TRUE(editor.waitFor("Line: 4 "));                     // on from the caret
    EXPECT_TRUE(editor.sendUntil("F3", "Line: 1 "));               // round the end to the top
    EXPECT_TRUE(editor.sendUntil("F3", "Reached end of search"));
    EXPECT_TRUE(editor.sendUntil("Enter", "Reached end of search", false));
    EXPECT_TRUE(editor.sendUntil("F3", "Line: 4 "));               // and the cycle starts again
    EXPECT_TRUE(editor.quit());
}

TEST(SearchEndToEnd, ReplaceAllSwapsTwoGroupsThroughAFileOfSeveralScreens) {
    EditorDir dir;
    std::string original, swapped;
    for (int i = 0; i < 200; ++i) {
        std::string key = "key_" + std::to_string(i), value = "value" + std::to_string(i * 7);
        original += "    " + key + " = " + value + ";\n";
        swapped += "    " + value + " = " + key + ";\n";
    }
    dir.write("pairs.c", original);
    TmuxSession editor(dir.path(), "./pennix pairs.c");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    replaceAllByRegexp(editor, "\\([a-z_0-9]*\\) = \\([a-z_0-9]*\\)", "\\1 = \\0");  // groups count from 0
    EXPECT_TRUE(editor.waitFor("200 items replaced"));
    ASSERT_TRUE(editor.sendUntil("Enter", "items replaced", false));
    EXPECT_TRUE(editor.waitFor("Enter Replace Text:"));  // the dialog stays open
    ASSERT_TRUE(editor.sendUntil("Escape", "Enter Replace Text:", false));
    EXPECT_TRUE(editor.sendUntil("C-s", "Line: 200 "));  // the caret after the last replacement
    waitForFile(dir, "pairs.c", swapped);
    EXPECT_EQ(dir.read("pairs.c"), swapped);
    // One undo step gives the original text back.
    editor.send("C-z C-s");
    waitForFile(dir, "pairs.c", original);
    EXPECT_EQ(dir.read("pairs.c"), original);
    EXPECT_TRUE(editor.quit());
}

TEST(SearchEndToEnd, ReplaceAllOfALineStartPutsNothingAfterTheLastLineEnd) {
    EditorDir dir;
    dir.write("lines.c", "one\ntwo\n\nfour\nfive\n");
    TmuxSession editor(dir.path(), "./pennix lines.c");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    replaceAllByRegexp(editor, "^", "// ");
    EXPECT_TRUE(editor.waitFor("5 items replaced"));
    ASSERT_TRUE(editor.sendUntil("Enter", "items replaced", false));
    ASSERT_TRUE(editor.sendUntil("Escape", "Enter Replace Text:", false));
    editor.send("C-s");
    const std::string expected = "// one\n// two\n// \n// four\n// five\n";
    waitForFile(dir, "lines.c", expected);
    EXPECT_EQ(dir.read("lines.c"), expected);
    EXPECT_TRUE(editor.quit());
}

TEST(SearchEndToEnd, EscStopsASearchThatRunsOnAndOn) {
    EditorDir dir;
    // The pattern refers back to its group, so every start of the long line
    // is tried, each to the line's end.
    const std::string original = "aba" + std::string(200000, 'a') + "\n";
    dir.write("long.txt", original);
    TmuxSession editor(dir.path(), "./pennix long.txt");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    replaceAllByRegexp(editor, "\\(a*\\)b\\0", "X");
    ASSERT_TRUE(editor.waitFor("Press Esc to stop"));
    EXPECT_TRUE(editor.sendUntil("Escape", "Press Esc to stop", false));
    EXPECT_TRUE(editor.waitFor("Enter Replace Text:"));  // back in the dialog, nothing counted
    EXPECT_EQ(editor.screen().find("items replaced"), std::string::npos);
    ASSERT_TRUE(editor.sendUntil("Escape", "Enter Replace Text:", false));
    EXPECT_TRUE(editor.waitFor("Col: 1 "));
    // Nothing was replaced: quitting asks nothing, and the file is as it was.
    EXPECT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("long.txt"), original);
}
