/*
 * Starts the built editor inside tmux and checks the terminal around it. The tests cover the menu
 * bar at start-up, the screen after Alt-X or a killing signal, and files named on the command
 * line. They also cover the refusal to run without a usable terminal, the --help and --version
 * answers, the Window menu after its window closes, and the DOS shell round trip.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "tmux_session.h"

TEST(ShellEndToEnd, StartsFullScreenAndAltXRestoresTheTerminal) {
    EditorDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    // Screen row 0 is the menu bar; its first 34 characters are the menu names.
    EXPECT_EQ(editor.row(0).substr(0, 34), "  File  Edit  Search  Window  Help");
    ASSERT_TRUE(editor.quit());
    // After quitting, tmux shows the shell screen again, with no trace of the editor's bar.
    std::string after = editor.screen();
    EXPECT_EQ(after.find("Exit Alt-X"), std::string::npos);
    EXPECT_EQ(after.find("File  Edit"), std::string::npos);
}

TEST(ShellEndToEnd, CtrlNOpensANewFileWindowAtTheFirstCascadePlace) {
    EditorDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    ASSERT_TRUE(editor.sendUntil("C-n", "New File"));
    std::string top = editor.row(7);
    // rfind at position 0 is a prefix test: five desktop shade cells, then the window's top-left
    // corner.
    EXPECT_EQ(top.rfind("░░░░░╔", 0), 0u) << top;  // column 5 of screen row 7
    EXPECT_NE(top.find(" New File "), std::string::npos);
    EXPECT_TRUE(editor.quit());
}

TEST(ShellEndToEnd, FileNamedOnTheCommandLineOpens) {
    EditorDir dir;
    dir.write("hello.c", "int main(void) { return 0; }\n");
    TmuxSession editor(dir.path(), "./pennix hello.c missing.c");
    ASSERT_TRUE(editor.waitFor(" missing.c "));
    // hello.c opens first, so its title sits on row 7; missing.c cascades one row lower.
    EXPECT_NE(editor.row(7).find(" hello.c "), std::string::npos);
    // A name that does not exist yet opens an empty window under it, in front.
    EXPECT_NE(editor.row(8).find(" missing.c "), std::string::npos);
    EXPECT_TRUE(editor.quit());
}

TEST(ShellEndToEnd, RefusesWithoutATerminalAndAnswersHelpAndVersion) {
    EditorDir dir;
    int status = 0;
    // With stdin from /dev/null and stdout piped to cat, there is no terminal, so the editor must
    // print a plain message and no escape sequences.
    std::string out = runCommand("cd " + dir.path() + " && ./pennix < /dev/null | cat", &status);
    EXPECT_NE(out.find("pennix: "), std::string::npos);
    EXPECT_EQ(out.find('\033'), std::string::npos);  // no screen garbage
    // The echo reports the editor's own exit status, which must be 1.
    out = runCommand("cd " + dir.path() + " && ./pennix </dev/null >/dev/null; echo rc=$?");
    EXPECT_NE(out.find("rc=1"), std::string::npos);
    out = runCommand(dir.path() + "/pennix --version", &status);
    EXPECT_NE(out.find("5.0.3.1"), std::string::npos);
    EXPECT_EQ(status, 0);
    out = runCommand(dir.path() + "/pennix --help", &status);
    EXPECT_NE(out.find("Usage"), std::string::npos);
    EXPECT_EQ(status, 0);
    // script supplies a pseudo terminal, but the unknown TERM still makes the editor exit with 1.
    out = runCommand("cd " + dir.path() + " && TERM=nosuchterm script -qec ./pennix /dev/null; echo rc=$?");
    EXPECT_NE(out.find("rc=1"), std::string::npos);
}

TEST(ShellEndToEnd, TerminationBySignalStillRestoresTheTerminal) {
    struct Case {
        const char *signal;
        int status;
    };
    // Each expected status is 128 plus the signal number: TERM 15 gives 143, QUIT 3 gives 131, INT
    // 2 gives 130.
    for (Case c : {Case{"TERM", 143}, Case{"QUIT", 131}, Case{"INT", 130}}) {
        EditorDir dir;
        // The process id makes the file name, and so the pkill pattern, unique to this run.
        std::string marker = "term-" + std::to_string(getpid()) + ".c";
        dir.write(marker, "x\n");
        TmuxSession editor(dir.path(), pennixThenTerminalCheck(marker));
        ASSERT_TRUE(editor.waitFor("Exit Alt-X")) << c.signal;
        runCommand(std::string("pkill -") + c.signal + " -f '^[.]/pennix " + marker + "'");  // not the shell
        ASSERT_TRUE(editor.waitFor("EXIT=" + std::to_string(c.status))) << c.signal;
        EXPECT_EQ(editor.screen().find("Exit Alt-X"), std::string::npos) << c.signal;
        EXPECT_EQ(editor.screen().find("RAW"), std::string::npos) << c.signal;
        // All four tmux flags at 0 mean the alternate screen and every mouse mode were switched
        // off.
        EXPECT_EQ(editor.format("#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "0000")
            << c.signal;
    }
}

TEST(ShellEndToEnd, WindowMenuAfterItsEntryClosedStillOpens) {
    // Once a crash: the Window menu left on a window's entry, that window
    // closed, the menu opened again.
    EditorDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    ASSERT_TRUE(editor.sendUntil("C-n", "New File"));
    ASSERT_TRUE(editor.sendUntil("M-w Down", "Close all"));
    ASSERT_TRUE(editor.sendUntil("Escape", "Close all", false));
    // Alt+F3 closes the new window, the one whose entry the Window menu was left on.
    ASSERT_TRUE(editor.sendUntil("M-F3", "New File", false));
    ASSERT_TRUE(editor.sendUntil("M-w Down", "Close all"));
    EXPECT_TRUE(editor.sendUntil("Escape", "Close all", false));
    EXPECT_TRUE(editor.quit());
}

TEST(ShellEndToEnd, DosRunsAShellAndComesBack) {
    EditorDir dir;
    dir.write("a.c", "int a;\n");
    TmuxSession editor(dir.path(), "SHELL=/bin/sh ./pennix a.c");
    ASSERT_TRUE(editor.waitFor("01│int a;"));
    // The bar's Exit Alt-X text vanishing shows the editor has handed the terminal to the shell.
    ASSERT_TRUE(editor.sendUntil("M-f d", "Exit Alt-X", false));
    // Only a shell expands $((6*7)) to 42, so the typed echo line alone cannot match.
    editor.type("echo in-the-shell-$((6*7))\n");
    ASSERT_TRUE(editor.waitFor("in-the-shell-42"));
    editor.type("exit\n");
    EXPECT_TRUE(editor.waitFor("01│int a;"));
    EXPECT_TRUE(editor.waitFor("Exit Alt-X"));
    EXPECT_TRUE(editor.quit());
}
