#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/enhanced_status_line.h"
#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "tv/menu_view.h"
#include "tv/status_line.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

using Shell = AppTest;

namespace {
std::string lineOf(const std::string &screenText, int y) {
    size_t start = 0;
    for (int i = 0; i < y; ++i)
        start = screenText.find('\n', start) + 1;
    return screenText.substr(start, screenText.find('\n', start) - start);
}
}  // namespace

TEST_F(Shell, StartScreenShowsMenuBarTabRowDesktopAndStatusParts) {
    start();
    EXPECT_EQ(row(0).substr(0, 36), "  File  Edit  Search  Window  Help  ");
    EXPECT_EQ(row(1), std::string(74, ' ') + "[\xFE][\x19]");
    EXPECT_EQ(row(2), std::string(80, '\xB0'));
    EXPECT_EQ(row(23), std::string(80, '\xB0'));
    std::string status = row(24);
    EXPECT_EQ(status.substr(0, 12), " Exit Alt-X ");
    for (int x : {35, 48, 61, 70, 74})
        EXPECT_EQ(static_cast<uchar>(status[x]), 0xB3) << "separator at column " << x;
    int bars = 0;
    for (char c : status)
        bars += static_cast<uchar>(c) == 0xB3;
    EXPECT_EQ(bars, 5);
    // Black on light grey with the hot key in red, as the classic palette has it.
    EXPECT_EQ(screen.cell(1, 24).attr, 0x70);
    EXPECT_EQ(screen.cell(6, 24).attr, 0x74);
    EXPECT_EQ(screen.cell(2, 0).attr, 0x74);  // the F of File
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Shell, StatusPartsTakeTextOnlyForExistingPartNumbers) {
    start();
    auto *line = dynamic_cast<EnhancedStatusLine *>(TProgram::statusLine);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->partCount(), 6);
    line->handleMessage(SB_SETTEXT, 0x100 | 1, reinterpret_cast<LPARAM>("Line 1"));
    line->handleMessage(SB_SETTEXT, 0x100 | 0, reinterpret_cast<LPARAM>("zero"));
    line->handleMessage(SB_SETTEXT, 0x100 | 7, reinterpret_cast<LPARAM>("seven"));
    line->handleMessage(SB_SETTEXT, 0x100 | 6, reinterpret_cast<LPARAM>("INS"));
    pump();
    EXPECT_EQ(row(24).substr(23, 6), "Line 1");
    EXPECT_EQ(row(24).substr(75, 3), "INS");
    EXPECT_EQ(row(24).find("zero"), std::string::npos);
    EXPECT_EQ(row(24).find("seven"), std::string::npos);
    EXPECT_EQ(line->parts()[0].text, "Line 1");
}

TEST_F(Shell, MenusOpenWithAltKeyF10AndMouse) {
    start();
    std::string shot = screenWhileWaiting(kbAltF);
    EXPECT_NE(lineOf(shot, 2).find("New"), std::string::npos);
    EXPECT_NE(lineOf(shot, 4).find("Reopen"), std::string::npos);
    EXPECT_NE(lineOf(shot, 15).find("Exit"), std::string::npos);

    screen.pushKey(kbF10);
    screen.pushKey(kbRight);
    shot = screenWhileWaiting(kbDown);
    EXPECT_NE(lineOf(shot, 2).find("Undo"), std::string::npos);
    EXPECT_NE(lineOf(shot, 3).find("Redo"), std::string::npos);
    EXPECT_NE(lineOf(shot, 14).find("Uncomment Selection"), std::string::npos);

    screen.pushClick(24, 0);  // "Window"
    std::string s2;
    screen.onStarved = [&] {
        if (s2.empty())
            s2 = screen.screenText();
    };
    pump();
    screen.onStarved = nullptr;
    EXPECT_NE(lineOf(s2, 2).find("Close all"), std::string::npos);
}

