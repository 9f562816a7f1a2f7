// The status line and the keys that jump, in the built editor: the figures
// after each key, long figures shown whole, the current window's figures
// only, and the bytes that Ctrl+End and Ctrl+L leave in the file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tmux_session.h"

namespace {
// The status parts as one line of words: "Size: 9 Lines: 3 Line: 2 Col: 1 INS MOD".
std::string statusOf(TmuxSession &editor, int height) {
    std::string row = editor.row(height - 1);
    size_t from = row.find("Size:");
    if (from == std::string::npos)
        return "";
    std::string bar = "\u2502", words;
    row = row.substr(from);
    for (size_t p; (p = row.find(bar)) != std::string::npos;)
        row.replace(p, bar.size(), " ");
    std::istringstream in(row);
    for (std::string word; in >> word;)
        words += (words.empty() ? "" : " ") + word;
    return words;
}

// Polls the status line until it reads want; false after a few seconds.
bool waitForStatus(TmuxSession &editor, const std::string &want, int height = 25) {
    if (eventually([&] { return statusOf(editor, height) == want; }))
        return true;
    ADD_FAILURE() << "status line reads \"" << statusOf(editor, height) << "\", not \"" << want << "\"";
    return false;
}
}  // namespace

TEST(StatusEndToEnd, TheStatusFiguresFollowEveryKeyAtOnce) {
    EditorDir dir;
    dir.write("two.txt", "line1\nAB");
    TmuxSession editor(dir.path(), "./pennix two.txt");
    ASSERT_TRUE(waitForStatus(editor, "Size: 8 Lines: 2 Line: 1 Col: 1 INS"));
    const struct {
        const char *keys;  // tmux key names, or the text a terminal paste brings
        const char *status;
        bool pasted = false;
    } steps[] = {
        {"End", "Size: 8 Lines: 2 Line: 1 Col: 6 INS"},
        {"Enter", "Size: 9 Lines: 3 Line: 2 Col: 1 INS MOD"},
        {"BSpace", "Size: 8 Lines: 2 Line: 1 Col: 6 INS MOD"},
        {"Delete", "Size: 7 Lines: 1 Line: 1 Col: 6 INS MOD"},
        {"x\ny", "Size: 10 Lines: 2 Line: 2 Col: 2 INS MOD", true},
        {"C-z", "Size: 7 Lines: 1 Line: 1 Col: 6 INS MOD"},
        {"Insert", "Size: 7 Lines: 1 Line: 1 Col: 6 OVR MOD"},
        {"C-l", "Size: 7 Lines: 1 Line: 1 Col: 6 OVR MOD"},  // no page break while overwriting
        {"Insert C-l", "Size: 9 Lines: 2 Line: 2 Col: 1 INS MOD"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.keys);
        step.pasted ? editor.paste(step.keys) : editor.send(step.keys);
        EXPECT_TRUE(waitForStatus(editor, step.status));
    }
    ASSERT_TRUE(editor.quitDiscarding());
}

TEST(StatusEndToEnd, CtrlEndAndCtrlPgDnGoAfterTheLastCharacterAndCtrlLKeepsTheNextLine) {
    EditorDir dir;
    dir.write("end.c", "int a;\nbb\nccc");
    TmuxSession editor(dir.path(), "./pennix end.c");
    ASSERT_TRUE(editor.waitFor("Size: 13"));
    editor.send("C-End");
    editor.type("X");
    editor.send("C-End");  // on the last line already: it stays there
    editor.type("Y");
    editor.send("C-Home");
    editor.send("C-PageDown");
    editor.type("Z");
    // A page break before the first line leaves that line's text as it was.
    ASSERT_TRUE(editor.sendUntil("C-Home C-l", "Page Break"));
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(editor.quit());
    EXPECT_EQ(dir.read("end.c"), "\f\nint a;\nbb\ncccXYZ");
}

TEST(StatusEndToEnd, LongFiguresShowWholeAt80Columns) {
    EditorDir dir;
    std::string text;
    for (int i = 0; i < 1100000; ++i)
        text += "x\n";
    dir.write("big.txt", text);
    TmuxSession editor(dir.path(), "./pennix big.txt");
    ASSERT_TRUE(editor.waitFor("Size: 2200000"));
    editor.send("C-End");
    EXPECT_TRUE(waitForStatus(editor, "Size: 2200000 Lines: 1100001 Line: 1100001 Col: 1 INS"));
    EXPECT_NE(editor.row(24).find("Size: 2200000\u2502Lines: 1100001\u2502Line: 1100001\u2502Col: 1\u2502INS"),
              std::string::npos);
}

TEST(StatusEndToEnd, LineAndColShowTheCaretWhileADragSelectsUpwards) {
    EditorDir dir;
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "line " + std::to_string(i) + "\n";
    dir.write("drag.txt", text);
    TmuxSession editor(dir.path(), "./pennix drag.txt", 100, 30);
    ASSERT_TRUE(editor.waitFor("line 12"));
    Cell first = editor.locate("line 1 ");
    ASSERT_GE(first.x, 0);
    editor.press(first.x + 4, first.y + 10);  // line 11, column 5
    editor.drag(first.x + 2, first.y + 3);
    EXPECT_TRUE(waitForStatus(editor, "Size: 87 Lines: 13 Line: 4 Col: 3 INS", 30));
    editor.release(first.x + 2, first.y + 3);
    EXPECT_TRUE(editor.sendUntil("S-Down", "Line: 5 "));
}

TEST(StatusEndToEnd, TheStatusLineShowsOnlyTheWindowThatHasTheKeys) {
    EditorDir dir;
    std::string behind;
    for (int i = 1; i <= 40; ++i)
        behind += "behind " + std::to_string(i) + "\n";
    dir.write("behind.txt", behind);
    dir.write("front.txt", "front\n");
    TmuxSession editor(dir.path(), "./pennix behind.txt front.txt", 100, 30);
    const std::string front = "Size: 6 Lines: 2 Line: 1 Col: 1 INS";
    ASSERT_TRUE(waitForStatus(editor, front, 30));
    // Move the front window right with the keys, so that the text behind shows.
    std::string keys = "C-F5";
    for (int i = 0; i < 40; ++i)
        keys += " Right";
    ASSERT_TRUE(editor.sendUntil(keys + " Enter", "behind 4 "));
    Cell behindText = editor.locate("behind 4 ");
    ASSERT_GE(behindText.x, 0);
    // The wheel over the window behind scrolls it; the status line stays the front window's.
    editor.wheel(behindText.x + 2, behindText.y, false);
    ASSERT_TRUE(editor.waitFor("behind 1 ", false));
    EXPECT_TRUE(waitForStatus(editor, front, 30));
    // A drag from the front window's text released over the window behind.
    Cell frontText = editor.locate("01\u2502front");
    ASSERT_GE(frontText.x, 0);
    editor.press(frontText.x + 5, frontText.y);
    editor.drag(behindText.x + 2, behindText.y);
    editor.release(behindText.x + 2, behindText.y);
    // The drag stays the front window's: it selected there; Left goes back to where it began.
    editor.send("Left");
    EXPECT_TRUE(waitForStatus(editor, "Size: 6 Lines: 2 Line: 1 Col: 3 INS", 30));
    editor.type("Q");  // the keys still go to the front window
    EXPECT_TRUE(waitForStatus(editor, "Size: 7 Lines: 2 Line: 1 Col: 4 INS MOD", 30));
}
