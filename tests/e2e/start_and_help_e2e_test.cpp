// What a user meets around the editing: where the settings go, names and
// lines on the command line, help, the menus' keys, window sizes, install.
#include <gtest/gtest.h>

#include <filesystem>

#include "tmux_session.h"

TEST(StartAndHelpEndToEnd, StartedThroughPathTheSettingsGoToTheUsersFolderNeverTheCurrentOne) {
    EditorDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() + "/bin");
    fs::create_directories(dir.path() + "/work");
    // A copy, not a link: the program's own folder is then bin/, which has no pennix.cfg.
    fs::copy_file(PENNIX_BINARY, dir.path() + "/bin/pennix");
    std::string xdg = dir.path() + "/xdg";
    TmuxSession editor(dir.path() + "/work", "XDG_CONFIG_HOME=" + xdg + " PATH=" + dir.path() + "/bin:$PATH pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    ASSERT_TRUE(editor.sendUntil("M-o", "Tab Spacing"));
    ASSERT_TRUE(editor.sendUntil("7 Enter", "Tab Spacing", false));
    ASSERT_TRUE(editor.quit());
    EXPECT_NE(dir.read("xdg/pennix/pennix.cfg").find("indent=\"7\""), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir.path() + "/work"));
    EXPECT_FALSE(fs::exists(dir.path() + "/bin/pennix.cfg"));
}

TEST(StartAndHelpEndToEnd, PlusNAndFileColonNOpenAtTheirLines) {
    EditorDir dir;
    dir.write("a.c", numberedLines(30));
    dir.write("b.c", numberedLines(30));
    TmuxSession editor(dir.path(), "./pennix +12 a.c b.c:7");
    ASSERT_TRUE(editor.waitFor("Line: 7"));
    EXPECT_NE(editor.screen().find("line 7"), std::string::npos);
    EXPECT_TRUE(editor.sendUntil("F6", "Line: 12"));
    EXPECT_TRUE(editor.quit());
    std::string help = runCommand(std::string(PENNIX_BINARY) + " --help");
    EXPECT_NE(help.find("+N FILE"), std::string::npos) << help;
    EXPECT_NE(help.find("FILE:N"), std::string::npos) << help;
}

TEST(StartAndHelpEndToEnd, CommandLineNamesNewOnesOpenEmptyBadOnesAreRefused) {
    EditorDir dir;
    std::filesystem::create_directories(dir.path() + "/sub");
    TmuxSession editor(dir.path(), "./pennix new.c sub nowhere/x.c");
    ASSERT_TRUE(editor.waitFor("sub is a directory"));
    // The box wraps the message: "The directory of nowhere/x.c does" / "not exist".
    ASSERT_TRUE(editor.sendUntil("Enter", "The directory of nowhere/x.c does")) << editor.screen();
    EXPECT_NE(editor.screen().find("not exist"), std::string::npos);
    ASSERT_TRUE(editor.sendUntil("Enter", " new.c "));
    editor.type("hi");
    editor.send("C-s");
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("new.c"), "hi");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/nowhere"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/sub.bak"));
}

TEST(StartAndHelpEndToEnd, F1ShowsTheKeysAndTheMenusShowTheirKeys) {
    EditorDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    ASSERT_TRUE(editor.sendUntil("F1", "Ctrl+A"));
    ASSERT_TRUE(editor.sendUntil("End", "is the way to match any run"));
    ASSERT_TRUE(editor.sendUntil("Escape", "is the way to match any run", false));

    ASSERT_TRUE(editor.sendUntil("M-f", "Ctrl+O"));
    std::string shot = editor.screen();
    for (const char *text : {"Ctrl+N", "Ctrl+S", "Alt+F3", "Alt+O", "Alt+X"})
        EXPECT_NE(shot.find(text), std::string::npos) << text;
    // The dead print items are grey, unlike their neighbours.
    std::string coloured = editor.screenWithColours();
    EXPECT_NE(colourAt(coloured, "rinter setup"), colourAt(coloured, "ave as"));
    ASSERT_TRUE(editor.sendUntil("Right", "Ctrl+Y"));
    EXPECT_NE(editor.screen().find("Redo"), std::string::npos);
    ASSERT_TRUE(editor.sendUntil("Escape", "Ctrl+Y", false));
    editor.send("Escape");  // off the menu bar: a Ctrl key right after an Esc is still its own key
    // Ctrl+O opens a file by name; a new name is a new file.
    ASSERT_TRUE(editor.sendUntil("C-o", "Open File"));
    editor.type("fresh.c\n");
    ASSERT_TRUE(editor.waitFor(" fresh.c "));
    EXPECT_TRUE(editor.quit());
}

