#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/enhanced_status_line.h"
#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "tv/menu.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

namespace {
// Backups switched off for one test; the setting comes back afterwards.
class NoBackups {
public:
    NoBackups() : saved(settings.getBackupFiles()) { settings.setBackupFiles(false); }
    ~NoBackups() { settings.setBackupFiles(saved); }

private:
    bool saved;
};

std::string editorText(DWINFO *w) {
    std::string text(static_cast<size_t>(w->editor->handleMessage(WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    w->editor->handleMessage(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string part(int n) {
    auto *line = static_cast<EnhancedStatusLine *>(shell.statusLine);
    return line->parts()[static_cast<size_t>(n - 1)].text;
}

}  // namespace

class FilesTest : public AppTest {
protected:
    ScratchDir dir;
    NoBackups noBackups;

    // Saves the current window with File Save; answers the screen of the first message shown.
    // The screen while the save waits for an answer; answer keys go first.
    std::string saveShowing(std::initializer_list<ushort> answers = {}) {
        std::string shot;
        screen.onStarved = [&] {
            if (shot.empty())
                shot = screen.screenText();
        };
        screen.pushCommand(cmSaveFile);
        for (ushort k : answers)
            screen.pushKey(k);
        pump();
        screen.onStarved = nullptr;
        return shot;
    }
    void markModified(DWINFO *w) { w->editor->handleMessage(EM_SETMODIFY, 1, 0); }
};

TEST_F(FilesTest, FilesLoadAndSaveBackByteForByteInTheirOwnLineEndStyle) {
    struct Case {
        const char *name;
        std::string file, text;
        bool crLf;
        std::string saved;
    } cases[] = {
        {"lf", "a\nb\n", "a\nb\n", false, "a\nb\n"},
        {"crlf", "a\r\nb\r\n", "a\nb\n", true, "a\r\nb\r\n"},
        {"lone cr", "a\rb\nc\n", "a\rb\nc\n", false, "a\rb\nc\n"},
        {"cr only", "one\rtwo\r", "one\rtwo\r", false, "one\rtwo\r"},
        {"mixed", "a\r\nb\nc", "a\r\nb\nc", false, "a\r\nb\nc"},
        {"mixed the other way", "a\nb\rc\nd\n", "a\nb\rc\nd\n", false, "a\nb\rc\nd\n"},
        {"crlf with lone crs", "a\rb\r\r\nc\r\n", "a\rb\r\nc\n", true, "a\rb\r\r\nc\r\n"},
        {"empty", "", "", false, ""},
        {"high bytes", "\x80\xb3\xe9\xff\n", "\x80\xb3\xe9\xff\n", false, "\x80\xb3\xe9\xff\n"},
        {"form feed and 0x1A", "a\f\nb\x1a\n", "a\f\nb\x1a\n", false, "a\f\nb\x1a\n"},
        {"no final line end", "int x;", "int x;", false, "int x;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.write("f.c", c.file);
        start({path});
        ASSERT_EQ(windowCount(), 1);
        DWINFO *w = windowChain;
        EXPECT_EQ(editorText(w), c.text);
        EXPECT_EQ(w->saveWithCrLf, c.crLf);
        EXPECT_EQ(w->editor->handleMessage(EM_GETMODIFY, 0, 0), 0);
        markModified(w);
        EXPECT_EQ(saveShowing(), "");
        EXPECT_EQ(dir.read("f.c"), c.saved);
        EXPECT_EQ(w->editor->handleMessage(EM_GETMODIFY, 0, 0), 0);
        app.reset();
    }
}

TEST_F(FilesTest, SavingKeepsABackupWithTheOldContentsAndTimes) {
    settings.setBackupFiles(true);
    std::string path = dir.write("main.c", "int a;\r\n");
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, path.c_str(), old, 0);
    start({path});
    windowChain->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("int b;\n"));
    markModified(windowChain);
    EXPECT_EQ(saveShowing(), "");
    struct stat info;
    ASSERT_EQ(stat(dir.path("main.c.bak").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(dir.read("main.c.bak"), "int a;\r\n");
    EXPECT_EQ(dir.read("main.c"), "int b;\r\n");
}

// A new document is written with LF line ends.
TEST_F(FilesTest, AMissingFileOpensEmptyAndIsWrittenWithLf) {
    std::string path = dir.path("new.c");
    OpenRequest request;
    start();
    ASSERT_TRUE(makeOpenRequest(request, path.c_str(), false));
    DWINFO *w = app->openWindow(&request, false);
    pump();
    EXPECT_EQ(editorText(w), "");
    EXPECT_FALSE(w->saveWithCrLf);
    w->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x\ny"));
    markModified(w);
    EXPECT_EQ(saveShowing(), "");
    EXPECT_EQ(dir.read("new.c"), "x\ny");
}

TEST_F(FilesTest, AFifoOnTheCommandLineOpensEmptyWithoutHangingAndADirectoryIsRefused) {
    std::filesystem::create_directory(dir.root() / "sub");
    ASSERT_EQ(mkfifo(dir.path("pipe").c_str(), 0644), 0);
    start({dir.path("sub"), dir.path("pipe")});
    ASSERT_EQ(windowCount(), 1);
    EXPECT_STREQ(windowChain->name, "pipe");
    EXPECT_EQ(editorText(windowChain), "");
    EXPECT_EQ(windowChain->editor->handleMessage(EM_GETMODIFY, 0, 0), 0);
    EXPECT_FALSE(windowChain->saveWithCrLf);  // nothing could be read: a new document
}

TEST_F(FilesTest, AReadOnlyFileOpensReadOnlyAndSavingOverItSaysSo) {
    std::string path = dir.write("ro.c", "int a;\n");
    chmod(path.c_str(), 0444);
    start({path});
    DWINFO *w = windowChain;
    EXPECT_EQ(w->editor->handleMessage(EM_GETREADONLY, 0, 0), 1);
    EXPECT_EQ(row(24).substr(75), "RDONL");  // part 6 runs into the screen edge
    markModified(w);
    // The file changed on disk (it is a link to a device now): the question, then the failed write.
    EXPECT_NE(saveShowing({'y'}).find("Output file is not writeable"), std::string::npos);
    EXPECT_EQ(w->editor->handleMessage(EM_GETMODIFY, 0, 0), 1);
    EXPECT_EQ(dir.read("ro.c"), "int a;\n");
}

TEST_F(FilesTest, AFailedWriteToADeviceLeavesTheDocumentModifiedAndTheDeviceAlone) {
    std::string path = dir.write("a.c", "int a;\n");
    start({path});
    DWINFO *w = windowChain;
    // The file becomes a symlink to a private device that refuses every write, as a full disk does.
    struct stat full;
    ASSERT_EQ(stat("/dev/full", &full), 0);
    std::string device = dir.path("full");
    if (mknod(device.c_str(), S_IFCHR | 0666, full.st_rdev) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    std::filesystem::remove(path);
    std::filesystem::create_symlink(device, path);
    markModified(w);
    // The file changed on disk (it is a link to a device now): the question, then the failed write.
    EXPECT_NE(saveShowing({'y'}).find("Output file is not writeable"), std::string::npos);
    EXPECT_EQ(w->editor->handleMessage(EM_GETMODIFY, 0, 0), 1);
    EXPECT_EQ(row(24).substr(75), "MOD  ");
    struct stat after;
    ASSERT_EQ(lstat(device.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, full.st_rdev);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(dir.entries(), 2);  // no temporary file left behind
}

TEST_F(FilesTest, TheStatusLineShowsSizeLinesPositionModeAndState) {
    std::string path = dir.write("s.c", "ab\n\tcd\n");
    start({path});
    DWINFO *w = windowChain;
    EXPECT_EQ(part(1), "Size: 7");
    EXPECT_EQ(part(2), "Lines: 3");
    EXPECT_EQ(part(3), "Line: 1");
    EXPECT_EQ(part(4), "Col: 1");
    EXPECT_EQ(part(5), "INS");
    EXPECT_EQ(part(6), "    ");
    EXPECT_NE(row(24).find("Size: 7"), std::string::npos);
    // The anchor after the tab: line 2, display column 5 with a tab width of 4.
    int at[2] = {4, 4};
    w->editor->handleMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(at));
    w->editor->document->insertMode = 0;
    markModified(w);
    w->handleMessage(WM_COMMAND, wcRefresh, 0);
    EXPECT_EQ(part(3), "Line: 2");
    EXPECT_EQ(part(4), "Col: 5");
    EXPECT_EQ(part(5), "OVR");
    EXPECT_EQ(part(6), "MOD");
    // Goto line moves the anchor to the line's start.
    w->handleMessage(WM_COMMAND, wcGotoLine, 3);
    EXPECT_EQ(part(3), "Line: 3");
    EXPECT_EQ(part(4), "Col: 1");
    // After the last window closes parts 1 to 4 are blank; the mode and state stay.
    w->editor->handleMessage(EM_SETMODIFY, 0, 0);
    screen.pushCommand(cmCloseFile);
    pump();
    ASSERT_EQ(windowCount(), 0);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(part(n), "    ");
    EXPECT_EQ(part(5), "OVR");
}

TEST_F(FilesTest, TitlesAreRelativeToTheCurrentDirectoryWithViewNumberAndModifiedMark) {
    std::filesystem::create_directory(dir.root() / "lib");
    dir.write("lib/a.c", "x\n");
    InDirectory here(dir.root());
    start({"lib/../lib/./a.c"});  // made absolute and normalised
    DWINFO *w = windowChain;
    EXPECT_EQ(std::string(w->path), dir.path("lib/a.c"));
    EXPECT_EQ(w->title, "lib/a.c");
    markModified(w);
    w->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    ASSERT_EQ(windowCount(), 2);
    EXPECT_EQ(windowChain->title, "lib/a.c (2) *");
    EXPECT_EQ(windowChain->editor->document, w->editor->document);
    // A new untitled window is titled by its name until it changes.
    screen.pushCommand(cmNewFile);
    pump();
    EXPECT_EQ(windowChain->title, "New File");
    markModified(windowChain);
    windowChain->handleMessage(WM_COMMAND, wcRefresh, 0);
    EXPECT_EQ(windowChain->title, "New File *");
}

// Typing, saving and undoing in one window of a document changes the
// modified mark of its other window and tab too.
TEST_F(FilesTest, EveryWindowOfADocumentShowsWhetherItIsModified) {
    InDirectory here(dir.root());
    dir.write("a.c", "x\n");
    start({"a.c"});
    DWINFO *first = windowChain;
    first->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    ASSERT_EQ(windowCount(), 2);
    DWINFO *second = windowChain;
    const auto titles = [&] { return std::vector<std::string>{first->title, second->title}; };
    key('y');  // in the second window, which has the keys
    EXPECT_EQ(titles(), (std::vector<std::string>{"a.c *", "a.c (2) *"}));
    EXPECT_NE(row(1).find("a.c*"), std::string::npos) << row(1);
    key(kbCtrlS);
    EXPECT_EQ(titles(), (std::vector<std::string>{"a.c", "a.c (2)"}));
    EXPECT_EQ(row(1).find('*'), std::string::npos) << row(1);
    key(kbCtrlZ);
    EXPECT_EQ(titles(), (std::vector<std::string>{"a.c *", "a.c (2) *"}));
}

TEST_F(FilesTest, TwoNamesOfOneFileFindOneWindowButOtherLetterCaseIsAnotherFile) {
    std::string a = dir.write("a.c", "lower\n");
    std::string upper = dir.write("A.c", "upper\n");
    std::filesystem::create_hard_link(a, dir.root() / "hard.c");
    start({a, dir.path("hard.c"), upper});
    ASSERT_EQ(windowCount(), 2);
    EXPECT_EQ(editorText(windowChain), "upper\n");
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"a.c", "A.c"}));
}

TEST_F(FilesTest, UntitledWindowsAreToldApartAndSaveAsRenamesOnlyItsOwn) {
    start();
    screen.pushCommand(cmNewFile);
    screen.pushCommand(cmNewFile);
    pump();
    ASSERT_EQ(windowCount(), 2);
    DWINFO *second = windowChain, *first = windowChain->nextWindow;
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"New File", "New File"}));
    // Each entry reaches its own window.
    screen.pushCommand(cmWindowBase + 0);
    pump();
    EXPECT_EQ(app->currentWindow, first);
    second->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\nb"));
    markModified(second);
    std::string target = dir.path("named.c");
    EXPECT_EQ(second->saveUnder(target.c_str()), 1);
    EXPECT_EQ(dir.read("named.c"), "a\nb");
    EXPECT_STREQ(second->name, "named.c");
    EXPECT_STREQ(first->name, "New File");
    EXPECT_EQ(first->path[0], 0);
    EXPECT_EQ(second->editor->document->language, 2);  // chosen from the new name
    // Still in the Window menu, under its new name and in its old place.
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"New File", "named.c"}));
    screen.pushCommand(cmWindowBase + 1);
    pump();
    EXPECT_EQ(app->currentWindow, second);
    // A further view of an untitled document shares it.
    first->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    EXPECT_EQ(windowCount(), 3);
    EXPECT_EQ(windowChain->editor->document, first->editor->document);
    EXPECT_STREQ(windowChain->name, "New File");
}

