// Editing in the built editor as a user does it: typing, selecting a word,
// cut and paste, undo, a terminal paste, and saving byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <string>

#include "tmux_session.h"

namespace {
const std::string function = "int add(int a, int b)\n{\n    return a + b;\n}\n";
// What the user types for it: the editor indents the body itself.
const std::string typedFunction = "int add(int a, int b)\n{\nreturn a + b;\n}\n";

std::string withCrLf(std::string text) {
    for (size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 2))
        text.insert(p, "\r");
    return text;
}

// Types the function at the end of the text, cuts its first word with
// Shift+Ctrl+Right, pastes it at the end, undoes both and saves.
void typeCutPasteUndoSave(TmuxSession &editor) {
    editor.send("C-End");
    editor.type(typedFunction);
    ASSERT_TRUE(editor.waitFor("return a + b;"));
    // The line shows "add(int a, int b)" before the cut too: wait for the word to go.
    ASSERT_TRUE(editor.sendUntil("Up Up Up Up Home S-C-Right C-x", "int add", false));
    EXPECT_NE(editor.screen().find("add(int a, int b)"), std::string::npos);
    ASSERT_TRUE(editor.sendUntil("C-End C-v C-z C-z", "int add(int a, int b)"));
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(editor.quit());
}
}  // namespace

TEST(EditingEndToEnd, TypedCodeWithACutPasteAndTwoUndosIsSavedByteForByte) {
    EditorDir dir;
    dir.write("add.c", "");
    TmuxSession editor(dir.path(), "./pennix add.c");
    ASSERT_TRUE(editor.waitFor("Size: 0"));
    typeCutPasteUndoSave(editor);
    EXPECT_EQ(dir.read("add.c"), function);
}

TEST(EditingEndToEnd, ACrLfFileKeepsItsLineEndsAndLeavesABackup) {
    EditorDir dir;
    const std::string old = "/* old */\r\n";
    dir.write("crlf.c", old);
    const std::string path = dir.path() + "/crlf.c";
    utimbuf stamp{1000000000, 1000000000};
    ASSERT_EQ(utime(path.c_str(), &stamp), 0);
    TmuxSession editor(dir.path(), "./pennix crlf.c");
    ASSERT_TRUE(editor.waitFor("/* old */"));
    typeCutPasteUndoSave(editor);
    EXPECT_EQ(dir.read("crlf.c"), withCrLf("/* old */\n" + function));
    EXPECT_EQ(dir.read("crlf.c.bak"), old);
    struct stat backup {};
    ASSERT_EQ(stat((dir.path() + "/crlf.c.bak").c_str(), &backup), 0);
    EXPECT_EQ(backup.st_mtime, 1000000000);
}

TEST(EditingEndToEnd, ATerminalPasteArrivesUnindentedAndGoesWithOneUndo) {
    EditorDir dir;
    const std::string source = "void f(void)\n{\n    x = 1;\n}\n";
    dir.write("paste.c", source);
    TmuxSession editor(dir.path(), "./pennix paste.c");
    ASSERT_TRUE(editor.waitFor("x = 1;"));
    editor.send("Down Down End");
    editor.paste("\ny = 2;\nif (y)\n\tz = 3; /* set */");
    ASSERT_TRUE(editor.waitFor("z = 3; /* set */"));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(dir.read("paste.c"), "void f(void)\n{\n    x = 1;\ny = 2;\nif (y)\n\tz = 3; /* set */\n}\n");
    ASSERT_TRUE(editor.sendUntil("C-z", "y = 2;", false));
    editor.send("C-s");
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("paste.c"), source);
}