TEST(StartAndHelpEndToEnd, NewWindowsGrowWithTheTerminalAndAlwaysShowWhole) {
    EditorDir dir;
    struct Size {
        int width, height;
        int left, top, right, bottom;  // the first window's frame corners on the screen
    } sizes[] = {{80, 25, 5, 7, 49, 21}, {200, 60, 12, 14, 123, 50}};
    for (const Size &s : sizes) {
        TmuxSession editor(dir.path(), "./pennix", s.width, s.height);
        ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
        ASSERT_TRUE(editor.sendUntil("C-n", "New File"));
        std::string top = editor.row(s.top), bottom = editor.row(s.bottom);
        // Rows as UTF-8: compare the frame's corners by their glyphs' columns.
        auto column = [](const std::string &row, const std::string &glyph) {
            size_t at = row.find(glyph);
            if (at == std::string::npos)
                return -1;
            int cells = 0;
            for (size_t i = 0; i < at; ++i)
                cells += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
            return cells;
        };
        EXPECT_EQ(column(top, "╔"), s.left) << s.width << ": " << top;
        EXPECT_EQ(column(top, "╗"), s.right) << s.width << ": " << top;
        EXPECT_EQ(column(bottom, "╚"), s.left) << s.width << ": " << bottom;
        EXPECT_TRUE(editor.quit());
    }
    // On 30 rows every new window shows whole: its bottom frame stays above the status line.
    TmuxSession editor(dir.path(), "./pennix", 100, 30);
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    for (int i = 0; i < 12; ++i) {
        std::string before = editor.screen();
        editor.send("C-n");
        editor.waitForChange(before);
        // Only the active window has a double frame.
        EXPECT_NE(editor.screen().find("╚"), std::string::npos) << "window " << i + 1 << "\n" << editor.screen();
    }
    EXPECT_TRUE(editor.quit());
}

TEST(StartAndHelpEndToEnd, MakeInstallPutsTheBinaryAndTheManualPageUnderThePrefix) {
    EditorDir dir;
    std::string build = std::filesystem::path(PENNIX_BINARY).parent_path().string();
    std::string make = "make -s -C " + std::string(PENNIX_SOURCE_DIR) + " BUILD=" + build + " DESTDIR=" + dir.path() +
                       "/root PREFIX=/opt/pn ";
    int status = -1;
    std::string out = runCommand(make + "install", &status);
    ASSERT_EQ(status, 0) << out;
    std::string root = dir.path() + "/root/opt/pn";
    EXPECT_NE(runCommand(root + "/bin/pennix --version").find("pennix 5.0.3.1"), std::string::npos);
    std::string page = runCommand("MANWIDTH=80 man -l " + root + "/share/man/man1/pennix.1", &status);
    EXPECT_EQ(status, 0) << page;
    for (const char *section : {"SYNOPSIS", "OPTIONS", "KEYS", "FILES", "EXIT STATUS", "pennix.cfg", "+N"})
        EXPECT_NE(page.find(section), std::string::npos) << section << "\n" << page;
    out = runCommand(make + "uninstall", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_FALSE(std::filesystem::exists(root + "/bin/pennix"));
    EXPECT_FALSE(std::filesystem::exists(root + "/share/man/man1/pennix.1"));
}
