/*
 * Moves the tab width and seven on/off flags between the settings and the Options dialog's data
 * record, and runs that dialog. optionSettings pairs each check-box bit with its getter and
 * setter, so optionsFromSettings and applyOptionsRecord both loop over one table. The dialog's
 * check-box items must stay in the order of the bits. After a confirmed dialog, the values are
 * stored and pushed to every open document window.
 */
#include "app/options_dialog.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "windows/dwinfo.h"
#include "windows/shell_links.h"
#include "windows/window_registry.h"
#include "windows/window_messages.h"

namespace {
// One setting: its bit in the record's check-box word, and the member functions that read and
// write it.
struct OptionSetting {
    OptionBit bit;
    bool (PennixCfg::*get)() const;
    void (PennixCfg::*set)(bool);
};

constexpr OptionSetting optionSettings[] = {
    {optTabsAsSpaces, &PennixCfg::getTabsAsSpaces, &PennixCfg::setTabsAsSpaces},
    {optColorize, &PennixCfg::getColorize, &PennixCfg::setColorize},
    {optAutoIndent, &PennixCfg::getAutoIndent, &PennixCfg::setAutoIndent},
    {optAutoFormat, &PennixCfg::getAutoFormat, &PennixCfg::setAutoFormat},
    {optMatchParenthesis, &PennixCfg::getMatchParenthesis, &PennixCfg::setMatchParenthesis},
    {optShowLineNumbers, &PennixCfg::getShowLineNumbers, &PennixCfg::setShowLineNumbers},
    {optBackupFiles, &PennixCfg::getBackupFiles, &PennixCfg::setBackupFiles},
};

TDialog *buildOptionsDialog() {
    constexpr int w = 50, h = 13;
    auto *dialog = new TDialog(centredOnDesktop(w, h), "Options");
    // Inserted before the check boxes, so its text comes first in the dialog's data, as in the
    // record.
    auto *width = new TInputLine(TRect(15, 2, 47, 3), 4);
    dialog->insert(width);
    dialog->insert(new TLabel(TRect(2, 2, 14, 3), "Tab Spacing", width));
    // The items are in bit order: the first is 0x01 and the seventh is 0x40.
    dialog->insert(new TCheckBoxes(
        TRect(2, 4, 47, 8),
        new TSItem("Tabs As Spaces",
                   new TSItem("Colorize",
                              new TSItem("Auto Indent",
                                         new TSItem("Auto Format",
                                                    new TSItem("Match Parenthesis",
                                                               new TSItem("Show Line Numbers",
                                                                          new TSItem("Backup Files", nullptr)))))))));
    dialog->insert(new TButton(TRect(26, 9, 36, 11), "O~K~", cmOK, bfDefault));
    dialog->insert(new TButton(TRect(38, 9, 48, 11), "Cancel", cmCancel, bfNormal));
    width->select();
    return dialog;
}
}  // namespace

OptionsRecord optionsFromSettings() {
    OptionsRecord record{};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", settings.getTabIndent());
    // "%.3s" keeps at most three digits, so a width of 12345 shows as "123".
    std::snprintf(record.tabWidth, sizeof record.tabWidth, "%.3s", digits);
    for (const auto &o : optionSettings)
        if ((settings.*o.get)())
            record.options |= o.bit;
    return record;
}

void applyOptionsRecord(const OptionsRecord &record) {
    const char *text = record.tabWidth;
    // strnlen stops at the end of the array, so a text that fills all five bytes is read only
    // within them.
    const char *end = text + strnlen(text, sizeof record.tabWidth);
    int width = 0;
    // from_chars reads the leading digits: "8x" gives 8, while empty text, a leading space or a
    // non-digit gives an error, and the width then stays as it was.
    auto [stop, error] = std::from_chars(text, end, width);
    (void)stop;
    if (error == std::errc() && width >= 1)
        settings.setTabIndent(width);
    // Every setter is called, changed or not, so the settings are written at exit.
    for (const auto &o : optionSettings)
        (settings.*o.set)((record.options & o.bit) != 0);
}

ushort optionsDialog() {
    if (TProgram::application == nullptr)
        return cmCancel;
    OptionsRecord record = optionsFromSettings();
    // executeDialog fills the dialog from the record and, unless the dialog is cancelled, copies
    // the dialog's values back into the record.
    ushort result = TProgram::application->executeDialog(buildOptionsDialog(), &record);
    if (result != cmCancel) {
        applyOptionsRecord(record);
        applySettingsToWindows();
    }
    return result;
}

void applySettingsToWindows() {
    // The editor receives the width multiplied by four; a width of 4 sends 16.
    int tabStops = tabIndentSetting() * 4;
    for (DWINFO *w = windowChain; w != nullptr; w = w->nextWindow) {
        if (w->editor != nullptr) {
            w->editor->handleMessage(EM_SETTABSTOPS, 0, reinterpret_cast<LPARAM>(&tabStops));
            w->editor->handleMessage(EM_APPLYSETTINGS, 0, 0);
        }
        // Sent to every window, with or without an editor, so that the line-number pane follows
        // the setting.
        w->handleMessage(DW_SETLINEDIGITS, 0, 0);
    }
}
