/*
 * Runs the whole application against a test screen to check that Copy and Cut also put the
 * selected text on the screen's clipboard, and that Paste in one window inserts what another
 * window copied. A new application started after teardown pastes nothing.
 */
#include "app_fixture.h"
#include "tv/message_numbers.h"

using SystemClipboard = AppTest;

TEST_F(SystemClipboard, CopyAndCutAlsoOfferTheTextToTheSystemClipboard) {
    start();
    key(kbCtrlN);
    EDITDATA *view = windowChain->editor;
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("int a;\nint b;\n"));
    // On "int a;\nint b;\n" the range 4 to 10 covers the six bytes "a;\nint".
    view->handleMessage(EM_SETSEL, 4, 10);
    screen.pushCommand(cmEditCopy);
    pump();
    EXPECT_EQ(screen.clipboard, "a;\nint");
    view->handleMessage(EM_SETSEL, 0, 3);
    screen.pushCommand(cmEditCut);
    pump();
    EXPECT_EQ(screen.clipboard, "int");
}

TEST_F(SystemClipboard, EveryWindowPastesWhatAnotherCopiedAndANewApplicationStartsWithNothing) {
    start();
    key(kbCtrlN);
    windowChain->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("copied"));
    windowChain->editor->handleMessage(EM_SETSEL, 0, 6);
    screen.pushCommand(cmEditCopy);
    key(kbCtrlN);
    screen.pushCommand(cmEditPaste);
    pump();
    EXPECT_EQ(windowChain->editor->document->length, 6);
    // Tearing down and starting again gives a fresh application, so this paste must find an empty
    // clipboard.
    AppTest::TearDown();
    start();
    key(kbCtrlN);
    screen.pushCommand(cmEditPaste);
    pump();
    EXPECT_EQ(windowChain->editor->document->length, 0);
}
