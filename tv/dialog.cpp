/*
 * TDialog turns Esc into a posted cmCancel command, and Enter or a chosen list entry into a posted
 * cmDefault broadcast. It ends its modal run when cmOK, cmCancel, cmYes or cmNo arrives as a
 * command. Its own handling runs after TWindow::handleEvent, so the dialog's views see each event
 * first. centredOnDesktop places dialogs against the desktop, falling back to the application's
 * size.
 */
#include "tv/dialog.h"

#include "tv/program.h"

namespace {
// The dialog's 32 colours: frame, scroll bar, static text, labels, buttons,
// clusters, input lines, history and list viewers.
const TPalette grayDialogPalette("\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
                                 "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F",
                                 32);
}  // namespace

TDialog::TDialog(const TRect &bounds, std::string_view aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    growMode = 0;
    // Dialogs can only be moved and closed.
    flags = wfMove | wfClose;
    palette = wpGrayWindow;
}

const TPalette &TDialog::getPalette() const { return grayDialogPalette; }

void TDialog::handleEvent(TEvent &event) {
    TWindow::handleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbEsc) {
            // The key event is rewritten into a cmCancel command and posted, then cleared so
            // nothing else acts on the key.
            event.what = evCommand;
            event.message.command = cmCancel;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            // The default button answers the broadcast.
            event.what = evBroadcast;
            event.message.command = cmDefault;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
        // An entry chosen in a list (a double click) acts as Enter does.
        event.message.command = cmDefault;
        event.message.infoPtr = nullptr;
        putEvent(event);
        clearEvent(event);
    } else if (event.what == evCommand) {
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal run these commands are left uncleared for other views to answer.
            if (state & sfModal) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        default: break;
        }
    }
}

// cmCancel is always accepted, so a dialog can be cancelled even when its views would refuse the
// command.
bool TDialog::valid(ushort command) { return command == cmCancel || TGroup::valid(command); }

TRect centredOnDesktop(int w, int h) {
    TView *area = TProgram::deskTop != nullptr ? static_cast<TView *>(TProgram::deskTop)
                                               : static_cast<TView *>(TProgram::application);
    // With neither a desktop nor an application, an 80 by 23 area is assumed.
    TPoint s = area != nullptr ? area->size : TPoint{80, 23};
    // A 40 by 10 dialog on 80 by 23 gets x 20 and y 6; a dialog larger than the area gets negative
    // coordinates.
    int x = (s.x - w) / 2, y = (s.y - h) / 2;
    return TRect(x, y, x + w, y + h);
}
