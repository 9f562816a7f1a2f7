// The line and word commands of the Edit menu, one row each: '^' marks the
// anchor and '|' the caret (the anchor is the caret when '^' is absent).
// Then bracket matching, and the refusals of a read-only document.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editor/block_commands.h"
#include "syntax/languages.h"

namespace {
// run maps each command to an Edit-menu message and its argument.
enum class Command { upper, lower, indent, outdent, comment, uncomment };

// start and expected are in the marked notation. language goes to EM_SETLANGUAGE before the
// command runs, and tabsAsSpaces to IndentSettings with width 4. undos counts the Ctrl+Z presses
// after the command, so a row with undos 1 expects its start text back.
struct BlockCase {
    const char *start;
    Command command;
    const char *expected;
    int language = langC;
    bool tabsAsSpaces = false;
    int undos = 0;
};

// Loads the marked text into a view with its selection.
std::unique_ptr<EDITDATA> markedView(std::string text) {
    // '|' is removed first, then '^'. When '^' came before '|', removing it shifts the caret left
    // by one: for "^ab|", bar is 3 and the text becomes "^ab"; then hat is 0 and the text becomes
    // "ab", giving anchor 0 and caret 2. Every marked text must contain a '|'.
    size_t bar = text.find('|');
    text.erase(bar, 1);
    size_t hat = text.find('^');
    int caret = static_cast<int>(bar), anchor = caret;
    if (hat != std::string::npos) {
        text.erase(hat, 1);
        anchor = static_cast<int>(hat);
        caret -= hat < bar ? 1 : 0;
    }
    auto view = editView(text, anchor, caret, 40, 10);
    return view;
}

// marked is the inverse of markedView. The larger offset is inserted first so the other insertion
// does not move it. When anchor equals caret, only '|' is written, which is why a missing '^'
// reads as anchor equal to caret.
std::string marked(const EDITDATA &view) {
    std::string s = textOf(view);
    if (view.anchor == view.caret) {
        s.insert(static_cast<size_t>(view.caret), "|");
    } else if (view.anchor < view.caret) {
        s.insert(static_cast<size_t>(view.caret), "|");
        s.insert(static_cast<size_t>(view.anchor), "^");
    } else {
        s.insert(static_cast<size_t>(view.anchor), "^");
        s.insert(static_cast<size_t>(view.caret), "|");
    }
    return s;
}

// Indent and comment pass 1 in lParam and their reverses pass 0; the case commands take no
// argument.
void run(EDITDATA &view, Command command) {
    switch (command) {
    case Command::upper: view.handleMessage(EM_UPPERCASE, 0, 0); break;
    case Command::lower: view.handleMessage(EM_LOWERCASE, 0, 0); break;
    case Command::indent: view.handleMessage(EM_INDENTBLOCK, 0, 1); break;
    case Command::outdent: view.handleMessage(EM_INDENTBLOCK, 0, 0); break;
    case Command::comment: view.handleMessage(EM_COMMENTBLOCK, 0, 1); break;
    case Command::uncomment: view.handleMessage(EM_COMMENTBLOCK, 0, 0); break;
    }
}

// A worked row: for "^  a\n\n  b|" the empty line has indentation 0, so the smallest indentation
// is 0 and "//" goes at column 0 of all three lines. In "^  a\n    b|", the smallest indentation
// is 2, so "//" lands at column 2 of both lines.
const BlockCase blockCases[] = {
    // Commenting at the smallest indentation, and back.
    {"^  a\n    b|", Command::comment, "^  //a\n  //  b|"},
    {"^  //a\n  //  b|", Command::uncomment, "^  a\n    b|"},
    {"^\ta\n    b|", Command::comment, "^\t//a\n    //b|"},
    {"^  a\n\n  b|", Command::comment, "^//  a\n//\n//  b|"},
    {"^//  a\n//\n  b|", Command::uncomment, "^  a\n\n  b|"},
    {"^mov ax, 1\n  ret|", Command::comment, "^;mov ax, 1\n;  ret|", langAssembly},
    {"^;mov ax, 1\nret|", Command::uncomment, "^mov ax, 1\nret|", langAssembly},
    {"^x\ny|", Command::comment, "^//x\n//y|", langNone},
    {"^x\n  y|", Command::comment, "^#x\n#  y|", langPython},
    {"^#x\n#  y|", Command::uncomment, "^x\n  y|", langPython},
    {"^{}|", Command::comment, "^//{}|", langJson},
    {"|a\nb^", Command::comment, "|//a\n//b^"},
    {"^a\nb\n|c", Command::comment, "^//a\n//b\n|c"},
    {"^a\nb\n|c", Command::indent, "^\ta\n\tb\n|c"},
    {"  x|y", Command::comment, "  //x|y"},
    {"  //x|y", Command::uncomment, "  x|y"},
    {"  /|/xy", Command::uncomment, "  |xy"},
    {"  x|y", Command::uncomment, "  x|y"},
    {"^  a\n    b|", Command::comment, "^  a\n    b|", langC, false, 1},
    // Indenting and outdenting: at most one tab stop, empty lines only indented.
    {"^      a\n\t\tb\nc\n|", Command::outdent, "^  a\n\tb\nc\n|"},
    {"^ \ta\n|", Command::outdent, "^\ta\n|"},
    {"^a\nb|", Command::outdent, "^a\nb|"},
    {"^a\n\nb|", Command::indent, "^    a\n    \n    b|", langC, true},
    {"^a\n\nb|", Command::indent, "^\ta\n\t\n\tb|"},
    {"ab|c", Command::indent, "\tab|c"},
    {"|abc", Command::indent, "|\tabc"},
    {"  ab|c", Command::outdent, "ab|c"},
    {" | abc", Command::outdent, "|abc"},
    {"^a\nb|", Command::indent, "^a\nb|", langC, false, 1},
    // Letter case: the word at the caret stays unselected, also after undo.
    {"int val|ue;", Command::upper, "int VAL|UE;"},
    {"int val|ue;", Command::upper, "int val|ue;", langC, false, 1},
    {"int |value;", Command::upper, "int |VALUE;"},
    {"int value|;", Command::upper, "int value|;"},
    {"^Mixed Case 1|", Command::lower, "^mixed case 1|"},
    {"|Mixed Case^", Command::upper, "|MIXED CASE^"},
    {"^Mixed Case|", Command::upper, "^Mixed Case|", langC, false, 1},
};
}  // namespace

