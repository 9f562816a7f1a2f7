#include <gtest/gtest.h>

#include "tmux_session.h"

namespace {
// The colour escape sequence in force where text starts on the coloured screen.
std::string colourBefore(const std::string &screen, const std::string &text) {
    size_t at = screen.find(text);
    if (at == std::string::npos)
        return "(not shown)";
    size_t escape = screen.rfind("\033[", at);
    return escape == std::string::npos ? "" : screen.substr(escape, screen.find('m', escape) - escape + 1);
}
}  // namespace

TEST(EndToEnd, ACrLfSourceOpensColouredWithItsStatusAndSavesBackUnchanged) {
    ScratchDir dir;
    const std::string source = "int main(void)\r\n{\r\n\treturn 0; /* done */\r\n}\r\n";
    dir.write("crlf.c", source);
    TmuxSession editor(dir.path(), "./pennix crlf.c");
    ASSERT_TRUE(editor.waitFor("Size: 41"));
    std::string shot = editor.screen();
    EXPECT_NE(shot.find(" crlf.c "), std::string::npos);
    EXPECT_NE(shot.find("int main(void)"), std::string::npos);
    EXPECT_NE(shot.find("return 0; /* done */"), std::string::npos);
    for (const char *text : {"Lines: 5", "Line: 1", "Col: 1", "INS"})
        EXPECT_NE(shot.find(text), std::string::npos) << text;
    // The keyword, the plain name and the comment each have their own colour.
    std::string coloured = editor.screenWithColours();
    std::string keyword = colourBefore(coloured, "int"), plain = colourBefore(coloured, " main"),
                comment = colourBefore(coloured, "/* done");
    EXPECT_NE(keyword, plain);
    EXPECT_NE(comment, plain);
    EXPECT_NE(comment, keyword);
    // File Save on the unchanged document leaves the file as it was.
    editor.send("M-f");
    editor.send("s");
    editor.send("M-x");
    ASSERT_TRUE(editor.waitFor("EXIT=0"));
    EXPECT_EQ(dir.read("crlf.c"), source);
}