TEST_F(FilesTest, SaveAsOnAFileRenamesEveryWindowOfIt) {
    std::string path = dir.write("a.c", "x\n");
    start({path});
    DWINFO *w = windowChain;
    w->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    ASSERT_EQ(windowCount(), 2);
    markModified(w);
    EXPECT_EQ(w->saveUnder(dir.path("b.c").c_str()), 1);
    EXPECT_STREQ(windowChain->name, "b.c");
    EXPECT_STREQ(w->name, "b.c");
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"b.c"}));
    EXPECT_EQ(dir.read("b.c"), "x\n");
    // Save As itself waits for the file dialog: it writes nothing yet.
    EXPECT_EQ(w->handleMessage(WM_COMMAND, wcSaveAs, 0), 0);
}

using FileChangedOnDisk = AppTest;

TEST_F(FileChangedOnDisk, SavingOverAFileChangedOnDiskAsksFirst) {
    ScratchDir dir;
    std::string path = dir.write("a.c", "mine\n");
    start({path});
    DWINFO *w = windowChain;
    // A second view of the file saves without a question while nothing changed.
    w->handleMessage(WM_COMMAND, wcNewView, 0);
    pump();
    windowChain->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("mine, edited\n"));
    windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);
    // Each question is read off the screen and answered.
    std::string shot;
    ushort answer = 0;
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
        screen.pushKey(answer);
    };
    key(kbCtrlS);
    EXPECT_EQ(shot, "");
    EXPECT_EQ(dir.read("a.c"), "mine, edited\n");

    dir.write("a.c", "another program's\n");
    w->editor->handleMessage(EM_SETMODIFY, 1, 0);
    answer = 'n';
    key(kbCtrlS);
    EXPECT_NE(shot.find("changed"), std::string::npos);  // the box wraps its text
    EXPECT_NE(shot.find("Overwrite"), std::string::npos);
    EXPECT_EQ(dir.read("a.c"), "another program's\n");
    EXPECT_EQ(w->editor->handleMessage(EM_GETMODIFY, 0, 0), 1);
    shot.clear();
    answer = 'y';
    key(kbCtrlS);
    EXPECT_EQ(dir.read("a.c"), "mine, edited\n");
    EXPECT_EQ(w->editor->handleMessage(EM_GETMODIFY, 0, 0), 0);
    screen.onStarved = nullptr;
}
