/*
 * Checks that emergencySave writes each modified document once to a ".save" copy in its own
 * line-end style and never overwrites an existing copy. It also checks that the next start only
 * reports those copies.
 */
#include <filesystem>

#include "app_fixture.h"
#include "editor/messages.h"
#include "windows/emergency_save.h"
#include "windows/window_messages.h"
#include "../windows/scratch.h"

namespace {
void modify(DWINFO *w, const char *text) {
    w->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    w->editor->handleMessage(EM_SETMODIFY, 1, 0);
}
}  // namespace

TEST_F(AppTest, ModifiedDocumentsAreKeptWhenTheProgramIsKilled) {
    Scratch dir;
    auto previous = std::filesystem::current_path();
    // Untitled copies are written to the current directory, so it is moved into the scratch
    // directory and restored at the end.
    std::filesystem::current_path(dir.dir);
    std::string crlf = dir.write("dos.c", "old\r\n");
    std::string plain = dir.write("plain.c", "same\n");
    dir.write("dos.c.save", "an earlier copy");
    start({crlf, plain});
    DWINFO *dos = windowChain->nextWindow, *unchanged = windowChain;
    modify(dos, "int a;\nint b;\n");
    // The second view shares the document, so it still yields one copy.
    dos->handleMessage(WM_COMMAND, wcNewView, 0);  // a second view: still one copy
    pump();
    key(kbCtrlN);
    modify(windowChain, "untitled\ntext");
    (void)unchanged;

    // Two copies: dos.c and the untitled one; plain.c is unchanged and gets none.
    EXPECT_EQ(emergencySave(), 2);
    auto names = emergencyCopyNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "pennix.1.save");   // the newest window first
    EXPECT_EQ(names[1], crlf + ".save.1");  // the existing copy is left alone
    EXPECT_EQ(dir.read("pennix.1.save"), "untitled\ntext");  // a new document has LF line ends
    EXPECT_EQ(dir.read("dos.c.save.1"), "int a;\r\nint b;\r\n");
    EXPECT_EQ(dir.read("dos.c.save"), "an earlier copy");
    EXPECT_FALSE(std::filesystem::exists(plain + ".save"));

    // The next start names the copies and opens nothing more.
    app.reset();
    std::string shot;
    // The first screen shown while waiting holds the message that names the copies left by the
    // earlier run.
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    start({crlf});
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("dos.c.save"), std::string::npos);
    EXPECT_EQ(windowCount(), 1);
    std::filesystem::current_path(previous);
}
