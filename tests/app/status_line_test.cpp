// The status line in use: its figures after every key and command, how it
// makes room for long figures, and that it only ever describes the window
// that has the keys.
#include <algorithm>
#include <string>
#include <vector>

#include "app/enhanced_status_line.h"
#include "app_fixture.h"
#include "tv/message_numbers.h"
#include "search/find_replace.h"
#include "syntax/colorize.h"
#include "windows/open_request.h"
#include "windows/window_messages.h"
#include "tests/scratch_dir.h"

namespace {
std::string part(int n) {
    auto *line = static_cast<EnhancedStatusLine *>(shell.statusLine);
    return line->parts()[static_cast<size_t>(n - 1)].text;
}

std::string textOf(const EDITDATA *view) {
    std::string s(static_cast<size_t>(view->document->length), '\0');
    for (int i = 0; i < view->document->length; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>(view->document->text[i].ch);
    return s;
}

// The six parts as they must read for the view as it is now: the caret's
// line and column, the lines the caret can stand on.
std::vector<std::string> figuresOf(EDITDATA *view) {
    const EditDocument *doc = view->document;
    std::string text = textOf(view);
    auto feeds = [&](size_t end) { return std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'); };
    return {"Size: " + std::to_string(text.size()),
            "Lines: " + std::to_string(feeds(text.size()) + 1),
            "Line: " + std::to_string(feeds(static_cast<size_t>(view->caret)) + 1),
            "Col: " + std::to_string(view->columnOf(view->caret) + 1),
            doc->insertMode ? "INS" : "OVR",
            doc->readOnly ? "RDONLY" : doc->modified ? "MOD" : "    "};
}

std::vector<std::string> shownParts() {
    std::vector<std::string> parts;
    for (int n = 1; n <= 6; ++n)
        parts.push_back(part(n));
    return parts;
}

// One step of use: a key (with its modifiers) or a menu command.
struct Step {
    const char *name;
    ushort code;
    ushort shift = 0;
    bool command = false;
};

// Every key the editor binds, and the menu's editing commands, in an order
// in which each of them moves the caret or changes something.
const Step steps[] = {
    {"end", kbEnd},
    {"shift+left", kbLeft, kbShift},
    {"ctrl+c", kbCtrlC},
    {"right", kbRight},
    {"ctrl+v", kbCtrlV},
    {"backspace", kbBack},
    {"delete", kbDel},
    {"enter", kbEnter},
    {"tab", kbTab},
    {"shift+tab", kbShiftTab, kbShift},
    {"typing", 'x'},
    {"ctrl+l", kbCtrlL},
    {"ctrl+z", kbCtrlZ},
    {"ctrl+y", kbCtrlY},
    {"ins", kbIns},
    {"typing over", 'y'},
    {"ins again", kbIns},
    {"home", kbHome},
    {"down", kbDown},
    {"up", kbUp},
    {"page down", kbPgDn},
    {"page up", kbPgUp},
    {"ctrl+right", kbCtrlRight},
    {"ctrl+left", kbCtrlLeft},
    {"ctrl+end", kbCtrlEnd},
    {"ctrl+home", kbCtrlHome},
    {"ctrl+page down", kbCtrlPgDn},
    {"ctrl+page up", kbCtrlPgUp},
    {"ctrl+t", kbCtrlT},
    {"ctrl+a", kbCtrlA},
    {"ctrl+x", kbCtrlX},
    {"shift+ins", kbShiftIns, kbShift},
    {"ctrl+p", kbCtrlP},
    {"up, choosing", kbUp},
    {"ctrl+ins", kbCtrlIns, kbCtrlShift},
    {"shift+del", kbShiftDel, kbShift},
    {"ctrl+s", kbCtrlS},
    {"menu undo", cmEditUndo, 0, true},
    {"menu redo", cmEditRedo, 0, true},
    {"shift+up", kbUp, kbShift},
    {"menu cut", cmEditCut, 0, true},
    {"menu paste", cmEditPaste, 0, true},
    {"shift+up again", kbUp, kbShift},
    {"menu upper case", cmToUpper, 0, true},
    {"menu lower case", cmToLower, 0, true},
    {"menu indent", cmIndentSelection, 0, true},
    {"menu outdent", cmOutdentSelection, 0, true},
    {"menu comment", cmCommentSelection, 0, true},
    {"menu uncomment", cmUncommentSelection, 0, true},
};

class StatusLineTest : public AppTest {
protected:
    ScratchDir dir;

    void step(const Step &s) {
        if (s.command)
            screen.pushCommand(s.code);
        else
            screen.pushKey(s.code, s.shift);
        pump();
    }
    // A window on a file holding text; cmNewFile for an untitled one.
    DWINFO *open(const std::string &name, const std::string &text) {
        OpenRequest request;
        makeOpenRequest(request, dir.write(name, text).c_str(), false);
        DWINFO *w = app->openWindow(&request, false);
        pump();
        return w;
    }
};
}  // namespace

TEST_F(StatusLineTest, EveryKeyAndEditingCommandLeavesTheFiguresRightAtOnce) {
    start();
    DWINFO *w = open("keys.c", "int main(void)\n{\n\treturn 0;\n}\nlast line\n");
    EDITDATA *view = w->editor;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        step(s);
        EXPECT_EQ(shownParts(), figuresOf(view));
    }
    // Replace All changes the text behind the caret.
    app->shared.search.findText[0] = app->shared.search.replaceText[0] = 0;
    screen.pushCommand(cmSearchReplace);
    screen.pushText("i");
    screen.pushKey(kbTab);
    screen.pushText("I\n");
    screen.pushCommand(cmReplaceAllButton);
    pump();
    EXPECT_NE(textOf(view).find('I'), std::string::npos);
    EXPECT_EQ(shownParts(), figuresOf(view));
    // Typing on a read-only document moves the caret.
    view->handleMessage(EM_SETREADONLY, 1, 0);
    key(kbCtrlHome);
    key('z');
    EXPECT_EQ(view->caret, 1);
    EXPECT_EQ(shownParts(), figuresOf(view));
}

TEST_F(StatusLineTest, LinesAreTheLineFeedsAndOne) {
    start();
    DWINFO *w = open("lines.txt", "");
    const struct {
        const char *text;
        const char *lines;
    } cases[] = {{"", "Lines: 1"}, {"a\nb\n", "Lines: 3"}, {"line1\nAB", "Lines: 2"}, {"\n", "Lines: 2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        w->editor->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text));
        w->handleMessage(WM_COMMAND, wcRefresh, 0);
        EXPECT_EQ(part(2), c.lines);
    }
}

TEST_F(StatusLineTest, LongFiguresPushTheLaterPartsRightAndShowWhole) {
    start();
    std::string text;
    for (int i = 0; i < 1100000; ++i)
        text += "x\n";
    DWINFO *w = open("big.txt", text);
    key(kbCtrlEnd);
    ASSERT_EQ(w->editor->caret, 2200000);
    std::string line = row(24);
    const std::string bar = "\xB3";
    for (const std::string &figure : {"Size: 2200000" + bar, bar + "Lines: 1100001" + bar, bar + "Line: 1100001" + bar,
                                      bar + "Col: 1" + bar})
        EXPECT_NE(line.find(figure), std::string::npos) << figure << " in " << line;
    // What no longer fits is cut at the right edge: the mode words first.
    EXPECT_EQ(line.substr(72), bar + "INS" + bar + "   ");

    // A figure that does not fit whole is left out rather than cut.
    auto setPart = [](int n, const char *s) {
        shell.statusLine->handleMessage(SB_SETTEXT, 0x100 | n, reinterpret_cast<LPARAM>(s));
    };
    setPart(1, "Size: 2147483647");
    setPart(2, "Lines: 2147483647");
    setPart(3, "Line: 2147483647");
    setPart(4, "Col: 123456");
    app->flushScreen();
    line = row(24);
    EXPECT_NE(line.find("\xB3Line: 2147483647"), std::string::npos) << line;
    EXPECT_EQ(line.find("Col:"), std::string::npos) << line;
}

TEST_F(StatusLineTest, LineAndColFollowTheCaretOfASelection) {
    start();
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "line " + std::to_string(i) + "\n";
    DWINFO *w = open("sel.txt", text);
    EDITDATA *view = w->editor;
    // A drag upward from line 11 to line 4, column 3.
    TPoint from = view->makeGlobal({5, 10}), to = view->makeGlobal({2, 3});
    screen.pushMouse(evMouseDown, from.x, from.y);
    screen.pushMouse(evMouseMove, to.x, to.y);
    // Read while the button is still held (the drag waits for more), then released.
    std::string line, column;
    screen.onStarved = [&] {
        if (!line.empty())
            return;
        line = part(3);
        column = part(4);
        screen.pushMouse(evMouseUp, to.x, to.y);
    };
    pump();
    screen.onStarved = nullptr;
    EXPECT_EQ(line, "Line: 4");
    EXPECT_EQ(column, "Col: 3");
    key(kbDown, kbShift);
    EXPECT_NE(view->anchor, view->caret);
    EXPECT_EQ(part(3), "Line: 5");
    EXPECT_EQ(shownParts(), figuresOf(view));
}

TEST_F(StatusLineTest, AWindowBehindNeverPutsItsFiguresThere) {
    start();
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "behind " + std::to_string(i) + "\n";
    DWINFO *behind = open("behind.txt", longText);
    DWINFO *front = open("front.txt", "front\n");
    front->moveTo(40, 3);  // the window behind shows its text on the left
    pump();
    ASSERT_EQ(app->currentWindow, front);
    const std::vector<std::string> frontFigures = figuresOf(front->editor);
    EXPECT_EQ(shownParts(), frontFigures);

    // The wheel over the window behind scrolls it and leaves the status line alone.
    TPoint inside = behind->editor->makeGlobal({2, 2});
    wheel(inside, mwDown);
    EXPECT_GT(behind->editor->topOffset, 0);
    EXPECT_EQ(behind->lineNumbers->firstLine, 4);  // its own pane follows
    EXPECT_EQ(shownParts(), frontFigures);

    // A drag that starts in the front window and ends over the one behind.
    TPoint start = front->editor->makeGlobal({0, 0});
    screen.pushMouse(evMouseDown, start.x, start.y);
    screen.pushMouse(evMouseMove, inside.x, inside.y);
    screen.pushMouse(evMouseUp, inside.x, inside.y);
    pump();
    ASSERT_EQ(app->currentWindow, front);
    EXPECT_EQ(shownParts(), figuresOf(front->editor));
    EXPECT_EQ(part(1), "Size: 6");

    // Closing the window behind from its tab keeps the front window's figures.
    TabNotification close{0, 0, TBN_CLOSEWINDOW, nullptr, behind};
    app->handleMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&close));
    pump();
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(shownParts(), figuresOf(front->editor));
}
