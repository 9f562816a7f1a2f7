#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "tests/app/app_fixture.h"
#include "tv/message_numbers.h"
#include "windows/emergency_save.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

namespace {
void modify(DWINFO *w, const char *text) {
    w->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    w->editor->handleMessage(EM_SETMODIFY, 1, 0);
}

// Runs in a scratch directory with the fallback folder inside it.
class EmergencySaveTest : public AppTest {
protected:
    ScratchDir dir;
    InDirectory here{dir.root()};
    std::string state = dir.path("state");

    void SetUp() override {
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        armEmergencySave();
    }
    void TearDown() override {
        AppTest::TearDown();
        unsetenv("XDG_STATE_HOME");
    }

    // What the next start says about copies of the files it opens.
    std::string noticeAtStart(const std::vector<std::string> &files) {
        app.reset();
        std::string shot;
        screen.onStarved = [&] {
            if (shot.empty())
                shot = screen.screenText();
        };
        start(files);
        screen.onStarved = nullptr;
        return shot;
    }

    int filesIn(const std::string &folder) {
        int n = 0;
        if (std::filesystem::exists(folder))
            for ([[maybe_unused]] auto &e : std::filesystem::recursive_directory_iterator(folder))
                n += e.is_regular_file();
        return n;
    }
};
}  // namespace

TEST_F(EmergencySaveTest, ModifiedDocumentsAreKeptWhenTheProgramIsKilled) {
    std::string crlf = dir.write("dos.c", "old\r\n");
    std::string plain = dir.write("plain.c", "same\n");
    dir.write("dos.c.save", "an earlier copy");
    dir.write("dos.c.save.part", "half a copy");  // a run killed while writing it
    start({crlf, plain});
    DWINFO *dos = windowChain->nextWindow;
    modify(dos, "int a;\nint b;\n");
    dos->handleMessage(WM_COMMAND, wcNewView, 0);  // a second view: still one copy
    pump();
    key(kbCtrlN);
    modify(windowChain, "untitled\ntext");

    EXPECT_EQ(emergencySave(), 2);
    auto names = emergencyCopyNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "pennix.1.save");   // the newest window first
    EXPECT_EQ(names[1], crlf + ".save.1");  // the existing copy is left alone
    EXPECT_EQ(dir.read("pennix.1.save"), "untitled\ntext");  // a new document has LF line ends
    EXPECT_EQ(dir.read("dos.c.save.1"), "int a;\r\nint b;\r\n");
    EXPECT_EQ(dir.read("dos.c.save"), "an earlier copy");
    EXPECT_FALSE(std::filesystem::exists(plain + ".save"));
    EXPECT_EQ(dir.entries(), 6);  // no ".part" of this run left behind

    // The next start names the complete copies and opens nothing more.
    std::string notice = noticeAtStart({crlf});
    EXPECT_NE(notice.find("dos.c.save, dos.c.save.1"), std::string::npos) << notice;
    EXPECT_EQ(notice.find(".part"), std::string::npos) << notice;
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(EmergencySaveTest, ACopyItsFolderRefusesGoesToTheFallbackFolder) {
    std::filesystem::create_directory(dir.root() / "gone");
    std::string file = dir.write("gone/x.c", "old\n");
    start({file});
    modify(windowChain, "new\n");
    std::filesystem::remove_all(dir.root() / "gone");  // the file's folder now refuses the copy

    EXPECT_EQ(emergencySave(), 1);
    std::string folder = dir.root().relative_path().string();
    for (char &c : folder)
        c = c == '/' ? '%' : c;
    std::string copy = state + "/pennix/x.c@" + folder + "%gone.save";
    EXPECT_EQ(emergencyCopyNames(), std::vector<std::string>{copy});
    EXPECT_EQ(dir.read(copy), "new\n");
    EXPECT_EQ(emergencyReport(), "pennix: cannot write " + file + ".save: No such file or directory\n" +
                                     "pennix: unsaved text kept in " + copy + "\n");

    std::filesystem::create_directory(dir.root() / "gone");
    dir.write("gone/x.c", "old\n");
    EXPECT_NE(noticeAtStart({file}).find("x.c@"), std::string::npos);
}

TEST_F(EmergencySaveTest, ACopyThatCannotBeWrittenWholeIsRemovedAndReported) {
    std::string file = dir.write("big.c", "old\n");
    start({file});
    modify(windowChain, std::string(20000, 'x').c_str());

    // A file size limit makes every copy fail part way, as a full disk does.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 8192;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    int kept = emergencySave();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(kept, 0);
    EXPECT_EQ(dir.entries(), 2);  // big.c and the fallback folder: no partial copy anywhere
    EXPECT_EQ(filesIn(state), 0);
    std::string report = emergencyReport();
    EXPECT_NE(report.find("cannot write " + file + ".save: File too large\n"), std::string::npos) << report;
    EXPECT_NE(report.find("cannot write " + state + "/pennix/big.c@"), std::string::npos) << report;
    EXPECT_EQ(noticeAtStart({file}).find("Unsaved text"), std::string::npos);
}
