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
