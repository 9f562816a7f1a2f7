/*
 * Drives the started application to check the menu bar and the help window: the key text each item
 * shows, which items are disabled, how the File menu draws, that Ctrl+O and the Edit menu's Redo
 * work, and what the Keys help lists and scrolls to. collect walks the bar recursively into a map
 * keyed by item text. menuItems builds that map from TProgram::menuBar, so start() must run first.
 */
#include <map>

#include "app/help_window.h"
#include "app_fixture.h"
#include "tv/menu_view.h"

using MenusAndHelp = AppTest;

namespace {
// Every command item of the menu bar, by its text.
void collect(TMenuItem *p, std::map<std::string, const TMenuItem *> &items) {
    // Submenu titles are not stored, only their items; separators, which have empty names, are
    // skipped, and a name seen twice keeps the later item.
    for (; p != nullptr; p = p->next) {
        if (p->subMenu != nullptr)
            collect(p->subMenu->items, items);
        else if (!p->name.empty())
            items[p->name] = p;
    }
}

std::map<std::string, const TMenuItem *> menuItems() {
    std::map<std::string, const TMenuItem *> items;
    collect(TProgram::menuBar->menu->items, items);
    return items;
}
}  // namespace

TEST_F(MenusAndHelp, MenuItemsShowTheKeysThatRunThem) {
    start();
    // An empty key text means the item shows no key.
    const std::pair<const char *, const char *> keys[] = {
        {"~N~ew", "Ctrl+N"},        {"~O~pen...", "Ctrl+O"},     {"~S~ave", "Ctrl+S"},   {"~C~lose", "Alt+F3"},
        {"Op~t~ions", "Alt+O"},     {"E~x~it", "Alt+X"},         {"~U~ndo", "Ctrl+Z"},   {"~R~edo", "Ctrl+Y"},
        {"Cu~t~", "Ctrl+X"},        {"~C~opy", "Ctrl+C"},        {"~P~aste", "Ctrl+V"},  {"~S~earch...", "Ctrl+F"},
        {"~R~eplace...", "Ctrl+H"}, {"Find ~N~ext", "F3"},       {"~G~oto", "Ctrl+G"},   {"~K~eys...", "F1"},
        {"Save ~a~s...", ""},       {"To~u~pper", ""},           {"~A~bout...", ""},
    };
    auto items = menuItems();
    for (auto [name, keyText] : keys) {
        // The ASSERT stops the test before items[name] could insert and then dereference a null
        // entry for a missing name.
        ASSERT_TRUE(items.count(name)) << name;
        EXPECT_EQ(items[name]->param, keyText) << name;
    }
    // Print and Printer setup do nothing, so they show grey.
    EXPECT_TRUE(items["~P~rint"]->disabled);
    EXPECT_TRUE(items["Prin~t~er setup..."]->disabled);
    EXPECT_FALSE(items["~D~OS"]->disabled);
    // On screen: the key at the right edge of the box, the dead items in the disabled colour.
    screen.pushKey(kbAltF);
    std::string openRow, printRow;
    ushort printAttr = 0, saveAttr = 0;
    // Records only on the first call: rows 3 and 10 as text, and the attribute at column 5 of row
    // 10 and of row 6.
    screen.onStarved = [&] {
        if (!openRow.empty())
            return;
        openRow = screen.rowText(3);
        printRow = screen.rowText(10);
        printAttr = screen.cell(5, 10).attr;
        saveAttr = screen.cell(5, 6).attr;
    };
    pump();
    screen.onStarved = nullptr;
    EXPECT_NE(openRow.find("Open..."), std::string::npos) << openRow;
    EXPECT_NE(openRow.find("Ctrl+O \xB3"), std::string::npos) << openRow;
    EXPECT_NE(printRow.find("Print"), std::string::npos) << printRow;
    // Differing attributes show Print drawn in a different colour from the row taken for Save.
    EXPECT_NE(printAttr, saveAttr);
}

TEST_F(MenusAndHelp, CtrlOOpensTheOpenDialogAndRedoIsInTheEditMenu) {
    start();
    EXPECT_NE(screenWhileWaiting(kbCtrlO).find("Open File"), std::string::npos);
    key(kbCtrlN);
    key('a');
    key(kbCtrlZ);
    EXPECT_EQ(windowChain->editor->document->length, 0);
    screen.pushKey(kbAltE);
    key('r');
    // Alt+E then r runs Redo, bringing back the typed character.
    EXPECT_EQ(windowChain->editor->document->length, 1);
}

TEST_F(MenusAndHelp, F1AndHelpKeysShowEveryKeyInAScrollingWindowThatEscCloses) {
    start();
    std::string first = screenWhileWaiting(kbF1);
    EXPECT_NE(first.find(" Keys "), std::string::npos);
    EXPECT_NE(first.find("Ctrl+A"), std::string::npos);
    EXPECT_EQ(row(3).find("Keys"), std::string::npos);  // Esc closed it
    // Through the Help menu, then to the end of the text.
    screen.pushKey(kbAltH);
    screen.pushKey('k');
    // End scrolls to the end of the text: its last line shows and the first key, Ctrl+A, has
    // scrolled off.
    std::string last = screenWhileWaiting(kbEnd);
    EXPECT_NE(last.find("\\0 is the"), std::string::npos);
    EXPECT_EQ(last.find("Ctrl+A"), std::string::npos);
    // The lines name every key the editor binds and the dialect's rules.
    std::string all;
    // helpLines is read directly, so lines that never fit on screen are checked too.
    for (const std::string &line : helpLines())
        all += line + "\n";
    // The space in "F1 " keeps a line naming F10 or F11 from satisfying that check.
    for (const char *text : {"Ctrl+Y", "Ctrl+A", "Ctrl+L", "Ctrl+T", "Ctrl+P", "Ins ", "Shift+Tab", "F1 ", "Ctrl+O",
                             "Ctrl+Ins", "Shift+Del", "Alt+F3", "Ctrl+F5", "F6", "Double click", "Wheel",
                             "\\{m,n\\}", "[:alpha:]", "\\0 is", ".* is", "Wildcard"})
        EXPECT_NE(all.find(text), std::string::npos) << text;
}
