#include <gtest/gtest.h>

#include "tmux_session.h"

TEST(FilesEndToEnd, ACrLfSourceOpensColouredWithItsStatusAndSavesBackUnchanged) {
    EditorDir dir;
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
    std::string keyword = colourAt(coloured, "int"), plain = colourAt(coloured, " main"),
                comment = colourAt(coloured, "/* done");
    EXPECT_NE(keyword, plain);
    EXPECT_NE(comment, plain);
    EXPECT_NE(comment, keyword);
    // File Save on the unchanged document leaves the file as it was.
    editor.send("M-f s");
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("crlf.c"), source);
}