// Each row gets a fresh view and its own indent settings. insertMode is checked to stay 1 after
// every command and undo.
TEST(BlockCommands, EditMenuCommandsChangeTheLines) {
    for (const BlockCase &row : blockCases) {
        // The command prints as its enumerator index, e.g. comment as 4.
        SCOPED_TRACE(testing::Message() << "start \"" << row.start << "\", command " << static_cast<int>(row.command));
        IndentSettings indent(4, row.tabsAsSpaces);
        auto view = markedView(row.start);
        view->handleMessage(EM_SETLANGUAGE, 0, row.language);
        run(*view, row.command);
        for (int i = 0; i < row.undos; ++i)
            press(*view, kbCtrlZ);
        EXPECT_EQ(marked(*view), row.expected);
        EXPECT_EQ(view->document->insertMode, 1);
    }
}

// Two Tabs, then Shift+Tab, on a three-line selection. The first Ctrl+Z undoes only the Shift+Tab
// and brings back two tabs per line, showing that each press on the block is a single undo step. A
// second Ctrl+Z goes back to one tab, and Ctrl+Y restores two.
TEST(BlockCommands, TabAndShiftTabIndentASelectionOfLinesAsOneStep) {
    IndentSettings indent(4, false);
    auto view = markedView("^a\nb\nc|");
    press(*view, kbTab);
    press(*view, kbTab);
    press(*view, kbShiftTab, kbShift);
    EXPECT_EQ(marked(*view), "^\ta\n\tb\n\tc|");
    press(*view, kbCtrlZ);
    EXPECT_EQ(marked(*view), "^\t\ta\n\t\tb\n\t\tc|");
    press(*view, kbCtrlZ);
    press(*view, kbCtrlY);
    EXPECT_EQ(textOf(*view), "\t\ta\n\t\tb\n\t\tc");
}

// All six commands run against a read-only document; the text, the selection, the modified flag
// and the undo history must all stay as they were.
TEST(BlockCommands, AReadOnlyDocumentRefusesEveryChange) {
    auto view = markedView("^  //a\n  b|");
    view->handleMessage(EM_SETREADONLY, 1, 0);
    for (Command command :
         {Command::upper, Command::lower, Command::indent, Command::outdent, Command::comment, Command::uncomment})
        run(*view, command);
    EXPECT_EQ(marked(*view), "^  //a\n  b|");
    EXPECT_EQ(view->document->modified, 0);
    EXPECT_FALSE(view->handleMessage(EM_CANUNDO, 0, 0));
}