TEST_F(Shell, MenuItemsReachTheDispatcherByKeyAndMouse) {
    start();
    // Alt+F then N is File New; the mouse picks Help/About and File/New too.
    screen.pushKey(kbAltF);
    key('n');
    EXPECT_EQ(windowCount(), 1);
    screen.pushClick(2, 0);
    screen.pushClick(3, 2);
    pump();
    EXPECT_EQ(windowCount(), 2);
    key(kbCtrlN);
    EXPECT_EQ(windowCount(), 3);
    // Print, Printer setup and DOS do nothing.
    for (ushort c : {cmPrint, cmPrinterSetup, cmDos, cmOpenFile, cmAbout, cmOptions}) {
        screen.pushCommand(c);
        pump();
    }
    EXPECT_EQ(windowCount(), 3);
}

TEST_F(Shell, NewWindowsCascadeAndWrapEachCounterOnItsOwn) {
    start();
    std::vector<TPoint> origins;
    for (int i = 0; i < 17; ++i) {
        key(kbCtrlN);
        origins.push_back(windowChain->origin);
        EXPECT_EQ(windowChain->size, (TPoint{45, 15}));
        // The whole window shows: the 22-row desktop holds its bottom frame.
        EXPECT_LE(windowChain->origin.y + windowChain->size.y, 22) << i;
    }
    EXPECT_EQ(origins[0], (TPoint{5, 5}));
    EXPECT_EQ(origins[2], (TPoint{7, 7}));
    EXPECT_EQ(origins[3], (TPoint{8, 7}));  // cascade place (8, 8), moved up
    EXPECT_EQ(origins[10], (TPoint{15, 7}));
    EXPECT_EQ(origins[11], (TPoint{16, 5}));
    EXPECT_EQ(origins[16], (TPoint{5, 7}));  // (5, 10): the rows wrapped on their own
    // The first window's frame sits at desktop row 5, screen row 7.
    key(kbAltF3);  // closes the newest
    EXPECT_EQ(windowCount(), 16);
}

TEST_F(Shell, NewFileWindowIsTitledAndCurrent) {
    start();
    key(kbCtrlN);
    EXPECT_EQ(static_cast<uchar>(screen.cell(5, 7).ch), 0xC9);
    EXPECT_NE(row(7).find(" New File "), std::string::npos);
    ASSERT_NE(windowChain, nullptr);
    EXPECT_EQ(app->currentWindow, windowChain);
    EXPECT_STREQ(windowChain->name, "New File");
    EXPECT_STREQ(windowChain->path, "");
    EXPECT_FALSE(windowChain->saveWithCrLf);  // LF, as Linux files have
}

