#include <gtest/gtest.h>
#include <unistd.h>

#include "tmux_session.h"

TEST(EndToEnd, StartsFullScreenAndAltXRestoresTheTerminal) {
    ScratchDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    EXPECT_EQ(editor.row(0).substr(0, 34), "  File  Edit  Search  Window  Help");
    editor.send("M-x");
    ASSERT_TRUE(editor.waitFor("EXIT=0"));
    std::string after = editor.screen();
    EXPECT_EQ(after.find("Exit Alt-X"), std::string::npos);
    EXPECT_EQ(after.find("File  Edit"), std::string::npos);
}

TEST(EndToEnd, CtrlNOpensANewFileWindowAtTheFirstCascadePlace) {
    ScratchDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    editor.send("C-n");
    ASSERT_TRUE(editor.waitFor("New File"));
    std::string top = editor.row(7);
    EXPECT_EQ(top.rfind("░░░░░╔", 0), 0u) << top;  // column 5 of screen row 7
    EXPECT_NE(top.find(" New File "), std::string::npos);
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, FileNamedOnTheCommandLineOpens) {
    ScratchDir dir;
    dir.write("hello.c", "int main(void) { return 0; }\n");
    TmuxSession editor(dir.path(), "./pennix hello.c missing.c");
    ASSERT_TRUE(editor.waitFor(" missing.c "));
    EXPECT_NE(editor.row(7).find(" hello.c "), std::string::npos);
    // A name that does not exist yet opens an empty window under it, in front.
    EXPECT_NE(editor.row(8).find(" missing.c "), std::string::npos);
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, RefusesWithoutATerminalAndAnswersHelpAndVersion) {
    ScratchDir dir;
    int status = 0;
    std::string out = runCommand("cd " + dir.path() + " && ./pennix < /dev/null | cat", &status);
    EXPECT_NE(out.find("pennix: "), std::string::npos);
    EXPECT_EQ(out.find('\033'), std::string::npos);  // no screen garbage
    out = runCommand("cd " + dir.path() + " && ./pennix </dev/null >/dev/null; echo rc=$?");
    EXPECT_NE(out.find("rc=1"), std::string::npos);
    out = runCommand(dir.path() + "/pennix --version", &status);
    EXPECT_NE(out.find("5.0.3.1"), std::string::npos);
    EXPECT_EQ(status, 0);
    out = runCommand(dir.path() + "/pennix --help", &status);
    EXPECT_NE(out.find("Usage"), std::string::npos);
    EXPECT_EQ(status, 0);
    out = runCommand("cd " + dir.path() + " && TERM=nosuchterm script -qec ./pennix /dev/null; echo rc=$?");
    EXPECT_NE(out.find("rc=1"), std::string::npos);
}

TEST(EndToEnd, TerminationBySignalStillRestoresTheTerminal) {
    struct Case {
        const char *signal;
        int status;
    };
    for (Case c : {Case{"TERM", 143}, Case{"QUIT", 131}, Case{"INT", 130}}) {
        ScratchDir dir;
        std::string marker = "term-" + std::to_string(getpid()) + ".c";
        dir.write(marker, "x\n");
        // After the editor the shell reports whether the line discipline is cooked again.
        TmuxSession editor(dir.path(),
                           "./pennix " + marker + "; r=$?; stty -a | grep -q -- -icanon && echo RAW; (exit $r)");
        ASSERT_TRUE(editor.waitFor("Exit Alt-X")) << c.signal;
        runCommand(std::string("pkill -") + c.signal + " -f '^[.]/pennix " + marker + "'");  // not the shell
        ASSERT_TRUE(editor.waitFor("EXIT=" + std::to_string(c.status))) << c.signal;
        EXPECT_EQ(editor.screen().find("Exit Alt-X"), std::string::npos) << c.signal;
        EXPECT_EQ(editor.screen().find("RAW"), std::string::npos) << c.signal;
        EXPECT_EQ(editor.format("#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "0000")
            << c.signal;
    }
}

TEST(EndToEnd, WindowMenuAfterItsEntryClosedStillOpens) {
    // Once a crash: the Window menu left on a window's entry, that window
    // closed, the menu opened again.
    ScratchDir dir;
    TmuxSession editor(dir.path(), "./pennix");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X"));
    editor.send("C-n");
    ASSERT_TRUE(editor.waitFor("New File"));
    for (const char *k : {"M-w", "Down", "Escape", "M-F3", "M-w", "Down"})
        editor.send(k);
    ASSERT_TRUE(editor.waitFor("Close all"));
    editor.send("Escape");
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}

TEST(EndToEnd, DosRunsAShellAndComesBack) {
    ScratchDir dir;
    dir.write("a.c", "int a;\n");
    TmuxSession editor(dir.path(), "SHELL=/bin/sh ./pennix a.c");
    ASSERT_TRUE(editor.waitFor("01│int a;"));
    editor.send("M-f");
    editor.send("d");
    ASSERT_TRUE(editor.waitFor("Exit Alt-X", false));
    editor.type("echo in-the-shell-$((6*7))");
    editor.send("Enter");
    ASSERT_TRUE(editor.waitFor("in-the-shell-42"));
    editor.type("exit");
    editor.send("Enter");
    EXPECT_TRUE(editor.waitFor("01│int a;"));
    EXPECT_TRUE(editor.waitFor("Exit Alt-X"));
    editor.send("M-x");
    EXPECT_TRUE(editor.waitFor("EXIT=0"));
}
