/*
 * End-to-end tests, in a tmux session, that the editor keeps unsaved text when it is hung up,
 * crashed, terminated or cut off from its terminal, and that it gives back the terminal and takes
 * it again when stopped and continued. withPid runs the editor through a shell that writes its own
 * process id to "pid" and then execs, so that id is the editor's. The tests check the ".save"
 * copies beside the files, the fallback folder under XDG_STATE_HOME, the messages on standard
 * error, and that the original files stay as they were.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tmux_session.h"

namespace {
// The editor started so that its process id lands in the file "pid".
std::string withPid(const std::string &arguments) { return "sh -c 'echo $$ > pid; exec ./pennix " + arguments + "'"; }

// std::stoi throws if the file does not start with a number.
pid_t pidIn(const ScratchDir &dir) { return static_cast<pid_t>(std::stoi(dir.read("pid"))); }

// Signal 0 sends nothing; kill only reports whether the process exists and may be signalled.
bool alive(pid_t pid) { return kill(pid, 0) == 0; }
}  // namespace

TEST(EmergencyEndToEnd, AKilledOrCrashedEditorKeepsEveryUnsavedText) {
    struct Case {
        const char *signal;
        int status;
    };
    // A shell reports death by a signal as 128 plus its number: HUP is 1, giving 129, and SEGV is
    // 11, giving 139.
    for (Case c : {Case{"HUP", 129}, Case{"SEGV", 139}}) {
        EditorDir dir;
        // The name holds this test's process id, so the anchored pkill pattern matches only this
        // run's editor.
        std::string marker = "kept-" + std::to_string(getpid()) + ".c";
        dir.write(marker, "old\n");
        TmuxSession editor(dir.path(), pennixThenTerminalCheck(marker));
        ASSERT_TRUE(editor.waitFor("01│old")) << c.signal;
        editor.type("new ");
        ASSERT_TRUE(editor.sendUntil("C-n", "New File")) << c.signal;
        editor.type("draft");
        editor.send("Enter");
        editor.type("two");
        ASSERT_TRUE(editor.waitFor("two")) << c.signal;
        runCommand(std::string("pkill -") + c.signal + " -f '^[.]/pennix " + marker + "'");
        ASSERT_TRUE(editor.waitFor("EXIT=" + std::to_string(c.status))) << c.signal;
        EXPECT_EQ(editor.screen().find("RAW"), std::string::npos) << c.signal;
        EXPECT_NE(editor.screen().find("unsaved text kept in"), std::string::npos) << c.signal;
        EXPECT_EQ(dir.read(marker + ".save"), "new old\n") << c.signal;
        // The untitled document is kept as pennix.1.save; it has no final newline because none was
        // typed after "two".
        EXPECT_EQ(dir.read("pennix.1.save"), "draft\ntwo") << c.signal;
        EXPECT_EQ(dir.read(marker), "old\n") << c.signal;  // the file itself untouched
    }
}

TEST(EmergencyEndToEnd, EveryModifiedDocumentIsKeptOnSigtermTheRefusedOnesInTheFallbackFolder) {
    EditorDir dir;
    constexpr int files = 70;
    std::string names;
    for (int i = 0; i < files; ++i) {
        std::string name = "f" + std::to_string(100 + i) + ".c";
        dir.write(name, "old\n");
        names += " " + name;
    }
    std::filesystem::create_directory(dir.path() + "/gone");
    dir.write("gone/g.c", "old\n");
    TmuxSession editor(dir.path(), "XDG_STATE_HOME=$PWD/state " + withPid(names + " gone/g.c 2>report"));
    ASSERT_TRUE(editor.waitFor("01│old"));
    std::string keys;
    // 71 rounds for 71 windows (70 files and g.c): each round types "n" and F6 moves on, so every
    // window gets one "n" and the last F6 returns to the first window, which then also gets "END".
    // The fallback check shows that window is g.c.
    for (int i = 0; i <= files; ++i)
        keys += "n F6 ";
    editor.send(keys + "E N D");
    ASSERT_TRUE(editor.waitFor("01│nENDold"));  // round all the windows and back to the first
    // With its directory gone, writing g.c.save fails, so the copy must go to the fallback folder.
    std::filesystem::remove_all(dir.path() + "/gone");  // g.c's folder now refuses its copy

    kill(pidIn(dir), SIGTERM);
    // 143 is 128 plus 15, SIGTERM.
    ASSERT_TRUE(editor.waitFor("EXIT=143"));
    int kept = 0;
    for (int i = 0; i < files; ++i) {
        std::string copy = dir.read("f" + std::to_string(100 + i) + ".c.save");
        kept += copy == "nold\n";
    }
    EXPECT_EQ(kept, files);
    // The fallback name is the file name, '@', then the directory path without its root, with '/'
    // turned into '%'. For /tmp/x that gives state/pennix/g.c@tmp%x%gone.save.
    std::string folder = std::filesystem::path(dir.path()).relative_path().string();
    for (char &c : folder)
        c = c == '/' ? '%' : c;
    std::string fallback = "state/pennix/g.c@" + folder + "%gone.save";
    EXPECT_EQ(dir.read(fallback), "nENDold\n");
    // The editor's standard error, sent to this file by "2>report".
    std::string report = dir.read("report");
    EXPECT_NE(report.find("pennix: cannot write " + dir.path() + "/gone/g.c.save: No such file or directory"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("kept in " + dir.path() + "/" + fallback), std::string::npos) << report;
}

TEST(EmergencyEndToEnd, AVanishedTerminalKeepsTheUnsavedTextAndEndsTheEditor) {
    EditorDir dir;
    dir.write("v.c", "old\n");
    pid_t pid = 0;
    {
        // In a session of its own, the editor gets no hang-up when its terminal goes.
        TmuxSession editor(dir.path(), "setsid -w " + withPid("v.c"));
        ASSERT_TRUE(editor.waitFor("01│old"));
        editor.type("new ");
        ASSERT_TRUE(editor.waitFor("01│new old"));
        pid = pidIn(dir);
    }  // the terminal closes
    // Polls until the editor has ended; if it has not, it is killed so that it does not outlive
    // the test.
    bool ended = eventually([&] { return !alive(pid); });
    if (!ended)
        kill(pid, SIGKILL);
    EXPECT_TRUE(ended);
    EXPECT_EQ(dir.read("v.c.save"), "new old\n");
    EXPECT_EQ(dir.read("v.c"), "old\n");
}

TEST(EmergencyEndToEnd, AStoppedEditorGivesTheTerminalBackAndTakesItAgainWhenContinued) {
    EditorDir dir;
    dir.write("t.c", "old\n");
    // A shell with job control, as a user has it: the stop hands it the terminal, fg hands it back.
    TmuxSession editor(dir.path(), "PS1=ready$ bash --norc --noprofile -i");
    ASSERT_TRUE(editor.waitFor("ready$"));
    editor.type(withPid("t.c") + "\n");
    ASSERT_TRUE(editor.waitFor("01│old"));
    const pid_t pid = pidIn(dir);
    // The tmux flags for the alternate screen and for mouse reporting: "11" means both are on,
    // "00" both off.
    auto modes = [&] { return editor.format("#{alternate_on}#{mouse_any_flag}"); };
    ASSERT_EQ(modes(), "11");

    kill(pid, SIGTSTP);
    EXPECT_TRUE(editor.waitFor("Stopped"));
    EXPECT_EQ(modes(), "00");

    editor.type("fg\n");
    EXPECT_TRUE(eventually([&] { return modes() == "11"; })) << modes();
    EXPECT_TRUE(editor.waitFor("01│old"));  // drawn again in full
    EXPECT_TRUE(editor.waitFor("Exit Alt-X"));
    editor.type("x");
    EXPECT_TRUE(editor.waitFor("01│xold"));
    // Ends the editor directly, without the usual quit.
    kill(pid, SIGKILL);
}
