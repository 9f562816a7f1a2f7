/*
 * Drives the shell's dialogs through the running application: the About box, the window list, Open
 * File, Go to Line and Save As. Each test types into a dialog with pushed keys and text, then
 * checks the windows, files or screen that result. ShellDialogsTest works in a scratch directory
 * that it also makes current, so relative names typed into a dialog land there. shotOf captures
 * the screen the first time the event queue runs dry, which is while the dialog waits. CaretSpy
 * takes the place of a window's editor and records the messages a goto sends, instead of moving a
 * real caret.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/shell_dialogs.h"
#include "tv/message_numbers.h"
#include "tests/app/app_fixture.h"
#include "tests/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
// Answers EM_LINEINDEX as a text of three ten-character lines (25 characters
// in all) would, and records what a goto does to the caret.
class CaretSpy : public EDITDATA {
public:
    CaretSpy() : EDITDATA(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr) {}
    LRESULT handleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case EM_LINEINDEX: {
            // wParam is narrowed to int before widening, so a negative line sent through WPARAM
            // reads as negative again.
            auto line = static_cast<long>(static_cast<int>(wParam));
            calls.emplace_back(msg, line);
            return line < 0 ? 0 : std::min(line * 10, 25L);
        }
        // Only the first int of the range that lParam points at is recorded, which is the
        // selection start.
        case EM_EXSETSEL: calls.emplace_back(msg, reinterpret_cast<const int *>(lParam)[0]); return 0;
        case EM_HIDESELECTION: calls.emplace_back(msg, static_cast<long>(wParam)); return 0;
        case EM_SCROLLCARET: calls.emplace_back(msg, static_cast<long>(lParam)); return 0;
        default: return EDITDATA::handleMessage(msg, wParam, lParam);
        }
    }
    std::vector<std::pair<unsigned, long>> calls;
};

class ShellDialogsTest : public AppTest {
protected:
    ScratchDir dir;
    std::string root = dir.path();
    // Makes the scratch directory current for the whole test, so names typed into dialogs resolve
    // under root.
    InDirectory here{dir.root()};

    // Creates root/relative holding "text\n", making any missing directories, and returns its full
    // path.
    std::string file(const std::string &relative) {
        std::string path = root + "/" + relative;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "text\n";
        return path;
    }
    DWINFO *open(const std::string &path) {
        OpenRequest request;
        makeOpenRequest(request, path.c_str(), false);
        DWINFO *w = app->openWindow(&request, false);
        pump();
        return w;
    }
    // The screen while the dialog the command opens waits for input.
    std::string shotOf(ushort command) {
        std::string shot;
        // Keeps only the first starved screen, the one with the dialog up; later starvations leave
        // it alone.
        screen.onStarved = [&] {
            if (shot.empty())
                shot = screen.screenText();
        };
        screen.pushCommand(command);
        pump();
        screen.onStarved = nullptr;
        return shot;
    }
    // Returns row y of a screen text whose rows end in newlines; y must lie within the shot.
    static std::string line(const std::string &shot, int y) {
        size_t start = 0;
        for (int i = 0; i < y; ++i)
            start = shot.find('\n', start) + 1;
        return shot.substr(start, shot.find('\n', start) - start);
    }
};
}  // namespace

TEST_F(ShellDialogsTest, AboutBoxShowsTheCreditAndVersionCentred) {
    start();
    std::string shot = shotOf(cmAbout);
    // A 37 x 11 box centred on the 22-row desktop: screen columns 21 to 57, rows 7 to 17.
    EXPECT_NE(line(shot, 7).find("About Pennix"), std::string::npos);
    // The credit is centred in the 37-column box: a 17-character credit would start at column 21 +
    // 10 = 31.
    int n = static_cast<int>(std::string(aboutCredit).size());
    EXPECT_EQ(line(shot, 9).substr(static_cast<size_t>(21 + (37 - n) / 2), static_cast<size_t>(n)), aboutCredit);
    EXPECT_EQ(line(shot, 11).substr(21 + 11, 15), "Version 5.0.3.1");
    EXPECT_NE(line(shot, 14).find("OK"), std::string::npos);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(ShellDialogsTest, WindowListSortsByteWiseAndShowsWindowsOfOneName) {
    start();
    const std::vector<std::string> names = {"b.c",   "A.c",   "a.c", "_x.c", "Zed.c", "m.c",
                                            "dup.c", "dup.c", "c.c", "B.c",  "1.c"};
    std::vector<std::string> paths;
    // Each file gets its own directory, d0 to d10, so the two dup.c windows have distinct paths.
    for (size_t i = 0; i < names.size(); ++i)
        paths.push_back(open(file("d" + std::to_string(i) + "/" + names[i]))->path);
    ASSERT_EQ(windowCount(), 11);
    DWINFO *before = app->currentWindow;

    std::string shot = shotOf(cmMoreWindows);  // the starved Esc cancels it
    EXPECT_NE(shot.find("Available Windows"), std::string::npos);
    EXPECT_EQ(shot.find("Select Window:"), std::string::npos);  // the list covers its label
    // The 37 x 19 box sits at screen column 21, row 3; its list at column 24, row 5.
    std::vector<std::string> shown;
    for (int y = 5; y < 16; ++y) {
        // Twelve columns starting one inside the list's left edge, cut at the first space, give
        // the name on each row.
        std::string text = line(shot, y).substr(25, 12);
        shown.push_back(text.substr(0, text.find(' ')));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1.c", "A.c", "B.c", "Zed.c", "_x.c", "a.c", "b.c", "c.c", "dup.c",
                                               "dup.c", "m.c"}));
    EXPECT_EQ(app->currentWindow, before);  // cancelled: nothing changed

    // The second "dup.c" is the one whose path sorts later.
    screen.pushCommand(cmMoreWindows);
    // From the first entry, nine Downs land on index 9, the second dup.c in the sorted list.
    for (int i = 0; i < 9; ++i)
        screen.pushKey(kbDown);
    key(kbEnter);
    ASSERT_NE(app->currentWindow, nullptr);
    // paths[6] lies under d6 and paths[7] under d7, so the later path is d7's.
    EXPECT_EQ(std::string(app->currentWindow->path), std::max(paths[6], paths[7]));
    EXPECT_EQ(windowCount(), 11);
}

TEST_F(ShellDialogsTest, OpenFileByTypedNameAndAgainActivatesTheWindow) {
    start();
    std::string path = file("f.c");
    file("g.c");
    screen.pushCommand(cmOpenFile);
    screen.pushText("f.c\n");
    pump();
    ASSERT_EQ(windowCount(), 1);
    EXPECT_EQ(std::string(windowChain->path), path);
    EXPECT_EQ(std::string(windowChain->name), "f.c");
    DWINFO *first = windowChain;

    screen.pushCommand(cmOpenFile);
    screen.pushText("g.c\n");
    pump();
    EXPECT_EQ(windowCount(), 2);
    screen.pushCommand(cmOpenFile);
    // Opening an already open file by its full path brings its window forward instead of adding
    // one.
    screen.pushText(path + "\n");
    pump();
    EXPECT_EQ(windowCount(), 2);
    EXPECT_EQ(app->currentWindow, first);

    screen.pushCommand(cmOpenFile);
    screen.pushText("x.c");
    key(kbEsc);
    EXPECT_EQ(windowCount(), 2);
    EXPECT_EQ(app->currentWindow, first);
}

TEST_F(ShellDialogsTest, OpenFileAcceptsANameThatDoesNotExistYet) {
    start();
    screen.pushCommand(cmOpenFile);
    screen.pushText("later.c\n");
    pump();
    ASSERT_EQ(windowCount(), 1);
    EXPECT_EQ(std::string(windowChain->path), root + "/later.c");
}

TEST_F(ShellDialogsTest, GotoLineAsksAndMovesTheCaret) {
    start();
    key(kbCtrlN);
    DWINFO *w = app->currentWindow;
    ASSERT_NE(w, nullptr);
    CaretSpy spy;
    EDITDATA *real = w->editor;
    w->editor = &spy;
    struct Case {
        std::string typed;
        long caret;  // -1: the caret is not moved
    };
    const Case cases[] = {
        {"2", 10}, {"1", 0}, {"0", -1}, {"abc", -1}, {" +3x", 20}, {"99", 25}, {"", -1},
    };
    for (const Case &c : cases) {
        spy.calls.clear();
        screen.pushKey(kbCtrlG);
        screen.pushText(c.typed);
        key(kbEnter);
        if (c.caret < 0) {
            EXPECT_TRUE(spy.calls.empty()) << c.typed;
            continue;
        }
        // std::stol skips leading spaces and a plus sign and stops at the first non-digit, so "
        // +3x" gives 3.
        long line = std::stol(c.typed);
        std::vector<std::pair<unsigned, long>> expected = {{EM_LINEINDEX, line - 1},
                                                           {EM_HIDESELECTION, 1},
                                                           {EM_EXSETSEL, c.caret},
                                                           {EM_SCROLLCARET, 1},
                                                           {EM_HIDESELECTION, 0}};
        EXPECT_EQ(spy.calls, expected) << c.typed;
    }
    spy.calls.clear();
    screen.pushKey(kbCtrlG);
    screen.pushText("2");
    key(kbEsc);
    EXPECT_TRUE(spy.calls.empty());
    // The window still points at the spy, so the real editor must be put back before the
    // stack-held spy is destroyed.
    w->editor = real;
}

TEST_F(ShellDialogsTest, SaveAsNamesAnUntitledWindowAndWritesItsFile) {
    start();
    key(kbCtrlN);
    key(kbCtrlN);
    DWINFO *other = windowChain->nextWindow;
    windowChain->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\nb\n"));
    windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);
    screen.pushKey(kbCtrlS);
    screen.pushText("named.c\n");
    pump();
    EXPECT_EQ(std::string(windowChain->path), root + "/named.c");
    EXPECT_EQ(std::string(windowChain->name), "named.c");
    std::ifstream in(root + "/named.c", std::ios::binary);
    // Reads in binary so the check sees the exact bytes written, line ends included.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a\nb\n");
    EXPECT_EQ(std::string(other->name), "New File");  // the other untitled window keeps its name
    EXPECT_EQ(windowMenuTexts(), (std::vector<std::string>{"New File", "named.c"}));
    // Cancelled, nothing changes.
    windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);
    screen.pushCommand(cmSaveFileAs);
    screen.pushText("other.c");
    // Esc with a name already typed cancels, so the window is not renamed and no file is written.
    key(kbEsc);
    EXPECT_EQ(std::string(windowChain->name), "named.c");
    EXPECT_FALSE(fs::exists(root + "/other.c"));
}
