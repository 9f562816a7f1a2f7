#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

// A script without an ending is coloured by its "#!" line; a triple-quoted
// string typed above a line takes it in, and undo gives its colours back.
TEST(LanguagesEndToEnd, AScriptIsColouredByItsFirstLineThroughEditsAndUndo) {
    EditorDir dir;
    const std::string source = "#!/usr/bin/env python3\nvalue = 1\nif value: pass  # note\n";
    dir.write("tool", source);
    TmuxSession editor(dir.path(), "./pennix tool");
    ASSERT_TRUE(editor.waitFor("if value: pass"));
    std::string coloured = editor.screenWithColours();
    const std::string keyword = colourAt(coloured, "if value"), plain = colourAt(coloured, " value: pass"),
                      comment = colourAt(coloured, "# note");
    EXPECT_NE(keyword, plain);
    EXPECT_NE(comment, plain);
    EXPECT_NE(comment, keyword);

    editor.send("Down Home");
    editor.type("\"\"\"");
    ASSERT_TRUE(editor.waitFor("\"\"\"value = 1"));
    coloured = editor.screenWithColours();
    const std::string literal = colourAt(coloured, "if value");
    EXPECT_NE(literal, keyword);
    EXPECT_NE(literal, plain);
    EXPECT_EQ(colourAt(coloured, "# note"), literal);  // inside the string now

    ASSERT_TRUE(editor.sendUntil("C-z C-z C-z", "\"\"value", false));
    coloured = editor.screenWithColours();
    EXPECT_EQ(colourAt(coloured, "if value"), keyword);
    EXPECT_EQ(colourAt(coloured, "# note"), comment);
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("tool"), source);
}

// On a text of many megabytes, a comment opened far down is seen at the end
// after Ctrl+End, and once removed the end has its own colours again.
TEST(LanguagesEndToEnd, FarJumpsShowACommentOpenedFarAboveAndItsRemoval) {
    EditorDir dir;
    std::string source;
    for (int i = 0; i < 300000; ++i)
        source += "int v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    source += "int lastLine = 1;\n";
    dir.write("big.c", source);
    TmuxSession editor(dir.path(), "./pennix big.c");
    ASSERT_TRUE(editor.waitFor("Line: 1 "));
    const std::string keyword = colourAt(editor.screenWithColours(), "int v0 ");
    const auto gotoLine = [&](const std::string &line) {
        editor.send("C-g");
        ASSERT_TRUE(editor.waitFor("Goto Line"));
        editor.type(line);
        editor.send("Enter");
        ASSERT_TRUE(editor.waitFor("Line: " + line));
    };
    gotoLine("200000");
    editor.type("/*");
    ASSERT_TRUE(editor.waitFor("/*int v199999"));
    const std::string comment = colourAt(editor.screenWithColours(), "/*int");
    EXPECT_NE(comment, keyword);
    editor.send("C-End");
    ASSERT_TRUE(editor.waitFor("int lastLine"));
    EXPECT_EQ(colourAt(editor.screenWithColours(), "int lastLine"), comment);

    gotoLine("200000");
    editor.send("Delete Delete");
    ASSERT_TRUE(editor.waitFor("/*int", false));
    editor.send("C-End");
    ASSERT_TRUE(editor.waitFor("int lastLine"));
    EXPECT_EQ(colourAt(editor.screenWithColours(), "int lastLine"), keyword);
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("big.c"), source);
}
