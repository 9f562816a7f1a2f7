/*
 * Builds and runs small modal dialogs. messageBox sizes a box from the desktop and the wrapped
 * text, then messageBoxRect fills it with the message and the buttons chosen by the option flags,
 * runs it on the desktop (or the application when there is none) and destroys it. inputBox lays
 * out a label, an input line and OK and Cancel buttons, and hands the dialog and the buffer to
 * executeDialog. Every entry point answers cmCancel when no application exists.
 */
#include "tv/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace {
constexpr int boxWidth = 40;
constexpr int textMargin = 5;  // the text runs from column 3 to width - 2

struct ButtonKind {
    ushort flag;
    const char *text;
    ushort command;
};
// Buttons appear in this order, so the first flag present becomes the default button.
constexpr ButtonKind buttonKinds[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

// A box without buttons still closes with Enter.
class MessageDialog : public TDialog {
public:
    MessageDialog(const TRect &r, std::string_view aTitle, bool aHasButtons)
        : TDialog(r, aTitle), hasButtons(aHasButtons) {}
    void handleEvent(TEvent &event) override {
        // With buttons, Enter goes to the dialog and its default button; only a bare box ends
        // itself here.
        if (!hasButtons && event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
            endModal(cmOK);
            clearEvent(event);
            return;
        }
        TDialog::handleEvent(event);
    }

private:
    bool hasButtons;
};

std::vector<const ButtonKind *> buttonsOf(ushort options) {
    std::vector<const ButtonKind *> kinds;
    for (const ButtonKind &k : buttonKinds)
        if (options & k.flag)
            kinds.push_back(&k);
    return kinds;
}

ushort runInApplication(TDialog *dialog) {
    TGroup *group = TProgram::deskTop != nullptr ? static_cast<TGroup *>(TProgram::deskTop) : TProgram::application;
    ushort result = group->execView(dialog);
    TView::destroy(dialog);
    return result;
}
}  // namespace

ushort messageBoxRect(const TRect &r, std::string_view msg, ushort aOptions) {
    // The low two bits of aOptions pick the title, so mfWarning through mfConfirmation index 0 to
    // 3.
    static const char *const titles[] = {"Warning", "Error", "Information", "Confirm"};
    if (TProgram::application == nullptr)
        return cmCancel;
    const std::vector<const ButtonKind *> kinds = buttonsOf(aOptions);
    auto *dialog = new MessageDialog(r, titles[aOptions & 3], !kinds.empty());
    TPoint s = dialog->size;
    dialog->insert(new TStaticText(TRect(3, 2, s.x - 2, s.y - 3), msg));
    // Buttons ten columns wide, two apart, centred on the row above the bottom frame.
    int total = static_cast<int>(kinds.size()) * 12 - 2;
    // For two buttons in a 40-column box, total is 22 and x is 9, giving buttons at columns 9–19
    // and 21–31.
    int x = (s.x - total) / 2;
    for (size_t i = 0; i < kinds.size(); ++i) {
        ushort flags = i == 0 ? bfDefault : bfNormal;
        dialog->insert(new TButton(TRect(x, s.y - 3, x + 10, s.y - 1), kinds[i]->text, kinds[i]->command, flags));
        x += 12;
    }
    dialog->selectNext(false);
    return runInApplication(dialog);
}

ushort messageBox(std::string_view msg, ushort aOptions) {
    // No wider than a narrow desktop, so that none of the text (a count, a
    // path) is cut off at its sides, unless the buttons need the room.
    const int buttons = static_cast<int>(buttonsOf(aOptions).size());
    // Three buttons need 38 columns, and a box without buttons needs 16.
    const int least = buttons > 0 ? buttons * 12 + 2 : 16;
    const int deskWidth = TProgram::deskTop != nullptr ? TProgram::deskTop->size.x : boxWidth;
    // On a 30-column desktop with three buttons, w is 38; on an 80-column desktop, it is capped at
    // 40.
    const int w = std::min(boxWidth, std::max(deskWidth, least));
    // Tall enough for the text; a long path makes a taller box.
    int lines = static_cast<int>(wrapText(msg, w - textMargin).size());
    int maxHeight = TProgram::deskTop != nullptr ? TProgram::deskTop->size.y : 23;
    // The upper bound is raised to 9 so the range stays valid on a short desktop; 2 lines give 9
    // rows, 10 lines give 15.
    int h = std::clamp(lines + 5, 9, std::max(maxHeight, 9));
    return messageBoxRect(centredOnDesktop(w, h), msg, aOptions);
}

ushort inputBox(std::string_view title, std::string_view aLabel, char *s, int limit) {
    if (TProgram::application == nullptr || s == nullptr || limit <= 0)
        return cmCancel;
    constexpr int w = 35, h = 8;
    auto *dialog = new TDialog(centredOnDesktop(w, h), title);
    int labelLen = cstrLen(aLabel);
    // The line holds limit - 1 characters, leaving room for the zero, and starts just past the
    // label.
    auto *input = new TInputLine(TRect(labelLen + 4, 2, w - 3, 3), limit - 1);
    dialog->insert(input);
    dialog->insert(new TLabel(TRect(2, 2, labelLen + 3, 3), aLabel, input));
    dialog->insert(new TButton(TRect(w - 24, h - 4, w - 14, h - 2), "O~K~", cmOK, bfDefault));
    dialog->insert(new TButton(TRect(w - 12, h - 4, w - 2, h - 2), "Cancel", cmCancel, bfNormal));
    // Focus starts in the input line rather than on a button.
    input->select();
    return TProgram::application->executeDialog(dialog, s);
}