TEST_F(Shell, CommandLineOpensFilesInOrder) {
    ScratchDir dir;
    std::string a = dir.write("a.c", "int a;\n"), b = dir.write("b.h", "int b;\n");
    start({a, dir.path("notes"), b});
    ASSERT_EQ(windowCount(), 3);
    // Newest first in the chain: b.h, the new file, then a.c.
    EXPECT_STREQ(windowChain->name, "b.h");
    EXPECT_STREQ(windowChain->nextWindow->name, "notes");
    EXPECT_STREQ(windowChain->nextWindow->nextWindow->name, "a.c");
    EXPECT_STREQ(windowChain->nextWindow->nextWindow->path, a.c_str());
    EXPECT_EQ(windowChain->nextWindow->nextWindow->origin, (TPoint{5, 5}));
    EXPECT_EQ(app->currentWindow, windowChain);
    // Each file window takes its colouring language from its name.
    EXPECT_EQ(windowChain->nextWindow->editor->document->language, 0);
    EXPECT_EQ(windowChain->editor->document->language, 2);
    // Opening a.c again (under another name of the same file) brings its window forward instead.
    std::filesystem::create_symlink(a, dir.root() / "link.c");
    OpenRequest request;
    ASSERT_TRUE(makeOpenRequest(request, dir.path("link.c").c_str(), false));
    DWINFO *found = app->openWindow(&request, false);
    EXPECT_EQ(windowCount(), 3);
    EXPECT_STREQ(found->name, "a.c");
    // Sharing makes a further window on the same document.
    DWINFO *second = app->openWindow(&request, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(windowCount(), 4);
    EXPECT_EQ(second->editor->document, found->editor->document);
    EXPECT_EQ(second->editor->viewNumber, 1);
    app.reset();
}

TEST_F(Shell, WindowsCloseByIconAltF3FileCloseAndCloseAll) {
    start();
    for (int i = 0; i < 4; ++i)
        key(kbCtrlN);
    DWINFO *top = windowChain;
    TPoint corner = top->makeGlobal({0, 0});
    screen.pushClick(corner.x + 3, corner.y);  // the close icon
    pump();
    EXPECT_EQ(windowCount(), 3);
    EXPECT_NE(windowChain, top);
    EXPECT_EQ(app->currentWindow, windowChain);
    key(kbAltF3);
    EXPECT_EQ(windowCount(), 2);
    screen.pushCommand(cmCloseFile);
    pump();
    EXPECT_EQ(windowCount(), 1);
    EXPECT_NE(app->currentWindow, nullptr);
    screen.pushCommand(cmCloseAllWindows);
    pump();
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(app->currentWindow, nullptr);
    // Commands that need a window now do nothing.
    for (ushort c : {cmSaveFile, cmCloseFile, cmEditUndo, cmToUpper, cmGotoLine, cmFindNext})
        screen.pushCommand(c);
    pump();
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Shell, WindowsMoveResizeZoomAndCycle) {
    start();
    key(kbCtrlN);
    key(kbCtrlN);
    DWINFO *w = windowChain;
    TPoint g = w->makeGlobal({0, 0});
    // Drag the title two columns right and one row down.
    screen.pushMouse(evMouseDown, g.x + 10, g.y);
    screen.pushMouse(evMouseMove, g.x + 12, g.y + 1);
    screen.pushMouse(evMouseUp, g.x + 12, g.y + 1);
    pump();
    EXPECT_EQ(w->origin, (TPoint{8, 7}));
    // Drag the bottom-right corner to grow the window.
    g = w->makeGlobal({0, 0});
    TPoint c{g.x + w->size.x - 1, g.y + w->size.y - 1};
    screen.pushMouse(evMouseDown, c.x, c.y);
    screen.pushMouse(evMouseMove, c.x + 5, c.y + 2);
    screen.pushMouse(evMouseUp, c.x + 5, c.y + 2);
    pump();
    EXPECT_EQ(w->size, (TPoint{50, 17}));
    // The editor view keeps to the right of the line-number pane inside the frame.
    EXPECT_EQ(w->editor->getBounds(), TRect(4, 1, 49, 16));
    key(kbF5);
    EXPECT_EQ(w->size, (TPoint{80, 22}));
    key(kbF5);
    EXPECT_EQ(w->size, (TPoint{50, 17}));
    // Ctrl+F5: arrows move, Shift+arrows size, Enter keeps the result.
    screen.pushKey(kbCtrlF5);
    screen.pushKey(kbLeft);
    screen.pushKey(kbRight, kbShift);
    key(kbEnter);
    EXPECT_EQ(w->origin, (TPoint{7, 7}));
    EXPECT_EQ(w->size, (TPoint{51, 17}));
    screen.pushKey(kbCtrlF5);
    screen.pushKey(kbUp);
    key(kbEsc);  // Esc puts it back
    EXPECT_EQ(w->origin, (TPoint{7, 7}));
    key(kbF5);
    key(kbF5);
    // The zoom icon zooms too.
    g = w->makeGlobal({0, 0});
    screen.pushClick(g.x + w->size.x - 4, g.y);
    pump();
    EXPECT_EQ(w->size, (TPoint{80, 22}));
    // F6 brings the other window forward, and again back.
    key(kbF6);
    EXPECT_NE(app->currentWindow, w);
    key(kbF6);
    EXPECT_EQ(app->currentWindow, w);
}

TEST_F(Shell, QuittingAsksForModifiedWindowsAndEscStopsIt) {
    start();
    key(kbCtrlN);
    key(kbCtrlN);
    windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);
    // Esc at the question keeps the window and stops quitting.
    std::string shot;
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    key(kbAltX);
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("File New File has changed."), std::string::npos);
    EXPECT_EQ(windowCount(), 2);
    EXPECT_EQ(app->endState, 0);
    // No closes it without saving and quitting goes on.
    screen.pushKey(kbAltX);
    key('n');
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(app->endState, cmQuit);
}

TEST_F(Shell, QuitWithUnmodifiedWindowsEndsTheLoop) {
    start();
    key(kbCtrlN);
    key(kbAltX);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(app->endState, cmQuit);
}

