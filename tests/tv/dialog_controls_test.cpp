/*
 * Drives dialogs and their controls through the headless driver of DialogTest. Keys and clicks are
 * either queued on the driver before run() executes a modal dialog, or handed straight to a dialog
 * that is not running through send(), key() and type(). The cases check data records going in and
 * out, the keys and clicks that end a dialog, and input line editing with byte limits, scrolling
 * and UTF-8. They also cover cluster and list box layout and movement, sorted string collections,
 * and message and input boxes. Each case that runs a form builds its own with makeForm.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/tv/dialog_fixture.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/collection.h"
#include "tv/frame.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"
#include "tv/message_box.h"
#include "tv/static_text.h"

using DialogControls = DialogTest;

namespace {
// A dialog with a name line, two check boxes in one column, three radio
// buttons in two columns and the buttons OK (default), ~Y~es and Cancel.
struct Form {
    // Raw pointers to views inserted into the dialog; they are only usable while the dialog
    // exists.
    TDialog *dialog;
    TInputLine *input;
    TCheckBoxes *boxes;
    TRadioButtons *radios;
    TButton *ok;
    TButton *yes;
};

// Inserts, in order, the name line, its label, the check boxes, the radio buttons and three
// buttons. That order is what Tab walks and how the data record is laid out, and the cases below
// rely on both.
Form makeForm() {
    Form f{};
    f.dialog = new TDialog(TRect(0, 0, 50, 14), "Form");
    f.input = new TInputLine(TRect(10, 2, 30, 3), 9);
    f.dialog->insert(f.input);
    // The label is linked to the input line so its hot key focuses it;
    // ALabelsHotKeyFocusesItsControl finds it by its position next to the input, so keep it
    // inserted right after.
    f.dialog->insert(new TLabel(TRect(2, 2, 9, 3), "~N~ame", f.input));
    f.boxes = new TCheckBoxes(TRect(2, 4, 20, 6), new TSItem("~B~old", new TSItem("~I~talic", nullptr)));
    f.dialog->insert(f.boxes);
    f.radios = new TRadioButtons(TRect(22, 4, 48, 6),
                                 new TSItem("~L~eft", new TSItem("~C~entre", new TSItem("~R~ight", nullptr))));
    f.dialog->insert(f.radios);
    // bfDefault makes OK the button Enter presses, until focus moves onto another button, which
    // then takes that role.
    f.ok = new TButton(TRect(2, 10, 12, 12), "O~K~", cmOK, bfDefault);
    f.dialog->insert(f.ok);
    f.yes = new TButton(TRect(14, 10, 24, 12), "~Y~es", cmYes, bfNormal);
    f.dialog->insert(f.yes);
    f.dialog->insert(new TButton(TRect(26, 10, 36, 12), "Cancel", cmCancel, bfNormal));
    // Selecting the name line last gives it the focus, so typed text edits the name and a bare
    // letter types instead of pressing a button.
    f.input->select();
    return f;
}

// The record: the name line's nine characters and zero, then the two words.
struct FormData {
    char name[10];
    // One word for the check boxes, a bit per box, and one for the radio buttons, the chosen
    // index.
    std::uint16_t boxes;
    std::uint16_t radios;
};
}  // namespace

TEST_F(DialogControls, DataRecordsGoInAndComeBackInInsertionOrder) {
    Form f = makeForm();
    // The dialog's record size must match FormData exactly: 10 bytes of name plus two 2-byte
    // words, 14 bytes with no padding, since the words start at the even offset 10.
    EXPECT_EQ(f.dialog->dataSize(), static_cast<int>(sizeof(FormData)));
    // Radio value 2 marks Right; bit 1 of the check boxes marks Italic.
    FormData data{"abc", 0x0002, 2};
    screen.pushText("xy");    // the text is selected at first: typing replaces it
    screen.pushKey(kbAltB);   // Alt+hot letter of a check box toggles it
    screen.pushKey(kbAltL);   // and of a radio button chooses it
    screen.pushKey(kbEnter);  // the default button
    // The record is loaded into the controls, the queued keys run, and on cmOK the controls'
    // values are written back into data.
    EXPECT_EQ(run(f.dialog, &data), cmOK);
    EXPECT_STREQ(data.name, "xy");
    // Alt+B sets Bold's bit 0 on top of Italic's bit 1: 0x0002 | 0x0001 = 0x0003; Alt+L moves the
    // radio value from 2 to 0.
    EXPECT_EQ(data.boxes, 0x0003);
    EXPECT_EQ(data.radios, 0);
}

TEST_F(DialogControls, CancelLeavesTheRecordAlone) {
    Form f = makeForm();
    FormData data{"abc", 1, 1};
    screen.pushText("zzz");
    screen.pushKey(kbEsc);
    // Esc gives cmCancel and the name stays "abc" although "zzz" was typed, so nothing is written
    // back on cancel.
    EXPECT_EQ(run(f.dialog, &data), cmCancel);
    EXPECT_STREQ(data.name, "abc");
}

TEST_F(DialogControls, KeysThatEndADialog) {
    struct Case {
        const char *what;
        std::vector<ushort> keys;
        ushort expected;
    };
    // From the focused name line, Tab goes to the boxes, the radios, OK and Yes, so four presses
    // reach Yes. Shift+Tab goes backwards: Cancel, then Yes, then OK. The label takes no stop
    // either way.
    const Case cases[] = {
        {"Enter presses the default button", {kbEnter}, cmOK},
        {"Esc cancels", {kbEsc}, cmCancel},
        {"Alt+letter presses a button from a typing control", {kbAltY}, cmYes},
        {"the letter alone types into the name line", {'y', kbEnter}, cmOK},
        {"the letter alone presses a button when a button has the focus", {kbShiftTab, 'y'}, cmYes},
        {"Tab reaches the Yes button, which becomes the default", {kbTab, kbTab, kbTab, kbTab, kbEnter}, cmYes},
        {"Space presses the focused button", {kbShiftTab, kbShiftTab, kbShiftTab, ' '}, cmOK},
    };
    for (const Case &c : cases) {
        // A fresh form for every case, since the previous run has ended its dialog.
        Form f = makeForm();
        for (ushort k : c.keys)
            screen.pushKey(k);
        EXPECT_EQ(run(f.dialog), c.expected) << c.what;
    }
}

TEST_F(DialogControls, ButtonsAndLabelsWorkWithTheMouse) {
    Form f = makeForm();
    // The dialog must be in a group before queueClick, because makeGlobal maps through its owners.
    app->deskTop->insert(f.dialog);
    // A click on the label focuses its input line; a click on Yes presses it.
    f.boxes->select();
    // (3,2) in dialog coordinates lies inside the label, whose rectangle covers columns 2 to 8 of
    // row 2.
    queueClick(f.dialog, {3, 2});
    queueClick(f.yes, {3, 0});
    screen.onStarved = [&] { EXPECT_TRUE(f.input->getState(sfFocused)); };
    EXPECT_EQ(run(f.dialog), cmYes);
}

TEST_F(DialogControls, InputLineEditingKeysAndLimit) {
    auto *dialog = new TDialog(TRect(0, 0, 30, 6), "t");
    // Limit 12 with only eight visible text columns, so typing past eight characters must scroll.
    auto *input = new TInputLine(TRect(2, 2, 12, 3), 12);  // ten columns, eight of them text
    dialog->insert(input);
    app->deskTop->insert(dialog);
    input->select();
    type(dialog, "hello world!!!");  // two characters over the limit
    // Only the first twelve characters are kept; the two extra '!' are dropped.
    EXPECT_EQ(input->data, "hello world!");
    EXPECT_GT(input->firstPos, 0);  // scrolled to keep the cursor in view
    key(dialog, kbHome);
    EXPECT_EQ(input->firstPos, 0);
    // Trace: Del at Home drops the h ("ello world!"), Right puts the cursor after e, two
    // Shift+Rights select "ll", and typing L replaces the selection, giving "eLo world!".
    key(dialog, kbDel);
    key(dialog, kbRight);
    key(dialog, kbRight, kbShift);
    key(dialog, kbRight, kbShift);  // "ll" selected
    type(dialog, "L");
    EXPECT_EQ(input->data, "eLo world!");
    // End then Back drops '!'. Left moves before 'd', and Back drops the 'l' before it. That
    // leaves "eLo word" with the cursor at 7, in front of the final d.
    key(dialog, kbEnd);
    key(dialog, kbBack);
    key(dialog, kbLeft);
    key(dialog, kbBack);
    EXPECT_EQ(input->data, "eLo word");
    EXPECT_EQ(input->curPos, 7);
    // Twelve characters of limit plus a terminator.
    char out[13];
    input->getData(out);
    EXPECT_STREQ(out, "eLo word");
    char in[13] = "0123456789AB";  // full: no terminator needed beyond the limit
    input->setData(in);
    EXPECT_EQ(input->data, "0123456789AB");
    TView::destroy(dialog);
}

TEST_F(DialogControls, InputLineScrollsAndShowsItsArrows) {
    auto *dialog = new TDialog(TRect(0, 0, 30, 6), "t");
    auto *input = new TInputLine(TRect(2, 2, 8, 3), 20);  // four text columns
    dialog->insert(input);
    app->deskTop->insert(dialog);
    input->select();
    type(dialog, "abcdefgh");
    app->flushScreen();
    TPoint g = input->makeGlobal({0, 0});
    // Eight characters in four text columns scroll the view so the cursor sits after 'h'. Cell 0
    // shows 0x11, the left-pointing arrow of the glyph table.
    EXPECT_EQ(screen.cell(g.x, g.y).ch, 0x11);     // text hidden on the left
    EXPECT_EQ(screen.cell(g.x + 3, g.y).ch, 'h');  // the cursor's cell after it stays free
    key(dialog, kbHome);
    app->flushScreen();
    // After Home the text starts at 'a' in column 1, right after the arrow cell. Column 5, past
    // the four text columns, shows the right arrow 0x10 because text is hidden there.
    EXPECT_EQ(screen.cell(g.x + 1, g.y).ch, 'a');
    EXPECT_EQ(screen.cell(g.x + 5, g.y).ch, 0x10);  // and on the right
    TView::destroy(dialog);
}

// An input line takes, shows and edits UTF-8 characters whole; its limit is
// in bytes, and a character that does not fit whole stays out.
TEST_F(DialogControls, InputLineEditsUtf8CharactersWhole) {
    auto *dialog = new TDialog(TRect(0, 0, 30, 6), "t");
    auto *input = new TInputLine(TRect(2, 2, 8, 3), 11);  // four text columns, eleven bytes
    dialog->insert(input);
    app->deskTop->insert(dialog);
    input->select();
    // Characters of several bytes are sent as one character-key event each, single bytes as plain
    // key codes; the byte counts are 3, 3, 2, 1 and 3, so the last would bring 9 up to 12.
    for (const char *c : {"\xE6\x9D\xB1", "\xE4\xBA\xAC", "\xC3\xA9", "x", "\xE2\x82\xAC"}) {
        TEvent e = std::string_view(c).size() > 1 ? characterKey(c) : TEvent{};
        if (std::string_view(c).size() == 1)
            key(dialog, static_cast<uchar>(c[0]));
        else
            send(dialog, e);
    }
    EXPECT_EQ(input->data, "\xE6\x9D\xB1\xE4\xBA\xAC\xC3\xA9x");  // the euro sign would make 12 bytes
    app->flushScreen();
    TPoint g = input->makeGlobal({0, 0});
    // 東京éx is six columns: the view shows "éx" after the arrow, the cursor after them.
    EXPECT_EQ(screen.cell(g.x, g.y).ch, 0x11);
    EXPECT_EQ(screen.cell(g.x + 1, g.y).code, U'\u00E9');
    EXPECT_EQ(screen.cell(g.x + 2, g.y).ch, 'x');
    // Two Lefts move over x and the two-byte character; Back then removes the whole three-byte
    // character before them, not one byte.
    key(dialog, kbLeft);
    key(dialog, kbLeft);
    key(dialog, kbBack);
    EXPECT_EQ(input->data, "\xE6\x9D\xB1\xC3\xA9x");
    // Home then Del removes the first character's three bytes at once.
    key(dialog, kbHome);
    key(dialog, kbDel);
    EXPECT_EQ(input->data, "\xC3\xA9x");
    app->flushScreen();
    // rowText returns the row as UTF-8, so the one cell holding the two-byte character takes two
    // of the three bytes compared here.
    EXPECT_EQ(screen.rowText(g.y).substr(static_cast<size_t>(g.x + 1), 3), "\xC3\xA9x");
    // A paste goes in character by character; line ends stay out.
    TEvent paste;
    paste.what = evCommand;
    paste.message.command = cmPasteText;
    // The line end is dropped. The three-byte character and '!' go in at the cursor, which Home
    // and Del left at position 0.
    paste.text = std::make_shared<std::string>("\xE4\xB8\xAD\n!");
    send(dialog, paste);
    EXPECT_EQ(input->data, "\xE4\xB8\xAD!\xC3\xA9x");
    TView::destroy(dialog);
}

TEST_F(DialogControls, ClustersInColumnsWithKeysAndMouse) {
    auto *dialog = new TDialog(TRect(0, 0, 50, 8), "t");
    auto *radios =
        new TRadioButtons(TRect(2, 2, 40, 4), new TSItem("~O~ne", new TSItem("~T~wo", new TSItem("T~h~ree", nullptr))));
    auto *boxes = new TCheckBoxes(TRect(2, 5, 40, 6), new TSItem("~A~", new TSItem("~B~", nullptr)));
    dialog->insert(radios);
    dialog->insert(boxes);
    app->deskTop->insert(dialog);
    radios->select();
    app->flushScreen();
    // Two rows per column: "Three" heads the second column.
    TPoint g = radios->makeGlobal({0, 0});
    // Item text starts at column 5, after the icon; column 2 holds the mark, 0x07 for the chosen
    // radio button.
    EXPECT_EQ(screen.cell(g.x + 5, g.y).ch, 'O');
    EXPECT_EQ(screen.cell(g.x + 5, g.y + 1).ch, 'T');
    int second = 3 + 5 + 1;  // widest text of the first column, plus the icon and a gap
    EXPECT_EQ(screen.cell(g.x + second + 5, g.y).ch, 'T');
    EXPECT_EQ(screen.cell(g.x + 2, g.y).ch, 0x07);  // the marked one
    // Right moves along the row to the next column: from One (0) to Three (2). Up from Three goes
    // to Two (1). The two Downs then go to Three and wrap round to One.
    key(dialog, kbRight);
    EXPECT_EQ(radios->value, 2);
    key(dialog, kbUp);
    EXPECT_EQ(radios->value, 1);
    key(dialog, kbDown);
    key(dialog, kbDown);
    EXPECT_EQ(radios->value, 0);  // wraps round

    // Space toggles A on, Down moves to B, and two Spaces toggle B on then off, leaving only bit
    // 0.
    boxes->select();
    key(dialog, ' ');
    key(dialog, kbDown);
    key(dialog, ' ');
    key(dialog, ' ');
    EXPECT_EQ(boxes->value, 0x0001);
    // A click at column 1 of row 0, on A's box, toggles A off. The mouse-up is queued before the
    // press is sent, so it is already pending when the press is handled.
    TEvent click;
    click.what = evMouseDown;
    click.mouse.where = boxes->makeGlobal({1, 0});
    click.mouse.buttons = mbLeftButton;
    screen.pushMouse(evMouseUp, click.mouse.where.x, click.mouse.where.y, 0);
    send(dialog, click);
    EXPECT_EQ(boxes->value, 0x0000);
    // Loading 0x0002 marks B (bit 1) and leaves A (bit 0) unmarked.
    std::uint16_t word = 0x0002;
    boxes->setData(&word);
    EXPECT_TRUE(boxes->mark(1));
    EXPECT_FALSE(boxes->mark(0));
    TView::destroy(dialog);
}

TEST_F(DialogControls, ListBoxInColumnsWithKeysMouseWheelAndData) {
    auto *dialog = new TDialog(TRect(0, 0, 40, 12), "t");
    auto *bar = new TScrollBar(TRect(2, 7, 32, 8));
    auto *list = new TListBox(TRect(2, 2, 32, 7), 2, bar);  // five rows, two columns of 15
    dialog->insert(bar);
    dialog->insert(list);
    app->deskTop->insert(dialog);
    list->select();
    TStringCollection names(20, 5);
    // Twenty-three items, itemA to itemW, more than the ten that fit on a page of two five-row
    // columns.
    for (int i = 0; i < 23; ++i)
        names.insertText("item" + std::string(1, static_cast<char>('A' + i)));
    // The selection index 3 becomes the focused item.
    TListBoxRec rec{&names, 3};
    list->setData(&rec);
    EXPECT_EQ(list->focused, 3);
    app->flushScreen();
    TPoint g = list->makeGlobal({0, 0});
    EXPECT_EQ(screen.rowText(g.y).substr(static_cast<size_t>(g.x + 1), 5), "itemA");
    EXPECT_EQ(screen.rowText(g.y).substr(static_cast<size_t>(g.x + 17), 5), "itemF");  // columns of 16 with a divider
    key(dialog, kbRight);                                                              // one column on is five items on
    // Right steps one column of five rows: 3 becomes 8. The next Right gives 13, past the visible
    // 0 to 9, so topItem moves by one column to 5.
    EXPECT_EQ(list->focused, 8);
    key(dialog, kbRight);  // past the page: the view moves a column
    EXPECT_EQ(list->focused, 13);
    EXPECT_EQ(list->topItem, 5);
    // Ctrl+PgDn goes to the last item, 22; Down there stays put, and the scroll bar follows the
    // focus.
    key(dialog, kbCtrlPgDn);
    EXPECT_EQ(list->focused, 22);
    key(dialog, kbDown);
    EXPECT_EQ(list->focused, 22);
    EXPECT_EQ(bar->value, 22);

    TEvent wheel;
    wheel.what = evMouseWheel;
    wheel.mouse.where = list->makeGlobal({1, 1});
    wheel.mouse.wheel = mwUp;
    send(dialog, wheel);
    // One wheel step up moves the focus back three items, from 22 to 19.
    EXPECT_EQ(list->focused, 19);

    // Ctrl+PgUp brings the list back to the top. The click at (17,2) then lands in column 1, row
    // 2, which is item 5 + 2 = 7.
    key(dialog, kbCtrlPgUp);
    TEvent click;
    click.what = evMouseDown;
    click.mouse.where = list->makeGlobal({17, 2});  // second column, third row
    click.mouse.buttons = mbLeftButton;
    screen.pushMouse(evMouseUp, click.mouse.where.x, click.mouse.where.y, 0);
    send(dialog, click);
    EXPECT_EQ(list->focused, 7);

    // Other values first, so getData is seen to overwrite both fields.
    TListBoxRec out{nullptr, -1};
    list->getData(&out);
    EXPECT_EQ(out.items, &names);
    EXPECT_EQ(out.selection, 7);
    TView::destroy(dialog);
}

TEST_F(DialogControls, ADoubleClickChoosesAnItem) {
    auto *dialog = new TDialog(TRect(0, 0, 40, 12), "t");
    auto *list = new TListBox(TRect(2, 2, 32, 7), 1, nullptr);
    dialog->insert(list);
    app->deskTop->insert(dialog);
    TStringCollection names(5, 5);
    names.insertText("one");
    names.insertText("two");
    TListBoxRec rec{&names, 0};
    list->setData(&rec);
    bool chosen = false;
    // A one-cell view that sets the flag when cmListItemSelected is broadcast; it adds evBroadcast
    // to its eventMask so broadcasts reach it.
    struct Watcher : TView {
        bool *flag;
        Watcher(bool *f) : TView(TRect(0, 0, 1, 1)), flag(f) { eventMask |= evBroadcast; }
        void handleEvent(TEvent &e) override {
            if (e.what == evBroadcast && e.message.command == cmListItemSelected)
                *flag = true;
        }
    };
    dialog->insert(new Watcher(&chosen));
    TEvent click;
    click.what = evMouseDown;
    // (2,1) is on row 1, the second item "two"; meDoubleClick makes the press a double click.
    click.mouse.where = list->makeGlobal({2, 1});
    click.mouse.buttons = mbLeftButton;
    click.mouse.eventFlags = meDoubleClick;
    screen.pushMouse(evMouseUp, click.mouse.where.x, click.mouse.where.y, 0);
    send(dialog, click);
    EXPECT_EQ(list->focused, 1);
    EXPECT_TRUE(chosen);
    TView::destroy(dialog);
}

TEST(Collections, SortedCollectionsKeepByteOrderAndRefuseDuplicates) {
    TStringCollection names(4, 4);
    // Sorting is by byte value: capitals come before lower case, and the string starting with byte
    // 0xE9 sorts after all ASCII ones.
    for (const char *s : {"beta", "Alpha", "alpha", "Beta", "\xE9t\xE9"})
        EXPECT_GE(names.insertText(s), 0);
    // With duplicates off, an equal string is refused with -1 and the count stays 5.
    EXPECT_EQ(names.insertText("alpha"), -1);
    ASSERT_EQ(names.getCount(), 5);
    std::vector<std::string> order;
    for (int i = 0; i < names.getCount(); ++i)
        order.push_back(names.itemText(i));
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "Beta", "alpha", "beta", "\xE9t\xE9"}));
    int index = -1;
    EXPECT_TRUE(names.search(&order[2], index));
    EXPECT_EQ(index, 2);
    // With duplicates allowed, the second "alpha" goes in at index 3, after the existing one at 2.
    names.duplicates = true;
    EXPECT_EQ(names.insertText("alpha"), 3);
    EXPECT_EQ(names.getCount(), 6);
    // Removing Alpha at 0 moves Beta up to index 0; an index out of range gives nullptr.
    names.atFree(0);
    EXPECT_EQ(names.itemText(0), "Beta");
    EXPECT_EQ(names.at(99), nullptr);
}

TEST_F(DialogControls, MessageBoxAnswersPerButton) {
    struct Case {
        ushort options;
        std::vector<ushort> keys;
        ushort expected;
    };
    const ushort question = mfConfirmation | mfYesButton | mfNoButton;
    // With Yes and No buttons, a bare letter presses a button, Enter presses Yes, and Tab then
    // Enter presses No. Esc gives cmCancel though no Cancel button exists. A box given no button
    // flags still ends with cmOK on Enter, and 'x' there presses nothing.
    const Case cases[] = {
        {question, {'y'}, cmYes},
        {question, {'N'}, cmNo},
        {question, {kbEnter}, cmYes},
        {question, {kbTab, kbEnter}, cmNo},
        {question, {kbEsc}, cmCancel},
        {question, {kbAltN}, cmNo},
        {mfError | mfOKButton | mfCancelButton, {kbTab, ' '}, cmCancel},
        {mfError | mfOKButton | mfCancelButton, {'k'}, cmOK},
        {mfInformation, {kbEnter}, cmOK},
        {mfError, {kbEsc}, cmCancel},
        {mfError, {'x', kbEnter}, cmOK},
    };
    for (const Case &c : cases) {
        for (ushort k : c.keys)
            screen.pushKey(k);
        // The keys wait on the driver before messageBox starts its own modal loop.
        EXPECT_EQ(messageBox("Something happened", c.options), c.expected) << c.keys.front();
    }
}

TEST_F(DialogControls, MessageBoxShowsItsTextTitleAndButtonsAndTakesClicks) {
    std::string shot;
    int clicks = 0;
    // The first time the box waits for input, this records the screen and queues a press and
    // release on the match for " No ". x + 2 is the 'o' inside the button. Later calls do nothing.
    screen.onStarved = [&] {
        if (clicks++ > 0)
            return;
        shot = screen.screenText();
        // Click the No button found on the screen.
        for (int y = 0; y < 25; ++y) {
            auto x = screen.rowText(y).find(" No ");
            if (x != std::string::npos) {
                screen.pushMouse(evMouseDown, static_cast<int>(x) + 2, y);
                screen.pushMouse(evMouseUp, static_cast<int>(x) + 2, y, 0);
                return;
            }
        }
    };
    EXPECT_EQ(messageBox("File a.c has changed.  Do you wish to save it?", mfConfirmation | mfYesButton | mfNoButton),
              cmNo);
    EXPECT_NE(shot.find("Confirm"), std::string::npos);
    EXPECT_NE(shot.find("File a.c has changed."), std::string::npos);
    EXPECT_NE(shot.find("Yes"), std::string::npos);
}

// On a terminal narrower than a message box, the box fits the screen, so a
// count or a question is not cut at its sides.
TEST_F(DialogControls, AMessageBoxOnANarrowScreenShowsAllItsText) {
    struct Case {
        int cols, rows;
        const char *text;
        ushort options;
        std::vector<const char *> shown;
    };
    const std::vector<Case> cases = {
        {30, 8, "22222 items replaced", mfInformation, {"22222 items replaced"}},
        {20, 12, "22222 items replaced", mfInformation, {"22222 items"}},
        {28, 14, "File a.c has changed.  Do you wish to save it?", mfConfirmation | mfYesButton | mfNoButton,
         {"File a.c has changed.", "Do you wish to save", "Yes", "No"}},
    };
    // Each case builds its application after pointing TScreen::driver at a smaller driver; the
    // fixture's driver and a new application are put back at the end for TearDown.
    app.reset();
    for (const Case &c : cases) {
        HeadlessDriver narrow{c.cols, c.rows};
        TScreen::driver = &narrow;
        app = std::make_unique<TApplication>();
        std::string shot;
        // Captures the first screen only, and answers every wait with Esc so the box closes.
        narrow.onStarved = [&] {
            if (shot.empty())
                shot = narrow.screenText();
            narrow.pushKey(kbEsc);
        };
        messageBox(c.text, c.options);
        for (const char *part : c.shown)
            EXPECT_NE(shot.find(part), std::string::npos) << c.cols << " columns: " << part << "\n" << shot;
        app.reset();
    }
    TScreen::driver = &screen;
    app = std::make_unique<TApplication>();
}

TEST_F(DialogControls, InputBoxFillsTheBufferUnlessCancelled) {
    // Eight bytes hold seven characters and a terminator; End keeps "12" and appends.
    char text[8] = "12";
    screen.pushKey(kbEnd);
    screen.pushText("345678");  // the limit keeps seven characters
    screen.pushKey(kbEnter);
    // "12" plus "345678" would be eight characters, one over the limit, so the '8' is dropped.
    EXPECT_EQ(inputBox("Goto Line", "Enter Line Number", text, sizeof text), cmOK);
    EXPECT_STREQ(text, "1234567");
    screen.pushText("99");
    screen.pushKey(kbEsc);
    // Cancel leaves the buffer as the previous OK wrote it, ignoring "99".
    EXPECT_EQ(inputBox("Goto Line", "Enter Line Number", text, sizeof text), cmCancel);
    EXPECT_STREQ(text, "1234567");
}

TEST_F(DialogControls, ALabelsHotKeyFocusesItsControl) {
    // Both Alt+N and a bare 'n' work here because the focus is on the check boxes, not on a typing
    // control.
    for (ushort k : {ushort(kbAltN), ushort('n')}) {
        Form f = makeForm();
        app->deskTop->insert(f.dialog);
        f.boxes->select();
        key(f.dialog, k);
        EXPECT_TRUE(f.input->getState(sfFocused)) << k;
        // The label lights up while its control has the focus.
        auto *label = static_cast<TLabel *>(f.dialog->subViews()[f.dialog->indexOf(f.input) - 1]);
        EXPECT_TRUE(label->light);
        TView::destroy(f.dialog);
    }
}
