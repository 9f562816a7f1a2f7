#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace {
// Opens the Replace dialog, types the texts, chooses Regexp Search and
// presses Replace All.
void replaceAllByRegexp(TmuxSession &editor, const std::string &find, const std::string &replacement) {
    editor.send("C-h");
    ASSERT_TRUE(editor.waitFor("Enter Replace Text:"));
    editor.send("-l '" + find + "'");
    editor.send("Tab");
    editor.send("-l '" + replacement + "'");
    editor.send("Tab");  // the check boxes
    editor.send("Tab");  // the modes
    editor.send("Down");
    editor.send("Down");  // Regexp Search
    editor.send("Tab");   // Find Next
    editor.send("Tab");   // Replace
    editor.send("Tab");   // Replace All
    editor.send("Space");
}
}  // namespace

TEST(EndToEnd, FindAWordThenFindNextWrapsRoundAndSaysSo) {
    ScratchDir dir;
    dir.write("hay.txt", "needle one\nhay\nhay\nneedle two\nhay\n");
    TmuxSession editor(dir.path(), "./pennix hay.txt");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    editor.send("C-g");
    ASSERT_TRUE(editor.waitFor("Goto Line"));
    editor.send("3");
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor("Line: 3 "));
    editor.send("C-f");
    ASSERT_TRUE(editor.waitFor("Enter Find Text:"));
    editor.send("needle");
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor("Enter Find Text:", false));
    EXPECT_TRUE(editor.waitFor("Line: 4 "));  // on from the caret
    editor.send("F3");
    EXPECT_TRUE(editor.waitFor("Line: 1 "));  // round the end to the top
    editor.send("F3");
    EXPECT_TRUE(editor.waitFor("Reached end of search"));
    editor.send("Enter");
    EXPECT_TRUE(editor.waitFor("Reached end of search", false));
    editor.send("F3");
    EXPECT_TRUE(editor.waitFor("Line: 4 "));  // and the cycle starts again
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, ReplaceAllSwapsTwoGroupsThroughAFileOfSeveralScreens) {
    ScratchDir dir;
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
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor("items replaced", false));
    EXPECT_TRUE(editor.waitFor("Enter Replace Text:"));  // the dialog stays open
    editor.send("Escape");
    ASSERT_TRUE(editor.waitFor("Enter Replace Text:", false));
    editor.send("C-s");
    EXPECT_TRUE(editor.waitFor("Line: 200 "));  // the caret after the last replacement
    for (int i = 0; i < 50 && dir.read("pairs.c") != swapped; ++i)
        runCommand("sleep 0.1");
    EXPECT_EQ(dir.read("pairs.c"), swapped);
    // One undo step gives the original text back.
    editor.send("C-z");
    editor.send("C-s");
    for (int i = 0; i < 20 && dir.read("pairs.c") != original; ++i)
        runCommand("sleep 0.1");
    EXPECT_EQ(dir.read("pairs.c"), original);
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, ReplaceAllOfALineStartPutsNothingAfterTheLastLineEnd) {
    ScratchDir dir;
    dir.write("lines.c", "one\ntwo\n\nfour\nfive\n");
    TmuxSession editor(dir.path(), "./pennix lines.c");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    replaceAllByRegexp(editor, "^", "// ");
    EXPECT_TRUE(editor.waitFor("5 items replaced"));
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor("items replaced", false));
    editor.send("Escape");
    ASSERT_TRUE(editor.waitFor("Enter Replace Text:", false));
    editor.send("C-s");
    const std::string expected = "// one\n// two\n// \n// four\n// five\n";
    for (int i = 0; i < 50 && dir.read("lines.c") != expected; ++i)
        runCommand("sleep 0.1");
    EXPECT_EQ(dir.read("lines.c"), expected);
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, EscStopsASearchThatRunsOnAndOn) {
    ScratchDir dir;
    // The pattern refers back to its group, so every start of the long line
    // is tried, each to the line's end.
    const std::string original = "aba" + std::string(200000, 'a') + "\n";
    dir.write("long.txt", original);
    TmuxSession editor(dir.path(), "./pennix long.txt");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    replaceAllByRegexp(editor, "\\(a*\\)b\\0", "X");
    ASSERT_TRUE(editor.waitFor("Press Esc to stop"));
    editor.send("Escape");
    EXPECT_TRUE(editor.waitFor("Press Esc to stop", false));
    EXPECT_TRUE(editor.waitFor("Enter Replace Text:"));  // back in the dialog, nothing counted
    EXPECT_EQ(editor.screen().find("items replaced"), std::string::npos);
    editor.send("Escape");
    ASSERT_TRUE(editor.waitFor("Enter Replace Text:", false));
    EXPECT_TRUE(editor.waitFor("Col: 1 "));
    // Nothing was replaced: quitting asks nothing, and the file is as it was.
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
    EXPECT_EQ(dir.read("long.txt"), original);
}
