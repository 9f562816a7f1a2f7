#include <gtest/gtest.h>
#include <unistd.h>

#include "tmux_session.h"

TEST(EndToEnd, AKilledOrCrashedEditorKeepsEveryUnsavedText) {
    struct Case {
        const char *signal;
        int status;
    };
    for (Case c : {Case{"HUP", 129}, Case{"SEGV", 139}}) {
        ScratchDir dir;
        std::string marker = "kept-" + std::to_string(getpid()) + ".c";
        dir.write(marker, "old\n");
        TmuxSession editor(dir.path(),
                           "./pennix " + marker + "; r=$?; stty -a | grep -q -- -icanon && echo RAW; (exit $r)");
        ASSERT_TRUE(editor.waitFor("01│old")) << c.signal;
        editor.type("new ");
        editor.send("C-n");
        ASSERT_TRUE(editor.waitFor("New File")) << c.signal;
        editor.type("draft");
        editor.send("Enter");
        editor.type("two");
        ASSERT_TRUE(editor.waitFor("two")) << c.signal;
        runCommand(std::string("pkill -") + c.signal + " -f '^[.]/pennix " + marker + "'");
        ASSERT_TRUE(editor.waitFor("EXIT=" + std::to_string(c.status))) << c.signal;
        EXPECT_EQ(editor.screen().find("RAW"), std::string::npos) << c.signal;
        EXPECT_NE(editor.screen().find("unsaved text kept in"), std::string::npos) << c.signal;
        EXPECT_EQ(dir.read(marker + ".save"), "new old\n") << c.signal;
        EXPECT_EQ(dir.read("pennix.1.save"), "draft\ntwo") << c.signal;
        EXPECT_EQ(dir.read(marker), "old\n") << c.signal;  // the file itself untouched
    }
}
