// Editing in the running application: keys reach the editor once, the wheel
// scrolls the view under the mouse, and a terminal paste arrives as one piece.
#include "app_fixture.h"
#include "tv/message_numbers.h"

using EditingKeys = AppTest;

namespace {
// infoPtr points into the string that the shared_ptr in e.text owns, so the text lives as long as
// the event; the const_cast is only because infoPtr is not const.
TEvent pasteEvent(const std::string &text) {
    TEvent e;
    e.what = evCommand;
    e.message.command = cmPasteText;
    auto shared = std::make_shared<const std::string>(text);
    e.message.infoPtr = const_cast<std::string *>(shared.get());
    e.text = shared;
    return e;
}

std::string documentText(EDITDATA *view) {
    std::string s(static_cast<size_t>(view->document->length), ' ');
    for (int i = 0; i < view->document->length; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>(view->document->text[i].ch);
    return s;
}
}  // namespace

// Undo removes the last word typed ("cd"), and redo restores it. Ctrl+Shift+Left selects "cd"
// backwards for the cut, and the paste at Home puts it first. Insert then switches to overwrite, a
// block cursor, so 'X' replaces the 'i'.
TEST_F(EditingKeys, KeysEditTheDocumentAndUndoGoesOneWordAtATime) {
    start();
    key(kbCtrlN);
    EDITDATA *view = windowChain->editor;
    screen.pushText("int ab cd");
    pump();
    EXPECT_EQ(documentText(view), "int ab cd");
    EXPECT_NE(screen.screenText().find("int ab cd"), std::string::npos);
    key(kbCtrlZ);  // the editor's own key: the menu's hot key does not undo again
    EXPECT_EQ(documentText(view), "int ab ");
    key(kbCtrlY);
    EXPECT_EQ(documentText(view), "int ab cd");
    key(kbCtrlLeft, kbShift | kbCtrlShift);
    key(kbCtrlX);
    EXPECT_EQ(documentText(view), "int ab ");
    key(kbHome);
    key(kbCtrlV);
    EXPECT_EQ(documentText(view), "cdint ab ");
    key(kbIns);
    EXPECT_TRUE(screen.cursorBlock);
    key('X');
    EXPECT_EQ(documentText(view), "cdXnt ab ");
}

TEST_F(EditingKeys, ATerminalPasteGoesInAsItIsWithOneUndo) {
    start();
    key(kbCtrlN);
    EDITDATA *view = windowChain->editor;
    screen.pushText("    {\n");
    pump();
    // The text is taken after typing rather than written out, so the check does not depend on how
    // the editor indents after "{".
    std::string before = documentText(view);
    screen.pushEvent(pasteEvent("if (x)\n\ty = 1;\nend"));
    pump();
    // The pasted text arrives as it is, with no added indentation, and one undo takes all of it
    // out again.
    EXPECT_EQ(documentText(view), before + "if (x)\n\ty = 1;\nend");
    EXPECT_EQ(view->caret, view->document->length);
    key(kbCtrlZ);
    EXPECT_EQ(documentText(view), before);
}

TEST_F(EditingKeys, ATerminalPasteIntoAnInputLineIsTypedWithoutLineEnds) {
    start();
    key(kbCtrlN);
    EDITDATA *view = windowChain->editor;
    for (int i = 0; i < 20; ++i)
        screen.pushText("line\n");
    pump();
    bool pasted = false;
    screen.onStarved = [&] {
        if (!pasted) {
            pasted = true;
            screen.pushEvent(pasteEvent("1\n2\n"));
            screen.pushKey(kbEnter);
        }
    };
    key(kbCtrlG);
    screen.onStarved = nullptr;
    EXPECT_EQ(view->handleMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(view->caret), 0), 11);
}

TEST_F(EditingKeys, TheWheelScrollsTheViewUnderTheMouse) {
    start();
    key(kbCtrlN);
    EDITDATA *view = windowChain->editor;
    for (int i = 0; i < 40; ++i)
        screen.pushText("row\n");
    pump();
    key(kbCtrlHome);
    // makeGlobal turns a cell inside the view into a screen position, so the wheel event lands on
    // this editor; the view scrolls while the caret stays at the start.
    wheel(view->makeGlobal({2, 2}), mwDown);
    EXPECT_EQ(view->topOffset, 12);
    EXPECT_EQ(view->caret, 0);
}