TEST_F(Shell, TabBarNotificationsSelectAndCloseWindows) {
    start();
    key(kbCtrlN);
    DWINFO *first = windowChain;
    key(kbCtrlN);
    TabNotification record{0, 0, TBN_SELECTWINDOW, 0, first};
    app->handleMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
    pump();
    EXPECT_EQ(app->currentWindow, first);
    record.code = TBN_CLOSEWINDOW;
    app->handleMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
    pump();
    EXPECT_EQ(windowCount(), 1);
    EXPECT_NE(app->currentWindow, first);
    record.code = 1234;  // other codes do nothing
    record.window = windowChain;
    app->handleMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(Shell, ScreenResizeRelayoutsBars) {
    start();
    screen.resize(100, 30);
    pump();
    EXPECT_EQ(row(29).substr(0, 12), " Exit Alt-X ");
    EXPECT_EQ(static_cast<uchar>(row(29)[35]), 0xB3);
    EXPECT_EQ(row(2), std::string(100, '\xB0'));
}

TEST_F(Shell, MemoryThatCannotBeHadIsReportedInAnErrorBox) {
    start();
    key(kbCtrlN);
    std::string shot;
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    EXPECT_FALSE(memoryGranted(commitText(windowChain->editor->document, maxTextLength + 2)));
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("Out Of Memory"), std::string::npos);
    EXPECT_NE(shot.find("Error"), std::string::npos);
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(Shell, ActiveWindowFrameIsBrightAndPassiveOnesAreGrey) {
    start();
    key(kbCtrlN);
    key(kbCtrlN);
    // Second window (6,6) is active, the first (5,5) passive; desktop row 5 is screen row 7.
    EXPECT_EQ(screen.cell(6, 8).attr, 0x1F);
    EXPECT_EQ(static_cast<uchar>(screen.cell(6, 8).ch), 0xC9);
    EXPECT_EQ(screen.cell(5, 7).attr, 0x17);
    EXPECT_EQ(static_cast<uchar>(screen.cell(5, 7).ch), 0xDA);
    EXPECT_EQ(screen.cell(9, 8).attr, 0x1A);  // the close icon
}

TEST_F(Shell, TheCloseIconAsksBeforeAModifiedWindowGoes) {
    start();
    key(kbCtrlN);
    windowChain->editor->handleMessage(EM_SETMODIFY, 1, 0);
    TPoint corner = windowChain->makeGlobal({0, 0});
    std::string shot;
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    screen.pushClick(corner.x + 3, corner.y);
    pump();  // Esc (nothing scripted) keeps the window
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("Do you"), std::string::npos);
    EXPECT_EQ(windowCount(), 1);
    screen.pushClick(corner.x + 3, corner.y);
    screen.pushKey('n');
    pump();
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Shell, ACommandLinePathTooLongForItsBufferIsRefusedAloud) {
    // An existing directory, named longer than a path buffer holds.
    ScratchDir top;
    auto path = top.root() / std::string(100, 'a') / std::string(100, 'b') / std::string(100, 'c');
    std::filesystem::create_directories(path);
    std::string shot;
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    start({path.string()});
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("too long"), std::string::npos);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Shell, DosRunsTheUsersShellAndTellsWhenItCannot) {
    const char *saved = std::getenv("SHELL");
    std::string old = saved != nullptr ? saved : "";
    start();
    setenv("SHELL", "/bin/true", 1);
    screen.pushCommand(cmDos);
    pump();
    EXPECT_EQ(screen.suspends, 1);
    EXPECT_EQ(screen.resumes, 1);
    setenv("SHELL", "/nonexistent/shell", 1);
    std::string shot;
    screen.onStarved = [&] {
        if (shot.empty())
            shot = screen.screenText();
    };
    screen.pushCommand(cmDos);
    pump();
    screen.onStarved = nullptr;
    EXPECT_NE(shot.find("/nonexistent/shell"), std::string::npos);  // the box wraps its text
    EXPECT_NE(shot.find("cannot"), std::string::npos);
    EXPECT_NE(shot.find("started"), std::string::npos);
    EXPECT_EQ(screen.resumes, 2);
    if (saved != nullptr)
        setenv("SHELL", old.c_str(), 1);
    else
        unsetenv("SHELL");
}