// The edits tried are: outdenting unindented lines, uncommenting lines with no marker, and
// uppercasing text that is already uppercase, once as a selection and once with a bare caret just
// after 'A'. None of them may mark the document modified or leave an undo step.
TEST(BlockCommands, NothingToChangeRecordsNothing) {
    auto view = markedView("^A\nB|");
    run(*view, Command::outdent);
    run(*view, Command::uncomment);
    run(*view, Command::upper);
    view->anchor = view->caret = 1;
    run(*view, Command::upper);
    EXPECT_EQ(view->document->modified, 0);
    EXPECT_FALSE(view->handleMessage(EM_CANUNDO, 0, 0));
}

namespace {
// bracket and partner are offsets in the text without its '|'. A partner of 0 means no match is
// expected, and the test then expects bracketMark[0] to be 0 as well.
struct BracketCase {
    const char *text;  // '|' where the caret is
    int bracket, partner;
};

// In "f(a, (b))|" the caret is at 9 and the ')' at 8 before it pairs with the '(' at 1, skipping
// the inner pair. Brackets inside string and character literals, escaped quotes included, are not
// counted. Because 0 stands for no match, a pair whose partner sits at offset 0 reads as (0, 0).
const BracketCase bracketCases[] = {
    {"f(a, (b))|", 8, 1},
    {"f(a, (b)|)", 7, 5},
    {"f(|a, (b))", 1, 8},
    {"f(\")\")|", 5, 1},
    {"f(')', \"\\\")\")|", 12, 1},
    {"x = \"a\\\\\"; f(a)|", 14, 12},
    {"{[(|)]}", 2, 3},
    {"{\n  [x]\n}|", 0, 0},  // the '{' at 0 is never a partner
    {"(a)|", 0, 0},
    {"|(a)", 0, 2},
    {"x(|", 0, 0},
    {"x)|", 0, 0},
    {"|", 0, 0},
    {"a|b", 0, 0},
};
}  // namespace

TEST(BlockCommands, TheBracketBeforeTheCaretShowsItsPartner) {
    FormatSettings format(true, true);
    for (const BracketCase &row : bracketCases) {
        SCOPED_TRACE(row.text);
        auto view = markedView(row.text);
        matchBracket(view.get());
        int bracket = row.partner == 0 ? 0 : row.bracket;
        EXPECT_EQ(view->bracketMark[0], bracket);
        EXPECT_EQ(view->bracketMark[1], row.partner);
    }
}

// End puts the caret at 9, after the ')' at 8, whose partner is at 1. Left puts it at 8, after the
// ')' at 7, whose partner is at 5. Home puts it at 0, before 'f', so there is no partner. Once the
// second FormatSettings is in force, the same End finds nothing.
TEST(BlockCommands, BracketMatchingFollowsKeysAndItsSetting) {
    FormatSettings format(false, true);
    auto view = markedView("|f(a, (b))");
    press(*view, kbEnd);
    EXPECT_EQ(view->bracketMark[1], 1);
    press(*view, kbLeft);
    EXPECT_EQ(view->bracketMark[1], 5);
    press(*view, kbHome);
    EXPECT_EQ(view->bracketMark[1], 0);
    FormatSettings off(false, false);
    press(*view, kbEnd);
    EXPECT_EQ(view->bracketMark[1], 0);
}

// The text is '(' at 0, then x's, then ')'. With bracketWalkLimit x's, the ')' sits at
// bracketWalkLimit + 1, out of reach of the walk, so no partner is found. With ten fewer, it sits
// at bracketWalkLimit - 9 and is found.
TEST(BlockCommands, AnUnmatchedBracketGivesUpAfterTheWalkLimit) {
    FormatSettings format(true, true);
    auto far = editView("(" + std::string(bracketWalkLimit, 'x') + ")", 1);
    matchBracket(far.get());
    EXPECT_EQ(far->bracketMark[1], 0);
    auto near = editView("(" + std::string(bracketWalkLimit - 10, 'x') + ")", 1);
    matchBracket(near.get());
    EXPECT_EQ(near->bracketMark[1], bracketWalkLimit - 9);
}
