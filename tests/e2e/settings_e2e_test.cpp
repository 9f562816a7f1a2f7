/*
 * Runs the editor against a pennix.cfg written into the test folder and checks the file
 * afterwards. One test checks that the Reopen list follows the recent-files order and that
 * reopening an entry moves it to the front when the configuration is written back. The other
 * checks that a run changing no setting leaves both the bytes and the modification time of
 * pennix.cfg as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "tmux_session.h"

namespace {
// Builds a fixed configuration whose recent-files list names first.c, second.asm and third.rc, in
// that order, as absolute paths under dir.
std::string configWith(const std::string &dir) {
    return "<?xml version=\"1.0\"?>\n<PENNIXCFG>\n"
           "\t<AUTOFORMAT format=\"1\" indent=\"1\" colorize=\"1\"/>\n"
           "\t<TABS asSpaces=\"1\" indent=\"4\"/>\n"
           "\t<GENERAL parenMatch=\"1\" backupFiles=\"1\" showLineNumbers=\"1\"/>\n"
           "\t<FILEMRU>\n"
           "\t\t<ITEM title=\"first.c\">" +
           dir +
           "/first.c</ITEM>\n"
           "\t\t<ITEM title=\"second.asm\">" +
           dir +
           "/second.asm</ITEM>\n"
           "\t\t<ITEM title=\"third.rc\">" +
           dir +
           "/third.rc</ITEM>\n"
           "\t</FILEMRU>\n</PENNIXCFG>\n";
}

// If stat fails, the zero-initialised struct makes this return 0.
long modificationTime(const std::string &path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return static_cast<long>(info.st_mtime);
}
}  // namespace

TEST(SettingsEndToEnd, ReopenListsTheRecentFilesInFileOrderAndReopensOne) {
    EditorDir dir;
    for (const char *name : {"first.c", "second.asm", "third.rc"})
        dir.write(name, "x\n");
    std::string config = configWith(dir.path());
    dir.write("pennix.cfg", config);
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    // Waits for third.rc because it is the last entry, so the whole list is on screen.
    ASSERT_TRUE(editor.sendUntil("M-f r", "third.rc"));
    std::string shot = editor.screen();
    size_t first = shot.find("first.c"), second = shot.find("second.asm"), third = shot.find("third.rc");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The list keeps the file's order: first.c, then second.asm, then third.rc.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Down moves from the first entry to the second, so the window that opens is titled
    // second.asm.
    ASSERT_TRUE(editor.sendUntil("Down Enter", " second.asm "));
    ASSERT_TRUE(editor.quit());
    // Reopening moved the file to the front, and the file was written again.
    std::string saved = dir.read("pennix.cfg");
    // The configuration written at quit lists second.asm ahead of first.c.
    size_t s = saved.find("second.asm</ITEM>"), f = saved.find("first.c</ITEM>");
    ASSERT_NE(s, std::string::npos) << saved;
    EXPECT_LT(s, f);
}

TEST(SettingsEndToEnd, ARunThatChangesNothingLeavesTheConfigurationUntouched) {
    EditorDir dir;
    std::string config = configWith(dir.path());
    dir.write("pennix.cfg", config);
    std::string path = dir.path() + "/pennix.cfg";
    // An old, known time shows any rewrite, even one with identical content.
    struct utimbuf old {
        1000000000, 1000000000
    };
    utime(path.c_str(), &old);
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    // Opening a new window changes what is on screen but touches no setting.
    editor.send("C-n");
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("pennix.cfg"), config);
    EXPECT_EQ(modificationTime(path), 1000000000L);
}
