#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_session.h"

namespace {
// The colour escape sequence in force where text starts on the coloured
// screen, text read without the escapes between its characters.
std::string colourAt(const std::string &screen, const std::string &text) {
    std::string shown, current;
    std::vector<std::string> colours;  // the one in force at each character shown
    for (size_t i = 0; i < screen.size(); ++i) {
        if (screen.compare(i, 2, "\033[") == 0) {
            const size_t m = screen.find('m', i);
            current = screen.substr(i, m - i + 1);
            i = m;
            continue;
        }
        shown += screen[i];
        colours.push_back(current);
    }
    const size_t at = shown.find(text);
    return at == std::string::npos ? "(not shown)" : colours[at];
}
}  // namespace

// A script without an ending is coloured by its "#!" line; a triple-quoted
// string typed above a line takes it in, and undo gives its colours back.
TEST(EndToEnd, AScriptIsColouredByItsFirstLineThroughEditsAndUndo) {
    ScratchDir dir;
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

    editor.send("C-z C-z C-z");
    ASSERT_TRUE(editor.waitFor("\"\"value", false));
    coloured = editor.screenWithColours();
    EXPECT_EQ(colourAt(coloured, "if value"), keyword);
    EXPECT_EQ(colourAt(coloured, "# note"), comment);
    editor.send("M-x");
    ASSERT_TRUE(editor.waitFor("EXIT=0"));
    EXPECT_EQ(dir.read("tool"), source);
}
